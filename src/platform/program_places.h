#pragma once

// Where the program stands on this machine when it starts: the folder it was started in, the
// user's home and configuration folders, and its own file. The start finds the working folder
// from them; tests hand in folders of their own.

#include <QString>

namespace tw {

struct ProgramPlaces
{
    QString currentFolder;
    QString homeFolder;
    // The user's configuration folder: $XDG_CONFIG_HOME when it names a folder, else
    // ~/.config (on Windows the system's place for it).
    QString configFolder;
    // The program's own file; the installed medium lies beside its folder.
    QString programFile;

    QString programFolder() const;
};

// The places of this process, read from the system.
ProgramPlaces systemProgramPlaces();

} // namespace tw
