#pragma once

#include "platform/clock.h"

#include <QList>

#include <deque>
#include <functional>

namespace tw::test {

// Fake time that only moves when told to or when a wait runs. A wait goes in rounds: each
// round runs the next queued action and the hook (the user acting "during" the wait), lets
// the real pending events run, looks at the condition and then moves time on by one step, so
// a five-second wait takes no real time at all. The re-entry rule is the real clock's.
class FakeClock : public Clock
{
public:
    struct WaitRecord
    {
        qint64 startMs;
        qint64 endMs;
        WaitResult result;
    };

    // A wait that has run this many rounds without ending fails the test instead of hanging.
    static constexpr int runawayRounds = 100000;

    qint64 nowMs() const override { return now_; }
    void letEventsRun() override;

    void setNowMs(qint64 ms) { now_ = ms; }
    void advance(qint64 ms) { now_ += ms; }
    void setStepMs(qint64 ms) { stepMs_ = ms; }
    // Unset, the system's date and time.
    QDateTime wallTime() const override { return wallTime_.isValid() ? wallTime_ : Clock::wallTime(); }
    void setWallTime(const QDateTime &when) { wallTime_ = when; }

    // Runs in every round of every wait.
    void setWaitHook(std::function<void()> hook) { hook_ = std::move(hook); }
    // Runs once, in the next round of a wait; several queue up, one per round.
    void duringWait(std::function<void()> action) { actions_.push_back(std::move(action)); }
    int pendingActions() const { return int(actions_.size()); }

    // Every wait that ran, in the order they ended; a refused wait never runs.
    const QList<WaitRecord> &waits() const { return waits_; }
    int eventRuns() const { return eventRuns_; }

protected:
    WaitResult wait(const std::function<bool()> &done, qint64 deadlineMs) override;

private:
    WaitResult runRounds(const std::function<bool()> &done, qint64 deadlineMs);

    QDateTime wallTime_;
    // Not 0, so that code treating 0 as "no time yet" shows up.
    qint64 now_ = 1'000'000;
    qint64 stepMs_ = 10;
    std::function<void()> hook_;
    std::deque<std::function<void()>> actions_;
    QList<WaitRecord> waits_;
    int eventRuns_ = 0;
};

} // namespace tw::test
