// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_FOCUSRING_H
#define QT_FOCUSRING_H

class QPainter;
class QWidget;

// The mark of the focused button: a ring along the inside of its edge (the left answers touch
// the window's edge, so nothing can be drawn around them), in the desktop's button text colour,
// which stands out from the button's face in light, dark and high-contrast themes alike. Thick
// enough to be seen, whether or not a key has been pressed yet: the focus starts on an answer,
// and a first Space answers it.
class FocusRing
{
public:
    // Pixels of the window, as the window's scale makes them.
    void setWidth(int width) { m_width = width; }
    int width() const { return m_width; }

    // Over the painted button, while it has the focus.
    void paint(QPainter &painter, const QWidget &button) const;

private:
    int m_width = 3;
};

#endif
