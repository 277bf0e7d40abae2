// The two sheets of old print as they always have: every item of their pages, in stacking
// order, as the program composed them before stocks became data, with each of the mends of
// what a page prints named where it changes an item.

#include "printing/batch_sheets.h"
#include "printing/print_jobs.h"
#include "support/pictured_label.h"
#include "support/template_fixture.h"

#include <gtest/gtest.h>

namespace tw::test {
namespace {

QString rect(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QStringList itemLines(const PageCanvas &page);

// One line an item, readable in a failure.
std::string itemsOf(const PageCanvas &page)
{
    return itemLines(page).join(QLatin1Char('\n')).toStdString();
}

std::string lines(const QStringList &list)
{
    return list.join(QLatin1Char('\n')).toStdString();
}

QStringList itemLines(const PageCanvas &page)
{
    static const char *const kinds[] = {"Texture", "Fill", "Picture", "Strip", "Line", "Signature", "Text"};
    QStringList out;
    out << QStringLiteral("page %1 %2").arg(page.size.width()).arg(page.size.height());
    for (const PageItem &item : page.items) {
        QString line = QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(kinds[int(item.kind)])).arg(item.slot).arg(rect(item.box));
        if (item.kind == PageItemKind::Texture)
            line += item.stretched ? QStringLiteral(" stretched") : QStringLiteral(" own size");
        if (item.kind == PageItemKind::Fill)
            line += QStringLiteral(" colour %1").arg(item.color);
        if (item.kind == PageItemKind::Text)
            line += QStringLiteral(" \"%1\"").arg(item.text.text);
        if (!item.clip.isEmpty())
            line += QStringLiteral(" cut at ") + rect(item.clip);
        out << line;
    }
    return out;
}

// The mend of every page: a label's own items are cut at its box (the line and the foldover
// strips are not). `labelBoxes` gives each slot's box.
std::string cutAtLabel(QStringList before, const QMap<int, QRectF> &labelBoxes)
{
    for (QString &line : before) {
        const QStringList words = line.split(' ');
        if (words.size() < 2 || words[0] == QLatin1String("page") || words[0] == QLatin1String("Line")
            || words[0] == QLatin1String("Strip"))
            continue;
        line += QStringLiteral(" cut at ") + rect(labelBoxes.value(words[1].toInt()));
    }
    return lines(before);
}

struct Label : PicturedLabel
{
    Label(double heightMm, double widthMm)
    {
        document = sampleDocument(heightMm, widthMm);
        document.pictureWidthTwips = twipsFromMm(widthMm);
        document.pictureHeightTwips = twipsFromMm(heightMm);
        document.backgroundColor = 12632256;
        for (TextField &f : document.fields)
            f.visible = false;
        TextField &title = document.fields[1];
        title.visible = true;
        title.text = QStringLiteral("Maple Leaf Rag");
        title.left = 500;
        title.top = 300;
        title.width = 2000;
        title.height = 400;
        setPicture(solid(8, 4, Qt::yellow));
        setSignature(solid(10, 5, Qt::black), SignatureBox {1000, 900, 2175, 525});
    }
};

PrintChoices choices(qint64 offset, bool line, bool foldover, bool shifted = false)
{
    PrintChoices c;
    c.offset = offset;
    c.line = line;
    c.foldover = foldover;
    c.shiftedLargeSheet = shifted;
    return c;
}

} // namespace

// Small label (70 x 35 mm: 3969 x 1984 twips) at position 3, offset 5 (60 twips lower), with
// the line and the foldover strips.
TEST(LegacyPages, SmallSinglePosition)
{
    Label label(35, 70);
    const QStringList before = {
        "page 12168 15768",
        "Fill 0 7200,3420 3969x1984 colour 12632256",
        "Picture 0 7200,3420 3969x1984",
        "Strip 0 6090,3420 1110x1984",
        "Strip 0 11169,3420 1110x1984",
        "Line 0 7200,3420 3969x1984",
        "Signature 0 8200,4320 2175x525",
        "Text 0 7620,3740 2200x400 \"Maple Leaf Rag \"",
    };
    const PageCanvas page = composeSinglePosition(label.parts, SheetKind::Small, 3, choices(5, true, true));
    EXPECT_EQ(itemsOf(page), cutAtLabel(before, {{0, QRectF(7200, 3420, 3969, 1984)}}));
    EXPECT_EQ(page.paper, PagePaper()); // US Letter from the printable area's corner, as before
}

// Small labels at positions 0 and 9 of one page, a texture smaller than the label.
TEST(LegacyPages, SmallMultiPosition)
{
    Label label(35, 70);
    label.setTexture(solid(4, 4, Qt::green));
    label.document.textureShown = true;
    const QStringList before = {
        "page 12168 15696",
        "Texture 0 1440,480 3969x1984 own size",
        "Texture 9 7200,12000 3969x1984 own size",
        "Picture 0 1440,480 3969x1984",
        "Picture 9 7200,12000 3969x1984",
        "Signature 0 2440,1380 2175x525",
        "Signature 9 8200,12900 2175x525",
        "Text 0 1860,800 2200x400 \"Maple Leaf Rag \"",
        "Text 9 7620,12320 2200x400 \"Maple Leaf Rag \"",
    };
    // The mend of the texture: stretched over each label as the label canvas shows it.
    QStringList stretched = before;
    stretched.replaceInStrings(QStringLiteral(" own size"), QStringLiteral(" stretched"));
    const std::string after = cutAtLabel(stretched, {{0, QRectF(1440, 480, 3969, 1984)}, {9, QRectF(7200, 12000, 3969, 1984)}});
    EXPECT_EQ(itemsOf(composeMultiPosition(label.parts, SheetKind::Small, {9, 0}, choices(8, false, true))), after);
}

// Large labels (70 x 60 mm: 3969 x 3402 twips) at the shifted positions 0 and 5, and the
// full-sheet label at the top of the large sheet.
TEST(LegacyPages, LargeShiftedAndFullSheet)
{
    Label large(60, 70);
    const QStringList shifted = {
        "page 12168 15696",
        "Fill 0 1200,360 3969x3402 colour 12632256",
        "Fill 5 6400,10180 3969x3402 colour 12632256",
        "Picture 0 1200,360 3969x3402",
        "Picture 5 6400,10180 3969x3402",
        "Line 0 1200,360 3969x3402",
        "Line 5 6400,10180 3969x3402",
        "Signature 0 2200,1260 2175x525",
        "Signature 5 7400,11080 2175x525",
        "Text 0 1620,680 2200x400 \"Maple Leaf Rag\"",
        "Text 5 6820,10500 2200x400 \"Maple Leaf Rag\"",
    };
    EXPECT_EQ(itemsOf(composeMultiPosition(large.parts, SheetKind::Large, {0, 5}, choices(8, true, false, true))),
              cutAtLabel(shifted, {{0, QRectF(1200, 360, 3969, 3402)}, {5, QRectF(6400, 10180, 3969, 3402)}}));

    Label full(100, 70); // 3969 x 5670 twips
    const QStringList top = {
        "page 12168 15768",
        "Fill 0 1440,480 3969x5670 colour 12632256",
        "Picture 0 1440,480 3969x5670",
        "Signature 0 2440,1380 2175x525",
        "Text 0 1860,800 2200x400 \"Maple Leaf Rag \"",
    };
    const StockTable table;
    EXPECT_EQ(choosePrintJob(table.legacyFor(SheetKind::Full), SheetKind::Full, {}).kind, PrintJobKind::Single);
    EXPECT_EQ(itemsOf(composeSinglePosition(full.parts, table.legacyFor(SheetKind::Full), SheetKind::Full, 4,
                                            choices(8, false, false))),
              cutAtLabel(top, {{0, QRectF(1440, 480, 3969, 5670)}}));
}

// The strip, one label high, 4100 twips from the left whatever the offset.
TEST(LegacyPages, Strip)
{
    Label label(35, 70);
    const QStringList before = {
        "page 12168 2880",
        "Fill 0 4100,0 3969x1984 colour 12632256",
        "Picture 0 4100,0 3969x1984",
        "Signature 0 5100,900 2175x525",
        "Text 0 4520,320 2200x400 \"Maple Leaf Rag \"",
    };
    EXPECT_EQ(itemsOf(composeStrip(label.parts, choices(2, false, false))), cutAtLabel(before, {{0, QRectF(4100, 0, 3969, 1984)}}));
}

// The batch's own places: small slot 7 and large slot 5 (its columns 800 and 6500), each
// label's texts 100 twips left of the field and 20 below it, 200 wider, with no space after.
TEST(LegacyPages, BatchSlots)
{
    Label label(35, 70);
    BatchLabel saved;
    saved.label = label.document;
    saved.picture = solid(8, 4, Qt::yellow);
    saved.signature = solid(10, 5, Qt::black);
    const StockTable table;
    BatchPrintRequest small;
    small.kind = SavedLabelKind::Small;
    small.offset = 8;
    small.paths = SavedLabelPaths(QStringList(8, QStringLiteral("x")));
    PageCanvas sheet = emptyBatchSheet(table.legacyFor(SheetKind::Small));
    placeBatchLabel(sheet, planBatch(small)[7], saved, true);
    const QStringList smallBefore = {
        "page 12168 17280",
        "Fill 7 7200,9120 3969x1984 colour 12632256",
        "Picture 7 7200,9120 3969x1984",
        "Line 7 7200,9120 3969x1984",
        "Signature 7 8200,10020 2175x525",
        "Text 7 7600,9440 2200x400 \"Maple Leaf Rag\"",
    };
    // Only the texts and the signature are the label's own on a batch slot: the fill and the
    // picture never reach past the box.
    QStringList smallAfter = smallBefore;
    smallAfter[4] += QStringLiteral(" cut at 7200,9120 3969x1984");
    smallAfter[5] += QStringLiteral(" cut at 7200,9120 3969x1984");
    EXPECT_EQ(itemsOf(sheet), lines(smallAfter));

    Label large(60, 70);
    saved.label = large.document;
    BatchPrintRequest big = small;
    big.kind = SavedLabelKind::Large;
    big.offset = 6; // 40 twips lower
    PageCanvas largeSheet = emptyBatchSheet(table.legacyFor(SheetKind::Large));
    placeBatchLabel(largeSheet, planBatch(big)[5], saved, false);
    EXPECT_EQ(itemsOf(largeSheet), lines(QStringList{
                                       "page 12168 17280",
                                       "Fill 5 6500,10100 3969x3402 colour 12632256",
                                       "Picture 5 6500,10100 3969x3402",
                                       "Signature 5 7500,11000 2175x525 cut at 6500,10100 3969x3402",
                                       "Text 5 6900,10420 2200x400 \"Maple Leaf Rag\" cut at 6500,10100 3969x3402",
                                   }));
}

// The other mend that shows in the items: colour 0 (a template that cannot be recoloured) is
// black on the page, as on the label canvas, where it once was white (16777215).
TEST(LegacyPages, BackgroundColourZero)
{
    Label label(35, 70);
    label.document.backgroundColor = 0;
    const PageCanvas page = composeSinglePosition(label.parts, SheetKind::Small, 0, choices(8, false, false));
    ASSERT_EQ(page.itemsOf(PageItemKind::Fill).size(), 1);
    EXPECT_EQ(page.itemsOf(PageItemKind::Fill).front().color, 0);
}

} // namespace tw::test
