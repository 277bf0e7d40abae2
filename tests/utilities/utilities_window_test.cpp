/*
 * Drives the Utilities window and the commands behind it without the rest of the program, and
 * checks what a click leaves in the fakes and in a temporary working folder. make() builds the
 * sheet commands, the utility commands and the window in that order, since each is handed to the
 * next, and a click runs back along that chain. The fakes belong to the fixture and not to make(),
 * so their records add up when a test calls it again. Answers for messages, inputs and the printer
 * dialog must be scripted before the click that asks for them. The uninstall tests use a derived
 * fixture with files to delete.
 */
#include "utilities/ui/utilities_window.h"

#include "platform/print_output.h"
#include "printing/ui/repair_templates_window.h"
#include "printing/ui/utility_sheet_commands.h"
#include "printing/utility_sheets.h"
#include "support/fake_label_links.h"
#include "support/fake_platform.h"
#include "support/fake_print_output.h"
#include "support/fake_program_end.h"
#include "support/fake_program_starter.h"
#include "support/temp_folder.h"
#include "utilities/ui/note_panel.h"
#include "utilities/uninstall.h"
#include "utilities/ui/utility_commands.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tw {
namespace {

using A = MessageBoxes::Answer;
using test::TempFolder;

class UtilitiesWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Uninstall refuses to work in a folder without this file, so the fixture always provides
        // it.
        work.write(QStringLiteral("twl.ini"), "-1 \r\n");
        for (const char *picture : {"pictures/swatch_sheet.gif", "pictures/repair_templates.gif"}) {
            const QString source = QDir(QStringLiteral(TARNWICK_SAMPLE_WORKFILES)).filePath(QString::fromLatin1(picture));
            // The folder must exist before the copy, which would otherwise fail.
            QDir().mkpath(QFileInfo(work.file(QString::fromLatin1(picture))).path());
            // A fatal failure in SetUp keeps the test body from running, so no test goes on
            // without its pictures.
            ASSERT_TRUE(QFile::copy(source, work.file(QString::fromLatin1(picture)))) << picture;
        }
    }

    // The window with its commands, as the program attaches them.
    void make(QString supportAddress = QStringLiteral("maker@rolls.example"))
    {
        UtilitySetup setup;
        setup.folder = WorkingFolder(work.path());
        setup.supportAddress = std::move(supportAddress);
        setup.siteName = QStringLiteral("Roll Labels");
        setup.previewsProgram = QStringLiteral("/opt/tarnwick/bin/tarnwick-previews");
        // The protected folder and the remove function are taken over as they stand now. A test
        // that changes either must do so before it calls make().
        setup.protectedFolder = protectedFolder;
        setup.removeFile = removeFile;
        sheets = std::make_unique<UtilitySheetCommands>(
            UtilityPrintouts::Seams{fakes.messages, fakes.inputs, fakes.clock, fakes.printing}, output,
            WorkingFolder(work.path()), QString(), nullptr);
        // A fixed time keeps whatever is taken from the clock the same in every run.
        fakes.clock.setWallTime(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
        commands = std::make_unique<UtilityCommands>(
            UtilitySeams{fakes.platform().messages, fakes.platform().launcher, starter, programEnd}, *sheets, leave,
            setup);
        window =
            std::make_unique<UtilitiesWindow>(fakes.messages, fakes.launcher, fakes.clock, WorkingFolder(work.path()));
        // The window gets a plain pointer and the fixture keeps the ownership, so the commands
        // have to outlive the window.
        window->setCommands(commands.get());
        // The last argument is the author mode. With false, the Sysop command stays hidden.
        window->openOver(QRect(100, 100, 629, 403), false);
    }

    // A wrong caption fails the test here and hands back an empty button, so that the checks after
    // it still run.
    QPushButton &button(const char *caption)
    {
        QPushButton *b = window->command(QString::fromLatin1(caption));
        if (!b)
            ADD_FAILURE() << "no command " << caption;
        static QPushButton none;
        return b ? *b : none;
    }

    void click(const char *caption) { QTest::mouseClick(&button(caption), Qt::LeftButton); }

    // Members are destroyed from last to first: the window goes before its commands, those before
    // the sheets, and all three before the fakes and the folder they work with.
    TempFolder work;
    // Empty, and so no folder protected, unless a test sets it.
    QString protectedFolder;
    // Empty unless a test wants a removal to fail.
    std::function<bool(const QString &)> removeFile;
    test::FakePlatform fakes;
    test::FakePrintOutput output;
    test::FakeProgramStarter starter;
    test::FakeProgramEnd programEnd;
    // The answer function of this fake decides whether an uninstall may go on after the two
    // questions.
    test::FakeLeaveQuestion leave;
    std::unique_ptr<UtilitySheetCommands> sheets;
    std::unique_ptr<UtilityCommands> commands;
    std::unique_ptr<UtilitiesWindow> window;
};

TEST_F(UtilitiesWindowTest, EveryCommandWithItsTooltipAndHelpMark)
{
    make();
    struct Row
    {
        const char *caption;
        const char *tooltip;
        bool helpMark;
    };
    // An empty tooltip here means that the button must have none. Exit is the one row without a
    // help mark.
    const Row rows[] = {
        {"Print template previews", "Print template sheets showing all templates", true},
        {"Print repair templates", "Print template for use in repairing boxes.", true},
        {"Printout all available Fonts", "", true},
        {"Email file to author", "", true},
        {"Uninstall", "", true},
        {"Exit", "", false},
        {"Print Background Swatches", "", true},
        {"Import Template", "", true},
    };
    for (const Row &row : rows) {
        QPushButton &b = button(row.caption);
        EXPECT_TRUE(b.isVisible()) << row.caption;
        EXPECT_EQ(b.toolTip(), QString::fromLatin1(row.tooltip)) << row.caption;
        EXPECT_EQ(b.accessibleName(), QString::fromLatin1(row.caption));
        QLabel *mark = window->helpMark(QString::fromLatin1(row.caption));
        // A command without a help mark yields null, so presence is compared first and the mark is
        // read only where there is one.
        EXPECT_EQ(mark != nullptr, row.helpMark) << row.caption;
        if (mark) {
            EXPECT_EQ(mark->text(), QStringLiteral("?"));
            EXPECT_EQ(mark->toolTip(), QStringLiteral("Open 'help' file for printing."));
        }
    }
    // A different command from "Import Template" above, one letter longer: it exists, since
    // button() would fail otherwise, but it stays hidden.
    EXPECT_FALSE(button("Import Templates").isVisible());
    EXPECT_FALSE(button("Sysop   Utilities").isVisible());

    QStringList linkTips;
    for (QLabel *link : window->linkAreas())
        linkTips << link->toolTip();
    // Fatal, because the tooltips are read by index below.
    ASSERT_EQ(linkTips.size(), 3);
    EXPECT_EQ(linkTips[0], QStringLiteral("Go to the Online Discussion Board."));
    EXPECT_EQ(linkTips[1], QStringLiteral("Upload file(s) to Author."));
}

TEST_F(UtilitiesWindowTest, AuthorModeShowsSysopUtilities)
{
    make();
    // The window does not open the server tools itself. It emits a signal, and the spy counts it.
    QSignalSpy sysop(window.get(), &UtilitiesWindow::sysopRequested);
    // Author mode is decided at each opening, so the same window can show the command now and hide
    // it again at the next opening.
    window->openOver(QRect(100, 100, 629, 403), true);
    ASSERT_TRUE(button("Sysop   Utilities").isVisible());
    click("Sysop   Utilities");
    EXPECT_EQ(sysop.count(), 1);
    window->openOver(QRect(100, 100, 629, 403), false);
    EXPECT_FALSE(button("Sysop   Utilities").isVisible());
}

TEST_F(UtilitiesWindowTest, HelpMarksOpenTheirPagesOrNotePanels)
{
    make();
    // These four marks open a page of the instructions in the working folder; "Print repair
    // templates", for one, leads to instructions/inst5.html.
    const std::pair<const char *, const char *> pages[] = {{"Print template previews", "inst4.html"},
                                                          {"Print repair templates", "inst5.html"},
                                                          {"Print Background Swatches", "inst8.html"},
                                                          {"Import Template", "inst9.html"}};
    for (const auto &[caption, page] : pages) {
        QTest::mouseClick(window->helpMark(QString::fromLatin1(caption)), Qt::LeftButton);
        // The list grows with each round, so the page just opened is its last entry.
        EXPECT_EQ(fakes.launcher.opened().last(), QDir(work.path()).filePath(QStringLiteral("instructions/") + QString::fromLatin1(page)));
    }
    EXPECT_EQ(fakes.launcher.opened().size(), 4);

    // The other three marks open no page but show a note panel of the window.
    const std::pair<const char *, NoteKind> panels[] = {{"Printout all available Fonts", NoteKind::Fonts},
                                                       {"Email file to author", NoteKind::Email},
                                                       {"Uninstall", NoteKind::Uninstall}};
    for (const auto &[caption, kind] : panels) {
        NotePanel &panel = window->notePanel(kind);
        // The panel exists before it is first shown, so its hidden state can be checked ahead of
        // the click.
        EXPECT_FALSE(panel.isVisible());
        QTest::mouseClick(window->helpMark(QString::fromLatin1(caption)), Qt::LeftButton);
        EXPECT_TRUE(panel.isVisible()) << caption;
        // At 96 pixels and 1440 twips to the inch a pixel is 15 twips, and 390 / 15 = 26.
        EXPECT_EQ(panel.x(), 26); // 390 twips
        QTest::mouseClick(&panel.okButton(), Qt::LeftButton);
        EXPECT_FALSE(panel.isVisible());
    }
    // The line breaks belong to the note's text, so the comparison covers them as well.
    EXPECT_EQ(window->notePanel(NoteKind::Email).text().toPlainText(),
              QStringLiteral("This option will load your\nemail program so you can\nsend a file to the program \n"
                             "author, such as scans of\nlabels, etc"));
    // How to finish, as the closing message says it: the Control Panel only where there is one.
    const QString beforeUninstall = QStringLiteral("If, for some reason, you wish\nto remove this software\nfrom your "
                                                   "system, please\nuse this option FIRST. \n`\n");
    const QString onWindows = beforeUninstall
        + QStringLiteral("After doing so, use the\nAdd/Remove Program option\nin your Control Panel to\nfinish uninstalling.");
    const QString elsewhere = beforeUninstall
        + QStringLiteral("After doing so, remove the\nprogram with your system's\npackage manager to finish\nuninstalling.");
    // noteLines() takes the platform as an argument, so both wordings are checked on whatever
    // system the test runs. The panel itself can show only the one for the system it was built
    // for.
    EXPECT_EQ(noteLines(NoteKind::Uninstall, ReleasePlatform::Windows).join(QLatin1Char('\n')), onWindows);
    for (ReleasePlatform platform : {ReleasePlatform::Linux, ReleasePlatform::MacOS})
        EXPECT_EQ(noteLines(NoteKind::Uninstall, platform).join(QLatin1Char('\n')), elsewhere);
#ifdef Q_OS_WIN
    EXPECT_EQ(window->notePanel(NoteKind::Uninstall).text().toPlainText(), onWindows);
#else
    EXPECT_EQ(window->notePanel(NoteKind::Uninstall).text().toPlainText(), elsewhere);
#endif
    // This note carries no line breaks of its own, unlike the other two.
    EXPECT_EQ(window->notePanel(NoteKind::Fonts).text().toPlainText(),
              QStringLiteral("Clicking this button will produce a printout listing all currently available fonts, as "
                             "well as a sample of each font."));
}

TEST_F(UtilitiesWindowTest, EmailOpensTheMailtoAddressOrIsDisabled)
{
    make();
    click("Email file to author");
    EXPECT_EQ(fakes.launcher.opened(),
              QStringList{QStringLiteral("mailto:maker@rolls.example?subject=Files%20for%20Roll%20Labels")});

    // An empty address disables the command, and the tooltip must not be empty then.
    make(QString());
    EXPECT_FALSE(button("Email file to author").isEnabled());
    EXPECT_FALSE(button("Email file to author").toolTip().isEmpty());
    // In a mailto link everything after the question mark is read as further header fields, here a
    // second recipient. Such an address counts as none, and the command is disabled.
    make(QStringLiteral("maker@rolls.example?bcc=someone@else.example"));
    EXPECT_FALSE(button("Email file to author").isEnabled());
    // The fakes outlast each make(), so this is still the one link opened from the first window.
    EXPECT_EQ(fakes.launcher.opened().size(), 1);
}

TEST_F(UtilitiesWindowTest, ExitAndTheRefusedCloseHideTheWindow)
{
    make();
    QSignalSpy exited(window.get(), &UtilitiesWindow::exited);
    // close() returns false because the window refuses the close event. It hides itself instead,
    // which is why it can be opened again below.
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->isVisible());
    window->openOver(QRect(100, 100, 629, 403), false);
    click("Exit");
    EXPECT_FALSE(window->isVisible());
    // One signal for the refused close and one for Exit, so whoever listens need not tell them
    // apart.
    EXPECT_EQ(exited.count(), 2);
}

TEST_F(UtilitiesWindowTest, PrintTemplatePreviewsStartsTheCompanionAndHides)
{
    make();
    QSignalSpy exited(window.get(), &UtilitiesWindow::exited);
    click("Print template previews");
    ASSERT_EQ(starter.started.size(), 1);
    // The path is the one given in the setup, passed on unchanged.
    EXPECT_EQ(starter.started[0].program, QStringLiteral("/opt/tarnwick/bin/tarnwick-previews"));
    // The sheets' printer queue goes with it, so that the companion prints where the run does.
    EXPECT_EQ(starter.started[0].arguments, (QStringList{QStringLiteral("--working"), work.path(),
                                                         QStringLiteral("--printer"), QStringLiteral("Office")}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(exited.count(), 1);

    // A companion that cannot be started says so, and the window stays.
    window->openOver(QRect(100, 100, 629, 403), false);
    // With a failure text set, the fake starter refuses to start anything and gives this as its
    // reason.
    starter.failure = QStringLiteral("not found");
    // The failure is told in a message box, which needs its Ok.
    fakes.messages.script({A::Ok});
    click("Print template previews");
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(fakes.messages.texts().size(), 1);
    EXPECT_TRUE(fakes.messages.texts()[0].contains(QLatin1String("not found")));
}

// ---- Printouts ---------------------------------------------------------------------------------

TEST_F(UtilitiesWindowTest, FontSamplesFollowThePrinterDialog)
{
    make();
    // Out of order and with Arial twice, to show that the sheet sorts the names and prints each
    // once.
    fakes.printing.setFontNames(QStringList{QStringLiteral("Times New Roman"), QStringLiteral("Arial"), QStringLiteral("Arial")});
    // No target stands for a cancelled printer dialog, after which nothing may be printed.
    output.scriptSetUp(std::nullopt);
    click("Printout all available Fonts");
    EXPECT_EQ(output.drawingJobs().size(), 0);

    output.scriptSetUp(PrintTarget{PrintTarget::Kind::Queue, QStringLiteral("Office")});
    click("Printout all available Fonts");
    ASSERT_EQ(output.drawingJobs().size(), 1);
    const Drawing &sheet = output.drawingJobs()[0].drawing;
    EXPECT_EQ(output.drawingJobs()[0].destination, QStringLiteral("Office"));
    const QList<DrawingItem> texts = sheet.itemsOf(DrawingItem::Kind::Text);
    // Three names with one repeated leave two fonts. Each takes two texts, its name and its
    // sample, and one text comes ahead of them: 1 + 2 x 2 = 5. The names are therefore at 1 and 3,
    // the samples at 2 and 4.
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[1].text.trimmed(), QStringLiteral("Arial"));
    EXPECT_EQ(texts[3].text.trimmed(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(texts[4].font.name, QStringLiteral("Times New Roman"));
    // The busy pointer stays for the rest of the four seconds.
    ASSERT_FALSE(fakes.clock.waits().isEmpty());
    // The bound is 10 ms short of 4000, which leaves room for time already used before the wait
    // began.
    EXPECT_GE(fakes.clock.waits().last().endMs - fakes.clock.waits().last().startMs, 3990);
    EXPECT_TRUE(fakes.messages.texts().isEmpty());
}

TEST_F(UtilitiesWindowTest, SwatchSheetPrintsThePictureAndUnloadsTheWindow)
{
    make();
    QSignalSpy unload(window.get(), &UtilitiesWindow::unloadRequested);
    // Cancelling the dialog must leave the window open and ask for no unloading.
    output.scriptSetUp(std::nullopt);
    click("Print Background Swatches");
    EXPECT_TRUE(output.jobs().isEmpty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(unload.count(), 0);

    // The scripted cancel served for one dialog only. This click scripts nothing and the sheet is
    // printed.
    click("Print Background Swatches");
    ASSERT_EQ(output.jobs().size(), 1);
    ASSERT_EQ(output.jobs()[0].pages.size(), 1);
    EXPECT_EQ(output.jobs()[0].pages[0].size, QSizeF(9855, 12930));
    EXPECT_FALSE(window->isVisible());
    // The window only asks to be unloaded. Nobody answers the signal here, so it stays hidden but
    // alive and can still be examined.
    EXPECT_EQ(unload.count(), 1);
}

TEST_F(UtilitiesWindowTest, AFailedPrintoutSaysSoAndKeepsTheWindow)
{
    make();
    QSignalSpy unload(window.get(), &UtilitiesWindow::unloadRequested);
    // From here on printing fails with this text, which has to turn up in the message.
    output.setFailure(QStringLiteral("The print service has no printer of this name."));
    fakes.messages.script({A::Ok});
    click("Print Background Swatches");
    // Only a sheet that was really sent unloads the window; after a failure the user can try again
    // from it.
    EXPECT_EQ(unload.count(), 0);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(fakes.messages.texts().size(), 1);
    EXPECT_TRUE(fakes.messages.texts()[0].contains(QLatin1String("no printer of this name")));
}

TEST_F(UtilitiesWindowTest, RepairTemplatesWindowLocksTheEditorUntilExit)
{
    make();
    // The lock is announced by the commands, not by the window, so the spy listens to them.
    QSignalSpy locked(commands.get(), &UtilityCommands::editorPanelLocked);
    click("Print repair templates");
    RepairTemplatesWindow *repair = sheets->repairWindow();
    ASSERT_NE(repair, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(repair->isVisible());
    EXPECT_EQ(repair->windowTitle(), QStringLiteral("Print Repair Templates"));
    // A null pixmap would mean that the picture was not loaded from the working folder.
    EXPECT_FALSE(repair->picture().pixmap().isNull());
    EXPECT_EQ(repair->endCapButton().text(), QStringLiteral("Print Box \"End Cap\""));
    ASSERT_EQ(locked.count(), 1);
    // The first index is the signal, the second its argument: true locks the editor panel.
    EXPECT_TRUE(locked[0][0].toBool());

    // A close request acts as Exit.
    EXPECT_FALSE(repair->close());
    EXPECT_FALSE(repair->isVisible());
    // Leaving the repair window sends the signal a second time, now with false. Without it the
    // panel would stay locked.
    ASSERT_EQ(locked.count(), 2);
    EXPECT_FALSE(locked[1][0].toBool());
}

TEST_F(UtilitiesWindowTest, RollLeaderAsksForLegalPaper)
{
    make();
    click("Print repair templates");
    RepairTemplatesWindow &repair = *sheets->repairWindow();
    // Cancel on the paper message must come before any printing, so no job is recorded.
    fakes.messages.script({A::Cancel});
    QTest::mouseClick(&repair.rollLeaderButton(), Qt::LeftButton);
    EXPECT_TRUE(output.drawingJobs().isEmpty());

    fakes.messages.script({A::Ok});
    QTest::mouseClick(&repair.rollLeaderButton(), Qt::LeftButton);
    ASSERT_EQ(output.drawingJobs().size(), 1);
    // Legal is the 8.5 x 14 inch paper that the message asks for.
    EXPECT_EQ(output.drawingJobs()[0].drawing.paper, QPageSize::Legal);
    EXPECT_EQ(output.drawingJobs()[0].drawing.itemsOf(DrawingItem::Kind::Line).size(), 4);
    // Two texts, because the messages are not cleared between the cancelled click and the
    // confirmed one.
    EXPECT_EQ(fakes.messages.texts(),
              (QStringList{QStringLiteral("Insert 8.5 x 14 paper into printer"), QStringLiteral("Insert 8.5 x 14 paper into printer")}));
}

TEST_F(UtilitiesWindowTest, EndCapSizesOutOfRangeEndSilently)
{
    make();
    click("Print repair templates");
    RepairTemplatesWindow &repair = *sheets->repairWindow();
    struct Case
    {
        // No value stands for a cancelled input box. The number of prompts tells at which question
        // the command gave up.
        std::optional<QString> width, height;
        int prompts;
    };
    // Widths run from 10 to 100 and heights from 35 to 80, so 9, 101, 34 and 81 each miss by one.
    // A bad width ends after one prompt; 50 with 34 gets as far as the second.
    const Case refused[] = {
        {QStringLiteral("9"), std::nullopt, 1},  {QStringLiteral("101"), std::nullopt, 1},
        {QStringLiteral("ten"), std::nullopt, 1}, {std::nullopt, std::nullopt, 1},
        {QStringLiteral("50"), QStringLiteral("34"), 2}, {QStringLiteral("50"), QStringLiteral("81"), 2},
    };
    for (const Case &c : refused) {
        // The prompts are never cleared, so each round counts from where the last one ended.
        const qsizetype before = fakes.inputs.prompts().size();
        fakes.inputs.script({c.width, c.height});
        QTest::mouseClick(&repair.endCapButton(), Qt::LeftButton);
        EXPECT_EQ(fakes.inputs.prompts().size() - before, c.prompts) << c.width.value_or("-").toStdString();
        // After a refused width the scripted height is left over. It is used up here, or the next
        // case would take it for its width.
        while (fakes.inputs.unusedAnswers() > 0)
            fakes.inputs.ask(QString());
    }
    EXPECT_TRUE(fakes.messages.texts().isEmpty());
    EXPECT_TRUE(output.drawingJobs().isEmpty());

    // Cancel on the paper message prints nothing either.
    fakes.inputs.script({QStringLiteral("10"), QStringLiteral("35")});
    fakes.messages.script({A::Cancel});
    QTest::mouseClick(&repair.endCapButton(), Qt::LeftButton);
    EXPECT_TRUE(output.drawingJobs().isEmpty());
    EXPECT_EQ(fakes.messages.texts(), QStringList{QStringLiteral("Insert heavy paper into printer, then click <OK>")});

    // The largest size accepted. With Ok on the paper message it is printed.
    fakes.inputs.script({QStringLiteral("100"), QStringLiteral("80")});
    fakes.messages.script({A::Ok});
    QTest::mouseClick(&repair.endCapButton(), Qt::LeftButton);
    ASSERT_EQ(output.drawingJobs().size(), 1);
    const QList<DrawingItem> rects = output.drawingJobs()[0].drawing.itemsOf(DrawingItem::Kind::Rectangle);
    ASSERT_EQ(rects.size(), 2);
    // For a size of 100 by 80 the first rectangle runs from (50, 10) to (190, 90), which is 140
    // wide and 80 high.
    EXPECT_EQ(QRectF(rects[0].from, rects[0].to), QRectF(QPointF(50, 10), QPointF(190, 90)));
    // The earlier prompts are still listed, so only the last two belong to this click.
    EXPECT_EQ(fakes.inputs.prompts().mid(fakes.inputs.prompts().size() - 2),
              (QStringList{QStringLiteral("Enter width in mm."), QStringLiteral("Enter Height in mm.")}));
}

// ---- Uninstall ---------------------------------------------------------------------------------

class UninstallCommandTest : public UtilitiesWindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first: it writes the settings file without which Uninstall
        // refuses.
        UtilitiesWindowTest::SetUp();
        // The two capitol names differ only in the case of their ending: the one in capitals is
        // deleted, the other stays.
        for (const char *name : {"working.gif", "files.txt", "templates/capitol.TWL", "templates/capitol.twl",
                                 "small/a.lbl", "bg/texture11.gif"})
            work.write(QString::fromLatin1(name), "x");
    }
};

TEST_F(UninstallCommandTest, EitherNoDeletesNothing)
{
    make();
    // When the first answer is No, the second one of the pair is never used.
    for (auto answers : {std::pair{A::No, A::No}, std::pair{A::Yes, A::No}}) {
        // Cleared in each round, so that the number of texts is the number of questions asked in
        // it.
        fakes.messages.clear();
        // Only one answer is scripted here, because a first No must end the matter without a
        // second question.
        if (answers.first == A::No)
            fakes.messages.script({A::No});
        else
            fakes.messages.script({A::Yes, A::No});
        click("Uninstall");
        EXPECT_EQ(fakes.messages.texts().size(), answers.first == A::No ? 1 : 2);
        for (const char *name : {"working.gif", "files.txt", "templates/capitol.TWL", "small/a.lbl", "bg/texture11.gif"})
            EXPECT_TRUE(work.exists(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(programEnd.ended());
    }
    // These are the texts of the last round, the one that got as far as both questions.
    EXPECT_EQ(fakes.messages.texts()[0],
              QStringLiteral("This option will remove a number of files from your system.\n\nAre you sure you want to do this?"));
    // The fixture holds one saved label, in "small".
    EXPECT_EQ(fakes.messages.texts()[1],
              QStringLiteral("Are you absolutely certain you wish to remove the files?\n\nEvery saved label goes with "
                             "them: 1 in small and 0 in large.\n\nThis can NOT be undone!"));
}

TEST_F(UninstallCommandTest, OffersTheLabelForSavingBeforeAnyDeleteThenEndsTheProgram)
{
    make();
    QSignalSpy locked(commands.get(), &UtilityCommands::editorPanelLocked);
    bool filesThereWhenAsked = false;
    int offers = 0;
    // Called in the middle of the uninstall, so it can look at the files at that very moment.
    // Afterwards they are gone, and nothing would show whether the offer came first.
    leave.answer = [&](LeaveQuestion::Leaving leaving) {
        ++offers;
        EXPECT_EQ(leaving, LeaveQuestion::Leaving::Program);
        filesThereWhenAsked = work.exists(QStringLiteral("small/a.lbl")) && work.exists(QStringLiteral("working.gif"));
        // True lets the uninstall go on; false, as in the next test, stops it before the first
        // deletion.
        return true;
    };
    fakes.messages.script({A::Yes, A::Yes, A::Ok});
    click("Uninstall");
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(filesThereWhenAsked);
    // The folder itself goes too, not just the label in it.
    EXPECT_FALSE(work.exists(QStringLiteral("small")));
    EXPECT_FALSE(work.exists(QStringLiteral("working.gif")));
    EXPECT_FALSE(work.exists(QStringLiteral("templates/capitol.TWL")));
    EXPECT_TRUE(work.exists(QStringLiteral("templates/capitol.twl")));
    EXPECT_TRUE(work.exists(QStringLiteral("twl.ini")));
    EXPECT_TRUE(work.exists(QStringLiteral("pictures/swatch_sheet.gif")));
    // Two questions and the closing message. The offer to save is not among them, since it goes
    // through a fake of its own.
    ASSERT_EQ(fakes.messages.texts().size(), 3);
#ifdef Q_OS_WIN
    EXPECT_EQ(fakes.messages.texts()[2],
              QStringLiteral("Files have been deleted.\n\nGoto \n   Start/Settings/Control Panel/Add-Remove programs\n to "
                             "finish the uninstall."));
#else
    // Not to a Control Panel this system does not have.
    EXPECT_EQ(fakes.messages.texts()[2],
              QStringLiteral("Files have been deleted.\n\nRemove the program itself with your system's software or package "
                             "manager\nto finish the uninstall."));
#endif
    EXPECT_TRUE(programEnd.ended());
    EXPECT_EQ(programEnd.lastCode(), 0);
    // Locked for the length of the uninstall and unlocked again at its end, although the program
    // is ending anyway.
    ASSERT_EQ(locked.count(), 2);
    EXPECT_TRUE(locked[0][0].toBool());
    EXPECT_FALSE(locked[1][0].toBool());
}

TEST_F(UninstallCommandTest, CancelledSaveOfferDeletesNothing)
{
    make();
    leave.answer = [](LeaveQuestion::Leaving) { return false; };
    // No Ok is scripted, because a cancelled offer ends without a closing message.
    fakes.messages.script({A::Yes, A::Yes});
    click("Uninstall");
    EXPECT_TRUE(work.exists(QStringLiteral("small/a.lbl")));
    EXPECT_TRUE(work.exists(QStringLiteral("working.gif")));
    EXPECT_FALSE(programEnd.ended());
}

TEST_F(UninstallCommandTest, UndeletableFileIsReportedAndTheProgramStillEnds)
{
    // Refuses one file and really deletes the others, so the uninstall meets a failure part of the
    // way through. Set before make(), which copies it into the setup.
    removeFile = [](const QString &path) { return !path.endsWith(QLatin1String("files.txt")) && QFile::remove(path); };
    make();
    fakes.messages.script({A::Yes, A::Yes, A::Ok});
    click("Uninstall");
    ASSERT_EQ(fakes.messages.texts().size(), 3);
    EXPECT_TRUE(fakes.messages.texts()[2].contains(QLatin1String("files.txt")));
    // The closing message names the file left behind and drops the plain sentence of success.
    EXPECT_FALSE(fakes.messages.texts()[2].contains(QLatin1String("Files have been deleted.")));
    EXPECT_TRUE(work.exists(QStringLiteral("files.txt")));
    // A file that cannot be deleted does not keep the program running, since the rest of its files
    // are gone by then.
    EXPECT_TRUE(programEnd.ended());
}

TEST_F(UninstallCommandTest, RefusedWithoutSettingsFileOrInTheProtectedFolder)
{
    make();
    // Removed after make(), which shows that the check is made at the click and not when the
    // commands are built.
    QFile::remove(work.file(QStringLiteral("twl.ini")));
    // A refusal is a single message with Ok in place of the questions, so no Yes is scripted.
    fakes.messages.script({A::Ok});
    click("Uninstall");
    ASSERT_EQ(fakes.messages.texts().size(), 1);
    EXPECT_TRUE(fakes.messages.texts()[0].contains(QLatin1String("twl.ini")));
    EXPECT_TRUE(work.exists(QStringLiteral("working.gif")));
    EXPECT_FALSE(programEnd.ended());

#ifndef Q_OS_WIN
    // The settings file is put back, so that the next refusal can only come from the protected
    // folder.
    work.write(QStringLiteral("twl.ini"), "-1 \r\n");
    protectedFolder = work.path();
    make();
    // The first refusal is still recorded in the fakes, which make() does not renew.
    fakes.messages.clear();
    fakes.messages.script({A::Ok});
    click("Uninstall");
    ASSERT_EQ(fakes.messages.texts().size(), 1);
    EXPECT_TRUE(fakes.messages.texts()[0].startsWith(QLatin1String("Pay attention")));
    EXPECT_TRUE(work.exists(QStringLiteral("working.gif")));
    EXPECT_FALSE(programEnd.ended());

    // The protected folder named by a link to the working folder is the working folder.
    TempFolder elsewhere;
    // The link lies in a second temporary folder and points at the working folder.
    ASSERT_TRUE(QFile::link(work.path(), elsewhere.file(QStringLiteral("program"))));
    // As text this path differs from the working folder's, so comparing the two strings would not
    // catch it. The refusal shows that the link is followed.
    protectedFolder = elsewhere.file(QStringLiteral("program"));
    make();
    fakes.messages.clear();
    fakes.messages.script({A::Ok});
    click("Uninstall");
    ASSERT_EQ(fakes.messages.texts().size(), 1);
    EXPECT_TRUE(fakes.messages.texts()[0].startsWith(QLatin1String("Pay attention")));
    // Files from the working folder and from each of its subfolders are checked, so a deletion
    // begun before the refusal would be noticed.
    for (const char *name : {"working.gif", "files.txt", "templates/capitol.TWL", "small/a.lbl", "bg/texture11.gif"})
        EXPECT_TRUE(work.exists(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(programEnd.ended());
#endif
}

} // namespace
} // namespace tw
