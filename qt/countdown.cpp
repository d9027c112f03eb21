// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "countdown.h"

#include <QTimer>

#include <chrono>
#include <optional>
#include <utility>

namespace {

std::int64_t steadyMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

Countdown::Countdown(int tickMilliseconds, QObject *parent)
    : QObject(parent)
    , m_tickMilliseconds(tickMilliseconds)
    , m_schedule(std::int64_t{tickMilliseconds} * 1000)
    , m_timer(new QTimer(this))
    , m_clock(steadyMicroseconds)
{
    m_timer->setSingleShot(true);
    // Precise: a coarse timer may fire up to 5 % late, and each late firing waits on the next.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &Countdown::fired);
}

void Countdown::start()
{
    // Running, its timer is armed for the tick due and is left alone.
    if (const std::optional<unsigned> delay = m_schedule.start(m_clock()))
        arm(*delay);
}

void Countdown::stop()
{
    m_schedule.stop();
    m_timer->stop();
}

bool Countdown::isActive() const
{
    return m_schedule.running();
}

void Countdown::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void Countdown::fired()
{
    const TickSchedule::Step step = m_schedule.fired(m_clock());
    if (!m_schedule.running())
        return;
    // Armed again before the tick, which may stop the countdown or open a box.
    arm(step.delayMilliseconds);
    if (step.tick)
        emit tick();
}

void Countdown::arm(unsigned delayMilliseconds)
{
    const int delay = static_cast<int>(delayMilliseconds);
    emit armed(delay);
    m_timer->start(delay);
}
