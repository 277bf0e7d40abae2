#pragma once

// Makes a working folder the way the installation does: the settings file with its start
// count at -1 (so that the first start imports the library), the data folders, the pictures
// and help pages of the working folder, and the installer's note that tells the first start
// where the medium is.

#include <QString>
#include <QStringList>

namespace tw::setup {

struct SetupRequest
{
    QString medium;    // holds "templates/" and "sigs/"
    QString workfiles; // the working folder's own files: "bg/", "instructions/", pictures
    QString working;   // the folder to make
    QString note;      // where the installer's note goes
    bool force = false; // replace an existing settings file
};

struct SetupResult
{
    bool ok = false;
    QString error;
};

SetupResult runSetup(const SetupRequest &request);

// Puts `updatePublicKey=KEY` into the working folder's configuration file "tarnwick.conf",
// in place of a line that sets it already, or after the other lines; the rest of the file
// stays as it was. The key must be the base64 of a 32-byte Ed25519 public key, so that
// nothing else can reach the file through it.
SetupResult writeUpdateKey(const QString &working, const QString &keyBase64);

// The folder that holds "medium" and "workfiles" beside an installed or built program:
// "../share/tarnwick" after an install, ".." in the build tree. Empty when neither holds them.
QString findDataRoot(const QString &programFolder);

} // namespace tw::setup
