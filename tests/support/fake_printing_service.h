#pragma once

#include "platform/printing_service.h"

#include <QSet>

namespace tw::test {

// A printer with the three fonts stored layouts name most. A font is available when it is in
// the list or has been made available as a stand-in; names compare without regard to case,
// as font matching does.
class FakePrintingService : public PrintingService
{
public:
    std::optional<QStringList> fontNames() const override { return fontNames_; }
    bool fontAvailable(const QString &family) const override;

    // std::nullopt: the fonts cannot be listed (no printer).
    void setFontNames(std::optional<QStringList> names) { fontNames_ = std::move(names); }
    // A name that is not listed but that the system maps to a stand-in.
    void addStandIn(const QString &family) { standIns_.insert(family.toCaseFolded()); }

private:
    std::optional<QStringList> fontNames_ =
        QStringList{QStringLiteral("Arial"), QStringLiteral("Courier New"),
                    QStringLiteral("Times New Roman")};
    QSet<QString> standIns_;
};

} // namespace tw::test
