#pragma once

// The waits the program puts in front of the user beyond the work they cover: the start-up
// screen's five seconds, the "Please Wait" of a print of several positions that stays five
// seconds at least, the three seconds before the ink warning, and the Busy window that stays
// up until the load's moment rounded to a whole second. They are kept as they always were;
// `quickStart` (for a user who has seen them all many times) shortens each to the work it
// covers: the start-up screen still shows while the start's work runs and the ink warning
// still comes, but none of them is held up any longer than that.
//
// Each gives the moment to wait until (on the clock seam's milliseconds), from the moment the
// wait's window was shown or its work began.

#include <QtGlobal>

namespace tw {

struct Configuration;

// The start-up screen shown at `shownMs` goes once the start's work is done, but not before this.
qint64 splashDeadline(const Configuration &configuration, qint64 shownMs);

// A print of several positions whose "Please Wait" came up at `shownMs` ends no earlier.
qint64 sheetPrintDeadline(const Configuration &configuration, qint64 shownMs);

// After a single print sent at `printedMs`, the ink warning comes no earlier.
qint64 inkWarningDeadline(const Configuration &configuration, qint64 printedMs);

// A load that began at `beganMs` shows its label no earlier, so that the Busy window does not
// merely flash by on a fast load.
qint64 busyWindowDeadline(const Configuration &configuration, qint64 beganMs);

} // namespace tw
