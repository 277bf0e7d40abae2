/*
 * Runs a wait on a counter instead of real time: wait() notes the start, runRounds() goes round
 * until the condition holds or the deadline is reached, and the outcome is recorded.
 */
#include "support/fake_clock.h"

#include <QCoreApplication>

#include <algorithm>

#include <gtest/gtest.h>

namespace tw::test {

namespace {

void runPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

void FakeClock::letEventsRun()
{
    ++eventRuns_;
    runPendingEvents();
}

Clock::WaitResult FakeClock::wait(const std::function<bool()> &done, qint64 deadlineMs)
{
    const qint64 start = now_;
    const WaitResult result = runRounds(done, deadlineMs);
    // Added at the end, so a wait begun inside another one is listed before it.
    waits_.append({start, now_, result});
    return result;
}

Clock::WaitResult FakeClock::runRounds(const std::function<bool()> &done, qint64 deadlineMs)
{
    const auto finished = [&] { return done && done(); };
    // Without a condition the wait is a plain pause, and reaching the deadline is its success.
    const WaitResult late = done ? WaitResult::TimedOut : WaitResult::Done;

    for (int round = 0;; ++round) {
        if (finished())
            return WaitResult::Done;
        if (now_ >= deadlineMs)
            return late;
        if (round == runawayRounds) {
            ADD_FAILURE() << "a wait has not ended after " << round << " rounds";
            return WaitResult::TimedOut;
        }
        if (!actions_.empty()) {
            // Taken off the queue before it runs, because the action may queue others or start a
            // wait itself.
            std::function<void()> action = std::move(actions_.front());
            actions_.pop_front();
            action();
        }
        if (hook_)
            hook_();
        runPendingEvents();
        // What happened in this round happened now; time moves on only when it is still waiting.
        if (finished())
            return WaitResult::Done;
        // The last step is cut short to end exactly on the deadline: with steps of 10, a wait of
        // 25 goes 10, 20, 25.
        now_ = std::min(deadlineMs, now_ + stepMs_);
    }
}

} // namespace tw::test
