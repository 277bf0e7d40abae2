#pragma once

// "Edit Selected Label" between the saved labels and the editor: the saved labels hand the
// editor a request, the editor loads its template and then has the saved labels put the saved
// label into it. The editor reaches the saved labels only through SavedLabelEdits.

#include "printing/saved_label_file.h"

#include <QMetaType>
#include <QString>

namespace tw {

// What "Edit Selected Label" hands to the loader: the template to load, the saved label
// (already read, so that a file that cannot be read never gets as far as the loader) and the
// label's own size.
struct SavedLabelEditRequest
{
    QString templateName;
    QString path;
    SavedLabel label;
    double heightMm = 0;
    double widthMm = 0;
};

class SavedLabelEdits
{
public:
    // The loader has run for an edit request: puts the saved label into the editor, or, when
    // the template could not be loaded, tells so and shows the saved labels again. The result
    // says whether the saved signature came back and where the canvas is to show it.
    virtual AppliedSavedLabel finishEdit(const SavedLabelEditRequest &request, bool loaded) = 0;

protected:
    ~SavedLabelEdits() = default;
};

} // namespace tw

Q_DECLARE_METATYPE(tw::SavedLabelEditRequest)
