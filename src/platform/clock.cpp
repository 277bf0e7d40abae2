#include "platform/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace tw {

QDateTime Clock::wallTime() const
{
    return QDateTime::currentDateTime();
}

Clock::WaitResult Clock::waitUntil(qint64 deadlineMs)
{
    return guardedWait({}, deadlineMs);
}

Clock::WaitResult Clock::waitFor(const std::function<bool()> &done, qint64 deadlineMs)
{
    return guardedWait(done, deadlineMs);
}

Clock::WaitResult Clock::guardedWait(const std::function<bool()> &done, qint64 deadlineMs)
{
    if (waiting_)
        return WaitResult::Refused;
    waiting_ = true;
    const WaitResult result = wait(done, deadlineMs);
    waiting_ = false;
    // What was held back for the end of the wait runs now, in the order it was asked for;
    // an action may start a wait of its own, and what it holds back runs after that one.
    std::vector<std::function<void()>> held;
    held.swap(afterWait_);
    for (const auto &action : held)
        action();
    return result;
}

void Clock::whenNotWaiting(std::function<void()> action)
{
    if (!waiting_) {
        action();
        return;
    }
    afterWait_.push_back(std::move(action));
}

namespace {

// How often a wait looks at its condition when no event wakes it: soon enough that a
// condition that changes without an event is noticed at once to the eye.
constexpr int heartbeatMs = 20;

int timerInterval(qint64 ms)
{
    return int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max()));
}

} // namespace

SystemClock::SystemClock()
{
    started_.start();
}

qint64 SystemClock::nowMs() const
{
    return started_.elapsed();
}

void SystemClock::letEventsRun()
{
    QCoreApplication::processEvents();
}

Clock::WaitResult SystemClock::wait(const std::function<bool()> &done, qint64 deadlineMs)
{
    const auto finished = [&] { return done && done(); };
    if (finished())
        return WaitResult::Done;
    if (nowMs() >= deadlineMs)
        return done ? WaitResult::TimedOut : WaitResult::Done;

    // The timers need no receiver: their firing alone wakes processEvents() below. The
    // heartbeat bounds every sleep; the deadline timer ends the wait on time.
    QTimer heartbeat;
    heartbeat.start(heartbeatMs);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    if (deadlineMs != noDeadline)
        deadline.start(timerInterval(deadlineMs - nowMs()));

    for (;;) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (finished())
            return WaitResult::Done;
        if (nowMs() >= deadlineMs)
            return done ? WaitResult::TimedOut : WaitResult::Done;
        // The timer fired a moment early, or the deadline lies beyond the reach of one timer.
        if (deadlineMs != noDeadline && !deadline.isActive())
            deadline.start(timerInterval(deadlineMs - nowMs()));
    }
}

} // namespace tw
