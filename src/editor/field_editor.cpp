/*
 * Builds the controls that choose, type and style the label's fields, and keeps them in step with
 * the session. User actions change the session's document or selection; its selectionChanged and
 * documentReplaced signals lead back to the methods that redraw the controls. While the code
 * itself writes to a control, updating_ is raised so that the control's signal is not taken for
 * the user's. Keys of the window pass an application-wide preview first, then the filters on
 * single controls. The constructor creates the controls before it sets the tab order and the
 * unloaded state, since both reach nearly all of them.
 */
#include "editor/field_editor.h"

#include "document/label_document.h"
#include "document/label_painter.h"
#include "editor/panel_buttons.h"
#include "document/set_aside.h"
#include "platform/platform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace tw {

namespace {

// Sees every key of the application before the control that has the focus, so that Shift
// and Ctrl with the arrows move fields whichever control of the window has the focus.
class KeyPreview : public QObject
{
public:
    KeyPreview(QObject *parent, std::function<bool(QObject *, QEvent *)> handler)
        : QObject(parent), handler_(std::move(handler))
    {
    }

protected:
    // True from the handler ends the event here; false lets it go on to the control it was meant
    // for.
    bool eventFilter(QObject *watched, QEvent *event) override { return handler_(watched, event); }

private:
    // Called for events of every kind and every object of the application, so it has to return
    // false for whatever is not its own.
    std::function<bool(QObject *, QEvent *)> handler_;
};

void paintStrip(QWidget *strip, const QColor &color)
{
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, color);
    strip->setPalette(palette);
    // Without this a child widget shows its parent's background and the palette colour set above
    // is never painted.
    strip->setAutoFillBackground(true);
}

void keepPlaceWhenHidden(QWidget *widget)
{
    // A layout normally closes the gap a hidden widget leaves. Keeping the space stops the rows
    // from shifting when a selector or marker comes and goes.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// Indexed by field number for the accessible names. It needs an entry for each field: a short list
// would compile and leave null pointers at its end.
const char *const ordinalNames[fieldCount] = {"first", "second", "third", "fourth", "fifth",
                                              "sixth", "seventh", "eighth", "ninth"};

} // namespace

FieldEditor::FieldEditor(LabelSession &session, const Platform &platform, const QString &workingFolder, QWidget *parent)
    : QWidget(parent), session_(session), platform_(platform), workingFolder_(workingFolder)
{
    setAccessibleName(QStringLiteral("field editor"));

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(6);

    // The selectors: the standard fields on a cyan strip, the extra fields on a green one.
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    auto *standardStrip = new QFrame(this);
    paintStrip(standardStrip, QColor(0, 255, 255));
    extraStrip_ = new QFrame(this);
    paintStrip(extraStrip_, QColor(0, 192, 0));
    // Fills both strips with their rows; the strips must exist first, as they are the parents of
    // the selectors and markers.
    buildSelectors(standardStrip, extraStrip_);
    column->addWidget(standardStrip);
    column->addWidget(extraStrip_);
    column->addStretch(1);
    outer->addLayout(column);

    auto *main = new QVBoxLayout;
    main->setSpacing(4);
    outer->addLayout(main, 1);

    // Commands on the whole selection.
    auto *top = new QHBoxLayout;
    clearButton_ = new QPushButton(QStringLiteral("CLR"), this);
    clearButton_->setToolTip(QStringLiteral("Remove background color of text boxes."));
    clearButton_->setAccessibleName(QStringLiteral("CLR"));
    clearButton_->setObjectName(QStringLiteral("clearButton"));
    authorMarker_ = new QToolButton(this);
    authorMarker_->setText(QStringLiteral("???"));
    authorMarker_->setAccessibleName(QStringLiteral("???"));
    authorMarker_->setAccessibleDescription(QStringLiteral("set this template aside"));
    authorMarker_->setObjectName(QStringLiteral("authorMarker"));
    authorMarker_->setFocusPolicy(Qt::StrongFocus);
    authorMarker_->hide();
    addButton_ = new QPushButton(QStringLiteral("+"), this);
    addButton_->setToolTip(QStringLiteral("Add an addition text field (3 additional allowed)"));
    addButton_->setAccessibleName(QStringLiteral("+"));
    addButton_->setObjectName(QStringLiteral("addButton"));
    // In a dialog an auto-default button can be pressed by Enter typed elsewhere; these two act
    // only when used themselves.
    for (QPushButton *b : {clearButton_, addButton_})
        b->setAutoDefault(false);
    top->addWidget(clearButton_);
    top->addWidget(authorMarker_);
    top->addStretch(1);
    top->addWidget(addButton_);
    main->addLayout(top);

    // The text box, with the maker's swap-case button beside it.
    auto *typing = new QHBoxLayout;
    textBox_ = new QPlainTextEdit(this);
    textBox_->setToolTip(QStringLiteral("Type Here"));
    textBox_->setAccessibleName(QStringLiteral("text box"));
    textBox_->setObjectName(QStringLiteral("textBox"));
    textBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    textBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab leaves the box: a field holds no tab, and the panel is worked with the keyboard.
    textBox_->setTabChangesFocus(true);
    // Four text lines plus 14 pixels for frame and margins: a line spacing of 16 gives a height of
    // 78.
    textBox_->setFixedHeight(textBox_->fontMetrics().lineSpacing() * 4 + 14);
    textBox_->installEventFilter(this);
    swapCaseButton_ = new QToolButton(this);
    swapCaseButton_->setText(QStringLiteral("*"));
    swapCaseButton_->setAccessibleName(QStringLiteral("*"));
    swapCaseButton_->setAccessibleDescription(QStringLiteral("swap upper and lower case"));
    swapCaseButton_->setObjectName(QStringLiteral("swapCaseButton"));
    // A click on the button therefore takes the focus out of the text box; swapCase hands it back
    // at its end.
    swapCaseButton_->setFocusPolicy(Qt::StrongFocus);
    swapCaseButton_->hide();
    typing->addWidget(textBox_, 1);
    typing->addWidget(swapCaseButton_, 0, Qt::AlignTop);
    main->addLayout(typing);

    hintLine_ = new QLabel(QStringLiteral("Use Control + Arrow Keys to move text."), this);
    hintLine_->setObjectName(QStringLiteral("hintLine"));
    main->addWidget(hintLine_);

    main->addWidget(buildStyleControls());
    main->addWidget(buildSizeControls());
    main->addWidget(buildMoveControls());
    main->addStretch(1);

    focusHolder_ = new QWidget(this);
    focusHolder_->setObjectName(QStringLiteral("focusHolder"));
    focusHolder_->setAccessibleName(QStringLiteral("move focus holder"));
    focusHolder_->setFocusPolicy(Qt::NoFocus); // out of the Tab chain; taken only by the moves
    // With no size it can hold the focus without being seen. NoFocus bars Tab and clicks, not a
    // setFocus call from code.
    focusHolder_->setGeometry(0, 0, 0, 0);

    focusReturn_ = new QTimer(this);
    focusReturn_->setObjectName(QStringLiteral("focusReturn"));
    // Starting a single-shot timer again restarts the wait, so the focus returns 300 ms after the
    // last start, not after the first.
    focusReturn_->setSingleShot(true);
    focusReturn_->setInterval(300);
    connect(focusReturn_, &QTimer::timeout, this, &FieldEditor::returnFocusAfterMove);

    connect(clearButton_, &QPushButton::clicked, this, &FieldEditor::clearSelection);
    connect(addButton_, &QPushButton::clicked, this, &FieldEditor::addExtraField);
    connect(authorMarker_, &QToolButton::clicked, this, &FieldEditor::setAsideCurrentTemplate);
    connect(swapCaseButton_, &QToolButton::clicked, this, &FieldEditor::swapCase);
    // textChanged comes for text set by code as well as for typing; onBoxTextChanged tells them
    // apart by updating_.
    connect(textBox_, &QPlainTextEdit::textChanged, this, &FieldEditor::onBoxTextChanged);

    connect(&session_, &LabelSession::selectionChanged, this, &FieldEditor::onSelectionChanged);
    connect(&session_, &LabelSession::documentReplaced, this, &FieldEditor::refreshFromDocument);

    keyPreview_ = new KeyPreview(this, [this](QObject *watched, QEvent *event) {
        // Only a key press can be swallowed, when panelKeyPress returns true. A release is looked
        // at and always passed on, so the control with the focus still gets it.
        if (event->type() == QEvent::KeyPress && ownsKeyEvent(watched))
            return panelKeyPress(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::KeyRelease && ownsKeyEvent(watched))
            panelKeyRelease(static_cast<QKeyEvent *>(event));
        return false;
    });
    // Filters on the application run before those on a widget, so panelKeyPress sees a key before
    // textBoxKey or specialListKey does.
    qApp->installEventFilter(keyPreview_);

    setTabOrder();
    setLabelLoaded(false);
    refreshFromDocument();
}

FieldEditor::~FieldEditor()
{
    // No key may reach a panel that is half taken down.
    delete keyPreview_;
}

void FieldEditor::buildSelectors(QWidget *strip0to4, QWidget *strip5to8)
{
    selectorGroup_ = new QButtonGroup(this);
    selectorGroup_->setExclusive(true);
    auto *standardRows = new QVBoxLayout(strip0to4);
    auto *extraRows = new QVBoxLayout(strip5to8);
    for (QVBoxLayout *rows : {standardRows, extraRows}) {
        rows->setContentsMargins(3, 3, 3, 3);
        rows->setSpacing(2);
    }
    for (int i = 0; i < fieldCount; ++i) {
        QWidget *strip = isAddedField(i) ? strip5to8 : strip0to4;
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        auto *selector = new QRadioButton(strip);
        selector->setToolTip(selectorTooltip(i));
        selector->setAccessibleName(QStringLiteral("%1 field selector").arg(QLatin1String(ordinalNames[i])));
        selector->setObjectName(QStringLiteral("selector%1").arg(i));
        keepPlaceWhenHidden(selector);
        // The button's id is the field index, so idToggled hands onSelectorToggled the index
        // without a lookup.
        selectorGroup_->addButton(selector, i);

        auto *marker = new QToolButton(strip);
        marker->setText(QStringLiteral("*"));
        marker->setAutoRaise(true);
        marker->setAccessibleName(QStringLiteral("*"));
        marker->setObjectName(QStringLiteral("marker%1").arg(i));
        QFont bold = marker->font();
        bold.setBold(true);
        marker->setFont(bold);
        keepPlaceWhenHidden(marker);
        if (isAddedField(i)) {
            // The marker of an extra field is also its remove command.
            marker->setFocusPolicy(Qt::StrongFocus);
            marker->setAccessibleDescription(
                QStringLiteral("%1 field centred; removes the fields from this one on").arg(QLatin1String(ordinalNames[i])));
            // The index is captured by value, because the loop variable is gone by the time the
            // marker is clicked.
            connect(marker, &QToolButton::clicked, this, [this, i] { removeExtraFields(i); });
        } else {
            // The marker of a standard field only shows that the field is centred; it has no
            // command and so takes no focus.
            marker->setFocusPolicy(Qt::NoFocus);
            marker->setAccessibleDescription(QStringLiteral("%1 field centred").arg(QLatin1String(ordinalNames[i])));
        }
        selectors_[i] = selector;
        markers_[i] = marker;
        row->addWidget(selector);
        row->addWidget(marker);
        (isAddedField(i) ? extraRows : standardRows)->addLayout(row);
    }
    // Moving the choice toggles two buttons, the old one off and the new one on; onSelectorToggled
    // acts on the second alone.
    connect(selectorGroup_, &QButtonGroup::idToggled, this, &FieldEditor::onSelectorToggled);
}

void FieldEditor::setTabOrder()
{
    QList<QWidget *> order;
    for (int i = 0; i < fieldCount; ++i) {
        order.append(selectors_[i]);
        // Only the extra fields' markers can take the focus, so the chain runs selector 4,
        // selector 5, marker 5, selector 6 and so on.
        if (isAddedField(i))
            order.append(markers_[i]);
    }
    order << clearButton_ << authorMarker_ << addButton_ << textBox_ << swapCaseButton_ << fontList_;
    for (QPushButton *b : styleButtons_)
        order.append(b);
    order << centreLinesButton_ << leftLinesButton_ << largerButton_ << smallerButton_ << specialList_;
    for (DoubleClickButton *b : moveButtons_)
        order.append(b);
    order << centreButton_;
    // Each call links one pair, so the pairs must be made in list order for the chain to hold
    // together. A new control that takes the focus needs a place in this list.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QStringList FieldEditor::dofonts(const QStringList &printerFonts)
{
    return sortedFontNames(printerFonts);
}

void FieldEditor::setLabelLoaded(bool loaded)
{
    labelLoaded_ = loaded;
    for (QWidget *w : std::initializer_list<QWidget *>{clearButton_, addButton_, largerButton_, smallerButton_,
                                                        centreButton_, fontList_, specialHeader_})
        w->setEnabled(loaded);
    for (DoubleClickButton *b : moveButtons_)
        b->setEnabled(loaded);
    // Loading does not enable these controls again; showSelectedField does, once there is a field
    // for them to act on.
    if (!loaded) {
        // These follow the first selection of a field.
        for (QPushButton *b : styleButtons_)
            b->setEnabled(false);
        centreLinesButton_->setEnabled(false);
        leftLinesButton_->setEnabled(false);
        specialList_->setEnabled(false);
        setSizeCaption(QStringLiteral("Font Size"), false);
    }
    // The selectors' enabling and the markers' visibility depend on labelLoaded_, so they are
    // worked out again after it changes.
    refreshFromDocument();
}

void FieldEditor::setAuthorMode(bool on)
{
    authorMode_ = on;
    authorMarker_->setVisible(on);
    swapCaseButton_->setVisible(on);
}

void FieldEditor::setAuthorMarker(const QString &caption)
{
    authorMarker_->setText(caption);
    // The accessible name follows the caption, so a screen reader speaks what the button shows.
    authorMarker_->setAccessibleName(caption);
}

void FieldEditor::focusTextBox()
{
    if (!textBox_->isEnabled())
        return;
    // The flag is cleared here because otherwise it would wait for some later visit to the box and
    // wrongly suppress the selecting of its text.
    if (textBox_->hasFocus()) {
        // No focus event comes for a box that has the focus; the flag it would use is spent.
        session_.editor.keepTextSelection = false;
        return;
    }
    // This reason passes the test in eventFilter, so textBoxFocusIn runs and either uses up
    // keepTextSelection or selects the whole text.
    textBox_->setFocus(Qt::OtherFocusReason);
}

void FieldEditor::refreshFromDocument()
{
    const LabelDocument &doc = session_.document;
    for (int i = 0; i < fieldCount; ++i) {
        selectors_[i]->setVisible(selectorShown(doc, i));
        // Visible and enabled are set apart: before a load the selectors may be shown, but they
        // cannot be chosen.
        selectors_[i]->setEnabled(labelLoaded_ && selectorShown(doc, i));
        markers_[i]->setVisible(labelLoaded_ && centredMarkerShown(doc, i));
    }
    // After Clear selection selectedField still names a field, so the highlight decides whether a
    // selector is checked; -1 unchecks them all.
    setSelectorsChecked(session_.editor.highlightShown ? session_.editor.selectedField : -1);
    const int selected = session_.editor.selectedField;
    // The centred look follows selectedField even with the highlight off, unlike the selectors.
    showCentredLook(selected >= 0 && selected < fieldCount && doc.fieldCentred[selected]);
}

void FieldEditor::selectFieldFromCanvas(int index)
{
    // The range tests stand before the visibility test because that one reads the array at index.
    if (!labelLoaded_ || index < 0 || index >= fieldCount || !session_.document.fields[index].visible)
        return;
    // Choosing the selected field again still runs the selection, re-centring included.
    session_.selectField(index);
}

// ---- Selection --------------------------------------------------------------------------

void FieldEditor::onSelectionChanged()
{
    // Asked first, so a selected signature wins whatever highlightShown says.
    if (session_.editor.signatureSelected)
        showSignatureSelected();
    else if (session_.editor.highlightShown)
        showSelectedField();
    else
        showClearedSelection();
}

void FieldEditor::showSelectedField()
{
    const int i = session_.editor.selectedField;
    if (i < 0 || i >= fieldCount)
        return;
    const TextField &field = session_.document.fields[i];
    setSelectorsChecked(i);
    setSizeCaption(QStringLiteral("Text Size"), true);
    sizeDisplay_->show();
    showCentredLook(session_.document.fieldCentred[i]);
    for (QPushButton *b : styleButtons_)
        b->setEnabled(true);
    centreLinesButton_->setEnabled(true);
    leftLinesButton_->setEnabled(true);
    specialList_->setEnabled(true);

    // The box may still be disabled from a selected signature. It has to be enabled before
    // focusTextBox, which does nothing for a disabled box.
    textBox_->setEnabled(true);
    setBoxText(boxTextFromField(field.text));
    showAlignmentLooks(field.alignment == int(Alignment::Centre));
    showStyleLooks(field);

    // Only an exact, case-sensitive name counts. When the field's font is not in the list, the
    // list keeps its earlier choice and the field keeps its font.
    const QList<QListWidgetItem *> matches = fontList_->findItems(field.fontName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!matches.isEmpty()) {
        // Moving the choice to the field's own font is no choice of a font: it changes nothing.
        ++updating_;
        fontList_->setCurrentItem(matches.first());
        fontList_->scrollToItem(matches.first());
        --updating_;
    }

    hintLine_->setText(QStringLiteral("Use Control + Arrow Keys to move text"));
    QPalette blue = hintLine_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    hintLine_->setPalette(blue);
    sizeDisplay_->setText(fontSizeText(field.fontSize));

    // Selected here as well as on focus-in, because a box that already has the focus gets no focus
    // event to do it.
    textBox_->selectAll();
    focusTextBox();
}

void FieldEditor::showClearedSelection()
{
    // The text box is left enabled and filled: selectedField stays, so typing goes on changing
    // that field although no selector is checked.
    setSelectorsChecked(-1);
    setSizeCaption(QStringLiteral("Text Size"), true);
    sizeDisplay_->show();
}

void FieldEditor::showSignatureSelected()
{
    setSelectorsChecked(-1);
    // Emptied through setBoxText, so that it is not handled as the user deleting the text.
    setBoxText(QString());
    textBox_->setEnabled(false);
    setSizeCaption(QStringLiteral("Signature Size"), false);
    sizeDisplay_->hide();
}

void FieldEditor::setSelectorsChecked(int checkedIndex)
{
    // A count rather than a flag: were such sections nested, the signals would stay ignored until
    // the outermost one ended.
    ++updating_;
    // An exclusive group keeps one button checked; after Clear selection none is.
    selectorGroup_->setExclusive(false);
    for (int i = 0; i < fieldCount; ++i)
        selectors_[i]->setChecked(i == checkedIndex);
    // Turning exclusivity back on checks nothing by itself, so the group can stay without a choice
    // until the user's next click.
    selectorGroup_->setExclusive(true);
    --updating_;
}

void FieldEditor::onSelectorToggled(int index, bool checked)
{
    // Three things are ignored: checks set by code, the button that lost its check, and toggles
    // before a label is loaded.
    if (updating_ || !checked || !labelLoaded_)
        return;
    session_.selectField(index);
}

// ---- Typing -----------------------------------------------------------------------------

QString FieldEditor::boxText() const
{
    // Read block by block: the document's plain text would turn no-break spaces into spaces.
    QString text;
    // The break goes before each block but the first, so three lines give two breaks, an empty
    // last line leaves a break at the end, and an empty box gives an empty string.
    for (QTextBlock block = textBox_->document()->begin(); block.isValid(); block = block.next()) {
        if (block != textBox_->document()->begin())
            text += QLatin1Char('\n');
        text += block.text();
    }
    return text;
}

void FieldEditor::setBoxText(const QString &text)
{
    ++updating_;
    // setPlainText also drops the box's undo history, so an undo cannot bring back the text of the
    // field edited before.
    textBox_->setPlainText(text);
    --updating_;
}

TextField *FieldEditor::editedField()
{
    const int i = session_.editor.selectedField;
    if (i < 0 || i >= fieldCount || session_.editor.signatureSelected)
        return nullptr;
    // Points into the session's document, so fetch it afresh for each edit rather than keeping it.
    // It is null while the signature is selected, even if selectedField is in range.
    return &session_.document.fields[i];
}

void FieldEditor::onBoxTextChanged()
{
    if (updating_ || !textBox_->isEnabled())
        return;
    TextField *field = editedField();
    if (!field)
        return;
    const QString text = fieldTextFromBox(boxText());
    // The field is compared in its own form: when the converted text is the one it holds, nothing
    // is marked and nobody is notified.
    if (text == field->text)
        return;
    field->text = text;
    // The fit reads the field's text, so it follows the assignment; listeners are told last, when
    // text and size agree.
    fitFieldToText(*field);
    session_.markChanged();
    session_.notifyFieldsChanged();
}

bool FieldEditor::textBoxKey(QKeyEvent *event)
{
    // A key that types something, Enter, Backspace and control characters included, is an
    // edit even when it leaves the text as it was.
    if (!event->text().isEmpty() && editedField())
        session_.editor.layoutChanged = true;
    // The key is only noted, never swallowed: the box still has to type it. Arrow keys and a bare
    // Shift carry no text and so mark nothing.
    return false;
}

void FieldEditor::textBoxFocusIn()
{
    if (session_.editor.keepTextSelection) {
        // The flag serves one visit: this focus-in leaves the selection alone, and the next one
        // selects the whole text again.
        session_.editor.keepTextSelection = false;
        return;
    }
    textBox_->selectAll();
}

bool FieldEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == textBox_) {
        if (event->type() == QEvent::KeyPress)
            return textBoxKey(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Coming back to the window or out of the box's own menu is no new visit: the
            // whole text selected then would be replaced by the next key.
            if (returningFocus_) {
                // Also used up by a single focus-in, whatever its reason; the box then keeps its
                // cursor and selection.
                returningFocus_ = false;
            } else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                // Reached by Tab, by a click or by focusTextBox, for instance.
                textBoxFocusIn();
            }
        }
        // The box must still get its focus events, or it would not show its cursor; the filter
        // only adds to them.
        return false;
    }
    if (watched == specialList_ && event->type() == QEvent::KeyPress)
        return specialListKey(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

// ---- Extra fields, Clear selection, the maker's commands -----------------------------------

void FieldEditor::addExtraField()
{
    if (!labelLoaded_)
        return;
    const int target = fieldToAdd(session_.document, session_.editor.selectedField);
    if (target >= 0) {
        TextField &field = session_.document.fields[target];
        // A field that is already shown is not refitted, so pressing the button again does not
        // alter its size.
        if (!field.visible) {
            field.visible = true;
            fitFieldToText(field);
        }
        keepInsidePicture(field, session_.document.pictureHeightTwips);
        // Refreshed before the selection, so that the selector of a newly shown field is visible
        // and enabled, and the test below reads its present state.
        refreshFromDocument();
        if (!selectors_[target]->isChecked())
            session_.selectField(target);
        session_.notifyFieldsChanged();
    }
    // Outside the test on target: the press marks the layout even when there was no field to add.
    session_.editor.layoutChanged = true;
}

void FieldEditor::removeExtraFields(int fromIndex)
{
    if (!labelLoaded_ || !isAddedField(fromIndex) || !centredMarkerShown(session_.document, fromIndex))
        return;
    for (int i = fromIndex; i < fieldCount; ++i)
        session_.document.fields[i].visible = false;
    // The hidden fields' selectors and markers go first; moving the selection afterwards then
    // starts from controls that match the document.
    refreshFromDocument();
    // The text box must not go on editing a field that is no longer on the label.
    if (session_.editor.selectedField >= fromIndex)
        session_.selectField(fromIndex - 1);
    session_.notifyFieldsChanged();
}

void FieldEditor::clearSelection()
{
    if (!labelLoaded_)
        return;
    session_.clearSelection();
}

void FieldEditor::swapCase()
{
    if (!textBox_->isEnabled())
        return;
    // Replaced through the cursor, so that an undo in the box brings the old case back.
    QTextCursor cursor(textBox_->document());
    cursor.select(QTextCursor::Document);
    // updating_ is not raised here, so the textChanged this causes carries the swapped text into
    // the field through onBoxTextChanged. Line breaks in the string become separate blocks again.
    cursor.insertText(swapLetterCase(boxText()));
    // Set by itself because a swap can leave the text as it was, as with digits only, and
    // onBoxTextChanged then marks nothing.
    if (editedField())
        session_.editor.layoutChanged = true;
    focusTextBox();
}

void FieldEditor::setAsideCurrentTemplate()
{
    const QString name = session_.editor.currentTemplate;
    if (name.isEmpty())
        return;
    QString error;
    // On failure the user is told the reason and the marker keeps its caption; it changes only
    // after the call has succeeded.
    if (!tw::setTemplateAside(workingFolder_, name, &error)) {
        platform_.messages.tell(QStringLiteral("The template could not be set aside.\n") + error,
                                MessageBoxes::Icon::Warning);
        return;
    }
    setAuthorMarker(QStringLiteral("Y"));
}

bool FieldEditor::ownsKeyEvent(QObject *watched) const
{
    // The preview sees keys as long as the panel exists, so a hidden or disabled panel has to turn
    // them down here.
    if (!isVisible() || !isEnabled())
        return false;
    const auto *widget = qobject_cast<const QWidget *>(watched);
    // Qt gives a key to the window object before the widget; that object is no QWidget, so the
    // cast drops this first pass. Comparing windows leaves keys typed in other windows, such as
    // dialogs, alone.
    return widget && widget->window() == window();
}

} // namespace tw
