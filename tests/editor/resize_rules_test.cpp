/*
 * Checks the size arithmetic behind resizing a label and the record that carries its fields across
 * a reload. Tables of text and millimetre values go through parsing, rounding, range checks, the
 * aspect rule and the fit to a small box. After that, sample documents are turned into a record,
 * written to bytes and read back, and the record and the old label's look are laid over a second
 * document that plays the reloaded template. No window or session takes part, and each test builds
 * its own data.
 */
#include "editor/resize_rules.h"

#include "document/value_forms.h"
#include "support/template_fixture.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Leading spaces are skipped and reading stops at the first character that cannot continue the
// number, so "1.2.3" gives 1.2. Text with no number in front gives 0, which the range check then
// refuses as too small.
TEST(ResizeBoxes, ABoxIsReadAsTheNumberAtTheStartOfItsText)
{
    struct Case
    {
        const char *text;
        double mm;
    };
    const Case cases[] = {
        {"63.5", 63.5}, {" 45mm", 45}, {"-3", -3}, {".5", 0.5}, {"120", 120},
        {"abc", 0},     {"", 0},       {"mm 45", 0}, {"-", 0},  {"1.2.3", 1.2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.mm);
    }
}

// Only exact halves go to the even neighbour: 62.5 gives 62 and 63.5 gives 64, where rounding
// halves up would give 63 and 64.
TEST(ResizeBoxes, HalvesRoundToTheEvenMillimetre)
{
    const std::pair<double, long long> cases[] = {
        {63.5, 64}, {62.5, 62}, {0.5, 0}, {1.5, 2}, {44.4, 44}, {44.6, 45}, {50, 50},
    };
    for (const auto &[mm, whole] : cases) {
        SCOPED_TRACE(mm);
        EXPECT_EQ(roundHalfEven(mm), whole);
    }
}

// The two limits treat fractions differently. 120.4 is refused although it would round to 120,
// while 0.6 passes because it rounds to 1 and 0.5 fails because it rounds to 0.
TEST(ResizeBoxes, SizesOutside1To120mmAreRefused)
{
    const std::pair<double, SizeCheck> cases[] = {
        {121, SizeCheck::TooLarge}, {120.4, SizeCheck::TooLarge}, {120, SizeCheck::Ok},
        {1, SizeCheck::Ok},         {0.6, SizeCheck::Ok},          {0.5, SizeCheck::TooSmall},
        {0.4, SizeCheck::TooSmall}, {0, SizeCheck::TooSmall},      {-5, SizeCheck::TooSmall},
    };
    for (const auto &[mm, check] : cases) {
        SCOPED_TRACE(mm);
        EXPECT_EQ(checkResizeMm(mm), check);
    }
    EXPECT_EQ(heightLimitMessage, QStringLiteral("Height limited to 120mm"));
    EXPECT_EQ(widthLimitMessage, QStringLiteral("Width limited to 120"));
}

TEST(ResizeBoxes, TheAspectRuleKeepsTheStartingProportion)
{
    // A 60 x 40 label given height 45 gets width 30, and back.
    EXPECT_EQ(aspectFollow(45, 60, 40), 30);
    // The arguments are the new size, the starting size of that same side, then the starting size
    // of the side that follows: 30 x 60 / 40 = 45.
    EXPECT_EQ(aspectFollow(30, 40, 60), 45);
    // 50 x 66 / 69 = 47.83
    EXPECT_EQ(aspectFollow(50, 69, 66), 48);
    // A starting side of 0 has no proportion to keep, so the result is empty instead of a division
    // by zero.
    EXPECT_FALSE(aspectFollow(45, 0, 40));
}

TEST(ResizeBoxes, FitToASmallReplacementBox)
{
    struct Case
    {
        double height, width;
        long long fitHeight, fitWidth;
    };
    // The height is set to 50 first, even when it was smaller, and the width follows: 50 x 66 / 69
    // = 47.83, so 48. In the second case the width is over the limit, so the height is worked out
    // again as 50 x 48 / 52 = 46.15, so 46.
    const Case cases[] = {
        {69, 66, 50, 48},
        // The height of 50 would give a width of 54: the width is held to 50 and the height follows.
        {48, 52, 46, 50},
        {120, 60, 50, 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " x " << c.width);
        EXPECT_EQ(fitToSmallBox(c.height, c.width), std::make_pair(c.fitHeight, c.fitWidth));
    }
    // One side over 50 is enough for the offer; exactly 50 is not.
    EXPECT_FALSE(fitOffered(50, 50));
    EXPECT_FALSE(fitOffered(35, 20));
    EXPECT_TRUE(fitOffered(50.5, 40));
    EXPECT_TRUE(fitOffered(40, 51));
    // 69 x 2 / 3 is exactly 46; 50 x 2 / 3 = 33.33 goes to 33.
    EXPECT_EQ(twoThirdsHeight(69), 46);
    EXPECT_EQ(twoThirdsHeight(50), 33);
}

TEST(ResizeRecordFile, HoldsSizeColoursAndFieldsZeroToSevenInTheLayoutForms)
{
    LabelDocument doc = test::sampleDocument(69, 66);
    doc.textColor = 255;
    doc.backgroundColor = 16711680;
    doc.fields[1].text = QStringLiteral("Ampico\r\nRecording");
    doc.fields[1].fontName = QStringLiteral("Courier New");
    doc.fields[1].fontSize = 8.25;
    doc.fields[2].italic = true;
    doc.fields[3].alignment = 1;
    doc.fields[8].text = QStringLiteral("not kept");

    const QByteArray bytes = composeResizeRecord(resizeRecordOf(doc));
    const QList<QByteArray> lines = splitLines(bytes);
    // Four lines for sizes and colours, then twelve for each of the eight fields, 100 in all. Any
    // change to a field's block shifts the lines of the fields after it.
    ASSERT_EQ(lines.size(), 4 + 8 * 12);
    EXPECT_EQ(lines[0], " 69 ");
    EXPECT_EQ(lines[1], " 66 ");
    EXPECT_EQ(lines[2], " 255 ");
    EXPECT_EQ(lines[3], " 16711680 ");
    // Field 1's block: top, left, width, height, size, bold, italic, underline, font, text, visible, alignment.
    const int f1 = 4 + 12;
    EXPECT_EQ(lines[f1 + 4], " 8.25 ");
    EXPECT_EQ(lines[f1 + 5], "True");
    EXPECT_EQ(lines[f1 + 8], "Courier New");
    // A line break inside the text is stored as "~", which keeps the field to one line and the
    // block to twelve. Reading turns it back, as the comparison of whole fields below requires.
    EXPECT_EQ(lines[f1 + 9], "Ampico~Recording");
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains("not kept"));

    const std::optional<ResizeRecord> back = readResizeRecord(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->heightMm, 69);
    EXPECT_EQ(back->widthMm, 66);
    EXPECT_EQ(back->textColor, 255);
    EXPECT_EQ(back->backgroundColor, 16711680);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back->fields[i], doc.fields[i]);
    }

    // A record cut short or empty gives no record at all, not one with some of its fields filled.
    EXPECT_FALSE(readResizeRecord(bytes.left(bytes.size() / 2)));
    EXPECT_FALSE(readResizeRecord(QByteArray()));
}

TEST(ResizeRestore, FieldsComeBackAndLowOnesArePulledUp)
{
    LabelDocument before = test::sampleDocument(60, 70);
    // The three tops lie well below, exactly on and one twip below the lowest place allowed at the
    // new height, which is 2268 - 200 = 2068.
    before.fields[2].top = 3000;
    before.fields[3].top = 2068;
    before.fields[4].top = 2069;
    const ResizeRecord record = resizeRecordOf(before);

    // The reload at 40 mm high: its own fields, a picture 2268 twips high.
    LabelDocument reloaded = test::sampleDocument(40, 70);
    reloaded.pictureHeightTwips = twipsFromMm(40);
    ASSERT_EQ(reloaded.pictureHeightTwips, 2268);
    for (int i = 0; i < fieldCount; ++i)
        reloaded.fields[i].text = QStringLiteral("from the layout");
    reloaded.fields[8].top = 5000;

    // Restoring must come before pulling up, because the record brings back tops that belonged to
    // the 60 mm label, such as the 3000 of field 2.
    restoreResizedFields(record, reloaded);
    // Field 8 is not in the record: restoring leaves it as the reload has it.
    EXPECT_EQ(reloaded.fields[8].text, QStringLiteral("from the layout"));
    pullUpFields(reloaded);
    EXPECT_EQ(reloaded.fields[0].text, before.fields[0].text);
    EXPECT_EQ(reloaded.fields[2].top, 2068);
    EXPECT_EQ(reloaded.fields[3].top, 2068);
    EXPECT_EQ(reloaded.fields[4].top, 2068);
    EXPECT_EQ(reloaded.fields[1].top, before.fields[1].top);
    // Field 8 is pulled up like the others: it is kept through the resize too.
    EXPECT_EQ(reloaded.fields[8].top, 2068);
}

TEST(ResizeRestore, WhatTheRecordDoesNotHoldIsKeptFromTheLabelAsItWas)
{
    LabelDocument before = test::sampleDocument(60, 70);
    before.textColor = 255;
    before.backgroundColor = 12632256;
    before.textureName = QStringLiteral("texture01.gif");
    before.fieldCentred = {true, false, true, false, false, false, false, false, true};
    before.fields[8].text = QStringLiteral("Played by Zez Confrey");
    before.fields[8].visible = true;
    before.fields[8].top = 900;

    // The reload at the new size brings the template's own look.
    LabelDocument reloaded = test::sampleDocument(40, 80);
    reloaded.textColor = designTextColor;
    reloaded.backgroundColor = 54354;
    reloaded.textureName = QStringLiteral("none");
    // All centring flags are cleared in the reload, so finding the old ones afterwards proves that
    // they were copied.
    reloaded.fieldCentred = {};
    reloaded.fields[8].text = QStringLiteral("from the layout");
    reloaded.fields[0].text = QStringLiteral("the reload's field 0");

    keepLookThroughResize(before, reloaded);
    EXPECT_EQ(reloaded.textColor, 255);
    EXPECT_EQ(reloaded.backgroundColor, 12632256);
    EXPECT_EQ(reloaded.textureName, QStringLiteral("texture01.gif"));
    EXPECT_EQ(reloaded.fieldCentred, before.fieldCentred);
    EXPECT_EQ(reloaded.fields[8], before.fields[8]);
    // The size and fields 0-7 are the reload's and the record's business.
    EXPECT_EQ(reloaded.height.mm, 40);
    EXPECT_EQ(reloaded.width.mm, 80);
    EXPECT_EQ(reloaded.fields[0].text, QStringLiteral("the reload's field 0"));
}

} // namespace
} // namespace tw
