#pragma once

// "Uninstall": removes what the program added to its working folder after the installation,
// so that the system's own uninstaller can finish. It touches only the working folder and its
// "small", "large", "templates" and "bg" folders and the online update's "update_downloads",
// never follows a symbolic link and never removes a folder other than "small", "large" and
// "update_downloads".

#include "document/working_folder.h"
#include "online/release_names.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tw {

// Whether a file of "templates" stays: its name occurs, case-sensitively, anywhere inside
// the text of the installed templates (so "note.gif" stays, as part of "88-note.gif").
bool keptInTemplates(const QString &fileName);
// Whether a file of "bg" stays: its name occurs inside one of "texture01.gif" to
// "texture10.gif" (so "re01.gif" stays).
bool keptInTextures(const QString &fileName);
// Whether a file of the working folder itself stays: its name in lower case occurs inside
// the blank-separated text of the installed files, this platform's program names, its
// version file ("version-linux.txt") and "tarnwick.conf" among them.
bool keptInWorkingFolder(const QString &fileName);

enum class UninstallRefusal {
    None,
    ProtectedFolder,  // the folder the maker keeps the program in
    Unresolved,       // the working folder or the protected folder cannot be resolved
    NotWorkingFolder, // no "twl.ini": this is not a working folder at all
};

// `protectedFolder` is "C:\Tarnwick" on Windows and the configuration's `protectedFolder`
// elsewhere (empty: none). The two are compared as the folders they are, links resolved
// (a link to the working folder is the working folder), case included; when either cannot
// be resolved (a protected folder that does not exist, a link that leads nowhere) the
// uninstall is refused rather than risked.
UninstallRefusal uninstallRefusal(const WorkingFolder &folder, const QString &protectedFolder);
// The platform's protected folder: "C:\Tarnwick" on Windows, else the configured one.
QString protectedFolderFor(const QString &configured);

// The saved labels the uninstall deletes: the plain files of "small" and "large" (none of a
// folder that is a link).
struct SavedLabelCount
{
    int small = 0;
    int large = 0;
};
SavedLabelCount savedLabelsToDelete(const WorkingFolder &folder);

QString uninstallFirstQuestion();
// Names how many saved labels go with the program.
QString uninstallSecondQuestion(SavedLabelCount labels);
QString uninstallRefusalMessage(UninstallRefusal refusal, const WorkingFolder &folder, const QString &protectedFolder = {});

struct UninstallOutcome
{
    int deleted = 0;
    // Paths relative to the working folder ("templates/x.twl", "small/") that are still there,
    // each for its own reason: a delete that failed, a link left alone, the user's own files.
    QStringList notDeleted;
    QStringList linksLeft;
    QStringList userFilesKept;
};

// The closing message: that the files are gone or which could not be deleted, what was left
// and why, and how to finish the uninstall on this platform (the Control Panel on Windows,
// the system's package manager elsewhere).
QString uninstallClosingMessage(const UninstallOutcome &outcome, ReleasePlatform platform = currentReleasePlatform());

class Uninstall
{
public:
    // `remove` deletes one file: the file system's own remove unless a test says otherwise.
    explicit Uninstall(const WorkingFolder &folder, std::function<bool(const QString &path)> remove = {});

    // Deletes the saved labels with their folders "small" and "large", the added templates
    // and textures, what an update cut short left in "update_downloads" with the folder, and
    // the added files of the working folder. Each folder is listed once, before anything in
    // it is deleted.
    UninstallOutcome run();

private:
    // Empties a folder that is the program's own and removes it.
    void removeWholeFolder(const QString &name, UninstallOutcome &outcome);
    void noteWhatStays(UninstallOutcome &outcome) const;
    void removeFilesOf(const QString &folder, const std::function<bool(const QString &)> &kept, UninstallOutcome &outcome);

    WorkingFolder folder_;
    std::function<bool(const QString &)> remove_;
};

} // namespace tw
