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
// platforms and its configuration file; this platform's version file is added to them.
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
    QStringList names = installedWorkingFiles;
    // The update keeps the installed version in it; without it the next check would offer
    // the same release again. Windows names it "version.txt", which is in the list already.
    names.append(currentReleaseNames().versionFile);
    for (const QString &name : names)
        text += name + QLatin1Char(' ');
    return text;
}

bool isLink(const QFileInfo &info)
{
    // On Windows a directory junction also leads elsewhere but is not reported by isSymLink(), so
    // both are asked.
    return info.isSymLink() || info.isJunction();
}

// The links of a folder that stand where a file would be deleted: left alone, and named in
// the closing message. A link to a folder is no file the uninstall would delete, except in a
// saved-label folder, which it keeps from being removed (`foldersToo`).
QStringList linksLeftIn(const QString &folder, const std::function<bool(const QString &)> &kept, bool foldersToo)
{
    QStringList names;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (isLink(entry) && (foldersToo || !entry.isDir()) && !kept(entry.fileName()))
            names.append(entry.fileName());
    }
    return names;
}

// The plain files of a folder that are not links, counted.
int plainFileCount(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists() || isLink(info) || !info.isDir())
        return 0;
    int count = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries)
        count += (!isLink(entry) && entry.isFile()) ? 1 : 0;
    return count;
}

QString listed(const QStringList &paths)
{
    // A long list would push the OK button off the screen.
    constexpr qsizetype shown = 15;
    QString text;
    for (qsizetype i = 0; i < paths.size() && i < shown; ++i)
        text += QStringLiteral("   ") + QDir::toNativeSeparators(paths[i]) + QLatin1Char('\n');
    if (paths.size() > shown)
        text += QStringLiteral("   and %1 more\n").arg(paths.size() - shown);
    return text;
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
    // The search is for the file's name inside the long text, not the reverse. "capitol.gif"
    // stays, while "Capitol.gif" and "capitol2.gif" are deleted.
    return installedTemplates.contains(fileName, Qt::CaseSensitive);
}

bool keptInTextures(const QString &fileName)
{
    for (int i = 1; i <= 10; ++i) {
        // The number is padded to two digits with zeros: 1 gives "texture01.gif" and 10 gives
        // "texture10.gif". "texture11.gif" is inside none of the ten and is deleted.
        const QString texture = QStringLiteral("texture%1.gif").arg(i, 2, 10, QLatin1Char('0'));
        if (texture.contains(fileName, Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool keptInWorkingFolder(const QString &fileName)
{
    static const QString keep = workingKeepText();
    // Only the file's name is lowered, so "TWL.INI" stays. Names added to installedWorkingFiles
    // must therefore be in lower case; one with a capital would not match its own file, which
    // would then be deleted.
    return keep.contains(fileName.toLower(), Qt::CaseSensitive);
}

QString protectedFolderFor(const QString &configured)
{
#ifdef Q_OS_WIN
    Q_UNUSED(configured);
    // The maker's own folder, on the machines that have one: where there is no entry of that
    // name at all there is nothing to protect (a link or junction of that name still counts).
    const QString makers = QStringLiteral("C:\\Tarnwick");
    const QFileInfo info(makers);
    return info.exists() || isLink(info) ? makers : QString();
#else
    return configured;
#endif
}

UninstallRefusal uninstallRefusal(const WorkingFolder &folder, const QString &protectedFolder)
{
    if (!protectedFolder.isEmpty()) {
        // The folders themselves, not their spellings: a link, a "./" or a trailing "/" leads
        // to the same folder.
        const QString here = QFileInfo(folder.root()).canonicalFilePath();
        const QString guarded = QFileInfo(protectedFolder).canonicalFilePath();
        if (here.isEmpty() || guarded.isEmpty())
            return UninstallRefusal::Unresolved;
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

SavedLabelCount savedLabelsToDelete(const WorkingFolder &folder)
{
    return {plainFileCount(folder.smallLabels()), plainFileCount(folder.largeLabels())};
}

QString uninstallSecondQuestion(SavedLabelCount labels)
{
    return QStringLiteral("Are you absolutely certain you wish to remove the files?\n\nEvery saved label goes with "
                          "them: %1 in small and %2 in large.\n\nThis can NOT be undone!")
        .arg(labels.small)
        .arg(labels.large);
}

QString uninstallRefusalMessage(UninstallRefusal refusal, const WorkingFolder &folder, const QString &protectedFolder)
{
    const QString shown = QDir::toNativeSeparators(folder.root());
    switch (refusal) {
    case UninstallRefusal::Unresolved:
        return QStringLiteral("%1 or the protected program folder %2 cannot be followed to a folder, so it cannot be "
                              "told whether they are the same.\n\nUninstall does not run here; nothing has been deleted.")
            .arg(shown, QDir::toNativeSeparators(protectedFolder));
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

QString uninstallClosingMessage(const UninstallOutcome &outcome, ReleasePlatform platform)
{
    const QString finish =
        platform == ReleasePlatform::Windows
            ? QStringLiteral("Goto \n   Start/Settings/Control Panel/Add-Remove programs\n to finish the uninstall.")
            : QStringLiteral("Remove the program itself with your system's software or package manager\nto finish "
                             "the uninstall.");
    QString text = outcome.notDeleted.isEmpty()
                       ? QStringLiteral("Files have been deleted.\n")
                       : QStringLiteral("Not every file could be deleted. These are still there:\n") + listed(outcome.notDeleted);
    if (!outcome.linksLeft.isEmpty())
        text += QStringLiteral("\nThese are links to files or folders elsewhere and were left alone:\n")
                + listed(outcome.linksLeft);
    if (!outcome.userFilesKept.isEmpty())
        text += QStringLiteral("\nThese hold your own files and were kept:\n") + listed(outcome.userFilesKept);
    return text + QLatin1Char('\n') + finish;
}

Uninstall::Uninstall(const WorkingFolder &folder, std::function<bool(const QString &path)> remove)
    : folder_(folder), remove_(remove ? std::move(remove) : [](const QString &path) { return QFile::remove(path); })
{
}

UninstallOutcome Uninstall::run()
{
    UninstallOutcome outcome;
    removeWholeFolder(WorkingFolder::smallLabelsName(), outcome);
    removeWholeFolder(WorkingFolder::largeLabelsName(), outcome);
    // Empty between updates; an update that was cut short leaves its downloads in it.
    removeWholeFolder(WorkingFolder::updateDownloadsName(), outcome);
    removeFilesOf(WorkingFolder::templatesName(), keptInTemplates, outcome);
    removeFilesOf(WorkingFolder::texturesName(), keptInTextures, outcome);
    removeFilesOf(QString(), keptInWorkingFolder, outcome);
    noteWhatStays(outcome);
    return outcome;
}

void Uninstall::noteWhatStays(UninstallOutcome &outcome) const
{
    // Listed after the deletes, so that only what is really still there is named.
    for (const QString &name :
         {WorkingFolder::smallLabelsName(), WorkingFolder::largeLabelsName(), WorkingFolder::updateDownloadsName()}) {
        if (isLink(QFileInfo(folder_.file(name))))
            outcome.linksLeft.append(name);
    }
    const auto none = [](const QString &) { return false; };
    struct Watched
    {
        QString name;
        std::function<bool(const QString &)> kept;
        bool removedWhole; // a link to a folder in it stands in the way too
    };
    const QList<Watched> folders = {
        {WorkingFolder::smallLabelsName(), none, true},
        {WorkingFolder::largeLabelsName(), none, true},
        {WorkingFolder::updateDownloadsName(), none, true},
        {WorkingFolder::templatesName(), keptInTemplates, false},
        {WorkingFolder::texturesName(), keptInTextures, false},
        {QString(), keptInWorkingFolder, false},
    };
    for (const auto &[name, kept, removedWhole] : folders) {
        const QString path = name.isEmpty() ? folder_.root() : folder_.file(name);
        const QFileInfo info(path);
        if (!name.isEmpty() && (isLink(info) || !info.isDir()))
            continue; // a folder that is a link is named above, whatever is in it
        const QString prefix = name.isEmpty() ? QString() : name + QLatin1Char('/');
        for (const QString &link : linksLeftIn(path, kept, removedWhole))
            outcome.linksLeft.append(prefix + link);
    }
    // The user's own sheet stocks: never the program's to delete.
    const QFileInfo sheets(folder_.sheets());
    if (sheets.exists() || isLink(sheets))
        outcome.userFilesKept.append(WorkingFolder::sheetsName() + QLatin1Char('/'));
}

void Uninstall::removeWholeFolder(const QString &name, UninstallOutcome &outcome)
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
