// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_FORMSCALER_H
#define QT_FORMSCALER_H

#include <QMargins>
#include <QObject>
#include <QPointer>

class QScreen;
class QWidget;

// Keeps a top-level window inside the work area of its screen (the screen less its panels):
// at its natural size where that fits, else at the largest size the engine's scale allows. It
// fits the window again when the window moves to another screen, when the panels change, when
// the density changes, and once the window manager's frame is known (as the window is framed or
// first drawn). A maximized or full-screen window is left as the desktop made it; its form
// scales to its client area by itself.
class FormScaler : public QObject
{
    Q_OBJECT

public:
    explicit FormScaler(QWidget *window);

    // The window's size and place for its screen now.
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QScreen *screen);
    void frameMayBeKnown();

    QWidget *m_window;
    QPointer<QScreen> m_screen;
    QMargins m_frame; // the frame the window was last fitted with
    bool m_connected = false;
};

#endif
