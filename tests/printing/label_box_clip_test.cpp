// What the page prints is what the label canvas shows: each label's own items end at its box,
// its texture covers it, colour 0 is black, a damaged offset moves it no further than a page.
// Pixel probes of rendered pages.

#include "platform/page_renderer.h"
#include "pixel_probes.h"
#include "printing/batch_sheets.h"
#include "printing/print_jobs.h"
#include "support/pictured_label.h"
#include "support/template_fixture.h"

#include <gtest/gtest.h>

namespace tw::test {
namespace {

bool isRed(QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }
bool isBlack(QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }

struct Label : PicturedLabel
{
    Label()
    {
        document = sampleDocument(35, 70);
        document.pictureWidthTwips = twipsFromMm(70); // 3969
        document.pictureHeightTwips = twipsFromMm(35);
        document.backgroundColor = colorValue(255, 255, 0);
        document.textColor = colorValue(255, 0, 0);
        for (TextField &f : document.fields)
            f.visible = false;
        setPicture(solid(8, 4, Qt::transparent));
    }
};

PrintChoices atRowTop()
{
    PrintChoices choices;
    choices.offset = 8;
    return choices;
}

} // namespace

// A signature left beyond the label's right edge (a 60 mm template's signature on a 48 mm one)
// no longer prints into the gap and onto the next label, on a page of one and on a sheet.
TEST(LabelBox, SignaturePastTheEdgeIsCutAtTheLabel)
{
    Label label;
    label.setSignature(solid(20, 5, Qt::black), SignatureBox {3000, 300, 2175, 525});
    const QRectF pastEdge(1440 + 3969 + 40, 480 + 320, 1000, 400); // right of position 0
    const QRectF inside(1440 + 3100, 480 + 320, 700, 400);
    for (const PageCanvas &page : {composeSinglePosition(label.parts, SheetKind::Small, 0, atRowTop()),
                                   composeMultiPosition(label.parts, SheetKind::Small, {0, 1}, atRowTop())}) {
        const QImage image = renderPageImage(page, probeDpi);
        EXPECT_GT(countPixels(image, inside, isBlack), 0);
        EXPECT_EQ(countPixels(image, pastEdge, isBlack), 0);
    }
}

// A text longer than the label stops at its edge.
TEST(LabelBox, LongTextIsCutAtTheLabel)
{
    Label label;
    TextField &title = label.document.fields[1];
    title.visible = true;
    title.text = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    title.alignment = int(Alignment::Left);
    title.fontName = QStringLiteral("Arial");
    title.fontSize = 14;
    title.left = 200;
    title.top = 300;
    title.width = 3500;
    title.height = 400;
    const QRectF row(0, 480 + 300, 12168, 400);
    for (const PageCanvas &page : {composeSinglePosition(label.parts, SheetKind::Small, 0, atRowTop()),
                                   composeMultiPosition(label.parts, SheetKind::Small, {0, 1}, atRowTop())}) {
        const QImage image = renderPageImage(page, probeDpi);
        EXPECT_GT(countPixels(image, row.intersected(QRectF(1440, 0, 3969, 20000)), isRed), 0);
        // Nothing red between position 0's right edge and position 1's left edge.
        EXPECT_EQ(countPixels(image, row.intersected(QRectF(1440 + 3969 + 10, 0, 7200 - 1440 - 3969 - 20, 20000)), isRed), 0);
    }
    ASSERT_TRUE(fieldPastLabelEdge(label.document));
    EXPECT_EQ(*fieldPastLabelEdge(label.document), 1);
    EXPECT_EQ(pastLabelEdgeHint(1), QStringLiteral("The text of \"Main Title\" runs past the label's edge: the part "
                                                   "outside is not printed."));
    title.text = QStringLiteral("Maple Leaf Rag");
    EXPECT_FALSE(fieldPastLabelEdge(label.document));
}

// The batch cuts a saved label's signature and texts at its box too.
TEST(LabelBox, BatchSlotItemsAreCutAtTheLabel)
{
    Label label;
    label.setSignature(solid(20, 5, Qt::black), SignatureBox {3000, 300, 2175, 525});
    BatchLabel saved;
    saved.label = label.document;
    saved.picture = solid(8, 4, Qt::transparent);
    saved.signature = solid(20, 5, Qt::black);
    PageCanvas sheet = emptyBatchSheet();
    placeBatchLabel(sheet, BatchPlace{0, 0, 0, QPoint(1440, 480), {}}, saved, false);
    const QImage image = renderPageImage(sheet, probeDpi);
    EXPECT_GT(countPixels(image, QRectF(1440 + 3100, 480 + 320, 700, 400), isBlack), 0);
    EXPECT_EQ(countPixels(image, QRectF(1440 + 3969 + 40, 480 + 320, 1000, 400), isBlack), 0);
}

// Background colour 0 (a template that cannot be recoloured) is black where the picture is
// transparent, as on the label canvas, on every page.
TEST(LabelBox, BackgroundColourZeroIsBlackAsOnTheCanvas)
{
    Label label;
    label.document.backgroundColor = 0;
    const QPointF middle(1440 + 2000, 480 + 1000);
    const QImage single = renderPageImage(composeSinglePosition(label.parts, SheetKind::Small, 0, atRowTop()), probeDpi);
    EXPECT_EQ(single.pixelColor(pixelOf(middle)), QColor(Qt::black));
    BatchLabel saved;
    saved.label = label.document;
    saved.picture = solid(8, 4, Qt::transparent);
    PageCanvas sheet = emptyBatchSheet();
    placeBatchLabel(sheet, BatchPlace{0, 0, 0, QPoint(1440, 480), {}}, saved, false);
    EXPECT_EQ(renderPageImage(sheet, probeDpi).pixelColor(pixelOf(middle)), QColor(Qt::black));
}

// A damaged offset.amt with a value far beyond what the box holds moves the label at most a
// page's height (11 inches), never round to some other place.
TEST(LabelBox, HugeOffsetIsClampedToThePage)
{
    Label label;
    for (const qint64 offset : {qint64(1) << 40, -(qint64(1) << 40), qint64(107374190)}) {
        PrintChoices choices;
        choices.offset = offset;
        const PageCanvas page = composeSinglePosition(label.parts, SheetKind::Small, 0, choices);
        const double top = page.itemsOf(PageItemKind::Picture).front().box.top();
        SCOPED_TRACE(offset);
        if (offset > 0)
            EXPECT_EQ(top, 480 - 15840);
        else
            EXPECT_EQ(top, 480 + 15840);
        EXPECT_EQ(batchShift(offset), offset > 0 ? 15840 : -15840);
    }
}

} // namespace tw::test
