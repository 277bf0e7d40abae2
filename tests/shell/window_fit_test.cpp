// Every window the program opens lies inside the screen's free area, on the screens people
// use, a small one with a panel along its top included.

#include "app_fixture.h"

#include "editor/ui/label_look_buttons.h"
#include "editor/ui/label_look_controller.h"
#include "editor/ui/resize_window.h"
#include "editor/ui/signature_window.h"
#include "editor/ui/size_bar.h"
#include "editor/ui/texture_panel.h"
#include "printing/ui/calibration_window.h"
#include "printing/ui/print_options_panel.h"
#include "printing/ui/printing_controller.h"
#include "printing/ui/saved_labels_controller.h"
#include "printing/ui/saved_labels_window.h"
#include "selection/ui/selection_controller.h"
#include "selection/ui/template_browser.h"
#include "utilities/ui/utilities_window.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <functional>

namespace tw::test {
namespace {

// Starts the program on a simulated screen, opens its windows one after another and checks the
// frames of the visible ones against the free area. Each screen gets a fresh Application: the
// files and screen values are set first, then the program starts and the main window is checked
// alone. A table of open and close actions then drives the rest, with the check between the two.
// The main window is measured again in a step whenever it is still visible, so a step can also
// catch it moving or growing out of the area.
class WindowsOnTheScreen : public AppTest
{
protected:
    // A tall, wide label, so that the main window and the windows sized from it fill the screen.
    void run(QSize screen, QRect area)
    {
        // Both screen values and the files below are in place before start(), so the program
        // already finds them when it first lays out its main window.
        platform.screen.setSizePixels(screen);
        platform.screen.setWindowArea(area);
        installed();
        writeTemplate(folder, QStringLiteral("qrs_100"), sampleDocument(190, 160));
        folder.write(QStringLiteral("sigs/joplin.gif"), solidGif(40, 10, QColor(Qt::darkBlue)));
        folder.write(QStringLiteral("bg/texture01.gif"), solidGif(8, 8, QColor(Qt::green)));
        folder.write(QStringLiteral("blank.gif"), solidGif(4, 4, QColor(Qt::white)));
        start();
        ASSERT_FALSE(app->ended());
        platform.messages.clear();
    }

    // Every window that shows, frame and all, inside the area.
    void expectInside(const QRect &area, const char *step)
    {
        int shown = 0;
        // The list holds hidden top-level widgets too, so a window that was closed but not
        // destroyed has to be skipped by its visibility.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
                continue;
            ++shown;
            // Edges count as inside: with the area {48, 27, 976, 741} a frame at 48,27 of 976x741
            // passes, and the same frame at x 47 fails.
            EXPECT_TRUE(area.contains(w->frameGeometry()))
                << step << ": " << w->windowTitle().toStdString() << " at " << w->frameGeometry().x() << ","
                << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x" << w->frameGeometry().height();
        }
        // Without this, a step with no visible window would pass with nothing measured.
        EXPECT_GT(shown, 0) << step;
    }
};

TEST_F(WindowsOnTheScreen, EveryWindowOpensInsideTheFreeAreaOfTheScreen)
{
    struct Screen
    {
        QSize size;
        // In screen coordinates, as x, y, width, height. In the last entry 48 + 976 = 1024 and 27
        // + 741 = 768, so the area reaches the right and bottom edges.
        QRect area;
    };
    const Screen screens[] = {
        {{1280, 1024}, {0, 0, 1280, 1024}},
        {{1024, 768}, {0, 0, 1024, 768}},
        // A desktop panel along the top and a dock down the left.
        {{1024, 768}, {48, 27, 976, 741}},
    };
    for (const Screen &screen : screens) {
        SCOPED_TRACE(screen.size.width());
        // Two of the screens are 1024 wide; the left edge, 0 or 48, tells them apart in a failure.
        SCOPED_TRACE(screen.area.x());
        // The program of the previous round goes before run() changes the screen and the files
        // under it.
        app.reset();
        run(screen.size, screen.area);
        Application &a = *app;
        expectInside(screen.area, "main window");

        // Built anew in each round because the actions capture this round's program by reference.
        // They look their windows up only when called, so a close action may use a window that its
        // open action creates.
        const struct Step
        {
            const char *name;
            std::function<void()> open;
            std::function<void()> close;
        } steps[] = {
            {"Signature options", [&] { QTest::mouseClick(&panel().lookButtons().sigButton(), Qt::LeftButton); },
             [&] { a.look().signatureWindow()->cancelButton().click(); }},
            {"texture panel", [&] { QTest::mouseClick(&panel().lookButtons().textureButton(), Qt::LeftButton); },
             [&] { a.look().texturePanel()->exitButton().click(); }},
            {"Resize", [&] { QTest::mouseClick(&main().sizeBar().resizeButton(), Qt::LeftButton); },
             [&] { a.look().resizeWindow()->cancelButton().click(); }},
            {"saved labels", [&] { QTest::mouseClick(&panel().savedLabelsButton(), Qt::LeftButton); },
             [&] { a.savedLabels().window()->cancel().click(); }},
            {"Utilities", [&] { QTest::mouseClick(&panel().utilitiesButton(), Qt::LeftButton); },
             [&] { a.utilities()->command(QStringLiteral("Exit"))->click(); }},
            {"template browser",
             [&] {
                 // The resize before it marked the label changed: not saved.
                 platform.messages.script({MessageBoxes::Answer::No});
                 // The click is handled before mouseClick() returns, so the answer has to be
                 // queued ahead of it.
                 QTest::mouseClick(&panel().selectTemplateButton(), Qt::LeftButton);
             },
             [&] { a.selection().browser()->exitButton().click(); }},
            {"About", [&] { main().menus().about->trigger(); },
             [&] { a.splash()->exitButton().click(); }},
            {"Printer Calibration", [&] { main().menus().printerCalibration->trigger(); },
             [&] { a.printing().calibrationWindow()->closeButton().click(); }},
            {"print options", [&] { QTest::mouseClick(&panel().printLabelButton(), Qt::LeftButton); },
             [&] { a.printing().panel()->exitButton().click(); }},
            {"Printer Calibration from the print options",
             [&] {
                 QTest::mouseClick(&panel().printLabelButton(), Qt::LeftButton);
                 a.printing().panel()->calibrationButton().click();
             },
             [&] {
                 // Closed in the reverse order of opening, so the step takes away both windows it
                 // opened.
                 a.printing().calibrationWindow()->closeButton().click();
                 a.printing().panel()->exitButton().click();
             }},
        };
        for (const Step &step : steps) {
            step.open();
            expectInside(screen.area, step.name);
            step.close();
        }
        // The signature window is sized from the main window the first time: again with the
        // window already made.
        QTest::mouseClick(&panel().lookButtons().sigButton(), Qt::LeftButton);
        // The separate step name tells a failure here from one at the first opening.
        expectInside(screen.area, "Signature options again");
        a.look().signatureWindow()->cancelButton().click();
    }
}

} // namespace
} // namespace tw::test
