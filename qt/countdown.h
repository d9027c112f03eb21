// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_COUNTDOWN_H
#define QT_COUNTDOWN_H

#include "tickschedule.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QTimer;

// The countdown's ticks. A one-shot timer is armed each time for what is left until the next
// tick by a monotonic clock, as the schedule says: late firings do not add up, and switching
// the countdown on while it runs touches no timer (QTimer::start on an active timer starts it
// over), so pressing start again and again does not hold the next tick back.
class Countdown : public QObject
{
    Q_OBJECT

public:
    // Microseconds on a monotonic clock.
    using Clock = std::function<std::int64_t()>;

    explicit Countdown(int tickMilliseconds, QObject *parent = nullptr);

    void start();
    void stop();
    bool isActive() const;
    int tickMilliseconds() const { return m_tickMilliseconds; }

    // In place of the steady clock, for a test that moves time itself.
    void setClock(Clock clock);

signals:
    void tick();
    // Just before the one-shot timer is armed: for a test to count the armings. The timer is
    // still active when it is armed again before it has fired.
    void armed(int delayMilliseconds);

private:
    void fired();
    void arm(unsigned delayMilliseconds);

    int m_tickMilliseconds;
    TickSchedule m_schedule;
    QTimer *m_timer;
    Clock m_clock;
};

#endif
