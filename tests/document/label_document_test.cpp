/*
 * Checks the label document's defaults and its centring, unit and colour arithmetic, then how a
 * LabelSession changes that document. The session tests work through edit(), whose EditMarks say
 * which marks the edit sets, and count the session's signals to see what its listeners are told.
 * Moving or clearing the selection also puts centred fields back in the middle, so those tests set
 * the widths first and work out the left that must follow.
 */
#include "document/label_document.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(LabelDocument, DesignDefaultsAndRoleCaptions)
{
    const LabelDocument doc;
    const char *captions[] = {"Catalog #", "Main Title", "Sub Title", "Composer", "Played by ",
                              "Newtext 1", "Newtext 2", "Newtext 3", "Newtext 4"};
    for (int i = 0; i < fieldCount; ++i) {
        EXPECT_EQ(doc.fields[i].text, QString::fromLatin1(captions[i]));
        EXPECT_EQ(doc.fields[i].fontName, QStringLiteral("Times New Roman"));
        EXPECT_DOUBLE_EQ(doc.fields[i].fontSize, 8.25);
        EXPECT_TRUE(doc.fields[i].bold);
        EXPECT_FALSE(doc.fields[i].visible);
        EXPECT_EQ(doc.fields[i].alignment, 2);
    }
    // In the packing of colorValue this is 128 + 0 * 256 + 128 * 65536: red and blue at 128, no
    // green.
    EXPECT_EQ(doc.textColor, 8388736);
    // The border lies between "Played by " at index 4 and "Newtext 1" at index 5.
    EXPECT_FALSE(isAddedField(4));
    EXPECT_TRUE(isAddedField(5));
}

TEST(LabelDocument, CentringRule)
{
    // Half the picture width keeps its fraction, 3969 / 2 = 1984.5, while half the field width is
    // cut to a whole number, 1001 / 2 = 500.
    EXPECT_DOUBLE_EQ(centredLeft(3969, 1001), 1984.5 - 500);
    EXPECT_DOUBLE_EQ(centredLeft(4000, 1000), 1500);
    // A field wider than the picture gets a negative left, 500 - 1000, and so sticks out equally
    // on both sides.
    EXPECT_DOUBLE_EQ(centredLeft(1000, 2000), -500);
}

TEST(LabelDocument, PictureSizeIsTheFloorOfTwips)
{
    // The values fit 56.7 twips to the millimetre: 70 * 56.7 = 3969, and 35 * 56.7 = 1984.5 is cut
    // to 1984. The exact ratio 1440 / 25.4 would give 3968 for 70 mm.
    EXPECT_EQ(twipsFromMm(70), 3969);
    EXPECT_EQ(twipsFromMm(35), 1984);
    EXPECT_EQ(twipsFromMm(0), 0);
    EXPECT_EQ(twipsFromMm(-4), 0);
    // A huge length is held at a bound that fits an int, which 1e30 twips would not.
    EXPECT_EQ(twipsFromMm(1e30), 100000000);
}

TEST(LabelDocument, ColoursKeepRedInTheLowByte)
{
    EXPECT_EQ(colorRed(255), 255);
    EXPECT_EQ(colorBlue(16711680), 255);
    EXPECT_EQ(colorValue(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
}

TEST(LabelSession, MarkChangedHidesTheSavedForLaterMark)
{
    LabelSession s;
    int signals_ = 0;
    QObject::connect(&s, &LabelSession::savedForLaterMarkChanged, [&](bool) { ++signals_; });
    s.setSavedForLaterMark(true);
    // A null change function is allowed: the document stays as it is and the marks are still set.
    s.edit(EditMarks::both(), nullptr);
    EXPECT_TRUE(s.layoutChanged());
    EXPECT_FALSE(s.savedForLaterMark());
    // One signal for showing the mark, one for the edit that hid it.
    EXPECT_EQ(signals_, 2);
}

TEST(LabelSession, AnEditSetsTheMarksItsCommandStates)
{
    struct Case
    {
        const char *what;
        EditMarks marks;
        bool changes; // the document differs afterwards
        bool layoutChanged;
        bool savedMarkShown;
        int redraws;
    };
    // Marks and redraws are independent. both() sets the layout mark and hides the saved-for-later
    // mark, layoutOnly() sets the first alone, none() touches neither, and this holds even when
    // the text stays the same; fieldsChanged comes only when the document differs.
    const Case cases[] = {
        {"a move of a field", EditMarks::both(), true, true, false, 1},
        {"a move of the signature", EditMarks::layoutOnly(), true, true, true, 1},
        {"bold", EditMarks::none(), true, false, true, 1},
        {"a key that left the text as it was", EditMarks::layoutOnly(), false, true, true, 0},
        {"the loader's own text", EditMarks::both(), false, true, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LabelSession s;
        s.setSavedForLaterMark(true);
        int redraws = 0;
        QObject::connect(&s, &LabelSession::fieldsChanged, [&] { ++redraws; });
        const LabelDocument before = s.document();
        // The result tells whether the document differs afterwards, not whether a mark was set.
        const bool changed = s.edit(c.marks, [&c](LabelDocument &d) {
            if (c.changes)
                d.fields[1].top += 15;
        });
        EXPECT_EQ(changed, c.changes);
        EXPECT_EQ(s.document() == before, !c.changes);
        EXPECT_EQ(s.layoutChanged(), c.layoutChanged);
        EXPECT_EQ(s.savedForLaterMark(), c.savedMarkShown);
        EXPECT_EQ(redraws, c.redraws);
    }
    // An edit never clears a mark another edit set.
    LabelSession s;
    s.edit(EditMarks::both(), nullptr);
    s.setSavedForLaterMark(true);
    s.edit(EditMarks::none(), nullptr);
    EXPECT_TRUE(s.layoutChanged());
    EXPECT_TRUE(s.savedForLaterMark());
}

TEST(LabelSession, AClickOnTheSignatureClearsTheSelectionAndSelectsIt)
{
    LabelSession s;
    s.edit(EditMarks::none(), [&](LabelDocument &d) { d.pictureWidthTwips = 4000; });
    s.edit(EditMarks::none(), [&](LabelDocument &d) { d.fieldCentred[2] = true; });
    s.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[2].width = 1000; });
    s.selectField(2);
    int changes = 0;
    QObject::connect(&s, &LabelSession::selectionChanged, [&] { ++changes; });

    s.selectSignature(); // no signature on the label: nothing there to click
    EXPECT_FALSE(s.editor.signatureSelected);
    EXPECT_EQ(changes, 0);

    s.edit(EditMarks::none(), [&](LabelDocument &d) { d.signatureFile = QStringLiteral("sigs/signature.gif"); });
    s.selectSignature();
    EXPECT_TRUE(s.editor.signatureSelected);
    // The signature takes the highlight while selectedField stays 2. Field 2 is centred, so it is
    // also moved to 4000 / 2 - 1000 / 2 = 1500.
    EXPECT_FALSE(s.fieldHighlighted(2));
    EXPECT_EQ(s.editor.selectedField, 2);
    EXPECT_DOUBLE_EQ(s.document().fields[2].left, 1500);
    EXPECT_EQ(changes, 1);
    s.selectField(0);
    EXPECT_FALSE(s.editor.signatureSelected);
}

TEST(LabelSession, SelectionMovesTheHighlightAndRecentresTheFieldLeft)
{
    LabelSession s;
    s.edit(EditMarks::none(), [](LabelDocument &d) {
        d.textColor = 255;
        d.pictureWidthTwips = 4000;
        d.fieldCentred[0] = true;
    });
    s.selectField(0);
    // A highlighted field is shown in colour 0 whatever the label's textColor is; once it is left,
    // the 255 shows again.
    EXPECT_EQ(s.shownTextColor(0), 0);
    // The centred field's text grew while it was selected.
    s.edit(EditMarks::none(), [](LabelDocument &d) {
        d.fields[0].width = 1200;
        // A left of 0 is off centre for this width, so leaving the field must move it to 2000 -
        // 600 = 1400.
        d.fields[0].left = 0;
    });
    int redraws = 0;
    QObject::connect(&s, &LabelSession::fieldsChanged, [&] { ++redraws; });
    s.selectField(3);
    EXPECT_EQ(s.editor.selectedField, 3);
    EXPECT_EQ(s.shownTextColor(0), 255);
    EXPECT_EQ(s.shownTextColor(3), 0);
    EXPECT_TRUE(s.fieldHighlighted(3));
    EXPECT_DOUBLE_EQ(s.document().fields[0].left, 1400);
    // The program's own rule: an edit the windows draw, and no mark.
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(s.layoutChanged());

    // Chosen again, the selected field is re-centred as well.
    s.selectField(0);
    s.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].width = 2000; });
    s.selectField(0);
    EXPECT_DOUBLE_EQ(s.document().fields[0].left, 1000);
}

TEST(LabelSession, ClearSelectionKeepsTheIndexAndRecentresAll)
{
    LabelSession s;
    s.edit(EditMarks::none(), [&](LabelDocument &d) { d.pictureWidthTwips = 2000; });
    s.edit(EditMarks::none(), [&](LabelDocument &d) { d.fieldCentred = {false, true, false, false, false, false, false, false, true}; });
    s.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[1].width = 500; });
    s.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[8].width = 1001; });
    // Set directly in the editor state, because selectSignature does nothing on a label without a
    // signature.
    s.editor.signatureSelected = true;
    s.selectField(2);
    s.clearSelection();
    EXPECT_EQ(s.editor.selectedField, 2);
    EXPECT_FALSE(s.fieldHighlighted(2));
    EXPECT_FALSE(s.editor.signatureSelected);
    EXPECT_EQ(s.shownTextColor(2), s.document().textColor);
    // Both centred fields are put right although the selection was on field 2: 1000 - 250 = 750,
    // and 1000 - 500 = 500 with half of 1001 cut to 500.
    EXPECT_DOUBLE_EQ(s.document().fields[1].left, 750);
    EXPECT_DOUBLE_EQ(s.document().fields[8].left, 500);
}
