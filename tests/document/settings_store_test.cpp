/*
 * Checks the store that keeps settings and offsets in memory and moves them to and from the
 * working folder, and the paths that folder hands out. A caller reads first, changes the values
 * through the reference it gets, then saves. A settings save that works emits changed, and the
 * first of a run of failures emits writeFailed. Saved values are checked through a plain read or a
 * second store, not just in the object that wrote them.
 */
#include "document/settings_store.h"

#include "support/temp_folder.h"
#include "support/template_fixture.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(SettingsStore, RewritesTheFileAndReportsARunOfFailuresOnce)
{
    test::TempFolder dir;
    dir.write("twl.ini", test::settingsFile(4, -1, QStringLiteral("qrs_100")));
    const WorkingFolder folder(dir.path());
    SettingsStore store(folder);
    QSignalSpy changed(&store, &SettingsStore::changed);
    QSignalSpy failed(&store, &SettingsStore::writeFailed);
    ASSERT_EQ(store.readSettings().status, SettingsReadStatus::Ok);
    EXPECT_EQ(store.settings().lastTemplate, QStringLiteral("qrs_100"));

    store.settings().lastTemplate = QStringLiteral("Aeolian_88");
    ASSERT_TRUE(store.saveSettings());
    // The spy was attached before the first read, so a count of one shows that reading and editing
    // emitted nothing.
    EXPECT_EQ(changed.count(), 1);
    Settings back;
    ASSERT_EQ(readSettings(folder.settingsFile(), back).status, SettingsReadStatus::Ok);
    EXPECT_EQ(back.lastTemplate, QStringLiteral("Aeolian_88"));

    // A folder where the file should be: every write fails, only the first says so.
    QFile::remove(folder.settingsFile());
    ASSERT_TRUE(QDir().mkpath(folder.settingsFile()));
    // Both saves return false, but the signal comes once; the reason stays available through
    // lastError until a save succeeds.
    EXPECT_FALSE(store.saveSettings());
    EXPECT_FALSE(store.saveSettings());
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed[0][0].toString().startsWith(QStringLiteral("The settings file twl.ini could not be written")));
    EXPECT_FALSE(store.lastError().isEmpty());

    // After a write that works, the next failure is told again.
    ASSERT_TRUE(QDir().rmdir(folder.settingsFile()));
    ASSERT_TRUE(store.saveSettings());
    EXPECT_TRUE(store.lastError().isEmpty());
    ASSERT_TRUE(QFile::remove(folder.settingsFile()));
    ASSERT_TRUE(QDir().mkpath(folder.settingsFile()));
    EXPECT_FALSE(store.saveSettings());
    EXPECT_EQ(failed.count(), 2);
    // Five saves were tried: the two that worked emitted changed, the three that failed did not.
    EXPECT_EQ(changed.count(), 2);
}

TEST(SettingsStore, OffsetsAreReadAndWrittenThroughTheStore)
{
    test::TempFolder dir;
    const WorkingFolder folder(dir.path());
    SettingsStore store(folder);
    store.readOffsets(); // missing: made with zeros
    EXPECT_EQ(dir.read("offset.amt"), QByteArray("0\r\n0\r\n0\r\n"));
    store.offsets() = {15, -20};
    ASSERT_TRUE(store.saveOffsets());
    // A second store shares no memory with the first, so 15 and -20 must have come from the file.
    SettingsStore again(folder);
    again.readOffsets();
    EXPECT_EQ(again.offsets().small, 15);
    EXPECT_EQ(again.offsets().large, -20);
}

TEST(WorkingFolder, TheNamesEveryInstallationShares)
{
    const WorkingFolder f(QStringLiteral("/w"));
    const struct
    {
        QString path;
        const char *expected;
    } cases[] = {
        {f.templates(), "/w/templates"},
        {f.layout(QStringLiteral("qrs_100")), "/w/templates/qrs_100.txc"},
        {f.picture(QStringLiteral("qrs_100")), "/w/templates/qrs_100.twl"},
        {f.thumbnail(QStringLiteral("qrs_100")), "/w/templates/qrs_100.gif"},
        {f.workingPicture(), "/w/working.gif"},
        {f.texture(QStringLiteral("texture01.gif")), "/w/bg/texture01.gif"},
        {f.signature(QStringLiteral("sig.gif")), "/w/sigs/sig.gif"},
        {f.smallLabels(), "/w/small"},
        {f.largeLabels(), "/w/large"},
        {f.instructions(QStringLiteral("main_instructions.html")), "/w/instructions/main_instructions.html"},
        {f.pictures(), "/w/pictures"},
        {f.settingsFile(), "/w/twl.ini"},
        {f.offsetsFile(), "/w/offset.amt"},
        {f.setAsideFile(), "/w/setaside"},
        {f.configurationFile(), "/w/tarnwick.conf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.path, QString::fromLatin1(c.expected));
    // A plain name may not be empty, a dot folder, or hold a slash, a backslash or a colon. Joined
    // to a folder's path, a name such as .. or a/b would point to something other than a file
    // directly inside it.
    for (const char *refused : {"", ".", "..", "a/b", "a\\b", "c:x"})
        EXPECT_FALSE(isPlainFileName(QString::fromLatin1(refused))) << refused;
    EXPECT_TRUE(isPlainFileName(QStringLiteral("texture01.gif")));
}

} // namespace
} // namespace tw
