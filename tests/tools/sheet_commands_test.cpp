// `tarnwick-batch sheets` and `tarnwick-batch calibration-sheet` run as the program on a
// temporary working folder, the sheet read back with poppler.

#include "printing/pdf_readback.h"

#include "document/value_forms.h"

#include "support/temp_folder.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace tw;

namespace {

// What one run of the program left behind. exitCode stays -1 when the program could not be
// started, crashed or ran out of time, so a check for 0, 1 or 2 fails then.
struct BatchRun
{
    int exitCode = -1;
    QString out;
    QString errors;
};

// Blocks until the program ends, at most 60 seconds, and keeps its output and its errors apart.
// After a failed run both texts are empty.
BatchRun runBatch(const QStringList &arguments)
{
    QProcess process;
    process.setProgram(QStringLiteral(TARNWICK_BATCH_PROGRAM));
    process.setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables the program has neither a display nor a chosen Qt platform plugin,
    // so the commands must work from a plain console or a service.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start();
    BatchRun run;
    // A failed start and a timeout both make waitForFinished return false; a crash is told by
    // exitStatus, since its exit code means nothing.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

TEST(SheetsCommand, ListsTheBuiltInStocksAndTheWorkingFoldersOwn)
{
    test::TempFolder work;
    work.write("sheets/mixed-templates.xml",
               readWholeFile(test::dataFile("sheets/mixed-templates.xml")).value_or(QByteArray()));
    // Cut off in the middle of a tag: the run must still end with 0, list the other stocks and
    // name this file once among the errors.
    work.write("sheets/broken.xml", "<Glabels-templates><Template");
    const BatchRun run = runBatch({"sheets", "--working", work.path()});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 9);
    // Tab-separated: the stock, its paper, the label's size and the number of labels on a sheet.
    EXPECT_EQ(lines.mid(0, 4), QStringList({"Avery 8253\tUS-Letter\t101.6 x 50.8 mm\t10",
                                            "Avery 8254\tUS-Letter\t101.6 x 84.7 mm\t6",
                                            "Avery L7165\tA4\t99.1 x 67.7 mm\t8", "Avery L7169\tA4\t99.1 x 139.0 mm\t4"}));
    EXPECT_TRUE(lines.contains("Roller R100\tA4\t99.1 x 57.0 mm\t10"));
    EXPECT_TRUE(lines.contains("Roller R100-B\tA4\t99.1 x 57.0 mm\t10"));
    EXPECT_TRUE(lines.contains("Roller R300\tOther (101.6 x 152.4 mm)\t88.9 x 25.4 mm\t5"));
    // The file's "Avery 8253" is not listed a second time.
    EXPECT_EQ(lines.filter(QRegularExpression("^Avery 8253\t")).size(), 1);
    EXPECT_EQ(run.errors.count("broken.xml"), 1) << run.errors.toStdString();

    // A missing working folder gives 2, as an unknown stock does in the next test; leaving out
    // --sheet gives 1.
    EXPECT_EQ(runBatch({"sheets", "--working", work.file("nowhere")}).exitCode, 2);
}

// The sheet shows the stock and the output named and each sticker numbered at its centre; the
// output's correction moves all of it.
TEST(CalibrationSheetCommand, PrintsTheStockWhereItsLabelsLandWithTheCorrection)
{
    test::TempFolder work;
    const QString plain = work.file("plain.pdf");
    BatchRun run = runBatch({"calibration-sheet", "--working", work.path(), "--sheet", "Avery L7165", "--pdf", plain});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const auto sheet = test::readPdfText(plain);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->pages, 1);
    // A4 in points: 210 mm x 72 / 25.4 = 595.3 and 297 mm x 72 / 25.4 = 841.9.
    EXPECT_NEAR(sheet->pageWidth, 595.3, 0.5);
    EXPECT_NEAR(sheet->pageHeight, 841.9, 0.5);
    EXPECT_EQ(sheet->find("L7165").size(), 1);
    EXPECT_EQ(sheet->find("pdf").size(), 1);
    // Sticker 8's number stands just right of and below its centre: 4.67 + 101.64 + 99.1 / 2 mm
    // across, 13.04 + 3 x 67.73 + 67.7 / 2 mm down.
    const double mm = 72 / 25.4;
    // The text "8" may stand elsewhere on the sheet too, so one word at the right place is enough.
    const QList<test::PdfWord> eight = sheet->find("8");
    ASSERT_FALSE(eight.isEmpty());
    bool found = false;
    for (const test::PdfWord &w : eight) {
        // Sticker 8 is in the second column and fourth row. The 1 mm added is the number's
        // distance from the centre: 156.86 mm is 444.6 points across, and 251.08 mm is 711.7
        // points down.
        const double x = (4.67 + 101.64 + 99.1 / 2 + 1) * mm;
        const double y = (13.04 + 3 * 67.73 + 67.7 / 2 + 1) * mm;
        found = found || (std::abs(w.xMin - x) < 2 && std::abs(w.yMin - y) < 3);
    }
    EXPECT_TRUE(found);

    // Output, stock, then the correction in millimetres across and down: 2 moves to the right,
    // -1.5 moves up.
    work.write("calibration.txt", "pdf|Avery L7165|2|-1.5\r\n");
    const QString moved = work.file("moved.pdf");
    run = runBatch({"calibration-sheet", "--working", work.path(), "--sheet", "Avery L7165", "--pdf", moved});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const auto second = test::readPdfText(moved);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->find("L7165").size(), 1);
    // The same word is compared on both sheets, so its own place drops out: 2 mm is 5.67 points,
    // -1.5 mm is -4.25 points.
    EXPECT_NEAR(second->find("L7165")[0].xMin - sheet->find("L7165")[0].xMin, 2 * mm, 0.1);
    EXPECT_NEAR(second->find("L7165")[0].yMin - sheet->find("L7165")[0].yMin, -1.5 * mm, 0.1);

    const BatchRun unknown = runBatch({"calibration-sheet", "--working", work.path(), "--sheet", "Nonesuch", "--pdf", moved});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.errors.contains("there is no sheet stock \"Nonesuch\""));
    EXPECT_EQ(runBatch({"calibration-sheet", "--working", work.path(), "--pdf", moved}).exitCode, 1);
}
