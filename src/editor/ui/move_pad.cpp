#include "editor/ui/move_pad.h"

#include "document/label_document.h"
#include "editor/edit_targets.h"
#include "editor/field_rules.h"
#include "editor/ui/field_text_entry.h"
#include "editor/ui/panel_buttons.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace tw {

namespace {

// How long the focus stays off the text box after the move keys are released.
constexpr int focusReturnMs = 300;

// Sees every key of the application before the control that has the focus: the move keys
// must not reach a text box as typing, nor a list as a move of its choice.
class KeyPreview : public QObject
{
public:
    KeyPreview(QObject *parent, std::function<bool(QObject *, QEvent *)> handler)
        : QObject(parent), handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override { return handler_(watched, event); }

private:
    std::function<bool(QObject *, QEvent *)> handler_;
};

// An outline that is always there, with the bar that shows which step the keys move by.
QFrame *stepIndicator(QWidget *parent, int height, const QString &name, QFrame **bar)
{
    auto *outline = new QFrame(parent);
    outline->setFrameShape(QFrame::Box);
    outline->setFixedSize(10, height);
    outline->setAccessibleName(name);
    auto *layout = new QVBoxLayout(outline);
    layout->setContentsMargins(2, 2, 2, 2);
    *bar = new QFrame(outline);
    QPalette palette = (*bar)->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 192));
    (*bar)->setPalette(palette);
    (*bar)->setAutoFillBackground(true);
    (*bar)->hide();
    layout->addWidget(*bar);
    return outline;
}

std::optional<MoveDirection> arrowDirection(int key)
{
    switch (key) {
    case Qt::Key_Left: return MoveDirection::Left;
    case Qt::Key_Up: return MoveDirection::Up;
    case Qt::Key_Right: return MoveDirection::Right;
    case Qt::Key_Down: return MoveDirection::Down;
    default: return std::nullopt;
    }
}

} // namespace

MovePad::MovePad(LabelSession &session, FieldTextEntry &entry, QWidget *keyArea, QWidget *parent)
    : QWidget(parent), session_(session), entry_(entry), keyArea_(keyArea)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    auto *moveBox = new QFrame(this);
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
        const MoveDirection direction = spec.direction;
        connect(b, &DoubleClickButton::clicked, this, [this, direction] { buttonEvent(direction, ClickKind::Click); });
        connect(b, &DoubleClickButton::doubleClicked, this,
                [this, direction] { buttonEvent(direction, ClickKind::DoubleClick); });
        buttons_[k] = b;
        pad->addWidget(b, spec.row, spec.column);
    }
    moveLayout->addLayout(pad);
    row->addWidget(moveBox);

    const int padHeight = buttons_[0]->sizeHint().height() * 3;
    auto *bars = new QHBoxLayout;
    bars->setSpacing(3);
    bars->addWidget(stepIndicator(this, padHeight, QStringLiteral("Ctrl step indicator"), &ctrlBar_), 0, Qt::AlignBottom);
    bars->addWidget(stepIndicator(this, padHeight / 2, QStringLiteral("Shift step indicator"), &shiftBar_), 0,
                    Qt::AlignBottom);
    ctrlBar_->setObjectName(QStringLiteral("ctrlBar"));
    shiftBar_->setObjectName(QStringLiteral("shiftBar"));
    row->addLayout(bars);
    row->addStretch(1);

    focusHolder_ = new QWidget(this);
    focusHolder_->setObjectName(QStringLiteral("focusHolder"));
    focusHolder_->setAccessibleName(QStringLiteral("move focus holder"));
    focusHolder_->setFocusPolicy(Qt::NoFocus); // out of the Tab chain; taken only by the moves
    focusHolder_->setGeometry(0, 0, 0, 0);

    focusReturn_ = new QTimer(this);
    focusReturn_->setObjectName(QStringLiteral("focusReturn"));
    focusReturn_->setSingleShot(true);
    focusReturn_->setInterval(focusReturnMs);
    connect(focusReturn_, &QTimer::timeout, this, &MovePad::returnFocus);

    keyPreview_ = new KeyPreview(this, [this](QObject *watched, QEvent *event) {
        if (event->type() == QEvent::KeyPress && keysApplyTo(watched))
            return keyPress(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::KeyRelease)
            keyRelease(watched, static_cast<QKeyEvent *>(event));
        return false;
    });
    qApp->installEventFilter(keyPreview_);
}

MovePad::~MovePad()
{
    // No key may reach a pad that is half taken down.
    delete keyPreview_;
}

void MovePad::setTarget(MoveTarget *target)
{
    target_ = target;
}

void MovePad::setButtonsEnabled(bool enabled)
{
    for (DoubleClickButton *b : buttons_)
        b->setEnabled(enabled);
}

void MovePad::takeKeyFocus()
{
    // A control the user can see and a screen reader can name: the first arrow button that
    // can be used. The move keys work from it as from the text box.
    for (DoubleClickButton *b : buttons_) {
        if (b->isEnabled() && b->isVisibleTo(window())) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    focusHolder_->setFocus(Qt::OtherFocusReason);
}

QList<QWidget *> MovePad::tabOrder() const
{
    return {buttons_[0], buttons_[1], buttons_[2], buttons_[3]};
}

bool MovePad::keysApplyTo(const QObject *receiver) const
{
    if (!keyArea_->isVisible() || !keyArea_->isEnabled())
        return false;
    const auto *widget = qobject_cast<const QWidget *>(receiver);
    // A key that a control outside the area passes on to its parents is still that control's.
    return widget && (widget == keyArea_ || keyArea_->isAncestorOf(widget));
}

void MovePad::buttonEvent(MoveDirection direction, ClickKind kind)
{
    if (target_ && target_->canMove())
        target_->move(direction, kind);
}

void MovePad::showStepBars(bool ctrl, bool shift)
{
    ctrlBar_->setVisible(ctrl);
    shiftBar_->setVisible(shift);
}

bool MovePad::keyPress(QKeyEvent *event)
{
    const Qt::KeyboardModifiers held = heldModifiers(event->key(), event->modifiers(), true);
    if (!held)
        return false; // typing, for the control that has the focus

    QWidget *textBox = entry_.textBox();
    if (event->key() == Qt::Key_Control && textBox->isEnabled() && !textBox->hasFocus())
        entry_.focusTextBox();
    if (const std::optional<int> step = stepForModifiers(held)) {
        session_.editor.moveStepTwips = *step;
        showStepBars(*step == ctrlMoveStepTwips && held == Qt::ControlModifier, held == Qt::ShiftModifier);
    }
    moveKeysActive_ = true;
    // A move begun again before the focus went back keeps the focus holder.
    focusReturn_->stop();

    const std::optional<MoveDirection> direction = arrowDirection(event->key());
    if (!direction)
        return false;
    // Off the text box while the target moves, so that its caret and selection stay.
    if (window()->focusWidget() == textBox)
        focusHolder_->setFocus(Qt::OtherFocusReason);
    if (target_ && target_->canMove())
        for (int k = target_->clicksPerKeyPress(); k > 0; --k)
            target_->move(*direction, ClickKind::Click);
    return true;
}

void MovePad::keyRelease(QObject *receiver, QKeyEvent *event)
{
    // A release ends a move begun in the area wherever in the window the focus went meanwhile.
    if (!moveKeysActive_ || heldModifiers(event->key(), event->modifiers(), false))
        return;
    const auto *widget = qobject_cast<const QWidget *>(receiver);
    if (!widget || widget->window() != window())
        return;
    showStepBars(false, false);
    focusReturn_->start();
}

void MovePad::returnFocus()
{
    // Only a focus the moves took is given back: Shift+Tab and the like leave it where the
    // user put it.
    const bool returns = target_ ? target_->focusReturnsAfterKeys() : false;
    if (returns && window()->focusWidget() == focusHolder_)
        entry_.returnFocusKeepingCaret();
    moveKeysActive_ = false;
}

} // namespace tw
