#pragma once

// Time and the waits that keep the windows running while a command waits for something: the
// splash deadline, a window that must close, a download, a short pause between print jobs.
// There are no worker threads; whatever a wait watches is changed by event handlers that run
// inside it.

#include <QDateTime>
#include <QElapsedTimer>

#include <functional>
#include <limits>
#include <vector>

namespace tw {

class Clock
{
public:
    enum class WaitResult {
        Done,     // the deadline was reached, or the condition held
        TimedOut, // waitFor only: the deadline came before the condition
        Refused,  // another wait is running; nothing was waited for
    };

    static constexpr qint64 noDeadline = std::numeric_limits<qint64>::max();

    virtual ~Clock() = default;

    // Milliseconds on a monotonic clock: only differences mean anything, and they are not
    // disturbed by midnight or by a change of the system time.
    virtual qint64 nowMs() const = 0;

    // The date and time of day, for the names made from them (the PDF files of a print).
    virtual QDateTime wallTime() const;

    // Lets the windows run until nowMs() reaches `deadlineMs`. A deadline already passed
    // returns at once.
    WaitResult waitUntil(qint64 deadlineMs);

    // Lets the windows run until `done()` holds (checked before anything runs, then after
    // every round of events) or the deadline passes.
    WaitResult waitFor(const std::function<bool()> &done, qint64 deadlineMs = noDeadline);

    // Runs the events that are pending now, without waiting for more.
    virtual void letEventsRun() = 0;

    // Only one wait runs at a time. A wait asked for by an event handler while another wait
    // runs (a second click on a command that is still waiting) is Refused at once, without
    // running events or waiting; the caller drops its command. Nested waits would otherwise
    // stack up and each would keep the ones below it from finishing.
    bool isWaiting() const { return waiting_; }

    // Runs `action` once no wait runs: at once when none does, otherwise just after the
    // running wait ends. A command that must not be dropped (the request to close) is
    // answered this way instead of being refused.
    void whenNotWaiting(std::function<void()> action);

protected:
    // One wait, with the re-entry guard already taken. `done` may be empty (a pure deadline).
    virtual WaitResult wait(const std::function<bool()> &done, qint64 deadlineMs) = 0;

private:
    WaitResult guardedWait(const std::function<bool()> &done, qint64 deadlineMs);

    bool waiting_ = false;
    std::vector<std::function<void()>> afterWait_;
};

// The real clock: monotonic time since the clock was made, and waits that sleep in the event loop until an event
// arrives, waking at least every few milliseconds to look at the condition.
class SystemClock : public Clock
{
public:
    SystemClock();

    qint64 nowMs() const override;
    void letEventsRun() override;

protected:
    WaitResult wait(const std::function<bool()> &done, qint64 deadlineMs) override;

private:
    QElapsedTimer started_;
};

} // namespace tw
