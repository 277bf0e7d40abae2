#include "utilities/working_folder_setup.h"

#include "document/settings_file.h"
#include "document/value_forms.h"
#include "document/working_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tw {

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
    const QString named = request.namedWorking.isEmpty() ? working : absolute(request.namedWorking);
    for (const QString &path : {medium, named})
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
    noteLines.text(medium).text(named);
    if (!writeFileAtomically(note, noteLines.bytes(), &error))
        return failure(QStringLiteral("cannot write the installer's note %1: %2").arg(note, error));

    // The settings file comes last: its presence says the working folder is complete.
    if (!writeSettings(settings, installedSettings(), &error))
        return failure(QStringLiteral("cannot write %1: %2").arg(settings, error));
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

SetupResult makeWorkingFolder(const SetupRequest &request)
{
    const QString working = absolute(request.working);
    const QFileInfo info(working);
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent))
        return failure(QStringLiteral("cannot make the folder %1").arg(QDir::toNativeSeparators(parent)));
    // The scratch folder is this start's own; a start broken off leaves only a hidden folder
    // of that kind behind, never a working folder without its settings file.
    QTemporaryDir scratch(QDir(parent).filePath(QStringLiteral(".") + info.fileName() + QStringLiteral("-making-XXXXXX")));
    if (!scratch.isValid())
        return failure(QStringLiteral("cannot make a folder in %1: %2").arg(QDir::toNativeSeparators(parent), scratch.errorString()));
    SetupRequest inScratch = request;
    inScratch.working = scratch.path();
    inScratch.namedWorking = working;
    const WorkingFolder final(working);
    if (absolute(request.note) == absolute(final.installerNote()))
        inScratch.note = WorkingFolder(scratch.path()).installerNote();
    if (const SetupResult made = runSetup(inScratch); !made.ok)
        return made;
    // A scratch folder is the owner's alone; the working folder is made as any other folder.
    QFile::setPermissions(scratch.path(), QFile::permissions(parent) | QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner);
    // An empty folder of that name gives way to the full one.
    if (QFileInfo(working).isDir() && !QDir().rmdir(working))
        return failure(QStringLiteral("cannot replace the empty folder %1").arg(QDir::toNativeSeparators(working)));
    if (!QDir().rename(scratch.path(), working))
        return failure(QStringLiteral("cannot move the new working folder into place at %1").arg(QDir::toNativeSeparators(working)));
    scratch.setAutoRemove(false);
    return SetupResult {true, {}};
}

} // namespace tw
