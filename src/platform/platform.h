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

// The seams of the windows' library, named here so that the bundle stays a core header.
class Beeper;
class ColorChooser;
class CredentialStore;
class FtpSession;
class HttpClient;
class PasswordBox;
class PrintOutput;
class ProgramFiles;
class ProgramStarter;

struct Platform
{
    MessageBoxes &messages;
    InputBoxes &inputs;
    DocumentLauncher &launcher;
    Clock &clock;
    Screen &screen;
    PrintingService &printing;
    // The printers and PDF output, the colour chooser, the web, companion programs and the
    // system beep.
    PrintOutput &printOutput;
    ColorChooser &colors;
    HttpClient &http;
    ProgramStarter &starter;
    Beeper &beeper;
    // The maker's uploads: the FTP session, the key store that keeps the upload password and
    // the box that asks for it.
    FtpSession &ftp;
    CredentialStore &credentials;
    PasswordBox &passwords;
    // Whether the program file may be replaced by the online update.
    const ProgramFiles &programFiles;
};

} // namespace tw
