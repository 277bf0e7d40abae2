/*
 * Builds the system-backed services as members of one object and gathers them in a Platform,
 * through which the rest of the program reaches them. The object can be made before any window
 * exists; setDialogParent() later gives the dialogs their parent.
 */
#pragma once

#include "platform/ui/window_guard.h"

#include "platform/credential_store.h"
#include "platform/ui/curl_ftp_client.h"
#include "platform/password_box.h"
#include "platform/platform.h"
#include "platform/print_output.h"
#include "platform/program_starter.h"
#include "platform/ui/qt_http_client.h"
#include "platform/ui/system_boxes.h"
#include "platform/ui/system_color_chooser.h"
#include "platform/ui/keychain_credential_store.h"
#include "platform/ui/system_password_box.h"
#include "platform/ui/system_print_output.h"
#include "platform/ui/system_printing_service.h"
#include "platform/ui/system_program_starter.h"

namespace tw {

// Owns the real implementations for the whole run.
class SystemPlatform
{
public:
    SystemPlatform() = default;
    // Not copyable: a copied platform_ would come from the other object's members, not from its
    // own.
    SystemPlatform(const SystemPlatform &) = delete;
    SystemPlatform &operator=(const SystemPlatform &) = delete;

    // The reference is valid only as long as this object lives.
    const Platform &platform() const { return platform_; }

    // The window that message, input and password boxes and the colour chooser are modal to, once it exists.
    void setDialogParent(QWidget *window);

private:
    SystemMessageBoxes messages_;
    SystemInputBoxes inputs_;
    SystemDocumentLauncher launcher_;
    SystemClock clock_;
    SystemScreen screen_;
    SystemPrintingService printing_;
    SystemPrintOutput printOutput_;
    SystemColorChooser colors_;
    QtHttpClient http_;
    SystemProgramStarter starter_;
    SystemBeeper beeper_;
    CurlFtpSession ftp_;
    KeychainCredentialStore credentials_;
    SystemPasswordBox passwords_;
    SystemProgramFiles programFiles_;
    // Stays last: members are built in the order of declaration, and this one is made from those
    // above.
    Platform platform_{messages_, inputs_, launcher_, clock_, screen_, printing_, printOutput_, colors_,
                       http_,     starter_, beeper_,   ftp_,   credentials_, passwords_, programFiles_};
};

} // namespace tw
