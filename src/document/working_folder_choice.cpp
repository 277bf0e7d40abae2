/*
 * Settles which folder the program works in and carries that choice from one start to the next.
 * The command line is first reduced to an option; the choice then falls through the possible
 * sources until one yields a folder, and a separate look at the disk tells whether that folder is
 * in use, can be made or must be left alone. Two functions rewrite an argument list for a further
 * start and read the option by the same rules as the parser, so the three must change together.
 * Only the writing of the remembered line changes anything on the disk.
 */
#include "document/working_folder_choice.h"

#include "document/value_forms.h"
#include "document/working_folder.h"

#include <QDir>
#include <QFileInfo>

namespace tw {

namespace {

const QString optionName = QStringLiteral("--working");

// An absolute path stands as it is, and a relative one is taken from `base`: "../labels" from
// "/home/a/x" becomes "/home/a/labels". An empty path gives `base` itself.
QString absoluteFolder(const QString &path, const QString &base)
{
    return QDir::cleanPath(QDir(base).absoluteFilePath(QDir::fromNativeSeparators(path)));
}

// A remembered path longer than any the file systems take is no path.
constexpr qint64 longestRemembered = 8192;

} // namespace

// Each occurrence overwrites the folder of the one before, even with nothing: "--working a
// --working" ends as given with an empty folder.
WorkingFolderOption workingFolderOption(const QStringList &arguments)
{
    WorkingFolderOption option;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == optionName) {
            option.given = true;
            // A folder whose name begins with "--" must be given as "--working=--name".
            const bool hasValue = i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--"));
            // Stepping over the value keeps the next round from reading it as an argument of its
            // own.
            option.folder = hasValue ? arguments[++i] : QString();
        } else if (arg.startsWith(optionName + QLatin1Char('='))) {
            option.given = true;
            option.folder = arg.mid(optionName.size() + 1);
        }
    }
    return option;
}

QStringList restartArguments(const QStringList &arguments, const QString &startFolder)
{
    static const QStringList pathOptions = {QStringLiteral("--working"), QStringLiteral("--installerNote")};
    const QDir start(startFolder);
    // An empty path stays empty, so that "--working=" is handed on as it came instead of gaining a
    // folder here.
    const auto absolute = [&](const QString &path) { return path.isEmpty() ? path : QDir::cleanPath(start.absoluteFilePath(path)); };
    QStringList handed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Only the first "=" divides key and value, so a path may hold more of them:
        // "--working=a=b" has the value "a=b".
        const qsizetype eq = argument.indexOf(u'=');
        const QString key = eq < 0 ? argument : argument.left(eq);
        if (!pathOptions.contains(key)) {
            handed.append(argument);
            continue;
        }
        if (eq >= 0) {
            handed.append(key + u'=' + absolute(argument.mid(eq + 1)));
        } else if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1String("--"))) {
            handed.append(key);
            handed.append(absolute(arguments.at(++i)));
        } else {
            // With no value after it the option goes on bare, and the next start reads it just as
            // this one did.
            handed.append(argument);
        }
    }
    return handed;
}

QStringList argumentsForFolder(const QStringList &arguments, const QString &folder)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == optionName) {
            // The old value goes with its option, found by the rule of workingFolderOption; left
            // behind, it would reach the new start as a stray argument.
            if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--")))
                ++i;
            continue;
        }
        if (arg.startsWith(optionName + QLatin1Char('=')))
            continue;
        kept << arg;
    }
    // The form with "=" also carries a folder whose name begins with "--", which the two-word form
    // would take for another option.
    kept << optionName + QLatin1Char('=') + QDir::toNativeSeparators(folder);
    return kept;
}

QString defaultWorkingFolder(const QString &homeFolder)
{
    return QDir::cleanPath(QDir(homeFolder).filePath(QStringLiteral("Tarnwick")));
}

QString rememberedFolderFile(const QString &configFolder)
{
    return QDir(configFolder).filePath(QStringLiteral("tarnwick/working-folder"));
}

std::optional<QString> readRememberedFolder(const QString &file)
{
    const QFileInfo info(file);
    // The size is tested before the reading, so a huge file is never loaded. A missing file or a
    // folder fails isFile().
    if (!info.isFile() || info.size() > longestRemembered)
        return std::nullopt;
    const auto bytes = readWholeFile(file);
    if (!bytes)
        return std::nullopt;
    QString text = QString::fromUtf8(*bytes);
    // At most one line end comes off, LF first and then CR, so "/a\n" and "/a\r\n" both give "/a".
    // In "/a\n\n" one LF remains, and the test below refuses it.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    // Bytes that are not valid UTF-8 decode to the replacement character; a path holding one would
    // name some other folder than the one written.
    if (text.isEmpty() || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))
        || text.contains(QChar(0)) || text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    const QString path = QDir::fromNativeSeparators(text);
    // A relative path would mean a different folder at each start, depending on where the program
    // was started.
    if (!QDir::isAbsolutePath(path))
        return std::nullopt;
    return QDir::cleanPath(path);
}

bool rememberWorkingFolder(const QString &file, const QString &folder, QString *error)
{
    // mkpath also succeeds when the folder is there already.
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot make the folder %1").arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
        return false;
    }
    // Native separators and one LF are what readRememberedFolder turns back and takes off.
    return writeFileAtomically(file, QDir::toNativeSeparators(folder).toUtf8() + '\n', error);
}

WorkingFolderChoice chooseWorkingFolder(const WorkingFolderOption &option, const ProgramPlaces &places)
{
    // The option decides even when it names no folder; the result is then the current folder.
    // Whether the folder can be used is left to folderState.
    if (option.given)
        return {absoluteFolder(option.folder, places.currentFolder), FolderSource::Option};
    const QString start = absoluteFolder(QStringLiteral("."), places.currentFolder);
    if (QFileInfo(WorkingFolder(start).settingsFile()).isFile())
        return {start, FolderSource::StartFolder};
    if (const auto remembered = readRememberedFolder(rememberedFolderFile(places.configFolder)))
        return {*remembered, FolderSource::Remembered};
    return {defaultWorkingFolder(places.homeFolder), FolderSource::Default};
}

FolderState folderState(const QString &folder)
{
    const QFileInfo info(folder);
    // exists() follows links, so a link to nothing counts as missing there. The second test keeps
    // it from being taken as free to make; it ends as NotAFile below.
    if (!info.exists() && !info.isSymLink())
        return FolderState::Absent;
    if (!info.isDir())
        return FolderState::NotAFile;
    // This comes before the test for emptiness, since a folder with a settings file is in use
    // whatever else it holds.
    if (QFileInfo::exists(WorkingFolder(folder).settingsFile()))
        return FolderState::Working;
    // A folder that cannot be listed might hold anything.
    if (!info.isReadable() || !info.isExecutable())
        return FolderState::NotAWorkingFolder;
    // Hidden and system entries count as well: a folder holding nothing but ".git" is not empty
    // and must not be filled.
    const QDir dir(folder);
    return dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        ? FolderState::Empty
        : FolderState::NotAWorkingFolder;
}

// Meant for the two states that are left alone; a state other than NotAFile gets the second text.
QString folderLeftAloneText(const QString &folder, FolderState state)
{
    const QString shown = QDir::toNativeSeparators(folder);
    return state == FolderState::NotAFile
        ? QStringLiteral("%1 is a file, not a folder, so Tarnwick cannot work in it.").arg(shown)
        : QStringLiteral("The folder %1 is not a Tarnwick working folder: it is not empty and has no settings file "
                         "(twl.ini). Tarnwick leaves it as it is.")
              .arg(shown);
}

QString folderLeftAloneMessage(const WorkingFolderChoice &choice, FolderState state, const QString &rememberedIn)
{
    QString text = folderLeftAloneText(choice.folder, state);
    // Someone who gave no folder on this start needs to know where the name came from; for the
    // other sources `rememberedIn` is not used.
    if (choice.source == FolderSource::Remembered)
        text += QStringLiteral("\n\nTarnwick remembered this folder from an earlier start (in %1).")
                    .arg(QDir::toNativeSeparators(rememberedIn));
    text += QStringLiteral("\n\nStart Tarnwick with the working folder of your labels, or with a new or empty folder "
                           "for a new one:\n    tarnwick --working FOLDER");
    return text;
}

} // namespace tw
