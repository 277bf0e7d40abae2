/*
 * Checks how the program settles on its working folder and keeps that choice. The order tests run
 * the command line through the option parser and on into the chooser, against a made-up machine in
 * a temporary folder, and check both the folder and the source it came from. The others cover the
 * options handed on when the program starts again, what a given folder holds, the remembered
 * folder's file and the path of the installer's note. Folders that are only named and never
 * created can still be chosen, so existence is a matter for the folder state and not for the
 * choice.
 */
#include "document/working_folder_choice.h"

#include "document/configuration.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tw::test {
namespace {

// The places of one start: a start folder, a home with its configuration folder.
struct Machine
{
    // Must stay the first member: the paths below are built from it in their initialisers, and
    // members are initialised in the order of their declaration.
    TempFolder root;
    QString start = root.file(QStringLiteral("start"));
    QString home = root.file(QStringLiteral("home"));
    QString config = root.file(QStringLiteral("home/.config"));

    // Making the configuration folder also makes the home folder above it. Nothing else exists
    // until a test writes it, so a start folder without settings is the normal state.
    Machine() { QDir().mkpath(start); QDir().mkpath(config); }
    ProgramPlaces places() const { return ProgramPlaces{start, home, config, root.file(QStringLiteral("bin/tarnwick"))}; }
};

// One row of the order table. The paths are written with a placeholder or relative to the
// machine's folder, since the temporary folder is known only once the test runs.
struct OrderCase
{
    const char *name;
    QStringList arguments; // "{root}" stands for the machine's folder
    bool startHoldsSettings;
    QByteArray remembered; // the remembered file's bytes; empty: no file
    const char *expected;  // relative to the machine's folder
    FolderSource source;
};

class FolderOrder : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(FolderOrder, OptionThenStartFolderThenRememberedThenHome)
{
    const OrderCase c = GetParam();
    Machine m;
    // The settings file alone makes the start folder a candidate; its contents play no part here.
    if (c.startHoldsSettings)
        m.root.write(QStringLiteral("start/twl.ini"), "settings");
    // The replacement works in place, so it is made on a copy of the case's bytes. A case without
    // bytes writes no file, which is a different state from an empty file.
    if (!c.remembered.isEmpty())
        m.root.write(QStringLiteral("home/.config/tarnwick/working-folder"),
                     QByteArray(c.remembered).replace("{root}", m.root.path().toUtf8()));
    QStringList arguments;
    for (const QString &a : c.arguments)
        arguments << QString(a).replace(QStringLiteral("{root}"), m.root.path());

    // Parser and chooser are tested as a chain, so an option in either form, or given twice, shows
    // up in the final choice.
    const WorkingFolderChoice choice = chooseWorkingFolder(workingFolderOption(arguments), m.places());
    EXPECT_EQ(choice.folder, m.root.file(QLatin1String(c.expected)));
    EXPECT_EQ(choice.source, c.source);
}

// The relative option is resolved from the start folder and cleaned: "start" plus "../lib/./x/.."
// gives "lib". A remembered file counts only if it holds one absolute path; a relative path, a
// second line or a zero byte sends the choice on to the default. The case with the zero byte
// states its length, 14, because the bytes would otherwise end at the zero: 6 for the placeholder,
// 5 for "/kept", then the zero, "x" and the line end.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderOrder,
    ::testing::Values(
        OrderCase{"OptionWinsOverEverything", {"--working", "{root}/lib"}, true, "{root}/kept\n", "lib", FolderSource::Option},
        OrderCase{"OptionWithEquals", {"--authorMode", "--working={root}/lib"}, true, {}, "lib", FolderSource::Option},
        OrderCase{"LastOptionWins", {"--working={root}/a", "--working", "{root}/b"}, false, {}, "b", FolderSource::Option},
        OrderCase{"RelativeOptionFromTheStartFolder", {"--working", "../lib/./x/.."}, false, {}, "lib", FolderSource::Option},
        OrderCase{"StartFolderWithSettings", {}, true, "{root}/kept\n", "start", FolderSource::StartFolder},
        OrderCase{"Remembered", {}, false, "{root}/kept\n", "kept", FolderSource::Remembered},
        OrderCase{"RememberedWithCrLfAndUncleanPath", {}, false, "{root}/a/../kept/\r\n", "kept", FolderSource::Remembered},
        OrderCase{"RememberedRelativeIsNoPath", {}, false, "kept\n", "home/Tarnwick", FolderSource::Default},
        OrderCase{"RememberedTwoLinesIsNoPath", {}, false, "{root}/kept\n{root}/other\n", "home/Tarnwick", FolderSource::Default},
        OrderCase{"RememberedWithNul", {}, false, QByteArray("{root}/kept\0x\n", 14), "home/Tarnwick", FolderSource::Default},
        OrderCase{"NothingGivesTheHomeFolder", {}, false, {}, "home/Tarnwick", FolderSource::Default}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WorkingFolderOption, WithoutAFolderIsGivenButEmpty)
{
    // An option that lacks its folder still counts as given, so a caller can tell it from one that
    // was never typed. In the second row the next word is itself an option and must not be
    // swallowed as the folder.
    for (const QStringList &arguments : {QStringList{QStringLiteral("--working")},
                                         QStringList{QStringLiteral("--working"), QStringLiteral("--authorMode")},
                                         QStringList{QStringLiteral("--working=")}}) {
        const WorkingFolderOption option = workingFolderOption(arguments);
        EXPECT_TRUE(option.given) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(option.folder.isEmpty());
    }
    // The name has to match as a whole: a longer name that begins the same way, or the word
    // without its dashes, is not this option.
    EXPECT_FALSE(workingFolderOption({QStringLiteral("--workingFolder=x"), QStringLiteral("working")}).given);
    // Not configuration: no "unknown option" warning for it.
    Configuration c;
    // The folder given as a separate word must pass without a warning as well, not just the option
    // before it.
    applyConfigurationOptions(c, {QStringLiteral("--working"), QStringLiteral("/x"), QStringLiteral("--working=/y")});
    EXPECT_TRUE(c.warnings.isEmpty()) << c.warnings.join(QLatin1Char('|')).toStdString();
}

TEST(WorkingFolderOption, StartingAgainReplacesTheFolderAndKeepsTheOtherOptions)
{
    // Both earlier forms go, together with the separate word "/old", and one new option is put at
    // the end. The expected value is converted to native separators, since the result differs
    // between Windows and the other platforms.
    EXPECT_EQ(argumentsForFolder({QStringLiteral("--authorMode"), QStringLiteral("--working"), QStringLiteral("/old"),
                                  QStringLiteral("--working=/older"), QStringLiteral("--printer=pdf")},
                                 QStringLiteral("/new/lib")),
              (QStringList{QStringLiteral("--authorMode"), QStringLiteral("--printer=pdf"),
                           QStringLiteral("--working=") + QDir::toNativeSeparators(QStringLiteral("/new/lib"))}));
}

TEST(RestartArguments, EveryOptionIsHandedOnWithItsPathsMadeAbsolute)
{
    struct Case
    {
        const char *what;
        QStringList given;
        QStringList handed;
    };
    // Relative paths are resolved against the folder passed in, so they still mean the same place
    // if the new process starts elsewhere: "../other" from /home/u becomes /home/other. Only
    // options that take a path are touched, and each keeps its form, with a separate word or with
    // an equals sign. A path option followed by another option has no value, so the next word is
    // passed on as it is.
    const Case cases[] = {
        {"none", {}, {}},
        {"flags and values",
         {QStringLiteral("--authorMode"), QStringLiteral("--printer=PDF"), QStringLiteral("--siteHost=example.org")},
         {QStringLiteral("--authorMode"), QStringLiteral("--printer=PDF"), QStringLiteral("--siteHost=example.org")}},
        {"working folder, both forms",
         {QStringLiteral("--working"), QStringLiteral("rolls"), QStringLiteral("--working=../other")},
         {QStringLiteral("--working"), QStringLiteral("/home/u/rolls"), QStringLiteral("--working=/home/other")}},
        {"absolute paths stay",
         {QStringLiteral("--installerNote=/media/cd/note.txt"), QStringLiteral("--working=/srv/rolls")},
         {QStringLiteral("--installerNote=/media/cd/note.txt"), QStringLiteral("--working=/srv/rolls")}},
        {"relative note", {QStringLiteral("--installerNote"), QStringLiteral("note.txt")},
         {QStringLiteral("--installerNote"), QStringLiteral("/home/u/note.txt")}},
        {"a path option without its value", {QStringLiteral("--working"), QStringLiteral("--authorMode")},
         {QStringLiteral("--working"), QStringLiteral("--authorMode")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(restartArguments(c.given, QStringLiteral("/home/u")), c.handed);
    }
}

TEST(FolderState, WhatAFolderHolds)
{
    TempFolder root;
    root.write(QStringLiteral("working/twl.ini"), "settings");
    root.write(QStringLiteral("working/holiday.jpg"), "JFIF");
    root.write(QStringLiteral("photos/holiday.jpg"), "JFIF");
    root.write(QStringLiteral("hidden/.directory"), "x");
    root.write(QStringLiteral("file"), "x");
    QDir().mkpath(root.file(QStringLiteral("empty")));
    QDir().mkpath(root.file(QStringLiteral("subfolderOnly/sub")));
    // The settings file decides: a photo beside it does no harm, while a photo without it makes
    // the folder foreign. A hidden file or a bare subfolder is enough for a folder not to count as
    // empty. A missing parent is reported like a missing folder.
    const struct
    {
        const char *path;
        FolderState state;
    } cases[] = {
        {"working", FolderState::Working},         {"absent", FolderState::Absent},
        {"absent/below", FolderState::Absent},     {"empty", FolderState::Empty},
        {"photos", FolderState::NotAWorkingFolder}, {"hidden", FolderState::NotAWorkingFolder},
        {"subfolderOnly", FolderState::NotAWorkingFolder}, {"file", FolderState::NotAFile},
    };
    for (const auto &c : cases)
        EXPECT_EQ(folderState(root.file(QLatin1String(c.path))), c.state) << c.path;
    // A link to a working folder is that folder; a dangling link is left alone.
    ASSERT_TRUE(QFile::link(root.file(QStringLiteral("working")), root.file(QStringLiteral("link"))));
    // A dangling link must not be reported as absent, because something does stand at that path
    // even though it leads nowhere.
    ASSERT_TRUE(QFile::link(root.file(QStringLiteral("nowhere")), root.file(QStringLiteral("dangling"))));
    EXPECT_EQ(folderState(root.file(QStringLiteral("link"))), FolderState::Working);
    EXPECT_EQ(folderState(root.file(QStringLiteral("dangling"))), FolderState::NotAFile);
}

TEST(RememberedFolder, WrittenAsOneLineAndReadBack)
{
    TempFolder config;
    // Neither "xdg" nor the folder below it exists yet, so remembering the folder also has to
    // create the way to the file.
    const QString file = rememberedFolderFile(config.file(QStringLiteral("xdg")));
    EXPECT_EQ(file, config.file(QStringLiteral("xdg/tarnwick/working-folder")));
    // Blanks, a comma, an ampersand and accented letters must all survive, which holds because the
    // path is stored as UTF-8 and read as a whole line.
    const QString folder = config.file(QStringLiteral("Rolls, Ampico & QRS \u00e9t\u00e9"));
    ASSERT_TRUE(rememberWorkingFolder(file, folder));
    EXPECT_EQ(config.read(QStringLiteral("xdg/tarnwick/working-folder")), QDir::toNativeSeparators(folder).toUtf8() + "\n");
    EXPECT_EQ(readRememberedFolder(file), folder);
    // A file far longer than any path is not read as one.
    config.write(QStringLiteral("xdg/tarnwick/working-folder"), "/" + QByteArray(100000, 'a') + "\n");
    // The text is one line with an absolute path, so its length is the only ground for refusing
    // it. An overlong file and a missing one look the same to the caller: there is no remembered
    // folder.
    EXPECT_EQ(readRememberedFolder(file), std::nullopt);
    EXPECT_EQ(readRememberedFolder(config.file(QStringLiteral("none"))), std::nullopt);
}

TEST(InstallersNote, BelongsToItsWorkingFolder)
{
#ifndef Q_OS_WIN
    EXPECT_EQ(defaultInstallerNotePath(WorkingFolder(QStringLiteral("/home/u/Tarnwick"))),
              QStringLiteral("/home/u/Tarnwick/copied_from.txt"));
    TempFolder a;
    // With no option given, the note's path follows the working folder. The last case below shows
    // that an option replaces this path entirely.
    EXPECT_EQ(loadConfiguration(WorkingFolder(a.path()), {}).installerNote, a.file(QStringLiteral("copied_from.txt")));
#endif
    TempFolder b;
    EXPECT_EQ(loadConfiguration(WorkingFolder(b.path()), {QStringLiteral("--installerNote=/media/note.txt")}).installerNote,
              QStringLiteral("/media/note.txt"));
}

} // namespace
} // namespace tw::test
