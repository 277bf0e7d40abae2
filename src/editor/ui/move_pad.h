#pragma once

// The move pad: the four arrow buttons in their "Move Text" box, the Ctrl and Shift step bars
// beside them, and the move keys. A click or double-click of an arrow is one event of its
// target's table of moves; the target is the edited field or, while it is selected, the
// signature.
//
// The keys: Shift or Ctrl with an arrow moves the target, Shift sets the up and down step to
// 10 twips and Ctrl to 20, Ctrl alone brings the focus to the text box, and 0.3 s after the
// keys are released the focus goes back to the text box. This rule holds only while the focus
// is inside the key area (the field editor: its text box, selectors, move controls and the
// rest of its own controls); in any other control of the window, the template list and every
// other text entry above all, the keys are that control's own typing.

#include "platform/ui/window_guard.h"

#include <QWidget>

#include <array>

class QFrame;
class QKeyEvent;
class QTimer;

namespace tw {

class DoubleClickButton;
class FieldTextEntry;
class LabelSession;
class MoveTarget;
enum class MoveDirection;
enum class ClickKind;

class MovePad : public QWidget
{
    Q_OBJECT
public:
    // `keyArea` holds the controls in which the move keys work; `entry` is the text box the
    // focus goes to and comes back to.
    MovePad(LabelSession &session, FieldTextEntry &entry, QWidget *keyArea, QWidget *parent = nullptr);
    ~MovePad() override;

    // The target stays the caller's; none makes the buttons and keys move nothing.
    void setTarget(MoveTarget *target);
    MoveTarget *target() const { return target_; }

    void setButtonsEnabled(bool enabled);
    // Gives the keyboard focus to the pad's first usable arrow button, so that the move keys
    // work with no text box to type into (the signature selected).
    void takeKeyFocus();

    QList<QWidget *> tabOrder() const;

    // Whether the move keys act for a key event that reaches `receiver`.
    bool keysApplyTo(const QObject *receiver) const;
    // A move by the keys is under way: from a press of Ctrl or Shift to the focus given back.
    bool moveKeysActive() const { return moveKeysActive_; }

private:
    void buttonEvent(MoveDirection direction, ClickKind kind);
    bool keyPress(QKeyEvent *event);
    void keyRelease(QObject *receiver, QKeyEvent *event);
    void returnFocus();
    void showStepBars(bool ctrl, bool shift);

    LabelSession &session_;
    FieldTextEntry &entry_;
    QWidget *keyArea_;
    MoveTarget *target_ = nullptr;
    std::array<DoubleClickButton *, 4> buttons_ {}; // up, down, left, right
    QFrame *ctrlBar_ = nullptr;
    QFrame *shiftBar_ = nullptr;
    // Takes the focus while the target moves under the arrow keys, so that the caret of the
    // text box stays where it was.
    QWidget *focusHolder_ = nullptr;
    QTimer *focusReturn_ = nullptr;
    QObject *keyPreview_ = nullptr;
    bool moveKeysActive_ = false;
};

} // namespace tw
