#pragma once

// Where the update folder is and what this platform's release is called in it. One update
// folder serves every platform: the Windows release keeps the old names ("version.txt",
// "newprog.exe"), every other platform has its own version file and program beside it, each
// program with its signature file (the program's name + ".sig") and its version signature
// (+ ".vsig"), which installations from this version on require.

#include <QString>
#include <QUrl>

namespace tw {

enum class ReleasePlatform { Windows, Linux, MacOS };

ReleasePlatform currentReleasePlatform();

struct ReleaseNames
{
    QString versionFile;      // fetched from the server and kept as the local version file
    QString savedVersionFile; // the local version file kept aside during a check
    QString program;          // the new program, as the server and the working folder name it
    QString signature;        // program + ".sig"
    QString replacer;         // the companion that puts a new program in place
    QString versionSignature; // program + ".vsig": the signature that binds the version to it
};

ReleaseNames releaseNames(ReleasePlatform platform);
// The companion installed beside the program file ("tarnwick-replace", "rs.exe" on Windows).
QString replacerBeside(const QString &programFile, ReleasePlatform platform = currentReleasePlatform());
inline ReleaseNames currentReleaseNames() { return releaseNames(currentReleasePlatform()); }

// The update folder: `updateUrl` when configured (an http:// or https:// address with a
// host; a missing final "/" is added), else "https://" + siteHost + "/labels/newfiles/".
// An empty URL when neither gives a usable address.
QUrl updateFolderUrl(const QString &siteHost, const QString &updateUrl);
// A file of the update folder; the name has passed the update name rule (or is one of the
// release names), so it is a plain file name.
QUrl updateFileUrl(const QUrl &folder, const QString &fileName);

} // namespace tw
