// Moving fields with the buttons and the keys, and centring them.

#include "editor/field_editor.h"

#include "document/label_document.h"
#include "editor/panel_buttons.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw {

namespace {

// An outline that is always there, with the bar that shows which step the keys move by.
QFrame *stepIndicator(QWidget *parent, int height, const QString &name, QFrame **bar)
{
    auto *outline = new QFrame(parent);
    outline->setFrameShape(QFrame::Box);
    // The size is fixed, so the outline keeps its shape while the bar inside it is hidden.
    outline->setFixedSize(10, height);
    outline->setAccessibleName(name);
    auto *layout = new QVBoxLayout(outline);
    layout->setContentsMargins(2, 2, 2, 2);
    *bar = new QFrame(outline);
    // A plain frame paints no background, so the colour goes into the palette and auto-fill draws
    // it.
    QPalette palette = (*bar)->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 192));
    (*bar)->setPalette(palette);
    (*bar)->setAutoFillBackground(true);
    (*bar)->hide();
    layout->addWidget(*bar);
    return outline;
}

} // namespace

// Builds the arrow pad, the two step bars and the centre button, and returns the box, which is a
// child of the editor. It also sets the member pointers that moveButtonEvent's helpers,
// showStepBars and showCentredLook use without a check, so it has to run before them.
QWidget *FieldEditor::buildMoveControls()
{
    auto *box = new QWidget(this);
    auto *outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);

    auto *moveRow = new QHBoxLayout;
    auto *moveBox = new QFrame(box);
    moveBox->setFrameShape(QFrame::StyledPanel);
    auto *moveLayout = new QVBoxLayout(moveBox);
    moveLayout->setContentsMargins(4, 2, 4, 4);
    moveLayout->setSpacing(2);
    auto *caption = new QLabel(QStringLiteral("Move Text"), moveBox);
    caption->setAlignment(Qt::AlignHCenter);
    auto *keys = new QLabel(QStringLiteral("(Ctrl+Arrow)"), moveBox);
    keys->setAlignment(Qt::AlignHCenter);
    moveLayout->addWidget(caption);
    moveLayout->addWidget(keys);

    struct ButtonSpec
    {
        MoveDirection direction;
        Qt::ArrowType arrow;
        const char *name;
        const char *object;
        const char *tip;
        int row;
        int column;
    };
    // Row and column lay the arrows out as a cross in a three by three grid: Up at 0,1, Left at
    // 1,0, Right at 1,2, Down at 2,1. The middle cell stays empty.
    const ButtonSpec specs[4] = {
        {MoveDirection::Up, Qt::UpArrow, "up button", "upButton", "Move text box UP.", 0, 1},
        {MoveDirection::Down, Qt::DownArrow, "down button", "downButton", "Move text box DOWN.", 2, 1},
        {MoveDirection::Left, Qt::LeftArrow, "left button", "leftButton", "Move text box LEFT.", 1, 0},
        {MoveDirection::Right, Qt::RightArrow, "right button", "rightButton", "Move text box RIGHT.", 1, 2},
    };
    auto *pad = new QGridLayout;
    pad->setSpacing(1);
    for (int k = 0; k < 4; ++k) {
        const ButtonSpec &spec = specs[k];
        auto *b = new DoubleClickButton(moveBox);
        b->setArrowType(spec.arrow);
        b->setAccessibleName(QString::fromLatin1(spec.name));
        b->setObjectName(QString::fromLatin1(spec.object));
        b->setToolTip(QString::fromLatin1(spec.tip));
        // The lambdas outlive this function, while spec refers into a local array, so they capture
        // a copy of the direction.
        const MoveDirection direction = spec.direction;
        // Both kinds end in moveField, which treats them differently for Up and Down: a click
        // moves by the session's step, a double click by the side step.
        connect(b, &DoubleClickButton::clicked, this, [this, direction] { moveButtonEvent(direction, ClickKind::Click); });
        connect(b, &DoubleClickButton::doubleClicked, this,
                [this, direction] { moveButtonEvent(direction, ClickKind::DoubleClick); });
        moveButtons_[k] = b;
        pad->addWidget(b, spec.row, spec.column);
    }
    moveLayout->addLayout(pad);
    moveRow->addWidget(moveBox);

    // Nothing is laid out yet, so the height comes from the size hint: three rows of buttons. The
    // Ctrl bar gets all of it, the Shift bar half.
    const int padHeight = moveButtons_[0]->sizeHint().height() * 3;
    auto *bars = new QHBoxLayout;
    bars->setSpacing(3);
    // stepIndicator returns the outline for the layout and hands the bar back through its last
    // argument. The object names below need both bars to exist.
    bars->addWidget(stepIndicator(box, padHeight, QStringLiteral("Ctrl step indicator"), &ctrlBar_), 0, Qt::AlignBottom);
    bars->addWidget(stepIndicator(box, padHeight / 2, QStringLiteral("Shift step indicator"), &shiftBar_), 0,
                    Qt::AlignBottom);
    ctrlBar_->setObjectName(QStringLiteral("ctrlBar"));
    shiftBar_->setObjectName(QStringLiteral("shiftBar"));
    moveRow->addLayout(bars);
    moveRow->addStretch(1);
    outer->addLayout(moveRow);

    auto *centreRow = new QHBoxLayout;
    centreButton_ = new DoubleClickButton(box);
    centreButton_->setAccessibleName(QStringLiteral("centre button"));
    centreButton_->setObjectName(QStringLiteral("centreButton"));
    centreButton_->setToolTip(
        QStringLiteral("Click to Center the text box, or DOUBLE-CLICK to center ALL text boxes."));
    centreButton_->setIconSize(QSize(20, 20));
    auto *centreCaption = new QLabel(QStringLiteral("Click to center text box - Double click to center all."), box);
    centreCaption->setWordWrap(true);
    centreCaption->setBuddy(centreButton_);
    connect(centreButton_, &DoubleClickButton::clicked, this, &FieldEditor::centreSelected);
    connect(centreButton_, &DoubleClickButton::doubleClicked, this, &FieldEditor::centreAll);
    // Gives the button its first icon, so the button has to exist by now.
    showCentredLook(false);
    centreRow->addWidget(centreButton_, 0, Qt::AlignTop);
    centreRow->addWidget(centreCaption, 1);
    outer->addLayout(centreRow);
    return box;
}

// The one way to move a field, shared by the arrow buttons and panelKeyPress. It checks that there
// is a field to move, lets moveField apply the limits of the picture, and then tells the session.
void FieldEditor::moveButtonEvent(MoveDirection direction, ClickKind kind)
{
    // The signature has moves of its own; a field must not move in its place.
    if (!labelLoaded_ || session_.editor.signatureSelected)
        return;
    // The selection can lie outside the fields, so it is checked before it indexes any array.
    const int i = session_.editor.selectedField;
    if (i < 0 || i >= fieldCount)
        return;
    LabelDocument &doc = session_.document;
    moveField(doc.fields[i], direction, kind, session_.editor.moveStepTwips, doc.pictureWidthTwips,
              doc.pictureHeightTwips);
    // Centring concerns only the left edge, so Up and Down leave the centred mark alone.
    if (direction == MoveDirection::Left || direction == MoveDirection::Right) {
        // A field placed by hand is no longer kept centred.
        doc.fieldCentred[i] = false;
        markers_[i]->hide();
        showCentredLook(false);
    }
    session_.markChanged();
    session_.notifyFieldsChanged();
}

// Centres the selected field across the picture and marks it as kept centred until a move to the
// left or right clears the mark. Only the left edge changes; top and size stay.
void FieldEditor::centreSelected()
{
    if (!labelLoaded_)
        return;
    const int i = session_.editor.selectedField;
    if (i < 0 || i >= fieldCount)
        return;
    LabelDocument &doc = session_.document;
    doc.fields[i].left = centreClickLeft(doc.pictureWidthTwips, doc.fields[i].width);
    // The mark is set before centredMarkerShown gets the document, so that it works from the new
    // state.
    doc.fieldCentred[i] = true;
    markers_[i]->setVisible(centredMarkerShown(doc, i));
    showCentredLook(true);
    session_.markChanged();
    session_.notifyFieldsChanged();
}

// Centres each field of the document, whichever one is selected and whether or not it is shown.
// The left edge comes from centredLeft here, not from centreClickLeft as for a single field.
void FieldEditor::centreAll()
{
    if (!labelLoaded_)
        return;
    LabelDocument &doc = session_.document;
    for (int i = 0; i < fieldCount; ++i) {
        doc.fields[i].left = centredLeft(doc.pictureWidthTwips, doc.fields[i].width);
        doc.fieldCentred[i] = true;
        markers_[i]->setVisible(centredMarkerShown(doc, i));
    }
    showCentredLook(true);
    // Told once after the loop, so the whole batch counts as one change.
    session_.markChanged();
    session_.notifyFieldsChanged();
}

// Keeps the remembered look, the icon, the property and the accessible description in step. It
// changes the button only; the callers set the field's own centred mark.
void FieldEditor::showCentredLook(bool on)
{
    centredLook_ = on;
    centreButton_->setIcon(panel_pictures::centreButton(on));
    centreButton_->setProperty("centredLook", on);
    centreButton_->setAccessibleDescription(on ? QStringLiteral("the field is kept centred") : QString());
}

void FieldEditor::showStepBars(bool ctrl, bool shift)
{
    ctrlBar_->setVisible(ctrl);
    shiftBar_->setVisible(shift);
}

// Handles a key press while a modifier is held. True means the key was used up by a move; false
// lets it go on to the focused control. With Ctrl+Up, the press of Ctrl sets the step and shows
// the bar, and the press of Up then moves the field.
bool FieldEditor::panelKeyPress(QKeyEvent *event)
{
    const Qt::KeyboardModifiers held = heldModifiers(event->key(), event->modifiers(), true);
    if (!held)
        return false; // typing, for the control that has the focus

    // Ctrl first brings the focus to the text box. A following arrow takes it from there to the
    // focus holder, and returnFocusAfterMove can then give it back.
    if (event->key() == Qt::Key_Control && textBox_->isEnabled() && !textBox_->hasFocus())
        textBox_->setFocus(Qt::OtherFocusReason);
    // Only Shift alone or Ctrl alone gives a step. Other combinations keep the step of before, and
    // so does the release of the keys, so later clicks on Up and Down still use it.
    if (const std::optional<int> step = stepForModifiers(held)) {
        session_.editor.moveStepTwips = *step;
        showStepBars(*step == ctrlMoveStepTwips && held == Qt::ControlModifier, held == Qt::ShiftModifier);
    }
    session_.editor.moveKeysActive = true;
    // A move begun again before the focus went back keeps the focus holder.
    focusReturn_->stop();

    std::optional<MoveDirection> direction;
    switch (event->key()) {
    case Qt::Key_Left: direction = MoveDirection::Left; break;
    case Qt::Key_Up: direction = MoveDirection::Up; break;
    case Qt::Key_Right: direction = MoveDirection::Right; break;
    case Qt::Key_Down: direction = MoveDirection::Down; break;
    default: break;
    }
    // Keys such as Ctrl+C end here: they set the move state but remain the focused control's to
    // handle.
    if (!direction)
        return false;
    // Off the text box while the field moves, so that its caret and selection stay.
    if (window()->focusWidget() == textBox_)
        focusHolder_->setFocus(Qt::OtherFocusReason);
    // Sent as a click because a double click would ignore the step just set for Up and Down.
    moveButtonEvent(*direction, ClickKind::Click);
    return true;
}

// Ends a move when the last modifier goes up. Letting go of Shift while Ctrl is down, or of an
// arrow while Ctrl is down, changes nothing.
void FieldEditor::panelKeyRelease(QKeyEvent *event)
{
    if (heldModifiers(event->key(), event->modifiers(), false) || !session_.editor.moveKeysActive)
        return;
    showStepBars(false, false);
    // The focus goes back by way of the timer, which leaves panelKeyPress time to stop it when
    // another move begins.
    focusReturn_->start();
}

void FieldEditor::returnFocusAfterMove()
{
    // Only a focus the moves took is given back: Shift+Tab and the like leave it where the
    // user put it.
    if (!session_.editor.signatureSelected && window()->focusWidget() == focusHolder_ && textBox_->isEnabled()) {
        // Set only for the length of the call, so that code run by the focus change can tell it
        // from a focus the user gave.
        returningFocus_ = true;
        textBox_->setFocus(Qt::OtherFocusReason);
        returningFocus_ = false;
    }
    // Cleared even when no focus was given back; otherwise the next release of a key would count
    // as the end of a move.
    session_.editor.moveKeysActive = false;
}

} // namespace tw
