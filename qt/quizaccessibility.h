// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_QUIZACCESSIBILITY_H
#define QT_QUIZACCESSIBILITY_H

// How the quiz window presents itself to screen readers, where Qt's own defaults do not serve:
//   the window is a window with a title, where Qt presents a plain top-level widget as a filler;
//   the four answers form a tool bar named by the question, so that the question is heard when
//   focus comes to the answers and with "where am I", not again on every answer;
//   the question label is a notification, announced whenever a new question is shown
//   (QuestionAccessible);
//   the progress bar is a status bar that says how many seconds are left, and whether the
//   countdown is stopped, when asked (CountdownAccessible);
//   the quiz's message box is an alert, as QMessageBox's is (MessageBoxAccessible).
// Installed once, before the first window is made.
void installQuizAccessibility();

#endif
