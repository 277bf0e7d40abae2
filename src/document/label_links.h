#pragma once

// What the subsystems ask of each other about the label on screen. Each is owned here, below
// every subsystem, so that a controller asks through it instead of holding another subsystem's
// controller or windows; the shell hands over the one that answers.

namespace tw {

// The one question before the label on screen is left (LeaveLabelGuard answers it).
class LeaveQuestion
{
public:
    enum class Leaving {
        // The program ends: a changed saved label is asked about with Yes and No only, as
        // the end cannot be cancelled there.
        Program,
        // Another label takes this one's place: every question can be cancelled, and the
        // saved-label state goes with the label. The signature stays: a label loaded from
        // the list takes it over, and Select Template takes it off itself.
        Label,
    };

    // Asks what must be asked; true when the label may be left, false (a Cancel) keeps the
    // label, its edits and its marks as they were.
    virtual bool mayLeave(Leaving leaving) = 0;

protected:
    ~LeaveQuestion() = default;
};

// The saved labels' "Save to Print Later" of the label on screen.
class SaveForLater
{
public:
    // Starts the save; true when it started (the session's saved-for-later mark follows).
    virtual bool saveForLater() = 0;

protected:
    ~SaveForLater() = default;
};

} // namespace tw
