// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_BUTTONKEYS_H
#define QT_BUTTONKEYS_H

#include <QObject>

class QKeyEvent;
class QWidget;

// Space, Return and the keypad's Enter press the buttons of a window, once a press: the button
// goes down with the key and clicks when it comes up, as Qt's buttons do with Space alone.
//
// A key held down presses once, however slow the machine. The X server sends each repeat of a
// held key as a release and a press at the same server time; Qt takes the pair for a repeat
// only when it finds the press already queued as it handles the release, which on a single-core
// or busy machine it often does not, and the button would click at each repeat. So a press
// at the very time of the same key's last release is taken for the repeat it is, wherever that
// release went: a press may open a box, which takes some of the repeats before it closes.
class ButtonKeys : public QObject
{
    Q_OBJECT

public:
    // For the buttons in window (not those of its boxes).
    explicit ButtonKeys(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isRepeat(const QKeyEvent *press) const;

    QWidget *m_window;
    int m_releasedKey = 0;         // the key last released, in any of the program's windows
    quint64 m_releasedAt = 0;      // the platform's time of that release; 0 when it gives none
    QEvent *m_forwarded = nullptr; // Enter as the Space it stands for, on its way to the button
};

#endif
