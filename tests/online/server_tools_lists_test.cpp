#include "online/server_tools_lists.h"

#include "platform/ftp_client.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ServerToolsLists, VersionTextFromTheCaption)
{
    const struct
    {
        const char *caption;
        const char *version;
    } cases[] = {
        {"Tarnwick - v3.21", "3.21"},
        // A "v" in the program's name does not cut the version short.
        {"Tarnwick Vintage vault - v3.21", "3.21"},
        {"v7.92", "7.92"},
        {"Tarnwick", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(versionTextFromCaption(QString::fromLatin1(c.caption)), QString::fromLatin1(c.version)) << c.caption;
}

TEST(ServerToolsLists, ServerListLeavesOutTheMakersOwnPictures)
{
    test::TempFolder folder;
    folder.write(QStringLiteral("amp_s3_0xyz.twl"), "a");
    folder.write(QStringLiteral("amp_s3_1.twl"), "bb");
    folder.write(QStringLiteral("Amp_s3_0.twl"), "ccc");
    folder.write(QStringLiteral("plain.TWL"), "d");
    folder.write(QStringLiteral("plain.txc"), "e");
    EXPECT_EQ(serverTemplateList(folder.path()),
              (QList<FileEntry>{{QStringLiteral("Amp_s3_0.twl"), 3}, {QStringLiteral("amp_s3_1.twl"), 2}}));
}

TEST(ServerToolsLists, ATemplatesFilesAreSelectedTogether)
{
    const QStringList files = {QStringLiteral("ampico.gif"), QStringLiteral("ampico.twl"), QStringLiteral("ampico.txc"),
                               QStringLiteral("ampico2.twl"), QStringLiteral("Ampico.gif"), QStringLiteral("abc")};
    EXPECT_EQ(templateFilesOf(files, {QStringLiteral("ampico.twl")}),
              (QStringList{QStringLiteral("ampico.gif"), QStringLiteral("ampico.twl"), QStringLiteral("ampico.txc")}));
    EXPECT_TRUE(templateFilesOf(files, {}).isEmpty());
    // Names shorter than an ending select nothing by accident.
    EXPECT_EQ(templateFilesOf(files, {QStringLiteral("ab")}), QStringList{QStringLiteral("abc")});
}

TEST(ServerToolsLists, EdcLinesMatchInAnyCaseWithAnyLineEnd)
{
    const QStringList files = {QStringLiteral("ampico.twl"), QStringLiteral("Ampico.txc"), QStringLiteral("other.gif")};
    EXPECT_EQ(edcSelection(files, "AMPICO.TWL\r\nampico.TXC\nnothere.twl"),
              (QStringList{QStringLiteral("ampico.twl"), QStringLiteral("Ampico.txc")}));
    EXPECT_TRUE(edcSelection(files, "").isEmpty());
}

TEST(ServerToolsLists, HostAndPort)
{
    EXPECT_EQ(splitHostAndPort(QStringLiteral("ftp.example.com"))->port, 21);
    const auto withPort = splitHostAndPort(QStringLiteral("127.0.0.1:2121"));
    ASSERT_TRUE(withPort);
    EXPECT_EQ(withPort->host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(withPort->port, 2121);
    for (const char *bad : {"", "ftp://host", "host:0", "host:70000", "user@host", "host/path", "host name"})
        EXPECT_FALSE(splitHostAndPort(QString::fromLatin1(bad))) << bad;
}

TEST(ServerToolsLists, SecretsAreScrubbed)
{
    EXPECT_EQ(withoutSecret(QStringLiteral("login p@ss w0rd failed for p@ss w0rd"), QStringLiteral("p@ss w0rd")),
              QStringLiteral("login ******** failed for ********"));
    EXPECT_EQ(withoutSecret(QStringLiteral("ftp://maker:p%40ss%20w0rd@host/"), QStringLiteral("p@ss w0rd")),
              QStringLiteral("ftp://maker:********@host/"));
    EXPECT_EQ(withoutSecret(QStringLiteral("nothing"), QString()), QStringLiteral("nothing"));
}

TEST(ServerToolsLists, NamesTheUpdateWouldPassOver)
{
    const QStringList skipped = namesTheUpdateSkips(
        {{QStringLiteral("good.twl"), 1}, {QStringLiteral("bad(1).twl"), 1}, {QStringLiteral("CON.twl"), 1}});
    ASSERT_EQ(skipped.size(), 2);
    EXPECT_TRUE(skipped[0].startsWith(QStringLiteral("bad(1).twl: ")));
    EXPECT_TRUE(skipped[1].startsWith(QStringLiteral("CON.twl: ")));
}

} // namespace
} // namespace tw
