// Every way the user can leave a changed label in the running program, each taken as the user
// takes it: each asks the leave guard's question, "Cancel" keeps the label, its edits and its
// marks exactly, "No" goes on without saving and "Yes" saves the layout first. And the resize,
// which reloads the template, keeps what the user sees on the label.

#include "app_fixture.h"

#include "document/label_document.h"
#include "document/leave_label_guard.h"
#include "document/value_forms.h"
#include "editor/ui/field_editor.h"
#include "editor/ui/field_text_entry.h"
#include "editor/ui/label_canvas.h"
#include "editor/ui/label_look_buttons.h"
#include "editor/ui/label_look_controller.h"
#include "editor/ui/resize_window.h"
#include "editor/signature_rules.h"
#include "editor/ui/signature_window.h"
#include "editor/ui/size_bar.h"
#include "editor/ui/texture_panel.h"
#include "printing/ui/saved_labels_controller.h"
#include "printing/ui/saved_labels_window.h"
#include "selection/ui/ampico_wizard.h"
#include "selection/ui/selection_controller.h"
#include "selection/ui/template_browser.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace tw::test {
namespace {

using A = MessageBoxes::Answer;
using B = MessageBoxes::Buttons;

// The one Ampico template of the folder: what the wizard's "Generic" tall label of style 3 names.
const QString ampicoTemplate = QStringLiteral("amp_s3_03000000");

// The order matters: pathName turns the enumerator's number into a position in its name table. A
// path added here also needs its name there at the same position, and a case in both leave and
// expectWentOn.
enum class Path {
    ListEnter,      // a name that is no template typed into the list, then Enter
    ListChoice,     // an entry chosen in the list's drop-down
    EditSavedLabel, // "Edit Selected Label" in the saved-label window
    FileExit,       // File "Exit"
    CloseBox,       // the main window's close box
    Amp,            // "Amp", and the wizard's choice
    SelectTemplate, // "Click Here to Select Template"
};

// The tests share one course: run starts the program, changeTheLabel makes the edits, seen takes a
// picture of the state, leave goes one way out, and expectKept or expectWentOn judges the result.
// The helpers that return void use ASSERT, which ends the helper and not the test that called it.
class LeaveTest : public AppTest
{
protected:
    // The templates and pictures are written before start, so the program finds them from its
    // first moment. The wizard pictures serve Path::Amp; the signature and the texture are the
    // entries that changeTheLabel clicks by name.
    Application &run()
    {
        installed();
        writeTemplate(folder, ampicoTemplate);
        folder.write(QStringLiteral("blank.gif"), solidGif(4, 4, QColor(Qt::white)));
        folder.write(QStringLiteral("sigs/joplin.gif"), solidGif(40, 10, QColor(Qt::darkBlue)));
        folder.write(QStringLiteral("bg/texture01.gif"), solidGif(8, 8, QColor(Qt::green)));
        for (const char *picture : {"wizard_style1.gif", "wizard_style2.gif", "wizard_style3.gif", "wizard_ampico_b.gif",
                                    "wizard_logo.gif"})
            folder.write(QStringLiteral("pictures/") + QLatin1String(picture), solidGif(30, 20));
        Application &a = start();
        EXPECT_FALSE(a.ended());
        EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
        // Drops what the start may have recorded, so that the tests' counts of questions begin at
        // zero here.
        platform.messages.clear();
        return a;
    }

    // Wants exactly one entry with this very text, so a missing or doubled name fails here and not
    // as a click on the wrong row. The item's rectangle is in viewport coordinates, which is why
    // the viewport gets the click.
    static void clickEntry(QListWidget &list, const QString &name)
    {
        const QList<QListWidgetItem *> found = list.findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.first()).center());
    }

    // The file names in the "small" folder, sorted by name; a folder that does not exist yet gives
    // an empty list. The names serve as entry texts too, since leave looks one up in the
    // saved-label window's list.
    QStringList savedSmall() const
    {
        return QDir(folder.file(QStringLiteral("small"))).entryList(QDir::Files, QDir::Name);
    }

    // Replaces the field's text through the real text box, so that the edit reaches the document
    // the way typing does. The field is selected first because the one text box serves whichever
    // field is selected, and selectAll lets the first key overwrite the old text.
    void typeText(int field, const QString &text)
    {
        app->session().selectField(field);
        QPlainTextEdit *box = panel().fieldEditor().textEntry().textBox();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // What a user leaves on a label: typed text, a text colour, a texture and a signature.
    void changeTheLabel()
    {
        LabelLookButtons &look = panel().lookButtons();
        typeText(0, QStringLiteral("Maple Leaf Rag"));
        // The answer has to be in place before the click, because the click itself asks for the
        // colour.
        platform.colors.answer(0x0000FF);
        QTest::mouseClick(&look.textColorButton(), Qt::LeftButton);
        QTest::mouseClick(&look.textureButton(), Qt::LeftButton);
        ASSERT_TRUE(app->look().texturePanel());
        clickEntry(app->look().texturePanel()->list(), QStringLiteral("texture01.gif"));
        QTest::mouseClick(&app->look().texturePanel()->applyButton(), Qt::LeftButton);
        QTest::mouseClick(&look.sigButton(), Qt::LeftButton);
        ASSERT_TRUE(app->look().signatureWindow());
        // The choice alone puts the signature on the label, as the check of signatureShown below
        // confirms; the texture above is followed by a click on its apply button.
        clickEntry(app->look().signatureWindow()->list(), QStringLiteral("joplin.gif"));
        // Without real changes there would be no question to ask, and a comparison after "Cancel"
        // would prove nothing. These checks stop the helper at the first mark that did not take.
        ASSERT_TRUE(app->session().layoutChanged());
        ASSERT_TRUE(app->session().document().signatureShown());
        ASSERT_TRUE(app->session().document().textureShown);
    }

    // The label as it is on screen, with every mark the program keeps of it.
    struct Seen
    {
        // Held by value, so later edits in the session do not reach a picture already taken.
        LabelDocument document;
        QString currentTemplate;
        QString listText;
        bool layoutChanged = false;
        bool savedForLaterMark = false;
        bool editingSavedLabel = false;
        QString savedLabelPath;
        bool signatureShown = false;
        QString signatureFile;
        SignatureBox signatureBox;
        bool textureShown = false;
        // The two images come from the canvas and not from the document, so a label whose data
        // survived but whose drawing was lost still shows up as a difference.
        QImage canvasSignature;
        QImage canvasTexture;
        // The bytes of the qrs_100 layout on disk, which tell whether anything was saved on the
        // way.
        QByteArray layoutFile;
    };

    // The values are matched to the members of Seen by position. Several neighbours have the same
    // type, such as the three flags after listText, so a swapped pair would still compile and mix
    // up the comparison.
    Seen seen()
    {
        const LabelSession &s = app->session();
        return {s.document(),
                s.editor.currentTemplate,
                panel().templateList().text(),
                s.layoutChanged(),
                s.savedForLaterMark(),
                s.editor.editingSavedLabel,
                s.editor.savedLabelPath,
                s.document().signatureShown(),
                s.document().signatureFile,
                s.document().signatureBox,
                s.document().textureShown,
                main().canvas().pictures().signature,
                main().canvas().pictures().texture,
                folder.read(QStringLiteral("templates/qrs_100.txc"))};
    }

    // Takes a second picture and compares it member by member with EXPECT, so one run reports each
    // difference and not just the first.
    void expectKept(const Seen &before)
    {
        const Seen now = seen();
        EXPECT_EQ(now.document, before.document);
        EXPECT_EQ(now.currentTemplate, before.currentTemplate);
        EXPECT_EQ(now.listText, before.listText);
        EXPECT_EQ(now.layoutChanged, before.layoutChanged);
        EXPECT_EQ(now.savedForLaterMark, before.savedForLaterMark);
        // The mark on the panel is checked against the state before, so the widget has to agree
        // with the session's flag. isHidden is used because it tells of the widget's own state,
        // whether or not its window is showing.
        EXPECT_EQ(panel().savedForLaterMark().isHidden(), !before.savedForLaterMark);
        EXPECT_EQ(now.editingSavedLabel, before.editingSavedLabel);
        EXPECT_EQ(now.savedLabelPath, before.savedLabelPath);
        // The signature and texture values are read from the document already compared above;
        // compared singly, they name the part that differs.
        EXPECT_EQ(now.signatureShown, before.signatureShown);
        EXPECT_EQ(now.signatureFile, before.signatureFile);
        EXPECT_EQ(now.signatureBox, before.signatureBox);
        EXPECT_EQ(now.textureShown, before.textureShown);
        EXPECT_EQ(now.canvasSignature, before.canvasSignature);
        EXPECT_EQ(now.canvasTexture, before.canvasTexture);
        // "Cancel" must not write the layout: the file has to be the same byte for byte.
        EXPECT_EQ(now.layoutFile, before.layoutFile);
        EXPECT_FALSE(app->ended());
        EXPECT_TRUE(main().isVisible());
    }

    // Goes through the opened drop-down, as the mouse does, instead of setting the index in code.
    // A name that is not in the list gives row -1 and stops here.
    void chooseInList(const QString &name)
    {
        TemplateList &list = panel().templateList();
        const int row = list.findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        list.showPopup();
        QAbstractItemView *view = list.view();
        const QModelIndex index = view->model()->index(row, 0);
        // The row is scrolled into view first; the rectangle of a row outside the view would put
        // the click outside the viewport.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }

    // Takes the way out and judges nothing but its own steps. The question comes up during this
    // call, so a test that expects one has to script the answer beforehand.
    void leave(Path path)
    {
        switch (path) {
        case Path::ListEnter: {
            QLineEdit *line = panel().templateList().lineEdit();
            line->setFocus();
            line->selectAll();
            // A name without a template does not fail: the program loads "_generic2" in its place,
            // which expectWentOn looks for.
            QTest::keyClicks(line, QStringLiteral("no such label"));
            QTest::keyClick(line, Qt::Key_Return);
            break;
        }
        case Path::ListChoice:
            chooseInList(QStringLiteral("Aeolian_88"));
            break;
        case Path::EditSavedLabel: {
            QTest::mouseClick(&panel().savedLabelsButton(), Qt::LeftButton);
            SavedLabelsWindow *w = app->savedLabels().window();
            ASSERT_TRUE(w && w->isVisible());
            // This path relies on the caller having saved exactly one label for later; with none
            // there would be no entry to click, and with more the choice would be unclear.
            ASSERT_EQ(savedSmall().size(), 1);
            clickEntry(w->smallList(), savedSmall().first());
            QTest::mouseClick(&w->editLabel(), Qt::LeftButton);
            break;
        }
        case Path::FileExit:
            main().menus().exit->trigger();
            break;
        case Path::CloseBox:
            // close() sends the window the same close event as its close box does, so the window
            // can still refuse it after "Cancel".
            main().close();
            break;
        case Path::Amp: {
            QTest::mouseClick(&panel().ampButton(), Qt::LeftButton);
            AmpicoWizard *w = app->selection().wizard();
            // The wizard has to open whatever the answer will be, "Cancel" included, so that the
            // two choices inside it can be clicked.
            ASSERT_TRUE(w && w->isVisible());
            QTest::mouseClick(&w->sampleButton(AmpicoFamily::Style3), Qt::LeftButton);
            QTest::mouseClick(&w->genericTallButton(), Qt::LeftButton);
            break;
        }
        case Path::SelectTemplate:
            QTest::mouseClick(&panel().selectTemplateButton(), Qt::LeftButton);
            break;
        }
    }

    // After "No" or "Yes" the command does what it did before it asked.
    void expectWentOn(Path path, const Seen &before)
    {
        const LabelSession &s = app->session();
        // May be null, since a browser need not exist on the other paths; the SelectTemplate case
        // checks it before use.
        TemplateBrowser *browser = app->selection().browser();
        switch (path) {
        case Path::ListEnter:
        case Path::ListChoice:
        case Path::Amp: {
            // The three paths that load a template share their checks and differ in the name
            // expected: the stand-by for an unknown name, the entry chosen, or the wizard's
            // template.
            const QString loaded = path == Path::ListEnter    ? QStringLiteral("_generic2")
                                   : path == Path::ListChoice ? QStringLiteral("Aeolian_88")
                                                              : ampicoTemplate;
            EXPECT_EQ(s.editor.currentTemplate, loaded);
            EXPECT_EQ(panel().templateList().text(), loaded);
            // Holds after "No" as well as after "Yes": the flag now speaks of the newly loaded
            // label, not of the one left behind.
            EXPECT_FALSE(s.layoutChanged());
            // The signature goes on to the next label; Select Template's grey stays off.
            EXPECT_TRUE(s.document().signatureShown());
            EXPECT_EQ(s.document().signatureFile, before.signatureFile);
            EXPECT_FALSE(main().canvas().pictures().signature.isNull());
            EXPECT_TRUE(panel().selectTemplateButton().styleSheet().isEmpty());
            EXPECT_TRUE(main().isVisible());
            break;
        }
        case Path::EditSavedLabel:
            // The saved label was made from qrs_100, so the template name does not change. The
            // proof that the label was replaced is the editing flag and the text of field 0.
            EXPECT_EQ(s.editor.currentTemplate, QStringLiteral("qrs_100"));
            EXPECT_TRUE(s.editor.editingSavedLabel);
            EXPECT_FALSE(s.layoutChanged());
            // The saved label was saved before the typing.
            EXPECT_NE(s.document().fields[0].text, QStringLiteral("Maple Leaf Rag"));
            // The window closes once the label is opened for editing; after "Cancel" it stays,
            // which the test itself checks.
            EXPECT_FALSE(app->savedLabels().window()->isVisible());
            break;
        case Path::FileExit:
        case Path::CloseBox:
            EXPECT_TRUE(app->ended());
            // Leaving is a normal end with code 0, and working.gif must not be left in the folder.
            EXPECT_EQ(programEnd.lastCode(), 0);
            EXPECT_FALSE(folder.exists(QStringLiteral("working.gif")));
            break;
        case Path::SelectTemplate:
            ASSERT_TRUE(browser);
            EXPECT_TRUE(browser->isVisible());
            EXPECT_FALSE(main().isVisible());
            // Unlike the paths that load a template directly, this one takes the signature off,
            // both in the document and on the canvas.
            EXPECT_FALSE(s.document().signatureShown());
            EXPECT_TRUE(main().canvas().pictures().signature.isNull());
            EXPECT_FALSE(panel().selectTemplateButton().styleSheet().isEmpty());
            break;
        }
    }
};

// One way out with one answer to the question.
struct LeaveCase
{
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters, digits or underscores.
    const char *name;
    Path path;
    A answer;
};

class EveryLeavePath : public LeaveTest, public ::testing::WithParamInterface<LeaveCase>
{
};

// Covers the three answers, not just "Cancel". The changes are made before the picture is taken,
// so "Cancel" is measured against the edited label, while "No" and "Yes" are told apart by the
// layout on disk and then share expectWentOn.
TEST_P(EveryLeavePath, AsksAndCancelKeepsTheLabelAndItsMarks)
{
    const LeaveCase &c = GetParam();
    run();
    // A saved label for "Edit Selected Label" to put in place, saved before the changes.
    QTest::mouseClick(&panel().saveForLaterButton(), Qt::LeftButton);
    ASSERT_EQ(savedSmall().size(), 1);
    changeTheLabel();
    const Seen before = seen();

    platform.messages.expect(LeaveLabelGuard::changesQuestion(QStringLiteral("qrs_100")), c.answer);
    leave(c.path);
    // Exactly one question: a path that passes the guard twice, or slips by it, fails here.
    ASSERT_EQ(platform.messages.asked().size(), 1);
    EXPECT_EQ(platform.messages.asked()[0].buttons, B::YesNoCancel);

    if (c.answer == A::Cancel) {
        expectKept(before);
        if (c.path == Path::EditSavedLabel) {
            EXPECT_TRUE(app->savedLabels().window()->isVisible()); // the user may choose again
        }
        if (c.path == Path::SelectTemplate) {
            // After "Cancel" the browser may never have been made or may exist unseen; both are
            // right.
            EXPECT_TRUE(!app->selection().browser() || !app->selection().browser()->isVisible());
        }
        return;
    }
    const QList<QByteArray> layout = splitLines(folder.read(QStringLiteral("templates/qrs_100.txc")));
    // The index used below is 4 + 9 = 13, the fourteenth line, so the file needs at least 14 lines
    // before it can be read there.
    ASSERT_GT(layout.size(), 4 + 9);
    // That line holds the text of field 0, and the comparison works in both directions: after
    // "Yes" it has to be the typed text, and after "No" it must not be.
    EXPECT_EQ(layout[4 + 9] == QByteArray("Maple Leaf Rag"), c.answer == A::Yes);
    expectWentOn(c.path, before);
}

// The name in each case completes the test's name, for example
// Paths/EveryLeavePath.AsksAndCancelKeepsTheLabelAndItsMarks/AmpNo.
INSTANTIATE_TEST_SUITE_P(
    Paths, EveryLeavePath,
    ::testing::Values(LeaveCase{"ListEnterCancel", Path::ListEnter, A::Cancel},
                      LeaveCase{"ListEnterNo", Path::ListEnter, A::No},
                      LeaveCase{"ListEnterYes", Path::ListEnter, A::Yes},
                      LeaveCase{"ListChoiceCancel", Path::ListChoice, A::Cancel},
                      LeaveCase{"ListChoiceNo", Path::ListChoice, A::No},
                      LeaveCase{"ListChoiceYes", Path::ListChoice, A::Yes},
                      LeaveCase{"EditSavedLabelCancel", Path::EditSavedLabel, A::Cancel},
                      LeaveCase{"EditSavedLabelNo", Path::EditSavedLabel, A::No},
                      LeaveCase{"EditSavedLabelYes", Path::EditSavedLabel, A::Yes},
                      LeaveCase{"FileExitCancel", Path::FileExit, A::Cancel},
                      LeaveCase{"FileExitNo", Path::FileExit, A::No},
                      LeaveCase{"FileExitYes", Path::FileExit, A::Yes},
                      LeaveCase{"CloseBoxCancel", Path::CloseBox, A::Cancel},
                      LeaveCase{"CloseBoxNo", Path::CloseBox, A::No},
                      LeaveCase{"AmpCancel", Path::Amp, A::Cancel},
                      LeaveCase{"AmpNo", Path::Amp, A::No},
                      LeaveCase{"AmpYes", Path::Amp, A::Yes},
                      LeaveCase{"SelectTemplateCancel", Path::SelectTemplate, A::Cancel},
                      LeaveCase{"SelectTemplateNo", Path::SelectTemplate, A::No},
                      LeaveCase{"SelectTemplateYes", Path::SelectTemplate, A::Yes}),
    [](const auto &info) { return std::string(info.param.name); });

// While a changed saved label is being edited every path that puts another label in its place
// offers the save for later instead, and "Cancel" keeps it a saved label being edited.
class LeavingAChangedSavedLabel : public LeaveTest, public ::testing::WithParamInterface<Path>
{
};

// Saves the label, opens it again from the saved-label window and only then changes it, so that
// the session is editing a saved label with unsaved changes when the path is taken.
TEST_P(LeavingAChangedSavedLabel, CancelKeepsItASavedLabelBeingEdited)
{
    Application &a = run();
    QTest::mouseClick(&panel().saveForLaterButton(), Qt::LeftButton);
    QTest::mouseClick(&panel().savedLabelsButton(), Qt::LeftButton);
    SavedLabelsWindow &w = *a.savedLabels().window();
    clickEntry(w.smallList(), savedSmall().first());
    QTest::mouseClick(&w.editLabel(), Qt::LeftButton);
    ASSERT_TRUE(a.session().editor.editingSavedLabel);
    // Opening the saved label asked nothing, as the label was unchanged. The single question
    // counted below therefore belongs to the leaving.
    ASSERT_TRUE(platform.messages.asked().isEmpty());
    changeTheLabel();
    const Seen before = seen();
    // With an empty path before and after, expectKept would compare nothing with nothing and miss
    // a lost path.
    ASSERT_FALSE(before.savedLabelPath.isEmpty());

    // The wording differs from the question for a changed template, but the three buttons are the
    // same.
    platform.messages.expect(LeaveLabelGuard::savedLabelQuestion(), A::Cancel);
    leave(GetParam());
    ASSERT_EQ(platform.messages.asked().size(), 1);
    EXPECT_EQ(platform.messages.asked()[0].buttons, B::YesNoCancel);
    expectKept(before);
}

std::string pathName(const ::testing::TestParamInfo<Path> &info)
{
    static const char *const names[] = {"ListEnter", "ListChoice", "EditSavedLabel", "FileExit",
                                        "CloseBox",  "Amp",        "SelectTemplate"};
    // Nothing checks the range, so the table must keep an entry for each enumerator, in the order
    // of Path.
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Paths, LeavingAChangedSavedLabel,
                         ::testing::Values(Path::ListEnter, Path::ListChoice, Path::Amp, Path::SelectTemplate), pathName);

// An unchanged label is left without a word, every way.
TEST_F(LeaveTest, AnUnchangedLabelIsLeftWithoutAQuestion)
{
    // These three end with another template loaded, so one check of the name serves them; the
    // exits end the program, and editing a saved label would leave the name at qrs_100.
    for (const Path path : {Path::ListEnter, Path::ListChoice, Path::Amp}) {
        SCOPED_TRACE(int(path));
        // Each pass gets a program of its own: the one from the pass before is gone before run
        // starts the next.
        app.reset();
        run();
        leave(path);
        EXPECT_TRUE(platform.messages.asked().isEmpty());
        EXPECT_NE(app->session().editor.currentTemplate, QStringLiteral("qrs_100"));
    }
}

// A second Enter while the first one's load waits is dropped, as it always was, and asks
// nothing: the label it would ask about is already being left.
TEST_F(LeaveTest, AnEnterDuringTheLoadAsksNothingMore)
{
    Application &a = run();
    changeTheLabel();
    QLineEdit *line = panel().templateList().lineEdit();
    // A load that begins at x.6 s waits, with the Busy window up, until the next whole second.
    platform.clock.setNowMs((platform.clock.nowMs() / 1000 + 1) * 1000 + 600);
    // Worked through: from 5250 ms the clock goes to (5 + 1) * 1000 + 600 = 6600, so the load
    // waits 400 ms, until 7000. The counter shows that the wait really took place.
    int enters = 0;
    // Runs inside the wait, while the first Enter is still being handled further down, and presses
    // Enter again in the same line.
    platform.clock.duringWait([&] {
        ++enters;
        QTest::keyClick(line, Qt::Key_Return);
    });
    // One answer for one question; the second Enter must not need another.
    platform.messages.expect(LeaveLabelGuard::changesQuestion(QStringLiteral("qrs_100")), A::No);
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Aeolian_88"));
    QTest::keyClick(line, Qt::Key_Return);
    // Without this check the test would also pass if the load had not waited and the second Enter
    // had never been pressed.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(platform.messages.asked().size(), 1);
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));
}

// ---- The resize ------------------------------------------------------------------------------

TEST_F(LeaveTest, AResizeKeepsTheColoursTheTextureTheCentringMarksAndFieldEight)
{
    Application &a = run();
    LabelSession &s = a.session();
    changeTheLabel();
    platform.colors.answer(0x336699);
    QTest::mouseClick(&panel().lookButtons().colorButton(), Qt::LeftButton);
    // Field 2 centred with the centre button; field 8 shown with a text of its own.
    s.selectField(2);
    // Found by its object name, which must stay as it is in the panel; the check that follows
    // catches a renamed button before the click.
    auto *centre = panel().findChild<QWidget *>(QStringLiteral("centreButton"));
    ASSERT_TRUE(centre);
    QTest::mouseClick(centre, Qt::LeftButton);
    // The mark is what counts here, not just the position: it lets the field be centred again on
    // the new width.
    ASSERT_TRUE(s.document().fieldCentred[2]);
    auto *add = panel().findChild<QWidget *>(QStringLiteral("addButton"));
    ASSERT_TRUE(add);
    for (int field = 5; field <= 8; ++field) // "+" shows fields 5, 6, 7 and 8 in turn
        QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(s.document().fields[8].visible);
    typeText(8, QStringLiteral("Played by Zez Confrey"));
    const LabelDocument before = s.document();
    // If the colour were the design's own, a reload that reset it would go unnoticed.
    ASSERT_NE(before.textColor, designTextColor);
    const QImage texture = main().canvas().pictures().texture;
    ASSERT_FALSE(texture.isNull());

    QTest::mouseClick(&main().sizeBar().resizeButton(), Qt::LeftButton);
    ResizeWindow &w = *a.look().resizeWindow();
    // With the aspect box off, the height and the width can be entered freely, here 30 by 60,
    // without one changing the other.
    w.aspectBox().setChecked(false);
    for (auto [box, text] : {std::pair{&w.heightBox(), "30"}, std::pair{&w.widthBox(), "60"}}) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
        // Tab leaves the box, which finishes the entry as it does for a user.
        QTest::keyClick(box, Qt::Key_Tab);
    }
    QTest::mouseClick(&w.applyButton(), Qt::LeftButton);

    // A reference to the session's document as it now is, while "before" is a copy from before the
    // resize.
    const LabelDocument &after = s.document();
    // The new size has to be in force first; otherwise the checks below would hold simply because
    // nothing happened.
    ASSERT_EQ(after.width.mm, 60);
    EXPECT_EQ(after.textColor, 0x0000FF);
    EXPECT_EQ(after.backgroundColor, 0x336699);
    EXPECT_EQ(after.textureName, QStringLiteral("texture01.gif"));
    EXPECT_TRUE(s.document().textureShown);
    EXPECT_EQ(main().canvas().pictures().texture, texture);
    EXPECT_EQ(after.fieldCentred, before.fieldCentred);
    // The position is worked out anew from the new picture width and the field's present width, so
    // the field is truly centred and not just moved in proportion.
    EXPECT_EQ(after.fields[2].left, centredLeft(after.pictureWidthTwips, after.fields[2].width));
    EXPECT_EQ(after.fields[8].text, QStringLiteral("Played by Zez Confrey"));
    EXPECT_TRUE(after.fields[8].visible);
    // The field has to begin at least 200 twips above the bottom edge of the new picture, so it
    // cannot end up below the label.
    EXPECT_LE(after.fields[8].top, after.pictureHeightTwips - 200);
    EXPECT_EQ(after.fields[0].text, QStringLiteral("Maple Leaf Rag"));
    // The signature stays where it was.
    EXPECT_TRUE(s.document().signatureShown());
    // The resized label still counts as changed, so leaving it would ask first.
    EXPECT_TRUE(s.layoutChanged());
    // The resize must not leave this file behind in the folder.
    EXPECT_FALSE(folder.exists(QStringLiteral("resize_info.txt")));
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

} // namespace
} // namespace tw::test
