#pragma once

// The maker's list of templates set aside for later work: the file "setaside" in the working
// folder, one template name a line.

#include "document/working_folder.h"

#include <QString>

namespace tw {

// Adds the name as one more line; the same name may stand there more than once. The file is
// made when missing and rewritten whole, so a failed write leaves the old list as it was.
[[nodiscard]] bool setTemplateAside(const WorkingFolder &folder, const QString &templateName, QString *error = nullptr);

// Whether any line of the list is the name; a missing list holds none.
bool templateSetAside(const WorkingFolder &folder, const QString &templateName);

} // namespace tw
