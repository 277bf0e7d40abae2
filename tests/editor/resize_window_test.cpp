/*
 * Drives the resize command from the controller through its window, with fakes for messages,
 * launcher, screen and colour chooser and a temporary folder for the record. Opening the window
 * writes the record file and switches the menus off, and Apply emits a reload request. The fixture
 * answers it as the loader would: it replaces the session's document at the requested size and
 * calls finishResize, which brings the fields back and switches the menus on. Cancel ends the same
 * state without a request. Tests that look at the time between request and finish clear
 * reloadAtOnce and call the reload themselves.
 */
#include "editor/ui/label_look_controller.h"

#include "document/configuration.h"
#include "document/label_document.h"
#include "document/value_forms.h"
#include "editor/ui/resize_window.h"
#include "support/fake_color_chooser.h"
#include "support/fake_platform.h"
#include "support/template_fixture.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

// "Resize" on a loaded label, with a stand-in for the loader: it reloads the template at
// the requested size from the layout the template has, as the real one does.
class ResizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loadLabel(test::sampleDocument(50, 62));
        // Sender and context are the same object, so the handler runs directly inside the emitting
        // call. With reloadAtOnce set, the whole reload is over when the click on Apply returns,
        // and tests can read the result on the next line.
        QObject::connect(controller.get(), &LabelLookController::reloadWanted, controller.get(),
                         [this](const ResizeReload &request) {
                             requests.append(request);
                             if (reloadAtOnce)
                                 reload(request);
                         });
    }

    // Puts a label in the session as if freshly loaded. labelLoaded comes last, when the document,
    // template name, change mark and selection are all in place.
    void loadLabel(const LabelDocument &doc)
    {
        // Kept apart from the session so that a reload starts from what the template holds and
        // knows nothing of later edits.
        layout = doc;
        session.replace(doc);
        session.edit(EditMarks::none(), [&](LabelDocument &d) { d.pictureWidthTwips = twipsFromMm(doc.width.mm); });
        session.edit(EditMarks::none(), [&](LabelDocument &d) { d.pictureHeightTwips = twipsFromMm(doc.height.mm); });
        session.editor.currentTemplate = QStringLiteral("qrs_100");
        // The edits above are only set-up. With the mark cleared here, a test can tell that
        // opening the window is what sets it.
        session.setLayoutUnchanged();
        session.selectField(0);
        controller->labelLoaded();
    }

    // What the loader does to the document: the template's own layout at the pending size.
    void reload(const ResizeReload &request)
    {
        // The pending sizes have to be in the session before the request is emitted, because the
        // handler reads them during the signal.
        EXPECT_EQ(session.editor.pendingResizeHeightMm, request.heightMm);
        EXPECT_EQ(session.editor.pendingResizeWidthMm, request.widthMm);
        LabelDocument doc = layout;
        // Every field gets a text and font that no test expects in the end, so a field that was
        // not restored shows up as a failure.
        for (int i = 0; i < fieldCount; ++i) {
            doc.fields[i].text = QStringLiteral("as the layout has it");
            doc.fields[i].fontName = QStringLiteral("Times New Roman");
        }
        doc.height = LabelSize {double(request.heightMm), std::nullopt};
        doc.width = LabelSize {double(request.widthMm), std::nullopt};
        doc.pictureWidthTwips = twipsFromMm(request.widthMm);
        doc.pictureHeightTwips = twipsFromMm(request.heightMm);
        session.replace(doc);
        session.editor.pendingResizeWidthMm = 0;
        session.editor.pendingSavedLabelResize = false;
        session.setLayoutUnchanged();
        session.selectField(0);
        // Must follow the replacement of the document, since the recorded fields are put onto
        // whatever document the session holds at this point.
        controller->finishResize(true);
    }

    // Opens or reopens the window and waits until it is active, without which the focus checks
    // would mean nothing. The controller keeps one window and shows it again, so a reference from
    // an earlier call stays usable. The checks are EXPECT because a fatal ASSERT cannot be used in
    // a function that returns a value.
    ResizeWindow &openWindow()
    {
        controller->openResize();
        ResizeWindow *window = controller->resizeWindow();
        EXPECT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        // The offscreen platform does not activate a window shown again by itself.
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return *window;
    }

    // Types as a user would: the old text is selected first, so the keys replace it. The box keeps
    // the focus, so nothing is checked until it is left.
    static void type(QLineEdit &box, const QString &text)
    {
        box.setFocus(Qt::TabFocusReason);
        box.selectAll();
        QTest::keyClicks(&box, text);
    }
    // Tab moves the focus on, and that is the moment when the box's size is checked and, with the
    // aspect rule on, the other box follows.
    static void leave(QLineEdit &box) { QTest::keyClick(&box, Qt::Key_Tab); }

    QString resizeFile() const { return folder.file(QStringLiteral("resize_info.txt")); }

    LabelSession session;
    LabelDocument layout;
    test::TempFolder folder;
    test::FakePlatform fakes;
    test::FakeColorChooser colors;
    Configuration configuration;
    QList<ResizeReload> requests;
    // Cleared by tests that inspect the state between the request and the end of the reload; they
    // then call reload or finishResize by hand.
    bool reloadAtOnce = true;
    // Built from the members above, so it has to stay below them: members are constructed in the
    // order of declaration and destroyed in reverse.
    std::unique_ptr<LabelLookController> controller =
        std::make_unique<LabelLookController>(session, fakes.messages, fakes.launcher, fakes.screen, colors,
                                              configuration, WorkingFolder(folder.path()), nullptr);
    // Both spies listen from before SetUp. As the tests expect the first entry to be the false
    // sent on opening, loading a label must not emit either signal.
    QSignalSpy menus {controller.get(), &LabelLookController::menusEnabled};
    QSignalSpy resizeCommand {controller.get(), &LabelLookController::resizeEnabled};
};

// Reduces a spy to the first argument of each emission. Comparing the whole list checks the order
// and also catches a signal sent twice.
QList<bool> flags(const QSignalSpy &spy)
{
    QList<bool> out;
    for (const QList<QVariant> &args : spy)
        out.append(args.first().toBool());
    return out;
}

TEST_F(ResizeTest, TheWindowOpensOnTheLabelsSizeAndCancelLeavesTheLabelChanged)
{
    const LabelDocument before = session.document();
    ResizeWindow &window = openWindow();
    EXPECT_EQ(window.heightBox().text(), QStringLiteral("50"));
    EXPECT_EQ(window.widthBox().text(), QStringLiteral("62"));
    EXPECT_FALSE(window.aspectBox().isChecked());
    EXPECT_TRUE(window.fitFrame().isVisible()); // 62 mm wide
    EXPECT_FALSE(window.twoThirdsButton().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &window.heightBox());
    EXPECT_EQ(window.helpButton().toolTip(), QStringLiteral("View the Help File for Resizing."));
    EXPECT_EQ(flags(menus), QList<bool> {false});
    EXPECT_EQ(flags(resizeCommand), QList<bool> {false});
    // Opening the window is enough to mark the layout as changed. Cancel does not take the mark
    // back, although the document afterwards equals the one before.
    EXPECT_TRUE(session.layoutChanged());
    const auto record = readWholeFile(resizeFile());
    ASSERT_TRUE(record);
    // Four lines of sizes and colours and eight fields of twelve lines make 100.
    EXPECT_EQ(splitLines(*record).size(), 100);
    EXPECT_TRUE(record->startsWith(" 50 \r\n 62 \r\n"));

    // A second "Resize" while the window is open does nothing.
    controller->openResize();
    EXPECT_EQ(menus.size(), 1);

    // Created only now, so it counts what Cancel does and nothing from the opening.
    QSignalSpy raised(controller.get(), &LabelLookController::editorPanelRaised);
    QTest::mouseClick(&window.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(flags(menus), (QList<bool> {false, true}));
    EXPECT_EQ(flags(resizeCommand), (QList<bool> {false, true}));
    EXPECT_EQ(raised.size(), 1);
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_TRUE(session.layoutChanged());
    EXPECT_EQ(session.document(), before);
    // Cancel leaves the record file in the folder; only a resize that finished removes it.
    EXPECT_TRUE(QFileInfo::exists(resizeFile()));

    // Escape is Cancel too.
    openWindow();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(flags(menus), (QList<bool> {false, true, false, true}));
}

TEST_F(ResizeTest, TheFitIsOfferedOnlyForALabelOver50mm)
{
    // Either side over 50 brings the offer, and exactly 50 does not. The same window is shown for
    // each label, so the frame's visibility has to be decided anew at every opening.
    const std::tuple<double, double, bool> cases[] = {{50, 50, false}, {35, 20, false}, {50.5, 40, true}, {40, 51, true}};
    for (const auto &[h, w, offered] : cases) {
        SCOPED_TRACE(testing::Message() << h << " x " << w);
        loadLabel(test::sampleDocument(h, w));
        ResizeWindow &window = openWindow();
        EXPECT_EQ(window.fitFrame().isVisible(), offered);
        // Without this the next opening would be ignored, because the command does nothing while
        // the window is open.
        QTest::mouseClick(&window.cancelButton(), Qt::LeftButton);
    }
}

TEST_F(ResizeTest, SizesOutside1To120mmAreRefusedAndTheBoxGetsTheFocusAgain)
{
    struct Case
    {
        bool height;
        const char *typed;
        const char *message;
        const char *boxAfter;
    };
    // A size that is too large is replaced by the limit, 120. One that is too small stays as
    // typed, including text that holds no number and is read as 0.
    const Case cases[] = {
        {true, "121", "Height limited to 120mm", "120"},
        {false, "121", "Width limited to 120", "120"},
        {true, "0.4", "Height must be at least 1mm", "0.4"},
        {true, "0", "Height must be at least 1mm", "0"},
        {false, "-3", "Width must be at least 1mm", "-3"},
        {false, "abc", "Width must be at least 1mm", "abc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ResizeWindow &window = openWindow();
        QLineEdit &box = c.height ? window.heightBox() : window.widthBox();
        fakes.messages.clear();
        fakes.messages.allow(QString::fromLatin1(c.message));
        type(box, QString::fromLatin1(c.typed));
        leave(box);
        // Compared before Apply is clicked, so the single message belongs to leaving the box.
        EXPECT_EQ(fakes.messages.texts(), QStringList {QString::fromLatin1(c.message)});
        EXPECT_EQ(box.text(), QString::fromLatin1(c.boxAfter));
        // Tab had moved the focus on; the refusal brings it back to the box at fault.
        EXPECT_EQ(QApplication::focusWidget(), &box);
        // Apply with a refused size does not resize.
        if (QString::fromLatin1(c.boxAfter) != QStringLiteral("120")) {
            // click() does not move the focus, so the refusal has to come from Apply's own check
            // and not from leaving the box. The second click shows that a size refused once does
            // not get through on the next try. Cases held to 120 are left out because that size is
            // valid and would be applied.
            window.applyButton().click();
            window.applyButton().click();
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(requests.isEmpty());
        }
        QTest::mouseClick(&window.cancelButton(), Qt::LeftButton);
    }
}

TEST_F(ResizeTest, CancelAbandonsASizeWithoutComplaint)
{
    ResizeWindow &window = openWindow();
    type(window.heightBox(), QStringLiteral("0"));
    // The box still holds a refused size when Cancel is clicked. Checking it at that point would
    // trap the user behind a message, so none may appear.
    QTest::mouseClick(&window.cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(fakes.messages.asked().isEmpty());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(requests.isEmpty());

    // A size left for "?" is still checked before it is applied.
    openWindow();
    type(window.heightBox(), QStringLiteral("0"));
    // Moving to the help button skips the check on leaving, so the 0 is still in the box without a
    // message. Apply therefore has to check both sizes again and cannot rely on the boxes having
    // done it.
    window.helpButton().setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(fakes.messages.asked().isEmpty());
    fakes.messages.expect(QStringLiteral("Height must be at least 1mm"));
    window.applyButton().click();
    EXPECT_EQ(fakes.messages.texts(), QStringList {QStringLiteral("Height must be at least 1mm")});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(ResizeTest, EnterMovesFromHeightToWidthToApply)
{
    ResizeWindow &window = openWindow();
    // Enter in a box only moves on, and must not press Apply by way of a default button. Three
    // presses are needed before anything is requested.
    QTest::keyClick(&window.heightBox(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &window.widthBox());
    EXPECT_EQ(window.widthBox().selectedText(), QStringLiteral("62"));
    QTest::keyClick(&window.widthBox(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &window.applyButton());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(requests.isEmpty());
    QTest::keyClick(&window.applyButton(), Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(requests.size(), 1);
    // The size is the one the label already has, and Apply still asks for a reload.
    EXPECT_EQ(requests.first(), (ResizeReload {QStringLiteral("qrs_100"), 50, 62, false, false}));
}

TEST_F(ResizeTest, MaintainAspectRatioKeepsTheStartingProportion)
{
    loadLabel(test::sampleDocument(60, 40));
    ResizeWindow &window = openWindow();
    // The proportion comes from the size the window opened with, 60 x 40, and not from the last
    // values typed.
    window.aspectBox().setChecked(true);
    type(window.heightBox(), QStringLiteral("45"));
    leave(window.heightBox());
    EXPECT_EQ(window.widthBox().text(), QStringLiteral("30"));
    // Leaving the width works the height out again: 30 x 60 / 40 = 45. The pair is stable, so
    // passing through the boxes does not make the sizes drift.
    leave(window.widthBox());
    EXPECT_EQ(window.heightBox().text(), QStringLiteral("45"));
    window.applyButton().click();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().heightMm, 45);
    EXPECT_EQ(requests.first().widthMm, 30);
}

TEST_F(ResizeTest, HalfMillimetresRoundToTheEvenNumber)
{
    const std::pair<const char *, int> cases[] = {{"63.5", 64}, {"62.5", 62}};
    for (const auto &[typed, pending] : cases) {
        SCOPED_TRACE(typed);
        requests.clear();
        // The typed fraction is in the document only until the reload, so the reload has to wait.
        reloadAtOnce = false;
        ResizeWindow &window = openWindow();
        type(window.widthBox(), QString::fromLatin1(typed));
        leave(window.widthBox());
        window.applyButton().click();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests.first().widthMm, pending);
        EXPECT_EQ(session.editor.pendingResizeWidthMm, pending);
        // After Apply the document holds the typed 63.5 while the request and the pending width
        // hold 64. The reload then sets the document to the whole number too.
        EXPECT_EQ(session.document().width.mm, QString::fromLatin1(typed).toDouble());
        // Ends the resize as well, so that the next case can open the window again.
        reload(requests.first());
        EXPECT_EQ(session.document().width.mm, pending);
    }
}

TEST_F(ResizeTest, FitToTheSmallReplacementBox)
{
    struct Case
    {
        double height, width;
        int fitHeight, fitWidth;
    };
    // The first label is fitted by its height. In the second a height of 50 would need a width of
    // 54, so the width is held to 50 and the height becomes 46.
    for (const Case &c : {Case {69, 66, 50, 48}, Case {48, 52, 46, 50}}) {
        SCOPED_TRACE(testing::Message() << c.height << " x " << c.width);
        requests.clear();
        loadLabel(test::sampleDocument(c.height, c.width));
        ResizeWindow &window = openWindow();
        QTest::mouseClick(&window.fitButton(), Qt::LeftButton);
        EXPECT_EQ(window.heightBox().text(), QString::number(c.fitHeight));
        EXPECT_EQ(window.widthBox().text(), QString::number(c.fitWidth));
        EXPECT_TRUE(window.aspectBox().isChecked());
        // Fit locks both boxes, the aspect tick and its own button, so the fitted pair cannot be
        // altered before it is applied. The focus goes to Apply, which is why the space key below
        // is enough.
        EXPECT_FALSE(window.aspectBox().isEnabled());
        EXPECT_FALSE(window.heightBox().isEnabled());
        EXPECT_FALSE(window.widthBox().isEnabled());
        EXPECT_FALSE(window.fitButton().isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), &window.applyButton());
        QTest::keyClick(&window.applyButton(), Qt::Key_Space);
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests.first().heightMm, c.fitHeight);
        EXPECT_EQ(requests.first().widthMm, c.fitWidth);
        // Shown again, the window is ready for any size.
        EXPECT_TRUE(window.heightBox().isEnabled());
        EXPECT_FALSE(window.aspectBox().isChecked());
    }
}

TEST_F(ResizeTest, TheFieldsComeBackCentredAndPulledUpAfterTheReload)
{
    LabelDocument doc = test::sampleDocument(60, 70);
    // Too low for the new height: 40 mm is 2268 twips and a field may start no lower than 2068.
    doc.fields[2].top = 3000;
    doc.fields[1].text = QStringLiteral("Maple Leaf Rag");
    doc.fieldCentred[1] = true;
    // Field 1 starts on the centre of the 70 mm width, so after the resize its left edge must be
    // worked out again for 80 mm.
    doc.fields[1].left = centredLeft(twipsFromMm(70), doc.fields[1].width);
    loadLabel(doc);
    // Changed since the load, and not in the record: field 8 and the text colour.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[8].text = QStringLiteral("Zez Confrey"); });
    // These edits reach the session but not the fixture's stored layout, so the reload alone would
    // lose them.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[8].visible = true; });
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.textColor = 255; });
    const LabelDocument before = session.document();

    ResizeWindow &window = openWindow();
    type(window.heightBox(), QStringLiteral("40"));
    leave(window.heightBox());
    type(window.widthBox(), QStringLiteral("80"));
    leave(window.widthBox());
    QTest::mouseClick(&window.applyButton(), Qt::LeftButton);

    ASSERT_EQ(requests.size(), 1);
    // Taken after the click, when the reload and finishResize have both run.
    const LabelDocument &after = session.document();
    EXPECT_EQ(after.pictureHeightTwips, 2268);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after.fields[i].text, before.fields[i].text);
        EXPECT_EQ(after.fields[i].fontName, before.fields[i].fontName);
    }
    EXPECT_EQ(after.fields[2].top, 2068);
    EXPECT_EQ(after.fields[1].left, centredLeft(twipsFromMm(80), before.fields[1].width));
    // Field 3 is not centred, so it keeps its left edge although the label became wider.
    EXPECT_EQ(after.fields[3].left, before.fields[3].left);
    // The reload brought the template's; the label keeps its own.
    EXPECT_EQ(after.fields[8].text, QStringLiteral("Zez Confrey"));
    EXPECT_TRUE(after.fields[8].visible);
    EXPECT_EQ(after.textColor, 255);
    EXPECT_EQ(after.fieldCentred, before.fieldCentred);
    EXPECT_TRUE(session.layoutChanged());
    EXPECT_TRUE(session.editor.highlightShown);
    EXPECT_EQ(session.editor.selectedField, 0);
    // A completed resize deletes the record, unlike Cancel.
    EXPECT_FALSE(QFileInfo::exists(resizeFile()));
    EXPECT_EQ(flags(menus), (QList<bool> {false, true}));
    EXPECT_FALSE(controller->resizeInProgress());
}

TEST_F(ResizeTest, ASavedLabelKeepsItsLinesAndFontsAcrossTheResize)
{
    LabelDocument doc = test::sampleDocument(48, 52);
    doc.fields[1].text = QStringLiteral("Ampico\r\nRecording");
    doc.fields[1].fontName = QStringLiteral("Courier New");
    doc.fields[3].italic = true;
    loadLabel(doc);
    session.editor.editingSavedLabel = true;
    // The saved-label flag is set only between Apply and the reload, which clears it, so the
    // reload is run by hand.
    reloadAtOnce = false;

    ResizeWindow &window = openWindow();
    QTest::mouseClick(&window.fitButton(), Qt::LeftButton);
    QTest::mouseClick(&window.applyButton(), Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests.first().savedLabel);
    EXPECT_TRUE(session.editor.pendingSavedLabelResize);
    reload(requests.first());
    // The line break has been through the record file, where it is stored as "~", and must come
    // back as a real one.
    EXPECT_EQ(session.document().fields[1].text, QStringLiteral("Ampico\r\nRecording"));
    EXPECT_EQ(session.document().fields[1].fontName, QStringLiteral("Courier New"));
    EXPECT_TRUE(session.document().fields[3].italic);
}

TEST_F(ResizeTest, AReloadThatDidNotHappenLeavesTheLabelItsSize)
{
    reloadAtOnce = false;
    ResizeWindow &window = openWindow();
    type(window.heightBox(), QStringLiteral("40"));
    leave(window.heightBox());
    window.applyButton().click();
    ASSERT_EQ(requests.size(), 1);
    // While the reload runs, "Resize" stays off.
    controller->openResize();
    // The window is already closed here, so it is the resize in progress that blocks the command.
    // The count stays at the single false from the opening.
    EXPECT_EQ(menus.size(), 1);
    // Apply writes the typed size into the document before the reload, as the rounding test sees
    // for the width. A failed reload therefore has to put the old 50 back and clear the pending
    // width.
    controller->finishResize(false);
    EXPECT_EQ(session.document().height.mm, 50);
    EXPECT_EQ(session.editor.pendingResizeWidthMm, 0);
    EXPECT_EQ(flags(menus), (QList<bool> {false, true}));
    EXPECT_FALSE(controller->resizeInProgress());
}

TEST_F(ResizeTest, ARecordThatCannotBeWrittenStopsTheResizeBeforeAnythingChanges)
{
    // A folder with the record's name makes opening the file for writing fail.
    QDir(folder.path()).mkpath(QStringLiteral("resize_info.txt"));
    fakes.messages.script({MessageBoxes::Answer::Ok}); // the text carries the system's reason
    controller->openResize();
    ASSERT_EQ(fakes.messages.asked().size(), 1);
    EXPECT_TRUE(fakes.messages.texts().first().contains(QStringLiteral("resize_info.txt")));
    // The record is written before anything else happens, so there is no signal at all, not even a
    // false followed by a true, and the layout stays unmarked.
    EXPECT_TRUE(menus.isEmpty());
    EXPECT_FALSE(session.layoutChanged());
    // The window may not have been created at all, so the pointer is tested before it is used.
    EXPECT_FALSE(controller->resizeWindow() && controller->resizeWindow()->isVisible());
    EXPECT_FALSE(controller->resizeInProgress());
}

TEST_F(ResizeTest, TwoThirdsAndHelp)
{
    loadLabel(test::sampleDocument(69, 66));
    ResizeWindow &window = openWindow();
    QTest::mouseClick(&window.helpButton(), Qt::LeftButton);
    EXPECT_EQ(fakes.launcher.opened(), QStringList {QDir(folder.path()).filePath(QStringLiteral("instructions/inst11.html"))});
    EXPECT_TRUE(window.isVisible());
    QTest::mouseClick(&window.cancelButton(), Qt::LeftButton);

    // Set after the controller was built and the window shown once, so the mode has to be looked
    // up at each opening.
    configuration.authorMode = true;
    openWindow();
    ASSERT_TRUE(window.twoThirdsButton().isVisible());
    QTest::mouseClick(&window.twoThirdsButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(requests.size(), 1);
    // The button resizes at once, without Apply: the height is 69 x 2 / 3 = 46 and the width
    // follows as 46 x 66 / 69 = 44.
    EXPECT_EQ(requests.first(), (ResizeReload {QStringLiteral("qrs_100"), 46, 44, false, true}));
}

} // namespace
} // namespace tw
