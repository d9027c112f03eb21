// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_DISMISSFILTER_H
#define QT_DISMISSFILTER_H

#include "dismissguard.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

// Relays the keys and mouse buttons that reach a box of the quiz to its DismissGuard and drops
// what the guard refuses: a double tap that answered the last question does not close the
// result unread, nor a quick double Enter the name prompt before a name is typed.
//
// It watches the box's window, where each input arrives once from the window system, before
// Qt hands it to the focused button or passes it on to the box.
class DismissFilter : public QObject
{
    Q_OBJECT

public:
    enum class Kind {
        Message, // every key and click could close it
        Prompt,  // only accepting or cancelling: typing goes on as usual
    };
    // Milliseconds of a steady clock, read as the box appears and as each input arrives.
    using Clock = std::function<std::uint32_t()>;

    // Guards box from its showing on; owned by it.
    DismissFilter(QWidget *box, Kind kind);

    // For tests, which drive the time themselves; an empty one restores the steady clock.
    static void setClock(Clock clock);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool dismisses(QEvent *event) const;

    QWidget *m_box;
    Kind m_kind;
    std::optional<DismissGuard> m_guard;
};

#endif
