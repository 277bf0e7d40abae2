/*
 * Drives the controller for a label's colours, texture and signature, mostly through its real
 * windows, with fakes in place of the message boxes, the launcher, the screen and the colour
 * chooser. Each test starts from a freshly loaded sample label and checks what reaches the shared
 * session: the document, the texture preview, the selection, and the marks for a changed layout
 * and for a label saved for later. Colour answers and expected messages are set up before the
 * action that asks for them. Some tests attach a canvas to the same session to see the pictures
 * arrive there.
 */
#include "editor/ui/label_look_controller.h"

#include "document/configuration.h"
#include "document/label_document.h"
#include "document/label_painter.h"
#include "document/template_files.h"
#include "document/value_forms.h"
#include "editor/ui/label_canvas.h"
#include "editor/ui/label_look_buttons.h"
#include "editor/ui/resize_window.h"
#include "editor/ui/signature_window.h"
#include "editor/ui/texture_panel.h"
#include "support/fake_color_chooser.h"
#include "support/fake_platform.h"
#include "support/template_fixture.h"
#include "support/temp_folder.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tw {
namespace {

const QString sitePrefix = QStringLiteral("http://labels.example.test");

// A label 50 mm high and 62 mm wide as the loader leaves it, in a working folder with two
// textures, two signatures and a file in each folder that is no picture.
class LabelLookTest : public ::testing::Test
{
protected:
    // The controller is already built when these files are written, so the lists depend on the
    // folders being read when a window opens.
    void SetUp() override
    {
        folder.write(QStringLiteral("bg/texture01.gif"), test::solidGif(4, 4, Qt::green));
        folder.write(QStringLiteral("bg/texture02.gif"), test::solidGif(4, 4, Qt::yellow));
        folder.write(QStringLiteral("bg/broken.gif"), "GIF89a but nothing more");
        folder.write(QStringLiteral("sigs/joplin.gif"), test::solidGif(8, 2, Qt::black));
        folder.write(QStringLiteral("sigs/notes.gif"), "no picture in here");
        QDir(folder.path()).mkpath(QStringLiteral("templates"));
        loadLabel(test::sampleDocument(50, 62));
    }

    // The picture size comes from the millimetres: 62 mm wide is 3515 twips and 50 mm high is
    // 2835. The layout is marked unchanged after the edits, so that tests start from a clear mark.
    // labelLoaded comes last because the controller works out from the finished document which
    // commands are available.
    void loadLabel(const LabelDocument &doc)
    {
        session.replace(doc);
        session.edit(EditMarks::none(), [&](LabelDocument &d) { d.pictureWidthTwips = twipsFromMm(doc.width.mm); });
        session.edit(EditMarks::none(), [&](LabelDocument &d) { d.pictureHeightTwips = twipsFromMm(doc.height.mm); });
        session.editor.currentTemplate = QStringLiteral("qrs_100");
        session.setLayoutUnchanged();
        session.selectField(0);
        controller->labelLoaded();
    }

    // The controller's path function reads this flag at each call, so a change takes effect when a
    // window is next opened.
    void withSite(bool configured)
    {
        site = configured;
    }

    // The order of these members matters: the controller is built from the ones above it and
    // destroyed before them, so it has to stay last. Tests that set authorMode later rely on the
    // controller seeing the change.
    LabelSession session;
    test::TempFolder folder;
    test::FakePlatform fakes;
    test::FakeColorChooser colors;
    Configuration configuration;
    bool site = true;
    std::unique_ptr<LabelLookController> controller = std::make_unique<LabelLookController>(
        session, fakes.messages, fakes.launcher, fakes.screen, colors, configuration, WorkingFolder(folder.path()),
        [this](const QString &path) { return site ? sitePrefix + path : QString(); });
};

// ---- Colours ----------------------------------------------------------------------------

TEST_F(LabelLookTest, CancelledChoosersChangeNothing)
{
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.backgroundColor = 12632256; });
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.textColor = 255; });
    session.setSavedForLaterMark(true);
    // One cancel for each of the two choosers opened below.
    colors.cancel();
    colors.cancel();
    controller->chooseBackgroundColor();
    controller->chooseTextColor();
    // Each chooser opens on the colour the label has now.
    EXPECT_EQ(colors.initialColors(), (QList<qint64> {12632256, 255}));
    EXPECT_EQ(session.document().backgroundColor, 12632256);
    EXPECT_EQ(session.document().textColor, 255);
    EXPECT_FALSE(session.layoutChanged());
    EXPECT_TRUE(session.savedForLaterMark());
    EXPECT_TRUE(fakes.messages.asked().isEmpty());
}

// Accepting a colour counts as a change even when the value is the same, so the controller must
// not compare and skip. It also takes back the saved-for-later mark, which a cancelled chooser
// leaves alone.
TEST_F(LabelLookTest, TheSameColourChosenAgainStillMarksTheLabelChanged)
{
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.backgroundColor = 12632256; });
    session.setSavedForLaterMark(true);
    QSignalSpy raised(controller.get(), &LabelLookController::editorPanelRaised);
    colors.answer(12632256);
    controller->chooseBackgroundColor();
    EXPECT_EQ(session.document().backgroundColor, 12632256);
    EXPECT_TRUE(session.layoutChanged());
    EXPECT_FALSE(session.savedForLaterMark());
    EXPECT_EQ(raised.size(), 1);

    // The selected field shows the chosen colour on its highlight until the highlight moves.
    session.selectField(2);
    colors.answer(255);
    controller->chooseTextColor();
    EXPECT_EQ(session.shownTextColor(2), 255);
    session.selectField(3);
    EXPECT_EQ(session.shownTextColor(3), highlightTextColor);
    // Field 2 has lost the highlight and now shows the label's own text colour, which is the
    // chosen one.
    EXPECT_EQ(session.shownTextColor(2), 255);
    colors.answer(255);
    controller->chooseTextColor();
    // Leaving a field and coming back to the same one also ends the chosen colour on its
    // highlight.
    session.clearSelection();
    session.selectField(3);
    EXPECT_EQ(session.shownTextColor(3), highlightTextColor);

    // Every field takes the text colour, black included.
    session.setLayoutUnchanged();
    colors.answer(0);
    controller->chooseTextColor();
    EXPECT_EQ(session.document().textColor, 0);
    EXPECT_TRUE(session.layoutChanged());
}

// A black background, once saved and loaded again, switches off the colour and texture commands
// and leaves only the text colour. Outside author mode it is refused with a message, and neither
// the document nor its layout mark changes.
TEST_F(LabelLookTest, BlackIsRefusedOutsideAuthorModeAndFixesTheTemplateInIt)
{
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.backgroundColor = 12632256; });
    colors.answer(0);
    fakes.messages.expect(QStringLiteral("You cannot use black as a background color."));
    controller->chooseBackgroundColor();
    EXPECT_EQ(fakes.messages.texts(), QStringList {QStringLiteral("You cannot use black as a background color.")});
    EXPECT_EQ(fakes.messages.asked().first().buttons, MessageBoxes::Buttons::Ok);
    EXPECT_EQ(session.document().backgroundColor, 12632256);
    EXPECT_FALSE(session.layoutChanged());

    configuration.authorMode = true;
    colors.answer(0);
    controller->chooseBackgroundColor();
    // Still the one message from before: author mode takes black without asking.
    EXPECT_EQ(fakes.messages.asked().size(), 1);
    EXPECT_EQ(session.document().backgroundColor, 0);
    // The commands stay until the template is loaded again.
    EXPECT_TRUE(controller->commands().color);

    // The label goes through its layout file, which shows that the black background survives
    // saving and that the commands follow from the loaded document.
    ASSERT_TRUE(saveit(session, WorkingFolder(folder.path())));
    const auto bytes = readWholeFile(WorkingFolder(folder.path()).layout(QStringLiteral("qrs_100")));
    ASSERT_TRUE(bytes);
    const auto record = readLayout(*bytes);
    ASSERT_TRUE(record);
    LabelDocument reloaded;
    applyLayout(*record, reloaded);
    QSignalSpy commands(controller.get(), &LabelLookController::commandsChanged);
    loadLabel(reloaded);
    // Colour and texture are off, the text colour is on.
    EXPECT_EQ(controller->commands(), (LookCommands {false, false, true}));
    ASSERT_EQ(commands.size(), 1);

    LabelLookButtons buttons;
    QObject::connect(controller.get(), &LabelLookController::commandsChanged, &buttons, &LabelLookButtons::setCommands);
    // The buttons were connected after the load and missed its signal. Calling this again has to
    // send the commands once more, although they are the same as before.
    controller->labelLoaded();
    EXPECT_FALSE(buttons.colorButton().isEnabled());
    EXPECT_FALSE(buttons.textureButton().isEnabled());
    EXPECT_TRUE(buttons.textColorButton().isEnabled());
    EXPECT_EQ(buttons.textureButton().toolTip(), QStringLiteral("Select a background 'texture' for this label."));
    EXPECT_EQ(buttons.textColorButton().toolTip(), QStringLiteral("Select the color for the TEXT"));

    // With "Color" disabled its command does nothing, whoever calls it.
    colors.answer(255);
    controller->chooseBackgroundColor();
    // The answer left over proves that the chooser was not opened. Author mode is still on here,
    // so it does not bring a disabled command back.
    EXPECT_EQ(colors.unusedAnswers(), 1);
}

// ---- Textures ---------------------------------------------------------------------------

struct PanelState
{
    // Which of the panel's buttons are enabled. While a texture is being looked at the state is
    // {true, true, false}; on a label without a texture and with nothing looked at it is {false,
    // false, true}.
    bool apply, remove, exit;
    bool operator==(const PanelState &) const = default;
};

PanelState stateOf(TexturePanel &panel)
{
    return {panel.applyButton().isEnabled(), panel.removeButton().isEnabled(), panel.exitButton().isEnabled()};
}

// Finds an entry by its whole name and gives null when there is none, so callers check before
// using it.
QListWidgetItem *entry(QListWidget &list, const QString &name)
{
    const auto found = list.findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// The click goes to the viewport because that is where the list takes the mouse, and
// visualItemRect is in its coordinates. A failed ASSERT only leaves this helper; the calling test
// carries on.
void clickEntry(QListWidget &list, const QString &name)
{
    QListWidgetItem *item = entry(list, name);
    ASSERT_TRUE(item) << name.toStdString();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
}

TEST_F(LabelLookTest, ATextureLookedAtThenRemovedLeavesTheLabelWithout)
{
    LabelCanvas canvas(session);
    controller->openTextures();
    TexturePanel *panel = controller->texturePanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->isVisible());
    // The unreadable file is listed like the others and is found out only when chosen. The names
    // come sorted, and the row numbers used in the keyboard test depend on that.
    EXPECT_EQ(panel->list().count(), 3);
    EXPECT_EQ(panel->list().item(0)->text(), QStringLiteral("broken.gif"));
    EXPECT_EQ(stateOf(*panel), (PanelState {false, false, true}));

    // Looking at a texture shows it on the canvas and leaves the label's own as it was.
    clickEntry(panel->list(), QStringLiteral("texture02.gif"));
    EXPECT_EQ(session.document().textureName, QStringLiteral("none"));
    EXPECT_FALSE(session.document().textureShown);
    // The preview lives in the session beside the document, so the canvas can show a texture that
    // the label does not have yet.
    EXPECT_EQ(session.texturePreview(), QStringLiteral("texture02.gif"));
    EXPECT_EQ(canvas.pictures().texture.pixelColor(0, 0), QColor(Qt::yellow));
    EXPECT_EQ(stateOf(*panel), (PanelState {true, true, false}));
    // A texture looked at must be applied or removed: Escape does not leave.
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_TRUE(panel->isVisible());

    // Only the preview is dropped here, as the label had no texture of its own. That is why the
    // layout still counts as unchanged at the end.
    QTest::mouseClick(&panel->removeButton(), Qt::LeftButton);
    EXPECT_EQ(session.document().textureName, QStringLiteral("none"));
    EXPECT_FALSE(session.document().textureShown);
    EXPECT_TRUE(session.texturePreview().isEmpty());
    EXPECT_TRUE(canvas.pictures().texture.isNull());
    EXPECT_EQ(stateOf(*panel), (PanelState {false, false, true}));
    EXPECT_TRUE(panel->isVisible());

    QTest::mouseClick(&panel->exitButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(session.layoutChanged());
}

TEST_F(LabelLookTest, ApplyKeepsTheTextureAndMarksOnlyTheLayout)
{
    session.setSavedForLaterMark(true);
    controller->openTextures();
    // Closing the panel hides it and does not delete it, so this reference serves for the second
    // opening too.
    TexturePanel &panel = *controller->texturePanel();
    clickEntry(panel.list(), QStringLiteral("texture01.gif"));
    // Apply moves the name looked at into the document and closes the panel. It marks the layout
    // but leaves the saved-for-later mark, unlike the choice of a colour.
    QTest::mouseClick(&panel.applyButton(), Qt::LeftButton);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(session.document().textureName, QStringLiteral("texture01.gif"));
    EXPECT_TRUE(session.document().textureShown);
    EXPECT_TRUE(session.layoutChanged());
    EXPECT_TRUE(session.savedForLaterMark());

    // Opened again on a label with a texture, "Remove Texture" is on at once; removing the
    // texture the label has changes its layout.
    session.setLayoutUnchanged();
    controller->openTextures();
    EXPECT_EQ(stateOf(panel), (PanelState {false, true, true}));
    QTest::mouseClick(&panel.removeButton(), Qt::LeftButton);
    EXPECT_TRUE(session.layoutChanged());
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
}

// With the keyboard alone: Enter on a list entry looks at it and presses nothing else, Enter
// on the button that has the focus presses it (as a click would), in both windows.
TEST_F(LabelLookTest, EnterChoosesFromTheListsAndPressesTheFocusedButton)
{
    controller->openTextures();
    TexturePanel &panel = *controller->texturePanel();
    // Row 1 is texture01.gif, since broken.gif sorts before it.
    panel.list().setCurrentRow(1);
    panel.list().setFocus();
    QTest::keyClick(&panel.list(), Qt::Key_Return);
    EXPECT_EQ(session.texturePreview(), QStringLiteral("texture01.gif"));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(session.layoutChanged());

    panel.applyButton().setFocus();
    QTest::keyClick(&panel.applyButton(), Qt::Key_Return);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(session.layoutChanged());

    // A button that is off stays off for Enter too.
    controller->openTextures();
    panel.list().setCurrentRow(2);
    // Enter on the number pad is a key of its own in Qt and has to work like Return above.
    QTest::keyClick(&panel.list(), Qt::Key_Enter);
    panel.exitButton().setFocus();
    // Looking at texture02.gif has switched Exit off, so the key must not close the panel; the way
    // out is through Apply or Remove.
    QTest::keyClick(&panel.exitButton(), Qt::Key_Return);
    EXPECT_TRUE(panel.isVisible());
    panel.removeButton().setFocus();
    QTest::keyClick(&panel.removeButton(), Qt::Key_Return);
    // Remove clears both the texture being looked at and texture01.gif, which was applied earlier.
    EXPECT_EQ(session.document().textureName, QStringLiteral("none"));
    panel.exitButton().setFocus();
    QTest::keyClick(&panel.exitButton(), Qt::Key_Return);
    EXPECT_FALSE(panel.isVisible());

    QSignalSpy ended(controller.get(), &LabelLookController::signatureCommandEnded);
    controller->openSignatures();
    SignatureWindow &window = *controller->signatureWindow();
    window.cancelButton().setFocus();
    QTest::keyClick(&window.cancelButton(), Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ended.size(), 1);
    EXPECT_FALSE(session.document().signatureShown());

    controller->openSignatures();
    // Row 0 is joplin.gif. A signature is laid at once and the window closes, with no Apply in
    // between as for textures.
    window.list().setCurrentRow(0);
    QTest::keyClick(&window.list(), Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(session.document().signatureShown());
    // The signature is kept with its full path, while a texture is kept by its bare file name.
    EXPECT_EQ(session.document().signatureFile, folder.file(QStringLiteral("sigs/joplin.gif")));
}

// A screen reader names every control of the look's windows: its caption or its role.
TEST_F(LabelLookTest, EveryControlOfTheLooksWindowsHasAnAccessibleName)
{
    configuration.authorMode = true;
    // Each window is opened once before its pointer is collected, and closed again before the next
    // one opens.
    controller->openTextures();
    controller->texturePanel()->exitButton().click();
    controller->openSignatures();
    controller->signatureWindow()->cancelButton().click();
    controller->openResize();
    ASSERT_TRUE(controller->resizeWindow());
    const QList<QWidget *> windows {controller->texturePanel(), controller->signatureWindow(), controller->resizeWindow()};
    for (QWidget *window : windows) {
        ASSERT_TRUE(window);
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_FALSE(window->accessibleName().isEmpty());
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // Controls that take no focus are left out, and so are the direct children of a scroll
            // area, such as a list's viewport: the name belongs to the area itself.
            if (w->focusPolicy() == Qt::NoFocus || qobject_cast<QAbstractScrollArea *>(w->parentWidget()))
                continue;
            QString name = w->accessibleName();
            // A button without an accessible name may be named by its caption instead.
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && name.isEmpty())
                name = b->text();
            EXPECT_FALSE(name.isEmpty()) << w->metaObject()->className();
        }
    }
    controller->resizeWindow()->cancelButton().click();
}

TEST_F(LabelLookTest, AnUnreadableTextureChangesNothing)
{
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.textureName = QStringLiteral("texture01.gif"); });
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.textureShown = true; });
    // A full copy, so that the comparison below also catches a change to any other part of the
    // label that takes part in ==.
    const LabelDocument label = session.document();
    controller->openTextures();
    TexturePanel &panel = *controller->texturePanel();
    const PanelState before = stateOf(panel);
    // The message has to be expected before the click, because the click itself brings it up.
    fakes.messages.expect(QStringLiteral("The texture broken.gif cannot be read as a picture.\n\nThe label keeps what it had."));
    clickEntry(panel.list(), QStringLiteral("broken.gif"));
    ASSERT_EQ(fakes.messages.asked().size(), 1);
    EXPECT_TRUE(fakes.messages.texts().first().contains(QStringLiteral("broken.gif")));
    EXPECT_EQ(session.document().textureName, QStringLiteral("texture01.gif"));
    EXPECT_EQ(session.document(), label);
    EXPECT_TRUE(session.texturePreview().isEmpty());
    // The panel must not go into the state of a texture being looked at, or Exit would be off with
    // nothing to apply.
    EXPECT_EQ(stateOf(panel), before);
    EXPECT_FALSE(session.layoutChanged());
}

TEST_F(LabelLookTest, TheWebsiteButtonsOpenTheSitesPagesOrSayNoneIsConfigured)
{
    controller->openTextures();
    TexturePanel &panel = *controller->texturePanel();
    ASSERT_TRUE(panel.websiteButton().isEnabled());
    QTest::mouseClick(&panel.websiteButton(), Qt::LeftButton);
    EXPECT_TRUE(panel.isVisible());
    QTest::mouseClick(&panel.exitButton(), Qt::LeftButton);

    controller->openSignatures();
    SignatureWindow &window = *controller->signatureWindow();
    QTest::mouseClick(&window.downloadButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    // Both addresses are the site's prefix with a fixed path behind it, in the order of the
    // clicks. Opening a page leaves its window open.
    EXPECT_EQ(fakes.launcher.opened(), (QStringList {sitePrefix + QStringLiteral("/labels/textures/index.html"),
                                                     sitePrefix + QStringLiteral("/labels/sigs/")}));
    QTest::mouseClick(&window.cancelButton(), Qt::LeftButton);

    // The windows exist already, so each has to ask for the site again when it opens. Without one
    // the button is off and its tooltip is still filled.
    withSite(false);
    controller->openTextures();
    EXPECT_FALSE(panel.websiteButton().isEnabled());
    EXPECT_FALSE(panel.websiteButton().toolTip().isEmpty());
    QTest::mouseClick(&panel.exitButton(), Qt::LeftButton);
    controller->openSignatures();
    EXPECT_FALSE(window.downloadButton().isEnabled());
    EXPECT_FALSE(window.downloadButton().toolTip().isEmpty());
    EXPECT_EQ(fakes.launcher.opened().size(), 2);
}

// ---- Signatures -------------------------------------------------------------------------

TEST_F(LabelLookTest, TheFirstSignatureStandsCentredAboveTheBottomAndIsSelected)
{
    QSignalSpy selected(controller.get(), &LabelLookController::signatureSelected);
    QSignalSpy ended(controller.get(), &LabelLookController::signatureCommandEnded);
    controller->openSignatures();
    SignatureWindow &window = *controller->signatureWindow();
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(window.removeButton().isEnabled());
    ASSERT_EQ(window.list().count(), 2);

    clickEntry(window.list(), QStringLiteral("joplin.gif"));
    EXPECT_FALSE(window.isVisible());
    // Left, top, width and height in twips. The left edge is (3515 - 2175) / 2 = 670, and the top
    // is 2835 - 525 = 2310 less a gap of 50.
    EXPECT_EQ(session.document().signatureBox, (SignatureBox {670, 2260, 2175, 525}));
    EXPECT_TRUE(session.document().signatureShown());
    EXPECT_EQ(session.document().signatureFile, folder.file(QStringLiteral("sigs/joplin.gif")));
    // The signature and a field are not selected together: laying the signature takes the
    // highlight off the field.
    EXPECT_TRUE(session.editor.signatureSelected);
    EXPECT_FALSE(session.editor.highlightShown);
    // The picture is stored in the session under the same path the document holds, where the
    // canvas can find it.
    EXPECT_FALSE(session.pictures().picture(session.document().signatureFile).isNull());
    EXPECT_EQ(selected.size(), 1);
    EXPECT_EQ(ended.size(), 1);

    // Opened again, "Remove" is on; removing hides the signature and keeps the selection.
    controller->openSignatures();
    EXPECT_TRUE(window.removeButton().isEnabled());
    QTest::mouseClick(&window.removeButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(session.document().signatureShown());
    EXPECT_TRUE(session.document().signatureFile.isEmpty());
    // The selection outlasts the signature, so "selected" does not mean that there is one on the
    // label.
    EXPECT_TRUE(session.editor.signatureSelected);

    // With no signature on the label a click where it was does nothing.
    session.selectField(1);
    // Drops the signal recorded when the signature was laid, so the check below sees only what the
    // click causes.
    selected.clear();
    controller->signatureClicked();
    EXPECT_FALSE(session.editor.signatureSelected);
    EXPECT_TRUE(selected.isEmpty());
}

TEST_F(LabelLookTest, TheSignatureScalesAboutItsCentreLineAndMovesInPlaceOfTheField)
{
    controller->openSignatures();
    clickEntry(controller->signatureWindow()->list(), QStringLiteral("joplin.gif"));
    session.setLayoutUnchanged();
    session.setSavedForLaterMark(true);

    // A reference into the session's document, so it follows each edit below. Values needed for
    // comparison are copied out first.
    const SignatureBox &box = session.document().signatureBox;
    // A double-click on down: the click and then the double-click move the signature, and
    // the field that was selected before stays where it was.
    const double fieldTop = session.document().fields[0].top;
    session.editor.moveStepTwips = 10;
    const double top = box.top;
    controller->moveSignature(MoveDirection::Down, ClickKind::Click);
    controller->moveSignature(MoveDirection::Down, ClickKind::DoubleClick);
    // The click moves by the step of 10 and the double-click by 20, together 30: the top goes from
    // 2260 to 2290.
    EXPECT_EQ(box.top, top + 30);
    EXPECT_EQ(session.document().fields[0].top, fieldTop);
    EXPECT_TRUE(session.layoutChanged());
    EXPECT_TRUE(session.savedForLaterMark());
    session.setLayoutUnchanged();

    // Two clicks on the larger button.
    controller->scaleSignature(+1);
    controller->scaleSignature(+1);
    // Each step multiplies both sides by 1.1, so two steps give 1.21: 2175 becomes 2631.75 and 525
    // becomes 635.25.
    EXPECT_NEAR(box.width, 2175 * 1.21, 1e-6);
    EXPECT_NEAR(box.height, 525 * 1.21, 1e-6);
    // The left edge moves so that the middle stays near 1757.5, within 2 twips. The top is not
    // touched, so the signature grows downwards.
    EXPECT_NEAR(box.left + box.width / 2, 670 + 2175 / 2.0, 2);
    EXPECT_EQ(box.top, 2290);
    // Scaling leaves the layout mark alone, while the moves above set it.
    EXPECT_FALSE(session.layoutChanged());

    // Shift or Ctrl with an arrow key: two steps.
    const double left = box.left;
    controller->moveSignatureByKey(MoveDirection::Left);
    // Sideways one step is 20, whatever moveStepTwips says, so two steps are 40.
    EXPECT_EQ(box.left, left - 40);

    // Once a field is selected the signature's commands do nothing.
    session.selectField(2);
    // A copy and not a reference, or the comparison would hold the box against itself.
    const SignatureBox still = box;
    controller->scaleSignature(+1);
    controller->moveSignature(MoveDirection::Up, ClickKind::Click);
    EXPECT_EQ(box, still);

    // A click on the signature selects it again.
    QSignalSpy ended(controller.get(), &LabelLookController::signatureCommandEnded);
    controller->signatureClicked();
    EXPECT_TRUE(session.editor.signatureSelected);
    EXPECT_EQ(ended.size(), 1);
}

TEST_F(LabelLookTest, SigThenCancelChangesNothing)
{
    QSignalSpy ended(controller.get(), &LabelLookController::signatureCommandEnded);
    const LabelDocument before = session.document();
    controller->openSignatures();
    SignatureWindow &window = *controller->signatureWindow();
    QTest::mouseClick(&window.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    // Cancel ends the command as a choice does, so whoever waits for the signal gets it either
    // way.
    EXPECT_EQ(ended.size(), 1);
    EXPECT_EQ(session.document(), before);
    EXPECT_FALSE(session.document().signatureShown());
    EXPECT_FALSE(session.layoutChanged());

    // Escape is Cancel.
    controller->openSignatures();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ended.size(), 2);
}

TEST_F(LabelLookTest, AnUnreadableSignatureChangesNothing)
{
    controller->openSignatures();
    SignatureWindow &window = *controller->signatureWindow();
    const LabelDocument before = session.document();
    fakes.messages.expect(QStringLiteral("The signature notes.gif cannot be read as a picture.\n\nThe label keeps what it had."));
    clickEntry(window.list(), QStringLiteral("notes.gif"));
    ASSERT_EQ(fakes.messages.asked().size(), 1);
    EXPECT_TRUE(fakes.messages.texts().first().contains(QStringLiteral("notes.gif")));
    EXPECT_FALSE(session.document().signatureShown());
    EXPECT_TRUE(session.document().signatureFile.isEmpty());
    EXPECT_FALSE(session.editor.signatureSelected);
    EXPECT_EQ(session.document(), before);
    // The window stays open for another choice; it closes on a signature that can be read.
    EXPECT_TRUE(window.isVisible());
    // The box is not set before the picture has been read, so a failed choice leaves no trace of
    // one.
    EXPECT_EQ(session.document().signatureBox, SignatureBox {});

    // A saved label's signature is laid only when it is a picture; a program is none.
    folder.write(QStringLiteral("sigs/run.sh"), "#!/bin/sh\necho hello\n");
    fakes.messages.expect(QStringLiteral("The signature run.sh cannot be read as a picture.\n\nThe label keeps what it had."));
    EXPECT_FALSE(controller->laySignature(folder.file(QStringLiteral("sigs/run.sh")), SignatureBox {10, 10, 100, 50}));
    EXPECT_FALSE(session.document().signatureShown());
    // laySignature takes the given box as it is, so a saved signature returns to its old place and
    // size instead of being centred.
    EXPECT_TRUE(controller->laySignature(folder.file(QStringLiteral("sigs/joplin.gif")), SignatureBox {10, 10, 100, 50}));
    EXPECT_TRUE(session.document().signatureShown());
    EXPECT_EQ(session.document().signatureBox, (SignatureBox {10, 10, 100, 50}));
}

TEST_F(LabelLookTest, TheCanvasShowsWhatTheControllerLaysAndHandsBackClicksOnTheSignature)
{
    // Wired as the application wires them: the canvas reads the session, clicks come back.
    LabelCanvas canvas(session);
    QObject::connect(&canvas, &LabelCanvas::signatureClicked, controller.get(), &LabelLookController::signatureClicked);
    // The size of the sample label, 3515 by 2835 twips, with the caption strip on top, so that the
    // whole picture can be clicked.
    canvas.resize(pixelsFromTwips(3515), LabelCanvas::captionHeight() + pixelsFromTwips(2835));
    canvas.show();

    controller->openSignatures();
    clickEntry(controller->signatureWindow()->list(), QStringLiteral("joplin.gif"));
    EXPECT_FALSE(canvas.pictures().signature.isNull());
    // Laying the signature has selected it, so a field is selected first; otherwise the click
    // below would prove nothing.
    session.selectField(1);
    ASSERT_FALSE(session.editor.signatureSelected);
    // A point 1000 right of and 200 below the signature's corner at (670, 2260), well inside its
    // 2175 by 525.
    const QPoint onSignature(pixelsFromTwips(670 + 1000), LabelCanvas::captionHeight() + pixelsFromTwips(2260 + 200));
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, onSignature);
    EXPECT_TRUE(session.editor.signatureSelected);

    controller->openTextures();
    clickEntry(controller->texturePanel()->list(), QStringLiteral("texture01.gif"));
    // The texture shows on the canvas while it is only being looked at, before Apply.
    EXPECT_EQ(canvas.pictures().texture.pixelColor(0, 0), QColor(Qt::green));
}

} // namespace
} // namespace tw
