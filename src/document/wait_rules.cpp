/*
 * Works out each deadline by adding a fixed wait to the starting moment, or by rounding it; with
 * quickStart the starting moment itself comes back.
 */
#include "document/wait_rules.h"

#include "document/configuration.h"

namespace tw {

namespace {

constexpr qint64 splashMs = 5000;
constexpr qint64 sheetPrintAtLeastMs = 5000;
constexpr qint64 beforeInkWarningMs = 3000;

qint64 roundedToSecond(qint64 ms)
{
    // Half a second and more rounds up: 12600 gives 13000, a wait of 400 ms, while 12400 gives
    // 12000, already past.
    return ms < 0 ? ms : (ms + 500) / 1000 * 1000;
}

} // namespace

qint64 splashDeadline(const Configuration &configuration, qint64 shownMs)
{
    return configuration.quickStart ? shownMs : shownMs + splashMs;
}

qint64 sheetPrintDeadline(const Configuration &configuration, qint64 shownMs)
{
    return configuration.quickStart ? shownMs : shownMs + sheetPrintAtLeastMs;
}

qint64 inkWarningDeadline(const Configuration &configuration, qint64 printedMs)
{
    return configuration.quickStart ? printedMs : printedMs + beforeInkWarningMs;
}

qint64 busyWindowDeadline(const Configuration &configuration, qint64 beganMs)
{
    return configuration.quickStart ? beganMs : roundedToSecond(beganMs);
}

} // namespace tw
