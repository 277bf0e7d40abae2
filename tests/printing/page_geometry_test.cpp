// Where labels land on the printed pages: the sheet tables, the vertical shift, the shifted
// large positions and the composition of each print job, read from the page items in twips.

#include "printing/print_jobs.h"
#include "support/pictured_label.h"
#include "support/qt_printers.h"
#include "support/template_fixture.h"

#include <gtest/gtest.h>

namespace tw::test {
namespace {

// Builds labels in memory, hands their parts to the compose functions and compares the returned
// page items with exact twips, so nothing here is rendered or sent to a printer. The first tests
// pin the sheet tables and the choice of print job; the later ones use those same corners as the
// origin for pictures, texts, strips, textures and signatures. A test alters the fixture's
// document or its PrintChoices, composes, then looks items up by kind and slot. Single and strip
// pages put their label in slot 0, while a multi-position page uses the chosen position numbers as
// slots.
struct LabelFixture : PicturedLabel
{
    // Height comes before width. The size has to suit the sheet kind a test passes on: the default
    // 35 mm is a small label, 60 mm a large one and 120 mm a full sheet, by the bounds tested in
    // SheetKindBoundsAreInclusive.
    explicit LabelFixture(double heightMm = 35, double widthMm = 70)
    {
        document = sampleDocument(heightMm, widthMm);
        document.pictureWidthTwips = twipsFromMm(widthMm);
        document.pictureHeightTwips = twipsFromMm(heightMm);
        // The bitmap is a mere 8 by 4 pixels, yet its box on the page is expected at the label's
        // full size in twips, so pixel size plays no part in the positions.
        setPicture(solid(8, 4, Qt::yellow));
    }
};

// With no picture in the slot this gives (-1, -1), which matches no corner expected in these
// tests, so a missing picture fails the comparison instead of reading the front of an empty list.
QPointF pictureCorner(const PageCanvas &page, int slot = 0)
{
    const auto pictures = page.itemsOf(PageItemKind::Picture, slot);
    return pictures.isEmpty() ? QPointF(-1, -1) : pictures.front().box.topLeft();
}

TEST(SheetGeometry, SheetKindBoundsAreInclusive)
{
    struct Case { double mm; SheetKind kind; int positions; const char *recommendation; };
    // Each bound is probed from both sides: 50 mm is still small and 50.5 is large, 87 is still
    // large and 87.1 is full. A full sheet counts 0 positions because there is nothing to choose
    // on it.
    const Case cases[] = {
        {35, SheetKind::Small, 10, "Recommended: Avery 8253"},
        {50, SheetKind::Small, 10, "Recommended: Avery 8253"},
        {50.5, SheetKind::Large, 6, "Recommended: Avery 8254"},
        {87, SheetKind::Large, 6, "Recommended: Avery 8254"},
        {87.1, SheetKind::Full, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mm);
        EXPECT_EQ(sheetKindFor(c.mm), c.kind);
        EXPECT_EQ(positionCount(c.kind), c.positions);
        EXPECT_EQ(sheetRecommendation(c.kind), QString::fromLatin1(c.recommendation));
    }
}

TEST(SheetGeometry, LabelCornersOfTheSheetTables)
{
    struct Case { SheetKind kind; int position; qint64 offset; bool shifted; QPoint corner; };
    // Positions run left to right, then down, two to a row: small position 7 is row 3, column 1,
    // so its top is 480 + 3 * 2880 = 9120. The tables hold for offset 8, and each step away moves
    // the label 20 twips the other way: offset 0 gives 9120 + 160 = 9280, offset 10 gives 9080.
    // Large rows are not evenly spaced (480, 5260, 10060), so they can't be worked out from one
    // pitch.
    const Case cases[] = {
        {SheetKind::Small, 7, 8, false, {7200, 9120}},
        {SheetKind::Small, 7, 0, false, {7200, 9280}},
        {SheetKind::Small, 7, 10, false, {7200, 9080}},
        {SheetKind::Small, 0, 8, false, {1440, 480}},
        {SheetKind::Small, 9, 8, false, {7200, 12000}},
        {SheetKind::Small, 4, 8, false, {1440, 6240}},
        {SheetKind::Large, 3, 0, false, {7200, 5420}},
        {SheetKind::Large, 4, 8, false, {1440, 10060}},
        {SheetKind::Full, 0, 8, false, {1440, 480}},
        // The shifted large positions: columns 1200 / 6400, row 0 up 120, row 2 down 120.
        {SheetKind::Large, 0, 8, true, {1200, 360}},
        {SheetKind::Large, 3, 8, true, {6400, 5260}},
        {SheetKind::Large, 5, 8, true, {6400, 10180}},
        // They belong to the large sheet only.
        {SheetKind::Small, 1, 8, true, {7200, 480}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " position " << c.position << " offset " << c.offset);
        EXPECT_EQ(labelCorner(c.kind, c.position, c.offset, c.shifted), c.corner);
    }
}

TEST(PrintJobs, ChoiceFollowsTheSelection)
{
    EXPECT_EQ(choosePrintJob(SheetKind::Small, {}).kind, PrintJobKind::NoSelection);
    EXPECT_EQ(choosePrintJob(SheetKind::Large, {}).kind, PrintJobKind::NoSelection);
    const PrintJobChoice one = choosePrintJob(SheetKind::Small, {3});
    EXPECT_EQ(one.kind, PrintJobKind::Single);
    EXPECT_EQ(one.position, 3);
    EXPECT_EQ(choosePrintJob(SheetKind::Small, {3, 5}).kind, PrintJobKind::Multi);
    // A full sheet has no positions to select, so the empty selection that stops the other kinds
    // becomes a single print at position 0.
    const PrintJobChoice full = choosePrintJob(SheetKind::Full, {});
    EXPECT_EQ(full.kind, PrintJobKind::Single);
    EXPECT_EQ(full.position, 0);
    EXPECT_EQ(noLocationMessage(), QStringLiteral("You must select a 'location' on the page to print the label."));
}

TEST(PrintJobs, SinglePositionPageAtPositionSeven)
{
    LabelFixture label;
    // The first element is spelled out as a pair because the type of the braced list is deduced
    // from it; the bare pairs after it convert to that type.
    for (auto [offset, top] : {std::pair{8, 9120}, {0, 9280}, {10, 9080}}) {
        PrintChoices choices;
        choices.offset = offset;
        const PageCanvas page = composeSinglePosition(label.parts, SheetKind::Small, 7, choices);
        EXPECT_EQ(page.size, QSizeF(12168, 15768));
        // The picture is looked up in slot 0 although the label stands at position 7: a single
        // page does not number its slot by position.
        EXPECT_EQ(pictureCorner(page), QPointF(7200, top)) << "offset " << offset;
        // 70 mm is 3968.5 twips and 35 mm is 1984.25, so the expected whole numbers are the
        // nearest ones.
        EXPECT_EQ(page.itemsOf(PageItemKind::Picture).front().box.size(), QSizeF(3969, 1984));
    }
}

TEST(PrintJobs, FullSheetAndLargeLabels)
{
    LabelFixture large(60, 90);
    PrintChoices choices;
    // The choices are untouched here, and the corner is the one for offset 0: 5260 + 160 = 5420.
    EXPECT_EQ(pictureCorner(composeSinglePosition(large.parts, SheetKind::Large, 3, choices)), QPointF(7200, 5420));

    LabelFixture full(120, 180);
    choices.offset = 8;
    EXPECT_EQ(pictureCorner(composeSinglePosition(full.parts, SheetKind::Full, 0, choices)), QPointF(1440, 480));
}

TEST(PrintJobs, TextBoxIsMovedAndWidenedFromItsField)
{
    LabelFixture label;
    // Changes to the document after construction reach the page through label.parts, with no
    // further call on the fixture.
    TextField &f = label.document.fields[1];
    f.left = 300;
    f.top = 200;
    f.width = 1000;
    f.height = 260;
    PrintChoices choices;
    choices.offset = 8;
    const PageCanvas page = composeSinglePosition(label.parts, SheetKind::Small, 0, choices);
    const auto texts = page.itemsOf(PageItemKind::Text);
    const auto title = std::find_if(texts.begin(), texts.end(), [](const PageItem &i) { return i.field == 1; });
    ASSERT_NE(title, texts.end());
    // From the label corner (1440, 480) the box moves 80 left and 20 down and grows 200 wider:
    // 1440 + 300 - 80 = 1660, 480 + 200 + 20 = 700, 1000 + 200 = 1200. The height stays as the
    // field has it.
    EXPECT_EQ(title->box, QRectF(1660, 700, 1200, 260));
    // A single print appends a space; the text keeps its style and the label's text colour.
    EXPECT_EQ(title->text.text, QStringLiteral("Maple Leaf Rag "));
    EXPECT_EQ(title->text.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(title->text.color, 255);
}

TEST(PrintJobs, HiddenFieldPrintsNowhere)
{
    LabelFixture label;
    label.document.fields[2].visible = false;
    PrintChoices choices;
    const PageCanvas single = composeSinglePosition(label.parts, SheetKind::Small, 0, choices);
    const PageCanvas multi = composeMultiPosition(label.parts, SheetKind::Small, {0, 1, 2}, choices);
    const PageCanvas strip = composeStrip(label.parts, choices);
    for (const PageCanvas *page : {&single, &multi, &strip}) {
        for (const PageItem &item : page->itemsOf(PageItemKind::Text)) {
            EXPECT_NE(item.field, 2);
            // The wording is checked as well as the field number, so the hidden text can't slip
            // through under another field. It is trimmed first because small labels print with an
            // added space.
            EXPECT_NE(item.text.text.trimmed(), QStringLiteral("Two-Step"));
        }
    }
    // Fields 0, 1, 3 and 4 stay; 5-8 were never shown.
    EXPECT_EQ(single.itemsOf(PageItemKind::Text).size(), 4);
    // Four visible fields in each of three slots.
    EXPECT_EQ(multi.itemsOf(PageItemKind::Text).size(), 12);
}

TEST(PrintJobs, MultiPositionPageHoldsOneCopyPerChosenPosition)
{
    LabelFixture label;
    PrintChoices choices;
    choices.offset = 8;
    choices.line = true;
    choices.foldover = true;
    // The positions are given out of order on purpose of the lookup below: slots carry the
    // position number, not the place in this list.
    const PageCanvas page = composeMultiPosition(label.parts, SheetKind::Small, {5, 2}, choices);
    EXPECT_EQ(page.size, QSizeF(12168, 15696));
    ASSERT_EQ(page.itemsOf(PageItemKind::Picture).size(), 2);
    EXPECT_EQ(pictureCorner(page, 2), QPointF(1440, 3360));
    EXPECT_EQ(pictureCorner(page, 5), QPointF(7200, 6240));
    // Position 0 was not chosen, so its slot holds nothing.
    EXPECT_TRUE(page.itemsOf(PageItemKind::Picture, 0).isEmpty());
    EXPECT_EQ(page.itemsOf(PageItemKind::Line).size(), 2);
    // No foldover strips on a sheet.
    EXPECT_TRUE(page.itemsOf(PageItemKind::FoldoverStrip).isEmpty());
    // Small labels get the space, large ones not.
    EXPECT_EQ(page.itemsOf(PageItemKind::Text, 5).front().text.text, QStringLiteral("No. 1234 "));
    LabelFixture large(60, 90);
    const PageCanvas largePage = composeMultiPosition(large.parts, SheetKind::Large, {0, 1}, choices);
    EXPECT_EQ(largePage.itemsOf(PageItemKind::Text, 1).front().text.text, QStringLiteral("No. 1234"));
}

TEST(PrintJobs, ShiftedLargePositionsOnlyOnTheMultiPositionPage)
{
    LabelFixture large(60, 90);
    PrintChoices choices;
    choices.offset = 8;
    choices.shiftedLargeSheet = true;
    const PageCanvas page = composeMultiPosition(large.parts, SheetKind::Large, {0, 3, 4}, choices);
    EXPECT_EQ(pictureCorner(page, 0), QPointF(1200, 360));
    EXPECT_EQ(pictureCorner(page, 3), QPointF(6400, 5260));
    EXPECT_EQ(pictureCorner(page, 4), QPointF(1200, 10180));
    // The same choices, with the shift still switched on, leave a single print at the plain table
    // corner.
    EXPECT_EQ(pictureCorner(composeSinglePosition(large.parts, SheetKind::Large, 0, choices)), QPointF(1440, 480));
    // Small labels never move.
    LabelFixture small;
    EXPECT_EQ(pictureCorner(composeMultiPosition(small.parts, SheetKind::Small, {0, 1}, choices), 1), QPointF(7200, 480));
}

TEST(PrintJobs, FoldoverStripsTouchTheLabelFromOutside)
{
    LabelFixture label;
    PrintChoices choices;
    choices.offset = 8;
    choices.foldover = true;
    const PageCanvas page = composeSinglePosition(label.parts, SheetKind::Small, 3, choices);
    const auto strips = page.itemsOf(PageItemKind::FoldoverStrip);
    ASSERT_EQ(strips.size(), 2);
    // The left strip ends exactly where the label begins, and the right one starts at its far
    // edge, 7200 + 3969 = 11169. Both take the label's height.
    EXPECT_EQ(strips[0].box, QRectF(7200 - 1110, 3360, 1110, 1984));
    EXPECT_EQ(strips[1].box, QRectF(7200 + 3969, 3360, 1110, 1984));
    choices.foldover = false;
    EXPECT_TRUE(composeSinglePosition(label.parts, SheetKind::Small, 3, choices).itemsOf(PageItemKind::FoldoverStrip).isEmpty());
}

TEST(PrintJobs, TextureStretchedOverTheLabelOnOneSlotAndOnASheet)
{
    LabelFixture label;
    label.setTexture(solid(40, 20, Qt::green));
    label.document.textureShown = true;
    PrintChoices choices;
    choices.offset = 8;

    const PageCanvas single = composeSinglePosition(label.parts, SheetKind::Small, 0, choices);
    const auto singleTexture = single.itemsOf(PageItemKind::Texture);
    ASSERT_EQ(singleTexture.size(), 1);
    EXPECT_TRUE(singleTexture.front().stretched);
    EXPECT_EQ(singleTexture.front().box, QRectF(1440, 480, 3969, 1984));
    // The texture hides the fill.
    EXPECT_TRUE(single.itemsOf(PageItemKind::Fill).isEmpty());

    // A sheet stretches it over each label too, as the label canvas shows it (it once laid the
    // texture at its own size, leaving the rest of a larger label white).
    const PageCanvas sheet = composeMultiPosition(label.parts, SheetKind::Small, {0, 7}, choices);
    const auto textures = sheet.itemsOf(PageItemKind::Texture);
    ASSERT_EQ(textures.size(), 2);
    for (const PageItem &t : textures)
        EXPECT_TRUE(t.stretched);
    EXPECT_EQ(textures[1].box, QRectF(7200, 9120, 3969, 1984));
    // Every slot shares the one picture.
    EXPECT_EQ(textures[0].image.cacheKey(), textures[1].image.cacheKey());

    // A sheet of large labels carries the texture the same way rather than the plain fill.
    LabelFixture large(60, 90);
    large.setTexture(label.texture());
    large.document.textureShown = true;
    const PageCanvas largeSheet = composeMultiPosition(large.parts, SheetKind::Large, {0, 3}, choices);
    const auto largeTextures = largeSheet.itemsOf(PageItemKind::Texture);
    ASSERT_EQ(largeTextures.size(), 2);
    EXPECT_TRUE(largeTextures[1].stretched);
    EXPECT_EQ(largeTextures[1].box.topLeft(), QPointF(7200, 5260));
    EXPECT_TRUE(largeSheet.itemsOf(PageItemKind::Fill).isEmpty());

    // The texture itself stays set; the flag alone decides between texture and fill.
    label.document.textureShown = false;
    const PageCanvas plain = composeSinglePosition(label.parts, SheetKind::Small, 0, choices);
    EXPECT_TRUE(plain.itemsOf(PageItemKind::Texture).isEmpty());
    ASSERT_EQ(plain.itemsOf(PageItemKind::Fill).size(), 1);
    EXPECT_EQ(plain.itemsOf(PageItemKind::Fill).front().color, 12632256);
}

TEST(PrintJobs, StackingPutsTextsOnTopAndLaterFieldsAbove)
{
    LabelFixture label;
    label.setSignature(solid(10, 5, Qt::black), SignatureBox {100, 900, 1500, 400});
    label.setTexture(solid(4, 4, Qt::green));
    label.document.textureShown = true;
    PrintChoices choices;
    choices.offset = 8;
    choices.line = true;
    choices.foldover = true;
    const PageCanvas page = composeSinglePosition(label.parts, SheetKind::Small, 0, choices);

    QList<PageItemKind> kinds;
    QList<int> textFields;
    for (const PageItem &item : page.items) {
        // Runs of one kind collapse to a single entry, so the two foldover strips count once. A
        // kind that came back after another would be listed twice and fail the comparison, which
        // therefore also proves that kinds are not interleaved.
        if (kinds.isEmpty() || kinds.back() != item.kind)
            kinds.append(item.kind);
        if (item.kind == PageItemKind::Text)
            textFields.append(item.field);
    }
    EXPECT_EQ(kinds, (QList<PageItemKind>{PageItemKind::Texture, PageItemKind::Picture, PageItemKind::FoldoverStrip,
                                          PageItemKind::Line, PageItemKind::Signature, PageItemKind::Text}));
    EXPECT_EQ(textFields, (QList<int>{0, 1, 2, 3, 4}));
    const auto signature = page.itemsOf(PageItemKind::Signature);
    ASSERT_EQ(signature.size(), 1);
    // A signature is placed straight from the label corner, 1440 + 100 and 480 + 900, without the
    // shift and widening a text box gets.
    EXPECT_EQ(signature.front().box, QRectF(1540, 1380, 1500, 400));
}

TEST(PrintJobs, StripPageKeepsTheLabelAtItsTop)
{
    LabelFixture label;
    // The vertical offset that moves labels on a sheet has no effect on a strip: three different
    // values give the same corner and page size.
    for (qint64 offset : {0, 8, 15}) {
        PrintChoices choices;
        choices.offset = offset;
        const PageCanvas page = composeStrip(label.parts, choices);
        EXPECT_EQ(page.size, QSizeF(12168, 2880));
        EXPECT_EQ(pictureCorner(page), QPointF(4100, 0));
    }
}

} // namespace
} // namespace tw::test
