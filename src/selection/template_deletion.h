#pragma once

// "Delete Template": the three files of one template leave the templates folder, and the
// name leaves the template list once anything is gone.

#include "document/working_folder.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

class TemplateCatalogue;

// A name the folder listing could have given: not empty, no folder separators, no drive, not
// "." or "..". Anything else would make a path outside the templates folder.
bool isPlainTemplateName(const QString &name);

struct TemplateDeletion
{
    enum class Outcome {
        Deleted,        // every file there was is gone, the name has left the list
        PartlyDeleted,  // some files are gone, others could not be deleted; the name has left the list
        NothingDeleted, // no file could be deleted; the list is unchanged
        Refused,        // the template is in use or the name is no plain name; nothing was touched
    };
    Outcome outcome = Outcome::Refused;
    QStringList deleted;  // file names, in the order deleted
    QStringList failed;   // file names that are still there
    QString message;      // for the user, empty when all went well
};

// Why the template may not be deleted at all, before anything is asked: a name that is no
// plain name, or the template loaded in the editor. No value when it may.
std::optional<QString> deletionRefusal(const QString &name, const QString &loadedTemplate);

// Deletes the picture, the layout and the thumbnail, in that order; a file already missing
// is passed over. The template loaded in the editor is refused: a later layout save would
// otherwise leave a lone layout file behind.
TemplateDeletion deleteTemplate(const WorkingFolder &folder, const QString &name, const QString &loadedTemplate,
                                TemplateCatalogue &catalogue);

} // namespace tw
