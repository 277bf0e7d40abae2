#include "shell/configuration.h"

#include "support/temp_folder.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(Configuration, OffAndEmptyUnlessConfigured)
{
    test::TempFolder dir;
    const Configuration c = loadConfiguration(dir.path(), {});
    EXPECT_FALSE(c.authorMode);
    EXPECT_FALSE(c.vardellCommand);
    EXPECT_FALSE(c.shiftedLargeSheet);
    EXPECT_TRUE(c.siteHost.isEmpty());
    EXPECT_TRUE(c.siteName.isEmpty());
    EXPECT_FALSE(c.installerNote.isEmpty());
    EXPECT_TRUE(c.warnings.isEmpty());
}

TEST(Configuration, FileThenOptions)
{
    test::TempFolder dir;
    dir.write("tarnwick.conf",
              "authorMode=true\nsiteHost=labels.example\nsiteName=\"Example Labels\"\n"
              "shiftedLargeSheet=maybe\nuploadPassword=secret\ncolour=blue\n");
    const Configuration c = loadConfiguration(
        dir.path(), {"tarnwick", "--authorMode=off", "--vardellCommand", "--siteHost=other.example", "--bogus"});
    EXPECT_FALSE(c.authorMode);
    EXPECT_TRUE(c.vardellCommand);
    EXPECT_FALSE(c.shiftedLargeSheet);
    EXPECT_EQ(c.siteHost, QStringLiteral("other.example"));
    EXPECT_EQ(c.siteName, QStringLiteral("Example Labels"));
    EXPECT_EQ(c.warnings.size(), 4) << c.warnings.join("\n").toStdString();
    EXPECT_FALSE(c.warnings.join(" ").contains("secret"));
}

TEST(Configuration, EmptyValueInTheFileIsNotASwitchOn)
{
    test::TempFolder dir;
    dir.write("tarnwick.conf", "authorMode=\n");
    EXPECT_FALSE(loadConfiguration(dir.path(), {}).authorMode);
}
