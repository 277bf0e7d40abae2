// The Utilities window's commands as the user reaches them in the running program: opened
// from the editor panel, each command reaches its printout, question or window through the
// commands the program attaches, the swatch sheet unloads the window, Uninstall ends the
// program the way every exit does, and "Sysop   Utilities" opens the maker's server tools.

#include "shell/app_fixture.h"

#include "document/label_document.h"
#include "online/ui/server_tools_controller.h"
#include "online/ui/server_tools_window.h"
#include "printing/ui/repair_templates_window.h"
#include "printing/ui/utility_sheet_commands.h"
#include "printing/sheet_drawing.h"
#include "utilities/ui/utilities_controller.h"
#include "utilities/ui/utilities_window.h"
#include "utilities/ui/utility_commands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace tw::test {
namespace {

using A = MessageBoxes::Answer;

// Each test starts the program with run(), opens the window with openUtilities() and presses a
// command by its caption. What comes of it is read from the platform fakes, which live on when a
// test resets the program.
class UtilitiesInProgram : public AppTest
{
protected:
    Application &run(const QByteArray &configuration = {})
    {
        // The folder is filled before start(), so the program finds its pictures and configuration
        // when it comes up.
        installed();
        for (const char *picture : {"pictures/swatch_sheet.gif", "pictures/repair_templates.gif"}) {
            const QString source = QDir(QStringLiteral(TARNWICK_SAMPLE_WORKFILES)).filePath(QString::fromLatin1(picture));
            const QString target = folder.file(QString::fromLatin1(picture));
            // QFile::copy makes no folders, so the one for the pictures has to be there first.
            QDir().mkpath(QFileInfo(target).path());
            // QFile::copy refuses to overwrite. Without the check for an existing target, a second
            // run() in the same test would count as a failure.
            EXPECT_TRUE(QFile::exists(target) || QFile::copy(source, target)) << picture;
        }
        // An empty configuration writes nothing at all, not an empty file. A configuration must be
        // written before start() to count for that start.
        if (!configuration.isEmpty())
            folder.write(QStringLiteral("tarnwick.conf"), configuration);
        Application &a = start();
        EXPECT_FALSE(a.ended());
        // Whatever was said during the start is dropped, so that message counts and indexes begin
        // with the test's own clicks.
        platform.messages.clear();
        return a;
    }

    // "Utilities" on the editor panel, as the user opens the window.
    UtilitiesWindow &openUtilities()
    {
        QTest::mouseClick(&panel().utilitiesButton(), Qt::LeftButton);
        UtilitiesWindow *window = app->utilities();
        EXPECT_TRUE(window && window->isVisible());
        return *window;
    }

    // A caption that is not found fails the test but still yields a button, so the test goes on
    // without following a null pointer. That button is static because the function returns a
    // reference, which must outlive the call.
    static QPushButton &command(UtilitiesWindow &window, const char *caption)
    {
        QPushButton *b = window.command(QString::fromLatin1(caption));
        if (!b)
            ADD_FAILURE() << "no command " << caption;
        static QPushButton none;
        return b ? *b : none;
    }
    static void click(UtilitiesWindow &window, const char *caption)
    {
        QTest::mouseClick(&command(window, caption), Qt::LeftButton);
    }
    // deleteLater() only posts an event, and no event loop runs in a test to deliver it. This
    // delivers the pending deletions at once, for every object.
    static void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    const PrintTarget office{PrintTarget::Kind::Queue, QStringLiteral("Office")};
};

TEST_F(UtilitiesInProgram, FontSheetGoesToThePrinterChosenAndTheChoiceOutlivesTheWindow)
{
    run();
    UtilitiesWindow &window = openUtilities();
    // The printer dialog's answer has to be in place before the click, because the sheet is drawn
    // and sent within the click.
    platform.printOutput.scriptSetUp(office);
    click(window, "Printout all available Fonts");
    ASSERT_EQ(platform.printOutput.drawingJobs().size(), 1);
    EXPECT_EQ(platform.printOutput.drawingJobs()[0].destination, QStringLiteral("Office"));
    EXPECT_FALSE(platform.printOutput.drawingJobs()[0].drawing.itemsOf(DrawingItem::Kind::Text).isEmpty());
    EXPECT_TRUE(window.isVisible());

    // The swatch sheet goes to the same printer (the commands keep it), then the window is
    // unloaded: the next "Utilities" makes it afresh, with its commands attached again.
    platform.printOutput.scriptSetUp(office);
    // The reference dangles once the window is deleted. The QPointer turns null instead, which
    // tells a deleted window from a hidden one.
    QPointer<UtilitiesWindow> first(&window);
    click(window, "Print Background Swatches");
    // The swatch sheet is recorded among the page jobs and the font sheet among the drawing jobs,
    // so the two counts do not disturb each other.
    ASSERT_EQ(platform.printOutput.jobs().size(), 1);
    EXPECT_EQ(platform.printOutput.jobs()[0].pages[0].size, QSizeF(9855, 12930));
    // Already deleted or merely hidden will both do at this point. The deletion itself is checked
    // after the deferred deletes have run.
    EXPECT_FALSE(first && first->isVisible());
    runDeferredDeletes();
    EXPECT_TRUE(first.isNull());

    UtilitiesWindow &again = openUtilities();
    EXPECT_NE(&again, first.data());
    platform.printOutput.scriptSetUp(office);
    click(again, "Printout all available Fonts");
    // The job from the first window is still listed, so the second font sheet is number two, at
    // index 1.
    ASSERT_EQ(platform.printOutput.drawingJobs().size(), 2);
    EXPECT_EQ(platform.printOutput.drawingJobs()[1].destination, QStringLiteral("Office"));
    EXPECT_EQ(platform.messages.asked().size(), 0);
}

TEST_F(UtilitiesInProgram, RepairWindowDisablesTheEditorPanelUntilExit)
{
    run();
    UtilitiesWindow &window = openUtilities();
    // Checked beforehand, so that the disabled panel further down can only be the click's doing.
    ASSERT_TRUE(panel().isEnabled());
    click(window, "Print repair templates");
    RepairTemplatesWindow *repair = app->utilitySheets().repairWindow();
    ASSERT_NE(repair, nullptr);
    EXPECT_TRUE(repair->isVisible());
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(panel().isEnabled());

    // Exit in the repair window undoes the lock. If it did not, the editor panel would stay
    // disabled after the window was gone.
    QTest::mouseClick(&repair->exitButton(), Qt::LeftButton);
    EXPECT_FALSE(repair->isVisible());
    EXPECT_TRUE(panel().isEnabled());
}

TEST_F(UtilitiesInProgram, TemplatePreviewsStartTheCompanionBesideTheProgram)
{
    run();
    UtilitiesWindow &window = openUtilities();
    click(window, "Print template previews");
    ASSERT_EQ(platform.starter.started.size(), 1);
    // Only the folders are compared; the companion's file name is left open.
    EXPECT_EQ(QFileInfo(platform.starter.started[0].program).absolutePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
    // No dialog was answered and no printer configured, so Office is the queue a plain run starts
    // with.
    EXPECT_EQ(platform.starter.started[0].arguments,
              (QStringList{QStringLiteral("--working"), folder.path(), QStringLiteral("--printer"), QStringLiteral("Office")}));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(UtilitiesInProgram, TemplatePreviewsGoToTheQueueTheRunPrintsTo)
{
    struct Case
    {
        const char *configuration;
        const char *chosenInDialog; // the font sheet's printer dialog, before the previews
        QStringList printer;
    };
    // With nothing chosen the previews go to Office. Choosing Hall for the font sheet moves them
    // to Hall, and printer=Hall in the configuration does the same without a dialog.
    const Case cases[] = {
        {"", nullptr, {QStringLiteral("--printer"), QStringLiteral("Office")}},
        {"", "Hall", {QStringLiteral("--printer"), QStringLiteral("Hall")}},
        {"printer=Hall\n", nullptr, {QStringLiteral("--printer"), QStringLiteral("Hall")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.configuration);
        // The previous program must be gone before the next one starts on the same folder and the
        // same fakes.
        app.reset();
        // The record of started programs outlives the program. Uncleared, the second case would
        // find two entries and read the first case's arguments at index 0.
        platform.starter.started.clear();
        run(c.configuration);
        UtilitiesWindow &window = openUtilities();
        // The font sheet is printed only for its dialog: the choice made there has to carry over
        // to the previews.
        if (c.chosenInDialog) {
            platform.printOutput.scriptSetUp(PrintTarget{PrintTarget::Kind::Queue, QString::fromLatin1(c.chosenInDialog)});
            click(window, "Printout all available Fonts");
        }
        click(window, "Print template previews");
        ASSERT_EQ(platform.starter.started.size(), 1);
        EXPECT_EQ(platform.starter.started[0].arguments, QStringList({QStringLiteral("--working"), folder.path()}) + c.printer);
    }
}

TEST_F(UtilitiesInProgram, WithPdfOutputThePreviewsBecomeAPdfFileOfTheirOwn)
{
    run("printer=pdf\n");
    UtilitiesWindow &window = openUtilities();
    platform.messages.script({MessageBoxes::Answer::Ok}); // the file's name carries the time
    click(window, "Print template previews");
    ASSERT_EQ(platform.starter.started.size(), 1);
    const QStringList arguments = platform.starter.started[0].arguments;
    // The file name is read at index 3 below, so a shorter list must end the test here.
    ASSERT_EQ(arguments.size(), 4);
    EXPECT_EQ(arguments.mid(0, 3), (QStringList{QStringLiteral("--working"), folder.path(), QStringLiteral("--pdf")}));
    // The x is just a name to build a path with: only its folder, printed, is compared.
    EXPECT_EQ(QFileInfo(arguments[3]).absolutePath(), QFileInfo(folder.file(QStringLiteral("printed/x"))).absolutePath());
    EXPECT_TRUE(arguments[3].endsWith(QStringLiteral(".pdf")));
    ASSERT_EQ(platform.messages.texts().size(), 1);
    // The message is checked in pieces because the file name in it changes from run to run.
    EXPECT_TRUE(platform.messages.texts()[0].startsWith(QStringLiteral("The template previews are being printed into the PDF file")));
    EXPECT_TRUE(platform.messages.texts()[0].contains(QDir::toNativeSeparators(arguments[3])));
}

// A PDF file chosen in the printer dialog for the other sheets is the previews' choice too:
// the companion is told where to write and opens no printer dialog of its own. The file
// printed before stays; the sheets go beside it.
TEST_F(UtilitiesInProgram, APdfFileChosenInTheDialogIsNotAskedForAgain)
{
    run();
    UtilitiesWindow &window = openUtilities();
    const QString chosen = folder.file(QStringLiteral("mine/sheets.pdf"));
    // Two copies set in the dialog: the file holds one, and each message says so.
    platform.printOutput.scriptSetUp(PrintTarget{PrintTarget::Kind::PdfFile, chosen, QueueChoices{2, -1, {}}});
    // This Ok answers the message about the font sheet's own PDF file.
    platform.messages.script({MessageBoxes::Answer::Ok});
    click(window, "Printout all available Fonts");
    ASSERT_EQ(platform.printOutput.drawingJobs().size(), 1);
    // Written by hand so that the chosen name is taken when the previews look for theirs.
    folder.write(QStringLiteral("mine/sheets.pdf"), "the font sheet");

    // Clearing here leaves only the previews' message for the comparison of the whole list below.
    platform.messages.clear();
    platform.messages.script({MessageBoxes::Answer::Ok});
    EXPECT_TRUE(window.isVisible());
    click(window, "Print template previews");
    ASSERT_EQ(platform.starter.started.size(), 1);
    // With sheets.pdf taken, the previews get sheets-2.pdf in the same folder.
    const QString beside = folder.file(QStringLiteral("mine/sheets-2.pdf"));
    EXPECT_EQ(platform.starter.started[0].arguments,
              (QStringList{QStringLiteral("--working"), folder.path(), QStringLiteral("--pdf"), beside}));
    // The old content is still there, so the first file was not written over.
    EXPECT_EQ(folder.read(QStringLiteral("mine/sheets.pdf")), QByteArray("the font sheet"));
    // The two copies set for the font sheet reach the previews only in this message; the
    // companion's arguments carry no number of copies.
    EXPECT_EQ(platform.messages.texts(),
              QStringList{QStringLiteral("The template previews are being printed into the PDF file\n\n")
                          + QDir::toNativeSeparators(beside)
                          + QStringLiteral("\n\nThe PDF file holds one copy: print it 2 times for the 2 copies set in the "
                                           "printer dialog.")});
}

TEST_F(UtilitiesInProgram, EmailNeedsTheSupportAddress)
{
    {
        run();
        UtilitiesWindow &window = openUtilities();
        // Without an address the command stays in view but disabled, with a tooltip in place of a
        // silent dead button.
        EXPECT_FALSE(command(window, "Email file to author").isEnabled());
        EXPECT_FALSE(command(window, "Email file to author").toolTip().isEmpty());
    }
    // The window of the first run goes with its program, which is why the reference to it is kept
    // inside the block above.
    app.reset();
    run("supportAddress=maker@rolls.example\nsiteName=\"Roll Labels\"\n");
    UtilitiesWindow &window = openUtilities();
    ASSERT_TRUE(command(window, "Email file to author").isEnabled());
    click(window, "Email file to author");
    // The site name arrives without its quotes, and the spaces are percent-encoded: "Files for
    // Roll Labels" becomes Files%20for%20Roll%20Labels.
    EXPECT_EQ(platform.launcher.opened(),
              QStringList{QStringLiteral("mailto:maker@rolls.example?subject=Files%20for%20Roll%20Labels")});
}

TEST_F(UtilitiesInProgram, UninstallEitherNoDeletesNothingAndYesEndsTheProgram)
{
    run();
    folder.write(QStringLiteral("small/a.lbl"), "x");
    UtilitiesWindow &window = openUtilities();
    const QString layout = QStringLiteral("templates/qrs_100.twl");
    ASSERT_TRUE(folder.exists(layout));
    // The first round refuses at the first question, the second round only at the second one.
    for (const std::initializer_list<A> answers : {std::initializer_list<A>{A::No}, std::initializer_list<A>{A::Yes, A::No}}) {
        platform.messages.script(answers);
        click(window, "Uninstall");
        // No answer left over means that every scripted question was really asked. In the second
        // round this shows that the first Yes led on to the second question.
        EXPECT_EQ(platform.messages.unusedAnswers(), 0);
        EXPECT_TRUE(folder.exists(layout));
        EXPECT_TRUE(folder.exists(QStringLiteral("small/a.lbl")));
        EXPECT_FALSE(app->ended());
        // A refusal must leave the editor panel usable, or the user could not go on working.
        EXPECT_TRUE(panel().isEnabled());
    }

    // Two Yes answers for the questions, then Ok for the closing message.
    platform.messages.script({A::Yes, A::Yes, A::Ok});
    click(window, "Uninstall");
    EXPECT_FALSE(folder.exists(layout));
    EXPECT_FALSE(folder.exists(QStringLiteral("small/a.lbl")));
    // The settings file is spared, while the layout and the saved label are gone.
    EXPECT_TRUE(folder.exists(QStringLiteral("twl.ini")));
    // The program's own end: every window hidden, the program's end asked for once.
    EXPECT_TRUE(app->ended());
    // Exactly one ending: a second request for the end would show up here as 2.
    EXPECT_EQ(programEnd.endings(), 1);
    EXPECT_EQ(programEnd.lastCode(), 0);
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(UtilitiesInProgram, UninstallOffersTheChangedLabelFirst)
{
    run();
    UtilitiesWindow &window = openUtilities();
    // The first edit changes the text under EditMarks::none(). The second changes nothing and is
    // made for its marks alone.
    app->session().edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].text = QStringLiteral("Changed"); });
    app->session().edit(EditMarks::both(), nullptr);
    // Both questions, then the changed label's question: "No" there keeps nothing back from
    // the deletion, so it goes on and ends the program.
    platform.messages.script({A::Yes, A::Yes, A::No, A::Ok});
    click(window, "Uninstall");
    EXPECT_EQ(platform.messages.unusedAnswers(), 0);
    // Texts 0 and 1 are the two uninstall questions, so the changed label's question is at index
    // 2.
    ASSERT_GE(platform.messages.texts().size(), 3);
    EXPECT_TRUE(platform.messages.texts()[2].contains(QLatin1String("qrs_100"))) << platform.messages.texts()[2].toStdString();
    EXPECT_TRUE(app->ended());
}

TEST_F(UtilitiesInProgram, SysopUtilitiesOnlyInAuthorModeOpensTheServerTools)
{
    {
        run();
        UtilitiesWindow &window = openUtilities();
        EXPECT_FALSE(command(window, "Sysop   Utilities").isVisible());
        // This accessor makes nothing by itself, so null shows that opening the Utilities window
        // did not create the server tools.
        EXPECT_EQ(app->serverToolsIfMade(), nullptr);
    }
    app.reset();
    // Both hosts are this machine, so the tools are not pointed at an outside server.
    run("authorMode=true\nuploadHost=127.0.0.1:2121\ncompareHost=127.0.0.1:2121\nuploadUser=maker\n");
    ASSERT_TRUE(app->configuration().authorMode);
    UtilitiesWindow &window = openUtilities();
    ASSERT_TRUE(command(window, "Sysop   Utilities").isVisible());
    click(window, "Sysop   Utilities");
    ServerToolsController *tools = app->serverToolsIfMade();
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(tools->window(), nullptr);
    EXPECT_TRUE(tools->window()->isVisible());
    // Unlike the repair templates and the previews, this command leaves the Utilities window open.
    EXPECT_TRUE(window.isVisible());
    // TLS is on unless the configuration says otherwise: no "not encrypted" notice.
    EXPECT_FALSE(tools->window()->unencryptedNotice().isVisible());

    QTest::mouseClick(&tools->window()->exitButton(), Qt::LeftButton);
    EXPECT_FALSE(tools->window()->isVisible());
    EXPECT_TRUE(window.isVisible());

    // The program's end hides the server tools too.
    click(window, "Sysop   Utilities");
    // Exit only hid the tools, so the controller fetched before the first exit still serves for
    // the second opening.
    EXPECT_TRUE(tools->window()->isVisible());
    QTest::mouseClick(&panel().exitButton(), Qt::LeftButton);
    EXPECT_FALSE(tools->window()->isVisible());
}

TEST_F(UtilitiesInProgram, PlainFtpOnlyWhenTheConfigurationSaysSo)
{
    // The same configuration as in the author mode test but for uploadTls=off, so the notice can
    // only come from that key.
    run("authorMode=true\nuploadTls=off\nuploadHost=127.0.0.1:2121\ncompareHost=127.0.0.1:2121\nuploadUser=maker\n");
    UtilitiesWindow &window = openUtilities();
    click(window, "Sysop   Utilities");
    ServerToolsController *tools = app->serverToolsIfMade();
    // The window is checked along with the controller, because the next line goes through both.
    ASSERT_TRUE(tools && tools->window());
    EXPECT_TRUE(tools->window()->unencryptedNotice().isVisible());
}

} // namespace
} // namespace tw::test
