#pragma once

// Makes a working folder the way the installation does: the settings file with its start
// count at -1 (so that the first start imports the library), the data folders, the pictures
// and help pages of the working folder, and the installer's note that tells the first start
// where the medium is. `tarnwick-setup` and a start that finds no working folder both make
// one here.

#include <QString>

namespace tw {

struct SetupRequest
{
    QString medium;     // holds "templates/" and "sigs/"
    QString workfiles;  // the working folder's own files: "bg/", "instructions/", pictures
    QString working;    // the folder to make
    QString note;       // where the installer's note goes
    bool force = false; // replace an existing settings file
    // The working folder the note names, when `working` is where it is made before it is
    // moved into place; empty: `working`.
    QString namedWorking;
};

struct SetupResult
{
    bool ok = false;
    QString error;
};

SetupResult runSetup(const SetupRequest &request);

// Makes the absent or empty folder `request.working` complete or not at all: it is made in a
// scratch folder beside it and moved into place once the settings file is in, so that a start
// broken off half way leaves no half-made working folder that would be refused afterwards.
// A note inside the working folder goes with it.
SetupResult makeWorkingFolder(const SetupRequest &request);

// The folder that holds "medium" and "workfiles" beside an installed or built program:
// "../share/tarnwick" after an install, ".." in the build tree. Empty when neither holds them.
QString findDataRoot(const QString &programFolder);

} // namespace tw
