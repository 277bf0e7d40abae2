// The utility sheets end to end: drawn into a PDF by the real printer seam, and printed on
// the machine's cups-pdf queue, then read back with poppler.

#include "cups_queue.h"
#include "pdf_readback.h"
#include "platform/print_output.h"
#include "printing/utility_sheets.h"
#include "support/qt_printers.h"
#include "support/temp_folder.h"
#include "platform/ui/system_print_output.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPrinterInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace tw::test {
namespace {

// Poppler's coordinates start at the paper's corner; the drawing's at the printable area's,
// a quarter inch in.
constexpr double marginPoints = printableMarginInches * 72;

// Checks one word from each of the four text lines against its place in inches, converted at 72
// points to the inch and shifted by the origin. With the quarter-inch margin as origin, "Cut" is
// expected at x = 18 + 216 = 234 points, and its top between 377 and 384.
void expectLeaderTexts(const PdfText &text, double originX, double originY)
{
    const std::pair<const char *, double> rows[] = {{"Cut", 5.0}, {"a", 5.5}, {"ensure", 6.0}, {"placement", 6.5}};
    for (const auto &[word, y] : rows) {
        const QList<PdfWord> found = text.find(QString::fromLatin1(word));
        // A fatal assertion in a helper leaves only the helper: the remaining words go unchecked,
        // but the calling test carries on.
        ASSERT_FALSE(found.isEmpty()) << word;
        const PdfWord &w = found.first();
        SCOPED_TRACE(testing::Message() << word << " at " << w.xMin << "," << w.yMin);
        // "ensure" is the second word of its line, after "to", so its left edge is not the line's
        // start at 3 inches. Its height is still checked.
        if (QLatin1String(word) != QLatin1String("ensure")) {
            EXPECT_NEAR(w.xMin, originX + 3.0 * 72, 2.5);
        }
        // The text's top is the plotted point's height; the glyphs start a little below it.
        EXPECT_GE(w.yMin, originY + y * 72 - 1);
        EXPECT_LE(w.yMin, originY + y * 72 + 6);
    }
}

TEST(UtilitySheetsPdf, RollLeaderOnLegalPaperWithItsTextsInPlace)
{
    TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("leader.pdf"));
    SystemPrintOutput output;
    const PrintOutcome outcome = output.writeDrawingPdf(pdf, rollLeaderTemplate(), QStringLiteral("Roll leader template"));
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    const auto text = readPdfText(pdf);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->pages, 1);
    // Legal paper in points: 8.5 x 72 = 612 wide and 14 x 72 = 1008 high.
    EXPECT_NEAR(text->pageWidth, 612, 0.5);
    EXPECT_NEAR(text->pageHeight, 1008, 0.5);
    expectLeaderTexts(*text, marginPoints, marginPoints);
}

TEST(UtilitySheetsPdf, AnUnwritablePdfIsAFailure)
{
    SystemPrintOutput output;
    // The folder does not exist, so the file cannot be created. The failure has to come back in
    // the outcome's ok flag.
    EXPECT_FALSE(output.writeDrawingPdf(QStringLiteral("/nonexistent-folder/x.pdf"), boxEndCap(10, 35), QStringLiteral("x")).ok);
}

TEST(UtilitySheetsPdf, SwatchColoursOnThePrintedPage)
{
    TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("swatches.pdf"));
    const QImage sheet =
        QImageReader(swatchSheetPicturePath(WorkingFolder(QStringLiteral(TARNWICK_SAMPLE_WORKFILES)))).read();
    ASSERT_FALSE(sheet.isNull());
    SystemPrintOutput output;
    ASSERT_TRUE(output.writePdf(pdf, {swatchSheetPage(sheet)}, QStringLiteral("Background swatches")).ok);

    // At 96 dots per inch one dot is one pixel of the sheet, the sheet at the paper's corner.
    ASSERT_TRUE(runTool(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                         folder.file(QStringLiteral("page"))}));
    const QImage page(folder.file(QStringLiteral("page.png")));
    ASSERT_EQ(page.size(), QSize(816, 1056)); // US Letter
    const int lefts[4] = {8, 171, 333, 498};
    const int tops[11] = {33, 105, 181, 258, 333, 410, 483, 556, 627, 701, 775};
    struct Probe
    {
        int row, column;
        QColor colour;
    };
    for (const Probe &p : {Probe{0, 0, QColor(255, 236, 191)}, Probe{3, 2, QColor(222, 217, 225)},
                           Probe{6, 1, QColor(235, 237, 233)}, Probe{10, 3, QColor(255, 233, 220)}}) {
        const QColor seen = page.pixelColor(lefts[p.column] + 100, tops[p.row] + 12);
        EXPECT_LE(std::abs(seen.red() - p.colour.red()) + std::abs(seen.green() - p.colour.green())
                      + std::abs(seen.blue() - p.colour.blue()),
                  3)
            << p.row << "," << p.column << " is " << seen.name().toStdString();
    }
}

using UtilitySheetsCups = CupsQueueTest;

TEST_F(UtilitySheetsCups, RollLeaderThroughTheRealQueue)
{
    QueueFiles files(folder);
    const QString jobName = QStringLiteral("tarnwick-leader-%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    SystemPrintOutput output;
    const PrintOutcome outcome = output.printDrawing(queue, rollLeaderTemplate(), jobName);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();

    std::string why;
    const auto text = files.await(
        [&](const QString &name) { return name.contains(jobName); },
        [](const PdfText &read) { return read.pages > 0 && !read.find(QStringLiteral("placement")).isEmpty(); },
        QStringLiteral("the job ") + jobName, why);
    ASSERT_TRUE(text) << why;
    EXPECT_EQ(text->pages, 1);
    EXPECT_NEAR(text->pageHeight, 1008, 0.5); // legal paper
    // The queue's printable area decides the origin; the lines of text keep their spacing.
    const QList<PdfWord> first = text->find(QStringLiteral("Cut"));
    const QList<PdfWord> last = text->find(QStringLiteral("placement"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(last.isEmpty());
    EXPECT_NEAR(last[0].yMin - first[0].yMin, 1.5 * 72, 1.0);
}

} // namespace
} // namespace tw::test
