// `tarnwick-batch print` run as the program on a temporary working folder, its PDF read back
// with poppler.

#include "printing/pdf_readback.h"
#include "printing/saved_label_file.h"

#include "support/qt_printers.h"
#include "support/temp_folder.h"
#include "support/template_fixture.h"

#include <QProcess>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace tw;

namespace {

const QString S = QString::fromLatin1(" \x7f ");

struct PrintRun
{
    int exitCode = -1;
    QString errors;
};

PrintRun runPrint(const QStringList &arguments)
{
    QProcess process;
    process.setProgram(QStringLiteral(TARNWICK_BATCH_PROGRAM));
    process.setArguments(QStringList {QStringLiteral("print")} + arguments);
    // Without a display the program must find its way to the offscreen platform itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start();
    PrintRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A label whose catalogue text stands left aligned at (300, 100) of the label, so that its
// printed place is the text box's.
SavedLabel savedLabel(const QString &catalogue)
{
    SavedLabel label;
    label.boxWidthTwips = twipsFromMm(70);
    label.boxHeightTwips = twipsFromMm(45);
    label.textColor = 0;
    label.backgroundColor = 16777215;
    for (int i = 0; i < fieldCount; ++i) {
        TextField &f = label.fields[size_t(i)];
        f.fontName = QStringLiteral("Arial");
        f.fontSize = 10;
        f.alignment = int(Alignment::Left);
        f.top = 100 + 300 * i;
        f.left = 300;
        f.width = 2000;
        f.height = 260;
        f.text = i == 0 ? catalogue : QString();
        f.visible = i == 0;
    }
    return label;
}

class BatchPrintCommand : public ::testing::Test
{
protected:
    BatchPrintCommand()
    {
        test::writeTemplate(work, QStringLiteral("T"));
        work.write("twl.ini", test::settingsFile(5, -1, "T"));
        work.write("offset.amt", "8\r\n8\r\n0\r\n");
    }

    QString save(const QString &catalogue, const QString &templateName = QStringLiteral("T"))
    {
        const QString name = templateName + S + catalogue + S + "Rag";
        work.write("small/" + name, composeSavedLabel(savedLabel(catalogue)));
        return work.file("small/" + name);
    }

    QStringList common() const { return {"--working", work.path(), "--small"}; }

    test::TempFolder work;
};

} // namespace

TEST_F(BatchPrintCommand, PrintsTheFolderIntoAPdfWhereTheSheetPutsEachLabel)
{
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths.append(save(QStringLiteral("C%1").arg(100 + i)));

    const QString pdf = work.file("out/labels.pdf");
    QDir().mkpath(work.file("out"));
    const PrintRun run = runPrint(common() + QStringList {"--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("sheet 1 of 2")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("sheet 2 of 2"));
    // Kept unless asked otherwise.
    for (const QString &p : paths)
        EXPECT_TRUE(QFileInfo::exists(p));

    const auto text = test::readPdfText(pdf);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->pages, 2);
    struct Place
    {
        const char *word;
        int page;
        int left, top; // the label's corner in twips
    };
    // Offset 8 from offset.amt: each label at its row top.
    const Place places[] = {
        {"C100", 1, 1440, 480}, {"C103", 1, 7200, 3360}, {"C109", 1, 7200, 12000}, {"C110", 2, 1440, 480}, {"C111", 2, 7200, 480},
    };
    for (const Place &p : places) {
        SCOPED_TRACE(p.word);
        const QList<test::PdfWord> found = text->find(QString::fromLatin1(p.word));
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0].page, p.page);
        // The text box: 100 twips left of the field and 20 below it; the glyphs a little inside.
        const double boxLeft = (p.left + 300 - 100) / 20.0;
        const double boxTop = (p.top + 100 + 20) / 20.0;
        EXPECT_GE(found[0].xMin, boxLeft - 0.5);
        EXPECT_LE(found[0].xMin, boxLeft + 4);
        EXPECT_GE(found[0].yMin, boxTop - 2);
        EXPECT_LE(found[0].yMin, boxTop + 4);
    }
    // The template's picture is embedded once for its twelve uses.
    const auto images = test::pdfImages(pdf);
    ASSERT_TRUE(images);
    EXPECT_EQ(images->uses, 12);
    EXPECT_EQ(images->embedded, 1);

    // Named by a pattern, offset given: three labels, 160 twips (8 points) lower.
    const QString some = work.file("some.pdf");
    ASSERT_EQ(runPrint(common() + QStringList {"T*C10[3-5]*", "--pdf", some, "--offset", "0"}).exitCode, 0);
    const auto three = test::readPdfText(some);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->pages, 1);
    EXPECT_EQ(three->words.size(), 3);
    ASSERT_EQ(three->find("C103").size(), 1);
    // C103 is now in slot 0, where C100 stood, C104 beside it and C105 one row (2880 twips) lower.
    EXPECT_EQ(three->find("C104").front().yMin, three->find("C103").front().yMin);
    EXPECT_NEAR(three->find("C105").front().yMin - three->find("C103").front().yMin, 144, 0.05);
    EXPECT_NEAR(three->find("C103").front().yMin - text->find("C100").front().yMin, 8, 0.05);
    EXPECT_NEAR(three->find("C103").front().xMin, text->find("C100").front().xMin, 0.05);
}

TEST_F(BatchPrintCommand, FillsTheSheetInTheSavedLabelWindowsCaseBlindOrder)
{
    for (const char *catalogue : {"Beta", "QRS_100b", "Zeta", "_x", "alpha", "qrs_100a"})
        save(QString::fromLatin1(catalogue));
    const QString pdf = work.file("order.pdf");
    const PrintRun run = runPrint(common() + QStringList {"--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const auto text = test::readPdfText(pdf);
    ASSERT_TRUE(text);
    // Slot k stands in column k mod 2 and row k div 2, rows 2880 twips (144 points) apart.
    const char *const slots[] = {"_x", "alpha", "Beta", "qrs_100a", "QRS_100b", "Zeta"};
    const QList<test::PdfWord> first = text->find(QString::fromLatin1(slots[0]));
    ASSERT_EQ(first.size(), 1);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(slots[k]);
        const QList<test::PdfWord> found = text->find(QString::fromLatin1(slots[k]));
        ASSERT_EQ(found.size(), 1);
        EXPECT_NEAR(found[0].xMin - first[0].xMin, (k % 2) * (7200 - 1440) / 20.0, 0.5);
        EXPECT_NEAR(found[0].yMin - first[0].yMin, (k / 2) * 144.0, 0.5);
    }
}

TEST_F(BatchPrintCommand, BadInputExitsNonZeroWithAClearMessage)
{
    save("C1");
    const QString pdf = work.file("x.pdf");
    struct Case
    {
        QStringList arguments;
        int exitCode;
        QString message;
    };
    const Case cases[] = {
        {{"--working", work.file("nowhere"), "--small", "--pdf", pdf}, 2, "there is no working folder"},
        {{"--working", work.path(), "--large", "--pdf", pdf}, 2, "no large labels have been saved"},
        {common() + QStringList {"Z*", "--pdf", pdf}, 2, "no saved label in"},
        {common() + QStringList {"T" + S + "C1" + S + "Rag", "nothing", "--pdf", pdf}, 2, "matches \"nothing\""},
        {common() + QStringList {"--printer", "NoSuchQueue"}, 2, "there is no printer queue \"NoSuchQueue\""},
        {common(), 1, "give one of --pdf and --printer"},
        {{"--working", work.path(), "--small", "--large", "--pdf", pdf}, 1, "give one of --small and --large"},
        {common() + QStringList {"--pdf", pdf, "--offset", "x"}, 1, "--offset takes a whole number"},
        {common() + QStringList {"--pdf", work.file("no/such/folder/x.pdf")}, 4, "could not be printed into"},
        // The first position is one of the stock's, counted from 1.
        {common() + QStringList {"--pdf", pdf, "--first", "0"}, 1, "has positions 1 to 10: there is no position 0"},
        {common() + QStringList {"--pdf", pdf, "--first", "11"}, 1, "there is no position 11"},
        {common() + QStringList {"--pdf", pdf, "--sheet", "Avery L7165", "--first", "9"}, 1,
         "\"Avery L7165\" has positions 1 to 8: there is no position 9"},
        {common() + QStringList {"--pdf", pdf, "--first", "two"}, 1, "there is no position"},
        {common() + QStringList {"--pdf", pdf, "--sheet", "Nonesuch 1"}, 2, "there is no sheet stock \"Nonesuch 1\""},
        {common() + QStringList {"--pdf", pdf, "--sheet", "Avery 8254"}, 2, "takes labels higher than 50 mm only"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const PrintRun run = runPrint(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(work.exists("small/T" + S + "C1" + S + "Rag"));
}

// On an A4 stock, from the position asked: the first sheet from there, the next from its first,
// each label centred in its sticker from the paper's corner, the PDF's correction added.
TEST_F(BatchPrintCommand, SheetAndFirstPutTheLabelsOnTheStockFromThatPosition)
{
    for (int i = 0; i < 3; ++i)
        save(QStringLiteral("C%1").arg(200 + i));
    work.write("calibration.txt", "pdf|Avery L7165|1.5|0\r\nOffice|Avery L7165|9|9\r\n");
    const QString pdf = work.file("a4.pdf");
    const PrintRun run = runPrint(common() + QStringList {"--pdf", pdf, "--sheet", "Avery L7165", "--first", "8"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const auto text = test::readPdfText(pdf);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->pages, 2);
    EXPECT_NEAR(text->pageWidth, 595.3, 0.5);
    EXPECT_NEAR(text->pageHeight, 841.9, 0.5);
    const double mm = 72 / 25.4;
    struct Place
    {
        const char *word;
        int page;
        int column, row; // of Avery L7165: x0 4.67, y0 13.04, dx 101.64, dy 67.73 mm
    };
    const Place places[] = {{"C200", 1, 1, 3}, {"C201", 2, 0, 0}, {"C202", 2, 1, 0}};
    for (const Place &p : places) {
        SCOPED_TRACE(p.word);
        const QList<test::PdfWord> found = text->find(QString::fromLatin1(p.word));
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0].page, p.page);
        // The 70 x 45 mm label centred in the 99.1 x 67.7 mm sticker, 1.5 mm to the right; the
        // text box 200 twips in and 120 down from the label's corner.
        const double boxLeft = (4.67 + p.column * 101.64 + (99.1 - 70) / 2 + 1.5) * mm + 10;
        const double boxTop = (13.04 + p.row * 67.73 + (67.7 - 45) / 2) * mm + 6;
        EXPECT_GE(found[0].xMin, boxLeft - 0.5);
        EXPECT_LE(found[0].xMin, boxLeft + 4);
        EXPECT_GE(found[0].yMin, boxTop - 2);
        EXPECT_LE(found[0].yMin, boxTop + 4);
    }
}

// A label larger than the stock's stickers is left out and kept; the message names both sizes.
TEST_F(BatchPrintCommand, ALabelLargerThanTheStickerIsLeftOut)
{
    save("C1");
    SavedLabel wide = savedLabel("C2");
    wide.boxWidthTwips = twipsFromMm(100);
    const QString name = "T" + S + "C2" + S + "Rag";
    work.write("small/" + name, composeSavedLabel(wide));
    const QString pdf = work.file("wide.pdf");
    const PrintRun run = runPrint(common() + QStringList {"--pdf", pdf, "--sheet", "Avery L7165", "--delete-printed"});
    EXPECT_EQ(run.exitCode, 3) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("The label (100.0 x 45.0 mm) is larger than the stickers of the sheet \"Avery L7165\" "
                                    "(99.1 x 67.7 mm)"))
        << run.errors.toStdString();
    EXPECT_TRUE(work.exists("small/" + name));
    EXPECT_FALSE(work.exists("small/T" + S + "C1" + S + "Rag"));
    const auto text = test::readPdfText(pdf);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("C1").size(), 1);
    EXPECT_TRUE(text->find("C2").isEmpty());
}

TEST_F(BatchPrintCommand, DeletePrintedKeepsTheUnreadableLabelAndExitsNonZero)
{
    const QStringList printed {save("C1"), save("C2"), save("C3")};
    const QString unreadable = save("C9", QStringLiteral("Gone")); // its template is not there
    const QString pdf = work.file("out.pdf");

    // Without --delete-printed every file stays; the label left out is named.
    PrintRun run = runPrint(common() + QStringList {"--pdf", pdf});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.errors.contains("Gone | C9 | Rag: the picture of the template Gone cannot be read")) << run.errors.toStdString();
    for (const QString &p : printed + QStringList {unreadable})
        EXPECT_TRUE(QFileInfo::exists(p));

    run = runPrint(common() + QStringList {"--pdf", pdf, "--delete-printed"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.errors.contains("3 printed labels deleted")) << run.errors.toStdString();
    for (const QString &p : printed)
        EXPECT_FALSE(QFileInfo::exists(p));
    EXPECT_TRUE(QFileInfo::exists(unreadable));
    const auto text = test::readPdfText(pdf);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->pages, 1);
    EXPECT_EQ(text->find("C9").size(), 0);
    EXPECT_EQ(text->find("C3").size(), 1);

    // A path into the folder, as the shell expands "small/T*", names its label.
    const QString again = save("C4");
    run = runPrint(common() + QStringList {again, "--pdf", pdf, "--delete-printed"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("1 label printed on 1 sheet")) << run.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(again));
    EXPECT_TRUE(QFileInfo::exists(unreadable));

    // Only the unreadable one left: nothing can be printed, and nothing is written.
    QFile::remove(pdf);
    run = runPrint(common() + QStringList {"--pdf", pdf, "--delete-printed"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(QFileInfo::exists(unreadable));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// Which labels print, and in which slot: the folder's in the saved-label lists' case-blind
// order (accented names after Z, each case pair upper first), a label that cannot be read
// leaving its slot empty; names given on the command line in any order and form print in
// that order too, each once; --delete-printed takes exactly those that printed.
TEST_F(BatchPrintCommand, PrintsExactlyTheChosenLabelsInTheListsOrderWithTheUnreadableSkipped)
{
    for (const QString &catalogue : {QStringLiteral("zebra"), QStringLiteral("beta"), QStringLiteral("\u00f6lrolle"),
                                     QStringLiteral("Eclair"), QStringLiteral("BETA"), QStringLiteral("\u00e9clair"),
                                     QStringLiteral("Beta"), QStringLiteral("\u00d6lrolle"), QStringLiteral("eclair"),
                                     QStringLiteral("\u00c9clair")})
        save(catalogue);
    save("lost", QStringLiteral("Gone")); // its template is not there
    work.write("small/T" + S + "junk" + S + "Rag", "no saved label");

    // Where each word printed, as "page:slot" (slot k in column k mod 2, row k div 2).
    const auto slots = [](const test::PdfText &text) {
        QStringList out;
        for (const test::PdfWord &w : text.words) {
            const int column = w.xMin < 7200 / 20.0 ? 0 : 1;
            const int row = int(std::lround((w.yMin - (480 + 100 + 20) / 20.0) / 144));
            out.append(QStringLiteral("%1:%2:%3").arg(w.text).arg(w.page).arg(row * 2 + column));
        }
        std::sort(out.begin(), out.end());
        return out;
    };

    const QString all = work.file("all.pdf");
    PrintRun run = runPrint(common() + QStringList {"--pdf", all});
    EXPECT_EQ(run.exitCode, 3) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("Gone | lost | Rag: the picture of the template Gone cannot be read")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("T | junk | Rag: the saved label cannot be read")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("10 labels printed on 2 sheets")) << run.errors.toStdString();
    auto text = test::readPdfText(all);
    ASSERT_TRUE(text);
    QStringList expected {"BETA:1:1",     "Beta:1:2",      "beta:1:3",      "Eclair:1:4",     "eclair:1:5",
                          "zebra:1:7",    "\u00c9clair:1:8", "\u00e9clair:1:9", "\u00d6lrolle:2:0", "\u00f6lrolle:2:1"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(slots(*text), expected);

    // Named in another order, as a path, by a pattern and twice; the unreadable one named too.
    const QString some = work.file("some.pdf");
    run = runPrint(common() + QStringList {"T" + S + "zebra" + S + "Rag", "Gone" + S + "lost" + S + "Rag", "T*clair*",
                                           work.file("small/T" + S + "BETA" + S + "Rag"), "T" + S + "zebra" + S + "Rag",
                                           "--pdf", some, "--delete-printed"});
    EXPECT_EQ(run.exitCode, 3) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("6 labels printed on 1 sheet")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("6 printed labels deleted")) << run.errors.toStdString();
    text = test::readPdfText(some);
    ASSERT_TRUE(text);
    expected = QStringList {"BETA:1:1",      "Eclair:1:2",      "eclair:1:3",
                            "zebra:1:4",     "\u00c9clair:1:5", "\u00e9clair:1:6"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(slots(*text), expected);
    EXPECT_EQ(savedLabelNames(work.file("small")),
              (QStringList {"Gone" + S + "lost" + S + "Rag", "T" + S + "Beta" + S + "Rag", "T" + S + "beta" + S + "Rag",
                            "T" + S + "junk" + S + "Rag", "T" + S + "\u00d6lrolle" + S + "Rag",
                            "T" + S + "\u00f6lrolle" + S + "Rag"}));

    // A name is its exact name: another case of a label there names nothing, and nothing prints.
    const QString none = work.file("none.pdf");
    run = runPrint(common() + QStringList {"T" + S + "BETA" + S + "Rag", "T" + S + "\u00f6LROLLE" + S + "Rag", "--pdf", none});
    EXPECT_EQ(run.exitCode, 2) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("matches \"T | \u00f6LROLLE | Rag\"")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("matches \"T | BETA | Rag\"")) << run.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(none));
}
