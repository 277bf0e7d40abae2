/*
 * Checks clocks whose waits let other work run meanwhile. A wait ends as Done, TimedOut or
 * Refused, the last when it is begun inside another wait. The fake clock moves its own time in
 * steps, with a round of work before each step, and a round runs one queued action, so results can
 * be checked to the millisecond. The system clock runs on real time, so its tests use short
 * deadlines and check only that these were reached.
 */
#include "support/fake_clock.h"
#include "platform/clock.h"

#include <QStringList>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tw {
namespace {

using Result = Clock::WaitResult;
using test::FakeClock;

TEST(FakeClockTest, DeadlineWaitTakesFakeTimeOnly)
{
    FakeClock clock;
    const qint64 start = clock.nowMs();
    int rounds = 0;
    clock.setWaitHook([&] { ++rounds; });

    EXPECT_EQ(clock.waitUntil(start + 5000), Result::Done);
    EXPECT_EQ(clock.nowMs(), start + 5000);
    EXPECT_EQ(rounds, 500); // one per 10 ms step, so a test can act part way through

    // A deadline already behind runs nothing and moves no time.
    EXPECT_EQ(clock.waitUntil(start), Result::Done);
    EXPECT_EQ(clock.nowMs(), start + 5000);
    EXPECT_EQ(rounds, 500);

    // The wait that was over at once is on record too, beside the one of 5000 ms.
    ASSERT_EQ(clock.waits().size(), 2);
    EXPECT_EQ(clock.waits()[0].startMs, start);
    EXPECT_EQ(clock.waits()[0].endMs, start + 5000);
}

TEST(FakeClockTest, WhatWaitsForTheEndOfAWaitRunsOnceRightAfterIt)
{
    FakeClock clock;
    QStringList order;
    clock.whenNotWaiting([&] { order << QStringLiteral("at once"); });
    // The action runs in the wait's first round: its callback is held back and "during" is added
    // first. When the wait ends, the callback runs with the clock already free, so the wait it
    // starts is accepted, and that wait holds back a callback of its own.
    clock.duringWait([&] {
        clock.whenNotWaiting([&] {
            EXPECT_FALSE(clock.isWaiting());
            order << QStringLiteral("after the wait");
            // It may wait itself; what it holds back runs after its own wait.
            clock.duringWait([&] { clock.whenNotWaiting([&] { order << QStringLiteral("after the second"); }); });
            clock.waitUntil(clock.nowMs() + 100);
        });
        order << QStringLiteral("during");
    });
    clock.waitUntil(clock.nowMs() + 100);
    EXPECT_EQ(order, (QStringList{QStringLiteral("at once"), QStringLiteral("during"), QStringLiteral("after the wait"),
                                  QStringLiteral("after the second")}));
    // A further wait adds nothing: what was held back has been dropped from the queue after
    // running.
    clock.waitUntil(clock.nowMs() + 100);
    EXPECT_EQ(order.size(), 4);
}

TEST(FakeClockTest, ConditionWaitEndsInTheRoundThatMetIt)
{
    FakeClock clock;
    const qint64 start = clock.nowMs();
    bool closed = false;
    // One action runs per round: the first at `start`, the second at +10 ms, the third at +20 ms,
    // where the condition is met and no further step is taken.
    clock.duringWait([] {});
    clock.duringWait([] {});
    clock.duringWait([&] { closed = true; });

    EXPECT_EQ(clock.waitFor([&] { return closed; }), Result::Done);
    EXPECT_EQ(clock.nowMs(), start + 20); // two steps passed before the third round
    EXPECT_EQ(clock.pendingActions(), 0);

    // Met before the wait: no round at all.
    clock.duringWait([] {});
    EXPECT_EQ(clock.waitFor([] { return true; }), Result::Done);
    EXPECT_EQ(clock.pendingActions(), 1);
}

TEST(FakeClockTest, ConditionWaitTimesOutAtItsDeadline)
{
    FakeClock clock;
    // Steps of 300 do not divide 1000: time goes to 300, 600 and 900, and then only 100 further.
    clock.setStepMs(300);
    const qint64 deadline = clock.nowMs() + 1000;

    EXPECT_EQ(clock.waitFor([] { return false; }, deadline), Result::TimedOut);
    EXPECT_EQ(clock.nowMs(), deadline); // the last step is cut short, not carried past
}

TEST(FakeClockTest, WaitStartedDuringAWaitIsRefusedAndTheGuardIsReleased)
{
    FakeClock clock;
    const qint64 start = clock.nowMs();
    // Empty until the action has run, so a refusal can be told from an action that was skipped.
    std::optional<Result> second;
    clock.duringWait([&] { second = clock.waitUntil(start + 60'000); });

    EXPECT_EQ(clock.waitUntil(start + 100), Result::Done);
    EXPECT_EQ(second, Result::Refused);
    EXPECT_EQ(clock.nowMs(), start + 100); // the refused wait took no time
    EXPECT_FALSE(clock.isWaiting());

    // Only the outer wait is on record; a refused one leaves no entry.
    ASSERT_EQ(clock.waits().size(), 1);

    EXPECT_EQ(clock.waitUntil(start + 200), Result::Done);
    EXPECT_EQ(clock.nowMs(), start + 200);
}

TEST(FakeClockTest, RealEventsRunDuringAWait)
{
    FakeClock clock;
    bool delivered = false;
    // Only a real Qt event loop fires this timer, so the fake's wait has to process Qt events
    // besides its own actions.
    QTimer::singleShot(0, [&] { delivered = true; });

    EXPECT_EQ(clock.waitFor([&] { return delivered; }), Result::Done);
}

TEST(FakeClockTest, AWaitThatNeverEndsFailsInsteadOfHanging)
{
    FakeClock clock;
    // With no deadline and a condition that stays false, the fake gives up by itself and reports a
    // failure.
    EXPECT_NONFATAL_FAILURE(clock.waitFor([] { return false; }), "has not ended");
}

TEST(SystemClockTest, WaitsLetQueuedEventsRunAndRefuseReentry)
{
    SystemClock clock;
    bool delivered = false;
    std::optional<Clock::WaitResult> nested;
    QTimer::singleShot(0, [&] {
        delivered = true;
        // Asks for a minute from inside the outer wait. The refusal has to come back at once, or
        // the 30 ms wait below would be held up by it.
        nested = clock.waitUntil(clock.nowMs() + 60'000);
    });

    const qint64 deadline = clock.nowMs() + 30;
    EXPECT_EQ(clock.waitUntil(deadline), Result::Done);
    // Real time may run past the deadline before the wait notices, so only the lower bound is
    // checked.
    EXPECT_GE(clock.nowMs(), deadline);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(nested, Result::Refused);
    EXPECT_FALSE(clock.isWaiting());
}

TEST(SystemClockTest, ConditionWaitEndsWhenAnEventMeetsItOrAtTheDeadline)
{
    SystemClock clock;
    bool closed = false;
    QTimer::singleShot(0, [&] { closed = true; });
    EXPECT_EQ(clock.waitFor([&] { return closed; }), Result::Done);

    const qint64 deadline = clock.nowMs() + 20;
    EXPECT_EQ(clock.waitFor([] { return false; }, deadline), Result::TimedOut);
    EXPECT_GE(clock.nowMs(), deadline);
}

} // namespace
} // namespace tw
