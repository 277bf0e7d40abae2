/*
 * Puts the update key into a working folder's configuration file by reading it whole, editing its
 * lines in memory and writing it back atomically. Key and folder are checked first, so a refused
 * call changes nothing.
 */
#include "setup/installer.h"

#include "document/working_folder.h"
#include "document/value_forms.h"
#include "document/settings_file.h"
#include "online/signature_check.h"
#include "document/configuration.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace tw::setup {

namespace {

SetupResult failure(const QString &why) { return SetupResult {false, why}; }

QString absolute(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

bool isFolder(const QString &path) { return QFileInfo(path).isDir(); }

} // namespace

SetupResult writeUpdateKey(const QString &working, const QString &keyBase64)
{
    const QString key = keyBase64.trimmed();
    if (!decodePublicKey(key))
        return failure(QStringLiteral("the update key must be the base64 of a 32-byte Ed25519 public key"));
    if (!isFolder(working))
        return failure(QStringLiteral("the working folder %1 is not there").arg(working));
    const QString path = WorkingFolder(absolute(working)).configurationFile();
    QByteArray text;
    // A missing file counts as empty and is created; an unreadable one is an error, since going on
    // would replace its contents.
    if (QFileInfo::exists(path)) {
        const auto bytes = readWholeFile(path);
        if (!bytes)
            return failure(QStringLiteral("cannot read %1").arg(path));
        text = *bytes;
    }
    // One CR LF anywhere makes the whole output CR LF, as does an empty file.
    const QByteArray lineEnd = text.isEmpty() || text.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    const QByteArray setting = "updatePublicKey=" + key.toLatin1();
    QList<QByteArray> lines = text.split('\n');
    // Splitting "a=1\n" gives "a=1" and an empty piece, which would otherwise become a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    bool replaced = false;
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf('=');
        // Spaces around the name are ignored. The loop runs on after a match, so repeated settings
        // all receive the new key.
        if (eq > 0 && line.left(eq).trimmed() == "updatePublicKey") {
            line = setting;
            replaced = true;
        }
    }
    if (!replaced)
        lines << setting;
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + lineEnd;
    QString error;
    if (!writeFileAtomically(path, out, &error))
        return failure(QStringLiteral("cannot write %1: %2").arg(path, error));
    return SetupResult {true, {}};
}

} // namespace tw::setup
