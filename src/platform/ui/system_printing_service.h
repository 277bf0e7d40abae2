#pragma once

#include "platform/ui/window_guard.h"

#include "platform/printing_service.h"

namespace tw {

// The system's installed font families; text is rendered by Qt on every printer, so the
// printer has the fonts the system has.
class SystemPrintingService : public PrintingService
{
public:
    std::optional<QStringList> fontNames() const override;
    bool fontAvailable(const QString &family) const override;
};

} // namespace tw
