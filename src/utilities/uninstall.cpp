#include "utilities/uninstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {

// The templates the installation brings, each name followed by a blank; the test is a plain
// "occurs inside", as it always was.
const QString installedTemplates = QStringLiteral(
    "_generic2.gif _generic2.twl _generic2.txc 88-note.twl 88-note.gif 88-note.txc capitol.gif capitol.twl "
    "capitol.txc melodee.gif melodee.twl melodee.txc aguila.gif aguila.twl aguila.txc amp_s1_321.gif amp_s1_321.twl "
    "amp_s1_321.txc ");

// The working folder's own files: the Windows names, then this program's names on the other
// platforms and its configuration file.
const QStringList installedWorkingFiles = {
    QStringLiteral("bg3.gif"),      QStringLiteral("blank_white.gif"),  QStringLiteral("blank.gif"),
    QStringLiteral("offset.amt"),   QStringLiteral("print_all.exe"),    QStringLiteral("twl.ini"),
    QStringLiteral("tarnwick.exe"), QStringLiteral("rs.exe"),           QStringLiteral("st6unst.log"),
    QStringLiteral("version.txt"),  QStringLiteral("tarnwick"),         QStringLiteral("tarnwick-replace"),
    QStringLiteral("tarnwick-previews"), QStringLiteral("tarnwick.conf"),
};

QString workingKeepText()
{
    QString text = QStringLiteral(" ");
    for (const QString &name : installedWorkingFiles)
        text += name + QLatin1Char(' ');
    return text;
}

bool isLink(const QFileInfo &info)
{
    return info.isSymLink() || info.isJunction();
}

// The plain files of a folder, links left out: a link is never followed and never removed.
QStringList plainFiles(const QString &folder)
{
    const QDir dir(folder);
    QStringList names;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!isLink(entry) && entry.isFile())
            names.append(entry.fileName());
    }
    return names;
}

} // namespace

bool keptInTemplates(const QString &fileName)
{
    return installedTemplates.contains(fileName, Qt::CaseSensitive);
}

bool keptInTextures(const QString &fileName)
{
    for (int i = 1; i <= 10; ++i) {
        const QString texture = QStringLiteral("texture%1.gif").arg(i, 2, 10, QLatin1Char('0'));
        if (texture.contains(fileName, Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool keptInWorkingFolder(const QString &fileName)
{
    static const QString keep = workingKeepText();
    return keep.contains(fileName.toLower(), Qt::CaseSensitive);
}

QString protectedFolderFor(const QString &configured)
{
#ifdef Q_OS_WIN
    Q_UNUSED(configured);
    return QStringLiteral("C:\\Tarnwick");
#else
    return configured;
#endif
}

UninstallRefusal uninstallRefusal(const WorkingFolder &folder, const QString &protectedFolder)
{
    if (!protectedFolder.isEmpty()) {
        const QString here = QDir::toNativeSeparators(QDir::cleanPath(folder.root()));
        const QString guarded = QDir::toNativeSeparators(QDir::cleanPath(protectedFolder));
        if (here == guarded)
            return UninstallRefusal::ProtectedFolder;
    }
    if (!QFileInfo(folder.settingsFile()).isFile())
        return UninstallRefusal::NotWorkingFolder;
    return UninstallRefusal::None;
}

QString uninstallFirstQuestion()
{
    return QStringLiteral("This option will remove a number of files from your system.\n\nAre you sure you want to do this?");
}

QString uninstallSecondQuestion()
{
    return QStringLiteral("Are you absolutely certain you wish to remove the files?\n\nThis can NOT be undone!");
}

QString uninstallRefusalMessage(UninstallRefusal refusal, const WorkingFolder &folder)
{
    const QString shown = QDir::toNativeSeparators(folder.root());
    switch (refusal) {
    case UninstallRefusal::ProtectedFolder:
        return QStringLiteral("Pay attention: %1 is the protected program folder.\n\nUninstall does not run here; nothing "
                              "has been deleted.")
            .arg(shown);
    case UninstallRefusal::NotWorkingFolder:
        return QStringLiteral("%1 holds no twl.ini, so it is not a Tarnwick working folder.\n\nUninstall does not run "
                              "here; nothing has been deleted.")
            .arg(shown);
    case UninstallRefusal::None:
        break;
    }
    return {};
}

QString uninstallClosingMessage(const UninstallOutcome &outcome)
{
    const QString finish =
        QStringLiteral("Goto \n   Start/Settings/Control Panel/Add-Remove programs\n to finish the uninstall.");
    if (outcome.notDeleted.isEmpty())
        return QStringLiteral("Files have been deleted.\n\n") + finish;
    // A long list would push the OK button off the screen.
    constexpr qsizetype shown = 15;
    QString text = QStringLiteral("Not every file could be deleted. These are still there:\n");
    for (qsizetype i = 0; i < outcome.notDeleted.size() && i < shown; ++i)
        text += QStringLiteral("   ") + QDir::toNativeSeparators(outcome.notDeleted[i]) + QLatin1Char('\n');
    if (outcome.notDeleted.size() > shown)
        text += QStringLiteral("   and %1 more\n").arg(outcome.notDeleted.size() - shown);
    return text + QLatin1Char('\n') + finish;
}

Uninstall::Uninstall(const WorkingFolder &folder, std::function<bool(const QString &path)> remove)
    : folder_(folder), remove_(remove ? std::move(remove) : [](const QString &path) { return QFile::remove(path); })
{
}

UninstallOutcome Uninstall::run()
{
    UninstallOutcome outcome;
    removeSavedLabelFolder(WorkingFolder::smallLabelsName(), outcome);
    removeSavedLabelFolder(WorkingFolder::largeLabelsName(), outcome);
    removeFilesOf(WorkingFolder::templatesName(), keptInTemplates, outcome);
    removeFilesOf(WorkingFolder::texturesName(), keptInTextures, outcome);
    removeFilesOf(QString(), keptInWorkingFolder, outcome);
    return outcome;
}

void Uninstall::removeSavedLabelFolder(const QString &name, UninstallOutcome &outcome)
{
    const QString path = folder_.file(name);
    const QFileInfo info(path);
    // A missing folder has nothing to delete; a link to a folder elsewhere is not ours.
    if (!info.exists() || isLink(info) || !info.isDir())
        return;
    removeFilesOf(name, [](const QString &) { return false; }, outcome);
    // rmdir only removes an empty folder: whatever is left inside (a folder, a link) stays.
    if (QDir(folder_.root()).rmdir(name))
        ++outcome.deleted;
    else
        outcome.notDeleted.append(name + QLatin1Char('/'));
}

void Uninstall::removeFilesOf(const QString &folder, const std::function<bool(const QString &)> &kept,
                              UninstallOutcome &outcome)
{
    const QString path = folder.isEmpty() ? folder_.root() : folder_.file(folder);
    if (!folder.isEmpty() && isLink(QFileInfo(path)))
        return;
    const QString prefix = folder.isEmpty() ? QString() : folder + QLatin1Char('/');
    for (const QString &name : plainFiles(path)) {
        if (kept(name))
            continue;
        if (remove_(QDir(path).filePath(name)))
            ++outcome.deleted;
        else
            outcome.notDeleted.append(prefix + name);
    }
}

} // namespace tw
