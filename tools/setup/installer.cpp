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

// The note is read as two items split at a comma or a line end, in the program's 8-bit text:
// a path it cannot carry whole is refused here rather than misread at the first start.
QString notePathProblem(const QString &path)
{
    if (path.contains(QLatin1Char(',')) || path.contains(QLatin1Char('\r')) || path.contains(QLatin1Char('\n')))
        return QStringLiteral("the path %1 holds a comma or a line break, which the installer's note cannot carry")
            .arg(path);
    if (decodeText(encodeText(path)) != path)
        return QStringLiteral("the path %1 holds characters the installer's note cannot carry").arg(path);
    return {};
}

// Copies the regular files below `from` into `to`, replacing files of the same name. Links
// are not followed, so a link on the medium cannot pull files from elsewhere into the
// working folder.
bool copyTree(const QString &from, const QString &to, QString *error)
{
    QDirIterator it(from, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (info.isSymLink())
            continue;
        const QString relative = QDir(from).relativeFilePath(file);
        const QString target = QDir(to).filePath(relative);
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            *error = QStringLiteral("cannot make the folder %1").arg(QFileInfo(target).absolutePath());
            return false;
        }
        QString why;
        const auto bytes = readWholeFile(file, &why);
        if (!bytes || !writeFileAtomically(target, *bytes, &why)) {
            *error = QStringLiteral("cannot copy %1 to %2: %3").arg(file, target, why);
            return false;
        }
    }
    return true;
}

Settings installedSettings()
{
    Settings s;
    s.runCount = -1; // the first start imports the library when it reads -1
    s.noticesAccepted = 0;
    s.showPrinterSetup = 0;
    s.inkWarningOff = 0;
    s.foldoverEdge = QStringLiteral("-1");
    s.lastTemplate = QStringLiteral("_generic2");
    s.lineAroundLabel = QStringLiteral("1");
    return s;
}

} // namespace

SetupResult runSetup(const SetupRequest &request)
{
    if (request.medium.isEmpty() || request.working.isEmpty() || request.workfiles.isEmpty()
        || request.note.isEmpty())
        return failure(QStringLiteral("the medium, the working files, the working folder and the note must all be named"));
    const QString medium = absolute(request.medium);
    const QString workfiles = absolute(request.workfiles);
    const QString working = absolute(request.working);
    const QString note = absolute(request.note);

    if (!isFolder(QDir(medium).filePath(QStringLiteral("templates"))))
        return failure(QStringLiteral("%1 is no installation medium: it has no templates folder").arg(medium));
    if (!isFolder(workfiles))
        return failure(QStringLiteral("the working files %1 are not there").arg(workfiles));
    if (working == medium || working.startsWith(medium + QLatin1Char('/')) || working == workfiles
        || working.startsWith(workfiles + QLatin1Char('/')))
        return failure(QStringLiteral("the working folder %1 must lie outside the installation files").arg(working));
    for (const QString &path : {medium, working})
        if (const QString problem = notePathProblem(path); !problem.isEmpty())
            return failure(problem);
    if (QFileInfo::exists(working) && !isFolder(working))
        return failure(QStringLiteral("%1 exists and is not a folder").arg(working));

    // A working folder with settings belongs to a user: it is never overwritten unasked.
    const WorkingFolder folder(working);
    const QString settings = folder.settingsFile();
    if (QFileInfo::exists(settings) && !request.force)
        return failure(QStringLiteral("%1 already holds a settings file (twl.ini); give --force to replace it and "
                                      "import the library again at the next start")
                           .arg(working));

    for (const QString &name : {WorkingFolder::smallLabelsName(), WorkingFolder::largeLabelsName(),
                                WorkingFolder::signaturesName(), WorkingFolder::templatesName(),
                                WorkingFolder::texturesName(), WorkingFolder::instructionsName()}) {
        const QString path = folder.file(name);
        if (!QDir().mkpath(path))
            return failure(QStringLiteral("cannot make the folder %1").arg(path));
    }
    QString error;
    if (!copyTree(workfiles, working, &error))
        return failure(error);

    if (!QDir().mkpath(QFileInfo(note).absolutePath()))
        return failure(QStringLiteral("cannot make the folder of the installer's note %1").arg(note));
    LineWriter noteLines;
    noteLines.text(medium).text(working);
    if (!writeFileAtomically(note, noteLines.bytes(), &error))
        return failure(QStringLiteral("cannot write the installer's note %1: %2").arg(note, error));

    // The settings file comes last: its presence says the working folder is complete.
    if (!writeSettings(settings, installedSettings(), &error))
        return failure(QStringLiteral("cannot write %1: %2").arg(settings, error));
    return SetupResult {true, {}};
}

SetupResult writeUpdateKey(const QString &working, const QString &keyBase64)
{
    const QString key = keyBase64.trimmed();
    if (!decodePublicKey(key))
        return failure(QStringLiteral("the update key must be the base64 of a 32-byte Ed25519 public key"));
    if (!isFolder(working))
        return failure(QStringLiteral("the working folder %1 is not there").arg(working));
    const QString path = WorkingFolder(absolute(working)).configurationFile();
    QByteArray text;
    if (QFileInfo::exists(path)) {
        const auto bytes = readWholeFile(path);
        if (!bytes)
            return failure(QStringLiteral("cannot read %1").arg(path));
        text = *bytes;
    }
    const QByteArray lineEnd = text.isEmpty() || text.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    const QByteArray setting = "updatePublicKey=" + key.toLatin1();
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    bool replaced = false;
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf('=');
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

QString findDataRoot(const QString &programFolder)
{
    const QDir here(programFolder);
    for (const char *candidate : {"../share/tarnwick", ".."}) {
        const QString root = QDir::cleanPath(here.filePath(QString::fromLatin1(candidate)));
        if (isFolder(root + QStringLiteral("/medium/templates")) && isFolder(root + QStringLiteral("/workfiles")))
            return root;
    }
    return {};
}

} // namespace tw::setup
