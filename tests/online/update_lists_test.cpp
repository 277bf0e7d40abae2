/*
 * Pins down the rules of the online update: which file names and sizes are accepted, how the file
 * list and the version file are read and written, how versions compare, which templates are
 * offered, and which names and addresses a release uses. Apart from the local folder scan, which
 * uses a temporary folder, the tests pass literal values straight to the functions. No server is
 * contacted.
 */
#include "online/release_names.h"
#include "online/update_lists.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

struct NameCase
{
    const char *name;
    bool accepted;
};

TEST(UpdateNameRule, AcceptsPlainPictureNamesOnly)
{
    // Device names such as CON and LPT9 are refused in either case, but only as the whole stem, so
    // "console.twl" passes. Dots within a name are fine singly, as in "ampico.v2.twl", but not
    // doubled.
    const NameCase cases[] = {
        {"ampico.twl", true},
        {"QRS Word Roll & Co - no_2.twl", true},
        {"ampico.v2.twl", true},
        {"Ampico.TWL", false},            // the pictures end ".twl" exactly
        {"ampico.txc", false},
        {".twl", false},
        {"../ampico.twl", false},
        {"a..b.twl", false},
        {"sub/ampico.twl", false},
        {"sub\\ampico.twl", false},
        {"C:ampico.twl", false},
        {"c:\\ampico.twl", false},
        {"/etc/ampico.twl", false},
        {"CON.twl", false},
        {"nul.twl", false},
        {"com1.twl", false},
        {"LPT9.twl", false},
        {"console.twl", true},
        {"ampico (old).twl", false}, // a display item's name ends at "("
        {"amp\tico.twl", false},
        {"amp\x01ico.twl", false},
        {"amp%ico.twl", false},
        {"amp:ico.twl", false},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(isAcceptedUpdateName(QString::fromLatin1(c.name)), c.accepted) << c.name;
    // Letters beyond ASCII are accepted; this one is written as an escape, so the test doesn't
    // depend on the source file's encoding.
    EXPECT_TRUE(isAcceptedUpdateName(QStringLiteral("Welte-Mignon caf\u00e9.twl")));
}

TEST(UpdateNameRule, SizeMustLieBelowSixtyFourMebibytes)
{
    // The function returns a problem, so false means accepted. Zero bytes is a valid size, and 64
    // MiB (67108864) is the first size refused.
    EXPECT_FALSE(updateEntryProblem(u"a.twl", 0));
    EXPECT_FALSE(updateEntryProblem(u"a.twl", 64LL * 1024 * 1024 - 1));
    EXPECT_TRUE(updateEntryProblem(u"a.twl", 64LL * 1024 * 1024));
    EXPECT_TRUE(updateEntryProblem(u"a.twl", -1));
}

TEST(FilesList, ReadsItemsInPairsAndSkipsWhatTheRuleRefuses)
{
    // The five refused are the name with a comma, the one with a folder part, the size of exactly
    // 64 MiB, the negative size and the name with a bracket. The quoted comma doesn't split its
    // name, and the blank line counts as neither entry nor refusal. Reading welte.twl correctly at
    // the end shows that a refused pair doesn't shift the pairs after it.
    const QByteArray bytes = "ampico.twl,12346\r\n"
                             " \"QRS word roll.twl\" , 200 \r\n"
                             "\"QRS, comma.twl\",5\r\n"
                             "\r\n"
                             "../evil.twl,5\r\n"
                             "huge.twl,67108864\r\n"
                             "minus.twl,-3\r\n"
                             "odd (1).twl,10\r\n"
                             "welte.twl,77\r\n";
    const RemoteList list = readFilesList(bytes);
    const QList<FileEntry> expected = {{QStringLiteral("ampico.twl"), 12346},
                                       {QStringLiteral("QRS word roll.twl"), 200},
                                       {QStringLiteral("welte.twl"), 77}};
    EXPECT_EQ(list.entries, expected);
    EXPECT_EQ(list.refused.size(), 5);
}

TEST(FilesList, EmptyAndOddLists)
{
    EXPECT_TRUE(readFilesList("").entries.isEmpty());
    EXPECT_TRUE(readFilesList("").refused.isEmpty());
    // A name without a size is reported as refused, and the entry before it is kept.
    const RemoteList odd = readFilesList("a.twl,1\r\nb.twl\r\n");
    EXPECT_EQ(odd.entries.size(), 1);
    EXPECT_EQ(odd.refused.size(), 1);
}

TEST(FilesList, WritesWhatItReads)
{
    // Size 0 must survive the round trip, and names with blanks or "&" are written without quotes.
    const QList<FileEntry> entries = {{QStringLiteral("ampico.twl"), 12345}, {QStringLiteral("b & c.twl"), 0}};
    const QByteArray bytes = writeFilesList(entries);
    EXPECT_EQ(bytes, QByteArray("ampico.twl,12345\r\nb & c.twl,0\r\n"));
    EXPECT_EQ(readFilesList(bytes).entries, entries);
}

TEST(VersionFile, TwoLinesReadAsNumbers)
{
    const auto v = readVersionFile("3.21\r\n 4567 \r\n");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->versionText, QStringLiteral("3.21"));
    EXPECT_DOUBLE_EQ(v->version, 3.21);
    EXPECT_EQ(v->programLength, 4567);
    // The writer puts a blank on both sides of the length, the same form the reader accepts above.
    EXPECT_EQ(writeVersionFile(QStringLiteral("7.92"), 4567), QByteArray("7.92\r\n 4567 \r\n"));
    EXPECT_FALSE(readVersionFile(""));
    EXPECT_FALSE(readVersionFile("3.21\r\n"));
    // A web page delivered in place of the version file fails because its first line is no number.
    EXPECT_FALSE(readVersionFile("<html>\r\n</html>\r\n"));
    EXPECT_FALSE(readVersionFile("3.21\r\n 12.5 \r\n"));
}

TEST(VersionFile, ALengthOutOfRangeIsRefusedBeforeItBecomesAnInteger)
{
    struct Case
    {
        const char *line2;
        qint64 length; // -1: refused
    };
    // The limit is 9007199254740991 (2^53 - 1), up to which a double holds every whole number
    // exactly; one more is refused. Exponents are read, so 2e3 gives 2000, while 336e193 fits a
    // double but no 64-bit integer. 1e-400 is too small for a double and must be refused rather
    // than taken as 0.
    const Case cases[] = {
        {" 336e193 ", -1},          {" 1e19 ", -1}, {" 9223372036854775808 ", -1}, {" 9007199254740992 ", -1},
        {" 9007199254740991 ", 9007199254740991}, {" -1 ", -1}, {" 0 ", 0}, {" 2e3 ", 2000},
        {" 1e-400 ", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line2);
        const auto v = readVersionFile(QByteArray("7.93\r\n") + c.line2 + "\r\n");
        EXPECT_EQ(v ? v->programLength : -1, c.length);
    }
    // A version beyond every number is no version.
    EXPECT_FALSE(readVersionFile("1e999\r\n 1 \r\n"));
}

TEST(FilesList, EveryRefusedEntryIsNamedWithItsReason)
{
    // The quotes keep the blank in front of co.twl, so the name rule sees and refuses it. Reasons
    // come in list order, each led by the name as read.
    const RemoteList list =
        readFilesList("ok.twl,1\r\n../x.twl,1\r\n\" co.twl\",2\r\nhuge.twl,99999999999\r\nbad.twl,12k\r\nlast.twl\r\n");
    EXPECT_EQ(list.entries, (QList<FileEntry>{{QStringLiteral("ok.twl"), 1}}));
    EXPECT_EQ(list.refused.size(), 5);
    EXPECT_EQ(list.refused, (QStringList{QStringLiteral("../x.twl: contains a folder separator"),
                                         QStringLiteral(" co.twl: begins with a blank"),
                                         QStringLiteral("huge.twl: size out of range"),
                                         QStringLiteral("bad.twl: size is not a whole number"),
                                         QStringLiteral("last.twl: no size follows the name")}));
}

TEST(VersionFile, ComparedAsDecimalNumbers)
{
    // Comparing as text would put "10" before "7.92"; as numbers 10.0 is newer, and 7.9 is older
    // than 7.92.
    EXPECT_FALSE(isNewerVersion(7.92, QStringLiteral("7.92")));
    EXPECT_TRUE(isNewerVersion(7.93, QStringLiteral("7.92")));
    EXPECT_TRUE(isNewerVersion(7.921, QStringLiteral("7.92")));
    EXPECT_FALSE(isNewerVersion(7.9, QStringLiteral("7.92")));
    EXPECT_TRUE(isNewerVersion(10.0, QStringLiteral("7.92")));
}

// One comparison of local against remote files; updated and added hold the display items expected,
// in order.
struct CompareCase
{
    const char *what;
    QList<FileEntry> local;
    QList<FileEntry> remote;
    QStringList updated;
    QStringList added;
};

TEST(TemplateComparison, NewUpdatedAndEqual)
{
    const auto e = [](const char *n, qint64 s) { return FileEntry{QString::fromLatin1(n), s}; };
    // The expected figures fit the size in whole thousands plus 3 for a new name and plus 2 for an
    // updated one: 12346 shows as 15k when new and 14k when updated, while 1000 and 999 show as 4k
    // and 3k when new. Names differing only in case yield no offer, even though the sizes there
    // are 12345 and 999. New items follow the server's order, z before a.
    const CompareCase cases[] = {
        {"size differs", {e("ampico.twl", 12345)}, {e("ampico.twl", 12346)}, {QStringLiteral("ampico (14k)")}, {}},
        {"no local file", {}, {e("ampico.twl", 12346)}, {}, {QStringLiteral("ampico (15k)")}},
        {"equal sizes", {e("ampico.twl", 12345)}, {e("ampico.twl", 12345)}, {}, {}},
        {"case differs only", {e("ampico.twl", 12345)}, {e("Ampico.twl", 999)}, {}, {}},
        {"server order kept",
         {e("b.twl", 1)},
         {e("z.twl", 1000), e("b.twl", 2), e("a.twl", 999)},
         {QStringLiteral("b (2k)")},
         {QStringLiteral("z (4k)"), QStringLiteral("a (3k)")}},
    };
    for (const CompareCase &c : cases) {
        const TemplateOffer offer = compareTemplates(c.local, c.remote);
        EXPECT_EQ(offer.updated, c.updated) << c.what;
        EXPECT_EQ(offer.added, c.added) << c.what;
    }
}

TEST(TemplateComparison, ItemBaseNameEndsAtTheFirstBracket)
{
    // The cut at the first bracket is why file names with "(" are refused: "ampico (old)" would
    // come back as "ampico". Blanks around the result are trimmed.
    EXPECT_EQ(itemBaseName(QStringLiteral("ampico_powell_malone_jumbo (1477k)")), QStringLiteral("ampico_powell_malone_jumbo"));
    EXPECT_EQ(itemBaseName(QStringLiteral("  two words (3k)")), QStringLiteral("two words"));
    // displayItem drops the ending and shows the number as given, so the caller works out the
    // thousands.
    EXPECT_EQ(displayItem(QStringLiteral("ampico.twl"), 14), QStringLiteral("ampico (14k)"));
}

TEST(TemplateComparison, LocalPicturesAreTheNamesHoldingTwl)
{
    test::TempFolder folder;
    folder.write(QStringLiteral("b.twl"), "12");
    folder.write(QStringLiteral("a.twl.bak"), "1");
    folder.write(QStringLiteral("a.TWL"), "123");
    folder.write(QStringLiteral("a.txc"), "1234");
    // The match is on ".twl" anywhere in the name and in lower case, so a.twl.bak counts and a.TWL
    // doesn't. Sizes are the byte counts written above, and the result is sorted by name although
    // b.twl was written first.
    const QList<FileEntry> expected = {{QStringLiteral("a.twl.bak"), 1}, {QStringLiteral("b.twl"), 2}};
    EXPECT_EQ(localPictures(folder.path()), expected);
}

TEST(ReleaseNames, EachPlatformHasItsOwnReleaseInTheOneFolder)
{
    // No name is shared between the two platforms, so both releases can lie in one folder without
    // overwriting each other.
    const ReleaseNames windows = releaseNames(ReleasePlatform::Windows);
    EXPECT_EQ(windows.versionFile, QStringLiteral("version.txt"));
    EXPECT_EQ(windows.savedVersionFile, QStringLiteral("xversion.txt"));
    EXPECT_EQ(windows.program, QStringLiteral("newprog.exe"));
    EXPECT_EQ(windows.signature, QStringLiteral("newprog.exe.sig"));
    const ReleaseNames linux = releaseNames(ReleasePlatform::Linux);
    EXPECT_EQ(linux.versionFile, QStringLiteral("version-linux.txt"));
    EXPECT_EQ(linux.savedVersionFile, QStringLiteral("xversion-linux.txt"));
    EXPECT_EQ(linux.program, QStringLiteral("newprog-linux"));
    EXPECT_EQ(linux.signature, QStringLiteral("newprog-linux.sig"));
    // On Linux the replacer's name is the program's own with "-replace" added; on Windows it is
    // rs.exe in the program's folder, whatever the program is called.
    EXPECT_EQ(replacerBeside(QStringLiteral("/opt/tw/bin/tarnwick"), ReleasePlatform::Linux),
              QStringLiteral("/opt/tw/bin/tarnwick-replace"));
    EXPECT_EQ(replacerBeside(QStringLiteral("/opt/tw/Tarnwick.exe"), ReleasePlatform::Windows), QStringLiteral("/opt/tw/rs.exe"));
}

TEST(UpdateAddress, SiteHostOrConfiguredBase)
{
    // A bare host gets https and the fixed folder. A configured base takes precedence over the
    // host, may use http, and gains the closing slash if it lacks one.
    EXPECT_EQ(updateFolderUrl(QStringLiteral("www.example.com"), {}).toString(),
              QStringLiteral("https://www.example.com/labels/newfiles/"));
    EXPECT_EQ(updateFolderUrl(QStringLiteral("www.example.com"), QStringLiteral("http://127.0.0.1:8080/up")).toString(),
              QStringLiteral("http://127.0.0.1:8080/up/"));
    // An empty address stands for refusal: nothing configured, a full address where a host
    // belongs, a scheme such as ftp or file, or a user name and password in the address.
    EXPECT_TRUE(updateFolderUrl({}, {}).isEmpty());
    EXPECT_TRUE(updateFolderUrl(QStringLiteral("http://evil/"), {}).isEmpty());
    EXPECT_TRUE(updateFolderUrl({}, QStringLiteral("ftp://host/x/")).isEmpty());
    EXPECT_TRUE(updateFolderUrl({}, QStringLiteral("file:///etc/")).isEmpty());
    EXPECT_TRUE(updateFolderUrl({}, QStringLiteral("http://user:pw@host/")).isEmpty());
    const QUrl folder = updateFolderUrl(QStringLiteral("h.example"), {});
    // The blank becomes %20, while "&" stays because it is an ordinary character in a URL path.
    EXPECT_EQ(updateFileUrl(folder, QStringLiteral("QRS & co.twl")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://h.example/labels/newfiles/QRS%20&%20co.twl"));
}

} // namespace
} // namespace tw
