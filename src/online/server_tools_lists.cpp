/*
 * Holds the list rules behind the server tools as functions that keep no state between calls.
 * Files are matched in three ways: by exact name in compareWithServer(), by name without its last
 * four characters in templateFilesOf(), and in upper case in edcSelection(). The selecting
 * functions return names in the order and spelling of the list they select from.
 */
#include "online/server_tools_lists.h"

#include "document/value_forms.h"
#include "document/site_links.h"

#include <QRegularExpression>
#include <QSet>

namespace tw {

namespace {

// Cuts four characters whatever they are: "ampico.twl" gives "ampico". Names of four characters or
// fewer give an empty text.
QString withoutEnding(const QString &name)
{
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

} // namespace

QList<FileEntry> serverTemplateList(const QString &templatesFolder)
{
    QList<FileEntry> entries = localPictures(templatesFolder);
    entries.removeIf([](const FileEntry &entry) { return entry.name.startsWith(QLatin1String("amp_s3_0")); });
    return entries;
}

// A name found on both sides with equal sizes appears in no list. With "a.twl" of 10 bytes here
// and 12 there, it goes into differInSize only.
TemplateComparison compareWithServer(const QList<FileEntry> &local, const QList<FileEntry> &remote)
{
    TemplateComparison result;
    for (const FileEntry &here : local) {
        // If the server lists a name twice, the first entry decides the size.
        const auto there = std::find_if(remote.begin(), remote.end(), [&](const FileEntry &e) { return e.name == here.name; });
        if (there == remote.end())
            result.hereNotOnServer.append(here.name);
        else if (there->size != here.size)
            result.differInSize.append(here.name);
    }
    for (const FileEntry &there : remote) {
        const bool known = std::any_of(local.begin(), local.end(), [&](const FileEntry &e) { return e.name == there.name; });
        if (!known)
            result.onServerNotHere.append(there.name);
    }
    return result;
}

// The names are reduced once into a set, then each file is reduced the same way and looked up.
QStringList templateFilesOf(const QStringList &files, const QStringList &names)
{
    QSet<QString> bases;
    for (const QString &name : names)
        bases.insert(withoutEnding(name));
    QStringList selected;
    for (const QString &file : files)
        if (bases.contains(withoutEnding(file)))
            selected.append(file);
    return selected;
}

QStringList edcSelection(const QStringList &files, QByteArrayView edcBytes)
{
    QSet<QString> wanted;
    // Any line end: the maker may have written the list by hand on any system.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString &line : decodeText(edcBytes).split(lineEnd, Qt::SkipEmptyParts))
        wanted.insert(line.toUpper());
    QStringList selected;
    for (const QString &file : files)
        if (wanted.contains(file.toUpper()))
            selected.append(file);
    return selected;
}

// The last marker counts, so "A - v1 - v2.5" gives "2.5"; the 4 is the length of " - v". Without a
// marker the first small "v" decides, and without that the result is empty.
QString versionTextFromCaption(const QString &caption)
{
    const qsizetype marker = caption.lastIndexOf(QLatin1String(" - v"));
    if (marker >= 0)
        return caption.mid(marker + 4);
    const qsizetype v = caption.indexOf(u'v');
    return v < 0 ? QString() : caption.mid(v + 1);
}

// updateEntryProblem() is the judge here; entries it has no objection to add no line.
QStringList namesTheUpdateSkips(const QList<FileEntry> &entries)
{
    QStringList lines;
    for (const FileEntry &entry : entries)
        if (const std::optional<QString> problem = updateEntryProblem(entry.name, entry.size))
            lines.append(entry.name + QStringLiteral(": ") + *problem);
    return lines;
}

// The whole text, port included, has to pass isPlainHostName() first. "host:2121" then gives
// "host" and 2121, and "host" alone gets the default port.
std::optional<HostAndPort> splitHostAndPort(const QString &text, int defaultPort)
{
    if (!isPlainHostName(text))
        return std::nullopt;
    HostAndPort result{text, defaultPort};
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0) {
        bool ok = false;
        const int port = text.mid(colon + 1).toInt(&ok);
        // "host:" is refused as well, because an empty port is not a number.
        if (!ok || port < 1 || port > 65535)
            return std::nullopt;
        result.host = text.left(colon);
        result.port = port;
    }
    return result;
}

} // namespace tw
