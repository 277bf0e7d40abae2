#pragma once

#include "platform/printing_service.h"

#include <QSet>

#include <functional>

namespace tw::test {

// A printer with the three fonts stored layouts name most. A font is available when it is in
// the list or has been made available as a stand-in; names compare without regard to case,
// as font matching does.
class FakePrintingService : public PrintingService
{
public:
    std::optional<QStringList> fontNames() const override
    {
        if (whenListed_)
            whenListed_();
        return fontNames_;
    }
    bool fontAvailable(const QString &family) const override;

    // std::nullopt: the fonts cannot be listed (no printer).
    void setFontNames(std::optional<QStringList> names) { fontNames_ = std::move(names); }
    // Runs each time the fonts are listed (the start lists them as the last of its work).
    void whenListed(std::function<void()> action) { whenListed_ = std::move(action); }
    // A name that is not listed but that the system maps to a stand-in.
    void addStandIn(const QString &family) { standIns_.insert(family.toCaseFolded()); }

private:
    std::optional<QStringList> fontNames_ =
        QStringList{QStringLiteral("Arial"), QStringLiteral("Courier New"),
                    QStringLiteral("Times New Roman")};
    QSet<QString> standIns_;
    std::function<void()> whenListed_;
};

} // namespace tw::test
