#pragma once

// The files start-up looks after: the installer's note, the template files older versions
// left behind, the data folders, and the version texts the windows show.

#include "document/working_folder.h"

#include "document/template_catalogue.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

// "7.92": the minor version with the revision written straight after it.
QString versionNumberText();
// "Tarnwick - v7.92", and " - FOLDER" after it when the working folder is not the default one
// (`shownFolder` then names it).
QString mainWindowCaption(const QString &shownFolder = {});
// The caption of a run whose settings could not be read: "Tarnwick", with the folder as above.
QString plainCaption(const QString &shownFolder = {});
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

// Why a template's picture cannot be shown at start ("it is not in the template picture
// format"), or nothing when it can: the loader's strict decoding, done in memory, and a picture
// that the decoded bytes really hold.
std::optional<QString> brokenPicture(const WorkingFolder &folder, const QString &templateName, bool authorMode);

// The template the start opens. When the last template (or "_generic2" standing in for it)
// cannot be shown, the first of "_generic2" and then the list that can; `broken` names each
// picture file passed over with why. Nothing passed over: the start loads the last template as
// ever (the loader's own fall-back and messages).
struct StartTemplate
{
    QString name; // empty: none can be shown
    QStringList broken;
};
StartTemplate startTemplate(const WorkingFolder &folder, const TemplateCatalogue &catalogue,
                            const QString &lastTemplate, bool authorMode);
// What the start tells when it passed over a broken template.
QString brokenTemplatesMessage(const StartTemplate &start);

} // namespace tw
