// The print-options panel and the print jobs driven offscreen through the fakes: the grids,
// the offset box, the stored choices, and what each job prints, waits for and shows.

#include "platform/print_output.h"
#include "document/configuration.h"
#include "printing/ui/print_options_panel.h"
#include "printing/printing_links.h"
#include "printing/ui/printing_controller.h"
#include "printing/batch_sheets.h"
#include "printing/saved_label_file.h"
#include "printing/stock_catalogue.h"
#include "printing/ui/sheet_chooser.h"
#include "printing/ui/calibration_window.h"
#include "document/choices_file.h"
#include "printing/calibration_file.h"
#include "pdf_readback.h"
#include "support/fake_label_links.h"
#include "support/fake_platform.h"
#include "support/fake_print_output.h"
#include "support/qt_printers.h"
#include "support/temp_folder.h"
#include "support/template_fixture.h"
#include "platform/ui/system_print_output.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QHBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tw::test {
namespace {

class PrintingTest : public ::testing::Test, public InkReminder, public SavedLabelChangeCheck
{
protected:
    PrintingTest()
    {
        host.resize(900, 600);
        editorPanel = new QWidget(&host);
        editorPanel->setGeometry(600, 0, 280, 560);
        host.show();
        // Whoever is shown the ink warning closes it at once, unless a test says otherwise.
        platform.clock.setWaitHook([this] { inkWarningOpen = false; });
        // The date and time the names of PDF files take.
        platform.clock.setWallTime(QDateTime(QDate(2026, 12, 18), QTime(9, 30, 0)));
        settings.showPrinterSetup = 0;
        settings.foldoverEdge = QStringLiteral("-1");
        settings.lineAroundLabel = QStringLiteral("1");
        settings.lastTemplate = QStringLiteral("qrs_100");
        useLabel(35);
        QImage picture(8, 4, QImage::Format_ARGB32);
        picture.fill(Qt::yellow);
        session.pictures().insert(QStringLiteral("qrs_100.gif"), picture);
    }

    void useLabel(double heightMm, double widthMm = 70)
    {
        session.replace(sampleDocument(heightMm, widthMm));
        session.edit(EditMarks::none(), [&](LabelDocument &d) { d.pictureWidthTwips = twipsFromMm(widthMm); });
        session.edit(EditMarks::none(), [&](LabelDocument &d) { d.pictureHeightTwips = twipsFromMm(heightMm); });
        session.edit(EditMarks::none(), [&](LabelDocument &d) { d.pictureFile = QStringLiteral("qrs_100.gif"); });
        session.editor.currentTemplate = QStringLiteral("qrs_100");
    }

    PrintingController &make(PrintingOptions options = {}, PrintOutput *printer = nullptr)
    {
        controller = std::make_unique<PrintingController>(session, PrintingStore::inFolder(settings, offsets, WorkingFolder(folder.path())),
                                                          platform.messages, platform.launcher, platform.clock,
                                                          printer ? *printer : output, options,
                                                          configuration, WorkingFolder(folder.path()), *editorPanel, *this,
                                                          *this, stocks);
        QObject::connect(controller.get(), &PrintingController::editingLocked, [this](bool locked) { editingLocks << locked; });
        QObject::connect(controller.get(), &PrintingController::mainWindowLocked, [this](bool locked) { mainLocks << locked; });
        return *controller;
    }

    // The options count only when this call makes the controller; with one already there they are
    // ignored. A test that needs other options must reset the controller first.
    PrintOptionsPanel &open(PrintingOptions options = {})
    {
        if (!controller)
            make(options);
        controller->openPrintOptions();
        EXPECT_NE(controller->panel(), nullptr);
        return *controller->panel();
    }

    // Chooses the sheet `name` in the panel's Sheet list as a click on its entry does.
    static void chooseSheet(PrintOptionsPanel &panel, const QString &name)
    {
        QComboBox &list = panel.sheetChooser().list();
        const int index = list.findData(name);
        ASSERT_GE(index, 0) << qPrintable(name);
        list.setCurrentIndex(index);
        Q_EMIT list.activated(index);
    }

    QByteArray offsetsFile() const { return folder.read(QStringLiteral("offset.amt")); }
    // Lines end in a carriage return and a newline, so the entries keep their '\r', and the end of
    // the last line adds one empty entry. The tests use index 7 for the set-up dialog, 10 for the
    // foldover edge and 13 for the line.
    QList<QByteArray> settingsLines() const { return folder.read(QStringLiteral("twl.ini")).split('\n'); }

    TempFolder folder;
    // The built-in sheets and the working folder's own, never the machine's database.
    StockCatalogue stocks{WorkingFolder(folder.path()), {}};
    FakePlatform platform;
    FakePrintOutput output;
    LabelSession session;
    Configuration configuration;
    Settings settings;
    Offsets offsets;
    QWidget host;
    QWidget *editorPanel = nullptr;
    std::unique_ptr<PrintingController> controller;
    bool inkWarningOpen = false;
    int inkWarnings = 0;
    int savedLabelChecks = 0;

    // The ink warning and the saved labels' change check, as the shell and the saved labels
    // answer them.
    void remind() override
    {
        ++inkWarnings;
        inkWarningOpen = true;
    }
    bool reminding() const override { return inkWarningOpen; }
    void checkBeforePrinting() override { ++savedLabelChecks; }
    QList<bool> editingLocks;
    QList<bool> mainLocks;
};

TEST_F(PrintingTest, GridsFollowTheLabelHeight)
{
    struct Case { double mm; bool small, large; const char *recommendation; };
    const Case cases[] = {
        {50, true, false, "Recommended: Avery 8253"},
        {50.5, false, true, "Recommended: Avery 8254"},
        {87, false, true, "Recommended: Avery 8254"},
        {87.1, false, false, ""},
        {40, true, false, "Recommended: Avery 8253"}, // Select All / None come back
    };
    make();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mm);
        useLabel(c.mm);
        PrintOptionsPanel &panel = open();
        EXPECT_TRUE(panel.isVisible());
        // The sheet of old of the kind, its positions drawn: ten small, six large, none for
        // the full sheet.
        EXPECT_EQ(panel.grid().isVisible(), c.small || c.large);
        EXPECT_EQ(panel.grid().cellCount(), c.small ? 10 : c.large ? 6 : 0);
        EXPECT_EQ(panel.sheetChooser().chosen(), c.small ? QStringLiteral("Avery 8253") : QStringLiteral("Avery 8254"));
        EXPECT_EQ(panel.fullSheetText().isVisible(), !c.small && !c.large);
        EXPECT_EQ(panel.selectAllButton().isVisible(), c.small || c.large);
        EXPECT_EQ(panel.selectNoneButton().isVisible(), c.small || c.large);
        EXPECT_EQ(panel.recommendation().text(), QString::fromLatin1(c.recommendation));
        EXPECT_FALSE(panel.foldoverBox().isVisible());
        panel.exitButton().click();
        EXPECT_FALSE(panel.isVisible());
    }
    EXPECT_TRUE(controller->panel()->fullSheetText().text().startsWith(QString(51, QLatin1Char(' ')) + QLatin1Char('T')));
    // Editing is locked while the panel is shown and freed by Exit.
    EXPECT_EQ(editingLocks, (QList<bool>{true, false, true, false, true, false, true, false, true, false}));
    // The panel covers the editor panel from the top.
    EXPECT_EQ(controller->panel()->geometry(), QRect(600, 0, 280, 560));
}

TEST_F(PrintingTest, SelectAllAndNoneActOnTheVisibleGrid)
{
    PrintOptionsPanel &panel = open();
    panel.selectAllButton().click();
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(panel.cell(p).shownColor(), 16711680) << p;
    panel.selectNoneButton().click();
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(panel.cell(p).shownColor(), 16777215) << p;
    QTest::mouseClick(&panel.cell(4), Qt::LeftButton);
    EXPECT_EQ(panel.cell(4).shownColor(), 16711680);
    panel.exitButton().click();

    useLabel(70);
    open();
    EXPECT_TRUE(controller->state().selection().isEmpty());
    panel.selectAllButton().click();
    EXPECT_EQ(controller->state().selection(), (QList<int>{0, 1, 2, 3, 4, 5}));
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(panel.cell(p).shownColor(), 16711680);
}

// The same walk as for the bare state, from 5 up to +6 and down to -1, but through mouse clicks
// and on to the file that Exit writes.
TEST_F(PrintingTest, OffsetArrowsAndExitStoreTheSmallOffset)
{
    offsets = {5, 7};
    PrintOptionsPanel &panel = open();
    EXPECT_EQ(panel.offsetBox().text(), QStringLiteral("5"));
    QTest::mouseClick(&panel.upArrow(), Qt::LeftButton);
    EXPECT_EQ(panel.offsetBox().text(), QStringLiteral("+6"));
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(&panel.downArrow(), Qt::LeftButton);
    EXPECT_EQ(panel.offsetBox().text(), QStringLiteral("0"));
    QTest::mouseClick(&panel.downArrow(), Qt::LeftButton);
    EXPECT_EQ(panel.offsetBox().text(), QStringLiteral("-1"));
    panel.exitButton().click();
    EXPECT_EQ(offsets.small, -1);
    EXPECT_EQ(offsets.large, 7);
    // A number that is not negative has a blank where the minus sign would stand, and a blank
    // follows each number. The small offset comes first, and the large one is written too although
    // it did not change.
    EXPECT_EQ(offsetsFile(), QByteArray("-1 \r\n 7 \r\n"));
    EXPECT_EQ(settingsLines().size(), 15); // fourteen lines, each ended
}

// What the system delivers for a double-click: the first click, then a press that comes as
// a double-click (Qt 6 sends a plain press before it as well), then the release.
void doubleClick(QWidget &w, bool pressBeforeDoubleClick)
{
    QTest::mousePress(&w, Qt::LeftButton);
    QTest::mouseRelease(&w, Qt::LeftButton);
    // With this extra press the widget gets three press events for two clicks, and it must still
    // count two.
    if (pressBeforeDoubleClick)
        QTest::mousePress(&w, Qt::LeftButton);
    QTest::mouseDClick(&w, Qt::LeftButton);
    QTest::mouseRelease(&w, Qt::LeftButton);
}

// A fast user must not lose a step, nor gain one from the way Qt delivers the second click.
TEST_F(PrintingTest, DoubleClickOnAnArrowMovesTwoSteps)
{
    PrintOptionsPanel &panel = open();
    // Each round goes from 0 to +2, down four steps to -2 and back to 0, so the second way of
    // delivering the clicks starts from the same place as the first.
    for (bool pressFirst : {false, true}) {
        SCOPED_TRACE(pressFirst);
        doubleClick(panel.upArrow(), pressFirst);
        EXPECT_EQ(panel.offsetBox().text(), QStringLiteral("+2"));
        doubleClick(panel.downArrow(), pressFirst);
        doubleClick(panel.downArrow(), pressFirst);
        EXPECT_EQ(panel.offsetBox().text(), QStringLiteral("-2"));
        doubleClick(panel.upArrow(), pressFirst);
        EXPECT_EQ(panel.offsetBox().text(), QStringLiteral("0"));
    }
}

// A label of 120 mm has no grid, so the click on the arrow must not reach either offset. Exit
// still writes both files, because other choices, here the set-up dialog, may have changed.
TEST_F(PrintingTest, FullSheetExitStoresNeitherOffsetButWritesBothFiles)
{
    offsets = {3, 4};
    useLabel(120, 180);
    PrintOptionsPanel &panel = open();
    QTest::mouseClick(&panel.upArrow(), Qt::LeftButton);
    panel.setupBox().click(); // ticked now
    panel.exitButton().click();
    EXPECT_EQ(offsets.small, 3);
    EXPECT_EQ(offsets.large, 4);
    EXPECT_EQ(offsetsFile(), QByteArray(" 3 \r\n 4 \r\n"));
    // Guards the index below: a missing or short file would otherwise be read past its end.
    ASSERT_GE(settingsLines().size(), 8);
    EXPECT_EQ(settingsLines()[7], QByteArray(" 1 \r"));
}

// A click changes the settings in memory at once, but the file follows only with Exit. The second
// half opens the panel again to show that the box is set from the stored choice, then goes back to
// off.
TEST_F(PrintingTest, LineChoiceGoesIntoTheSettingsFile)
{
    PrintOptionsPanel &panel = open();
    EXPECT_FALSE(panel.lineBox().isChecked());
    panel.lineBox().click();
    EXPECT_EQ(settings.lineAroundLabel, QStringLiteral("0")); // in memory at once
    panel.exitButton().click();
    // This setting is written as bare text, without the blanks that surround the numbers.
    EXPECT_EQ(settingsLines()[13], QByteArray("0\r"));
    open();
    EXPECT_TRUE(panel.lineBox().isChecked());
    panel.lineBox().click();
    panel.exitButton().click();
    EXPECT_EQ(settingsLines()[13], QByteArray("1\r"));
}

// A box toggled without a click (a screen reader's toggle action, the space key through an
// assistive tool) is stored as it shows, not as it was before.
TEST_F(PrintingTest, BoxesToggledWithoutAClickAreStoredAsTheyShow)
{
    PrintOptionsPanel &panel = open();
    ASSERT_FALSE(panel.lineBox().isChecked());
    ASSERT_FALSE(panel.setupBox().isChecked());
    panel.lineBox().toggle();
    panel.setupBox().toggle();
    panel.exitButton().click();
    ASSERT_GE(settingsLines().size(), 14);
    EXPECT_EQ(settingsLines()[7], QByteArray(" 1 \r"));  // the set-up dialog is shown
    EXPECT_EQ(settingsLines()[13], QByteArray("0\r"));  // the line is drawn

    open();
    EXPECT_TRUE(panel.lineBox().isChecked());
    EXPECT_TRUE(panel.setupBox().isChecked());
    panel.lineBox().toggle();
    panel.setupBox().toggle();
    panel.exitButton().click();
    EXPECT_EQ(settingsLines()[7], QByteArray(" 0 \r"));
    EXPECT_EQ(settingsLines()[13], QByteArray("1\r"));
}

TEST_F(PrintingTest, VardellShownOnlyWhenConfiguredOrForTheMaker)
{
    struct Case { bool vardell, author, shown; };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        controller.reset();
        configuration.authorMode = c.author;
        PrintingOptions options;
        options.vardellCommand = c.vardell;
        PrintOptionsPanel &panel = open(options);
        EXPECT_EQ(panel.vardellButton().isVisible(), c.shown);
        panel.exitButton().click();
    }
}

// A print without a chosen cell must end in the message alone, with the panel left open so that
// the user can choose one.
TEST_F(PrintingTest, NoSelectionShowsTheMessageAndKeepsThePanel)
{
    PrintOptionsPanel &panel = open();
    platform.messages.expect(QStringLiteral("You must select a 'location' on the page to print the label."));
    panel.printNowButton().click();
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("You must select a 'location' on the page to print the label.")});
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(output.jobs().isEmpty());
}

TEST_F(PrintingTest, CellThreeAloneGivesOneSinglePageAndTheInkWarning)
{
    PrintOptionsPanel &panel = open();
    QTest::mouseClick(&panel.cell(3), Qt::LeftButton);
    QTest::mouseClick(&panel.cell(5), Qt::LeftButton);
    QTest::mouseClick(&panel.cell(5), Qt::LeftButton);
    platform.clock.setWaitHook([this] {
        // The user reads the ink warning and closes it.
        if (inkWarningOpen && platform.clock.nowMs() > 1'010'000)
            inkWarningOpen = false;
    });
    panel.printNowButton().click();

    ASSERT_EQ(output.jobs().size(), 1);
    const FakePrintOutput::Job &job = output.jobs().front();
    EXPECT_EQ(job.kind, FakePrintOutput::Job::Kind::Queue);
    EXPECT_EQ(job.destination, QStringLiteral("Office"));
    ASSERT_EQ(job.pages.size(), 1);
    const PageCanvas &page = job.pages.front();
    EXPECT_EQ(page.size, QSizeF(12168, 15768));
    ASSERT_EQ(page.itemsOf(PageItemKind::Picture).size(), 1);
    // Position 3 at the stored offset 0: 160 twips below its row.
    EXPECT_EQ(page.itemsOf(PageItemKind::Picture).front().box.topLeft(), QPointF(7200, 3520));
    EXPECT_EQ(inkWarnings, 1);
    // Three seconds after the print, then as long as the ink warning stayed open.
    ASSERT_EQ(platform.clock.waits().size(), 2);
    EXPECT_EQ(platform.clock.waits()[0].endMs - platform.clock.waits()[0].startMs, 3000);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(inkWarningOpen);
    // The print stored its choices: no foldover edge, no line.
    EXPECT_EQ(settingsLines()[10], QByteArray("-1\r"));
    EXPECT_EQ(settingsLines()[13], QByteArray("1\r"));
}

// The print options add the queue's own correction for the sheet from calibration.txt, after
// the position and the stored offset; another queue's line, or another sheet's, is not used.
TEST_F(PrintingTest, PrintNowAddsTheQueuesCorrectionForTheSheet)
{
    folder.write(QStringLiteral("calibration.txt"), "Office|Avery 8253|2|-1\r\nOffice|Avery 8254|9|9\r\npdf|Avery 8253|5|5\r\n");
    PrintOptionsPanel &panel = open();
    QTest::mouseClick(&panel.cell(3), Qt::LeftButton);
    platform.clock.setWaitHook([this] { inkWarningOpen = false; });
    panel.printNowButton().click();
    ASSERT_EQ(output.jobs().size(), 1);
    const PageCanvas &page = output.jobs().front().pages.front();
    ASSERT_EQ(page.itemsOf(PageItemKind::Picture).size(), 1);
    // Position 3 at the stored offset 0 is (7200, 3520); 2 mm is 113 twips, 1 mm 57.
    EXPECT_EQ(page.itemsOf(PageItemKind::Picture).front().box.topLeft(), QPointF(7200 + 113, 3520 - 57));
}

// The signature, its box and the texture are the label's own: laid and moved through the
// session, they stand on the printed page, in the saved label and on the batch sheet made from
// it where the label has them, with no window or controller handing them over.
TEST_F(PrintingTest, ThePageTheSavedLabelAndTheBatchReadTheSignatureFromTheLabel)
{
    folder.write(QStringLiteral("sigs/joplin.gif"), test::solidGif(10, 5, Qt::black));
    folder.write(QStringLiteral("templates/qrs_100.twl"), test::solidGif(8, 4, Qt::yellow));
    QImage signature(10, 5, QImage::Format_ARGB32);
    signature.fill(Qt::black);
    QImage texture(4, 4, QImage::Format_ARGB32);
    texture.fill(Qt::green);
    const QString signatureFile = folder.file(QStringLiteral("sigs/joplin.gif"));
    session.pictures().insert(signatureFile, signature);
    session.pictures().insert(QStringLiteral("texture01.gif"), texture);
    session.edit(EditMarks::none(), [&](LabelDocument &d) {
        d.signatureFile = signatureFile;
        d.signatureBox = SignatureBox {300, 900, 1500, 400};
        d.textureName = QStringLiteral("texture01.gif");
        d.textureShown = true;
    });
    // Moved after it was laid: every output must show where it stands now.
    session.edit(EditMarks::layoutOnly(), [](LabelDocument &d) { d.signatureBox.left += 200; });

    PrintOptionsPanel &panel = open();
    QTest::mouseClick(&panel.cell(3), Qt::LeftButton);
    panel.printNowButton().click();
    ASSERT_EQ(output.jobs().size(), 1);
    const PageCanvas &page = output.jobs().front().pages.front();
    const QPointF corner = page.itemsOf(PageItemKind::Picture).front().box.topLeft();
    const auto signatures = page.itemsOf(PageItemKind::Signature);
    ASSERT_EQ(signatures.size(), 1);
    EXPECT_EQ(signatures.front().box, QRectF(corner + QPointF(500, 900), QSizeF(1500, 400)));
    EXPECT_EQ(signatures.front().image.cacheKey(), signature.cacheKey());
    ASSERT_EQ(page.itemsOf(PageItemKind::Texture).size(), 1);
    EXPECT_EQ(page.itemsOf(PageItemKind::Texture).front().image.cacheKey(), texture.cacheKey());

    const SaveForLaterResult saved = saveForLater(session, WorkingFolder(folder.path()));
    ASSERT_TRUE(saved.saved) << saved.error.toStdString();
    const auto back = readSavedLabelFile(saved.path);
    ASSERT_TRUE(back && back->signature);
    EXPECT_EQ(*back->signature, (SavedSignature {signatureFile, 500, 900, 1500, 400}));

    BatchPrintRequest batch;
    batch.paths = SavedLabelPaths({saved.path});
    QList<PageCanvas> sheets;
    composeBatch(batch, WorkingFolder(folder.path()), [&](const PageCanvas &sheet, const BatchProgress &) {
        sheets.append(sheet);
        return true;
    });
    ASSERT_EQ(sheets.size(), 1);
    const QPointF slot = sheets.front().itemsOf(PageItemKind::Picture).front().box.topLeft();
    const auto batchSignatures = sheets.front().itemsOf(PageItemKind::Signature);
    ASSERT_EQ(batchSignatures.size(), 1);
    EXPECT_EQ(batchSignatures.front().box, QRectF(slot + QPointF(500, 900), QSizeF(1500, 400)));
}

TEST_F(PrintingTest, InkWarningRules)
{
    settings.inkWarningOff = -1;
    PrintOptionsPanel &panel = open();
    QTest::mouseClick(&panel.cell(0), Qt::LeftButton);
    panel.printNowButton().click();
    EXPECT_EQ(output.jobs().size(), 1);
    EXPECT_EQ(inkWarnings, 0);

    settings.inkWarningOff = 0;
    open();
    panel.selectAllButton().click();
    panel.printNowButton().click();
    EXPECT_EQ(output.jobs().size(), 2);
    EXPECT_EQ(inkWarnings, 0); // never after a sheet

    open();
    panel.vardellButton().click(); // hidden, but the command works the same
    EXPECT_EQ(output.jobs().size(), 3);
    EXPECT_EQ(output.jobs().back().pages.front().size, QSizeF(12168, 2880));
    EXPECT_EQ(inkWarnings, 1);
}

TEST_F(PrintingTest, TwoPositionsGiveOnePageWithTwoCopiesAndAtLeastFiveSeconds)
{
    offsets.small = 8;
    PrintOptionsPanel &panel = open();
    QTest::mouseClick(&panel.cell(7), Qt::LeftButton);
    QTest::mouseClick(&panel.cell(0), Qt::LeftButton);
    bool waitShownDuringPrint = false;
    platform.clock.setWaitHook([&] { waitShownDuringPrint = waitShownDuringPrint || controller->pleaseWait()->isVisible(); });
    panel.printNowButton().click();

    ASSERT_EQ(output.jobs().size(), 1);
    const PageCanvas &page = output.jobs().front().pages.front();
    EXPECT_EQ(page.size, QSizeF(12168, 15696));
    const auto pictures = page.itemsOf(PageItemKind::Picture);
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(pictures[0].box.topLeft(), QPointF(1440, 480));
    EXPECT_EQ(pictures[1].box.topLeft(), QPointF(7200, 9120));
    EXPECT_TRUE(waitShownDuringPrint);
    ASSERT_EQ(platform.clock.waits().size(), 1);
    EXPECT_GE(platform.clock.waits()[0].endMs - platform.clock.waits()[0].startMs, 5000);
    EXPECT_FALSE(controller->pleaseWait()->isVisible());
    EXPECT_EQ(controller->pleaseWait()->size(), QSize(308, 68)); // 4620 x 1020 twips
    EXPECT_EQ(mainLocks, (QList<bool>{true, false}));
    EXPECT_FALSE(panel.isVisible());
}

TEST(PleaseWaitWindow, StaysReadableOverTheDisabledMainWindow)
{
    // A sheet print disables the main window, which owns this window; its text must still
    // read as a message, not as a greyed-out control.
    QWidget main;
    main.resize(600, 400);
    main.show();
    PleaseWaitWindow wait(&main);
    // The main window is disabled before the message is shown, which is the order that could grey
    // out its text.
    main.setEnabled(false);
    wait.present(&main);
    const QImage shot = wait.grab().toImage();
    // Starts at white and keeps the darkest grey found. Greyed-out text would stay well above the
    // limit of 80, while normal dark text has pixels below it.
    int darkest = 255;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    EXPECT_LT(darkest, 80);
}

TEST_F(PrintingTest, CancelledSetUpDialogPrintsNothingAndKeepsThePanel)
{
    settings.showPrinterSetup = 1;
    PrintOptionsPanel &panel = open();
    EXPECT_TRUE(panel.setupBox().isChecked());
    QTest::mouseClick(&panel.cell(2), Qt::LeftButton);
    output.scriptSetUp(std::nullopt);
    panel.printNowButton().click();
    EXPECT_TRUE(output.jobs().isEmpty());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(inkWarnings, 0);

    QTest::mouseClick(&panel.cell(4), Qt::LeftButton);
    output.scriptSetUp(std::nullopt);
    panel.printNowButton().click();
    EXPECT_TRUE(output.jobs().isEmpty());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(controller->pleaseWait()->isVisible());
    EXPECT_EQ(mainLocks, (QList<bool>{true, false}));
    EXPECT_EQ(controller->state().selection(), (QList<int>{2, 4}));

    output.scriptSetUp(std::nullopt);
    panel.vardellButton().click();
    EXPECT_TRUE(output.jobs().isEmpty());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(output.setUpDialogs(), 3);

    // Accepted on another printer: this and later jobs go there.
    output.scriptSetUp(PrintTarget{PrintTarget::Kind::Queue, QStringLiteral("Labels")});
    panel.printNowButton().click();
    ASSERT_EQ(output.jobs().size(), 1);
    EXPECT_EQ(output.jobs().front().destination, QStringLiteral("Labels"));
    EXPECT_EQ(controller->target().name, QStringLiteral("Labels"));
    EXPECT_EQ(settingsLines()[7], QByteArray(" 1 \r"));
}

TEST_F(PrintingTest, PdfOutputWritesAFileOfItsOwnAndSaysWhere)
{
    PrintingOptions options;
    options.printer = QStringLiteral("pdf");
    PrintOptionsPanel &panel = open(options);
    for (int round = 1; round <= 2; ++round) {
        if (round == 2)
            open();
        QTest::mouseClick(&panel.cell(1), Qt::LeftButton);
        platform.messages.script({MessageBoxes::Answer::Ok}); // where the file went
        panel.printNowButton().click();
        ASSERT_EQ(output.jobs().size(), round);
        const QString expected = folder.file(QStringLiteral("printed/label-20261218-093000-%1.pdf").arg(round));
        EXPECT_EQ(output.jobs().back().kind, FakePrintOutput::Job::Kind::Pdf);
        EXPECT_EQ(output.jobs().back().destination, expected);
        EXPECT_TRUE(platform.messages.texts().back().contains(QDir::toNativeSeparators(expected)));
    }
}

TEST_F(PrintingTest, RealPdfFileInThePrintedFolder)
{
    SystemPrintOutput real;
    PrintingOptions options;
    options.printer = QStringLiteral("pdf");
    make(options, &real);
    PrintOptionsPanel &panel = open();
    QTest::mouseClick(&panel.cell(0), Qt::LeftButton);
    QTest::mouseClick(&panel.cell(1), Qt::LeftButton);
    platform.messages.script({MessageBoxes::Answer::Ok}); // where the file went
    panel.printNowButton().click();
    const QString path = folder.file(QStringLiteral("printed/label-20261218-093000-1.pdf"));
    const auto text = readPdfText(path);
    ASSERT_TRUE(text) << "no PDF at " << path.toStdString();
    EXPECT_EQ(text->pages, 1);
    const auto joplin = text->find(QStringLiteral("Joplin"));
    ASSERT_EQ(joplin.size(), 2);
    EXPECT_NEAR(joplin[1].xMin - joplin[0].xMin, 288, 0.02); // 5760 twips across
    EXPECT_TRUE(platform.messages.texts().back().contains(QStringLiteral("label-20261218-093000-1.pdf")));
}

TEST_F(PrintingTest, NoPrinterAtAllMeansPdf)
{
    // The printers must be taken away before the controller is made, because its target is already
    // read right after that, with no panel opened.
    output.setPrinters({}, {});
    make();
    EXPECT_EQ(controller->target().kind, PrintTarget::Kind::PdfFolder);
}

TEST_F(PrintingTest, FailedJobSaysWhereAndLosesNothing)
{
    PrintOptionsPanel &panel = open();
    QTest::mouseClick(&panel.cell(6), Qt::LeftButton);
    panel.lineBox().click();
    output.setFailure(QStringLiteral("The print service has no printer of this name."));
    platform.messages.script({MessageBoxes::Answer::Ok, MessageBoxes::Answer::Ok}); // both failures below
    panel.printNowButton().click();
    EXPECT_TRUE(output.jobs().isEmpty());
    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts().front().contains(QStringLiteral("\"Office\"")));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(controller->state().selection(), QList<int>{6});
    EXPECT_TRUE(panel.lineBox().isChecked());
    EXPECT_EQ(inkWarnings, 0);
    EXPECT_FALSE(folder.exists(QStringLiteral("twl.ini"))); // nothing stored as if printed

    // A sheet that fails frees the main window again.
    output.setFailure(QStringLiteral("no"));
    QTest::mouseClick(&panel.cell(8), Qt::LeftButton);
    panel.printNowButton().click();
    EXPECT_FALSE(controller->pleaseWait()->isVisible());
    EXPECT_EQ(mainLocks, (QList<bool>{true, false}));
    EXPECT_TRUE(panel.isVisible());
}

TEST_F(PrintingTest, ExitClosesEvenWhenTheFilesCannotBeWritten)
{
    controller = std::make_unique<PrintingController>(
        session,
        PrintingStore{settings, offsets, [](QString *e) { *e = QStringLiteral("disk full"); return false; },
                      [](QString *e) { *e = QStringLiteral("disk full"); return false; }},
        platform.messages, platform.launcher, platform.clock, output, PrintingOptions{}, configuration,
        WorkingFolder(folder.path()), *editorPanel, *this, *this, stocks);
    PrintOptionsPanel &panel = open();
    platform.messages.script({MessageBoxes::Answer::Ok}); // the warning names both files
    panel.exitButton().click();
    EXPECT_FALSE(panel.isVisible());
    ASSERT_EQ(platform.messages.asked().size(), 1);
    EXPECT_EQ(platform.messages.asked().front().icon, MessageBoxes::Icon::Warning);
    EXPECT_TRUE(platform.messages.texts().front().contains(QStringLiteral("disk full")));
}

TEST_F(PrintingTest, HelpOpensThePrintingInstructions)
{
    PrintOptionsPanel &panel = open();
    panel.helpButton().click();
    EXPECT_EQ(platform.launcher.opened(), QStringList{QDir(folder.path()).filePath(QStringLiteral("instructions/inst3.html"))});
}

TEST_F(PrintingTest, NothingOpensWithoutALabel)
{
    session.editor.currentTemplate.clear();
    make();
    controller->openPrintOptions();
    EXPECT_EQ(savedLabelChecks, 1);
    EXPECT_TRUE(editingLocks.isEmpty());
    EXPECT_TRUE(controller->panel() == nullptr || !controller->panel()->isVisible());
}

TEST_F(PrintingTest, OpeningClearsTheFieldHighlight)
{
    session.selectField(2);
    // Without a highlight to begin with, the last check would pass whatever opening does.
    ASSERT_TRUE(session.fieldHighlighted(2));
    open();
    EXPECT_FALSE(session.fieldHighlighted(2));
}

TEST_F(PrintingTest, PreviewShowsTheJobsPagesAndPrintsTheSameJob)
{
    PrintOptionsPanel &panel = open();
    platform.messages.expect(QStringLiteral("You must select a 'location' on the page to print the label."));
    panel.previewButton().click();
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("You must select a 'location' on the page to print the label.")});
    EXPECT_TRUE(output.previews().isEmpty());

    QTest::mouseClick(&panel.cell(2), Qt::LeftButton);
    QTest::mouseClick(&panel.cell(9), Qt::LeftButton);
    panel.previewButton().click(); // closed without printing
    ASSERT_EQ(output.previews().size(), 1);
    EXPECT_EQ(output.previews().front().front().itemsOf(PageItemKind::Picture).size(), 2);
    EXPECT_TRUE(output.jobs().isEmpty());
    EXPECT_TRUE(panel.isVisible());

    output.setPreviewEnd(PrintOutput::PreviewEnd::Printed);
    panel.previewButton().click();
    ASSERT_EQ(output.jobs().size(), 1);
    EXPECT_EQ(output.jobs().front().pages.front().itemsOf(PageItemKind::Picture).size(), 2);
    EXPECT_FALSE(panel.isVisible()); // the job ended as a print does
}

// The printer set-up dialog's copies and tray hold for the rest of the run, on the jobs that
// follow without the dialog as well.
TEST_F(PrintingTest, TheSetUpDialogsCopiesAndTrayHoldForTheRun)
{
    settings.showPrinterSetup = 1;
    const QueueChoices chosen{3, 2, {QStringLiteral("InputSlot"), QStringLiteral("Tray2")}};
    PrintOptionsPanel &panel = open();
    QTest::mouseClick(&panel.cell(2), Qt::LeftButton);
    output.scriptSetUp(PrintTarget{PrintTarget::Kind::Queue, QStringLiteral("Labels"), chosen});
    panel.printNowButton().click();

    open();
    panel.setupBox().click(); // no dialog from now on
    panel.selectAllButton().click();
    panel.printNowButton().click();
    open();
    QTest::mouseClick(&panel.cell(5), Qt::LeftButton);
    output.setPreviewEnd(PrintOutput::PreviewEnd::Printed);
    panel.previewButton().click();

    ASSERT_EQ(output.jobs().size(), 3);
    for (const FakePrintOutput::Job &job : output.jobs()) {
        EXPECT_EQ(job.destination, QStringLiteral("Labels"));
        EXPECT_EQ(job.choices, chosen);
    }
    EXPECT_EQ(output.setUpDialogs(), 1);
}

// Copies set in the set-up dialog for PDF output: the file holds one, and the message that
// names it says so; a single copy adds nothing.
TEST_F(PrintingTest, CopiesAskedForAPdfAreNamedAfterTheFile)
{
    settings.showPrinterSetup = 1;
    PrintOptionsPanel &panel = open();
    QTest::mouseClick(&panel.cell(0), Qt::LeftButton);
    output.scriptSetUp(PrintTarget{PrintTarget::Kind::PdfFolder, {}, QueueChoices{2, -1, {}}});
    platform.messages.script({MessageBoxes::Answer::Ok});
    panel.printNowButton().click();
    ASSERT_EQ(output.jobs().size(), 1);
    const QString pdf = output.jobs().back().destination;
    EXPECT_EQ(platform.messages.texts(),
              QStringList{pdfWrittenMessage(pdf)
                          + QStringLiteral("\n\nThe PDF file holds one copy: print it 2 times for the 2 copies set in "
                                           "the printer dialog.")});
    EXPECT_TRUE(pdfCopiesNote(PrintTarget{PrintTarget::Kind::PdfFolder, {}}).isEmpty());
    EXPECT_TRUE(pdfCopiesNote(PrintTarget{PrintTarget::Kind::Queue, QStringLiteral("Office"), QueueChoices{3, -1, {}}}).isEmpty());
}

// A PDF file chosen in the set-up dialog is written by the print it was chosen for; the later
// prints of the run that go there without the dialog keep it and write NAME-2.pdf, NAME-3.pdf
// beside it, and say so. Chosen again in the dialog (which asks before it lets a file be
// overwritten), the file itself is written again.
TEST_F(PrintingTest, ALaterPrintIntoTheChosenPdfFileGoesBesideIt)
{
    settings.showPrinterSetup = 1;
    const QString chosen = folder.file(QStringLiteral("out/roll labels.pdf"));
    QDir().mkpath(folder.file(QStringLiteral("out")));
    PrintOptionsPanel &panel = open();
    QTest::mouseClick(&panel.cell(0), Qt::LeftButton);
    output.scriptSetUp(PrintTarget{PrintTarget::Kind::PdfFile, chosen});
    platform.messages.script({MessageBoxes::Answer::Ok});
    panel.printNowButton().click();
    ASSERT_EQ(output.jobs().size(), 1);
    EXPECT_EQ(output.jobs().back().destination, chosen);
    const QByteArray first = folder.read(QStringLiteral("out/roll labels.pdf"));

    const struct
    {
        bool viaPreview;
        const char *written;
    } later[] = {{false, "out/roll labels-2.pdf"}, {true, "out/roll labels-3.pdf"}, {false, "out/roll labels-4.pdf"}};
    for (const auto &c : later) {
        SCOPED_TRACE(c.written);
        open();
        if (panel.setupBox().isChecked())
            panel.setupBox().click();
        QTest::mouseClick(&panel.cell(1), Qt::LeftButton);
        platform.messages.script({MessageBoxes::Answer::Ok});
        if (c.viaPreview) {
            output.setPreviewEnd(PrintOutput::PreviewEnd::Printed);
            panel.previewButton().click();
            output.setPreviewEnd(PrintOutput::PreviewEnd::Closed);
        } else {
            panel.printNowButton().click();
        }
        const QString expected = folder.file(QString::fromLatin1(c.written));
        EXPECT_EQ(output.jobs().back().destination, expected);
        EXPECT_TRUE(folder.exists(QString::fromLatin1(c.written)));
        const QString told = platform.messages.texts().back();
        EXPECT_TRUE(told.contains(QStringLiteral("roll labels.pdf"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(expected))) << told.toStdString();
    }
    EXPECT_EQ(folder.read(QStringLiteral("out/roll labels.pdf")), first);
    EXPECT_EQ(controller->target(), (PrintTarget{PrintTarget::Kind::PdfFile, chosen}));

    // Chosen anew in the dialog: the user was asked there, and the file itself is written.
    open();
    panel.setupBox().click();
    QTest::mouseClick(&panel.cell(2), Qt::LeftButton);
    output.scriptSetUp(PrintTarget{PrintTarget::Kind::PdfFile, chosen});
    platform.messages.script({MessageBoxes::Answer::Ok});
    panel.printNowButton().click();
    EXPECT_EQ(output.jobs().back().destination, chosen);
    EXPECT_EQ(platform.messages.texts().back(), pdfWrittenMessage(chosen));
    EXPECT_FALSE(folder.exists(QStringLiteral("out/roll labels-5.pdf")));
}

// A preview after the chosen PDF file was written goes beside it; when no file can be made
// there (here the name beside it would be longer than a file name may be), nothing is
// previewed and the user is told: the chosen file is not written over.
TEST_F(PrintingTest, APreviewThatCannotGoBesideTheChosenPdfFileLeavesItAlone)
{
    settings.showPrinterSetup = 1;
    const QString name = QString(250, QLatin1Char('r')) + QStringLiteral(".pdf");
    const QString chosen = folder.file(name);
    PrintOptionsPanel &panel = open();
    QTest::mouseClick(&panel.cell(0), Qt::LeftButton);
    output.scriptSetUp(PrintTarget{PrintTarget::Kind::PdfFile, chosen});
    platform.messages.script({MessageBoxes::Answer::Ok});
    panel.printNowButton().click();
    ASSERT_EQ(output.jobs().size(), 1);
    const QByteArray first = folder.read(name);

    open();
    if (panel.setupBox().isChecked())
        panel.setupBox().click();
    QTest::mouseClick(&panel.cell(1), Qt::LeftButton);
    platform.messages.script({MessageBoxes::Answer::Ok});
    output.setPreviewEnd(PrintOutput::PreviewEnd::Printed);
    panel.previewButton().click();
    output.setPreviewEnd(PrintOutput::PreviewEnd::Closed);
    EXPECT_TRUE(output.previews().isEmpty());
    EXPECT_EQ(output.jobs().size(), 1);
    const QString told = platform.messages.texts().back();
    EXPECT_TRUE(told.contains(QStringLiteral("No file could be made beside"))) << told.toStdString();
    EXPECT_EQ(folder.read(name), first);
    EXPECT_TRUE(panel.isVisible());
}

// The keyboard's place shows more strongly than a cell or an arrow without it, chosen or not,
// on the panel's own background: more of it is drawn in black.
TEST(PrintOptionsFocus, TheFocusedCellOrArrowIsDrawnDarkerThanTheOthers)
{
    const auto darkPixels = [](QWidget &w) {
        const QImage image = w.grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                const QColor c = image.pixelColor(x, y);
                dark += std::max({c.red(), c.green(), c.blue()}) < 80 ? 1 : 0; // black, not the blue of a choice
            }
        return dark;
    };
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(192, 224, 255)); // the panel's light blue
    window.setPalette(palette);
    auto *layout = new QHBoxLayout(&window);
    auto *cell = new PositionCell(0, &window);
    auto *other = new PositionCell(1, &window);
    auto *arrow = new ArrowButton(true, &window);
    auto *otherArrow = new ArrowButton(true, &window);
    for (QWidget *w : std::initializer_list<QWidget *> {cell, other, arrow, otherArrow}) {
        w->setFixedSize(44, 22);
        layout->addWidget(w);
    }
    window.show();
    QApplication::setActiveWindow(&window);
    for (bool chosen : {false, true}) {
        SCOPED_TRACE(chosen);
        cell->setChosen(chosen);
        other->setChosen(chosen);
        cell->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(cell->hasFocus());
        EXPECT_GT(darkPixels(*cell), darkPixels(*other));
    }
    arrow->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(arrow->hasFocus());
    EXPECT_GT(darkPixels(*arrow), darkPixels(*otherArrow));
}

// The position cells are checkable buttons: a screen reader hears "checked" and "not checked",
// and its toggle action chooses a position as a click does.
TEST_F(PrintingTest, PositionCellsAreCheckableForScreenReaders)
{
    PrintOptionsPanel &panel = open();
    QTest::mouseClick(&panel.cell(3), Qt::LeftButton);
    for (int p : {2, 3}) {
        QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(&panel.cell(p));
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->state().checkable) << p;
        EXPECT_EQ(bool(cell->state().checked), p == 3) << p;
    }
    // Named as the sheet numbers its stickers, from 1 at the top left (as "Start at label" and
    // tarnwick-batch's --first count them).
    const struct
    {
        int cell;
        const char *name;
    } names[] = {{0, "position 1"}, {2, "position 3"}, {9, "position 10"}};
    for (const auto &n : names)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&panel.cell(n.cell))->text(QAccessible::Name),
                  QString::fromLatin1(n.name));

    // Toggled by the screen reader: cell 3 off, cell 8 on, and that is what prints.
    for (int p : {3, 8}) {
        QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(&panel.cell(p));
        ASSERT_TRUE(cell->actionInterface());
        ASSERT_TRUE(cell->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    EXPECT_EQ(controller->state().selection(), QList<int>{8});
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&panel.cell(3))->state().checked);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&panel.cell(8))->state().checked);
    EXPECT_EQ(panel.cell(8).shownColor(), 16711680);
    // The space key works the cell that has the focus.
    panel.cell(9).setFocus();
    QTest::keyClick(&panel.cell(9), Qt::Key_Space);
    EXPECT_EQ(controller->state().selection(), (QList<int>{8, 9}));
    QTest::keyClick(&panel.cell(9), Qt::Key_Space);
    panel.printNowButton().click();
    ASSERT_EQ(output.jobs().size(), 1);
    EXPECT_EQ(output.jobs().front().pages.front().itemsOf(PageItemKind::Picture).front().box.topLeft(),
              QPointF(1440, 12160)); // position 8 at the stored offset 0
}

// The "Sheet" chooser offers the sheets that take the label, the one of old of its kind first
// and chosen by default; the grid is the chosen sheet's, and the choice is remembered for the
// kind in choices.ini. A print on an A4 sheet lands centred in its sticker on A4 paper.
TEST_F(PrintingTest, TheSheetChooserOffersFittingSheetsDrawsTheirGridAndRemembersTheChoice)
{
    offsets.small = 8; // no vertical shift
    PrintOptionsPanel &panel = open();
    SheetChooser &sheets = panel.sheetChooser();
    ASSERT_EQ(sheets.list().count(), 3);
    EXPECT_EQ(sheets.list().itemData(0).toString(), QStringLiteral("Avery 8253"));
    EXPECT_EQ(sheets.list().itemData(1).toString(), QStringLiteral("Avery L7165"));
    EXPECT_EQ(sheets.list().itemData(2).toString(), QStringLiteral("Avery L7169"));
    EXPECT_EQ(sheets.list().itemText(1), QStringLiteral("Avery L7165 (A4, 99.1 x 67.7 mm, 8 labels)"));
    EXPECT_EQ(sheets.chosen(), QStringLiteral("Avery 8253"));
    EXPECT_EQ(panel.grid().cellCount(), 10);

    // The search narrows the list; the chosen sheet stays in it.
    QTest::keyClicks(&sheets.search(), QStringLiteral("l7169"));
    EXPECT_EQ(sheets.shownCount(), 2);
    sheets.search().clear();
    EXPECT_EQ(sheets.shownCount(), 3);

    // Chosen by the keyboard: the grid becomes the A4 sheet's eight, two by four.
    sheets.list().setFocus();
    QTest::keyClick(&sheets.list(), Qt::Key_Down);
    EXPECT_EQ(controller->state().stock().name, QStringLiteral("Avery L7165"));
    ASSERT_EQ(panel.grid().cellCount(), 8);
    EXPECT_LT(panel.cell(0).geometry().left(), panel.cell(1).geometry().left());
    EXPECT_EQ(panel.cell(0).geometry().top(), panel.cell(1).geometry().top());
    EXPECT_LT(panel.cell(1).geometry().top(), panel.cell(2).geometry().top());
    EXPECT_EQ(folder.read(QStringLiteral("choices.ini")), QByteArray("smallSheetStock=Avery L7165\r\n"));

    QTest::mouseClick(&panel.cell(5), Qt::LeftButton);
    panel.printNowButton().click();
    ASSERT_EQ(output.jobs().size(), 1);
    const PageCanvas &page = output.jobs().front().pages.front();
    EXPECT_EQ(page.paper.name, QStringLiteral("A4"));
    // Sticker 5 (third row, right): 4.67 + 101.64 mm across, 13.04 + 2 x 67.73 mm down; the
    // 70 x 35 mm label centred in its 99.1 x 67.7 mm.
    const QPointF corner = page.itemsOf(PageItemKind::Picture).front().box.topLeft();
    EXPECT_NEAR(corner.x(), (4.67 + 101.64 + (99.1 - 70) / 2) * 1440 / 25.4, 2);
    EXPECT_NEAR(corner.y(), (13.04 + 2 * 67.73 + (67.7 - 35) / 2) * 1440 / 25.4, 2);

    // Opened again: the A4 sheet is chosen for small labels, a large label has its own.
    open();
    EXPECT_EQ(panel.sheetChooser().chosen(), QStringLiteral("Avery L7165"));
    EXPECT_EQ(panel.grid().cellCount(), 8);
    panel.exitButton().click();
    useLabel(70);
    open();
    EXPECT_EQ(panel.sheetChooser().chosen(), QStringLiteral("Avery 8254"));
    EXPECT_EQ(panel.grid().cellCount(), 6);
    panel.exitButton().click();
    // A label taller than the full-sheet bound keeps the full sheet of old, with no grid.
    useLabel(120, 90);
    open();
    EXPECT_EQ(panel.sheetChooser().chosen(), QStringLiteral("Avery 8254"));
    EXPECT_FALSE(panel.grid().isVisible());
    EXPECT_TRUE(panel.fullSheetText().isVisible());
}

// From the search box, Enter takes the first sheet found (not the chosen one the list keeps,
// and never the panel's Print Now) and Down opens the list; nothing found leaves the choice.
TEST_F(PrintingTest, EnterInTheSheetSearchChoosesTheFirstSheetFound)
{
    PrintOptionsPanel &panel = open();
    SheetChooser &sheets = panel.sheetChooser();
    sheets.search().setFocus();
    QTest::keyClicks(&sheets.search(), QStringLiteral("a4"));
    ASSERT_EQ(sheets.shownCount(), 3); // the chosen Avery 8253 stays in the list
    QTest::keyClick(&sheets.search(), Qt::Key_Return);
    EXPECT_EQ(controller->state().stock().name, QStringLiteral("Avery L7165"));
    EXPECT_EQ(panel.grid().cellCount(), 8);
    EXPECT_TRUE(output.jobs().empty());
    EXPECT_TRUE(panel.isVisible());

    sheets.search().clear();
    QTest::keyClicks(&sheets.search(), QStringLiteral("no such sheet"));
    QTest::keyClick(&sheets.search(), Qt::Key_Enter);
    EXPECT_EQ(controller->state().stock().name, QStringLiteral("Avery L7165"));
    EXPECT_TRUE(output.jobs().empty());

    sheets.search().clear();
    QTest::keyClick(&sheets.search(), Qt::Key_Down);
    EXPECT_TRUE(sheets.list().view()->isVisible());
    sheets.list().hidePopup();
    EXPECT_EQ(sheets.window()->focusWidget(), &sheets.list());
}

// Tab goes through the panel as it reads from the top: the sheet and its search, the positions,
// the choices below them, then the commands, "Printer Calibration" before "Exit". The positions
// of another sheet take the same place.
TEST_F(PrintingTest, TabGoesThroughThePanelFromTheSheetToExit)
{
    PrintOptionsPanel &panel = open();
    const auto ring = [&panel] {
        QStringList names;
        QWidget *w = &panel.sheetChooser().list();
        do {
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && panel.isAncestorOf(w))
                names << w->accessibleName();
            w = w->nextInFocusChain();
        } while (w != &panel.sheetChooser().list());
        return names.join(QStringLiteral(" | ")).toStdString();
    };
    const auto expected = [](int positions) {
        QStringList names {QStringLiteral("Sheet"), QStringLiteral("Search sheets")};
        for (int p = 1; p <= positions; ++p)
            names << QStringLiteral("position %1").arg(p);
        names << QStringLiteral("Select All") << QStringLiteral("Select None") << QStringLiteral("offset box")
              << QStringLiteral("up button") << QStringLiteral("down button") << QStringLiteral("Print line around label")
              << QStringLiteral("Show Printer Setup Dialog") << QStringLiteral("Print Now") << QStringLiteral("Preview")
              << QStringLiteral("Printer Calibration") << QStringLiteral("Exit") << QStringLiteral("help");
        return names.join(QStringLiteral(" | ")).toStdString();
    };
    EXPECT_EQ(ring(), expected(10));
    chooseSheet(panel, QStringLiteral("Avery L7165"));
    ASSERT_EQ(panel.grid().cellCount(), 8);
    EXPECT_EQ(ring(), expected(8));
}

// "Printer Calibration" prints the calibration sheet of the chosen sheet on the output, takes
// the corrections in 0.1 mm steps, stores them in calibration.txt for that output and sheet and
// prints a check sheet; the next label print takes the correction.
TEST_F(PrintingTest, PrinterCalibrationPrintsTheSheetStoresTheCorrectionAndPrintsTakeIt)
{
    offsets.small = 8;
    PrintOptionsPanel &panel = open();
    chooseSheet(panel, QStringLiteral("Avery L7165"));
    panel.calibrationButton().click();
    CalibrationWindow *window = controller->calibrationWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->sheetChooser().chosen(), QStringLiteral("Avery L7165"));
    EXPECT_EQ(window->outputLine().text(), QStringLiteral("Printing on the printer \"Office\"."));
    // A screen reader hears a dialog, not a plain panel.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Dialog);
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window) || qobject_cast<QAbstractSpinBox *>(w->parentWidget())
            || qobject_cast<QComboBox *>(w->parentWidget()))
            continue; // the text line inside a spin box or a list
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
    }

    window->printButton().click();
    ASSERT_EQ(output.jobs().size(), 1);
    EXPECT_EQ(output.jobs().back().destination, QStringLiteral("Office"));
    ASSERT_EQ(output.jobs().back().pages.size(), 1);

    // Measured: 1.5 mm right and 0.3 mm up, typed and stepped by the keyboard.
    window->rightBox().setFocus();
    window->rightBox().selectAll();
    QTest::keyClicks(&window->rightBox(), QStringLiteral("1.4"));
    QTest::keyClick(&window->rightBox(), Qt::Key_Up); // one step of 0.1 mm
    window->downBox().setValue(-0.3);
    EXPECT_DOUBLE_EQ(window->rightBox().value(), 1.5);
    window->checkButton().click();
    EXPECT_EQ(folder.read(QStringLiteral("calibration.txt")), QByteArray("Office|Avery L7165|1.5|-0.3\r\n"));
    ASSERT_EQ(output.jobs().size(), 2); // the check sheet
    window->closeButton().click();
    EXPECT_FALSE(window->isVisible());

    // Opened again, the stored correction shows.
    panel.calibrationButton().click();
    EXPECT_DOUBLE_EQ(window->rightBox().value(), 1.5); // what is stored shows again
    window->closeButton().click();

    QTest::mouseClick(&panel.cell(0), Qt::LeftButton);
    panel.printNowButton().click();
    ASSERT_EQ(output.jobs().size(), 3);
    const QPointF corner = output.jobs().back().pages.front().itemsOf(PageItemKind::Picture).front().box.topLeft();
    EXPECT_NEAR(corner.x(), (4.67 + (99.1 - 70) / 2 + 1.5) * 1440 / 25.4, 2);
    EXPECT_NEAR(corner.y(), (13.04 + (67.7 - 35) / 2 - 0.3) * 1440 / 25.4, 2);
}

// A correction typed but not saved is not dropped without a word: closing the window (its
// button, Escape) or choosing another sheet asks whether to keep it for the printer and sheet
// it was measured on.
TEST_F(PrintingTest, ACorrectionTypedButNotSavedIsOfferedBeforeItIsLeft)
{
    PrintOptionsPanel &panel = open();
    chooseSheet(panel, QStringLiteral("Avery L7165"));
    panel.calibrationButton().click();
    CalibrationWindow &window = *controller->calibrationWindow();
    platform.messages.clear();
    const QString question =
        QStringLiteral("The correction typed for Avery L7165 on the printer \"Office\" (1.5 mm right, -0.8 mm down) "
                       "is not saved.\n\nSave it?");

    // Nothing typed: it closes at once.
    window.closeButton().click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(platform.messages.texts().isEmpty());

    panel.calibrationButton().click();
    window.rightBox().setValue(1.5);
    window.downBox().setValue(-0.8);
    // Cancel: the window stays with what was typed.
    platform.messages.script({MessageBoxes::Answer::Cancel});
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(platform.messages.texts(), QStringList {question});
    EXPECT_TRUE(window.isVisible());
    EXPECT_DOUBLE_EQ(window.rightBox().value(), 1.5);
    // No: it closes and nothing is written.
    platform.messages.script({MessageBoxes::Answer::No});
    window.closeButton().click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(folder.exists(QStringLiteral("calibration.txt")));

    // Yes: saved for that printer and sheet.
    panel.calibrationButton().click();
    EXPECT_DOUBLE_EQ(window.rightBox().value(), 0);
    window.rightBox().setValue(1.5);
    window.downBox().setValue(-0.8);
    platform.messages.script({MessageBoxes::Answer::Yes});
    window.closeButton().click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(folder.read(QStringLiteral("calibration.txt")), QByteArray("Office|Avery L7165|1.5|-0.8\r\n"));

    // Another sheet chosen with a change typed: kept for the sheet it was typed for, and the
    // other sheet shows its own.
    panel.calibrationButton().click();
    window.rightBox().setValue(2.0);
    platform.messages.clear();
    platform.messages.script({MessageBoxes::Answer::Yes});
    SheetChooser &sheets = window.sheetChooser();
    const int l7169 = sheets.list().findData(QStringLiteral("Avery L7169"));
    ASSERT_GE(l7169, 0);
    sheets.list().setCurrentIndex(l7169);
    Q_EMIT sheets.list().activated(l7169);
    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts().front().startsWith(QStringLiteral("The correction typed for Avery L7165 ")));
    EXPECT_EQ(folder.read(QStringLiteral("calibration.txt")), QByteArray("Office|Avery L7165|2|-0.8\r\n"));
    EXPECT_DOUBLE_EQ(window.rightBox().value(), 0);

    // The same printer chosen again in the set-up: what was typed stays, and nothing is asked.
    window.rightBox().setValue(1.2);
    platform.messages.clear();
    output.scriptSetUp(PrintTarget {PrintTarget::Kind::Queue, QStringLiteral("Office")});
    window.setupButton().click();
    EXPECT_DOUBLE_EQ(window.rightBox().value(), 1.2);
    EXPECT_TRUE(platform.messages.texts().isEmpty());
    platform.messages.script({MessageBoxes::Answer::No});
    window.closeButton().click();
    EXPECT_FALSE(window.isVisible());
}

// "Save Correction" says in the window what it kept, with no box to close; the line goes when
// the boxes change or another sheet shows its own. A save that fails says so in a message and
// leaves no line.
TEST_F(PrintingTest, ASavedCorrectionIsConfirmedInTheWindow)
{
    PrintOptionsPanel &panel = open();
    chooseSheet(panel, QStringLiteral("Avery L7165"));
    panel.calibrationButton().click();
    CalibrationWindow &window = *controller->calibrationWindow();
    platform.messages.clear();
    EXPECT_TRUE(window.savedLine().text().isEmpty());

    window.rightBox().setValue(1.5);
    window.downBox().setValue(-0.8);
    window.saveButton().click();
    const QString saved = QStringLiteral("Saved for Avery L7165 on the printer \"Office\": 1.5 mm right, -0.8 mm down.");
    EXPECT_EQ(window.savedLine().text(), saved);
    EXPECT_EQ(window.savedLine().accessibleName(), saved);
    EXPECT_TRUE(window.savedLine().isVisibleTo(&window));
    EXPECT_TRUE(platform.messages.texts().isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("calibration.txt")), QByteArray("Office|Avery L7165|1.5|-0.8\r\n"));

    // A step of either box: no longer what was saved.
    QTest::keyClick(&window.downBox(), Qt::Key_Up);
    EXPECT_TRUE(window.savedLine().text().isEmpty());
    EXPECT_TRUE(window.savedLine().accessibleName().isEmpty());
    window.saveButton().click();
    EXPECT_EQ(window.savedLine().text(),
              QStringLiteral("Saved for Avery L7165 on the printer \"Office\": 1.5 mm right, -0.7 mm down."));
    window.rightBox().setValue(0);
    EXPECT_TRUE(window.savedLine().text().isEmpty());
    window.checkButton().click(); // saves too
    EXPECT_EQ(window.savedLine().text(),
              QStringLiteral("Saved for Avery L7165 on the printer \"Office\": 0.0 mm right, -0.7 mm down."));

    // Another sheet shows its own correction: the line goes.
    SheetChooser &sheets = window.sheetChooser();
    const int l7169 = sheets.list().findData(QStringLiteral("Avery L7169"));
    ASSERT_GE(l7169, 0);
    sheets.list().setCurrentIndex(l7169);
    Q_EMIT sheets.list().activated(l7169);
    EXPECT_TRUE(window.savedLine().text().isEmpty());

    // An output calibration.txt cannot name: the save fails, says so, and claims nothing.
    window.saveButton().click();
    ASSERT_FALSE(window.savedLine().text().isEmpty());
    output.scriptSetUp(PrintTarget {PrintTarget::Kind::Queue, QStringLiteral("Of|fice")});
    window.setupButton().click();
    platform.messages.clear();
    window.rightBox().setValue(0.4);
    platform.messages.script({MessageBoxes::Answer::Ok});
    window.saveButton().click();
    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts().front().startsWith(QStringLiteral("The correction could not be saved.")));
    EXPECT_TRUE(window.savedLine().text().isEmpty());
    platform.messages.script({MessageBoxes::Answer::No});
    window.closeButton().click();
}

// The calibration sheet is named as what it is in the message that says where its PDF went.
TEST_F(PrintingTest, ACalibrationSheetPrintedIntoAPdfSaysSo)
{
    open();
    controller->openCalibration();
    CalibrationWindow &window = *controller->calibrationWindow();
    const QString chosen = folder.file(QStringLiteral("sheets.pdf"));
    output.scriptSetUp(PrintTarget {PrintTarget::Kind::PdfFile, chosen});
    window.setupButton().click();
    EXPECT_EQ(window.outputLine().text(), QStringLiteral("Printing on PDF files."));
    platform.messages.clear();
    platform.messages.script({MessageBoxes::Answer::Ok, MessageBoxes::Answer::Ok});
    window.printButton().click();
    folder.write(QStringLiteral("sheets.pdf"), QByteArray("%PDF"));
    window.printButton().click();
    EXPECT_EQ(platform.messages.texts(),
              (QStringList {QStringLiteral("The calibration sheet was printed into the PDF file\n\n") + QDir::toNativeSeparators(chosen),
                            QStringLiteral("The file sheets.pdf is there already and was kept: the calibration sheet was "
                                           "printed into the PDF file beside it\n\n")
                                + QDir::toNativeSeparators(folder.file(QStringLiteral("sheets-2.pdf")))}));
}

} // namespace
} // namespace tw::test
