/*
 * Checks how the settings file and the offsets file are read, written and repaired. Settings are
 * fourteen lines parsed into a Settings value, which also carries what is needed to write the
 * reserved and unread lines back byte for byte. Reading reports Ok, Missing or Failed, with the
 * count of lines read before the failure. Offsets are simpler: a missing or bad file is replaced
 * by one of zeros, and the caller is told so.
 */
#include "document/settings_file.h"

#include "document/working_folder.h"
#include "document/value_forms.h"

#include "support/temp_folder.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

const QByteArray installed =
    "reserved one\r\n\"quoted, with comma\"\r\n\r\n  spaced  \r\n\xe9t\xe9\r\n"
    "-1 \r\n 0 \r\n 1 \r\n 0 \r\nres10\r\n0\r\nres12\r\n_generic2\r\n0\r\n";

} // namespace

TEST(SettingsFile, ReadsTheFourteenLines)
{
    test::TempFolder dir;
    dir.write("twl.ini", installed);
    Settings s;
    const auto r = readSettings(WorkingFolder(dir.path()).settingsFile(), s);
    EXPECT_EQ(r.status, SettingsReadStatus::Ok);
    EXPECT_DOUBLE_EQ(s.runCount, -1);
    EXPECT_EQ(s.noticesAccepted, 0);
    EXPECT_EQ(s.showPrinterSetup, 1);
    EXPECT_EQ(s.inkWarningOff, 0);
    EXPECT_EQ(s.lastTemplate, QStringLiteral("_generic2"));
    // Both of these switches are on when their line says 0.
    EXPECT_TRUE(s.foldoverEdgeOn());
    EXPECT_TRUE(s.lineAroundLabelOn());
}

// Each round reads what the round before wrote, so a small change to a reserved line would add up.
// The run count starts at -1 and gains 1 ten times, which gives 9.
TEST(SettingsFile, TenRewritesKeepReservedLinesByteForByte)
{
    test::TempFolder dir;
    dir.write("twl.ini", installed);
    const QString path = WorkingFolder(dir.path()).settingsFile();
    for (int start = 0; start < 10; ++start) {
        Settings s;
        ASSERT_EQ(readSettings(path, s).status, SettingsReadStatus::Ok);
        s.runCount += 1;
        ASSERT_TRUE(writeSettings(path, s));
    }
    const QList<QByteArray> lines = splitLines(dir.read("twl.ini"));
    const QList<QByteArray> original = splitLines(installed);
    ASSERT_EQ(lines.size(), 14);
    // Indexes of the reserved lines; the message prints the line number counted from 1.
    for (int i : {0, 1, 2, 3, 4, 9, 11})
        EXPECT_EQ(lines[i], original[i]) << i + 1;
    EXPECT_EQ(lines[5], QByteArray(" 9 "));
    EXPECT_TRUE(dir.read("twl.ini").endsWith("\r\n0\r\n"));
}

TEST(SettingsFile, APartlyReadFileIsRewrittenWithItsUnreadLinesAsTheyStood)
{
    // Line 7 cannot be read: it and everything after it come back byte for byte, whatever
    // the values of those lines say now; the lines before are written from their values.
    const qsizetype seventh = installed.indexOf(" 0 \r\n 1 ");
    // The last line has no line end here, so the endsWith check below also shows that none is
    // added to the kept part.
    QByteArray bytes = installed.left(seventh) + "seven?\r\n 1 \r\n\r\n odd \r\n0\r\nres12\r\n_generic2\r\n0";
    Settings s;
    const auto r = parseSettings(bytes, s);
    ASSERT_EQ(r.status, SettingsReadStatus::Failed);
    EXPECT_EQ(r.linesRead, 6);
    s.runCount = 41;
    s.lastTemplate = QStringLiteral("never written over the old line");
    s.inkWarningOff = -1;
    const QByteArray out = composeSettings(s);
    EXPECT_TRUE(out.endsWith(bytes.mid(seventh))) << out.toStdString();
    EXPECT_EQ(splitLines(out).mid(0, 5), splitLines(bytes).mid(0, 5));
    EXPECT_EQ(splitLines(out)[5], QByteArray(" 41 "));

    // A file that ends early has nothing unread to keep: the missing lines are written.
    Settings shortOne;
    ASSERT_EQ(parseSettings(installed.left(seventh), shortOne).status, SettingsReadStatus::Failed);
    shortOne.lastTemplate = QStringLiteral("qrs_100");
    EXPECT_EQ(splitLines(composeSettings(shortOne)).size(), settingsLineCount);
    EXPECT_EQ(splitLines(composeSettings(shortOne))[12], QByteArray("qrs_100"));
}

TEST(SettingsFile, NumericTextLinesAreReadByValue)
{
    Settings s;
    // An empty line counts as zero, while text that is no number counts as not zero.
    for (const char *zero : {"0", " 0 ", "00", ""}) {
        s.lineAroundLabel = QString::fromLatin1(zero);
        EXPECT_TRUE(s.lineAroundLabelOn()) << zero;
    }
    for (const char *other : {"1", "-1", "x"}) {
        s.foldoverEdge = QString::fromLatin1(other);
        EXPECT_FALSE(s.foldoverEdgeOn()) << other;
    }
}

TEST(SettingsFile, MissingIsToldApartFromUnreadable)
{
    test::TempFolder dir;
    Settings s;
    EXPECT_EQ(readSettings(WorkingFolder(dir.path()).settingsFile(), s).status, SettingsReadStatus::Missing);

    QList<QByteArray> lines = splitLines(installed);
    lines[7] = "lots";
    dir.write("twl.ini", lines.join("\r\n"));
    Settings partial;
    const auto r = readSettings(WorkingFolder(dir.path()).settingsFile(), partial);
    EXPECT_EQ(r.status, SettingsReadStatus::Failed);
    EXPECT_EQ(r.linesRead, 7);
    EXPECT_DOUBLE_EQ(partial.runCount, -1);
    EXPECT_EQ(partial.showPrinterSetup, 0);
    EXPECT_TRUE(partial.lastTemplate.isEmpty());

    dir.write("twl.ini", splitLines(installed).mid(0, 12).join("\r\n"));
    EXPECT_EQ(readSettings(WorkingFolder(dir.path()).settingsFile(), partial).status, SettingsReadStatus::Failed);
}

TEST(OffsetsFile, MissingFileIsMadeWithThreeZeros)
{
    test::TempFolder dir;
    bool recreated = false;
    const Offsets o = readOffsets(WorkingFolder(dir.path()).offsetsFile(), &recreated);
    EXPECT_TRUE(recreated);
    EXPECT_EQ(o.small, 0);
    EXPECT_EQ(o.large, 0);
    EXPECT_EQ(dir.read("offset.amt"), QByteArray("0\r\n0\r\n0\r\n"));
    // `recreated` is still true from the first call, so this also checks that readOffsets sets it
    // back to false.
    const Offsets again = readOffsets(WorkingFolder(dir.path()).offsetsFile(), &recreated);
    EXPECT_FALSE(recreated);
    EXPECT_EQ(again.small, 0);
}

TEST(OffsetsFile, WrittenOffsetsReadBack)
{
    test::TempFolder dir;
    ASSERT_TRUE(writeOffsets(WorkingFolder(dir.path()).offsetsFile(), {12, -3}));
    // Two lines are written, though a file made anew has three; reading needs only the first two.
    EXPECT_EQ(dir.read("offset.amt"), QByteArray(" 12 \r\n-3 \r\n"));
    const Offsets o = readOffsets(WorkingFolder(dir.path()).offsetsFile());
    EXPECT_EQ(o.small, 12);
    EXPECT_EQ(o.large, -3);
}

// The 7 is returned this once, but the file is rewritten with zeros, so the next read would give
// 0.
TEST(OffsetsFile, HalfReadFileKeepsWhatWasReadAndIsMadeAnew)
{
    test::TempFolder dir;
    dir.write("offset.amt", " 7 \r\nnonsense\r\n");
    bool recreated = false;
    const Offsets o = readOffsets(WorkingFolder(dir.path()).offsetsFile(), &recreated);
    EXPECT_TRUE(recreated);
    EXPECT_EQ(o.small, 7);
    EXPECT_EQ(o.large, 0);
    EXPECT_EQ(dir.read("offset.amt"), QByteArray("0\r\n0\r\n0\r\n"));
}
