/*
 * Decides whether the label on screen may be left, asking about unsaved changes first. A changed
 * saved label goes through the save for later, which is started and then waited for; any other
 * changed layout is written to its template at once. Refusal comes from a Cancel or a failed
 * template save, and both return before any mark is cleared here.
 */
#include "document/leave_label_guard.h"

#include "document/template_files.h"
#include "platform/busy_pointer.h"
#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "platform/program_end.h"

namespace tw {

// Only references are kept, so everything passed in must outlive the guard.
LeaveLabelGuard::LeaveLabelGuard(LabelSession &session, const WorkingFolder &folder, MessageBoxes &messages,
                                 Clock &clock, SaveForLater &saveForLater, const ProgramRun &run)
    : session_(session), folder_(folder), messages_(messages), clock_(clock), saveForLater_(saveForLater), run_(run)
{
}

QString LeaveLabelGuard::changesQuestion(const QString &templateName)
{
    return QStringLiteral("You have made changes to ") + templateName + QStringLiteral("\n\nDo you wish to save the changes?");
}

QString LeaveLabelGuard::savedLabelQuestion()
{
    return QStringLiteral("You have made change to a label you previously saved for\nprinting at a later time.\n\n"
                          "Do you wish to save your changes to this label");
}

void LeaveLabelGuard::saveSavedLabel()
{
    BusyPointer busy;
    // The save only starts here; the session's mark tells that it is done. The end of the run also
    // stops the wait, which could otherwise go on for a mark that never comes.
    if (saveForLater_.saveForLater())
        clock_.waitFor([&] { return run_.ended() || session_.savedForLaterMark(); });
}

bool LeaveLabelGuard::saveLayout()
{
    QString error;
    // False makes the caller refuse to leave, so the label stays open with its edits.
    if (saveit(session_, folder_, &error))
        return true;
    // Going on would throw the changes away.
    messages_.tell(QStringLiteral("The changes to %1 could not be saved:\n\n%2").arg(session_.editor.currentTemplate, error),
                   MessageBoxes::Icon::Warning);
    return false;
}

bool LeaveLabelGuard::mayLeave(Leaving leaving)
{
    using A = MessageBoxes::Answer;
    EditorState &ed = session_.editor;
    const bool program = leaving == Leaving::Program;

    if (ed.editingSavedLabel && session_.layoutChanged()) {
        if (program) {
            // With no Cancel to honour, the changed mark can go before the question; the other
            // branch must wait for the answer.
            session_.setLayoutUnchanged();
            if (messages_.ask(savedLabelQuestion(), MessageBoxes::Buttons::YesNo) == A::Yes)
                saveSavedLabel();
        } else {
            const A answer = messages_.ask(savedLabelQuestion(), MessageBoxes::Buttons::YesNoCancel);
            if (answer == A::Cancel)
                return false;
            session_.setLayoutUnchanged();
            if (answer == A::Yes)
                saveSavedLabel();
        }
        ed.editingSavedLabel = false;
    } else if (session_.layoutChanged()) {
        const A answer = messages_.ask(changesQuestion(ed.currentTemplate), MessageBoxes::Buttons::YesNoCancel);
        if (answer == A::Cancel)
            return false;
        // No skips the save and goes on; Yes goes on only once the save has succeeded.
        if (answer == A::Yes && !saveLayout())
            return false;
        if (program)
            session_.setLayoutUnchanged();
    }
    // Another label is coming, so the saved-label state goes even when nothing had changed and
    // nothing was asked. When the program ends, an unchanged saved label keeps it.
    if (!program)
        ed.editingSavedLabel = false;
    return true;
}

} // namespace tw
