// The helpers that lay out working folders for the other tests: a fixture that silently
// lacks a file would let a test pass or fail for the wrong reason.

#include "document/template_files.h"
#include "support/template_fixture.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace tw::test {
namespace {

TEST(TempFolderTest, WritesFilesWholeAndMakesTheirFolders)
{
    TempFolder folder;
    folder.write(QStringLiteral("templates/deep/a.txc"), QByteArray("one\r\ntwo\r\n\0three", 15));
    EXPECT_EQ(folder.read(QStringLiteral("templates/deep/a.txc")), QByteArray("one\r\ntwo\r\n\0three", 15));
    folder.write(QStringLiteral("templates/deep/a.txc"), "x");
    EXPECT_EQ(folder.read(QStringLiteral("templates/deep/a.txc")), QByteArray("x"));
}

TEST(TempFolderTest, AWriteThatFailsFailsTheTest)
{
    TempFolder folder;
    folder.write(QStringLiteral("plain"), "a file, not a folder");
    EXPECT_NONFATAL_FAILURE(folder.write(QStringLiteral("plain/inside.txt"), "lost"), "could not make the folder");
    QDir(folder.path()).mkdir(QStringLiteral("a folder"));
    EXPECT_NONFATAL_FAILURE(folder.write(QStringLiteral("a folder"), "lost"), "could not write");
}

TEST(TemplateFixtureTest, WritesTheThreeFilesOfATemplate)
{
    TempFolder folder;
    writeTemplate(folder, QStringLiteral("qrs_100"));
    EXPECT_EQ(folder.read(QStringLiteral("templates/qrs_100.txc")), composeLayout(sampleDocument()));
    EXPECT_TRUE(folder.read(QStringLiteral("templates/qrs_100.gif")).startsWith("GIF89a"));
    EXPECT_FALSE(folder.read(QStringLiteral("templates/qrs_100.twl")).isEmpty());
    // Where a template file cannot be written, the test that asked for it fails.
    QDir(folder.path()).mkpath(QStringLiteral("templates/blocked.txc"));
    EXPECT_NONFATAL_FAILURE(writeTemplate(folder, QStringLiteral("blocked"), Layout), "blocked.txc");
}

} // namespace
} // namespace tw::test
