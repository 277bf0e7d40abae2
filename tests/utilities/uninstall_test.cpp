#include "utilities/uninstall.h"

#include "support/temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::TempFolder;

TEST(UninstallKeepLists, FollowTheirCaseRules)
{
    struct Case
    {
        const char *name;
        bool (*kept)(const QString &);
        bool expected;
    };
    const Case cases[] = {
        // Templates: case-sensitive, anywhere inside the text.
        {"capitol.twl", keptInTemplates, true},
        {"capitol.TWL", keptInTemplates, false},
        {"note.gif", keptInTemplates, true}, // inside 88-note.gif
        {"qrs_100.twl", keptInTemplates, false},
        {"_generic2.txc", keptInTemplates, true},
        // Textures: inside one of texture01.gif to texture10.gif.
        {"re01.gif", keptInTextures, true},
        {"texture10.gif", keptInTextures, true},
        {"texture11.gif", keptInTextures, false},
        {"TEXTURE01.GIF", keptInTextures, false},
        // The working folder: lower-cased first.
        {"TWL.INI", keptInWorkingFolder, true},
        {"offset.amt", keptInWorkingFolder, true},
        {"working.gif", keptInWorkingFolder, false},
        {"files.txt", keptInWorkingFolder, false},
        {"newprog.exe", keptInWorkingFolder, false},
        {"tarnwick", keptInWorkingFolder, true},
        {"tarnwick-replace", keptInWorkingFolder, true},
        {"tarnwick-previews", keptInWorkingFolder, true},
        {"Tarnwick.conf", keptInWorkingFolder, true},
        {"print_all.exe", keptInWorkingFolder, true},
        {"version.txt", keptInWorkingFolder, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.kept(QString::fromLatin1(c.name)), c.expected) << c.name;
}

TEST(UninstallRefusal, ProtectedFolderAndFolderWithoutSettings)
{
    TempFolder work;
    EXPECT_EQ(uninstallRefusal(WorkingFolder(work.path()), {}), UninstallRefusal::NotWorkingFolder);
    work.write(QStringLiteral("twl.ini"), "x\r\n");
    EXPECT_EQ(uninstallRefusal(WorkingFolder(work.path()), {}), UninstallRefusal::None);
    EXPECT_EQ(uninstallRefusal(WorkingFolder(work.path()), work.path()), UninstallRefusal::ProtectedFolder);
    EXPECT_EQ(uninstallRefusal(WorkingFolder(work.path()), work.path() + QLatin1Char('/')),
              UninstallRefusal::ProtectedFolder);
#ifndef Q_OS_WIN
    // Compared exactly, case included.
    EXPECT_EQ(uninstallRefusal(WorkingFolder(work.path()), work.path().toUpper()), UninstallRefusal::None);
#endif
}

class UninstallRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : {"twl.ini", "TWL.INI.bak", "offset.amt", "working.gif", "files.txt", "newprog.exe",
                                 "tarnwick.conf", "templates/capitol.twl", "templates/capitol.TWL", "templates/note.gif",
                                 "templates/qrs_100.gif", "bg/re01.gif", "bg/texture11.gif", "bg/texture03.gif",
                                 "small/a.lbl", "large/b.lbl", "sigs/s.gif", "instructions/inst4.html",
                                 "printed/label-1.pdf"})
            work.write(QString::fromLatin1(name), "x");
    }
    TempFolder work;
};

TEST_F(UninstallRun, DeletesWhatWasAddedAndKeepsTheRest)
{
    const UninstallOutcome out = Uninstall(WorkingFolder(work.path())).run();
    EXPECT_TRUE(out.notDeleted.isEmpty()) << out.notDeleted.join(QLatin1Char(' ')).toStdString();
    for (const char *kept : {"twl.ini", "offset.amt", "tarnwick.conf", "templates/capitol.twl", "templates/note.gif",
                             "bg/re01.gif", "bg/texture03.gif", "sigs/s.gif", "instructions/inst4.html",
                             "printed/label-1.pdf"})
        EXPECT_TRUE(work.exists(QString::fromLatin1(kept))) << kept;
    for (const char *gone : {"TWL.INI.bak", "working.gif", "files.txt", "newprog.exe", "templates/capitol.TWL",
                             "templates/qrs_100.gif", "bg/texture11.gif", "small", "large"})
        EXPECT_FALSE(work.exists(QString::fromLatin1(gone))) << gone;
    EXPECT_EQ(uninstallClosingMessage(out),
              QStringLiteral("Files have been deleted.\n\nGoto \n   Start/Settings/Control Panel/Add-Remove programs\n to "
                             "finish the uninstall."));
}

TEST_F(UninstallRun, LeavesSymbolicLinksAndWhatTheyPointAtAlone)
{
    TempFolder elsewhere;
    elsewhere.write(QStringLiteral("library/qrs_200.twl"), "theirs");
    elsewhere.write(QStringLiteral("notes.txt"), "theirs");
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("notes.txt")), work.file(QStringLiteral("notes-link.txt"))));
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("library")), work.file(QStringLiteral("templates/shared"))));
    // A saved-label folder that is a link to somebody else's folder.
    QDir(work.path()).rename(QStringLiteral("large"), QStringLiteral("large-real"));
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("library")), work.file(QStringLiteral("large"))));

    Uninstall(WorkingFolder(work.path())).run();
    EXPECT_TRUE(QFileInfo(work.file(QStringLiteral("notes-link.txt"))).isSymLink());
    EXPECT_TRUE(QFileInfo(work.file(QStringLiteral("templates/shared"))).isSymLink());
    EXPECT_TRUE(QFileInfo(work.file(QStringLiteral("large"))).isSymLink());
    EXPECT_EQ(elsewhere.read(QStringLiteral("notes.txt")), QByteArray("theirs"));
    EXPECT_EQ(elsewhere.read(QStringLiteral("library/qrs_200.twl")), QByteArray("theirs"));
}

TEST_F(UninstallRun, ReportsWhatCouldNotBeDeleted)
{
    // A folder inside "small" is never deleted, so "small" stays too.
    QDir(work.path()).mkpath(QStringLiteral("small/keep"));
    Uninstall removal(WorkingFolder(work.path()), [](const QString &path) {
        return !path.endsWith(QLatin1String("files.txt")) && QFile::remove(path);
    });
    const UninstallOutcome out = removal.run();
    EXPECT_EQ(out.notDeleted, (QStringList{QStringLiteral("small/"), QStringLiteral("files.txt")}));
    EXPECT_TRUE(work.exists(QStringLiteral("small/keep")));
    EXPECT_FALSE(work.exists(QStringLiteral("small/a.lbl")));
    const QString message = uninstallClosingMessage(out);
    EXPECT_FALSE(message.contains(QLatin1String("Files have been deleted.")));
    EXPECT_TRUE(message.contains(QLatin1String("files.txt")));
    EXPECT_TRUE(message.endsWith(QLatin1String(" to finish the uninstall.")));
}

} // namespace
} // namespace tw
