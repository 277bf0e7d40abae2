#include "document/configuration.h"

#include "support/temp_folder.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(Configuration, OffAndEmptyUnlessConfigured)
{
    test::TempFolder dir;
    const Configuration c = loadConfiguration(WorkingFolder(dir.path()), {});
    EXPECT_FALSE(c.authorMode);
    EXPECT_FALSE(c.vardellCommand);
    EXPECT_FALSE(c.shiftedLargeSheet);
    EXPECT_FALSE(c.quickStart);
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
    const Configuration c =
        loadConfiguration(WorkingFolder(dir.path()),
                          {"tarnwick", "--authorMode=off", "--vardellCommand", "--siteHost=other.example", "--bogus"});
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
    EXPECT_FALSE(loadConfiguration(WorkingFolder(dir.path()), {}).authorMode);
}

// Values arrive exactly as written: the characters an INI reader takes for lists, comments
// and escapes belong to the value.
TEST(ConfigurationFile, KeepsEachValueWhole)
{
    struct Case
    {
        const char *line;
        const char *siteName;
    };
    // A value begins after the first =, is trimmed, and then loses one enclosing pair of double
    // quotes. So a=b=c keeps its later signs, ""twice"" keeps its inner pair, and spaces inside
    // the quotes survive. A lone quote is no pair and stays.
    const Case cases[] = {
        {"siteName=Rolls, Boxes and Labels", "Rolls, Boxes and Labels"},
        {"siteName=Rolls; Boxes", "Rolls; Boxes"},
        {"siteName=C:\\Labels\\new", "C:\\Labels\\new"},
        {"siteName=a=b=c", "a=b=c"},
        {"siteName=Rolls & Boxes", "Rolls & Boxes"},
        {"siteName=Rolls && Boxes", "Rolls && Boxes"},
        {"siteName=the \"best\" rolls", "the \"best\" rolls"},
        {"siteName='single'", "'single'"},
        {"siteName=# not a comment", "# not a comment"},
        {"siteName=\"  spaced, quoted  \"", "  spaced, quoted  "},
        {"siteName=\"\"twice\"\"", "\"twice\""},
        {"siteName=\"", "\""},
        {"  siteName  =   padded   ", "padded"},
        {"siteName=", ""},
        {"siteName=Rolls\r", "Rolls"},
        {"siteName=Caf\xc3\xa9 \xe2\x80\x94 rolls", "Caf\xc3\xa9 \xe2\x80\x94 rolls"},
    };
    for (const Case &c : cases) {
        // A new object for each case, so that no name or warning is carried over from the case
        // before.
        Configuration conf;
        applyConfigurationText(conf, QByteArray(c.line) + "\n");
        EXPECT_EQ(conf.siteName, QString::fromUtf8(c.siteName)) << c.line;
        EXPECT_TRUE(conf.warnings.isEmpty()) << c.line << ": " << conf.warnings.join("\n").toStdString();
    }
}

// The file as the project's own run command writes it: a comment, the INI section line.
TEST(ConfigurationFile, ReadsTheIniFormTheProjectWrites)
{
    Configuration c;
    // The byte order mark must be dropped before the first line is judged; otherwise that line
    // would not begin with a semicolon and would count as malformed. The semicolon within
    // makerNotice stays, since a comment is known by its first character after any spaces.
    applyConfigurationText(c,
                           "\xEF\xBB\xBF; written by the run command\r\n"
                           "[General]\r\n"
                           "# a comment of the other kind\r\n"
                           "   ; an indented comment\r\n"
                           "\r\n"
                           "siteName=Tarnwick demo site (example.com)\r\n"
                           "siteHost=www.example.com\r\n"
                           "makerNotice=Demo build; these labels are for trying the program out.\r\n"
                           "authorMode=on\r\n");
    EXPECT_TRUE(c.warnings.isEmpty()) << c.warnings.join("\n").toStdString();
    EXPECT_EQ(c.siteName, QStringLiteral("Tarnwick demo site (example.com)"));
    EXPECT_EQ(c.siteHost, QStringLiteral("www.example.com"));
    EXPECT_EQ(c.makerNotice, QStringLiteral("Demo build; these labels are for trying the program out."));
    EXPECT_TRUE(c.authorMode);
}

TEST(ConfigurationFile, KeysOfTheCommandsToCome)
{
    Configuration c;
    // uploadTls starts on, so the file has to say off to show any effect, and the bare option
    // further down has to turn it on again.
    EXPECT_TRUE(c.uploadTls);
    applyConfigurationText(c, "printer=pdf\n"
                              "updateUrl=http://127.0.0.1:8080/labels/newfiles/\n"
                              "updatePublicKey=MCowBQYDK2VwAyEA+/abc=\n"
                              "uploadTls=off\n"
                              "signingKeyFile=/home/maker/keys/release.key\n"
                              "protectedFolder=/opt/tarnwick\n");
    EXPECT_TRUE(c.warnings.isEmpty()) << c.warnings.join("\n").toStdString();
    EXPECT_EQ(c.printer, QStringLiteral("pdf"));
    EXPECT_EQ(c.updateUrl, QStringLiteral("http://127.0.0.1:8080/labels/newfiles/"));
    // The closing = is kept, because only the first = on the line divides key from value.
    EXPECT_EQ(c.updatePublicKey, QStringLiteral("MCowBQYDK2VwAyEA+/abc="));
    EXPECT_FALSE(c.uploadTls);
    EXPECT_EQ(c.signingKeyFile, QStringLiteral("/home/maker/keys/release.key"));
    EXPECT_EQ(c.protectedFolder, QStringLiteral("/opt/tarnwick"));

    // Applied on top of the text above. This list has no program name in front, and its first item
    // still counts.
    applyConfigurationOptions(c, {"--uploadTls", "--printer=Office Laser"});
    EXPECT_TRUE(c.uploadTls);
    EXPECT_EQ(c.printer, QStringLiteral("Office Laser"));
}

// Each fault is told once, by line number, without the value that stood there.
TEST(ConfigurationFile, WarnsOnceAboutUnknownKeysAndMalformedLines)
{
    Configuration c;
    applyConfigurationText(c, "colour=blue\n"
                              "siteHost=rolls.example\n"
                              "colour=red\n"
                              "sitehost=other.example\n"
                              "just some words hidden1\n"
                              "=hidden2\n"
                              "[Printing]\n"
                              "uploadPassword=hidden3\n"
                              "uploadPassword=hidden4\n"
                              "authorMode=perhaps\n",
                           QStringLiteral("tarnwick.conf"));
    EXPECT_EQ(c.warnings,
              (QStringList{
                  QStringLiteral("tarnwick.conf, line 1: unknown key \"colour\""),
                  QStringLiteral("tarnwick.conf, line 4: unknown key \"sitehost\" (did you mean siteHost?)"),
                  QStringLiteral("tarnwick.conf, line 5: not a line of the form key=value"),
                  QStringLiteral("tarnwick.conf, line 6: not a line of the form key=value"),
                  QStringLiteral("tarnwick.conf, line 7: the section [Printing] is not used; every key belongs to [General]"),
                  QStringLiteral("tarnwick.conf, line 8: uploadPassword is not read from files or options; it is kept in the credential store"),
                  QStringLiteral("tarnwick.conf, line 10: authorMode \"perhaps\" is neither on nor off"),
              }));
    for (const char *secret : {"hidden1", "hidden2", "hidden3", "hidden4"})
        EXPECT_FALSE(c.warnings.join(' ').contains(QLatin1String(secret))) << secret;
    EXPECT_EQ(c.siteHost, QStringLiteral("rolls.example"));
    EXPECT_FALSE(c.authorMode);
}

// Malformed lines are told singly up to five, and the rest are counted in one closing line. Forty
// of them give 5 + 1 = 6 warnings, the last of which counts 40 - 5 = 35.
TEST(ConfigurationFile, AFileOfGarbageGivesAFewWarningsNotOneALine)
{
    Configuration c;
    applyConfigurationText(c, QByteArray("no equals sign here\n").repeated(40));
    EXPECT_EQ(c.warnings.size(), 6);
    EXPECT_EQ(c.warnings.last(), QStringLiteral("tarnwick.conf: 35 more lines are not of the form key=value"));
}

TEST(Configuration, OptionsStandOverTheFileAndKeepTheirValuesWhole)
{
    test::TempFolder dir;
    dir.write("tarnwick.conf",
              "[General]\nsiteName=From the file\nsiteHost=file.example\nprinter=pdf\nuploadTls=off\n");
    const Configuration c = loadConfiguration(
        WorkingFolder(dir.path()), {"tarnwick", "--siteName=Rolls, Boxes; & \"Labels\" C:\\x=y", "--printer=Queue 2",
                     "--uploadTls=on", "--uploadPassword=hidden", "--bogus", "--bogus=again", "-platform"});
    EXPECT_EQ(c.siteName, QStringLiteral("Rolls, Boxes; & \"Labels\" C:\\x=y"));
    EXPECT_EQ(c.siteHost, QStringLiteral("file.example"));
    EXPECT_EQ(c.printer, QStringLiteral("Queue 2"));
    EXPECT_TRUE(c.uploadTls);
    EXPECT_EQ(c.warnings,
              (QStringList{QStringLiteral("option --uploadPassword: uploadPassword is not read from files or "
                                          "options; it is kept in the credential store"),
                           QStringLiteral("unknown option --bogus")}));
}
