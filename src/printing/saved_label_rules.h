#pragma once

// The rules around saved labels that need no window: the count lines of the saved-label
// window and the change check that protects the edits of a saved label.

#include "printing/saved_label_file.h"

#include "platform/message_boxes.h"

#include <functional>

namespace tw {

// "(12)  Small Labels   (0 selected)"
QString savedLabelCountLine(SavedLabelKind kind, int total, int selected);

QString savedLabelChangeQuestion();

// A saved label keeps no texture (its file has no line for one): what the editor panel's
// hint line says after a label that shows a texture was saved for later. Empty for a label
// without one.
QString savedWithoutTextureNote(const LabelDocument &document);

enum class ChangeCheckForm { YesNo, YesNoCancel };

// Only a changed label that came from a saved label is asked about.
bool savedLabelChangeCheckNeeded(const LabelSession &session);

// The saved-label change check: asks whether to save the changed saved label again for later
// printing. Yes runs `saveForLater` (under the hourglass); Yes and No clear
// editingSavedLabel. Returns whether the calling command may go on: false only on Cancel,
// which leaves everything as it was.
bool runSavedLabelChangeCheck(LabelSession &session, MessageBoxes &messages, ChangeCheckForm form,
                              const std::function<void()> &saveForLater);

} // namespace tw
