#pragma once

// Makes a working folder the way the installation does: the settings file with its start
// count at -1 (so that the first start imports the library), the data folders, the pictures
// and help pages of the working folder, and the installer's note that tells the first start
// where the medium is.

#include "utilities/working_folder_setup.h"

#include <QString>
#include <QStringList>

namespace tw::setup {

using tw::findDataRoot;
using tw::runSetup;
using tw::SetupRequest;
using tw::SetupResult;

// Puts `updatePublicKey=KEY` into the working folder's configuration file "tarnwick.conf",
// in place of a line that sets it already, or after the other lines; the rest of the file
// stays as it was. The key must be the base64 of a 32-byte Ed25519 public key, so that
// nothing else can reach the file through it.
SetupResult writeUpdateKey(const QString &working, const QString &keyBase64);

} // namespace tw::setup
