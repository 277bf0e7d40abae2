#pragma once

// The printer as the label program sees it. For now the fonts that printed labels can use;
// page printing joins this seam later.

#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

class PrintingService
{
public:
    virtual ~PrintingService() = default;

    // The font names the printer can print, or nothing when they cannot be listed (the
    // program cannot work without a printer).
    virtual std::optional<QStringList> fontNames() const = 0;

    // Whether text set in `family` comes out in that font or in a stand-in made to the same
    // measures. Stored layouts name Windows fonts, so "Arial" counts as there when the system
    // maps it to Liberation Sans; only a name that falls through to the generic default
    // counts as missing.
    virtual bool fontAvailable(const QString &family) const = 0;
};

} // namespace tw
