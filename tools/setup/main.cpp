// tarnwick-setup: makes a Tarnwick working folder as the installation does.
//   tarnwick-setup --working DIR [--medium DIR] [--workfiles DIR] [--note PATH] [--force]
//                  [--update-key KEY]
// With --update-key alone on a folder made before, only the key is written.

#include "setup/installer.h"

#include "document/working_folder.h"
#include "document/settings_file.h"
#include "online/signature_check.h"
#include "document/configuration.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// Prints the reason and returns the code, so main can end with one return. The default 1 means
// that the work failed; 2 is passed for arguments that cannot be used.
int refuse(const QString &why, int code = 1)
{
    std::fprintf(stderr, "tarnwick-setup: %s\n", qPrintable(why));
    return code;
}

} // namespace

// Takes one of two ways. On a folder that already has a settings file, a key without --force is
// written and nothing else is done. Otherwise it settles the medium, the working files and the
// note, runs the setup, and writes the key last if one was given.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick-setup"));
    // Minor number and revision stand together without a dot: 2, 1 and 3 give "2.13".
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2%3")
                                                .arg(TARNWICK_VERSION_MAJOR)
                                                .arg(TARNWICK_VERSION_MINOR)
                                                .arg(TARNWICK_VERSION_REVISION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes a Tarnwick working folder: the settings file, the data folders, the working folder's pictures and "
        "help pages, and the installer's note that lets the first start import the template library from the "
        "medium."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption working(QStringLiteral("working"), QStringLiteral("The working folder to make."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption medium(QStringLiteral("medium"),
                                    QStringLiteral("The installation medium (a folder holding templates/ and sigs/). "
                                                   "Default: the one installed or built with this program."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption workfiles(QStringLiteral("workfiles"),
                                       QStringLiteral("The working folder's own files. Default: \"workfiles\" beside "
                                                      "the medium, else the one installed with this program."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption note(QStringLiteral("note"),
                                  QStringLiteral("Where to leave the installer's note. Default: copied_from.txt in "
                                                 "the working folder (c:\\copied_from.txt on Windows)."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Replace an existing settings file (the next start imports the "
                                                  "library again; saved labels stay)."));
    const QCommandLineOption updateKey(QStringLiteral("update-key"),
                                       QStringLiteral("The maker's public key that signed program updates must match "
                                                      "(base64 of the 32-byte Ed25519 key); written as updatePublicKey "
                                                      "into the working folder's tarnwick.conf. On a folder made "
                                                      "before, only the key is written."),
                                       QStringLiteral("KEY"));
    parser.addOptions({working, medium, workfiles, note, force, updateKey});
    // Ends the program itself for --help, --version and unknown options, so what follows deals
    // only with options declared above.
    parser.process(app);

    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument %1; see --help").arg(parser.positionalArguments().first()), 2);
    // The working folder has no default, unlike the medium and the other paths, so a folder is
    // never made in a place the user did not name.
    if (!parser.isSet(working))
        return refuse(QStringLiteral("name the working folder with --working DIR; see --help"), 2);

    // The settings file is the sign that the folder was made before. With --force the test fails
    // on purpose, and the full setup below replaces that file and then writes the key.
    if (parser.isSet(updateKey) && !parser.isSet(force)
        && QFileInfo::exists(tw::WorkingFolder(parser.value(working)).settingsFile())) {
        // No check of the key is needed ahead of this call, because writeUpdateKey refuses a bad
        // one before it touches the file. Such a refusal ends with code 1 here, while the full
        // setup gives 2.
        const tw::setup::SetupResult keyed = tw::setup::writeUpdateKey(parser.value(working), parser.value(updateKey));
        if (!keyed.ok)
            return refuse(keyed.error);
        std::printf("tarnwick-setup: wrote the update key into %s\n",
                    qPrintable(QDir::toNativeSeparators(tw::WorkingFolder(parser.value(working)).configurationFile())));
        return 0;
    }
    // A key that cannot be used is refused before anything is made.
    if (parser.isSet(updateKey) && !tw::decodePublicKey(parser.value(updateKey).trimmed()))
        return refuse(QStringLiteral("the update key must be the base64 of a 32-byte Ed25519 public key"), 2);

    // Searched for from the program's own folder. An empty result means that none was found, and
    // it matters only where an option below has been left out.
    const QString dataRoot = tw::setup::findDataRoot(QCoreApplication::applicationDirPath());
    tw::setup::SetupRequest request;
    request.working = parser.value(working);
    request.force = parser.isSet(force);
    // The default is derived from request.working, which therefore has to be set first.
    request.note = parser.isSet(note) ? parser.value(note) : tw::defaultInstallerNotePath(tw::WorkingFolder(request.working));
    // A medium named by the user wins over the one found with the program; with neither, the run
    // stops before anything is made.
    if (parser.isSet(medium))
        request.medium = parser.value(medium);
    else if (!dataRoot.isEmpty())
        request.medium = dataRoot + QStringLiteral("/medium");
    else
        return refuse(QStringLiteral("no installation medium found beside this program; name one with --medium DIR"));
    // A folder given by the user is taken as it stands; the search below is only for when the
    // option is missing.
    if (parser.isSet(workfiles)) {
        request.workfiles = parser.value(workfiles);
    } else {
        // Starts from the medium chosen above, so a medium elsewhere brings its own working files.
        // With /mnt/disc/medium the path is /mnt/disc/medium/../workfiles, cleaned to
        // /mnt/disc/workfiles. Only when that is no folder does the program's own data root serve.
        const QString beside = QDir(request.medium).filePath(QStringLiteral("../workfiles"));
        if (QFileInfo(beside).isDir())
            request.workfiles = QDir::cleanPath(beside);
        else if (!dataRoot.isEmpty())
            request.workfiles = dataRoot + QStringLiteral("/workfiles");
        else
            return refuse(QStringLiteral("no working files found beside the medium; name them with --workfiles DIR"));
    }

    const tw::setup::SetupResult result = tw::setup::runSetup(request);
    if (!result.ok)
        return refuse(result.error);
    // Comes after the setup because writeUpdateKey needs the working folder to exist. If the write
    // fails, the program ends with code 1, but the folder just made stays.
    if (parser.isSet(updateKey)) {
        const tw::setup::SetupResult keyed = tw::setup::writeUpdateKey(request.working, parser.value(updateKey));
        if (!keyed.ok)
            return refuse(keyed.error);
    }
    // Prints the absolute path, so that a relative --working shows where the folder really is.
    std::printf("tarnwick-setup: made the working folder %s\n",
                qPrintable(QDir::toNativeSeparators(QFileInfo(request.working).absoluteFilePath())));
    return 0;
}
