/*
 * Pins the text forms that values take in a file, namely decimals, whole numbers, flags, lines and
 * Windows-1252 text, and then the functions that write a file atomically or read one up to a
 * limit. The formatting tests compare exact bytes, so the padding blanks count, while the reading
 * tests are looser and accept forms that the formatters do not write. Each file test works in a
 * temporary folder of its own.
 */
#include "document/value_forms.h"

#include "support/temp_folder.h"

#include <QFile>
#include <QStringDecoder>
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tw;

TEST(ValueForms, DecimalForms)
{
    // The first place holds a blank or the minus sign, and a blank closes the form for both signs,
    // which is why -0.0 must come out as " 0 ". Rounding can carry into a new digit, as 99999999.9
    // does, and places dropped before the point are filled with zeros: 123456789 becomes
    // 123456800.
    const struct { double value; const char *written; } cases[] = {
        {8.25, " 8.25 "},
        {1230, " 1230 "},
        {-15, "-15 "},
        {0.5, " .5 "},
        {-0.5, "-.5 "},
        {0, " 0 "},
        {-0.0, " 0 "},
        {70.5, " 70.5 "},
        {1234.567, " 1234.567 "},
        {1234.5678, " 1234.568 "},  // seven significant digits
        {0.0001234, " .0001234 "},
        {1e7, " 10000000 "},         // never an exponent
        {123456789, " 123456800 "},
        {99999999.9, " 100000000 "},
        {3.0000001, " 3 "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDecimal(c.value), QByteArray(c.written)) << c.value;
}

TEST(ValueForms, WholeAndFlagForms)
{
    EXPECT_EQ(formatWhole(8388736), QByteArray(" 8388736 "));
    EXPECT_EQ(formatWhole(-15), QByteArray("-15 "));
    EXPECT_EQ(formatWhole(0), QByteArray(" 0 "));
    EXPECT_EQ(formatFlag(true), QByteArray("True"));
    EXPECT_EQ(formatFlag(false), QByteArray("False"));
}

TEST(ValueForms, ReadsEveryNumberForm)
{
    // An empty or blank line counts as zero, but text that is not wholly a number gives no value.
    // 1E+400 is well formed and still refused, because it overflows a double.
    const struct { const char *line; std::optional<double> value; } cases[] = {
        {" 8.25 ", 8.25}, {"-15 ", -15}, {" .5 ", 0.5}, {"-.5 ", -0.5}, {"70.5", 70.5},
        {"1E+07", 1e7}, {" 1e-3 ", 0.001}, {"5.", 5}, {"+3", 3}, {"", 0}, {"   ", 0},
        {"\t12\t", 12}, {"abc", std::nullopt}, {"1,5", std::nullopt}, {"NaN", std::nullopt},
        {"inf", std::nullopt}, {"1E+400", std::nullopt}, {"1E", std::nullopt}, {".", std::nullopt},
        {"- 5", std::nullopt}, {"1E+30", 1e30},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseNumber(c.line), c.value) << '"' << c.line << '"';
}

TEST(ValueForms, WrittenNumbersReadBack)
{
    // Seven significant digits can be off by up to 5e-7 of the value, so the comparison is
    // relative and not exact.
    for (double v : {8.25, -15.0, 0.5, -0.5, 1234.567, 0.0001234, 1e7, 2e30, 56.7 * 35})
        EXPECT_NEAR(*parseNumber(formatDecimal(v)), v, std::fabs(v) * 1e-6) << v;
}

TEST(ValueForms, Flags)
{
    EXPECT_EQ(parseFlag("True"), true);
    EXPECT_EQ(parseFlag(" false "), false);
    EXPECT_EQ(parseFlag("#TRUE#"), true);
    EXPECT_EQ(parseFlag("-1"), true);
    EXPECT_EQ(parseFlag("0"), false);
    EXPECT_EQ(parseFlag(""), false);
    EXPECT_EQ(parseFlag("maybe"), std::nullopt);
}

TEST(ValueForms, WholeNumbersRoundHalfToEven)
{
    // A tie goes to the even neighbour. 1E+30 reads well as a number but fits no whole number
    // type, so it gives no value and is not clipped.
    EXPECT_EQ(parseWhole(" 2.5 "), 2);
    EXPECT_EQ(parseWhole(" 3.5 "), 4);
    EXPECT_EQ(parseWhole("-15 "), -15);
    EXPECT_EQ(parseWhole("1E+30"), std::nullopt);
}

TEST(ValueForms, LinesEndAtCrLfOrLoneCr)
{
    // A lone LF is ordinary text inside a line. A line end closes a line and opens none, so
    // "a\r\n" is one line, "\r\n" is one empty line and an empty input has no lines.
    const QList<QByteArray> expected = {"one", "two", "th\nree", "", "four"};
    EXPECT_EQ(splitLines("one\r\ntwo\rth\nree\r\n\r\nfour"), expected);
    EXPECT_EQ(splitLines("a\r\n"), QList<QByteArray>({"a"}));
    EXPECT_TRUE(splitLines("").isEmpty());
    EXPECT_EQ(splitLines("\r\n"), QList<QByteArray>({""}));
}

TEST(ValueForms, Windows1252KeepsEveryByte)
{
    // The round trip includes the byte values to which Windows-1252 assigns no character. The
    // other direction can lose text: a character without a byte becomes "?".
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(encodeText(decodeText(all)), all);
    EXPECT_EQ(decodeText("\x80\xe9\x9f"), QString::fromUtf8("€éŸ"));
    EXPECT_EQ(encodeText(QString::fromUtf8("©½ÿ€")), QByteArray("\xa9\xbd\xff\x80"));
    EXPECT_EQ(encodeText(QString::fromUtf8("日")), QByteArray("?"));

    // Where the toolkit has its own converter, the two agree on every byte.
    QStringDecoder system("windows-1252");
    // A Qt build may lack this converter, and then there is nothing to compare with.
    if (system.isValid()) {
        EXPECT_EQ(decodeText(all), QString(system.decode(all)));
    }
}

TEST(ValueForms, AtomicWriteOverAFolderFailsAndLeavesItAlone)
{
    test::TempFolder dir;
    dir.write("target/inside.txt", "kept");
    QString error;
    EXPECT_FALSE(writeFileAtomically(dir.file("target"), "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(dir.read("target/inside.txt"), QByteArray("kept"));
}

TEST(ValueForms, AtomicWriteIntoMissingFolderFails)
{
    test::TempFolder dir;
    QString error;
    EXPECT_FALSE(writeFileAtomically(dir.file("no/such/folder/file.txt"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

// A read with a limit takes a file up to the limit whole, and reads nothing of a larger one:
// it gives the size found, or -1 for a device that tells no size and runs on past the limit.
TEST(ValueForms, ALimitedReadTakesAFileUpToTheLimitAndTellsTheSizeOfALargerOne)
{
    test::TempFolder dir;
    dir.write("at.txt", QByteArray(16, 'a'));
    dir.write("over.txt", QByteArray(17, 'b'));
    dir.write("empty.txt", QByteArray());
    const struct
    {
        QString path;
        std::optional<QByteArray> read;
        qint64 over;
    } cases[] = {
        {dir.file("at.txt"), QByteArray(16, 'a'), 0},
        {dir.file("over.txt"), std::nullopt, 17},
        {dir.file("empty.txt"), QByteArray(), 0},
#if defined(Q_OS_UNIX)
        {QStringLiteral("/dev/zero"), std::nullopt, -1},
#endif
    };
    for (const auto &c : cases) {
        // The odd starting values show what the call writes: the size is set in each case, while
        // the error text stays as it was, because a file over the limit is not an error. A caller
        // tells the two failures apart by the size.
        qint64 over = 99;
        QString error = QStringLiteral("untouched");
        EXPECT_EQ(readWholeFile(c.path, 16, &over, &error), c.read) << c.path.toStdString();
        EXPECT_EQ(over, c.over) << c.path.toStdString();
        EXPECT_EQ(error, QStringLiteral("untouched")) << c.path.toStdString();
    }
    // A file that cannot be opened says why and is not too large.
    qint64 over = 99;
    QString error;
    EXPECT_FALSE(readWholeFile(dir.file("missing.txt"), 16, &over, &error));
    EXPECT_EQ(over, 0);
    EXPECT_FALSE(error.isEmpty());
}
