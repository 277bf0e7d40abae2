#pragma once

#include "platform/platform.h"
#include "platform/system_boxes.h"

namespace tw {

// Owns the real implementations for the whole run.
class SystemPlatform
{
public:
    SystemPlatform() = default;
    SystemPlatform(const SystemPlatform &) = delete;
    SystemPlatform &operator=(const SystemPlatform &) = delete;

    const Platform &platform() const { return platform_; }

    // The window that message and input boxes are modal to, once it exists.
    void setDialogParent(QWidget *window);

private:
    SystemMessageBoxes messages_;
    SystemInputBoxes inputs_;
    SystemDocumentLauncher launcher_;
    SystemClock clock_;
    SystemScreen screen_;
    SystemPrintingService printing_;
    Platform platform_{messages_, inputs_, launcher_, clock_, screen_, printing_};
};

} // namespace tw
