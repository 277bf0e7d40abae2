#pragma once

// Configuration that lives outside the settings file: "tarnwick.conf" in the working folder,
// with command-line options over it ("--siteHost=host"; a bare "--authorMode" switches on,
// "--authorMode=false" off). Switches are off and texts empty unless configured, except
// `uploadTls`, which is on unless switched off. The upload password is kept only in the
// credential store.
//
// The file is read by a small reader of its own, not as an INI file, because the values are
// host names, paths, keys and notices that must arrive exactly as written:
// - one `key=value` a line; the key is what stands before the first "=", the value everything
//   after it, so "=", ",", ";", "#", "\", "&" and quotes inside a value are kept as they are;
// - spaces around the key and the value are dropped; a value wholly inside one pair of double
//   quotes loses that pair (`siteName="  Rolls  "` keeps its spaces, `a"b"` keeps its quotes);
// - blank lines, and lines whose first non-blank character is ";" or "#", are comments;
// - a section line "[General]" (as INI writers put at the top) is accepted and changes nothing;
// - LF or CR LF line ends, UTF-8 text, a byte-order mark at the start is passed over.
// A key the program does not know, any other section line, and a line without "=" each give one
// warning (naming the line, never its value, so that a mistyped secret is not shown).

#include "document/working_folder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tw {

struct Configuration
{
    // Shows the maker's maintenance commands; accepts unscrambled template pictures.
    bool authorMode = false;
    // Shows the "Vardell" print command.
    bool vardellCommand = false;
    // Prints large labels at the shifted sheet positions.
    bool shiftedLargeSheet = false;
    // Shortens the waits that cover no work to the work they cover (see wait_rules.h).
    bool quickStart = false;
    // Host name of the maker's web site; every site address is built from it.
    QString siteHost;
    // The web site's name as the texts show it.
    QString siteName;
    // The maker's e-mail address.
    QString supportAddress;
    // The maker's own text on the notices window.
    QString makerNotice;
    // The maker's server tools: the upload server, the server compared against, the login.
    QString uploadHost;
    QString compareHost;
    QString uploadUser;
    // Uploads use FTP with TLS and a checked certificate; "off" allows plain FTP.
    bool uploadTls = true;
    // The maker's private Ed25519 key file that signs a program release before it is sent.
    QString signingKeyFile;
    // The print queue to use, or "pdf" for PDF files in the working folder; empty: the system's
    // default printer.
    QString printer;
    // Base address of the update folder ("https://host/labels/newfiles/"); empty: built from
    // siteHost.
    QString updateUrl;
    // The maker's Ed25519 public key, base64 of its 32 bytes, that a downloaded program must be
    // signed with.
    QString updatePublicKey;
    // The folder uninstall refuses to empty (on Windows "C:\Tarnwick" whatever this says).
    QString protectedFolder;
    // Where the installer leaves its note naming the install source and the working folder.
    QString installerNote;

    // One line for each key that is not ours or is refused (a password in plain text), each
    // malformed line and each switch that is neither on nor off; shown once at start.
    QStringList warnings;
};

// The installer's note of a working folder: "c:\copied_from.txt" on Windows, "copied_from.txt"
// inside the working folder elsewhere, so that a start in one folder never reads or deletes
// the note made for another. The option "--installerNote=path" (or the file) names another.
QString defaultInstallerNotePath(const WorkingFolder &folder);

// Options of the start that are not configuration ("--working"): passed over without a warning.
bool isStartOption(const QString &key);

// One line of a key=value file read as described above (blank lines and comments left out):
// the configuration, and every other file of the working folder in the same form.
struct KeyValueLine
{
    enum class Kind {
        Entry,     // `key` and `value`, the value unquoted
        Section,   // a section line; `key` holds it as written, brackets included
        Malformed, // no "=", or nothing before it
    };
    Kind kind = Kind::Entry;
    int number = 0; // from 1
    QString key;
    QString value;
};
QList<KeyValueLine> readKeyValueLines(const QByteArray &text);

// Applies the lines of a configuration file, as described above, to `configuration`; later
// lines win. `fileName` only names the file in the warnings.
void applyConfigurationText(Configuration &configuration, const QByteArray &text,
                            const QString &fileName = QStringLiteral("tarnwick.conf"));
// Applies the "--key[=value]" options; other arguments, and the start's own options, are
// passed over.
void applyConfigurationOptions(Configuration &configuration, const QStringList &arguments);

// Reads the file (a missing file is no error) and then the options, later ones winning.
Configuration loadConfiguration(const WorkingFolder &folder, const QStringList &arguments);

} // namespace tw
