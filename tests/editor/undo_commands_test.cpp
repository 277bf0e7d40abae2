// Every command of the editor is a step of the undo history: undone, the label is exactly as it
// was before; redone, exactly as the command left it. And the merging of the keys typed into a
// field and of the clicks of one move or size control.

#include "document/configuration.h"
#include "document/label_document.h"
#include "document/label_painter.h"
#include "editor/field_commands.h"
#include "editor/ui/label_look_controller.h"
#include "editor/ui/signature_window.h"
#include "editor/ui/texture_panel.h"
#include "support/fake_color_chooser.h"
#include "support/fake_platform.h"
#include "support/template_fixture.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tw {
namespace {

// Clicks the one entry with exactly this name. The click goes to the viewport because
// visualItemRect gives its coordinates. A failed ASSERT leaves only this helper, not the test that
// called it.
void clickEntry(QListWidget &list, const QString &name)
{
    const QList<QListWidgetItem *> found = list.findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.first()).center());
}

// A click in the signature list is enough to change the label; there is no button to press
// afterwards.
void chooseSignature(LabelLookController &look, const QString &name)
{
    look.openSignatures();
    clickEntry(look.signatureWindow()->list(), name);
}

// Picks the entry and presses Apply. Both together may leave only one step in the history, since
// the suite below expects nothing more to undo after a single undo.
void applyTexture(LabelLookController &look, const QString &name)
{
    look.openTextures();
    clickEntry(look.texturePanel()->list(), name);
    QTest::mouseClick(&look.texturePanel()->applyButton(), Qt::LeftButton);
}

class UndoCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The texture and signature lists are filled from the working folder, so both pictures
        // must exist under these names before a test opens a list and clicks an entry.
        folder.write(QStringLiteral("bg/texture01.gif"), test::solidGif(4, 4, Qt::green));
        folder.write(QStringLiteral("sigs/joplin.gif"), test::solidGif(8, 2, Qt::black));
        QDir(folder.path()).mkpath(QStringLiteral("templates"));
        LabelDocument doc = test::sampleDocument(50, 62);
        doc.pictureWidthTwips = twipsFromMm(62);
        doc.pictureHeightTwips = twipsFromMm(50);
        // Differs from the colour the background command chooses, so that command really changes
        // the label.
        doc.backgroundColor = 12345;
        // Field 2 is kept centred but its text has moved it off the centre: CLR puts it back.
        doc.fieldCentred[2] = true;
        doc.fields[2].left = 7;
        for (int i = 0; i < fieldCount; ++i)
            fitFieldToText(doc.fields[i]);
        // Replacing the document starts the undo history, so everything set up above is part of
        // the loaded label and cannot be undone.
        session.replace(doc);
        session.editor.currentTemplate = QStringLiteral("qrs_100");
        // The field commands act on the selected field, so field 1 is the one the tests look at
        // after a move.
        session.selectField(1);
        session.setLayoutUnchanged();
        commands.setLabelLoaded(true);
        look->labelLoaded();
        // One click of a move control shifts by 20 twips; the merging test calculates with this
        // number.
        session.editor.moveStepTwips = 20;
    }

    // Gives the label a signature through the real window, then replaces the document with itself.
    // Without that, choosing the signature would stay in the history as a second step and the
    // check for an empty history would fail.
    void withSignature()
    {
        chooseSignature(*look, QStringLiteral("joplin.gif"));
        session.replace(session.document()); // the history starts here
        session.setLayoutUnchanged();
    }

    // The command objects are built from the members above them, so the order of declaration
    // matters.
    LabelSession session;
    FieldCommands commands{session};
    test::TempFolder folder;
    test::FakePlatform fakes;
    test::FakeColorChooser colors;
    Configuration configuration;
    std::unique_ptr<LabelLookController> look = std::make_unique<LabelLookController>(
        session, fakes.messages, fakes.launcher, fakes.screen, colors, configuration, WorkingFolder(folder.path()),
        [](const QString &) { return QString(); });
};

// One command with the name its undo step must have. The function takes the base fixture because
// the parameterised one is itself defined in terms of this struct and does not exist yet.
struct CommandCase
{
    const char *step;
    bool signature; // the command acts on a signature the label has
    std::function<void(UndoCommandsTest &)> run;
};

// The commands run from lambdas outside the class, which cannot reach the protected members of the
// fixture, so they are offered here through public accessors.
class UndoEveryCommand : public UndoCommandsTest, public ::testing::WithParamInterface<CommandCase>
{
public:
    FieldCommands &fieldCommands() { return commands; }
    LabelLookController &lookController() { return *look; }
    test::FakeColorChooser &colorChooser() { return colors; }
    LabelSession &labelSession() { return session; }
};

TEST_P(UndoEveryCommand, UndoneToTheExactLabelAndRedoneToTheExactResult)
{
    const CommandCase &c = GetParam();
    if (c.signature)
        withSignature();
    // Taken after a signature has been added, so that undo is compared with the label the command
    // actually met.
    const LabelDocument before = session.document();
    c.run(*this);
    const LabelDocument after = session.document();
    // A command that changed nothing would pass the undo comparison without proving anything, so
    // the test stops here.
    ASSERT_FALSE(after == before) << c.step;
    EXPECT_EQ(session.undoName(), QString::fromLatin1(c.step));

    session.undo();
    EXPECT_TRUE(session.document() == before) << c.step;
    // An empty history after one undo shows that the command recorded exactly one step, even where
    // it made several edits.
    EXPECT_FALSE(session.canUndo()) << c.step;
    EXPECT_EQ(session.redoName(), QString::fromLatin1(c.step));
    session.redo();
    EXPECT_TRUE(session.document() == after) << c.step;
}

// Wraps a command in a lambda that gets at the accessors. The cast holds because only the
// parameterised test calls these, passing itself. A comma in the body has to stand inside
// parentheses, or the preprocessor takes it for a second argument.
#define ON(body) [](UndoCommandsTest &t) { auto &u = static_cast<UndoEveryCommand &>(t); body; }

// The first string is both the expected undo name and the source of the test's name. The flag is
// set for the commands that need an existing signature. Colour commands queue the chooser's answer
// first, because the chooser is asked during the call.
INSTANTIATE_TEST_SUITE_P(
    Commands, UndoEveryCommand,
    ::testing::Values(
        CommandCase{"Typing", false, ON(u.fieldCommands().setTextFromBox(QStringLiteral("Kitten on the Keys")))},
        CommandCase{"Add Field", false, ON(u.fieldCommands().addExtraField())},
        CommandCase{"Clear Selection", false, ON(u.fieldCommands().clearSelection())},
        CommandCase{"Font", false, ON(u.fieldCommands().chooseFont(QStringLiteral("Courier New")))},
        CommandCase{"Bold", false, ON(u.fieldCommands().toggleStyle(FontStyle::Bold))},
        CommandCase{"Italic", false, ON(u.fieldCommands().toggleStyle(FontStyle::Italic))},
        CommandCase{"Underline", false, ON(u.fieldCommands().toggleStyle(FontStyle::Underline))},
        CommandCase{"Line Alignment", false, ON(u.fieldCommands().setLineAlignment(false))},
        CommandCase{"Text Size", false, ON(u.fieldCommands().scale(+1))},
        CommandCase{"Move Field", false, ON(u.fieldCommands().move(MoveDirection::Left, ClickKind::Click))},
        CommandCase{"Center Field", false, ON(u.fieldCommands().centreSelected())},
        CommandCase{"Center All Fields", false, ON(u.fieldCommands().centreAll())},
        CommandCase{"Text Color", false, ON({
                        u.colorChooser().answer(32768);
                        u.lookController().chooseTextColor();
                    })},
        CommandCase{"Background Color", false, ON({
                        u.colorChooser().answer(16711680);
                        u.lookController().chooseBackgroundColor();
                    })},
        CommandCase{"Apply Texture", false, ON(applyTexture(u.lookController(), QStringLiteral("texture01.gif")))},
        CommandCase{"Choose Signature", false, ON(chooseSignature(u.lookController(), QStringLiteral("joplin.gif")))},
        CommandCase{"Move Signature", true, ON(u.lookController().moveSignature(MoveDirection::Up, ClickKind::Click))},
        CommandCase{"Signature Size", true, ON(u.lookController().scaleSignature(+1))},
        CommandCase{"Remove Signature", true, ON({
                        u.lookController().openSignatures();
                        QTest::mouseClick(&u.lookController().signatureWindow()->removeButton(), Qt::LeftButton);
                    })}),
    [](const ::testing::TestParamInfo<CommandCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so spaces are
        // dropped: "Move Field" becomes MoveField. The results must also stay distinct.
        std::string name;
        for (const char *p = info.param.step; *p; ++p)
            if (*p != ' ')
                name += *p;
        return name;
    });

// These commands need an earlier step to have something to remove, so they do not fit the suite
// above, which expects an empty history after one undo. Here each undo is compared with the label
// just before the removal.
TEST_F(UndoCommandsTest, RemoveTextureAndRemoveFieldsAreStepsToo)
{
    applyTexture(*look, QStringLiteral("texture01.gif"));
    const LabelDocument textured = session.document();
    look->openTextures();
    QTest::mouseClick(&look->texturePanel()->removeButton(), Qt::LeftButton);
    EXPECT_EQ(session.undoName(), QStringLiteral("Remove Texture"));
    session.undo();
    EXPECT_TRUE(session.document() == textured);

    commands.addExtraField();
    const LabelDocument shown = session.document();
    ASSERT_TRUE(shown.fields[5].visible);
    // Field 5 is also marked as centred, so undoing the removal has to bring back that flag and
    // not only the field's visibility.
    session.edit(EditMarks::both(), EditStep::named(QStringLiteral("Center Field")),
                 [](LabelDocument &d) { d.fieldCentred[5] = true; });
    const LabelDocument centred = session.document();
    ASSERT_TRUE(commands.removeExtraFields(5));
    EXPECT_EQ(session.undoName(), QStringLiteral("Remove Fields"));
    session.undo();
    EXPECT_TRUE(session.document() == centred);
}

// Consecutive clicks of one control on one field are one step; another control, another field
// or the selection moved in between make the next one.
TEST_F(UndoCommandsTest, MovesAndSizeStepsOfOneFieldByOneControlAreOneStep)
{
    const LabelDocument loaded = session.document();
    for (int i = 0; i < 12; ++i)
        commands.move(MoveDirection::Down, ClickKind::Click);
    // A different direction still belongs to the same control, so this joins the twelve moves
    // before it. It does not touch the top edge, which is why the next check counts 12 x 20 = 240
    // twips.
    commands.move(MoveDirection::Right, ClickKind::Click);
    const LabelDocument moved = session.document();
    EXPECT_DOUBLE_EQ(moved.fields[1].top, loaded.fields[1].top + 12 * 20);
    // Another control on the same field ends the run of moves, and the two clicks on it merge with
    // each other.
    commands.scale(+1);
    commands.scale(+1);
    // The move below is of the same kind as the first run, but it acts on another field and
    // follows a size step, so it has to be a step of its own.
    session.selectField(3);
    commands.move(MoveDirection::Down, ClickKind::Click);

    session.undo(); // field 3's move
    EXPECT_DOUBLE_EQ(session.document().fields[3].top, loaded.fields[3].top);
    session.undo(); // both size steps
    // Equal to the label after all the moves, so neither size step was merged into them.
    EXPECT_TRUE(session.document() == moved);
    session.undo(); // all thirteen moves
    EXPECT_TRUE(session.document() == loaded);
    EXPECT_FALSE(session.canUndo());
}

TEST_F(UndoCommandsTest, ThreeStepsUndoneComeBackToTheLoadedLabelUnmarked)
{
    // Set before any edit, so it belongs to the loaded state that undo must return to.
    session.setSavedForLaterMark(true);
    const LabelDocument loaded = session.document();
    // The two texts stand for keys typed one after the other into the same field and merge into
    // one step, so the five edits below come to fewer undos.
    commands.setTextFromBox(QStringLiteral("M"));
    commands.setTextFromBox(QStringLiteral("Ma"));
    commands.move(MoveDirection::Down, ClickKind::Click);
    colors.answer(32768);
    look->chooseTextColor();
    EXPECT_TRUE(session.layoutChanged());
    EXPECT_FALSE(session.savedForLaterMark());
    // Undo goes from the newest step to the oldest, and "Typing" appears once for both texts.
    for (const char *name : {"Text Color", "Move Field", "Typing"}) {
        EXPECT_EQ(session.undoName(), QString::fromLatin1(name));
        session.undo();
    }
    EXPECT_TRUE(session.document() == loaded);
    // Back at the loaded label the marks return with the document: it no longer counts as changed,
    // and the saved-for-later mark that the edits had cleared is set again.
    EXPECT_FALSE(session.layoutChanged());
    EXPECT_TRUE(session.savedForLaterMark());
}

} // namespace
} // namespace tw
