/*
 * Drives the field editor's panel with mouse and key events on child widgets found by object name,
 * and checks the outcome in the session's document, in its two marks and in what the panel shows.
 * The fixture builds the editor on a session and a fake platform; a test then loads a label,
 * prepares its state by edits that set no marks, acts and compares. Such edits do not always
 * refresh the panel, so some tests select another field and come back. The delayed return of the
 * focus is fired by hand, so no test waits for it. Later tests put a recording target in the
 * signature's place, and the last one saves an edited label and reads it back.
 */
#include "editor/ui/field_editor.h"

#include "editor/edit_targets.h"
#include "editor/ui/move_pad.h"
#include "editor/ui/field_text_entry.h"

#include "document/label_document.h"
#include "document/label_painter.h"
#include "document/template_files.h"
#include "document/value_forms.h"
#include "support/fake_platform.h"
#include "support/qt_printers.h"
#include "support/temp_folder.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

// Small enough that the borders are within reach: with the tops set below, the last field starts
// at 1700 of the 2000 twips.
constexpr int pictureWidth = 4000;
constexpr int pictureHeight = 2000;
// The look of a style button that is on. The tests read it from the button's palette, so a panel
// that coloured the button by other means would have to change them too.
const QColor styleOnColor(192, 255, 192);

// A label as the loader leaves it: fields 0-4 shown with their text in their natural size,
// the extra fields hidden, every field at its own height.
void fillDocument(LabelDocument &doc)
{
    doc.pictureWidthTwips = pictureWidth;
    doc.pictureHeightTwips = pictureHeight;
    doc.textColor = 255; // red
    const char *const texts[fieldCount] = {"213", "Dardanella", "Fox Trot", "Felix Bernard", "Played by J. Lawrence",
                                           "", "", "", ""};
    for (int i = 0; i < fieldCount; ++i) {
        TextField &f = doc.fields[i];
        f.text = QString::fromLatin1(texts[i]);
        // The extra fields hold their role's caption while hidden, so the panel has text to show
        // as soon as one of them appears.
        if (isAddedField(i))
            f.text = fieldRoleCaption(i);
        f.top = 100 + 200 * i;
        f.left = 300;
        f.fontSize = 12;
        f.bold = false;
        f.fontName = QStringLiteral("Times New Roman");
        f.visible = !isAddedField(i);
        f.alignment = int(Alignment::Centre);
        // Comes last because the size is worked out from the text, font and style set above.
        fitFieldToText(f);
    }
}

// The fixture leaves the editor in the state before a load, which some tests need; the others call
// load() themselves. Edits made through the session with no marks stand for a state found in a
// file and not for something the user did.
class FieldEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.edit(EditMarks::none(), fillDocument);
        editor = std::make_unique<FieldEditor>(session, fake.messages, WorkingFolder(folder.path()));
        editor->setFontNames(FieldEditor::dofonts(*fake.printing.fontNames()));
        editor->fillSpecialCharacters();
        // The window has to be shown and active, since a widget reports the keyboard focus only
        // inside the active window, and many checks here depend on that.
        editor->show();
        editor->activateWindow();
        QApplication::setActiveWindow(editor.get());
    }

    // What the loader does at the end of a load.
    void load()
    {
        // The order matters: the panel takes over the document first, then the controls are
        // enabled, and only then can a field be selected. The marks are reset at the end, so that
        // a test sees no change of the load's making.
        editor->refreshFromDocument();
        editor->setLabelLoaded(true);
        session.selectField(0);
        editor->focusTextBox();
        session.setLayoutUnchanged();
        session.setSavedForLaterMark(true);
    }

    // Looks up by class and object name together, so renaming a widget or changing its class makes
    // the tests fail here, with the name in the message.
    template <class T = QWidget> T *child(const QString &name) const
    {
        T *w = editor->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    QPlainTextEdit *textBox() const { return child<QPlainTextEdit>(QStringLiteral("textBox")); }
    QRadioButton *selector(int i) const { return child<QRadioButton>(QStringLiteral("selector%1").arg(i)); }
    QToolButton *marker(int i) const { return child<QToolButton>(QStringLiteral("marker%1").arg(i)); }
    QString sizeShown() const { return child<QLabel>(QStringLiteral("sizeDisplay"))->text(); }
    const TextField &field(int i) const { return session.document().fields[i]; }
    bool changed() const { return session.layoutChanged(); }

    // Types into the text box as a user does, a key at a time.
    void type(const QString &text) { QTest::keyClicks(textBox(), text); }

    // The order a double-click arrives in: press and release, then the double-click and its release.
    static void doubleClick(QWidget *w)
    {
        // A button therefore gets two events for one double-click, a plain click and then the
        // double-click. That is why the tests expect two steps from it, such as 12 points going
        // down to 10.
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::mouseDClick(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
    }

    void click(const QString &name) { QTest::mouseClick(child(name), Qt::LeftButton); }

    void chooseSpecial(const QString &character)
    {
        auto *list = child<QListWidget>(QStringLiteral("specialList"));
        const QList<QListWidgetItem *> items = list->findItems(character, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        // The entries are not widgets of their own, so the click goes to the list's viewport at
        // the centre of the entry's rectangle.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
    }

    void setCaret(int position, int selectionLength = 0)
    {
        // The text box hands out a copy of its cursor, so the copy must be set back to take
        // effect. The first position also places the anchor; the second keeps it and so selects. A
        // length of 0 leaves a bare caret.
        QTextCursor cursor = textBox()->textCursor();
        cursor.setPosition(position);
        cursor.setPosition(position + selectionLength, QTextCursor::KeepAnchor);
        textBox()->setTextCursor(cursor);
    }

    QTimer *focusReturn() const { return child<QTimer>(QStringLiteral("focusReturn")); }
    // Stands in for the passing of time: it makes sure that the timer is running, stops it so that
    // it cannot fire again later, and raises its signal at once.
    void fireFocusReturn() const
    {
        QTimer *timer = focusReturn();
        ASSERT_TRUE(timer->isActive());
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }

    test::TempFolder folder;
    test::FakePlatform fake;
    LabelSession session;
    // Declared last and so destroyed first, before the session and the message boxes it was built
    // on.
    std::unique_ptr<FieldEditor> editor;
};

// ---- Selection ------------------------------------------------------------------------------

TEST_F(FieldEditorTest, SelectingMovesTheHighlightAndFillsThePanel)
{
    load();
    // Set directly in the stored form, with "&&" for an ampersand and CR LF for a line end.
    // Selecting the field must turn this into what the user reads, a single "&" and a plain line
    // break.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[3].text = QStringLiteral("Tom && Jerry\r\n2"); });
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[3].fontName = QStringLiteral("Courier New"); });
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[3].fontSize = 9.25; });
    selector(3)->click();

    EXPECT_EQ(session.editor.selectedField, 3);
    // The highlight belongs to what is shown and not to the document: field 0 goes back to the
    // document's own colour, 255, as soon as field 3 takes the highlight over.
    EXPECT_EQ(session.shownTextColor(0), 255);
    EXPECT_FALSE(session.fieldHighlighted(0));
    EXPECT_TRUE(session.fieldHighlighted(3));
    EXPECT_EQ(session.shownTextColor(3), highlightTextColor);
    for (int i = 0; i < firstAddedField; ++i)
        EXPECT_EQ(selector(i)->isChecked(), i == 3) << i;

    EXPECT_EQ(textBox()->toPlainText(), QStringLiteral("Tom & Jerry\n2"));
    // Compared by length, since Qt returns a line break inside a selection as a paragraph
    // separator and the two strings would differ.
    EXPECT_EQ(textBox()->textCursor().selectedText().size(), textBox()->toPlainText().size());
    EXPECT_TRUE(textBox()->hasFocus());
    EXPECT_EQ(child<QListWidget>(QStringLiteral("fontList"))->currentItem()->text(), QStringLiteral("Courier New"));
    EXPECT_EQ(sizeShown(), QStringLiteral("9.25"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("hintLine"))->text(), QStringLiteral("Use Control + Arrow Keys to move text"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("sizeCaption"))->text(), QStringLiteral("Text Size"));
    // Showing a field is no edit, the font list's choice moving with it included.
    EXPECT_FALSE(changed());
    EXPECT_TRUE(session.savedForLaterMark());
}

TEST_F(FieldEditorTest, BeforeALabelIsLoadedNothingActsAndTypingChangesNoField)
{
    // There is no load() here, so the document is filled but the editor has not been told of it,
    // and no field is selected yet.
    const LabelDocument before = session.document();
    for (const char *name : {"clearButton", "addButton", "upButton", "largerButton", "centreButton", "fontList",
                             "specialList", "styleB", "selector0"})
        EXPECT_FALSE(child(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_EQ(child<QLabel>(QStringLiteral("sizeCaption"))->text(), QStringLiteral("Font Size"));
    EXPECT_FALSE(selector(5)->isVisibleTo(editor.get()));

    type(QStringLiteral("abc"));
    editor->selectFieldFromCanvas(1);
    EXPECT_EQ(session.document(), before);
    EXPECT_FALSE(changed());
    EXPECT_EQ(session.editor.selectedField, -1);
}

TEST_F(FieldEditorTest, CanvasClickOnTheSelectedFieldRunsTheSelectionAgain)
{
    load();
    // The longer text grows to the right and is not centred while it is typed. The click on the
    // same field has to do all that a new selection does: centre the text by its new width and
    // select all of it again.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fieldCentred[0] = true; });
    type(QStringLiteral("A much longer catalogue number"));
    setCaret(2);
    editor->selectFieldFromCanvas(0);
    EXPECT_EQ(field(0).left, centredLeft(pictureWidth, field(0).width));
    EXPECT_EQ(textBox()->textCursor().selectedText(), QStringLiteral("A much longer catalogue number"));

    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[6].visible = false; });
    editor->selectFieldFromCanvas(6); // a hidden field cannot be clicked
    EXPECT_EQ(session.editor.selectedField, 0);
}

// ---- Typing ---------------------------------------------------------------------------------

TEST_F(FieldEditorTest, TypedTextBecomesTheFieldsTextAndSizesIt)
{
    struct Case
    {
        const char *typed;
        QString stored;
        const char *reselected;
    };
    // A typed "~" stands for a line break and "&" is doubled in the stored text. The box is not
    // rewritten during typing; only selecting the field again fills it from the stored text, and
    // there the "~" has become a real line break.
    const Case cases[] = {
        {"Tom & Jerry", QStringLiteral("Tom && Jerry"), "Tom & Jerry"},
        {"A~B", QStringLiteral("A\r\nB"), "A\nB"},
        {"Rag~Time & Blues", QStringLiteral("Rag\r\nTime && Blues"), "Rag\nTime & Blues"},
    };
    load();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        selector(1)->click();
        session.setLayoutUnchanged();
        session.setSavedForLaterMark(true);
        // The whole text is selected, so the first key replaces it.
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(field(1).text, c.stored);
        EXPECT_EQ(textBox()->toPlainText(), QString::fromLatin1(c.typed)); // the box keeps its "~"
        EXPECT_EQ(QSizeF(field(1).width, field(1).height), naturalFieldSize(field(1)));
        EXPECT_TRUE(changed());
        EXPECT_FALSE(session.savedForLaterMark());

        // Going to another field and back forces the box to be filled anew.
        selector(2)->click();
        selector(1)->click();
        EXPECT_EQ(textBox()->toPlainText(), QString::fromLatin1(c.reselected));
    }
}

TEST_F(FieldEditorTest, EnterAndBackspaceAreEditsCursorKeysAreNot)
{
    load();
    // The load selected the whole text, so these keys first drop that selection and leave the
    // caret at 2 in "213". Enter then splits the text into "21" and "3", where it would otherwise
    // have replaced everything.
    QTest::keyClick(textBox(), Qt::Key_End);
    QTest::keyClick(textBox(), Qt::Key_Left);
    EXPECT_FALSE(changed());
    QTest::keyClick(textBox(), Qt::Key_Return);
    EXPECT_EQ(field(0).text, QStringLiteral("21\r\n3"));
    EXPECT_TRUE(changed());
    session.setLayoutUnchanged();
    setCaret(0);
    QTest::keyClick(textBox(), Qt::Key_Backspace); // at the start: nothing to delete, still an edit
    EXPECT_EQ(field(0).text, QStringLiteral("21\r\n3"));
    EXPECT_TRUE(changed());
}

TEST_F(FieldEditorTest, AfterClrTypingGoesOnInTheFieldSelectedBefore)
{
    load();
    selector(1)->click();
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fieldCentred[1] = true; });
    type(QStringLiteral("Dardanella, a Fox Trot of 1919"));
    const double leftWhileTyping = field(1).left;
    EXPECT_EQ(leftWhileTyping, 300); // the text grows to the right while it is typed

    // Clearing counts as leaving the field, so the centring put off during typing is done now. All
    // selectors lose their check, yet field 1 remains the one being edited.
    click(QStringLiteral("clearButton"));
    EXPECT_EQ(field(1).left, centredLeft(pictureWidth, field(1).width));
    EXPECT_FALSE(session.editor.highlightShown);
    for (int i = 0; i < fieldCount; ++i) {
        EXPECT_FALSE(selector(i)->isChecked()) << i;
        EXPECT_EQ(session.shownTextColor(i), 255) << i;
    }

    // The box needs the focus again, and End puts the caret behind the text, so that the next key
    // adds to it.
    textBox()->setFocus();
    QTest::keyClick(textBox(), Qt::Key_End);
    type(QStringLiteral("!"));
    EXPECT_EQ(field(1).text, QStringLiteral("Dardanella, a Fox Trot of 1919!"));
    EXPECT_EQ(session.editor.selectedField, 1);

    // Its own selector selects it again, and the text typed since CLR is centred too.
    type(QStringLiteral(" (Fox Trot)"));
    // Makes sure that the text really has gone off centre; without that, the check after the
    // selection would prove nothing.
    ASSERT_NE(field(1).left, centredLeft(pictureWidth, field(1).width));
    selector(1)->click();
    EXPECT_EQ(field(1).left, centredLeft(pictureWidth, field(1).width));
    EXPECT_TRUE(session.fieldHighlighted(1));
}

TEST_F(FieldEditorTest, ACentredFieldIsReCentredWhenTheSelectionLeavesIt)
{
    load();
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fieldCentred[2] = true; });
    selector(2)->click();
    // Typing over a centred field leaves its left edge at 300. The centring is made up for when
    // field 4 is selected, and it uses the width of the finished text.
    type(QStringLiteral("One-Step"));
    EXPECT_EQ(field(2).left, 300);
    selector(4)->click();
    EXPECT_EQ(field(2).left, centredLeft(pictureWidth, field(2).width));
    EXPECT_EQ(field(4).left, 300); // not centred, not moved
}

// ---- Extra fields -----------------------------------------------------------------------------

TEST_F(FieldEditorTest, PlusShowsTheExtraFieldsInOrderAndNoMore)
{
    load();
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[7].top = pictureHeight - 10; }); // would end below the picture
    // Each press shows the next hidden field and selects it. Field 7 starts at 1990 of 2000, so it
    // has to be moved up until its lower edge meets the picture's edge.
    for (int k = firstAddedField; k < fieldCount; ++k) {
        session.setLayoutUnchanged();
        click(QStringLiteral("addButton"));
        for (int i = firstAddedField; i < fieldCount; ++i) {
            EXPECT_EQ(field(i).visible, i <= k) << "press for " << k << ", field " << i;
            EXPECT_EQ(selector(i)->isVisibleTo(editor.get()), i <= k);
        }
        EXPECT_EQ(session.editor.selectedField, k);
        EXPECT_TRUE(selector(k)->isChecked());
        EXPECT_TRUE(changed());
    }
    EXPECT_EQ(field(7).top + field(7).height, pictureHeight);

    // With all extra fields shown, a further press finds nothing to do: the document and the
    // selection stay as they are. The layout is marked as changed all the same.
    const LabelDocument before = session.document();
    session.setLayoutUnchanged();
    click(QStringLiteral("addButton"));
    EXPECT_EQ(session.document(), before);
    EXPECT_EQ(session.editor.selectedField, 8);
    EXPECT_TRUE(changed());
}

TEST_F(FieldEditorTest, PlusAfterClrChecksTheSelectedFieldAgain)
{
    load();
    // Four presses use up the extra fields, so the press after the clearing cannot show another
    // one. What remains for it is to give field 2 its check and highlight back.
    for (int k = 0; k < 4; ++k)
        click(QStringLiteral("addButton"));
    selector(2)->click();
    click(QStringLiteral("clearButton"));
    click(QStringLiteral("addButton"));
    EXPECT_TRUE(selector(2)->isChecked());
    EXPECT_TRUE(session.fieldHighlighted(2));
}

TEST_F(FieldEditorTest, PlusShowsTheMarkerOfACentredExtraField)
{
    load();
    // A hidden field can be centred as well. Its marker must wait until the field itself is shown.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fieldCentred[5] = true; });
    click(QStringLiteral("addButton"));
    EXPECT_TRUE(marker(5)->isVisibleTo(editor.get()));
}

TEST_F(FieldEditorTest, TheMarkerOfACentredExtraFieldRemovesItAndTheFieldsAfterIt)
{
    load();
    for (int k = 0; k < 4; ++k)
        click(QStringLiteral("addButton"));
    // One extra field and one of the fixed fields are centred, since a click on the marker means
    // something only for the first kind.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fieldCentred[6] = true; });
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fieldCentred[3] = true; });
    editor->refreshFromDocument();
    ASSERT_TRUE(marker(6)->isVisibleTo(editor.get()));
    session.setLayoutUnchanged();

    // Removing field 6 hides 7 and 8 with it, so the shown extra fields stay without gaps. Field 5
    // lies before it and is kept. None of this marks the layout as changed.
    QTest::mouseClick(marker(6), Qt::LeftButton);
    EXPECT_TRUE(field(5).visible);
    for (int i = 6; i < fieldCount; ++i) {
        EXPECT_FALSE(field(i).visible) << i;
        EXPECT_FALSE(selector(i)->isVisibleTo(editor.get())) << i;
        EXPECT_FALSE(marker(i)->isVisibleTo(editor.get())) << i;
    }
    EXPECT_FALSE(changed());
    // Field 8 was selected; the text box now edits the last field still shown.
    EXPECT_EQ(session.editor.selectedField, 5);
    EXPECT_EQ(textBox()->toPlainText(), fieldRoleCaption(5));

    const LabelDocument before = session.document();
    // Fields 0 to 4 cannot be removed, so the marker of field 3 leaves the document as it is.
    QTest::mouseClick(marker(3), Qt::LeftButton);
    EXPECT_EQ(session.document(), before);
}

// ---- Style ------------------------------------------------------------------------------------

TEST_F(FieldEditorTest, BoldItalicUnderlineToggleWithTheirGreenLookAndMarkNothing)
{
    load();
    struct Case
    {
        const char *button;
        bool TextField::*attribute;
    };
    // Each case names the member that its button switches, so one loop covers all three styles.
    const Case cases[] = {{"styleB", &TextField::bold}, {"styleI", &TextField::italic}, {"styleU", &TextField::underline}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        auto *b = child<QPushButton>(QString::fromLatin1(c.button));
        // Kept as a whole field, so that switching the style off again must restore its size too
        // and not only the attribute.
        const TextField before = field(0);
        EXPECT_NE(b->palette().color(QPalette::Button), styleOnColor);

        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(field(0).*c.attribute);
        EXPECT_EQ(b->palette().color(QPalette::Button), styleOnColor);
        EXPECT_EQ(QSizeF(field(0).width, field(0).height), naturalFieldSize(field(0)));
        // Another field shows its own looks; coming back shows this one's.
        selector(1)->click();
        EXPECT_NE(b->palette().color(QPalette::Button), styleOnColor);
        selector(0)->click();
        EXPECT_EQ(b->palette().color(QPalette::Button), styleOnColor);

        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(field(0), before);
        EXPECT_NE(b->palette().color(QPalette::Button), styleOnColor);
        EXPECT_FALSE(changed());
        EXPECT_TRUE(session.savedForLaterMark());
    }
}

TEST_F(FieldEditorTest, ChoosingAFontMarksTheLayoutChanged)
{
    load();
    auto *list = child<QListWidget>(QStringLiteral("fontList"));
    ASSERT_EQ(list->count(), 3);
    const QList<QListWidgetItem *> arial = list->findItems(QStringLiteral("Arial"), Qt::MatchExactly);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(arial.first()).center());
    EXPECT_EQ(field(0).fontName, QStringLiteral("Arial"));
    EXPECT_EQ(QSizeF(field(0).width, field(0).height), naturalFieldSize(field(0)));
    EXPECT_TRUE(changed());
    EXPECT_FALSE(session.savedForLaterMark());

    // A field in a font the list does not hold leaves the choice where it was; a click on
    // that entry still gives the field the font.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[1].fontName = QStringLiteral("Bookman"); });
    selector(1)->click();
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Arial"));
    // Arial is still the list's current entry, so this click changes no row. The panel has to act
    // on the click itself; waiting for the current entry to change would leave field 1 in its old
    // font.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(arial.first()).center());
    EXPECT_EQ(field(1).fontName, QStringLiteral("Arial"));

    // Choosing the font the field has already is a choice too.
    session.setLayoutUnchanged();
    session.setSavedForLaterMark(true);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(arial.first()).center());
    EXPECT_EQ(field(1).fontName, QStringLiteral("Arial"));
    EXPECT_TRUE(changed());
    EXPECT_FALSE(session.savedForLaterMark());
}

TEST_F(FieldEditorTest, AlignmentButtonsShowTheFieldsAlignmentAndSetIt)
{
    // There are only two buttons, so a field aligned to the right shows the left one as on.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[1].alignment = int(Alignment::Right); });
    load();
    auto *centre = child<QToolButton>(QStringLiteral("centreLinesButton"));
    auto *left = child<QToolButton>(QStringLiteral("leftLinesButton"));
    EXPECT_TRUE(centre->isChecked());
    selector(1)->click();
    EXPECT_TRUE(left->isChecked());
    EXPECT_FALSE(centre->isChecked());

    QTest::mouseClick(left, Qt::LeftButton); // in its "on" look: nothing
    // The click did not rewrite the value: the field is still aligned to the right, although the
    // button that is on reads as left.
    EXPECT_EQ(field(1).alignment, int(Alignment::Right));
    EXPECT_TRUE(left->isChecked());

    QTest::mouseClick(centre, Qt::LeftButton);
    EXPECT_EQ(field(1).alignment, int(Alignment::Centre));
    EXPECT_TRUE(centre->isChecked());
    EXPECT_FALSE(left->isChecked());
    EXPECT_FALSE(changed());

    // With no selector checked only the looks switch.
    click(QStringLiteral("clearButton"));
    // The clearing leaves field 1 as the edited field, but with no check the button may change its
    // own look and nothing in the document.
    QTest::mouseClick(left, Qt::LeftButton);
    EXPECT_TRUE(left->isChecked());
    EXPECT_EQ(field(1).alignment, int(Alignment::Centre));
}

TEST_F(FieldEditorTest, SizeButtonsStepByOneOnAClickAndTwoOnADoubleClick)
{
    load();
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].fontSize = 8.25; });
    // The size was set behind the panel's back, so a change to field 1 and back makes the panel
    // read it.
    selector(1)->click();
    selector(0)->click();
    QTest::mouseClick(child(QStringLiteral("largerButton")), Qt::LeftButton);
    // A step adds one point to whatever size there is and does not round it, so 8.25 becomes 9.25.
    EXPECT_EQ(field(0).fontSize, 9.25);
    EXPECT_EQ(sizeShown(), QStringLiteral("9.25"));
    EXPECT_TRUE(changed());
    EXPECT_FALSE(session.savedForLaterMark());
    EXPECT_EQ(QSizeF(field(0).width, field(0).height), naturalFieldSize(field(0)));

    selector(1)->click(); // at 12 points
    doubleClick(child(QStringLiteral("smallerButton")));
    EXPECT_EQ(field(1).fontSize, 10);
    EXPECT_EQ(sizeShown(), QStringLiteral("10"));
    doubleClick(child(QStringLiteral("largerButton")));
    EXPECT_EQ(field(1).fontSize, 12);
}

TEST_F(FieldEditorTest, TheSmallerButtonStopsAtOnePoint)
{
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].fontSize = 1.5; });
    load();
    // The first event would take 1.5 down to 0.5 and is held at 1; the second finds the limit
    // already reached.
    doubleClick(child(QStringLiteral("smallerButton")));
    EXPECT_EQ(field(0).fontSize, 1.0);
    EXPECT_EQ(sizeShown(), QStringLiteral("1"));
    session.setLayoutUnchanged();
    // Unlike a refused move, a step at the limit sets no mark.
    QTest::mouseClick(child(QStringLiteral("smallerButton")), Qt::LeftButton);
    EXPECT_EQ(field(0).fontSize, 1.0);
    EXPECT_FALSE(changed()); // nothing changed
}

// ---- Special characters -------------------------------------------------------------------------

TEST_F(FieldEditorTest, ASpecialCharacterGoesInAtTheCaretOrOverTheSelection)
{
    struct Case
    {
        const char *text;
        int caret;
        int selected;
        const char *character;
        const char *result;
        int caretAfter;
    };
    // In the second case the caret stands at 2 with three characters selected, so "cde" gives way
    // to "©" and the caret ends at 3. The last case has an ampersand in the box: it stays single
    // there, while the stored text doubles it.
    const Case cases[] = {
        {"abcdef", 3, 0, "½", "abc½def", 4},
        {"abcdef", 2, 3, "©", "ab©f", 3},
        {"", 0, 0, "£", "£", 1},
        {"abcdef", 0, 0, "ÿ", "ÿabcdef", 1},
        {"abc&", 4, 0, "¢", "abc&¢", 5},
    };
    load();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result);
        session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[2].text = fieldTextFromBox(QString::fromUtf8(c.text)); });
        // Selecting another field first makes the box fill itself from the text just set. The
        // caret is placed afterwards, because selecting a field selects its whole text.
        selector(1)->click();
        selector(2)->click();
        setCaret(c.caret, c.selected);
        session.setLayoutUnchanged();
        session.setSavedForLaterMark(true);

        chooseSpecial(QString::fromUtf8(c.character));
        EXPECT_EQ(textBox()->toPlainText(), QString::fromUtf8(c.result));
        EXPECT_EQ(field(2).text, fieldTextFromBox(QString::fromUtf8(c.result)));
        EXPECT_TRUE(textBox()->hasFocus());
        EXPECT_EQ(textBox()->textCursor().position(), c.caretAfter);
        EXPECT_FALSE(textBox()->textCursor().hasSelection());
        EXPECT_FALSE(editor->textEntry().keepsTextSelection());
        EXPECT_TRUE(changed());
        EXPECT_FALSE(session.savedForLaterMark());
    }
}

TEST_F(FieldEditorTest, TypingIntoTheSpecialCharacterListIsDiscarded)
{
    load();
    auto *list = child<QListWidget>(QStringLiteral("specialList"));
    list->setFocus();
    list->setCurrentRow(0);
    // A Qt list normally jumps to the entry that matches the typed letters. Here the keys must
    // neither move the current row nor reach the field's text.
    QTest::keyClicks(list, QStringLiteral("abc ½"));
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(field(0).text, QStringLiteral("213"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_FALSE(changed());

    // Enter is the keyboard's choice of the character the list stands on.
    QTest::keyClick(list, Qt::Key_Right);
    // The second entry is "£". The field's whole text is still selected since the load, so the
    // character replaces "213" and is not added to it.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(field(0).text, QString::fromUtf8("£"));
}

// ---- Moving ------------------------------------------------------------------------------------

TEST_F(FieldEditorTest, MoveButtonsFollowTheTableAndMarkEveryEvent)
{
    load();
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].top = 15; });
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].left = 25; });
    session.editor.moveStepTwips = 10;

    // With a step of 10 the top goes from 15 to 5, and the next click would end at -5 and is
    // refused. The marks are reset in between to show that the refused click sets them too.
    QTest::mouseClick(child(QStringLiteral("upButton")), Qt::LeftButton);
    EXPECT_EQ(field(0).top, 5);
    session.setLayoutUnchanged();
    session.setSavedForLaterMark(true);
    QTest::mouseClick(child(QStringLiteral("upButton")), Qt::LeftButton);
    EXPECT_EQ(field(0).top, 5);
    EXPECT_TRUE(changed()); // whether or not it moved
    EXPECT_FALSE(session.savedForLaterMark());

    // Sideways the step is 20 even though 10 is set for up and down: 25 goes to 5, and the second
    // event, which would end at -15, is refused.
    doubleClick(child(QStringLiteral("leftButton")));
    EXPECT_EQ(field(0).left, 5);

    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].top = 100; });
    session.editor.moveStepTwips = 20;
    doubleClick(child(QStringLiteral("upButton")));
    EXPECT_EQ(field(0).top, 60);

    // The right edge starts at 3995, still inside the picture of 4000, so one step is allowed and
    // takes it to 4015. From there the next step is refused, which means that a field can stand
    // out on the right by less than one step.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].left = pictureWidth - 5 - field(0).width; });
    doubleClick(child(QStringLiteral("rightButton")));
    EXPECT_EQ(field(0).left + field(0).width, pictureWidth + 15); // one step passed, the second refused
}

TEST_F(FieldEditorTest, BeforeAnyKeyTheUpAndDownButtonsStepTwenty)
{
    load();
    // No key has set a step yet, so the stored value is 0. The button must then use 20 and not
    // leave the field where it is.
    ASSERT_EQ(session.editor.moveStepTwips, 0);
    QTest::mouseClick(child(QStringLiteral("downButton")), Qt::LeftButton);
    EXPECT_EQ(field(0).top, 120);
}

TEST_F(FieldEditorTest, MovingACentredFieldSidewaysEndsItsCentring)
{
    load();
    selector(1)->click();
    QTest::mouseClick(child(QStringLiteral("centreButton")), Qt::LeftButton);
    ASSERT_TRUE(marker(1)->isVisibleTo(editor.get()));
    QTest::mouseClick(child(QStringLiteral("leftButton")), Qt::LeftButton);
    // Kept to show that leaving the field no longer moves it. Were the centring still on,
    // selecting field 2 would put field 1 back in the middle.
    const double placed = field(1).left;
    EXPECT_FALSE(session.document().fieldCentred[1]);
    EXPECT_FALSE(marker(1)->isVisibleTo(editor.get()));
    EXPECT_FALSE(child(QStringLiteral("centreButton"))->property("centredLook").toBool());
    selector(2)->click();
    EXPECT_EQ(field(1).left, placed);

    // Up and down leave the centring alone.
    selector(3)->click();
    QTest::mouseClick(child(QStringLiteral("centreButton")), Qt::LeftButton);
    QTest::mouseClick(child(QStringLiteral("downButton")), Qt::LeftButton);
    EXPECT_TRUE(session.document().fieldCentred[3]);
    EXPECT_TRUE(marker(3)->isVisibleTo(editor.get()));
}

TEST_F(FieldEditorTest, ShiftAndCtrlArrowsMoveTheFieldFromTheTextBox)
{
    load();
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].top = 15; });
    setCaret(1);
    // QTest presses Shift by itself before the arrow. That press sets the step to 10 and shows the
    // bar, and the arrow then takes the top from 15 to 5.
    QTest::keyPress(textBox(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(field(0).top, 5);
    EXPECT_EQ(session.editor.moveStepTwips, 10);
    EXPECT_TRUE(editor->movePad().moveKeysActive());
    EXPECT_FALSE(child(QStringLiteral("shiftBar"))->isHidden());
    EXPECT_TRUE(child(QStringLiteral("ctrlBar"))->isHidden());
    EXPECT_FALSE(textBox()->hasFocus()); // the caret must not move with the arrow
    // Sent to whatever holds the focus now, since the arrow took it away from the text box.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_TRUE(child(QStringLiteral("shiftBar"))->isHidden());
    EXPECT_EQ(focusReturn()->interval(), 300);
    fireFocusReturn();
    EXPECT_TRUE(textBox()->hasFocus());
    // The return of the focus must not act like a selection of the field, which would select the
    // whole text, and the next typed letter would wipe it out.
    EXPECT_EQ(textBox()->textCursor().position(), 1); // the caret is where it was
    EXPECT_FALSE(textBox()->textCursor().hasSelection());
    EXPECT_FALSE(editor->movePad().moveKeysActive());

    // Ctrl moves by 20, and left and right by 20 whatever the modifier.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].top = 100; });
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].left = 300; });
    QTest::keyClick(textBox(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(field(0).top, 120);
    // The focus return is still pending, so the next arrow goes to the current focus widget and
    // not to the text box. Shift sets the step back to 10, but the move to the left is 20 all the
    // same: 300 to 280.
    EXPECT_TRUE(focusReturn()->isActive());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(field(0).left, 280);
    EXPECT_EQ(field(0).text, QStringLiteral("213"));
    EXPECT_EQ(session.editor.moveStepTwips, 10);
}

TEST_F(FieldEditorTest, ArrowsReachThePanelFromAnyControlOfTheWindow)
{
    load();
    auto *fonts = child<QListWidget>(QStringLiteral("fontList"));
    fonts->setFocus();
    const int row = fonts->currentRow();
    // The list would use this key itself. The panel has to take it first, so the field moves and
    // the list's row stays.
    QTest::keyClick(fonts, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(field(0).top, 120);
    EXPECT_EQ(fonts->currentRow(), row);
}

TEST_F(FieldEditorTest, ShiftWithALetterShowsTheBarAndTheTextBoxKeepsTheFocus)
{
    load();
    // Drops the selection made by the load, so that the letter is added behind "213" and does not
    // replace it.
    QTest::keyClick(textBox(), Qt::Key_End);
    QTest::keyClick(textBox(), 'A', Qt::ShiftModifier);
    EXPECT_EQ(field(0).text, QStringLiteral("213A"));
    EXPECT_EQ(session.editor.moveStepTwips, 10);
    EXPECT_TRUE(child(QStringLiteral("shiftBar"))->isHidden()); // the release of Shift hid it again
    // The press of Shift started the timer here as well, although no arrow followed. Its firing
    // must leave the caret and the text alone.
    fireFocusReturn();
    EXPECT_TRUE(textBox()->hasFocus());
    EXPECT_FALSE(textBox()->textCursor().hasSelection());
    EXPECT_FALSE(editor->movePad().moveKeysActive());
}

TEST_F(FieldEditorTest, ShiftTabLeavesTheFocusWhereItWent)
{
    load();
    // Shift starts the focus return, and the tab key then moves the focus on purpose. When the
    // timer fires, it has to notice this and not pull the focus back to the text box.
    QTest::keyClick(textBox(), Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget *reached = QApplication::focusWidget();
    ASSERT_NE(reached, textBox());
    fireFocusReturn();
    EXPECT_EQ(QApplication::focusWidget(), reached);
}

TEST_F(FieldEditorTest, TheCtrlKeyBringsTheFocusToTheTextBox)
{
    load();
    child(QStringLiteral("fontList"))->setFocus();
    // The key alone, without an arrow, already sets the step to 20, shows its bar and brings the
    // focus from the font list to the text box.
    QTest::keyPress(child(QStringLiteral("fontList")), Qt::Key_Control);
    EXPECT_TRUE(textBox()->hasFocus());
    EXPECT_TRUE(child(QStringLiteral("ctrlBar"))->isVisibleTo(editor.get()));
    EXPECT_EQ(session.editor.moveStepTwips, 20);
    QTest::keyRelease(textBox(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(child(QStringLiteral("ctrlBar"))->isHidden());
}

// ---- Centring --------------------------------------------------------------------------------

TEST_F(FieldEditorTest, CentreClickCentresTheSelectedFieldAndDoubleClickCentresAll)
{
    session.edit(EditMarks::none(), [](LabelDocument &d) { d.pictureWidthTwips = 4001; }); // odd: the two rules differ by half a twip
    load();
    selector(2)->click();
    session.setLayoutUnchanged();
    session.setSavedForLaterMark(true);
    auto *centre = child(QStringLiteral("centreButton"));

    QTest::mouseClick(centre, Qt::LeftButton);
    // A click halves the picture width of 4001 down to a whole 2000, while the double-click
    // further down keeps 2000.5. Both take off half the field's width rounded down, so an even
    // picture width would hide the difference.
    EXPECT_EQ(field(2).left, 2000 - std::floor(field(2).width / 2));
    EXPECT_TRUE(session.document().fieldCentred[2]);
    EXPECT_TRUE(marker(2)->isVisibleTo(editor.get()));
    EXPECT_FALSE(marker(1)->isVisibleTo(editor.get()));
    EXPECT_TRUE(centre->property("centredLook").toBool());
    EXPECT_TRUE(changed());
    EXPECT_FALSE(session.savedForLaterMark());

    click(QStringLiteral("addButton")); // field 5 shown
    doubleClick(centre);
    // The double-click reaches the hidden fields too, so each of them is centred when it is shown
    // later. Only the markers depend on whether a field is visible.
    for (int i = 0; i < fieldCount; ++i) {
        EXPECT_EQ(field(i).left, 2000.5 - std::floor(field(i).width / 2)) << i;
        EXPECT_TRUE(session.document().fieldCentred[i]) << i;
        EXPECT_EQ(marker(i)->isVisibleTo(editor.get()), field(i).visible) << i;
    }

    // The centred look follows the selected field.
    selector(1)->click();
    // Moving field 1 sideways ends its centring alone, so the button's look must now differ
    // between fields 0 and 1.
    QTest::mouseClick(child(QStringLiteral("rightButton")), Qt::LeftButton);
    selector(0)->click();
    EXPECT_TRUE(centre->property("centredLook").toBool());
    selector(1)->click();
    EXPECT_FALSE(centre->property("centredLook").toBool());
}

TEST_F(FieldEditorTest, ShiftSpaceIsTheKeyboardsDoubleClick)
{
    load();
    selector(1)->click();
    auto *centre = child(QStringLiteral("centreButton"));
    centre->setFocus();
    QTest::keyClick(centre, Qt::Key_Space, Qt::ShiftModifier);
    for (int i = 0; i < fieldCount; ++i)
        EXPECT_TRUE(session.document().fieldCentred[i]) << i;

    selector(1)->click();
    auto *smaller = child(QStringLiteral("smallerButton"));
    smaller->setFocus();
    // Space is a single click and takes 12 to 11; with Shift it counts as a double-click and takes
    // off two more, down to 9.
    QTest::keyClick(smaller, Qt::Key_Space);
    EXPECT_EQ(field(1).fontSize, 11);
    QTest::keyClick(smaller, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(field(1).fontSize, 9);
}

// ---- The maker's commands ---------------------------------------------------------------------

TEST_F(FieldEditorTest, AuthorCommandsAreShownOnlyInAuthorMode)
{
    load();
    EXPECT_TRUE(child(QStringLiteral("authorMarker"))->isHidden());
    EXPECT_TRUE(child(QStringLiteral("swapCaseButton"))->isHidden());
    editor->setAuthorMode(true);
    EXPECT_FALSE(child(QStringLiteral("authorMarker"))->isHidden());
    EXPECT_FALSE(child(QStringLiteral("swapCaseButton"))->isHidden());
}

TEST_F(FieldEditorTest, SwapCaseRebuildsTheFieldFromTheBox)
{
    load();
    editor->setAuthorMode(true);
    // The first key replaces the selected text. After the swap the box still shows the "~", but
    // the field is rebuilt from the box and so stores a line break and a doubled ampersand.
    type(QStringLiteral("tOM & jERRY~1926"));
    session.setLayoutUnchanged();
    QTest::mouseClick(child(QStringLiteral("swapCaseButton")), Qt::LeftButton);
    EXPECT_EQ(textBox()->toPlainText(), QStringLiteral("Tom & Jerry~1926"));
    EXPECT_EQ(field(0).text, QStringLiteral("Tom && Jerry\r\n1926"));
    EXPECT_TRUE(changed());
    EXPECT_TRUE(textBox()->hasFocus());
}

TEST_F(FieldEditorTest, SetAsideAppendsTheTemplateAndShowsY)
{
    load();
    editor->setAuthorMode(true);
    session.editor.currentTemplate = QStringLiteral("ampico_blue");
    editor->setAuthorMarker(QStringLiteral("N"));
    auto *marker = child<QToolButton>(QStringLiteral("authorMarker"));
    // Two clicks write two lines: an entry that is already in the list is not looked for.
    QTest::mouseClick(marker, Qt::LeftButton);
    QTest::mouseClick(marker, Qt::LeftButton);
    EXPECT_EQ(marker->text(), QStringLiteral("Y"));
    EXPECT_EQ(marker->accessibleName(), QStringLiteral("Y"));
    EXPECT_EQ(folder.read(QStringLiteral("setaside")), QByteArray("ampico_blue\r\nampico_blue\r\n"));
    EXPECT_TRUE(fake.messages.asked().isEmpty());
}

TEST_F(FieldEditorTest, ASetAsideThatCannotBeWrittenIsToldAndLeavesTheMarker)
{
    QDir(folder.path()).mkdir(QStringLiteral("setaside")); // a folder where the list should be
    load();
    editor->setAuthorMode(true);
    session.editor.currentTemplate = QStringLiteral("qrs_red");
    editor->setAuthorMarker(QStringLiteral("N"));
    // The answer has to be set before the click, because the message is asked for and answered
    // while the click is being handled.
    fake.messages.script({MessageBoxes::Answer::Ok}); // the failure, with the system's reason
    QTest::mouseClick(child(QStringLiteral("authorMarker")), Qt::LeftButton);
    EXPECT_EQ(child<QToolButton>(QStringLiteral("authorMarker"))->text(), QStringLiteral("N"));
    ASSERT_EQ(fake.messages.asked().size(), 1);
    EXPECT_TRUE(fake.messages.asked().first().text.startsWith(QStringLiteral("The template could not be set aside.")));
}

// ---- Characters a label file cannot hold ------------------------------------------------------

TEST_F(FieldEditorTest, ACharacterALabelFileCannotHoldIsRefusedAtEntryAndTheRefusalIsShown)
{
    load();
    auto *hint = child<QLabel>(QStringLiteral("refusedHint"));
    EXPECT_TRUE(hint->isHidden());
    type(QStringLiteral("Dvo"));
    session.setLayoutUnchanged();
    // The letter is sent as the event's text with an unknown key, since it has no key code of its
    // own here.
    QTest::sendKeyEvent(QTest::Click, textBox(), Qt::Key_unknown, QString::fromUtf8("ř"), Qt::NoModifier);
    EXPECT_FALSE(changed()); // a refused key is no edit
    EXPECT_FALSE(hint->isHidden());
    EXPECT_EQ(hint->text(), refusedCharactersHint(QString::fromUtf8("ř")));
    type(QStringLiteral("ak"));

    // Pasted: the rest of the text goes in.
    QApplication::clipboard()->setText(QString::fromUtf8(" Łódź Rag"));
    textBox()->paste();
    // From the pasted text only "Ł" and "ź" are refused; "ó" has a place in the file's character
    // set and stays. The hint names the characters of this paste and no longer the one typed
    // before.
    EXPECT_EQ(hint->text(), refusedCharactersHint(QString::fromUtf8("Łź")));

    // Composed by an input method.
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("ő!"));
    QApplication::sendEvent(textBox(), &composed);

    // The pieces add up as "Dvo", "ak", " ód Rag" and "!", each without its refused letters.
    const QString shown = QString::fromUtf8("Dvoak ód Rag!");
    EXPECT_EQ(textBox()->toPlainText(), shown);
    EXPECT_EQ(field(0).text, shown);

    // The file holds what the screen shows.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("templates")));
    session.editor.currentTemplate = QStringLiteral("dvorak");
    QString error;
    ASSERT_TRUE(saveit(session, WorkingFolder(folder.path()), &error)) << error.toStdString();
    const auto bytes = readWholeFile(WorkingFolder(folder.path()).layout(QStringLiteral("dvorak")));
    ASSERT_TRUE(bytes);
    const auto record = readLayout(*bytes, &error);
    ASSERT_TRUE(record) << error.toStdString();
    LabelDocument back;
    applyLayout(*record, back);
    EXPECT_EQ(back.fields[0].text, shown);

    // The refusal concerned the field just left, so selecting another one takes the hint away.
    selector(1)->click();
    EXPECT_TRUE(hint->isHidden());
}

// ---- The move pad and the size stepper on another target ---------------------------------------

// Stands for the signature's commands: records what the pad and the stepper ask of it.
class RecordingTarget : public MoveTarget, public ScaleTarget
{
public:
    bool canMove() const override { return true; }
    void move(MoveDirection direction, ClickKind kind) override { moves.append({direction, kind}); }
    // The pad asks its target how many moves one key press is worth. The answer 2 differs from the
    // fields' single move, so the test can see that the pad follows the target.
    int clicksPerKeyPress() const override { return 2; }
    bool focusReturnsAfterKeys() const override { return false; }
    bool canScale() const override { return true; }
    void scale(int direction) override { scales.append(direction); }
    SizeCaption sizeCaption() const override { return {QStringLiteral("Signature Size"), SizeCaption::Ink::Red}; }
    // No text means that there is no size to show, and the panel hides the size display.
    std::optional<QString> sizeText() const override { return std::nullopt; }

    QList<std::pair<MoveDirection, ClickKind>> moves;
    QList<int> scales;
};

TEST_F(FieldEditorTest, TheSelectedSignatureTakesOverTheMovePadAndTheSizeStepper)
{
    load();
    RecordingTarget signature;
    // One object takes both roles here; the pad and the stepper each see only their own interface.
    editor->setSignatureTargets(&signature, &signature);
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.signatureFile = QStringLiteral("sigs/signature.gif"); });
    session.selectSignature();
    const LabelDocument before = session.document();

    EXPECT_FALSE(textBox()->isEnabled());
    EXPECT_TRUE(textBox()->toPlainText().isEmpty());
    EXPECT_EQ(child<QLabel>(QStringLiteral("sizeCaption"))->text(), QStringLiteral("Signature Size"));
    EXPECT_TRUE(child(QStringLiteral("sizeDisplay"))->isHidden());

    doubleClick(child(QStringLiteral("upButton")));
    // The text box is disabled and cannot pass keys on, so the pad is given the focus directly.
    editor->movePad().takeKeyFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    using M = std::pair<MoveDirection, ClickKind>;
    // The double-click arrives as a click and a double-click. The single Ctrl and Down arrives as
    // two clicks, because the target asked for two per key press.
    EXPECT_EQ(signature.moves, (QList<M>{{MoveDirection::Up, ClickKind::Click}, {MoveDirection::Up, ClickKind::DoubleClick},
                                         {MoveDirection::Down, ClickKind::Click}, {MoveDirection::Down, ClickKind::Click}}));
    // The keys moved the signature from the pad's up button, and the focus stays there: on a
    // control the user sees, not back in the disabled text box.
    fireFocusReturn();
    EXPECT_EQ(QApplication::focusWidget(), child(QStringLiteral("upButton")));
    doubleClick(child(QStringLiteral("largerButton")));
    QTest::mouseClick(child(QStringLiteral("smallerButton")), Qt::LeftButton);
    EXPECT_EQ(signature.scales, (QList<int>{1, 1, -1}));
    EXPECT_EQ(session.document(), before); // no field moved or grew in its place

    // Selecting a field gives the pad and the stepper back to the fields.
    selector(2)->click();
    // The target stays registered and still records 4 moves: the selection decides who receives a
    // move, so field 2 goes down by its 20 twips.
    QTest::mouseClick(child(QStringLiteral("downButton")), Qt::LeftButton);
    EXPECT_EQ(field(2).top, before.fields[2].top + 20);
    EXPECT_EQ(signature.moves.size(), 4);
    EXPECT_EQ(child<QLabel>(QStringLiteral("sizeCaption"))->text(), QStringLiteral("Text Size"));
}

TEST_F(FieldEditorTest, WithoutItsCommandsTheSelectedSignatureMovesNothing)
{
    load();
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.signatureFile = QStringLiteral("sigs/signature.gif"); });
    // No targets were registered, so the pad and the stepper have nobody to ask. They must not
    // fall back on field 0, which was selected before.
    session.selectSignature();
    const LabelDocument before = session.document();
    doubleClick(child(QStringLiteral("downButton")));
    QTest::mouseClick(child(QStringLiteral("largerButton")), Qt::LeftButton);
    EXPECT_EQ(session.document(), before);
    EXPECT_EQ(child<QLabel>(QStringLiteral("sizeCaption"))->text(), QStringLiteral("Signature Size"));
}

// What a screen reader says for the size value and the refusal: the words on the screen, not
// names of the program's own parts.
TEST_F(FieldEditorTest, TheSizeValueAndTheRefusalAreHeardAsTheyRead)
{
    load();
    const auto heard = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    auto *size = child<QLabel>(QStringLiteral("sizeDisplay"));
    ASSERT_FALSE(size->text().isEmpty());
    // The spoken name contains the value, so it has to be renewed with each change of the size.
    // The check after the click would catch a name set just once.
    EXPECT_EQ(heard(size), QStringLiteral("Text Size ") + size->text());
    const QString before = size->text();
    QTest::mouseClick(child(QStringLiteral("largerButton")), Qt::LeftButton);
    ASSERT_NE(size->text(), before);
    EXPECT_EQ(heard(size), QStringLiteral("Text Size ") + size->text()); // the new value

    auto *hint = child<QLabel>(QStringLiteral("refusedHint"));
    QTest::sendKeyEvent(QTest::Click, textBox(), Qt::Key_unknown, QString::fromUtf8("ř"), Qt::NoModifier);
    ASSERT_FALSE(hint->isHidden());
    EXPECT_EQ(heard(hint), QString::fromUtf8("The character \"ř\" cannot be kept in a label file and was left out."));
}

// ---- The whole panel -------------------------------------------------------------------------

TEST_F(FieldEditorTest, EveryControlHasAnAccessibleName)
{
    load();
    editor->setAuthorMode(true);
    for (QWidget *w : editor->findChildren<QWidget *>()) {
        // A widget that takes no focus and is no button, such as a plain label, needs no name for
        // this check.
        if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractButton *>(w))
            continue;
        // The viewport is a child of the scroll area and the scroll bars are grandchildren, hence
        // the two levels. A missing grandparent does no harm, since the cast of a null pointer
        // gives null.
        if (w->parentWidget() && (qobject_cast<QAbstractScrollArea *>(w->parentWidget())
                                  || qobject_cast<QAbstractScrollArea *>(w->parentWidget()->parentWidget())))
            continue; // the viewport and scroll bars of a list or the text box
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

TEST_F(FieldEditorTest, AnEditedLabelSavedAndReadBackIsTheSame)
{
    load();
    // The steps touch what a layout has to carry: a line break, an ampersand, a changed size, a
    // style, the centring, an extra field, accented text and moved positions.
    type(QStringLiteral("Tom & Jerry~No. 2"));
    selector(1)->click();
    QTest::mouseClick(child(QStringLiteral("largerButton")), Qt::LeftButton);
    QTest::mouseClick(child(QStringLiteral("styleI")), Qt::LeftButton);
    QTest::mouseClick(child(QStringLiteral("centreButton")), Qt::LeftButton);
    click(QStringLiteral("addButton"));
    type(QString::fromUtf8("Éd. & Cie"));
    QTest::keyClick(textBox(), Qt::Key_Down, Qt::ControlModifier);
    // The arrow before it took the focus from the text box, so this key goes to the widget that
    // has it now.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ShiftModifier);
    click(QStringLiteral("clearButton"));

    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("templates")));
    session.editor.currentTemplate = QStringLiteral("roundtrip");
    QString error;
    ASSERT_TRUE(saveit(session, WorkingFolder(folder.path()), &error)) << error.toStdString();
    const auto bytes = readWholeFile(WorkingFolder(folder.path()).layout(QStringLiteral("roundtrip")));
    ASSERT_TRUE(bytes);
    const auto record = readLayout(*bytes, &error);
    ASSERT_TRUE(record) << error.toStdString();
    LabelDocument back;
    applyLayout(*record, back);
    // Compares all fields, the hidden ones included, against the live document, so an attribute
    // lost on either the way out or the way back shows up here.
    EXPECT_EQ(back.fields, session.document().fields);
    EXPECT_EQ(back.fieldCentred, session.document().fieldCentred);
    EXPECT_EQ(back.fields[0].text, QStringLiteral("Tom && Jerry\r\nNo. 2"));
}

} // namespace
} // namespace tw
