#pragma once

// The files start-up looks after: the installer's note, the template files older versions
// left behind, the data folders, and the version texts the windows show.

#include "document/working_folder.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

// "7.92": the minor version with the revision written straight after it.
QString versionNumberText();
// "Tarnwick - v7.92"
QString mainWindowCaption();
// "Version 7.92"
QString splashVersionText();

// The installer's note: the folder the program was installed from and the installation
// folder, separated by a comma or a line end.
struct InstallerNote
{
    QString installSource;
    QString installFolder;
};

// No value when the note cannot be read. An item the note lacks is empty.
std::optional<InstallerNote> readInstallerNote(const QString &path);

// Where the import finds "templates" and "sigs": on Windows the drive root of the install
// source ("D:\setup\" gives "D:\"); elsewhere the install-source folder itself.
QString sourceRootOf(const QString &installSource);

// The file names, in the templates folder, that older versions installed and that go at
// every start.
QStringList obsoleteTemplateFiles();
// Deletes them; a file that is not there, or cannot go, is passed over.
void removeObsoleteTemplateFiles(const QString &templatesFolder);

// The folders for saved labels and signatures; each one that cannot be entered is made.
// False when one of them could not be made.
[[nodiscard]] bool ensureDataFolders(const WorkingFolder &folder);

} // namespace tw
