#pragma once

// The one place that asks before the loaded label is left: closing the program (the close box
// and File "Exit"), the update's hand-over, uninstall, and every command that puts another
// label in its place (Select Template, "Amp", Enter or a choice in the template list, "Edit
// Selected Label"). It asks to save a changed layout, or a changed saved label through the
// save for later, and tells whether the caller may go on; a Cancel leaves the label and its
// marks as they were.

#include "document/label_document.h"
#include "document/label_links.h"
#include "document/working_folder.h"

namespace tw {

class Clock;
class MessageBoxes;
class ProgramRun;

class LeaveLabelGuard final : public LeaveQuestion
{
public:
    // A changed saved label is saved through `saveForLater`; the guard then waits for the
    // session's saved-for-later mark, or until `run` has ended.
    LeaveLabelGuard(LabelSession &session, const WorkingFolder &folder, MessageBoxes &messages, Clock &clock,
                    SaveForLater &saveForLater, const ProgramRun &run);

    bool mayLeave(Leaving leaving) override;

    static QString changesQuestion(const QString &templateName);
    static QString savedLabelQuestion();

private:
    void saveSavedLabel();
    bool saveLayout();

    LabelSession &session_;
    const WorkingFolder &folder_;
    MessageBoxes &messages_;
    Clock &clock_;
    SaveForLater &saveForLater_;
    const ProgramRun &run_;
};

} // namespace tw
