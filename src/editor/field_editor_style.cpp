// The font, style, size and special-character commands of the field editor.

#include "editor/field_editor.h"

#include "document/label_document.h"
#include "document/label_painter.h"
#include "editor/panel_buttons.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw {

namespace {

const QColor styleOnColor(192, 255, 192);

// Makes a layout keep the widget's space while it is hidden, so that its neighbours do not shift.
void keepPlaceWhenHidden(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace

QWidget *FieldEditor::buildStyleControls()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);

    fontHeader_ = new QLabel(QStringLiteral("Available Fonts"), box);
    fontList_ = new QListWidget(box);
    fontList_->setToolTip(QStringLiteral("Select FONT"));
    fontList_->setAccessibleName(QStringLiteral("font list"));
    fontList_->setObjectName(QStringLiteral("fontList"));
    fontList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for seven lines of text and 8 pixels more. The special-character list takes the same
    // height, so this is set before it.
    fontList_->setFixedHeight(fontList_->fontMetrics().lineSpacing() * 7 + 8);
    fontHeader_->setBuddy(fontList_);
    // A click on a new entry arrives here and again through itemClicked below. The second call
    // finds the font already set, so it marks the document but does not refit the field.
    connect(fontList_, &QListWidget::currentRowChanged, this, &FieldEditor::onFontRowChanged);
    // A click on the entry that is chosen already still chooses it: the field's font may
    // be one the list does not hold.
    connect(fontList_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (!updating_ && item)
            chooseFont(item->text());
    });

    specialHeader_ = new QLabel(QStringLiteral("Special Characters"), box);
    specialList_ = new QListWidget(box);
    specialList_->setToolTip(QStringLiteral("Select Special Character"));
    specialList_->setAccessibleName(QStringLiteral("special-character list"));
    specialList_->setObjectName(QStringLiteral("specialList"));
    specialList_->setFlow(QListView::LeftToRight);
    specialList_->setWrapping(true);
    specialList_->setResizeMode(QListView::Adjust);
    specialList_->setMovement(QListView::Static);
    specialList_->setUniformItemSizes(true);
    // Square cells sized from the font, with the list eight cells and 24 pixels wide, so that it
    // grows with the font.
    const int cell = specialList_->fontMetrics().height() + 6;
    specialList_->setGridSize(QSize(cell, cell));
    specialList_->setFixedSize(cell * 8 + 24, fontList_->height());
    // The filter shows the list's events to the editor before the list acts on them;
    // specialListKey holds the rules for its keys.
    specialList_->installEventFilter(this);
    specialHeader_->setBuddy(specialList_);
    connect(specialList_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item)
            insertSpecialCharacter(item->text());
    });

    grid->addWidget(fontHeader_, 0, 0);
    grid->addWidget(specialHeader_, 0, 1);
    grid->addWidget(fontList_, 1, 0);
    grid->addWidget(specialList_, 1, 1);

    auto *styles = new QHBoxLayout;
    styles->setSpacing(2);
    const char *const captions[3] = {"B", "I", "U"};
    const char *const tips[3] = {"Toggel BOLD Font", "Togglel ITALIC Font", "Toggle Font UNDERLINE"};
    // The index stands for bold, italic and underline in that order. toggleStyle and
    // showStyleLooks count the same way, so a change of order has to be made in all three.
    for (int k = 0; k < 3; ++k) {
        auto *b = new QPushButton(QString::fromLatin1(captions[k]), box);
        b->setToolTip(QString::fromLatin1(tips[k]));
        b->setAccessibleName(QString::fromLatin1(captions[k]));
        b->setObjectName(QStringLiteral("style%1").arg(QLatin1String(captions[k])));
        b->setCheckable(true);
        // In a dialog a push button would otherwise become the one that Enter presses.
        b->setAutoDefault(false);
        // Measured before the button gets its bold, italic or underlined font, so the three come
        // out equally wide.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 8);
        QFont f = b->font();
        f.setBold(k == 0);
        f.setItalic(k == 1);
        f.setUnderline(k == 2);
        b->setFont(f);
        // Connected to clicked and not to toggled, because showStyleLooks calls setChecked, which
        // emits toggled and would start the command again.
        connect(b, &QPushButton::clicked, this, [this, k] { toggleStyle(k); });
        styleButtons_[k] = b;
        styles->addWidget(b);
    }
    centreLinesButton_ = new QToolButton(box);
    centreLinesButton_->setAccessibleName(QStringLiteral("centre-lines button"));
    centreLinesButton_->setObjectName(QStringLiteral("centreLinesButton"));
    leftLinesButton_ = new QToolButton(box);
    leftLinesButton_->setAccessibleName(QStringLiteral("left-lines button"));
    leftLinesButton_->setObjectName(QStringLiteral("leftLinesButton"));
    for (QToolButton *b : {centreLinesButton_, leftLinesButton_}) {
        b->setCheckable(true);
        // A tool button takes the focus only by Tab unless told otherwise; this lets a click give
        // it too.
        b->setFocusPolicy(Qt::StrongFocus);
        b->setIconSize(QSize(20, 20));
        styles->addWidget(b);
    }
    connect(centreLinesButton_, &QToolButton::clicked, this, [this] { chooseAlignment(true); });
    connect(leftLinesButton_, &QToolButton::clicked, this, [this] { chooseAlignment(false); });
    // Sets the starting look and centreLinesOn_, which chooseAlignment compares against. Both
    // buttons have to exist by now.
    showAlignmentLooks(true);
    styles->addStretch(1);
    grid->addLayout(styles, 2, 0, 1, 2);
    return box;
}

// Builds the size box. Its caption can be changed later through setSizeCaption, which is also used
// here for the first text, once the label exists.
QWidget *FieldEditor::buildSizeControls()
{
    auto *box = new QFrame(this);
    box->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 2);
    sizeCaption_ = new QLabel(box);
    sizeCaption_->setObjectName(QStringLiteral("sizeCaption"));
    largerButton_ = new DoubleClickButton(box);
    largerButton_->setArrowType(Qt::UpArrow);
    largerButton_->setToolTip(QStringLiteral("Make font larger."));
    largerButton_->setAccessibleName(QStringLiteral("larger button"));
    largerButton_->setObjectName(QStringLiteral("largerButton"));
    smallerButton_ = new DoubleClickButton(box);
    smallerButton_->setArrowType(Qt::DownArrow);
    smallerButton_->setToolTip(QStringLiteral("Make font smaller."));
    smallerButton_->setAccessibleName(QStringLiteral("smaller button"));
    smallerButton_->setObjectName(QStringLiteral("smallerButton"));
    sizeDisplay_ = new QLabel(box);
    sizeDisplay_->setAccessibleName(QStringLiteral("size display"));
    sizeDisplay_->setObjectName(QStringLiteral("sizeDisplay"));
    // Wide enough for sizes such as 123.45, so the row does not shift from step to step; a longer
    // text can still widen it.
    sizeDisplay_->setMinimumWidth(sizeDisplay_->fontMetrics().horizontalAdvance(QStringLiteral("000.00")));
    sizeDisplay_->setFrameShape(QFrame::Panel);
    sizeDisplay_->setFrameShadow(QFrame::Sunken);
    sizeDisplay_->setAlignment(Qt::AlignCenter);
    // Hiding the display must not move the two arrow buttons beside it.
    keepPlaceWhenHidden(sizeDisplay_);
    for (DoubleClickButton *b : {largerButton_, smallerButton_}) {
        // Larger steps by +1, smaller by -1. Click and double click are both connected to the same
        // single step, so quick clicking is not lost.
        const int direction = b == largerButton_ ? 1 : -1;
        connect(b, &DoubleClickButton::clicked, this, [this, direction] { stepSize(direction); });
        connect(b, &DoubleClickButton::doubleClicked, this, [this, direction] { stepSize(direction); });
    }
    row->addWidget(sizeCaption_);
    row->addStretch(1);
    row->addWidget(largerButton_);
    row->addWidget(smallerButton_);
    row->addWidget(sizeDisplay_);
    setSizeCaption(QStringLiteral("Font Size"), false);
    return box;
}

// Replaces the list's entries without touching any field. Clearing and filling can change the
// current row, and without updating_ that would choose a font for the edited field. It is a
// counter, so guarded sections can be nested.
void FieldEditor::setFontNames(const QStringList &sortedNames)
{
    ++updating_;
    fontList_->clear();
    fontList_->addItems(sortedNames);
    --updating_;
}

void FieldEditor::fillSpecialCharacters()
{
    // Emptied first, so that a second call does not double the entries.
    specialList_->clear();
    for (const QString &c : specialCharacters()) {
        // Constructed with the list as its parent, the item adds itself and belongs to the list.
        auto *item = new QListWidgetItem(c, specialList_);
        item->setTextAlignment(Qt::AlignCenter);
    }
}

// The common end of the commands that change how a field looks: its box is fitted to the text
// first, then the session is told, so listeners see the new size. It does not mark the document as
// changed; chooseFont and stepSize do that themselves.
void FieldEditor::fieldRestyled()
{
    if (TextField *field = editedField())
        fitFieldToText(*field);
    session_.notifyFieldsChanged();
}

// Passes on choices made by the user only. The row is -1 when the list has no current entry, and
// item would then give no item to read.
void FieldEditor::onFontRowChanged(int row)
{
    if (updating_ || row < 0)
        return;
    chooseFont(fontList_->item(row)->text());
}

// Sets the edited field's font. The same name again marks the document as changed but skips the
// refit and the notification, as nothing looks different.
void FieldEditor::chooseFont(const QString &name)
{
    TextField *field = editedField();
    if (!field)
        return;
    // Choosing the font the field has already is a choice all the same.
    const bool sameFont = field->fontName == name;
    field->fontName = name;
    session_.markChanged();
    if (!sameFont)
        fieldRestyled();
}

// Flips one style of the edited field: 0 is bold, 1 italic, any other value underline.
void FieldEditor::toggleStyle(int which)
{
    TextField *field = editedField();
    if (!field) {
        // The checkable button has already flipped itself on the click. With no field to style it
        // is flipped back.
        styleButtons_[which]->setChecked(!styleButtons_[which]->isChecked());
        return;
    }
    // A reference, so that the next line changes the field itself.
    bool &attribute = which == 0 ? field->bold : which == 1 ? field->italic : field->underline;
    attribute = !attribute;
    // A style is a look, not an edit of the label's text: the layout stays unchanged.
    showStyleLooks(*field);
    fieldRestyled();
}

// Shows a field's styles on the three buttons, both as the checked state and as a colour.
void FieldEditor::showStyleLooks(const TextField &field)
{
    const bool on[3] = {field.bold, field.italic, field.underline};
    for (int k = 0; k < 3; ++k) {
        QPushButton *b = styleButtons_[k];
        b->setChecked(on[k]);
        if (on[k]) {
            QPalette palette = b->palette();
            palette.setColor(QPalette::Button, styleOnColor);
            b->setPalette(palette);
        } else {
            // An empty palette drops the button's own colour and lets it inherit again.
            b->setPalette(QPalette());
        }
    }
}

// Keeps the two alignment buttons as a pair in which exactly one is on, and remembers which. The
// document is not touched.
void FieldEditor::showAlignmentLooks(bool centred)
{
    centreLinesOn_ = centred;
    centreLinesButton_->setChecked(centred);
    leftLinesButton_->setChecked(!centred);
    centreLinesButton_->setIcon(panel_pictures::alignmentLines(true, centred));
    leftLinesButton_->setIcon(panel_pictures::alignmentLines(false, !centred));
}

// Shows the chosen alignment and, if a selector is highlighted and a field is edited, stores it in
// that field and refits it.
void FieldEditor::chooseAlignment(bool centred)
{
    if (centred == centreLinesOn_) {
        // A button in its "on" look does nothing; the click must not take the look away.
        showAlignmentLooks(centreLinesOn_);
        return;
    }
    showAlignmentLooks(centred);
    // With no selector checked only the looks change.
    if (!session_.editor.highlightShown)
        return;
    if (TextField *field = editedField()) {
        field->alignment = int(centred ? Alignment::Centre : Alignment::Left);
        fieldRestyled();
    }
}

// Makes the edited field's font one step larger or smaller. steppedFontSize decides the size and
// gives none when there is no further step.
void FieldEditor::stepSize(int direction)
{
    if (!labelLoaded_)
        return;
    TextField *field = editedField();
    if (!field)
        return;
    const std::optional<double> size = steppedFontSize(*field, direction);
    if (!size)
        return; // the smallest size, or the largest a font can be drawn in
    // The stored size is the one worked out as drawn, so the next step starts from what is seen.
    field->fontSize = *size;
    sizeDisplay_->setText(fontSizeText(*size));
    session_.markChanged();
    fieldRestyled();
}

void FieldEditor::setSizeCaption(const QString &caption, bool blue)
{
    sizeCaption_->setText(caption);
    sizeCaption_->setAccessibleName(caption);
    QPalette palette = sizeCaption_->palette();
    // Without blue the colour is taken from the default palette, because the label's own palette
    // may still hold the blue of an earlier call.
    palette.setColor(QPalette::WindowText, blue ? QColor(Qt::blue) : QPalette().color(QPalette::WindowText));
    sizeCaption_->setPalette(palette);
}

// Puts a character into the text box as if typed there; the field is not written here.
void FieldEditor::insertSpecialCharacter(const QString &character)
{
    if (!editedField() || !textBox_->isEnabled())
        return;
    // The character replaces the selection, or goes in at the caret; the caret ends behind it.
    QTextCursor cursor = textBox_->textCursor();
    // textCursor returns a copy. The text goes in through it, but the visible caret moves only
    // when the cursor is set back.
    cursor.insertText(character);
    textBox_->setTextCursor(cursor);
    // Set before the focus moves, so that it already holds when the focus arrives.
    session_.editor.keepTextSelection = true;
    focusTextBox();
}

// Decides what a key does in the special-character list: true uses the key up, false leaves it to
// the list.
bool FieldEditor::specialListKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keyboard's way of choosing the character the list stands on.
        if (QListWidgetItem *item = specialList_->currentItem())
            insertSpecialCharacter(item->text());
        return true;
    // Moving about the list, leaving it with Tab and pressing Escape keep their usual effect.
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    default:
        // Typing into the list is discarded: it would otherwise jump to a character.
        return true;
    }
}

} // namespace tw
