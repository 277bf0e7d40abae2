// The waits the program puts in front of the user, as kept by default and as `quickStart`
// shortens them to the work they cover, each measured on the fake clock from the moment its
// window comes up or its command begins.

#include "app_fixture.h"

#include "printing/ui/print_options_panel.h"
#include "printing/ui/printing_controller.h"

#include <QTest>

namespace tw::test {
namespace {

enum class Wait { StartUpScreen, BusyWindow, PleaseWait, InkWarning };

struct Case
{
    const char *name;
    Wait wait;
    bool quickStart;
    // From the window's showing or the command's start to the window's end or the warning.
    qint64 expectedMs;
};

// The start's own work and a job's time at the printer, as the fakes let them take time.
constexpr qint64 startWorkMs = 1200;
constexpr qint64 printerMs = 800;

class QuickStartWaits : public AppTest, public ::testing::WithParamInterface<Case>
{
protected:
    // How long the wait of this case kept the user, and whether the window that stands for
    // the work (the start-up screen, "Please Wait", the ink warning) came at all.
    struct Seen
    {
        qint64 ms = -1;
        bool windowShown = false;
    };

    Application &startConfigured()
    {
        installed();
        if (GetParam().quickStart)
            folder.write(QStringLiteral("tarnwick.conf"), "quickStart=on\n");
        return start();
    }

    Seen startUpScreen()
    {
        Seen seen;
        bool listed = false;
        platform.printing.whenListed([&] {
            if (listed)
                return;
            listed = true;
            seen.windowShown = app && app->splash() && app->splash()->isVisible();
            platform.clock.advance(startWorkMs);
        });
        const qint64 shown = platform.clock.nowMs();
        Application &a = startConfigured();
        EXPECT_FALSE(a.ended());
        EXPECT_TRUE(listed);
        EXPECT_FALSE(a.splash()->isVisible());
        if (!platform.clock.waits().isEmpty())
            seen.ms = platform.clock.waits().first().endMs - shown;
        return seen;
    }

    Seen busyWindow()
    {
        Application &a = startConfigured();
        // A load that begins at x.6 s.
        platform.clock.setNowMs((platform.clock.nowMs() / 1000 + 1) * 1000 + 600);
        const qint64 began = platform.clock.nowMs();
        a.editor().load(LoadRequest::templateNamed(QStringLiteral("Aeolian_88")));
        EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));
        EXPECT_FALSE(a.busyWindow()->isVisible());
        Seen seen;
        seen.windowShown = true; // the Busy window is shown by the load itself, wait or not
        seen.ms = platform.clock.nowMs() - began;
        return seen;
    }

    // A print of the given positions, the printer taking its time; the ink warning's "OK" is
    // clicked as soon as it shows.
    Seen print(const QList<int> &positions, bool watchPleaseWait)
    {
        Application &a = startConfigured();
        Seen seen;
        platform.printOutput.whileSending([&] {
            if (watchPleaseWait)
                seen.windowShown = a.printing().pleaseWait() && a.printing().pleaseWait()->isVisible();
            platform.clock.advance(printerMs);
        });
        qint64 began = 0;
        platform.clock.setWaitHook([&] {
            InkWarningWindow *ink = a.inkWarning();
            if (!watchPleaseWait && ink && ink->isVisible()) {
                seen.windowShown = true;
                seen.ms = platform.clock.nowMs() - began;
                ink->okButton().click();
            }
        });
        QTest::mouseClick(&panel().printLabelButton(), Qt::LeftButton);
        PrintOptionsPanel *options = a.printing().panel();
        EXPECT_NE(options, nullptr);
        if (!options)
            return seen;
        for (const int position : positions)
            QTest::mouseClick(&options->cell(position), Qt::LeftButton);
        began = platform.clock.nowMs();
        QTest::mouseClick(&options->printNowButton(), Qt::LeftButton);
        EXPECT_EQ(platform.printOutput.jobs().size(), 1);
        EXPECT_FALSE(options->isVisible());
        if (watchPleaseWait) {
            EXPECT_FALSE(a.printing().pleaseWait()->isVisible());
            seen.ms = platform.clock.nowMs() - began;
        }
        return seen;
    }
};

TEST_P(QuickStartWaits, LastOnlyAsLongAsConfigured)
{
    const Case &c = GetParam();
    Seen seen;
    switch (c.wait) {
    case Wait::StartUpScreen:
        seen = startUpScreen();
        break;
    case Wait::BusyWindow:
        seen = busyWindow();
        break;
    case Wait::PleaseWait:
        seen = print({1, 2}, true);
        break;
    case Wait::InkWarning:
        seen = print({3}, false);
        break;
    }
    EXPECT_TRUE(seen.windowShown);
    EXPECT_EQ(seen.ms, c.expectedMs);
}

// By default the start-up screen stays five seconds however quick the start's work, "Please
// Wait" stays five seconds however quick the printer, the ink warning comes three seconds
// after the printer took the job, and a loaded label waits for the nearest whole second.
// With quickStart each lasts as long as its work: the start's, the printer's, none.
const Case cases[] = {
    {"startUpScreen", Wait::StartUpScreen, false, 5000},
    {"startUpScreenQuick", Wait::StartUpScreen, true, startWorkMs},
    {"busyWindow", Wait::BusyWindow, false, 400},
    {"busyWindowQuick", Wait::BusyWindow, true, 0},
    {"pleaseWait", Wait::PleaseWait, false, 5000},
    {"pleaseWaitQuick", Wait::PleaseWait, true, printerMs},
    {"inkWarning", Wait::InkWarning, false, printerMs + 3000},
    {"inkWarningQuick", Wait::InkWarning, true, printerMs},
};

INSTANTIATE_TEST_SUITE_P(Waits, QuickStartWaits, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tw::test
