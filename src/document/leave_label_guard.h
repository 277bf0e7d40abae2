#pragma once

// The one place that asks before the loaded label is left: closing the program (the close box
// and File "Exit"), the update's hand-over, uninstall, and every command that puts another
// label in its place (Select Template, "Amp", Enter or a choice in the template list, "Edit
// Selected Label"). It asks to save a changed layout, or a changed saved label through the
// save for later, and tells whether the caller may go on; a Cancel leaves the label and its
// marks as they were.

#include "document/label_document.h"
#include "document/working_folder.h"

#include <functional>

namespace tw {

class Clock;
class MessageBoxes;

class LeaveLabelGuard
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

    LeaveLabelGuard(LabelSession &session, const WorkingFolder &folder, MessageBoxes &messages, Clock &clock);

    // The saved-label subsystem's save for later: starts the save and tells whether it
    // started; the guard then waits for the session's saved-for-later mark.
    void setSaveForLater(std::function<bool()> saveForLater) { saveForLater_ = std::move(saveForLater); }
    bool hasSaveForLater() const { return bool(saveForLater_); }
    const std::function<bool()> &saveForLater() const { return saveForLater_; }
    // The wait for a save also ends when this holds (the program ended meanwhile).
    void setStopWaiting(std::function<bool()> stop) { stopWaiting_ = std::move(stop); }

    // Asks what must be asked; true when the label may be left.
    bool mayLeave(Leaving leaving);

    static QString changesQuestion(const QString &templateName);
    static QString savedLabelQuestion();

private:
    void saveSavedLabel();
    bool saveLayout();

    LabelSession &session_;
    const WorkingFolder &folder_;
    MessageBoxes &messages_;
    Clock &clock_;
    std::function<bool()> saveForLater_;
    std::function<bool()> stopWaiting_;
};

} // namespace tw
