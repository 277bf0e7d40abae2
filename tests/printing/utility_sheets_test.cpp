/*
 * Checks the utility sheets as data, before any printer is involved: most tests build a drawing
 * and compare its items by kind, order and position. A made-up text measure stands in for real
 * fonts, so line breaks and cuts come out the same on every machine. The swatch sheet is the
 * exception, since it is a picture and is rendered to pixels for its check.
 */
#include "printing/utility_sheets.h"

#include "platform/page_renderer.h"

#include <QImageReader>

#include <gtest/gtest.h>

namespace tw {
namespace {

using Kind = DrawingItem::Kind;

// Fixed widths: every character of a "Wide" font is 100 twips, of any other font 50; a line
// is 200 twips high.
QSizeF fixedMeasure(const QString &text, const DrawingFont &font)
{
    // The name alone decides the width, so a test picks a wide or a narrow font by what it calls
    // it.
    const double perCharacter = font.name.startsWith(QLatin1String("Wide")) ? 100 : 50;
    return {perCharacter * double(text.size()), 200};
}

TEST(FontSampleSheet, NamesRightAlignedInThirtyCharactersAndSamplesCutToFit)
{
    const QString longName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghi"); // 35 characters
    ASSERT_EQ(longName.size(), 35);
    const Drawing sheet = fontSampleSheet({QStringLiteral("Narrow"), longName, QStringLiteral("Wide Gothic")}, fixedMeasure);
    const QList<DrawingItem> texts = sheet.itemsOf(Kind::Text);
    // One "~" first, then two items for each of the three fonts: names at 1, 3 and 5, samples at
    // 2, 4 and 6.
    ASSERT_EQ(texts.size(), 7);
    EXPECT_EQ(texts[0].text, QStringLiteral("~"));

    // Name column in Courier New 9 points, then the sample in its own font at 12 points.
    EXPECT_EQ(texts[1].text, QString(24, QLatin1Char(' ')) + QStringLiteral("Narrow  "));
    EXPECT_EQ(texts[1].font, (DrawingFont{QStringLiteral("Courier New"), 9, false, false, false}));
    // Of 35 characters the first five are dropped and the last 30 kept, followed by the same two
    // spaces that end a short name.
    EXPECT_EQ(texts[3].text, QStringLiteral("FGHIJKLMNOPQRSTUVWXYZabcdefghi  "));
    EXPECT_EQ(texts[3].text.size(), 32);
    EXPECT_EQ(texts[2].font, (DrawingFont{QStringLiteral("Narrow"), 12, false, false, false}));

    // 127 characters at 50 twips fit within 7000; at 100 twips only 70 do.
    ASSERT_EQ(fontSampleText().size(), 127);
    EXPECT_EQ(texts[2].text, fontSampleText());
    // 127 characters would take 12700 twips; 70 take exactly 7000, so a sample that just reaches
    // the limit still fits.
    EXPECT_EQ(texts[6].text, fontSampleText().left(70));

    // The sample stands behind the name on the same line; the next font starts a new line.
    EXPECT_EQ(texts[2].from.y(), texts[1].from.y());
    // Positions are in inches: the name's 32 characters at 50 twips make 1600 twips, about 1.11
    // inches.
    EXPECT_DOUBLE_EQ(texts[2].from.x(), 32 * 50 / twipsPerInch);
    EXPECT_DOUBLE_EQ(texts[3].from.x(), 0);
    EXPECT_GT(texts[3].from.y(), texts[2].from.y());
}

TEST(FontSampleSheet, ALongFontListGoesOnToMorePages)
{
    QStringList fonts;
    for (int i = 0; i < 100; ++i)
        fonts << QStringLiteral("Font %1").arg(i, 3, 10, QLatin1Char('0'));
    const Drawing sheet = fontSampleSheet(fonts, fixedMeasure);
    // Letter paper less its margins is 15120 twips high: 75 lines of 200 twips a page.
    ASSERT_EQ(sheet.pages.size(), 2);
    // The "~" and two items for each of 100 fonts; the second page does not repeat the "~".
    EXPECT_EQ(sheet.itemsOf(Kind::Text).size(), 201);
    EXPECT_EQ(sheet.pages[1].first().from, QPointF(0, 0));
    // The lower edge of a line counts, not its top: a 75th line ends at 15000 twips, a 76th would
    // end at 15200.
    for (const DrawingItem &text : sheet.itemsOf(Kind::Text))
        EXPECT_LE(text.from.y() * twipsPerInch + 200, 15120) << text.text.toStdString();
}

TEST(RollLeaderTemplate, LegalPaperFourLinesAndFourTextsInInches)
{
    const Drawing sheet = rollLeaderTemplate(fixedMeasure);
    EXPECT_EQ(sheet.unit, DrawingUnit::Inches);
    EXPECT_EQ(sheet.paper, QPageSize::Legal);
    ASSERT_EQ(sheet.pages.size(), 1);
    const QList<DrawingItem> lines = sheet.itemsOf(Kind::Line);
    ASSERT_EQ(lines.size(), 4);
    // The two slanting lines meet in the point at 0.5, 6.5. The edges at 0.85 and 12.15 both lie
    // 5.65 inches from it, so the point is centred.
    const std::pair<QPointF, QPointF> expected[] = {
        {{0.5, 6.5}, {5.0, 0.85}}, {{0.5, 6.5}, {5.0, 12.15}}, {{5.0, 0.85}, {8.0, 0.85}}, {{5.0, 12.15}, {8.0, 12.15}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].from, expected[i].first) << i;
        EXPECT_EQ(lines[i].to, expected[i].second) << i;
        EXPECT_EQ(lines[i].drawWidth, 3);
    }
    const QList<DrawingItem> texts = sheet.itemsOf(Kind::Text);
    ASSERT_EQ(texts.size(), 4);
    // The texts are compared letter for letter, the space that ends the first one included.
    const std::pair<double, const char *> rows[] = {
        {5.0, "Cut out this template and place over then end of "},
        {5.5, "a torn roll leader. Cut the leader using the template"},
        {6.0, "to ensure that the point is centered for proper"},
        {6.5, "placement of a new tab and ring."}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].from, QPointF(3.0, rows[i].first));
        EXPECT_EQ(texts[i].text, QString::fromLatin1(rows[i].second));
        EXPECT_EQ(texts[i].font, (DrawingFont{QStringLiteral("Times New Roman"), 14, true, false, false}));
    }
    EXPECT_EQ(sheet.itemsOf(Kind::Point).size(), 4);
}

TEST(BoxEndCap, RectanglesAndLinesInMillimetres)
{
    const Drawing small = boxEndCap(10, 35);
    EXPECT_EQ(small.unit, DrawingUnit::Millimetres);
    EXPECT_EQ(small.paper, QPageSize::Legal);
    const QList<DrawingItem> rects = small.itemsOf(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 2);
    // Both items of a rectangle are corners, not a corner and a size. The width is the entry plus
    // 40 mm, 10 + 40 = 50, and the height is the entry itself, 45 - 10 = 35.
    EXPECT_EQ(QRectF(rects[0].from, rects[0].to), QRectF(QPointF(50, 10), QPointF(100, 45)));
    // The narrow rectangle is as wide as the entry, starts 20 mm in from the wide one and reaches
    // 20 mm below it.
    EXPECT_EQ(QRectF(rects[1].from, rects[1].to), QRectF(QPointF(70, 10), QPointF(80, 65)));
    const QList<DrawingItem> lines = small.itemsOf(Kind::Line);
    ASSERT_EQ(lines.size(), 4);
    // The four lines run half a millimetre inside the rectangles' edges: 44.5 against 45, 70.5
    // against 70 and 79.5 against 80.
    EXPECT_EQ(lines[0].from, QPointF(50, 44.5));
    EXPECT_EQ(lines[0].to, QPointF(70.5, 44.5));
    EXPECT_EQ(lines[1].from, QPointF(79.5, 44.5));
    EXPECT_EQ(lines[1].to, QPointF(100, 44.5));
    EXPECT_EQ(lines[2].from, QPointF(70.5, 44.5));
    EXPECT_EQ(lines[2].to, QPointF(70.5, 65));
    EXPECT_EQ(lines[3].from, QPointF(79.5, 44.5));
    EXPECT_EQ(lines[3].to, QPointF(79.5, 65));

    const QList<DrawingItem> large = boxEndCap(100, 80).itemsOf(Kind::Rectangle);
    // The same rule at the largest entries: 100 + 40 = 140 wide, from 50 to 190, and 80 high, from
    // 10 to 90.
    EXPECT_EQ(QRectF(large[0].from, large[0].to), QRectF(QPointF(50, 10), QPointF(190, 90)));
}

TEST(BoxEndCap, EntriesAndTheirRanges)
{
    // No entry and an entry that is no number both become 0, which the range checks below refuse,
    // so bad input needs no check of its own.
    EXPECT_EQ(endCapEntry(std::nullopt), 0);
    EXPECT_EQ(endCapEntry(QStringLiteral("abc")), 0);
    EXPECT_EQ(endCapEntry(QStringLiteral(" 42.5 ")), 42.5);
    for (double w : {10.0, 55.0, 100.0})
        EXPECT_TRUE(endCapWidthAccepted(w)) << w;
    // Both ends of the range are accepted, and fractions are not rounded into it: 9.99 is refused.
    for (double w : {0.0, 9.0, 9.99, 101.0})
        EXPECT_FALSE(endCapWidthAccepted(w)) << w;
    for (double h : {35.0, 80.0})
        EXPECT_TRUE(endCapHeightAccepted(h)) << h;
    for (double h : {0.0, 34.0, 81.0})
        EXPECT_FALSE(endCapHeightAccepted(h)) << h;
}

TEST(SwatchSheet, TheStoredPictureAtFifteenTwipsPerPixel)
{
    const QImage sheet =
        QImageReader(swatchSheetPicturePath(WorkingFolder(QStringLiteral(TARNWICK_SAMPLE_WORKFILES)))).read();
    ASSERT_EQ(sheet.size(), QSize(657, 862));
    const PageCanvas page = swatchSheetPage(sheet);
    // 657 x 15 = 9855 and 862 x 15 = 12930; an inch of 1440 twips holds 96 pixels of 15.
    EXPECT_EQ(page.size, QSizeF(9855, 12930));
    ASSERT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.items[0].box, QRectF(0, 0, 9855, 12930));

    // Printed at 96 dots per inch, one page dot is one pixel of the sheet.
    const QImage printed = renderPageImage(page, 96);
    ASSERT_EQ(printed.size(), QSize(657, 862));
    struct Probe
    {
        int row, column;
        QColor colour;
    };
    const int lefts[4] = {8, 171, 333, 498};
    const int tops[11] = {33, 105, 181, 258, 333, 410, 483, 556, 627, 701, 775};
    const Probe probes[] = {{0, 0, QColor(255, 236, 191)}, {5, 2, QColor(202, 189, 166)},
                            {8, 0, QColor(224, 217, 201)}, {10, 3, QColor(255, 233, 220)}};
    for (const Probe &p : probes) {
        // The offsets move the probe from the swatch's corner into its area: row 5, column 2 is
        // read at 333 + 100, 410 + 12.
        const QPoint at(lefts[p.column] + 100, tops[p.row] + 12);
        EXPECT_EQ(printed.pixelColor(at), p.colour) << p.row << "," << p.column;
    }
}

} // namespace
} // namespace tw
