// The batch print of saved labels on recorded pages: the sheets a selection fills, where each
// slot's label lands, what a sheet must not carry over from the one before, and what happens
// to labels that cannot be read.

#include "printing/ui/batch_print.h"
#include "printing/ui/saved_labels_controller.h"
#include "printing/ui/saved_labels_window.h"

#include "document/configuration.h"
#include "document/settings_file.h"
#include "document/template_catalogue.h"

#include "support/fake_label_links.h"
#include "support/fake_platform.h"
#include "support/fake_print_output.h"
#include "printing/stock_catalogue.h"
#include "support/qt_printers.h"
#include "support/template_fixture.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tw;
using A = MessageBoxes::Answer;

namespace {

// Joins the parts of a saved label's file name; messages to the user show it as " | ".
const QString S = QString::fromLatin1(" \x7f ");

// Builds a label 70 mm wide that shows fields 0 to 4 and hides the rest. Field 0 carries the
// catalogue text, which lets a test tell one label from another on the page. Fields start 250
// apart and are 240 high, so they do not overlap: field 2 starts at 100 + 2 * 250 = 600.
SavedLabel savedLabel(double heightMm, const QString &catalogue)
{
    SavedLabel label;
    label.boxWidthTwips = twipsFromMm(70);
    label.boxHeightTwips = twipsFromMm(heightMm);
    label.textColor = 255;
    label.backgroundColor = 12632256;
    for (int i = 0; i < fieldCount; ++i) {
        TextField &f = label.fields[size_t(i)];
        f.fontName = QStringLiteral("Arial");
        f.top = 100 + 250 * i;
        f.left = 300;
        f.width = 1000;
        f.height = 240;
        f.text = i == 0 ? catalogue : QStringLiteral("t%1").arg(i);
        f.visible = i < 5;
    }
    return label;
}

// Gives each test a working folder of its own with template T in it, and a print output that
// records jobs instead of printing them. googletest makes a new object for each test, so neither
// files nor jobs carry over.
class BatchPrintTest : public ::testing::Test
{
protected:
    // Only T has template files, so a label saved under another template name, such as "Gone",
    // cannot be read.
    BatchPrintTest() { test::writeTemplate(work, QStringLiteral("T")); }

    // Saves `count` labels of template T into the list's folder, in list order.
    QStringList saveLabels(SavedLabelKind kind, int count, double heightMm = 45)
    {
        QStringList paths;
        // Counting from 100 keeps the names equally long, so they sort in the order they were
        // made; from 0, "10" would come before "2". The number is also the label's catalogue text.
        // A second call with the same kind writes the same names again.
        for (int i = 0; i < count; ++i)
            paths.append(save(kind, "T" + S + QStringLiteral("%1").arg(100 + i) + S + "Rag", savedLabel(heightMm, QString::number(100 + i))));
        return paths;
    }

    QString save(SavedLabelKind kind, const QString &name, const SavedLabel &label)
    {
        const QString relative = savedLabelFolderName(kind) + "/" + name;
        work.write(relative, composeSavedLabel(label));
        return work.file(relative);
    }

    BatchJobResult print(const QStringList &paths, SavedLabelKind kind, qint64 offset = 8, bool line = false)
    {
        BatchPrintRequest request;
        request.paths = SavedLabelPaths(paths);
        request.kind = kind;
        request.offset = offset;
        request.line = line;
        return sendBatch(output, PrintTarget{PrintTarget::Kind::PdfFile, work.file("out.pdf")}, request,
                         WorkingFolder(work.path()), batchJobTitle());
    }

    const QList<PageCanvas> &pages() const
    {
        // The static empty list gives the reference something to point to when no job was started.
        // Otherwise the pages are those of the first job, so a test that prints several times must
        // look at jobs() itself.
        static const QList<PageCanvas> none;
        return output.jobs().isEmpty() ? none : output.jobs().front().pages;
    }

    test::TempFolder work;
    test::FakePrintOutput output;
};

// Keeps the order of the items on the page and any repeats, so comparing with a list such as {0,
// 1} proves that each slot was drawn once and in order.
QList<int> slotsOf(const PageCanvas &page, PageItemKind kind)
{
    QList<int> slots;
    for (const PageItem &item : page.itemsOf(kind))
        slots.append(item.slot);
    return slots;
}

} // namespace

TEST_F(BatchPrintTest, SelectionFillsSheetsInListOrderAndStopsAtTheLast)
{
    struct Case
    {
        SavedLabelKind kind;
        int labels;
        QList<QList<int>> slotsPerSheet;
    };
    const Case cases[] = {
        {SavedLabelKind::Small, 12, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1}}},
        {SavedLabelKind::Large, 6, {{0, 1, 2, 3, 4, 5}}},
        {SavedLabelKind::Large, 7, {{0, 1, 2, 3, 4, 5}, {0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.labels);
        // A new output for each case: the checks below read job 0 and expect it to be the only
        // one.
        test::FakePrintOutput fresh;
        BatchPrintRequest request;
        request.kind = c.kind;
        request.offset = 8;
        request.paths = SavedLabelPaths(saveLabels(c.kind, c.labels, c.kind == SavedLabelKind::Small ? 45 : 60));
        const BatchJobResult result = sendBatch(fresh, PrintTarget{PrintTarget::Kind::PdfFile, work.file("out.pdf")},
                                                request, WorkingFolder(work.path()), batchJobTitle());
        // One job for the whole batch, one page per sheet.
        ASSERT_EQ(fresh.jobs().size(), 1);
        EXPECT_EQ(fresh.jobs()[0].destination, work.file("out.pdf"));
        const QList<PageCanvas> &sheets = fresh.jobs()[0].pages;
        ASSERT_EQ(sheets.size(), c.slotsPerSheet.size());
        // Runs on over the sheets instead of starting again: with twelve small labels, slot 0 of
        // the second sheet must show label 10, with the text "110".
        int label = 0;
        for (qsizetype s = 0; s < sheets.size(); ++s) {
            EXPECT_EQ(sheets[s].size, QSizeF(12168, 17280));
            EXPECT_EQ(slotsOf(sheets[s], PageItemKind::Picture), c.slotsPerSheet[s]);
            EXPECT_EQ(slotsOf(sheets[s], PageItemKind::Fill), c.slotsPerSheet[s]);
            // List order: the catalogue text of each slot is the next label's.
            for (const PageItem &t : sheets[s].itemsOf(PageItemKind::Text)) {
                if (t.field == 0) {
                    EXPECT_EQ(t.text.text, QString::number(100 + label));
                    ++label;
                }
            }
        }
        // Without this count a sheet that lacked its text items would pass the loop above.
        EXPECT_EQ(label, c.labels);
        EXPECT_EQ(result.outcome.sheetCompleted, std::vector<bool>(size_t(sheets.size()), true));
        EXPECT_TRUE(result.outcome.leftOut.empty());
        QDir(work.file(savedLabelFolderName(c.kind))).removeRecursively();
    }
}

TEST_F(BatchPrintTest, SlotCornersFollowTheListAndItsOffset)
{
    struct Case
    {
        SavedLabelKind kind;
        qint64 offset;
        int slot;
        QPoint corner;
    };
    // Each unit of offset lifts the slot by 20. Even slots are in the left column and odd ones in
    // the right, so small slot 3 is the right one of the second row: 3520 at offset 0 and 3520 - 8
    // * 20 = 3360 at offset 8.
    const Case cases[] = {
        {SavedLabelKind::Small, 8, 3, {7200, 3360}},
        {SavedLabelKind::Small, 0, 3, {7200, 3520}},
        {SavedLabelKind::Small, 8, 0, {1440, 480}},
        {SavedLabelKind::Small, 8, 9, {7200, 12000}},
        {SavedLabelKind::Large, 8, 2, {800, 5260}},
        {SavedLabelKind::Large, 8, 5, {6500, 10060}},
        {SavedLabelKind::Large, 10, 1, {6500, 440}},
    };
    const QStringList small = saveLabels(SavedLabelKind::Small, 10);
    const QStringList large = saveLabels(SavedLabelKind::Large, 6, 60);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " offset " << c.offset);
        test::FakePrintOutput fresh;
        BatchPrintRequest request;
        request.kind = c.kind;
        request.offset = c.offset;
        // The loop below also looks for the line, which is printed only on request.
        request.line = true;
        request.paths = SavedLabelPaths(c.kind == SavedLabelKind::Small ? small : large);
        (void)sendBatch(fresh, PrintTarget{PrintTarget::Kind::PdfFile, work.file("out.pdf")}, request,
                        WorkingFolder(work.path()), batchJobTitle());
        ASSERT_EQ(fresh.jobs().size(), 1);
        const PageCanvas &sheet = fresh.jobs()[0].pages.front();
        const double height = twipsFromMm(c.kind == SavedLabelKind::Small ? 45 : 60);
        // Picture, fill and line must share one box: the slot's corner with the size the label was
        // saved with.
        for (PageItemKind kind : {PageItemKind::Picture, PageItemKind::Fill, PageItemKind::Line}) {
            const QList<PageItem> items = sheet.itemsOf(kind, c.slot);
            ASSERT_EQ(items.size(), 1);
            EXPECT_EQ(items[0].box, QRectF(c.corner, QSizeF(twipsFromMm(70), height)));
        }
        // A field at (300, 100), 1000 wide: its text box 100 left of it, 20 lower, 200 wider.
        for (const PageItem &t : sheet.itemsOf(PageItemKind::Text, c.slot)) {
            if (t.field == 0) {
                EXPECT_EQ(t.box, QRectF(c.corner.x() + 200, c.corner.y() + 120, 1200, 240));
            }
        }
        EXPECT_EQ(sheet.itemsOf(PageItemKind::Fill, c.slot).front().color, 12632256);
    }
}

TEST_F(BatchPrintTest, EachSlotShowsItsOwnLabelsLookOnly)
{
    work.write("sigs/sig1.gif", test::solidGif(4, 2));
    SavedLabel signedLabel = savedLabel(45, "1");
    // Saved on another machine: found again by its file name in "sigs".
    signedLabel.signature = SavedSignature {QStringLiteral("C:\\Old Machine\\sigs\\sig1.gif"), 500, 1200, 900, 300};
    // Ends in a line break on purpose: the empty fourth line must survive saving, loading and
    // printing.
    signedLabel.fields[2].text = QStringLiteral("a\r\nb\r\nc\r\n");
    // savedLabel already hides field 6; with a text of its own it would show up below if hidden
    // fields were printed.
    signedLabel.fields[6].visible = false;
    signedLabel.fields[6].text = QStringLiteral("hidden");
    QStringList paths {save(SavedLabelKind::Small, "T" + S + "001" + S + "signed", signedLabel)};
    // The signed label comes first, so nine of the plain ones take slots 1 to 9 and the tenth
    // takes slot 0 of the next sheet: the same slot as the signed one, where a leftover signature
    // would show.
    paths += saveLabels(SavedLabelKind::Small, 10);
    // Slot 0 of the second sheet holds the label without a signature.
    ASSERT_EQ(paths.size(), 11);

    const BatchJobResult result = print(paths, SavedLabelKind::Small);
    ASSERT_EQ(pages().size(), 2);
    const QList<PageItem> signature = pages()[0].itemsOf(PageItemKind::Signature);
    ASSERT_EQ(signature.size(), 1);
    EXPECT_EQ(signature[0].slot, 0);
    // The saved signature place counts from the label's own corner, here slot 0 at (1440, 480), so
    // the box starts at (1940, 1680).
    EXPECT_EQ(signature[0].box, QRectF(1440 + 500, 480 + 1200, 900, 300));
    EXPECT_TRUE(pages()[1].itemsOf(PageItemKind::Signature).isEmpty());
    EXPECT_TRUE(result.outcome.problems.isEmpty()) << result.outcome.problems.join('\n').toStdString();

    // "a~b~c~" in the file: four lines, the last one empty.
    const QList<PageItem> texts = pages()[0].itemsOf(PageItemKind::Text, 0);
    const auto field2 = std::find_if(texts.begin(), texts.end(), [](const PageItem &t) { return t.field == 2; });
    ASSERT_NE(field2, texts.end());
    EXPECT_EQ(printedLines(field2->text.text), (QStringList {"a", "b", "c", ""}));
    // Only the fields the label shows, each in the label's one text colour.
    QList<int> fields;
    for (const PageItem &t : texts) {
        fields.append(t.field);
        EXPECT_EQ(t.text.color, 255);
    }
    EXPECT_EQ(fields, (QList<int> {0, 1, 2, 3, 4}));
    // No line unless asked.
    EXPECT_TRUE(pages()[0].itemsOf(PageItemKind::Line).isEmpty());
}

TEST_F(BatchPrintTest, UnreadableLabelsLeaveTheirSlotsEmptyAndAreListedOnce)
{
    // The two insertions push the later good labels back. The positions end up as 0 good, 1
    // template gone, 2 cut short, 3 to 5 good, 6 signature missing and 7 signature damaged; the
    // numbers checked below are these.
    QStringList paths = saveLabels(SavedLabelKind::Small, 4);
    // A template deleted since, a file cut short, a signature that is nowhere.
    paths.insert(1, save(SavedLabelKind::Small, "Gone" + S + "7" + S + "x", savedLabel(45, "7")));
    work.write("small/T" + S + "8" + S + "cut", "3969 \r\n2551 \r\n");
    paths.insert(2, work.file("small/T" + S + "8" + S + "cut"));
    SavedLabel lost = savedLabel(45, "9");
    // A missing signature file only loses the signature: the label still prints and is named in
    // the report.
    lost.signature = SavedSignature {QStringLiteral("/nowhere/sig9.gif"), 0, 0, 100, 100};
    paths.append(save(SavedLabelKind::Small, "T" + S + "9" + S + "lost", lost));
    // A signature that is there but no picture: the label is not printed half right.
    work.write("sigs/bad.gif", "GIF89a, cut off");
    SavedLabel damaged = savedLabel(45, "10");
    // This file is found in "sigs" yet cannot be decoded, which leaves out the whole label.
    damaged.signature = SavedSignature {QStringLiteral("C:\\sigs\\bad.gif"), 0, 0, 100, 100};
    paths.append(save(SavedLabelKind::Small, "T" + S + "10" + S + "bad", damaged));

    const BatchJobResult result = print(paths, SavedLabelKind::Small);
    ASSERT_EQ(pages().size(), 1);
    // Their slots stay empty; the others keep their places.
    EXPECT_EQ(slotsOf(pages()[0], PageItemKind::Picture), (QList<int> {0, 3, 4, 5, 6}));
    EXPECT_EQ(slotsOf(pages()[0], PageItemKind::Signature), QList<int> {});
    EXPECT_TRUE(pages()[0].itemsOf(PageItemKind::Text, 7).isEmpty());
    // These are positions in the request, not slots; the two agree here because all eight labels
    // fit on one sheet.
    EXPECT_EQ(result.outcome.leftOut, (std::vector<int> {1, 2, 7}));
    EXPECT_EQ(result.outcome.withoutSignature, std::vector<int> {6});
    ASSERT_EQ(result.outcome.problems.size(), 4);
    const QString message = leftOutMessage(result.outcome);
    for (const char *name : {"Gone | 7 | x", "T | 8 | cut", "T | 9 | lost", "T | 10 | bad"})
        EXPECT_TRUE(message.contains(QString::fromLatin1(name))) << message.toStdString();
    // The label without its signature printed; the two left out are not among the printed.
    BatchPrintRequest request;
    request.paths = SavedLabelPaths(paths);
    const QStringList printed = printedLabelPaths(request, result.outcome).paths();
    // Eight labels asked for, less the three left out; the one without its signature counts as
    // printed.
    EXPECT_EQ(printed.size(), 5);
    EXPECT_FALSE(printed.contains(paths[1]));
    EXPECT_FALSE(printed.contains(paths[2]));
    EXPECT_TRUE(printed.contains(paths[6]));
}

TEST_F(BatchPrintTest, NothingReadableStartsNoJobAndAFailedJobPrintsNothing)
{
    const QString gone = save(SavedLabelKind::Small, "Gone" + S + "1" + S + "x", savedLabel(45, "1"));
    const BatchJobResult none = print({gone}, SavedLabelKind::Small);
    // With nothing to draw no job is started, and that is not a failure: the one sheet is simply
    // not completed, so its label does not count as printed.
    EXPECT_TRUE(output.jobs().isEmpty());
    EXPECT_FALSE(none.jobFailed);
    EXPECT_EQ(none.outcome.sheetCompleted, std::vector<bool> {false});

    output.setFailure(QStringLiteral("The disk is full."));
    // Planted under the name print() uses, so that its absence afterwards proves a removal.
    work.write("out.pdf", "an old file");
    // Eleven small labels need two sheets; one failed job marks both as not completed.
    const BatchJobResult failed = print(saveLabels(SavedLabelKind::Small, 11), SavedLabelKind::Small);
    EXPECT_TRUE(failed.jobFailed);
    EXPECT_EQ(failed.error, QStringLiteral("The disk is full."));
    EXPECT_EQ(failed.outcome.sheetCompleted, (std::vector<bool> {false, false}));
    // The file the job had begun is not left to pass for the batch.
    EXPECT_FALSE(work.exists("out.pdf"));
}

// The window's print button through the batch printer onto the fake printer: the question at
// the end deletes only what went onto paper.
TEST_F(BatchPrintTest, WindowPrintsThroughTheBatchPrinterAndDeletesOnlyPrintedLabels)
{
    test::FakePlatform fakes;
    work.write("twl.ini", test::settingsFile(5, -1, "T"));
    Settings settings;
    readSettings(WorkingFolder(work.path()).settingsFile(), settings);
    // No set-up dialog unless the test ticks the box in the window, as it does further down.
    settings.showPrinterSetup = 0;
    Offsets offsets {8, 8};
    LabelSession session;
    TemplateCatalogue catalogue;
    catalogue.setNames({"T"});
    QWidget mainWindow;
    test::FakeLeaveQuestion leave;
    const Configuration configuration;
    // Captured by reference in the lambda below, so a value assigned later in the test is what the
    // lambda returns from then on.
    PrintTarget target {PrintTarget::Kind::Queue, QStringLiteral("Office")};
    StockCatalogue stocks {WorkingFolder(work.path()), {}};
    SavedLabelsController controller {
        session, settings, offsets, catalogue, fakes.messages, fakes.launcher, configuration,
        WorkingFolder(work.path()), leave,
        makeBatchPrinter(output, fakes.messages, fakes.clock, WorkingFolder(work.path()), [&] { return target; },
                         &mainWindow),
        stocks, &mainWindow};

    const QStringList paths = saveLabels(SavedLabelKind::Small, 3);
    const QString gone = save(SavedLabelKind::Small, "Gone" + S + "1" + S + "x", savedLabel(45, "1"));
    controller.openWindow();
    // Kept over the later openWindow calls, so the test relies on the controller using the same
    // window again.
    SavedLabelsWindow &w = *controller.window();
    w.smallList().selectAll();
    // The messages must come in this order, the report first and then the question. Answering No
    // means the printed files are not wanted any more, so the three labels of T are deleted;
    // "Gone" stays because it was not printed.
    fakes.messages.expect(QStringLiteral("These labels could not be printed as saved:\n\nGone | 1 | x: the picture of the template Gone cannot be read"))
        .expect(QStringLiteral("Do you wish to save these files so you\ncan print them again in the future?"), A::No);
    w.printSmall().click();
    ASSERT_EQ(output.jobs().size(), 1);
    EXPECT_EQ(output.jobs()[0].kind, test::FakePrintOutput::Job::Kind::Queue);
    EXPECT_EQ(output.jobs()[0].destination, QStringLiteral("Office"));
    EXPECT_EQ(output.jobs()[0].title, QStringLiteral("Tarnwick saved labels"));
    for (const QString &p : paths)
        EXPECT_FALSE(QFileInfo::exists(p));
    EXPECT_TRUE(QFileInfo::exists(gone));
    EXPECT_TRUE(mainWindow.isEnabled());

    // A job that fails says so and keeps every label; no question is asked.
    const QStringList again = saveLabels(SavedLabelKind::Small, 2);
    output.setFailure(QStringLiteral("The printer is gone."));
    controller.openWindow();
    w.smallList().selectAll();
    // Two messages in this order: the job's failure, then the label that could not be read.
    fakes.messages.expect(QStringLiteral("The labels could not be printed on the printer \"Office\".\n\nThe printer is gone.\n\n"
                                         "No label counts as printed: all are kept."))
        .expect(QStringLiteral("These labels could not be printed as saved:\n\nGone | 1 | x: the picture of the template Gone cannot be read"));
    w.printSmall().click();
    for (const QString &p : again)
        EXPECT_TRUE(QFileInfo::exists(p));
    // The failure would otherwise hit the next batch too.
    output.setFailure({});

    // The set-up dialog's choice holds for the next batch; into the PDF folder each batch gets
    // a file of its own and the user is told where.
    target = PrintTarget {};
    output.scriptSetUp(PrintTarget {PrintTarget::Kind::PdfFolder, {}});
    controller.openWindow();
    w.printerSetup().setChecked(true);
    w.smallList().item(1)->setSelected(true); // item 0 is the label left out
    fakes.messages.clear();
    // Ok answers the message that names the PDF file and Yes keeps the printed label, which the
    // end of the test relies on: both files must still be there.
    fakes.messages.script({A::Ok, A::Yes});
    w.printSmall().click();
    EXPECT_EQ(output.setUpDialogs(), 1);
    // The failed batch is not in jobs(), so this is the second entry, after the one sent to
    // "Office".
    ASSERT_EQ(output.jobs().size(), 2);
    const QString pdf = output.jobs()[1].destination;
    EXPECT_EQ(QFileInfo(pdf).dir().path(), QDir(work.path()).filePath("printed"));
    EXPECT_TRUE(fakes.messages.texts().contains(batchPdfWrittenMessage(pdf)));

    // A cancelled set-up dialog prints nothing and deletes nothing.
    output.scriptSetUp(std::nullopt);
    // Cleared so that the empty list below speaks for the cancelled batch alone.
    fakes.messages.clear();
    controller.openWindow();
    w.printerSetup().setChecked(true);
    w.smallList().selectAll();
    w.printSmall().click();
    EXPECT_EQ(output.jobs().size(), 2);
    EXPECT_TRUE(fakes.messages.texts().isEmpty());
    for (const QString &p : again)
        EXPECT_TRUE(QFileInfo::exists(p));
}

// The set-up dialog's copies and tray hold for the later batches of the run; a PDF file chosen
// for an earlier print is kept, and each later batch goes beside it and says so.
TEST_F(BatchPrintTest, LaterBatchesKeepTheDialogsChoicesAndTheChosenPdfFile)
{
    test::FakePlatform fakes;
    QWidget mainWindow;
    PrintTarget target {PrintTarget::Kind::Queue, QStringLiteral("Office")};
    // One printer object serves both calls below, and the dialog's choice is kept from the first
    // to the second, while the lambda goes on returning "Office".
    BatchPrinter print = makeBatchPrinter(output, fakes.messages, fakes.clock, WorkingFolder(work.path()),
                                          [&] { return target; }, &mainWindow);
    BatchPrintRequest request;
    request.paths = SavedLabelPaths(saveLabels(SavedLabelKind::Small, 2));
    request.showPrinterSetup = true;
    const QueueChoices chosen {2, -1, {QStringLiteral("InputSlot"), QStringLiteral("Manual")}};
    output.scriptSetUp(PrintTarget {PrintTarget::Kind::Queue, QStringLiteral("Labels"), chosen});
    (void)print(request);
    // No dialog this time: "Labels" and its choices must come from the first batch.
    request.showPrinterSetup = false;
    (void)print(request);
    ASSERT_EQ(output.jobs().size(), 2);
    for (const auto &job : output.jobs()) {
        EXPECT_EQ(job.destination, QStringLiteral("Labels"));
        EXPECT_EQ(job.choices, chosen);
    }

    // The print options chose "sheet.pdf" and printed into it.
    work.write("out/sheet.pdf", "an earlier print");
    target = PrintTarget {PrintTarget::Kind::PdfFile, work.file("out/sheet.pdf")};
    // Built anew so that it starts from target, without the choice made in the dialog for the
    // printer above.
    BatchPrinter intoPdf = makeBatchPrinter(output, fakes.messages, fakes.clock, WorkingFolder(work.path()),
                                            [&] { return target; }, &mainWindow);
    // sheet.pdf is taken, so the first batch goes to sheet-2.pdf and the next to sheet-3.pdf:
    // neither writes over an earlier print.
    for (const char *written : {"out/sheet-2.pdf", "out/sheet-3.pdf"}) {
        SCOPED_TRACE(written);
        fakes.messages.clear();
        fakes.messages.script({A::Ok});
        (void)intoPdf(request);
        EXPECT_EQ(output.jobs().back().destination, work.file(QString::fromLatin1(written)));
        EXPECT_EQ(fakes.messages.texts(),
                  QStringList {batchPdfWrittenBesideMessage(target.name, work.file(QString::fromLatin1(written)))});
        EXPECT_TRUE(fakes.messages.texts().front().contains(QStringLiteral("sheet.pdf")));
    }
    EXPECT_EQ(work.read("out/sheet.pdf"), QByteArray("an earlier print"));

    // Copies set in the dialog for a PDF file: the file holds one, and the user is told.
    request.showPrinterSetup = true;
    const PrintTarget threeCopies {PrintTarget::Kind::PdfFile, work.file("out/three.pdf"), QueueChoices {3, -1, {}}};
    // A file picked in the dialog itself is used under its own name, not numbered beside it.
    output.scriptSetUp(threeCopies);
    const QString note =
        QStringLiteral("\n\nThe PDF file holds one copy: print it 3 times for the 3 copies set in the printer dialog.");
    fakes.messages.clear();
    fakes.messages.script({A::Ok});
    (void)intoPdf(request);
    EXPECT_EQ(output.jobs().back().destination, work.file("out/three.pdf"));
    EXPECT_EQ(fakes.messages.texts(), QStringList {batchPdfWrittenMessage(work.file("out/three.pdf")) + note});
}
