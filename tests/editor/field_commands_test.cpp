// The field commands without a window: what each changes and which marks it sets.

#include "editor/field_commands.h"

#include "document/label_painter.h"
#include "editor/field_rules.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace tw {
namespace {

// Sets up a loaded label with field 1 selected and no marks set, so a test sees just the marks
// that its own command sets. The document is changed through the session and no widget is
// involved.
class FieldCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LabelDocument doc = session.document();
        doc.pictureWidthTwips = 4000;
        doc.pictureHeightTwips = 2000;
        for (int i = 0; i < fieldCount; ++i) {
            TextField &f = doc.fields[i];
            f.text = fieldRoleCaption(i);
            f.top = 100 + 150 * i;
            f.left = 300;
            f.fontSize = 12;
            f.fontName = QStringLiteral("Times New Roman");
            f.visible = !isAddedField(i);
            // Has to come after the text, font and size are set, since the fitted size depends on
            // them.
            fitFieldToText(f);
        }
        session.replace(doc);
        // The commands do nothing until they are told that a label is loaded. The marks are reset
        // last, so that nothing done during the setup counts as an edit.
        commands.setLabelLoaded(true);
        session.selectField(1);
        unmarked();
    }

    // The two marks run in opposite directions: an untouched label has "layout changed" off and
    // "saved for later" on, so an edit turns the first on and the second off.
    void unmarked()
    {
        session.setLayoutUnchanged();
        session.setSavedForLaterMark(true);
    }

    // Declared before the commands, which are built on it and must be destroyed first.
    LabelSession session;
    FieldCommands commands{session};
};

TEST_F(FieldCommandsTest, EachCommandSetsTheMarksItsRuleStates)
{
    enum Marks { None, LayoutOnly, Both };
    struct Case
    {
        const char *command;
        std::function<void(FieldCommands &)> run;
        Marks marks;
    };
    // The cases share one session and run in this order. Only the marks are reset between them, so
    // each command acts on the document and the selection that the ones before it left behind.
    const Case cases[] = {
        {"typed text", [](FieldCommands &c) { c.setTextFromBox(QStringLiteral("Tiger Rag")); }, Both},
        {"a key that typed", [](FieldCommands &c) { c.markTyped(); }, LayoutOnly},
        {"+", [](FieldCommands &c) { c.addExtraField(); }, LayoutOnly},
        {"CLR", [](FieldCommands &c) { c.clearSelection(); }, None},
        {"a font", [](FieldCommands &c) { c.chooseFont(QStringLiteral("Arial")); }, Both},
        {"the field's own font", [](FieldCommands &c) { c.chooseFont(QStringLiteral("Times New Roman")); }, Both},
        {"bold", [](FieldCommands &c) { c.toggleStyle(FontStyle::Bold); }, None},
        {"underline", [](FieldCommands &c) { c.toggleStyle(FontStyle::Underline); }, None},
        {"left lines", [](FieldCommands &c) { c.setLineAlignment(false); }, None},
        {"larger", [](FieldCommands &c) { c.scale(1); }, Both},
        {"smaller", [](FieldCommands &c) { c.scale(-1); }, Both},
        {"up", [](FieldCommands &c) { c.move(MoveDirection::Up, ClickKind::Click); }, Both},
        {"right, double-click", [](FieldCommands &c) { c.move(MoveDirection::Right, ClickKind::DoubleClick); }, Both},
        {"centre", [](FieldCommands &c) { c.centreSelected(); }, Both},
        {"centre all", [](FieldCommands &c) { c.centreAll(); }, Both},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        unmarked();
        c.run(commands);
        // "LayoutOnly" satisfies both comparisons: the layout counts as changed while the saved
        // mark stays. "Both" also clears the saved mark, and "None" leaves both as they were.
        EXPECT_EQ(session.layoutChanged(), c.marks != None);
        EXPECT_EQ(session.savedForLaterMark(), c.marks != Both);
    }
}

TEST_F(FieldCommandsTest, AMoveThatCannotMoveStillMarksAndOnlySidewaysEndsTheCentring)
{
    session.edit(EditMarks::none(), [](LabelDocument &d) { d.fields[1].top = 15; });
    // This is a reference into the session's document, so it shows the moves made further down.
    // With the top at 15 and a step of 20 the field would end at -5, so the move up is refused.
    const TextField &f = session.document().fields[1];
    session.editor.moveStepTwips = 20;
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fieldCentred[1] = true; });
    commands.move(MoveDirection::Up, ClickKind::Click);
    EXPECT_EQ(f.top, 15);
    EXPECT_TRUE(session.layoutChanged());
    EXPECT_TRUE(session.document().fieldCentred[1]);
    // The same step sideways has room, 300 to 280, and it is what ends the centring.
    commands.move(MoveDirection::Left, ClickKind::Click);
    EXPECT_EQ(f.left, 280);
    EXPECT_FALSE(session.document().fieldCentred[1]);
}

TEST_F(FieldCommandsTest, NothingActsBeforeALabelIsLoadedNorOnTheSignature)
{
    // This second object works on the same session but was never told of a loaded label. Being
    // loaded is therefore a state of the commands and not of the session, where field 1 is still
    // selected.
    FieldCommands idle(session);
    const LabelDocument before = session.document();
    idle.move(MoveDirection::Down, ClickKind::Click);
    idle.scale(1);
    idle.centreAll();
    idle.selectFromCanvas(3);
    EXPECT_EQ(idle.addExtraField(), -1);
    EXPECT_EQ(session.document(), before);
    EXPECT_EQ(session.editor.selectedField, 1);
    EXPECT_FALSE(session.layoutChanged());
    EXPECT_EQ(idle.sizeCaption(), (SizeCaption{QStringLiteral("Font Size"), SizeCaption::Ink::Plain}));

    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.signatureFile = QStringLiteral("sigs/signature.gif"); });
    const LabelDocument signedLabel = session.document();
    // These commands are loaded, so it is the selected signature alone that stops them. Neither a
    // move nor typed text may fall through to the field that was selected before.
    session.selectSignature();
    EXPECT_FALSE(commands.canMove());
    EXPECT_FALSE(commands.canScale());
    commands.move(MoveDirection::Down, ClickKind::Click);
    commands.setTextFromBox(QStringLiteral("typed over the signature"));
    EXPECT_EQ(session.document(), signedLabel);
}

TEST_F(FieldCommandsTest, TheSizeBoxShowsTheEditedFieldAlsoAfterClr)
{
    EXPECT_EQ(commands.sizeCaption(), (SizeCaption{QStringLiteral("Text Size"), SizeCaption::Ink::Blue}));
    EXPECT_EQ(commands.sizeText(), QStringLiteral("12"));
    // Clearing the selection drops the highlight but not the field being edited, so the size still
    // goes from 12 to 13 in field 1 and the box shows it.
    commands.clearSelection();
    commands.scale(1);
    EXPECT_EQ(session.document().fields[1].fontSize, 13);
    EXPECT_EQ(commands.sizeText(), QStringLiteral("13"));
}

TEST_F(FieldCommandsTest, EditsThatChangeWhatIsDrawnAreAnnounced)
{
    // Marking and redrawing are separate matters. Choosing the font the field already has sets the
    // marks, as a case above shows, but changes nothing on the picture and so must not announce a
    // redraw.
    QSignalSpy redraws(&session, &LabelSession::fieldsChanged);
    commands.setTextFromBox(fieldRoleCaption(1)); // the same text: no edit at all
    commands.markTyped();
    commands.chooseFont(QStringLiteral("Times New Roman"));
    EXPECT_EQ(redraws.count(), 0);
    commands.setTextFromBox(QStringLiteral("Kitten on the Keys"));
    commands.toggleStyle(FontStyle::Italic);
    EXPECT_EQ(redraws.count(), 2);
    // Both the new text and the italic style change the natural size, so the field has to be
    // fitted again after each edit.
    EXPECT_EQ(QSizeF(session.document().fields[1].width, session.document().fields[1].height),
              naturalFieldSize(session.document().fields[1]));
}

} // namespace
} // namespace tw
