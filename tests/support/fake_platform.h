#pragma once

#include "support/fake_clock.h"
#include "support/fake_color_chooser.h"
#include "support/fake_credential_store.h"
#include "support/fake_document_launcher.h"
#include "support/fake_ftp_session.h"
#include "support/fake_http_client.h"
#include "support/fake_input_boxes.h"
#include "support/fake_message_boxes.h"
#include "support/fake_password_box.h"
#include "support/fake_print_output.h"
#include "support/fake_printing_service.h"
#include "support/fake_program_starter.h"
#include "support/fake_screen.h"

#include "platform/platform.h"

namespace tw::test {

// All fakes for one test. A part takes the few it uses by name (`fakes.messages`,
// `fakes.clock`, ...); the shell takes the whole bundle, platform(). Script or inspect the
// fakes by name.
struct FakePlatform
{
    FakeMessageBoxes messages;
    FakeInputBoxes inputs;
    FakeDocumentLauncher launcher;
    FakeClock clock;
    FakeScreen screen;
    FakePrintingService printing;
    FakePrintOutput printOutput;
    FakeColorChooser colors;
    FakeHttpClient http;
    FakeProgramStarter starter;
    FakeBeeper beeper;
    FakeFtpSession ftp;
    FakeCredentialStore credentials;
    FakePasswordBox passwords;
    FakeProgramFiles programFiles;

    FakePlatform() = default;
    FakePlatform(const FakePlatform &) = delete;
    FakePlatform &operator=(const FakePlatform &) = delete;

    const Platform &platform() const { return platform_; }

private:
    Platform platform_{messages, inputs,  launcher, clock, screen,      printing, printOutput,
                       colors,   http,    starter,  beeper, ftp, credentials, passwords, programFiles};
};

} // namespace tw::test
