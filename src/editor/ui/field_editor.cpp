/*
 * Assembles the controls for the label's text fields and keeps them in step with the session.
 * Buttons, shortcuts and canvas actions go to one shared FieldCommands object, and the session's
 * signals come back here to update the parts. A selection change refills the text and style
 * controls, a field change or new document refreshes only the selectors, size and centred look,
 * and an undo or redo shows the edited field again. Whether the signature is selected decides what
 * the move pad and the size stepper act on.
 */
#include "editor/ui/field_editor.h"

#include "document/font_list.h"
#include "document/label_document.h"
#include "document/set_aside.h"
#include "editor/ui/centre_control.h"
#include "editor/field_commands.h"
#include "editor/field_rules.h"
#include "editor/ui/field_selector_strip.h"
#include "editor/ui/field_text_entry.h"
#include "editor/ui/font_style_panel.h"
#include "editor/ui/move_pad.h"
#include "editor/ui/size_stepper.h"
#include "platform/message_boxes.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw {

namespace {

// The signature while its own commands are not attached: it neither moves nor scales, the
// focus stays off the text box after the keys, and the size box says what is selected.
class InertSignature : public MoveTarget, public ScaleTarget
{
public:
    bool canMove() const override { return false; }
    void move(MoveDirection, ClickKind) override {}
    bool focusReturnsAfterKeys() const override { return false; }
    bool canScale() const override { return false; }
    void scale(int) override {}
    SizeCaption sizeCaption() const override { return {QStringLiteral("Signature Size"), SizeCaption::Ink::Red}; }
    std::optional<QString> sizeText() const override { return std::nullopt; }
};

} // namespace

// The commands are made in the initialiser list because several parts below take a reference to
// them while they are being built.
FieldEditor::FieldEditor(LabelSession &session, MessageBoxes &messages, const WorkingFolder &folder, QWidget *parent)
    : QWidget(parent), session_(session), messages_(messages), folder_(folder),
      commands_(std::make_unique<FieldCommands>(session))
{
    // Two objects are needed because each pointer owns what it holds; a single one shared by both
    // would be deleted twice.
    noSignatureMoves_ = std::make_unique<InertSignature>();
    noSignatureScale_ = std::make_unique<InertSignature>();

    setAccessibleName(QStringLiteral("field editor"));

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(6);
    selectors_ = new FieldSelectorStrip(*commands_, this);
    outer->addWidget(selectors_);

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
    // A tool button takes the focus by Tab alone unless told otherwise; this lets a click give it
    // the focus too.
    authorMarker_->setFocusPolicy(Qt::StrongFocus);
    // Stays hidden until setAuthorMode(true).
    authorMarker_->hide();
    addButton_ = new QPushButton(QStringLiteral("+"), this);
    addButton_->setToolTip(QStringLiteral("Add an addition text field (3 additional allowed)"));
    addButton_->setAccessibleName(QStringLiteral("+"));
    addButton_->setObjectName(QStringLiteral("addButton"));
    for (QPushButton *b : {clearButton_, addButton_})
        b->setAutoDefault(false);
    top->addWidget(clearButton_);
    top->addWidget(authorMarker_);
    top->addStretch(1);
    top->addWidget(addButton_);
    main->addLayout(top);

    entry_ = new FieldTextEntry(*commands_, this);
    styles_ = new FontStylePanel(*commands_, this);
    stepper_ = new SizeStepper(this);
    // The move pad is given the text entry, so the entry has to exist by now.
    movePad_ = new MovePad(session_, *entry_, this, this);
    centre_ = new CentreControl(*commands_, this);
    main->addWidget(entry_);
    main->addWidget(styles_);
    main->addWidget(stepper_);
    main->addWidget(movePad_);
    main->addWidget(centre_);
    main->addStretch(1);

    connect(clearButton_, &QPushButton::clicked, this, [this] { commands_->clearSelection(); });
    connect(addButton_, &QPushButton::clicked, this, [this] { commands_->addExtraField(); });
    connect(authorMarker_, &QToolButton::clicked, this, &FieldEditor::setAsideCurrentTemplate);
    connect(styles_, &FontStylePanel::specialCharacterChosen, entry_, &FieldTextEntry::insertCharacter);

    connect(&session_, &LabelSession::selectionChanged, this, &FieldEditor::onSelectionChanged);
    // Both signals lead to the light refresh, which leaves the text box and the style controls
    // alone.
    connect(&session_, &LabelSession::fieldsChanged, this, &FieldEditor::refreshFromDocument);
    connect(&session_, &LabelSession::documentReplaced, this, &FieldEditor::refreshFromDocument);
    connect(&session_, &LabelSession::historyStepped, this, &FieldEditor::showSteppedField);

    setTabOrder();
    // Comes before setLabelLoaded(), whose refresh reaches the stepper, so that the stepper
    // already has a target by then.
    useTargets();
    setLabelLoaded(false);
    addFieldKeys();
}

void FieldEditor::addFieldKeys()
{
    // Alt+1 ... Alt+9 are the selectors from the top; Ctrl+Tab and Ctrl+Shift+Tab step through
    // the fields the label shows. They work wherever the focus is in the window.
    for (int i = 0; i < fieldCount; ++i) {
        // The digit keys have consecutive codes, so i = 0 gives Alt+1 and i = 8 gives Alt+9. The
        // scheme has no digit for a tenth field.
        auto *key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), this);
        connect(key, &QShortcut::activated, this, [this, i] {
            // The focus moves to the text box only when the strip accepts the selection; a refused
            // key leaves it where it was.
            if (selectors_->checkByKey(i))
                entry_->focusTextBox();
        });
    }
    // Steps from the selected field, +1 forwards and -1 backwards. Nothing happens without a
    // loaded label or when nextShownField() finds no field and returns a negative index.
    const auto step = [this](int direction) {
        if (!commands_->labelLoaded())
            return;
        const int next = nextShownField(session_.document(), session_.editor.selectedField, direction);
        if (next >= 0 && selectors_->checkByKey(next))
            entry_->focusTextBox();
    };
    // The lambda is captured by value in each connection because the local one is gone when this
    // function returns.
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(+1); });
    // Qt commonly reports Shift+Tab as Backtab, so both spellings are registered for the backward
    // step.
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(-1); });
}

// Defined here because the header only forward-declares the types held by the unique pointers, and
// deleting them needs their full definitions.
FieldEditor::~FieldEditor() = default;

// Shares its name with the static QWidget function and hides it, which is why the call below is
// qualified.
void FieldEditor::setTabOrder()
{
    QList<QWidget *> order = selectors_->tabOrder();
    // The marker is listed even while hidden; Tab passes over it until it is shown.
    order << clearButton_ << authorMarker_ << addButton_ << entry_->textBox() << entry_->swapCaseButton();
    // The special character list comes after the size buttons, apart from the other style
    // controls. The centre button must stay last, because the panel continues its own Tab order
    // from there.
    order << styles_->styleTabOrder() << stepper_->tabOrder() << styles_->specialList() << movePad_->tabOrder()
          << centre_->button();
    // Links neighbours in pairs: the first control to the second, the second to the third, and so
    // on.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QStringList FieldEditor::dofonts(const QStringList &printerFonts)
{
    return sortedFontNames(printerFonts);
}

void FieldEditor::setFontNames(const QStringList &sortedNames)
{
    styles_->setFontNames(sortedNames);
}

void FieldEditor::fillSpecialCharacters()
{
    styles_->fillSpecialCharacters();
}

// The commands learn the new state first, because the selector strip gets no call of its own here
// and is reached through the refresh at the end.
void FieldEditor::setLabelLoaded(bool loaded)
{
    commands_->setLabelLoaded(loaded);
    clearButton_->setEnabled(loaded);
    addButton_->setEnabled(loaded);
    stepper_->setButtonsEnabled(loaded);
    movePad_->setButtonsEnabled(loaded);
    centre_->setButtonEnabled(loaded);
    styles_->setLabelLoaded(loaded);
    refreshFromDocument();
}

void FieldEditor::setAuthorMode(bool on)
{
    authorMarker_->setVisible(on);
    entry_->setAuthorMode(on);
}

void FieldEditor::setAuthorMarker(const QString &caption)
{
    // Text and accessible name change together so that a screen reader reads out the caption being
    // shown.
    authorMarker_->setText(caption);
    authorMarker_->setAccessibleName(caption);
}

// Either pointer may be null, and the inert signature then stands in for that one alone. The
// targets are not owned, so they must outlive their use here or be replaced by null first.
void FieldEditor::setSignatureTargets(MoveTarget *move, ScaleTarget *scale)
{
    signatureMoves_ = move;
    signatureScale_ = scale;
    // Applied at once, in case the signature is already selected when its targets arrive.
    useTargets();
}

void FieldEditor::focusTextBox()
{
    entry_->focusTextBox();
}

// Leaves the text box and the style controls as they are, so a change made while typing does not
// write the text back into the box from here.
void FieldEditor::refreshFromDocument()
{
    selectors_->refresh();
    stepper_->refresh();
    const int selected = session_.editor.selectedField;
    // The range test comes first because the selection may lie outside the fields. An index of -1
    // shows the button as not centred and never reaches the array.
    centre_->showCentredLook(selected >= 0 && selected < fieldCount && session_.document().fieldCentred[selected]);
}

void FieldEditor::selectFieldFromCanvas(int index)
{
    commands_->selectFromCanvas(index);
}

void FieldEditor::dragFieldFromCanvas(int index, QPointF topLeft, int drag)
{
    commands_->dragField(index, topLeft, drag);
}

// Has to run whenever the signature's selection or its targets change. Otherwise the arrows and
// size buttons would go on acting on the previous target.
void FieldEditor::useTargets()
{
    if (session_.editor.signatureSelected) {
        movePad_->setTarget(signatureMoves_ ? signatureMoves_ : noSignatureMoves_.get());
        stepper_->setTarget(signatureScale_ ? signatureScale_ : noSignatureScale_.get());
    } else {
        // The field commands serve as both targets, so moving and sizing reach the same object.
        movePad_->setTarget(commands_.get());
        stepper_->setTarget(commands_.get());
    }
}

void FieldEditor::onSelectionChanged()
{
    // Done before the early returns below, so the targets are right in every case.
    useTargets();
    const EditorState &ed = session_.editor;
    if (ed.signatureSelected) {
        // An index of -1 stands for no selector checked.
        selectors_->showChecked(-1);
        entry_->showSignatureSelected();
        return;
    }
    // Without a highlight the selectors are cleared, but the text and styles last shown stay in
    // their controls.
    if (!ed.highlightShown) {
        selectors_->showChecked(-1);
        return;
    }
    const int i = ed.selectedField;
    // Guards the array accesses below against an index outside the fields.
    if (i < 0 || i >= fieldCount)
        return;
    const TextField &field = session_.document().fields[i];
    selectors_->showChecked(i);
    centre_->showCentredLook(session_.document().fieldCentred[i]);
    styles_->showField(field);
    entry_->showField(field);
}

void FieldEditor::showSteppedField()
{
    // An undo or a redo: the edited field's text and styles as the label now has them, the
    // focus left where it is.
    const TextField *field = commands_->editedField();
    // There may be no edited field, or one without its highlight; the controls then keep what they
    // show.
    if (!field || !session_.editor.highlightShown)
        return;
    styles_->showField(*field);
    entry_->showFieldText(*field);
}

// Does nothing without a template name. On failure the user is told the reason and the marker
// keeps its caption; on success it changes to "Y".
void FieldEditor::setAsideCurrentTemplate()
{
    const QString name = session_.editor.currentTemplate;
    if (name.isEmpty())
        return;
    QString error;
    if (!tw::setTemplateAside(folder_, name, &error)) {
        messages_.tell(QStringLiteral("The template could not be set aside.\n") + error,
                       MessageBoxes::Icon::Warning);
        return;
    }
    setAuthorMarker(QStringLiteral("Y"));
}

} // namespace tw
