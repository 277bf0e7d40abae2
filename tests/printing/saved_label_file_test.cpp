/*
 * Checks how a label is kept on disk and brought back: its file name, the line-by-line file
 * format, saving from an editing session, reopening for editing and the order of a folder's list.
 * The format tests compose sampleLabel() into bytes, alter single lines by index where needed, and
 * read the result again. The saving tests fill a LabelSession through sessionWith(), call
 * saveForLater() on a temporary working folder, then look at both the folder and the session's
 * marks. Sessions and folders are made afresh in the test that uses them.
 */
#include "printing/saved_label_file.h"

#include "document/template_catalogue.h"
#include "document/value_forms.h"

#include "support/temp_folder.h"
#include "support/template_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace tw;
using tw::test::TempFolder;

namespace {

// The separator between template, catalogue and title in a saved label's name: a DEL character
// with a space on each side.
const QString S = QString::fromLatin1(" \x7f ");

// Gives the fields differing values, so that a reader or writer that mixes up two lines or two
// fields shows up. The tests below rely on the numbers: field 1 gets top 380, left 251.5, size
// 14.25 and alignment 1.
SavedLabel sampleLabel()
{
    SavedLabel label;
    label.boxWidthTwips = 3969;
    label.boxHeightTwips = 2551;
    label.textColor = 16711680; // blue: eight digits, more than a single-precision line keeps
    label.backgroundColor = 12632256;
    for (int i = 0; i < fieldCount; ++i) {
        TextField &f = label.fields[i];
        f.top = 100 + 280 * i;
        f.left = 250.5 + i;
        f.width = 1200;
        f.height = 285;
        f.fontSize = i == 1 ? 14.25 : 8.25;
        f.bold = i % 2 == 0;
        f.italic = i == 3;
        f.underline = i == 4;
        f.fontName = QStringLiteral("Arial");
        f.text = QStringLiteral("Text %1").arg(i);
        f.visible = i < 5;
        f.alignment = i % 3;
        label.centred[i] = i == 1;
    }
    // The CR LF pair has to become a single "~" in the file, since a real line break would push
    // every later line out of its place.
    label.fields[1].text = QStringLiteral("Blue\r\nSkies");
    // The doubled "&" must pass through unchanged, and the accented letter shows which encoding
    // the file uses.
    label.fields[2].text = QString::fromUtf8("Rock && Roll \u00e9");
    return label;
}

// Puts a 70 mm wide sample document of the given height into the caller's session and returns that
// same session. The replacement comes first because the edits after it work on the new document.
LabelSession &sessionWith(LabelSession &session, const QString &templateName, double heightMm)
{
    session.replace(test::sampleDocument(heightMm, 70));
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.pictureWidthTwips = twipsFromMm(70); });
    // The picture is made as high as the label: a saved label's box comes back as the picture's
    // size, so the two must agree for a label to return at its own height.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.pictureHeightTwips = twipsFromMm(heightMm); });
    session.editor.currentTemplate = templateName;
    return session;
}

} // namespace

// Cleaning replaces one character by one dot, so "Night: Day/Dawn" becomes "Night. Day.Dawn" and
// the six characters of the last catalogue text become six dots. "|" and "&&" stay as they are.
TEST(SavedLabelName, CleansCatalogueAndTitleButNotTemplate)
{
    struct Case
    {
        const char *catalogue;
        const char *title;
        QString expected;
    };
    const Case cases[] = {
        {"123", "Blue Skies", QStringLiteral("T") + S + "123" + S + "Blue Skies"},
        {"A-1", "Night: Day/Dawn", QStringLiteral("T") + S + "A-1" + S + "Night. Day.Dawn"},
        // A line break is CR LF in the document: both become dots.
        {"7", "Blue\r\nSkies", QStringLiteral("T") + S + "7" + S + "Blue..Skies"},
        {"7", "end\r", QStringLiteral("T") + S + "7" + S + "end."},
        {"\"\\?*<>", "a|b && c", QStringLiteral("T") + S + "......" + S + "a|b && c"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(savedLabelFileName(QStringLiteral("T"), QString::fromLatin1(c.catalogue), QString::fromLatin1(c.title)),
                  c.expected)
            << c.title;
    // The template is read back as the text before the first separator. Its colon survives,
    // because the template must still match its entry in the template list.
    EXPECT_EQ(templateOfSavedLabel(QStringLiteral("QRS: x") + S + "1" + S + "t"), QStringLiteral("QRS: x"));
}

TEST(SavedLabelFile, RoundTripKeepsEveryValueAndByte)
{
    // Runs without and with a signature, as the file has two valid lengths.
    for (bool signed_ : {false, true}) {
        SavedLabel label = sampleLabel();
        // The comma and the backslashes in the path show that a text line is taken whole and not
        // split or escaped.
        if (signed_)
            label.signature = SavedSignature {QStringLiteral("C:\\labels, old\\sigs\\sig1.gif"), 1500, 1800, 900.5, 300};
        const QByteArray bytes = composeSavedLabel(label);
        const QList<QByteArray> lines = splitLines(bytes);
        // Four lines for the box and colours plus 13 for each of nine fields make 4 + 9 * 13 =
        // 121; a signature adds five. The closing CR LF does not count as a further, empty line.
        ASSERT_EQ(lines.size(), signed_ ? 126 : 121);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // Numbers stand between two spaces, while the words True and False and the texts have none
        // added.
        EXPECT_EQ(lines[0], " 3969 ");
        EXPECT_EQ(lines[1], " 2551 ");
        EXPECT_EQ(lines[2], " 16711680 ");
        EXPECT_EQ(lines[3], " 12632256 ");
        // Field 1: its thirteen lines start at line 18.
        EXPECT_EQ(lines[17], " 380 ");
        EXPECT_EQ(lines[18], " 251.5 ");
        // Within a field's block the size is at offset 4: 4 + 1 * 13 + 4 = 21. Bold follows at
        // offset 5, the font name at 8 and the text at 9.
        EXPECT_EQ(lines[21], " 14.25 ");
        EXPECT_EQ(lines[22], "False");
        EXPECT_EQ(lines[25], "Arial");
        EXPECT_EQ(lines[26], "Blue~Skies");
        EXPECT_EQ(lines[28], " 1 ");
        EXPECT_EQ(lines[29], "True");
        // Field 2's text is at 4 + 2 * 13 + 9 = 39. The accented letter is the one byte E9, not
        // the two bytes of UTF-8.
        EXPECT_EQ(lines[39], "Rock && Roll \xe9");
        if (signed_) {
            // The signature's block begins right after the 121 fixed lines: the path first, then
            // its four numbers.
            EXPECT_EQ(lines[121], "C:\\labels, old\\sigs\\sig1.gif");
            EXPECT_EQ(lines[124], " 900.5 ");
        }

        const auto back = readSavedLabel(bytes);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, label);
        // Equal values alone would not show a change of spacing or number form, so the bytes are
        // compared too.
        EXPECT_EQ(composeSavedLabel(*back), bytes);
    }
}

// The batch prints a saved label as the label document holds it; that document, saved again,
// is the same file to the byte, signature and box included.
TEST(SavedLabelFile, TheBatchsLabelSavesBackAsTheSameFile)
{
    TempFolder work;
    for (const bool signedLabel : {false, true}) {
        SCOPED_TRACE(signedLabel);
        SavedLabel label = sampleLabel();
        // The path lies in this working folder's "sigs" because saving writes a signature's path
        // from there. The test never creates the image, so the round trip does not depend on it.
        if (signedLabel)
            label.signature = SavedSignature {work.file("sigs/sig1.gif"), 10, 20, 900, 300};
        LabelSession session;
        session.replace(labelOfSavedLabel(label));
        EXPECT_EQ(composeSavedLabel(savedLabelFromSession(session, WorkingFolder(work.path()))),
                  composeSavedLabel(label));
    }
}

TEST(SavedLabelFile, ReaderTakesNamesWholeAndTildesAsBreaks)
{
    SavedLabel label = sampleLabel();
    label.fields[0].fontName = QStringLiteral("Script, Bold");
    QList<QByteArray> lines = splitLines(composeSavedLabel(label));
    // The "~" at the end counts as well: it must give a break after "three", not be dropped.
    lines[39] = "one~two~three~"; // field 2's text line
    const auto back = readSavedLabel(lines.join("\r\n") + "\r\n");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->fields[0].fontName, QStringLiteral("Script, Bold"));
    EXPECT_EQ(back->fields[2].text, QStringLiteral("one\r\ntwo\r\nthree\r\n"));
    EXPECT_FALSE(back->signature.has_value());
}

TEST(SavedLabelFile, RefusesShortOrBrokenFiles)
{
    const QList<QByteArray> lines = splitLines(composeSavedLabel(sampleLabel()));
    QString error;
    // 120 lines are one short of the smallest valid file. The error text is optional, as the calls
    // below without it show.
    EXPECT_FALSE(readSavedLabel(lines.mid(0, 120).join("\r\n"), &error));
    EXPECT_FALSE(error.isEmpty());
    QList<QByteArray> broken = lines;
    // Index 4 is the top of field 0, where a number must stand; one line that is no number refuses
    // the whole file.
    broken[4] = "top";
    EXPECT_FALSE(readSavedLabel(broken.join("\r\n")));
    EXPECT_FALSE(readSavedLabel(QByteArray()));
    EXPECT_FALSE(readSavedLabelFile(QStringLiteral("/nonexistent/x")));
}

TEST(SavedLabelFile, ASizeTheLoaderRefusesIsNoLabelAndPointSizesAreKeptInRange)
{
    // Lines 1 and 2 are the box's width and height in twips; the loader takes up to 1000 mm.
    struct Case
    {
        const char *width;
        const char *height;
        bool read;
    };
    // The limit of 1000 mm is 56700 twips, at 56.7 twips to the millimetre, and is itself still
    // accepted; 56701 is not. Zero and negative sides are refused with the same message.
    const Case cases[] = {{" 1E+18 ", " 2551 ", false}, {" 3969 ", " 1E+18 ", false}, {" 56700 ", " 2551 ", true},
                          {" 56701 ", " 2551 ", false}, {" 0 ", " 2551 ", false},      {" 3969 ", "-5", false}};
    for (const Case &c : cases) {
        QList<QByteArray> lines = splitLines(composeSavedLabel(sampleLabel()));
        lines[0] = c.width;
        lines[1] = c.height;
        QString error;
        const auto label = readSavedLabel(lines.join("\r\n") + "\r\n", &error);
        EXPECT_EQ(bool(label), c.read) << c.width << " " << c.height;
        if (!c.read) {
            EXPECT_TRUE(error.contains(QStringLiteral("larger than 1000 mm"))) << error.toStdString();
        }
    }
    QList<QByteArray> lines = splitLines(composeSavedLabel(sampleLabel()));
    // Unlike the box, a point size out of range does not refuse the file; it is lowered to the
    // largest one allowed, 1638.
    lines[8] = " 1000000 "; // field 1's point size
    const auto label = readSavedLabel(lines.join("\r\n") + "\r\n");
    ASSERT_TRUE(label);
    EXPECT_DOUBLE_EQ(label->fields[0].fontSize, 1638);

    // A label made in memory with a box beyond any whole number of twips still gives a
    // document: the box is held to the largest label.
    SavedLabel huge = sampleLabel();
    huge.boxWidthTwips = 1e18;
    // NaN compares false with every number and has no whole-number value, so holding the box to
    // its limits must handle it apart: it becomes 0, while 1e18 becomes 56700.
    huge.boxHeightTwips = std::numeric_limits<double>::quiet_NaN();
    const LabelDocument doc = labelOfSavedLabel(huge);
    EXPECT_EQ(doc.pictureWidthTwips, 56700);
    EXPECT_EQ(doc.pictureHeightTwips, 0);
}

TEST(SavedLabelFile, AFileIsReadWholeAndOneLargerThanAnySavedLabelNotAtAll)
{
    TempFolder work;
    const QByteArray bytes = composeSavedLabel(sampleLabel());
    work.write("small/a", bytes);
    const auto label = readSavedLabelFile(work.file("small/a"));
    ASSERT_TRUE(label);
    // Reading through the file must give the same label as reading the bytes directly.
    EXPECT_EQ(*label, *readSavedLabel(bytes));
    // 121 good lines and then 5 MB of junk: no label, and not read into memory.
    work.write("small/b", bytes + QByteArray(5 * 1024 * 1024, 'x'));
    QString error;
    EXPECT_FALSE(readSavedLabelFile(work.file("small/b"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("more than any saved label"))) << error.toStdString();
}

TEST(SaveForLater, FolderByHeightAndNameByRule)
{
    struct Case
    {
        double heightMm;
        const char *folder;
    };
    // The label's height picks the folder: 50 mm still counts as small, 87.5 mm is large.
    for (const Case c : {Case {45, "small"}, Case {50, "small"}, Case {87.5, "large"}, Case {120, "large"}}) {
        TempFolder work;
        LabelSession session;
        sessionWith(session, QStringLiteral("T"), c.heightMm);
        session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].text = QStringLiteral("123"); });
        session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[1].text = QStringLiteral("Blue Skies"); });
        // Both flags are set beforehand so that the checks below can see a successful save clear
        // them.
        session.editor.editingSavedLabel = true;
        session.editor.highlightShown = true;
        const SaveForLaterResult r = saveForLater(session, WorkingFolder(work.path()));
        ASSERT_TRUE(r.saved) << r.error.toStdString();
        const QString expected = QString::fromLatin1(c.folder) + "/T" + S + "123" + S + "Blue Skies";
        EXPECT_TRUE(work.exists(expected)) << c.heightMm;
        EXPECT_EQ(r.path, work.file(expected));
        EXPECT_TRUE(session.savedForLaterMark());
        EXPECT_FALSE(session.editor.editingSavedLabel);
        EXPECT_FALSE(session.editor.highlightShown);
        EXPECT_EQ(splitLines(work.read(expected)).size(), 121);
    }
}

TEST(SaveForLater, SameNameReplacesChangedTitleAdds)
{
    TempFolder work;
    LabelSession session;
    sessionWith(session, QStringLiteral("T"), 45);
    ASSERT_TRUE(saveForLater(session, WorkingFolder(work.path())).saved);
    // The second save has the same template, catalogue and title, hence the same name, and
    // overwrites the first file. Changing the title gives a new name and leaves the old file where
    // it is.
    ASSERT_TRUE(saveForLater(session, WorkingFolder(work.path())).saved);
    EXPECT_EQ(savedLabelNames(work.file("small")).size(), 1);
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[1].text = QStringLiteral("Another Title"); });
    ASSERT_TRUE(saveForLater(session, WorkingFolder(work.path())).saved);
    EXPECT_EQ(savedLabelNames(work.file("small")).size(), 2);
    EXPECT_TRUE(savedLabelNames(work.file("large")).isEmpty());
}

TEST(SaveForLater, WithSignatureWritesFullPathAndBox)
{
    TempFolder work;
    LabelSession session;
    sessionWith(session, QStringLiteral("T"), 45);
    // The document holds only the bare file name; the saved file must carry the full path into
    // "sigs".
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.signatureFile = QStringLiteral("sig1.gif"); });
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.signatureBox = SignatureBox {100, 200, 900, 300}; });
    const SaveForLaterResult r = saveForLater(session, WorkingFolder(work.path()));
    ASSERT_TRUE(r.saved);
    const auto back = readSavedLabelFile(r.path);
    ASSERT_TRUE(back && back->signature);
    EXPECT_EQ(back->signature->file, QDir(work.path()).filePath("sigs/sig1.gif"));
    // The top is the second number of the box, here 200.
    EXPECT_EQ(back->signature->top, 200);
    EXPECT_EQ(splitLines(*readWholeFile(r.path)).size(), 126);
}

// A save that fails must leave the session as it was: the mark stays off and the label still
// counts as a saved one being edited. Three causes are tried: a name too long, a file in the
// folder's place and a folder without write permission.
TEST(SaveForLater, RefusedNameOrReadOnlyFolderLeavesMarkHidden)
{
    TempFolder work;
    LabelSession session;
    sessionWith(session, QStringLiteral("T"), 45);
    session.editor.editingSavedLabel = true;
    // No file system takes a name of 300 characters.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[1].text = QString(300, QLatin1Char('x')); });
    SaveForLaterResult r = saveForLater(session, WorkingFolder(work.path()));
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(session.editor.editingSavedLabel);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(session.savedForLaterMark());
    EXPECT_FALSE(work.exists("small/T" + S + "No. 1234" + S + QString(300, QLatin1Char('x'))));

    // A place for the folder that holds a file instead.
    TempFolder other;
    other.write("large", "x");
    LabelSession large;
    sessionWith(large, QStringLiteral("T"), 60);
    r = saveForLater(large, WorkingFolder(other.path()));
    EXPECT_FALSE(r.saved);
    EXPECT_FALSE(large.savedForLaterMark());
    EXPECT_EQ(other.read("large"), "x");

    // Root is not held back by permission bits, so the last case would wrongly succeed. The skip
    // stands here so that the first two cases are still checked for root.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    // A short title again, so that only the permissions can make this save fail.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[1].text = QStringLiteral("ok"); });
    ASSERT_TRUE(QDir().mkpath(work.file("small")));
    QFile::setPermissions(work.file("small"), QFile::ReadOwner | QFile::ExeOwner);
    r = saveForLater(session, WorkingFolder(work.path()));
    // Write permission is given back before the checks, so the folder does not stay locked
    // afterwards.
    QFile::setPermissions(work.file("small"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(r.saved);
    EXPECT_FALSE(session.savedForLaterMark());
}

TEST(SaveForLater, EditedSmallLabelFromLargeTemplateGoesBackToSmall)
{
    TempFolder work;
    // The template is 60 mm high; the label was resized to 45 mm before it was saved.
    LabelSession first;
    sessionWith(first, QStringLiteral("Big"), 45);
    first.edit(EditMarks::none(), [](LabelDocument &d) { d.fields[2].text = QStringLiteral("Fox~Trot"); }); // a typed "~" ...
    const SaveForLaterResult saved = saveForLater(first, WorkingFolder(work.path()));
    ASSERT_TRUE(saved.saved);
    const auto label = readSavedLabelFile(saved.path);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->fields[2].text, QStringLiteral("Fox\r\nTrot")); // ... comes back as a break

    // The loader has put the 60 mm template in place; the saved label's own size wins.
    LabelSession edit;
    sessionWith(edit, QStringLiteral("Big"), 60);
    // Applying the label must bring its 45 mm into a session that holds a 60 mm document;
    // otherwise the next save would go to "large".
    applySavedLabel(*label, edit, WorkingFolder(work.path()), false);
    EXPECT_EQ(savedLabelKind(edit.document().height.mm), SavedLabelKind::Small);
    EXPECT_EQ(edit.document().pictureHeightTwips, twipsFromMm(45));
    edit.edit(EditMarks::none(), [](LabelDocument &d) { d.fields[1].text = QStringLiteral("Changed"); });
    ASSERT_TRUE(saveForLater(edit, WorkingFolder(work.path())).saved);
    // The changed title makes a second file beside the first one.
    EXPECT_EQ(savedLabelNames(work.file("small")).size(), 2);
    EXPECT_FALSE(work.exists("large"));
}

// A path that exists is used as it is. Otherwise the part after the last slash or backslash is
// looked up in the working folder's "sigs", and nothing is returned if it is not there either.
TEST(SavedLabelSignature, OtherMachinesPathFallsBackToSigs)
{
    TempFolder work;
    work.write("sigs/sig7.gif", test::solidGif(2, 2));
    const QString local = QDir(work.path()).filePath("sigs/sig7.gif");
    EXPECT_EQ(
        resolveSignaturePath(QStringLiteral("C:\\Program Files\\labels\\sigs\\sig7.gif"), WorkingFolder(work.path())),
        local);
    EXPECT_EQ(resolveSignaturePath(QStringLiteral("/home/other/sigs/sig7.gif"), WorkingFolder(work.path())), local);
    EXPECT_EQ(resolveSignaturePath(local, WorkingFolder(work.path())), local);
    EXPECT_FALSE(resolveSignaturePath(QStringLiteral("C:\\sigs\\gone.gif"), WorkingFolder(work.path())));
    // Here the last part is "..", which under "sigs" would name the working folder itself: it
    // exists, but is no signature file.
    EXPECT_FALSE(resolveSignaturePath(QStringLiteral("C:\\sigs\\.."), WorkingFolder(work.path())));

    SavedLabel label = sampleLabel();
    label.signature = SavedSignature {QStringLiteral("D:\\x\\sig7.gif"), 10, 20, 30, 40};
    LabelSession session;
    const AppliedSavedLabel applied = applySavedLabel(label, session, WorkingFolder(work.path()), false);
    EXPECT_TRUE(applied.signatureRestored);
    EXPECT_TRUE(session.document().signatureShown());
    // The inner parentheses keep the macro from splitting its argument at the commas between the
    // braces.
    EXPECT_EQ(session.document().signatureBox, (SignatureBox {10, 20, 30, 40}));
}

// The maker's machine has no "NewsGoth BT": in author mode a saved label opens in Arial there,
// and everywhere else in its own font.
TEST(SavedLabelEdit, AuthorModeOpensNewsGothicInArial)
{
    TempFolder work;
    for (const bool authorMode : {false, true}) {
        SCOPED_TRACE(authorMode);
        SavedLabel label = sampleLabel();
        label.fields[1].fontName = QStringLiteral("NewsGoth BT");
        label.fields[2].fontName = QStringLiteral("Courier New");
        LabelSession session;
        applySavedLabel(label, session, WorkingFolder(work.path()), authorMode);
        EXPECT_EQ(session.document().fields[1].fontName, authorMode ? QStringLiteral("Arial") : QStringLiteral("NewsGoth BT"));
        EXPECT_EQ(session.document().fields[2].fontName, QStringLiteral("Courier New"));
    }
}

TEST(SavedLabelList, MissingFolderIsEmptyAndNamesAreSorted)
{
    TempFolder work;
    EXPECT_TRUE(savedLabelNames(work.file("small")).isEmpty());
    // Written in reverse, so the expected order cannot simply be the order of creation.
    work.write("small/b", "x");
    work.write("small/a", "x");
    EXPECT_EQ(savedLabelNames(work.file("small")), (QStringList {"a", "b"}));
}

TEST(SavedLabelList, SortedWithoutRegardToCaseAsTheTemplateListIs)
{
    struct Case
    {
        QStringList files;
        QStringList listed;
    };
    // In the first case "_" comes before "alpha", which holds only if letters are compared in
    // lower case: its code lies between "Z" and "a".
    const Case cases[] = {
        {{"Beta", "QRS_100 b", "Zeta", "_x", "alpha", "qrs_100 a"}, {"_x", "alpha", "Beta", "qrs_100 a", "QRS_100 b", "Zeta"}},
        // Names that differ only in case: the upper-case one first, whatever the folder says.
        {{"abc", "ABC", "Abc"}, {"ABC", "Abc", "abc"}},
        // Whole saved-label names: the template part decides first.
        {{"qrs_100" + S + "2" + S + "b", "QRS_100" + S + "1" + S + "a", "Aeolian" + S + "9" + S + "z"},
         {"Aeolian" + S + "9" + S + "z", "QRS_100" + S + "1" + S + "a", "qrs_100" + S + "2" + S + "b"}},
        // An accented letter folds with its own case only, after every ASCII letter.
        {{"zebra", "\u00e9clair", "eclair", "\u00c9clair", "Eclair", "\u00f6lrolle", "\u00d6lrolle"},
         {"Eclair", "eclair", "zebra", "\u00c9clair", "\u00e9clair", "\u00d6lrolle", "\u00f6lrolle"}},
        {{"T" + S + "\u00e9clair" + S + "Rag", "T" + S + "Eclair" + S + "Rag", "t" + S + "eclair" + S + "Rag"},
         {"T" + S + "Eclair" + S + "Rag", "t" + S + "eclair" + S + "Rag", "T" + S + "\u00e9clair" + S + "Rag"}},
    };
    for (const Case &c : cases) {
        // Names that differ only in case need a file system that tells them apart; elsewhere the
        // second case would leave one file instead of three.
        TempFolder work;
        for (const QString &name : c.files)
            work.write("small/" + name, "x");
        EXPECT_EQ(savedLabelNames(work.file("small")), c.listed);
        QStringList templateOrder = c.files;
        // Sorting the same names with the template list's own comparison ties both lists to one
        // order, so changing only one of them fails here.
        std::sort(templateOrder.begin(), templateOrder.end(), catalogueOrder);
        EXPECT_EQ(templateOrder, c.listed);
    }
}
