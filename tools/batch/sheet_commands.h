#pragma once

// `tarnwick-batch sheets`: every sheet stock the program knows, one a line.
// `tarnwick-batch calibration-sheet`: the calibration sheet of a stock on an output.

#include <QStringList>

namespace tw::batch {

extern const char *const sheetsUsageText;
extern const char *const calibrationSheetUsageText;

// Each runs its command on its arguments (the program name first, the command taken off); the
// result is the exit code.
int runSheets(const QStringList &arguments);
int runCalibrationSheet(const QStringList &arguments);

} // namespace tw::batch
