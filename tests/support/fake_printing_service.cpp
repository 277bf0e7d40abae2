#include "support/fake_printing_service.h"

namespace tw::test {

bool FakePrintingService::fontAvailable(const QString &family) const
{
    if (standIns_.contains(family.toCaseFolded()))
        return true;
    return fontNames_ && fontNames_->contains(family, Qt::CaseInsensitive);
}

} // namespace tw::test
