#include "printing/calibration_sheet.h"

namespace tw {

PageCanvas composeCalibrationSheet(const SheetStock &stock, const QString &, const Calibration &)
{
    PageCanvas page;
    page.size = QSizeF(stock.paper.twips);
    return page;
}

} // namespace tw
