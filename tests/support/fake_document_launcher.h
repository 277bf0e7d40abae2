#pragma once

#include "platform/document_launcher.h"

#include <QStringList>

namespace tw::test {

// Records the targets as given, before they become URLs: the program's own forming of a
// target is what the tests check, the desktop's opening is not.
class FakeDocumentLauncher : public DocumentLauncher
{
public:
    bool open(const QString &target) override
    {
        opened_.append(target);
        return result_;
    }

    void setResult(bool opens) { result_ = opens; }
    const QStringList &opened() const { return opened_; }

private:
    QStringList opened_;
    bool result_ = true;
};

} // namespace tw::test
