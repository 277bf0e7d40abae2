#pragma once

// Which folder the program works in. In this order: the folder named by "--working DIR" (or
// "--working=DIR"); else the start folder when it holds a settings file; else the folder
// remembered from the last start ("tarnwick/working-folder" in the user's configuration
// folder, one line); else "Tarnwick" in the home folder. A folder that is not there or is
// empty is made as the installation makes one; a folder that holds other files but no
// settings file is never touched.
//
// The remembered line is outside input: it is only ever taken as the path of a folder, made
// absolute and cleaned, and refused when it is not one line of an absolute path.

#include "platform/program_places.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

// "--working DIR" or "--working=DIR"; the last one given wins. `given` with an empty folder
// when the option has no folder after it.
struct WorkingFolderOption
{
    bool given = false;
    QString folder;
};
WorkingFolderOption workingFolderOption(const QStringList &arguments);

// The options the program was started with (its arguments after its own name), as a start
// of it in another folder (after an update, or in another working folder) is to be given
// them: all of them, in their order, with the folder of --working and the file of
// --installerNote (either form, "--key=value" or "--key value") made absolute from
// `startFolder`.
QStringList restartArguments(const QStringList &arguments, const QString &startFolder);

// The arguments for starting the program again in `folder`: every other option as it was,
// "--working=FOLDER" in place of any earlier one.
QStringList argumentsForFolder(const QStringList &arguments, const QString &folder);

enum class FolderSource { Option, StartFolder, Remembered, Default };

struct WorkingFolderChoice
{
    QString folder; // absolute and cleaned
    FolderSource source = FolderSource::Default;
};

// "~/Tarnwick"
QString defaultWorkingFolder(const QString &homeFolder);
// "CONFIG/tarnwick/working-folder"
QString rememberedFolderFile(const QString &configFolder);

// The remembered folder, or nothing when the file is missing, is not one line of an absolute
// path, or is too long to be one.
std::optional<QString> readRememberedFolder(const QString &file);
// Writes `folder` as the file's one line (LF, UTF-8), making its folder when needed.
[[nodiscard]] bool rememberWorkingFolder(const QString &file, const QString &folder, QString *error = nullptr);

WorkingFolderChoice chooseWorkingFolder(const WorkingFolderOption &option, const ProgramPlaces &places);

enum class FolderState {
    Working,           // holds the settings file
    Absent,            // to be made
    Empty,             // to be filled
    NotAWorkingFolder, // holds other files, or cannot be read: left alone
    NotAFile,          // the path names a file, not a folder
};
FolderState folderState(const QString &folder);
inline bool isToBeMade(FolderState state) { return state == FolderState::Absent || state == FolderState::Empty; }

// Why a folder is left alone ("The folder F is not a Tarnwick working folder: ...").
QString folderLeftAloneText(const QString &folder, FolderState state);
// The start's message for a folder that is left alone, saying what to do instead.
// `rememberedIn` names the file a remembered folder came from.
QString folderLeftAloneMessage(const WorkingFolderChoice &choice, FolderState state, const QString &rememberedIn);

} // namespace tw
