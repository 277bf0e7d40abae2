/*
 * Pins down the label editing rules that need no window: converting text between an edit box and a
 * field, stepping font sizes, moving, dragging and centring fields, picking the next field,
 * setting templates aside and finding characters a label file cannot hold. The table-driven tests
 * trace each row, so a failure names its case. Fields and documents are built in memory, while the
 * set-aside tests read and write a real file in a temporary folder. Field positions are in twips,
 * and many rows sit right on an edge, where the rules change their answer.
 */
#include "editor/field_rules.h"
#include "document/set_aside.h"

#include "document/label_painter.h"
#include "document/value_forms.h"
#include "support/qt_printers.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tw {
namespace {

const QString crLf = QStringLiteral("\r\n");

// A tilde is a second way to enter a line break, so it does not survive the round trip: "A~B"
// comes back as "A\nB". An ampersand is stored doubled and halved again on the way back, so "&&"
// travels as "&&&&" and returns unchanged.
TEST(FieldText, BoxTextBecomesFieldTextAndBack)
{
    struct Case
    {
        const char *box;
        QString field;
        const char *reshown; // what the box shows when the field is selected again
    };
    const Case cases[] = {
        {"Tom & Jerry", QStringLiteral("Tom && Jerry"), "Tom & Jerry"},
        {"A~B", QStringLiteral("A") + crLf + QStringLiteral("B"), "A\nB"},
        {"A\nB", QStringLiteral("A") + crLf + QStringLiteral("B"), "A\nB"},
        {"~~", crLf + crLf, "\n\n"},
        {"&&", QStringLiteral("&&&&"), "&&"},
        {"&~&", QStringLiteral("&&") + crLf + QStringLiteral("&&"), "&\n&"},
        {"", QString(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        const QString field = fieldTextFromBox(QString::fromUtf8(c.box));
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(boxTextFromField(field), QString::fromUtf8(c.reshown));
    }
}

TEST(FieldText, OtherLineBreaksOfTheBoxBecomeCrLf)
{
    // The pair CR LF has to count as one break; replacing CR and LF one by one would put two
    // breaks between a and b.
    EXPECT_EQ(fieldTextFromBox(QStringLiteral("a\r\nb\rc") + QChar::LineSeparator + QStringLiteral("d")),
              QStringLiteral("a\r\nb\r\nc\r\nd"));
}

TEST(FieldText, SwapCaseTouchesOnlyPlainLetters)
{
    EXPECT_EQ(swapLetterCase(QStringLiteral("Tom & jERRY 1926")), QStringLiteral("tOM & Jerry 1926"));
    // Accented letters keep their case even in the middle of a word.
    EXPECT_EQ(swapLetterCase(QString::fromUtf8("Étude à Zürich")), QString::fromUtf8("ÉTUDE à züRICH"));
    // These four stand directly beside A, Z, a and z in ASCII, so a range check that is off by one
    // would change them.
    EXPECT_EQ(swapLetterCase(QStringLiteral("@[`{")), QStringLiteral("@[`{"));
}

TEST(SpecialCharacters, SeventyTwoInTheirOrder)
{
    const QStringList chars = specialCharacters();
    ASSERT_EQ(chars.size(), 72);
    QString expected = QString::fromUtf8("¢£©®¼");
    // The five characters above and the 67 from 0xBD to 0xFF make the 72.
    for (char16_t u = 0xBD; u <= 0xFF; ++u)
        expected += QChar(u);
    EXPECT_EQ(chars.join(QString()), expected);
    for (const QString &c : chars)
        EXPECT_EQ(c.size(), 1);
}

// The step is added to the stored size and the sum is rounded to a whole twip, a twentieth of a
// point: 8.33 + 1 = 9.33 points are 186.6 twips, drawn as 187, which is 9.35. A sum below 1 is
// raised to 1, so 1.5 steps down to 1.0. An empty result means there is no further size in that
// direction.
TEST(FontSize, StepsGiveTheSizeTheFieldIsDrawnIn)
{
    struct Case
    {
        double from;
        int direction;
        std::optional<double> to;
    };
    const Case cases[] = {
        {8.25, +1, 9.25}, {12, -1, 11}, {11, -1, 10}, {8.33, +1, 9.35}, // whole twips
        {1.5, -1, 1.0},   {1.0, -1, std::nullopt},    {0.5, -1, std::nullopt}, // smallest size
        {0.5, +1, 1.5},   {1638, +1, std::nullopt},   // the largest a font is drawn in
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        TextField f;
        f.fontSize = c.from;
        f.text = QStringLiteral("Size");
        EXPECT_EQ(steppedFontSize(f, c.direction), c.to);
    }
}

TEST(FontSize, DisplayText)
{
    EXPECT_EQ(fontSizeText(8.25), QStringLiteral("8.25"));
    EXPECT_EQ(fontSizeText(10), QStringLiteral("10"));
    EXPECT_EQ(fontSizeText(1638), QStringLiteral("1638"));
}

// Shift and Ctrl each stand for one step size; both together, neither of them, or Alt give no step
// at all.
TEST(MoveKeys, StepFromTheModifiersHeld)
{
    EXPECT_EQ(stepForModifiers(Qt::ShiftModifier), 10);
    EXPECT_EQ(stepForModifiers(Qt::ControlModifier), 20);
    // Arrows of the number pad carry the keypad flag; it is no modifier.
    EXPECT_EQ(stepForModifiers(Qt::ControlModifier | Qt::KeypadModifier), 20);
    EXPECT_EQ(stepForModifiers(Qt::ShiftModifier | Qt::ControlModifier), std::nullopt);
    EXPECT_EQ(stepForModifiers(Qt::AltModifier), std::nullopt);
    EXPECT_EQ(stepForModifiers(Qt::NoModifier), std::nullopt);
    // A step of 0 means that none has been chosen yet, and the default stands in for it.
    EXPECT_EQ(upDownStep(0), defaultMoveStepTwips);
    EXPECT_EQ(upDownStep(10), 10);
}

// The result describes the keyboard after the event: a modifier key adds itself when pressed and
// takes itself away when released, whatever flags came with the event. Other keys change nothing,
// and the keypad flag is dropped.
TEST(MoveKeys, AModifierKeyHoldsItselfOnPressAndNoLongerOnRelease)
{
    EXPECT_EQ(heldModifiers(Qt::Key_Shift, Qt::NoModifier, true), Qt::ShiftModifier);
    EXPECT_EQ(heldModifiers(Qt::Key_Shift, Qt::ShiftModifier, false), Qt::NoModifier);
    EXPECT_EQ(heldModifiers(Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier, false), Qt::ShiftModifier);
    EXPECT_EQ(heldModifiers(Qt::Key_A, Qt::ShiftModifier, false), Qt::ShiftModifier);
    EXPECT_EQ(heldModifiers(Qt::Key_Up, Qt::KeypadModifier, true), Qt::NoModifier);
}

// Up and left need more room than the whole step, so a field at 10 does not go up by 10. Right and
// down only ask whether the far edge is still inside, so they may overshoot: a right edge at 3995
// of 4000 goes on to 4015. Single clicks up and down use the given step, or 20 when it is 0;
// sideways moves and double-clicks use 20.
TEST(MoveField, TestsComeBeforeTheStep)
{
    constexpr int W = 4000, H = 2000;
    struct Case
    {
        const char *what;
        MoveDirection direction;
        ClickKind kind;
        int step;
        double top, left;
        double newTop, newLeft;
    };
    const Case cases[] = {
        {"up from 15 by 10", MoveDirection::Up, ClickKind::Click, 10, 15, 500, 5, 500},
        {"up from 5 by 10 stays", MoveDirection::Up, ClickKind::Click, 10, 5, 500, 5, 500},
        {"up from 10 by 10 stays", MoveDirection::Up, ClickKind::Click, 10, 10, 500, 10, 500},
        {"up before any key: 20", MoveDirection::Up, ClickKind::Click, 0, 100, 500, 80, 500},
        {"up double-click: 20 whatever the step", MoveDirection::Up, ClickKind::DoubleClick, 10, 100, 500, 80, 500},
        {"up double-click at 20 stays", MoveDirection::Up, ClickKind::DoubleClick, 10, 20, 500, 20, 500},
        {"left from 25 to 5", MoveDirection::Left, ClickKind::Click, 10, 100, 25, 100, 5},
        {"left from 5 stays", MoveDirection::Left, ClickKind::DoubleClick, 10, 100, 5, 100, 5},
        {"right, 5 inside, passes by 15", MoveDirection::Right, ClickKind::Click, 10, 100, 3995 - 300, 100, 4015 - 300},
        {"right at the edge stays", MoveDirection::Right, ClickKind::Click, 10, 100, 3700, 100, 3700},
        {"down by the step", MoveDirection::Down, ClickKind::Click, 10, 1000, 500, 1010, 500},
        {"down, 1 inside, passes", MoveDirection::Down, ClickKind::DoubleClick, 10, 1999 - 200, 500, 2019 - 200, 500},
        {"down at the edge stays", MoveDirection::Down, ClickKind::Click, 20, 1800, 500, 1800, 500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TextField f;
        f.top = c.top;
        f.left = c.left;
        f.width = 300;
        f.height = 200;
        const bool moved = moveField(f, c.direction, c.kind, c.step, W, H);
        EXPECT_EQ(f.top, c.newTop);
        EXPECT_EQ(f.left, c.newLeft);
        // The returned flag must agree with the position: false exactly when neither coordinate
        // changed.
        EXPECT_EQ(moved, c.top != c.newTop || c.left != c.newLeft);
    }
}

// Both functions cut half the field, 150.5, to 150. They differ in half the picture: 2000 for the
// click and 2000.5 for the other, which gives 1850 and 1850.5.
TEST(Centring, ClickTakesTheWholePartOfHalfThePicture)
{
    EXPECT_EQ(centreClickLeft(4001, 301), 2000 - 150);
    EXPECT_EQ(centredLeft(4001, 301), 2000.5 - 150);
    EXPECT_EQ(centreClickLeft(4000, 300), 1850);
}

// Fields 5 to 8 are tried in order, so a gap at 6 is filled before 8. With all four shown, the
// field passed in is the answer.
TEST(ExtraFields, PlusTakesTheFirstHiddenOneThenTheSelected)
{
    LabelDocument doc;
    EXPECT_EQ(fieldToAdd(doc, 2), 5);
    doc.fields[5].visible = true;
    doc.fields[7].visible = true;
    EXPECT_EQ(fieldToAdd(doc, 2), 6);
    doc.fields[6].visible = true;
    doc.fields[8].visible = true;
    EXPECT_EQ(fieldToAdd(doc, 2), 2);
}

TEST(ExtraFields, AFieldBelowThePictureIsRaisedIntoIt)
{
    TextField f;
    f.height = 300;
    f.top = 1800;
    // The bottom edge is at 1800 + 300 = 2100, so the top goes up to 2000 - 300 = 1700. A field
    // that just touches the bottom stays.
    keepInsidePicture(f, 2000);
    EXPECT_EQ(f.top, 1700);
    f.top = 1700;
    keepInsidePicture(f, 2000);
    EXPECT_EQ(f.top, 1700);
}

TEST(SetAside, AppendsALineAndFindsIt)
{
    test::TempFolder folder;
    // With no file there yet, no template counts as set aside.
    EXPECT_FALSE(templateSetAside(WorkingFolder(folder.path()), QStringLiteral("ampico_a")));
    ASSERT_TRUE(setTemplateAside(WorkingFolder(folder.path()), QStringLiteral("ampico_a")));
    ASSERT_TRUE(setTemplateAside(WorkingFolder(folder.path()), QString::fromUtf8("Welte_Mignon_é")));
    // A name already in the file is appended again, not looked up first.
    ASSERT_TRUE(setTemplateAside(WorkingFolder(folder.path()), QStringLiteral("ampico_a")));
    EXPECT_EQ(folder.read(QStringLiteral("setaside")), QByteArray("ampico_a\r\nWelte_Mignon_\xE9\r\nampico_a\r\n"));
    EXPECT_TRUE(templateSetAside(WorkingFolder(folder.path()), QString::fromUtf8("Welte_Mignon_é")));
    // The lookup is case-sensitive.
    EXPECT_FALSE(templateSetAside(WorkingFolder(folder.path()), QStringLiteral("Ampico_a")));
}

TEST(SetAside, ALastLineWithoutItsEndKeepsItsName)
{
    test::TempFolder folder;
    folder.write(QStringLiteral("setaside"), "qrs_1\r\nqrs_2");
    // The missing line end has to be written first, or the file would hold "qrs_2qrs_3" and both
    // names would be lost.
    ASSERT_TRUE(setTemplateAside(WorkingFolder(folder.path()), QStringLiteral("qrs_3")));
    EXPECT_EQ(folder.read(QStringLiteral("setaside")), QByteArray("qrs_1\r\nqrs_2\r\nqrs_3\r\n"));
    EXPECT_TRUE(templateSetAside(WorkingFolder(folder.path()), QStringLiteral("qrs_2")));
}

TEST(SetAside, AFolderThatCannotBeWrittenGivesTheReason)
{
    test::TempFolder folder;
    QString error;
    // The missing folders are not created on the way, so the write fails and the caller gets both
    // false and a text.
    EXPECT_FALSE(
        setTemplateAside(WorkingFolder(folder.file(QStringLiteral("missing/deeper"))), QStringLiteral("x"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace tw

namespace tw {
namespace {

// A refused character is named once, in order of first appearance, but dropped wherever it occurs:
// "ő ő" names one and leaves the space. Spaces around dropped characters stay, hence the two after
// "Dvoák".
TEST(Windows1252, CharactersALabelFileCannotHoldAreFound)
{
    struct Case
    {
        const char *text;
        const char *refused;
        const char *kept;
    };
    const Case cases[] = {
        {"Dardanella", "", "Dardanella"},
        // Windows-1252 holds these, beyond Latin-1 too.
        {"Café – “Rag” … €5 ½ ÿ", "", "Café – “Rag” … €5 ½ ÿ"},
        {"Tom\nJerry\t~&", "", "Tom\nJerry\t~&"},
        {"Łódź", "Łź", "ód"},
        {"Dvořák → Ő", "ř→Ő", "Dvoák  "},
        {"ő ő", "ő", " "},
        {"Rag 🎹 Time", "🎹", "Rag  Time"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(refusedCharacters(text), QString::fromUtf8(c.refused));
        EXPECT_EQ(withoutRefusedCharacters(text), QString::fromUtf8(c.kept));
        // What is kept goes into a label file and comes back the same.
        EXPECT_EQ(decodeText(encodeText(withoutRefusedCharacters(text))), QString::fromUtf8(c.kept));
    }
    EXPECT_EQ(refusedCharactersHint(QString::fromUtf8("ő")),
              QString::fromUtf8("The character \"ő\" cannot be kept in a label file and was left out."));
    // This character takes two UTF-16 units in a QString and still counts as one, so the hint
    // stays in the singular.
    EXPECT_EQ(refusedCharactersHint(QString::fromUtf8("🎹")),
              QString::fromUtf8("The character \"🎹\" cannot be kept in a label file and was left out."));
    EXPECT_EQ(refusedCharactersHint(QString::fromUtf8("Łź")),
              QString::fromUtf8("The characters \"Łź\" cannot be kept in a label file and were left out."));
}

// A drag on a label of 3000 x 1500 twips, of a box 600 x 300 standing at (1000.5, 400).
TEST(DragRules, ADragGoesToTheNearestTwipAlongOneWayWithShiftAndStopsAtTheEdges)
{
    // Only an axis that moved is rounded, which is why 1000.5 survives a vertical drag. Shift
    // keeps the axis with the longer way: 450 against 60 gives 1450.5, rounded to 1451, and the
    // top stays at 400. The far limits are 3000 - 600 = 2400 and 1500 - 300 = 1200.
    const struct
    {
        const char *what;
        QPointF delta;
        bool shift;
        QPointF expected;
    } cases[] = {
        {"a plain drag, to the nearest twip", {299.6, -150.2}, false, {1300, 250}},
        {"no move leaves even a half twip", {0, 0}, false, {1000.5, 400}},
        {"up and down only: the left edge stays as it was", {0, 90}, false, {1000.5, 490}},
        {"Shift, mostly sideways", {450, 60}, true, {1451, 400}},
        {"Shift, mostly downwards", {40, 300}, true, {1000.5, 700}},
        {"past the right and bottom edges", {5000, 5000}, false, {2400, 1200}},
        {"past the left and top edges", {-5000, -5000}, false, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(draggedPosition({1000.5, 400}, {600, 300}, c.delta, c.shift, 3000, 1500), c.expected);
    }
    // A box wider than the label keeps its corner on it.
    EXPECT_EQ(draggedPosition({0, 0}, {4000, 300}, {200, 0}, false, 3000, 1500), QPointF(0, 0));
}

// The search skips hidden fields and wraps at both ends. Starting from -1, with no field selected,
// it finds the first shown one. With none shown it has to end after one round and answer -1.
TEST(FieldKeys, CtrlTabGoesRoundTheShownFields)
{
    LabelDocument doc;
    for (int i : {0, 1, 3, 6})
        doc.fields[i].visible = true;
    EXPECT_EQ(nextShownField(doc, 1, +1), 3);
    EXPECT_EQ(nextShownField(doc, 3, +1), 6);
    EXPECT_EQ(nextShownField(doc, 6, +1), 0);
    EXPECT_EQ(nextShownField(doc, 0, -1), 6);
    EXPECT_EQ(nextShownField(doc, -1, +1), 0);
    EXPECT_EQ(nextShownField(LabelDocument(), 2, +1), -1);
}

} // namespace
} // namespace tw
