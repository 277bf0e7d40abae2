#pragma once

// Configuration that lives outside the settings file: "tarnwick.conf" in the working folder
// (an INI file, keys named as below), with command-line options over it ("--siteHost=host",
// a bare "--authorMode" switches on, "--authorMode=false" off). Switches are off and texts
// empty unless configured; the upload password is kept only in the credential store.

#include <QString>
#include <QStringList>

namespace tw {

struct Configuration
{
    bool authorMode = false;
    bool vardellCommand = false;
    bool shiftedLargeSheet = false;
    QString siteHost;
    QString siteName;
    QString supportAddress;
    QString makerNotice;
    QString uploadHost;
    QString compareHost;
    QString uploadUser;
    // Where the installer leaves its note naming the install source and the working folder.
    QString installerNote;

    // Keys that were given but are not ours, or are refused (a password in plain text).
    QStringList warnings;
};

QString configurationPath(const QString &workingFolder);
// The installer's note: "c:\copied_from.txt" on Windows, "tarnwick/copied_from.txt" in the
// user's configuration folder elsewhere. The note is needed before the working folder is
// known, so besides this default only an option ("--installerNote=path") can move it.
QString defaultInstallerNotePath();

// Reads the file (a missing file is no error) and then the options, later ones winning.
Configuration loadConfiguration(const QString &workingFolder, const QStringList &arguments);

} // namespace tw
