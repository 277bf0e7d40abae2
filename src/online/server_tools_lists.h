#pragma once

// The rules of the maker's server tools that need no window: which local templates go into
// the server's list, how the local library compares with the server's, which files a
// comparison or the maker's "edc.txt" selects, and the version text of a release.

#include "online/update_lists.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

// The pictures of the templates folder that belong on the server: names containing ".twl"
// (case-sensitive), except the "amp_s3_0" pictures, which the maker keeps to himself; with
// their lengths, in name order.
QList<FileEntry> serverTemplateList(const QString &templatesFolder);

struct TemplateComparison
{
    QStringList hereNotOnServer; // "Files HERE not on Server"
    QStringList onServerNotHere; // "Files ON SERVER not here."
    QStringList differInSize;    // "Files that Differ in SIZE"
};

// Names compare exactly, case included: "Ampico.twl" on the server and "ampico.twl" here
// are two different files, one in each of the first two lists. A local name whose first
// equal server name has another size goes into the third.
TemplateComparison compareWithServer(const QList<FileEntry> &local, const QList<FileEntry> &remote);

// The files of `files` that belong to the templates named: equal to a name once the last
// four characters of both are taken off, so a picture's name selects its layout and
// thumbnail too.
QStringList templateFilesOf(const QStringList &files, const QStringList &names);

// The files of `files` named by the lines of "edc.txt", compared in upper case.
QStringList edcSelection(const QStringList &files, QByteArrayView edcBytes);

// The version text in a main window caption: what follows its last " - v" ("Tarnwick -
// v3.21" gives "3.21"); a caption without one gives what follows its first "v".
QString versionTextFromCaption(const QString &caption);

// The names of the list that the online update would pass over, each with the reason, as
// "name: reason" lines.
QStringList namesTheUpdateSkips(const QList<FileEntry> &entries);

// "host" or "host:port" split into its parts; no value when the text is not a plain host
// name with an optional port from 1 to 65535.
struct HostAndPort
{
    QString host;
    int port = 21;
};
std::optional<HostAndPort> splitHostAndPort(const QString &text, int defaultPort = 21);

} // namespace tw
