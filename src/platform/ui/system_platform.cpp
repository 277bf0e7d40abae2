/*
 * Hands one window to the four dialog classes, which use it for later dialogs.
 */
#include "platform/ui/system_platform.h"

namespace tw {

void SystemPlatform::setDialogParent(QWidget *window)
{
    messages_.setParentWindow(window);
    inputs_.setParentWindow(window);
    colors_.setParentWindow(window);
    passwords_.setParentWindow(window);
}

} // namespace tw
