/*
 * Builds the texts shown around saved labels and asks what to do with a changed one before a
 * command goes on. The check depends on editingSavedLabel and layoutChanged() in the session, and
 * clears the first after a Yes or No, so the next check passes without asking until it is set
 * again.
 */
#include "printing/saved_label_rules.h"

#include "platform/busy_pointer.h"

namespace tw {

QString savedLabelCountLine(SavedLabelKind kind, int total, int selected)
{
    return QStringLiteral("(%1)").arg(total)
        + (kind == SavedLabelKind::Small ? QStringLiteral("  Small Labels   ") : QStringLiteral("  Large Labels   "))
        + QStringLiteral("(%1 selected)").arg(selected);
}

QString savedWithoutTextureNote(const LabelDocument &document)
{
    if (!document.textureShown)
        return {};
    return QStringLiteral("Saved without its texture: the saved label prints on its background color.");
}

QString savedLabelChangeQuestion()
{
    return QStringLiteral("You have made change to a label you previously saved for\n"
                          "printing at a later time.\n\n"
                          "Do you wish to save your changes to this label");
}

bool savedLabelChangeCheckNeeded(const LabelSession &session)
{
    return session.editor.editingSavedLabel && session.layoutChanged();
}

bool runSavedLabelChangeCheck(LabelSession &session, MessageBoxes &messages, ChangeCheckForm form,
                              const std::function<void()> &saveForLater)
{
    if (!savedLabelChangeCheckNeeded(session))
        return true;
    const auto buttons = form == ChangeCheckForm::YesNo ? MessageBoxes::Buttons::YesNo : MessageBoxes::Buttons::YesNoCancel;
    const MessageBoxes::Answer answer = messages.ask(savedLabelChangeQuestion(), buttons);
    if (answer == MessageBoxes::Answer::Cancel)
        return false;
    // An empty saveForLater makes Yes act as No. The busy pointer lives in this block only, so it
    // spans the save and not the question before it.
    if (answer == MessageBoxes::Answer::Yes && saveForLater) {
        BusyPointer busy;
        saveForLater();
    }
    session.editor.editingSavedLabel = false;
    return true;
}

} // namespace tw
