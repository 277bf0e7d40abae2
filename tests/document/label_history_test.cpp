// The undo history of the label session: what joins a step, where the marks stand after an
// undo or a redo, how many steps are kept and which loads start afresh.

#include "document/label_document.h"
#include "document/label_history.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tw {
namespace {

// The second text is the key that joins edits: typing with the same key in a row becomes one undo
// step, and the key holds the field's index so that another field starts a new one. Steps named
// without a key stay apart, even under the same name.
EditStep typing(int field)
{
    return EditStep::named(QStringLiteral("Typing"), QStringLiteral("typing %1").arg(field));
}

// Starts each test from a loaded label with fields 0 to 4 visible, field 1 selected and the layout
// mark clear.
class LabelHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LabelDocument doc;
        doc.pictureWidthTwips = 4000;
        doc.pictureHeightTwips = 2000;
        for (int i = 0; i < 5; ++i)
            doc.fields[i].visible = true;
        // Outside a StepScope, replace() begins the history afresh, so this document is the state
        // the undos end at. The copy in `loaded` is read back from the session last, so that it is
        // compared with what the session really holds.
        session.replace(doc);
        session.selectField(1);
        session.setLayoutUnchanged();
        loaded = session.document();
    }

    // Takes the whole new text of the field, not a key to append, and sets both marks as a move of
    // a field does.
    void type(int field, const QString &text)
    {
        session.edit(EditMarks::both(), typing(field), [&](LabelDocument &doc) { doc.fields[field].text = text; });
    }

    LabelSession session;
    LabelDocument loaded;
};

TEST_F(LabelHistoryTest, KeysTypedIntoOneFieldAreOneStepAndAnotherFieldStartsTheNext)
{
    type(1, QStringLiteral("M"));
    type(1, QStringLiteral("Ma"));
    type(1, QStringLiteral("Map"));
    type(2, QStringLiteral("R"));
    type(2, QStringLiteral("Ra"));
    EXPECT_EQ(session.undoName(), QStringLiteral("Typing"));

    // The five edits made two steps, so the first undo takes back both keys of field 2 and leaves
    // field 1 at "Map"; the second reaches the loaded label.
    session.undo();
    EXPECT_EQ(session.document().fields[2].text, loaded.fields[2].text);
    EXPECT_EQ(session.document().fields[1].text, QStringLiteral("Map"));
    session.undo();
    EXPECT_EQ(session.document(), loaded);
    EXPECT_FALSE(session.canUndo());
    EXPECT_EQ(session.undoName(), QString());

    session.redo();
    session.redo();
    EXPECT_EQ(session.document().fields[2].text, QStringLiteral("Ra"));
    EXPECT_FALSE(session.canRedo());
}

TEST_F(LabelHistoryTest, TypingAfterTheSelectionLeftAndCameBackIsAStepOfItsOwn)
{
    type(1, QStringLiteral("A"));
    // Leaving the field ends the joining. The next typing carries the same key as before, yet one
    // undo stops at "A" and does not go on to the loaded text.
    session.selectField(2);
    session.selectField(1);
    type(1, QStringLiteral("AB"));
    session.undo();
    EXPECT_EQ(session.document().fields[1].text, QStringLiteral("A"));
}

TEST_F(LabelHistoryTest, AStepThatChangesNothingIsNotKept)
{
    // The colour the label has already, and typing that comes back to the text it had.
    session.edit(EditMarks::both(), EditStep::named(QStringLiteral("Text Color")),
                 [](LabelDocument &doc) { doc.textColor = designTextColor; });
    EXPECT_FALSE(session.canUndo());
    type(1, QStringLiteral("x"));
    // The second edit joins the first and brings the text back to where the step began, so the
    // whole step vanishes from the history.
    type(1, loaded.fields[1].text);
    EXPECT_FALSE(session.canUndo());
    // ... yet the marks of the choice are set, as before.
    EXPECT_TRUE(session.layoutChanged());
}

TEST_F(LabelHistoryTest, TheProgramsOwnChangeJoinsTheStepBeforeIt)
{
    session.edit(EditMarks::both(), EditStep::named(QStringLiteral("Center Field")), [](LabelDocument &doc) {
        doc.fieldCentred[1] = true;
        doc.fields[1].left = 1000;
    });
    type(1, QStringLiteral("A much longer title"));
    // The new width carries the typing's key and joins its step. Moving the selection then
    // re-centres the field at 4000 / 2 - 3000 / 2 = 500.
    session.edit(EditMarks::both(), typing(1), [](LabelDocument &doc) { doc.fields[1].width = 3000; });
    // The selection moves on: the centred field is re-centred, with no step of its own.
    session.selectField(2);
    EXPECT_DOUBLE_EQ(session.document().fields[1].left, 500);
    // One undo takes back text, width and re-centring together and lands on the centred state with
    // left 1000. The redo must give 500 again, so the step has to end with the re-centred
    // document.
    session.undo();
    EXPECT_EQ(session.document().fields[1].text, loaded.fields[1].text);
    EXPECT_DOUBLE_EQ(session.document().fields[1].left, 1000);
    session.redo();
    EXPECT_DOUBLE_EQ(session.document().fields[1].left, 500);
}

TEST_F(LabelHistoryTest, TheLayoutsMarkIsClearAgainAtTheStateSaveTemplateWrote)
{
    type(1, QStringLiteral("A"));
    session.setLayoutUnchanged(); // "Save Template"
    // Saving ends the joining as well: the key is the same, but "AB" is a step of its own, so an
    // undo can stop at the saved "A".
    type(1, QStringLiteral("AB"));
    EXPECT_TRUE(session.layoutChanged());

    session.undo();
    EXPECT_FALSE(session.layoutChanged());
    EXPECT_EQ(session.document().fields[1].text, QStringLiteral("A"));
    // The state before the saved one differs from what was saved too, so the mark is set when
    // going back past it.
    session.undo();
    EXPECT_TRUE(session.layoutChanged());
    session.redo();
    EXPECT_FALSE(session.layoutChanged());
    session.redo();
    EXPECT_TRUE(session.layoutChanged());
}

TEST_F(LabelHistoryTest, ALooksOnlyStepLeavesTheLayoutUnmarkedEitherWay)
{
    // The document changes but the marks do not, so both sides of this step count as the saved
    // layout.
    session.edit(EditMarks::none(), EditStep::named(QStringLiteral("Bold")),
                 [](LabelDocument &doc) { doc.fields[1].bold = !doc.fields[1].bold; });
    EXPECT_FALSE(session.layoutChanged());
    session.undo();
    EXPECT_FALSE(session.layoutChanged());
    session.redo();
    EXPECT_FALSE(session.layoutChanged());
}

TEST_F(LabelHistoryTest, TheSavedForLaterMarkShowsAgainAtTheStateSavedForLater)
{
    QSignalSpy shown(&session, &LabelSession::savedForLaterMarkChanged);
    type(1, QStringLiteral("A"));
    session.setSavedForLaterMark(true); // "Save to Print Later"
    session.edit(EditMarks::both(), EditStep::named(QStringLiteral("Text Color")),
                 [](LabelDocument &doc) { doc.textColor = 255; });
    EXPECT_FALSE(session.savedForLaterMark());
    session.undo();
    EXPECT_TRUE(session.savedForLaterMark());
    // Before "A" was typed nothing had been saved for later, so the mark goes out again there.
    session.undo();
    EXPECT_FALSE(session.savedForLaterMark());
    session.redo();
    EXPECT_TRUE(session.savedForLaterMark());
    // A step that leaves the mark standing (a move of the signature) keeps it on either side.
    session.edit(EditMarks::layoutOnly(), EditStep::named(QStringLiteral("Move Signature")),
                 [](LabelDocument &doc) { doc.signatureBox.left += 20; });
    EXPECT_TRUE(session.savedForLaterMark());
    session.undo();
    EXPECT_TRUE(session.savedForLaterMark());
    // The five are the save, the colour edit, two undos and the redo; moving the signature and
    // undoing that leave the mark standing and send nothing.
    EXPECT_EQ(shown.count(), 5);
}

TEST_F(LabelHistoryTest, ASavedPointDroppedWithTheRedoStepsIsGone)
{
    type(1, QStringLiteral("A"));
    session.setLayoutUnchanged();
    session.undo();
    type(2, QStringLiteral("B")); // the saved state can no longer be reached
    session.undo();
    // The document equals the loaded one again, but the saved point had moved on to "A" and was
    // dropped with it, so no state left counts as saved.
    EXPECT_TRUE(session.layoutChanged());
}

TEST_F(LabelHistoryTest, TwoHundredStepsAreKeptAndTheOldestGoFirst)
{
    for (int i = 1; i <= 250; ++i)
        session.edit(EditMarks::both(), EditStep::named(QStringLiteral("Move Field")),
                     [i](LabelDocument &doc) { doc.fields[0].top = i; });
    int undone = 0;
    while (session.canUndo()) {
        session.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 200);
    // The tops ran from 1 to 250 and 200 steps were kept, so the undos end at 250 - 200 = 50.
    EXPECT_DOUBLE_EQ(session.document().fields[0].top, 50);
    // The loaded state went with the oldest steps: the layout differs from its file there.
    EXPECT_TRUE(session.layoutChanged());
}

TEST_F(LabelHistoryTest, TheBoundMovesTheSavedPointsWithTheStates)
{
    // Works on the history directly, without the session, so that a bound of three steps can be
    // reached with few records.
    LabelHistory history(3);
    LabelDocument doc;
    history.reset(doc);
    for (int i = 1; i <= 2; ++i) {
        doc.fields[0].top = i;
        history.record(doc, EditStep::named(QStringLiteral("Move Field")), EditMarks::both());
    }
    history.setLayoutSavedHere(); // at top 2
    for (int i = 3; i <= 4; ++i) {
        doc.fields[0].top = i;
        history.record(doc, EditStep::named(QStringLiteral("Move Field")), EditMarks::both());
    }
    // Three steps need four states. The start and four records make five, so top 0 is dropped and
    // tops 1 to 4 remain; the saved point must stay with top 2, now the second state and no longer
    // the third.
    EXPECT_EQ(history.size(), 4u);
    EXPECT_EQ(history.dropped(), 1u);
    history.undo();
    EXPECT_TRUE(history.layoutChangedHere());
    // undo() returns the document it lands on: the first one went from top 4 to 3, this one goes
    // to the saved 2.
    EXPECT_DOUBLE_EQ(history.undo().fields[0].top, 2);
    EXPECT_FALSE(history.layoutChangedHere());
}

TEST_F(LabelHistoryTest, ALoadStartsAfreshButARevertIsAStep)
{
    type(1, QStringLiteral("A"));
    LabelDocument other = loaded;
    other.fields[0].text = QStringLiteral("another template");

    {
        // While this scope lives, the edits, the replace and the selection count as one step named
        // "Revert". The same replace() without a scope, at the end of this test, clears undo and
        // redo.
        const StepScope revert(session, QStringLiteral("Revert"));
        session.edit(EditMarks::none(), [](LabelDocument &doc) { doc.signatureFile.clear(); });
        session.replace(loaded);
        session.setLayoutUnchanged();
        session.selectField(0);
    }
    EXPECT_EQ(session.undoName(), QStringLiteral("Revert"));
    EXPECT_FALSE(session.layoutChanged());
    // Undo returns to the typed "A" with its layout mark; redo comes back to the state that was
    // marked unchanged inside the scope.
    session.undo();
    EXPECT_EQ(session.document().fields[1].text, QStringLiteral("A"));
    EXPECT_TRUE(session.layoutChanged());
    session.redo();
    EXPECT_EQ(session.document(), loaded);
    EXPECT_FALSE(session.layoutChanged());

    QSignalSpy history(&session, &LabelSession::historyChanged);
    session.replace(other);
    EXPECT_FALSE(session.canUndo());
    EXPECT_FALSE(session.canRedo());
    EXPECT_GE(history.count(), 1);
}

TEST_F(LabelHistoryTest, AResizeIsOneStepAndItsUndoFindsTheLayoutAsSaved)
{
    {
        const StepScope resize(session, QStringLiteral("Resize Label"));
        session.edit(EditMarks::none(), [](LabelDocument &doc) { doc.height.mm = 40; });
        LabelDocument reloaded = session.document();
        // 40 mm at 56.7 twips to the millimetre is 2268, the picture height that belongs to the
        // new label height.
        reloaded.pictureHeightTwips = 2268;
        session.replace(reloaded);
        session.setLayoutUnchanged(); // the reload's own end
        session.edit(EditMarks::none(), [](LabelDocument &doc) { doc.fields[1].top = 12; });
        // Changes nothing in the document but sets the layout mark again, which the reload had
        // just cleared; without it the resized label would count as saved.
        session.edit(EditMarks::layoutOnly(), nullptr);
    }
    EXPECT_TRUE(session.layoutChanged());
    EXPECT_EQ(session.undoName(), QStringLiteral("Resize Label"));
    session.undo();
    EXPECT_EQ(session.document(), loaded);
    // The step ended with the layout marked, so the call to setLayoutUnchanged inside the scope
    // does not take the saved point away from the loaded state.
    EXPECT_FALSE(session.layoutChanged());
    EXPECT_FALSE(session.canUndo());
    session.redo();
    EXPECT_DOUBLE_EQ(session.document().fields[1].top, 12);
    EXPECT_EQ(session.document().pictureHeightTwips, 2268);
    EXPECT_TRUE(session.layoutChanged());
}

TEST_F(LabelHistoryTest, AnUndoneExtraFieldTakesTheSelectionToTheFieldBeforeIt)
{
    session.edit(EditMarks::layoutOnly(), EditStep::named(QStringLiteral("Add Field")),
                 [](LabelDocument &doc) { doc.fields[5].visible = true; });
    session.selectField(5);
    QSignalSpy selection(&session, &LabelSession::selectionChanged);
    session.undo();
    // The undo hides field 5 again, so the selection cannot stay on it; it moves to index 4, and
    // the listeners are told once.
    EXPECT_EQ(session.editor.selectedField, 4);
    EXPECT_EQ(selection.count(), 1);
}

} // namespace
} // namespace tw
