#pragma once

// What the move pad and the size stepper act on. A text field is one such target (the field
// commands); the signature is another. The pad and the stepper only know these interfaces, so
// a new thing on the label that moves or scales implements them instead of adding branches to
// the controls.

#include <QString>

#include <optional>

namespace tw {

enum class MoveDirection { Up, Down, Left, Right };
// A double-click delivers its click first and then the double-click; each is one event.
enum class ClickKind { Click, DoubleClick };

class MoveTarget
{
public:
    virtual ~MoveTarget() = default;

    // Whether anything is there to move now (a label loaded, something selected).
    virtual bool canMove() const = 0;
    // One event of a move button. The target applies its own table of moves and sets its own
    // marks on the label, moved or not.
    virtual void move(MoveDirection direction, ClickKind kind) = 0;
    // How many click actions one Shift or Ctrl + arrow key press runs.
    virtual int clicksPerKeyPress() const { return 1; }
    // Whether the focus goes back to the text box once the move keys are released.
    virtual bool focusReturnsAfterKeys() const { return true; }
};

// The caption of the size box: "Font Size" before a label is loaded, "Text Size" in blue for a
// field, "Signature Size" in red for the signature.
struct SizeCaption
{
    enum class Ink { Plain, Blue, Red };
    QString text;
    Ink ink = Ink::Plain;

    bool operator==(const SizeCaption &) const = default;
};

class ScaleTarget
{
public:
    virtual ~ScaleTarget() = default;

    virtual bool canScale() const = 0;
    // One step of the larger (+1) or smaller (-1) button; a double-click is a second step.
    virtual void scale(int direction) = 0;
    virtual SizeCaption sizeCaption() const = 0;
    // What the size display shows; no value hides it.
    virtual std::optional<QString> sizeText() const = 0;
};

} // namespace tw
