#pragma once

// The calibration sheet: what a print on a stock really does on an output. Every sticker's
// outline, a cross at each sticker's centre, millimetre rulers along the top and the left
// edge, and the stock and output named, all placed as labels are placed on that stock (at its
// own origin) with the output's correction added, so that the sheet printed onto a sheet of
// the stock shows where labels land and how far they are off.

#include "platform/page_items.h"
#include "printing/calibration_file.h"
#include "printing/sheet_stock.h"

#include <QString>

namespace tw {

// `output` names the output as calibration.txt does (a queue or "pdf").
PageCanvas composeCalibrationSheet(const SheetStock &stock, const QString &output, const Calibration &calibration);

} // namespace tw
