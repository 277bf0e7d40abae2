#pragma once

// The lists the online update works from: the server's list of template pictures
// ("files.txt"), its version file, the local pictures, and what comparing them offers.
// The maker's tools write the same lists and use the same name rule, so that they never put
// a name on the server that the update would pass over.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <ostream>

namespace tw {

// No template file on the server is this large; a size at or above it is refused.
inline constexpr qint64 maxUpdateFileSize = 64LL * 1024 * 1024;

// Why a server entry cannot become a file of the working folder; no value when it can.
// A name must be a plain file name ending ".twl": letters, digits, "_", "-", ".", "&" and
// blanks only (none first), no "..", not a device name (CON, NUL, COM1, ...), and no "(", since a display
// item's name ends at its first "(". The size must be a whole number below maxUpdateFileSize.
std::optional<QString> updateNameProblem(QStringView name);
std::optional<QString> updateEntryProblem(QStringView name, qint64 size);
inline bool isAcceptedUpdateName(QStringView name) { return !updateNameProblem(name); }

struct FileEntry
{
    QString name;
    qint64 size = 0;

    bool operator==(const FileEntry &) const = default;
};

// For test messages.
inline void PrintTo(const FileEntry &entry, std::ostream *out)
{
    *out << entry.name.toStdString() << ',' << entry.size;
}

struct RemoteList
{
    QList<FileEntry> entries;
    // Entries passed over because their name or size is not accepted, as "name: reason", in
    // the list's order.
    QStringList refused;
};

// Items are separated by commas or line ends; blanks around an item are ignored and a
// double-quoted item is taken without its quotes; every two items form a name and a size.
// A size that is not all digits, and an odd item at the end, make the entry skipped.
RemoteList readFilesList(QByteArrayView bytes);
// One line per entry: the name, ",", the size in digits, CR LF.
QByteArray writeFilesList(const QList<FileEntry> &entries);

// The version file: the version text on line 1, the program's length on line 2 (" 123 ").
struct VersionFile
{
    QString versionText;
    double version = 0;
    qint64 programLength = 0;
};

// A program length at or above this is no length (and beyond what an integer holds).
inline constexpr qint64 maxVersionFileLength = 1LL << 53;

// No value when line 1 is not a number or line 2 is not a whole number from 0 below
// maxVersionFileLength.
std::optional<VersionFile> readVersionFile(QByteArrayView bytes);
QByteArray writeVersionFile(const QString &versionText, qint64 programLength);

// Version texts compare as decimal numbers ("7.92" is below "7.921" and above "7.9").
bool isNewerVersion(double serverVersion, const QString &programVersion);

// Every file of the templates folder whose name contains ".twl" (case-sensitive), with its
// length, in name order.
QList<FileEntry> localPictures(const QString &templatesFolder);

// "base (nk)": the base name is the file name without its last four characters.
QString displayItem(const QString &fileName, qint64 n);
// The text before an item's first "(", without surrounding blanks.
QString itemBaseName(const QString &item);

struct TemplateOffer
{
    QStringList updated; // display items, in the server list's order
    QStringList added;   // "New Templates"
};

// New: no local name equals the remote one when both are in upper case; n is the whole
// part of remote size / 1000, plus 3. Updated: the first local name exactly equal has a
// different size; n is the whole part of local size / 1000, plus 2. A name equal only when
// case is ignored is neither.
TemplateOffer compareTemplates(const QList<FileEntry> &local, const QList<FileEntry> &remote);

} // namespace tw
