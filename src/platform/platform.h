#pragma once

// Everything outside the program that windows and commands reach, in one bundle. The
// application object makes it once from SystemPlatform; tests make it from fakes.

#include "platform/clock.h"
#include "platform/document_launcher.h"
#include "platform/input_boxes.h"
#include "platform/message_boxes.h"
#include "platform/printing_service.h"
#include "platform/screen.h"

namespace tw {

struct Platform
{
    MessageBoxes &messages;
    InputBoxes &inputs;
    DocumentLauncher &launcher;
    Clock &clock;
    Screen &screen;
    PrintingService &printing;
};

} // namespace tw
