/*
 * Checks the layout file, its saving from a session, and the scrambled picture files. A sample
 * document is composed into lines, single lines are spoiled or cut off by index, and the result is
 * read into a record and applied to a document. The picture tests scramble a small picture, decode
 * it and compare bytes, since decoding replaces both ends of the file instead of recovering them.
 * Line indexes count from 0 and rest on a fixed order: four header lines, eight field blocks of
 * twelve lines, the texture, the centred flags, then field 8 with its own flag.
 */
#include "document/template_files.h"
#include "document/value_forms.h"

#include "support/temp_folder.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

// Values differ from field to field so that a line read into the wrong place shows up. Field 1,
// for instance, gets top 400, left 251.5, size 14.25, no bold and alignment 1; field 7 is the
// hidden one.
LabelDocument sampleDocument()
{
    LabelDocument doc;
    doc.height = {45, std::nullopt};
    doc.width = {70.5, std::nullopt};
    doc.textColor = 255;
    doc.backgroundColor = 13684944;
    doc.textureName = QStringLiteral("texture03.gif");
    for (int i = 0; i < fieldCount; ++i) {
        TextField &f = doc.fields[i];
        f.top = 100 + 300 * i;
        f.left = 250.5 + i;
        f.width = 1200 + i;
        f.height = 285;
        f.fontSize = i == 1 ? 14.25 : 8.25;
        f.bold = i % 2 == 0;
        f.italic = i == 3;
        f.underline = i == 4;
        f.fontName = i == 2 ? QStringLiteral("Courier New") : QStringLiteral("Arial");
        f.text = QStringLiteral("Field %1").arg(i);
        f.visible = i < 6 || i == 8;
        f.alignment = i % 3;
    }
    doc.fields[1].text = QStringLiteral("Ampico\r\nRecording");
    // Both special characters have a single byte in Windows-1252, the form the text takes in the
    // file.
    doc.fields[2].text = QString::fromUtf8("Caf\u00e9 & \u20ac");
    doc.fieldCentred[1] = true;
    doc.fieldCentred[8] = true;
    return doc;
}

// Applies the layout to a fresh document, so what comes back is from the file or from a default.
// Unreadable bytes fail the test and give the default document.
LabelDocument readBack(const QByteArray &bytes)
{
    const auto record = readLayout(bytes);
    EXPECT_TRUE(record.has_value());
    LabelDocument doc;
    if (record)
        applyLayout(*record, doc);
    return doc;
}

QList<QByteArray> linesOf(const LabelDocument &doc) { return splitLines(composeLayout(doc)); }

// Despite its name this holds PNG bytes, so it suits only the test that compares bytes; it must
// not go where a GIF header is expected.
QByteArray tinyGif()
{
    QImage image(8, 4, QImage::Format_Indexed8);
    image.setColorCount(2);
    image.setColor(0, qRgb(200, 10, 10));
    image.setColor(1, qRgb(10, 10, 200));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, (x + y) % 2);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt writes no GIF; a PNG stands in where only the bytes matter, the real GIF cases use
    // the hand-made picture below.
    image.save(&buffer, "PNG");
    return bytes;
}

// A 2x1 GIF89a made by hand: header, screen, two-colour table, image, LZW data, trailer.
QByteArray handGif()
{
    // Unsigned, because values such as 0xff would be a narrowing error when listed in a plain char
    // array where char is signed. There is no closing zero, so sizeof is the exact length.
    static const unsigned char gif[] = {
        'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,
        0xff, 0, 0, 0, 0, 0xff,             // red, blue
        0x2c, 0, 0, 0, 0, 2, 0, 1, 0, 0,    // image descriptor
        2, 2, 0x44, 0x0a, 0,                // min code size 2, one sub-block, terminator
        0x3b};
    return QByteArray(reinterpret_cast<const char *>(gif), sizeof gif);
}

} // namespace

TEST(LayoutFile, WrittenFileHas115LinesInTheirForms)
{
    const QList<QByteArray> lines = linesOf(sampleDocument());
    ASSERT_EQ(lines.size(), layoutLineCount);
    // A computed number is written with a place for its sign in front and a space behind.
    EXPECT_EQ(lines[0], QByteArray(" 45 "));
    EXPECT_EQ(lines[1], QByteArray(" 70.5 "));
    EXPECT_EQ(lines[2], QByteArray(" 255 "));
    EXPECT_EQ(lines[3], QByteArray(" 13684944 "));
    // field 1's block starts on line 17
    EXPECT_EQ(lines[16], QByteArray(" 400 "));
    EXPECT_EQ(lines[17], QByteArray(" 251.5 "));
    EXPECT_EQ(lines[20], QByteArray(" 14.25 "));
    EXPECT_EQ(lines[21], QByteArray("False"));
    EXPECT_EQ(lines[24], QByteArray("Arial"));
    // The line break inside the text is stored as a tilde, so that the text stays on one line of
    // the file.
    EXPECT_EQ(lines[25], QByteArray("Ampico~Recording"));
    EXPECT_EQ(lines[26], QByteArray("True"));
    EXPECT_EQ(lines[27], QByteArray(" 1 "));
    // The text is stored as one byte per character: 0xe9 for the accented letter, 0x80 for the
    // euro sign.
    EXPECT_EQ(lines[37], QByteArray("Caf\xe9 & \x80"));
    // The header and eight blocks take indexes 0 to 99 (4 + 8 * 12), which puts the texture at
    // 100. The flags of fields 0 to 7 share one line, and field 8 follows from 102 to 113.
    EXPECT_EQ(lines[100], QByteArray("texture03.gif"));
    EXPECT_EQ(lines[101], QByteArray("False,True,False,False,False,False,False,False"));
    EXPECT_EQ(lines[102], QByteArray(" 2500 "));
    // Field 8's top, 100 + 300 * 8. Its centred flag stands alone on the last line, at 114.
    EXPECT_EQ(lines[114], QByteArray("True"));
    EXPECT_TRUE(composeLayout(sampleDocument()).endsWith("True\r\n"));
}

TEST(LayoutFile, AllFlagsFalse)
{
    LabelDocument doc = sampleDocument();
    doc.fieldCentred = {};
    const QList<QByteArray> lines = linesOf(doc);
    EXPECT_EQ(lines[101], QByteArray("False,False,False,False,False,False,False,False"));
    EXPECT_EQ(lines[114], QByteArray("False"));
}

TEST(LayoutFile, RoundTripGivesTheSameDocumentAndTheSameBytes)
{
    const LabelDocument doc = sampleDocument();
    const QByteArray bytes = composeLayout(doc);
    const LabelDocument back = readBack(bytes);
    EXPECT_EQ(back.fields, doc.fields);
    EXPECT_EQ(back.fieldCentred, doc.fieldCentred);
    EXPECT_EQ(back.textureName, doc.textureName);
    EXPECT_EQ(back.height, doc.height);
    EXPECT_EQ(back.width, doc.width);
    EXPECT_EQ(back.backgroundColor, doc.backgroundColor);
    // Comparing the bytes also covers what is not compared above, such as the text colour.
    EXPECT_EQ(composeLayout(back), bytes);
}

// The one change a round trip makes to text: a typed tilde cannot be told from a stored line
// break, so "No~1" returns on two lines.
TEST(LayoutFile, TildeTypedInTextComesBackAsALineBreak)
{
    LabelDocument doc = sampleDocument();
    doc.fields[0].text = QStringLiteral("No~1");
    EXPECT_EQ(readBack(composeLayout(doc)).fields[0].text, QStringLiteral("No\r\n1"));
}

TEST(LayoutFile, TypedSizeIsWrittenAsTypedAndReadsAsTheNumber)
{
    LabelDocument doc = sampleDocument();
    // A size holds a number and, optionally, the text as typed. When the text is there it is
    // written bare, without the spaces of a computed number; an empty one gives an empty line,
    // which reads as 0.
    doc.height = {70.5, QStringLiteral("70.5")};
    doc.width = {0, QString()};
    const QList<QByteArray> lines = linesOf(doc);
    EXPECT_EQ(lines[0], QByteArray("70.5"));
    EXPECT_EQ(lines[1], QByteArray(""));
    const auto header = readLayoutHeader(composeLayout(doc), 2);
    ASSERT_TRUE(header);
    EXPECT_DOUBLE_EQ(header->heightMm, 70.5);
    EXPECT_DOUBLE_EQ(header->widthMm, 0);
}

TEST(LayoutFile, LoneLineFeedInATextLineBelongsToTheText)
{
    QList<QByteArray> lines = linesOf(sampleDocument());
    // Index 13 is the text of field 0: four header lines, then the tenth line of its block. If a
    // bare LF ended a line, everything after it would shift by one.
    lines[13] = "first\nsecond";
    const QByteArray bytes = lines.join("\r\n") + "\r\n";
    EXPECT_EQ(readBack(bytes).fields[0].text, QStringLiteral("first\nsecond"));
}

TEST(LayoutFile, NamesWithCommasAndQuotesSurvive)
{
    LabelDocument doc = sampleDocument();
    doc.fields[0].fontName = QStringLiteral("Font, Bold");
    doc.textureName = QStringLiteral("paper, cream.gif");
    const LabelDocument back = readBack(composeLayout(doc));
    EXPECT_EQ(back.fields[0].fontName, QStringLiteral("Font, Bold"));
    EXPECT_EQ(back.textureName, QStringLiteral("paper, cream.gif"));

    // A comma does not end a name, and quotes around a whole name are taken off in reading. The
    // joined bytes also lack a final line end, which the reader accepts.
    QList<QByteArray> lines = linesOf(sampleDocument());
    lines[12] = "\"Times New Roman\"";
    EXPECT_EQ(readBack(lines.join("\r\n")).fields[0].fontName, QStringLiteral("Times New Roman"));
}

TEST(LayoutFile, ShortOrBadFilesBeforeTheTextureAreMissingLayouts)
{
    const QList<QByteArray> good = linesOf(sampleDocument());
    EXPECT_FALSE(readLayout(QByteArray()));
    // A hundred lines stop just short of the texture name, the first point at which a file is
    // accepted.
    EXPECT_FALSE(readLayout(good.mid(0, 100).join("\r\n")));
    // Line numbers counted from 1: the height, the text colour, then the top, bold flag and
    // alignment of field 0, and last the alignment of field 7.
    for (int badLine : {1, 3, 5, 10, 16, 100}) {
        QList<QByteArray> lines = good;
        lines[badLine - 1] = "garbage";
        QString error;
        EXPECT_FALSE(readLayout(lines.join("\r\n"), &error)) << badLine;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(LayoutFile, FileEndingAfterTheTextureLeavesField8Hidden)
{
    const QList<QByteArray> good = linesOf(sampleDocument());
    // Cuts right after the texture, after the line of centred flags, and in the middle of field
    // 8's block. Even the longest cut gives field 8 up as a whole.
    for (int keep : {101, 102, 110}) {
        const auto record = readLayout(good.mid(0, keep).join("\r\n"));
        ASSERT_TRUE(record) << keep;
        EXPECT_TRUE(record->field8Missing);
        LabelDocument doc;
        applyLayout(*record, doc);
        EXPECT_FALSE(doc.fields[8].visible);
        // The flag and the alignment lie beyond all three cuts, so these values do not come from
        // the file.
        EXPECT_TRUE(doc.fieldCentred[8]);
        EXPECT_EQ(doc.fields[8].alignment, 2);
    }
}

TEST(LayoutFile, EmptyTopStopsTheFieldsThere)
{
    QList<QByteArray> lines = linesOf(sampleDocument());
    // An empty top is a stopping mark, unlike garbage there, which makes the whole layout
    // unreadable. Index 40 is the first line of field 3's block.
    lines[4 + 3 * 12] = "";      // top of field 3
    LabelDocument before;
    before.fields[4].text = QStringLiteral("left from before");
    before.fields[6].visible = true;
    const auto record = readLayout(lines.join("\r\n"));
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->fields[3].hasTop);
    // Fields before the stop are loaded. From field 3 on they are hidden, but their other contents
    // stay: field 4 keeps its old text and field 6 loses its visibility.
    applyLayout(*record, before);
    EXPECT_EQ(before.fields[0].text, QStringLiteral("Field 0"));
    EXPECT_FALSE(before.fields[3].visible);
    EXPECT_EQ(before.fields[4].text, QStringLiteral("left from before"));
    EXPECT_FALSE(before.fields[6].visible);
    EXPECT_TRUE(before.fieldCentred[8]);
}

// Huge but finite numbers are accepted, and an unknown alignment falls back to 0. NaN is no number
// here and makes the layout unreadable.
TEST(LayoutFile, AbsurdNumbersAreReadWithoutHarm)
{
    QList<QByteArray> lines = linesOf(sampleDocument());
    lines[0] = "1E+30";
    lines[4] = "-1E+30";
    lines[8] = " 1E+300 ";
    lines[15] = " 7 ";   // an alignment that does not exist
    const auto record = readLayout(lines.join("\r\n"));
    ASSERT_TRUE(record);
    EXPECT_DOUBLE_EQ(record->heightMm, 1e30);
    EXPECT_EQ(record->fields[0].field.alignment, 0);
    lines[0] = "NaN";
    EXPECT_FALSE(readLayout(lines.join("\r\n")));
    EXPECT_FALSE(composeLayout(readBack(linesOf(sampleDocument()).join("\r\n"))).isEmpty());
}

TEST(Saveit, WritesOnlyWhenChangedAndClearsTheFlag)
{
    test::TempFolder dir;
    // Contents that no layout could have, so an untouched file can be told from a rewritten one.
    dir.write("templates/qrs_100.txc", "old");
    LabelSession session;
    session.replace(sampleDocument());
    session.editor.currentTemplate = QStringLiteral("qrs_100");
    session.selectField(0); // the highlight never reaches line 3
    // With nothing changed saveit reports success without writing; selecting a field does not
    // count as a change.
    EXPECT_TRUE(saveit(session, WorkingFolder(dir.path())));
    EXPECT_EQ(dir.read("templates/qrs_100.txc"), QByteArray("old"));
    // Marks the layout as changed without an edit, which is enough to make the next save write.
    session.edit(EditMarks::layoutOnly(), nullptr);
    EXPECT_TRUE(saveit(session, WorkingFolder(dir.path())));
    EXPECT_FALSE(session.layoutChanged());
    EXPECT_EQ(dir.read("templates/qrs_100.txc"), composeLayout(session.document()));
    EXPECT_EQ(splitLines(dir.read("templates/qrs_100.txc"))[2], QByteArray(" 255 "));
}

TEST(Saveit, FailedWriteKeepsTheFlagAndTheOldFile)
{
    test::TempFolder dir;
    LabelSession session;
    session.replace(sampleDocument());
    session.edit(EditMarks::layoutOnly(), nullptr);
    session.editor.currentTemplate = QStringLiteral("qrs_100");
    QString error;
    // The folder is not created by saving, so the write fails, the changed mark stays and the
    // reason is reported.
    EXPECT_FALSE(saveit(session, WorkingFolder(dir.path()), &error)); // no templates folder
    EXPECT_TRUE(session.layoutChanged());
    EXPECT_FALSE(error.isEmpty());

    // Names that are empty or hold a path separator are refused, since the name becomes part of
    // the layout's path.
    for (const char *name : {"", "../escape", "a/b", "a\\b"}) {
        session.editor.currentTemplate = QString::fromLatin1(name);
        // Puts the templates folder in place, so that the refusals come from the name and not from
        // a missing folder as above.
        dir.write("templates/keep.txt", "x");
        EXPECT_FALSE(saveit(session, WorkingFolder(dir.path()))) << name;
        EXPECT_TRUE(session.layoutChanged());
    }
    // Where "../escape" would have landed, one level above the templates folder.
    EXPECT_FALSE(dir.exists("escape.txc"));
}

TEST(PictureFile, ScrambledPictureDecodesToTheGifExceptItsEnds)
{
    const QByteArray gif = tinyGif();
    // The stored form is "TWK", two free bytes, the shifted middle, and two free bytes at the end;
    // the length does not change.
    const QByteArray stored = scramble(gif, "xy", QByteArray("zz"));
    EXPECT_TRUE(stored.startsWith("TWKxy"));
    EXPECT_EQ(stored.size(), gif.size());
    const auto decoded = unscramble(stored);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), gif.size());
    EXPECT_TRUE(decoded->startsWith("GIF89"));
    // The first five bytes and the last two are put in by the decoder, whatever the source held,
    // so only the size - 7 bytes between them can match the original.
    EXPECT_EQ(decoded->mid(5, gif.size() - 7), gif.mid(5, gif.size() - 7));
    EXPECT_TRUE(decoded->endsWith("\r\n"));
}

TEST(PictureFile, OffsetWrapsBelowZero)
{
    // The length is given because the text holds zero bytes, at which it would otherwise end.
    QByteArray stored("TWK\0\0", 5);
    stored.append(char(pictureOffset));       // decodes to 0
    stored.append(char(pictureOffset - 1));   // wraps to 255
    stored.append(char(0));                   // wraps to 256 - offset
    stored.append("ab");                      // never read
    const auto decoded = unscramble(stored);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(quint8((*decoded)[5]), 0);
    EXPECT_EQ(quint8((*decoded)[6]), 255);
    EXPECT_EQ(quint8((*decoded)[7]), 256 - pictureOffset);
    EXPECT_EQ(decoded->right(2), QByteArray("\r\n"));
}

TEST(PictureFile, LastTwoBytesNeverMatter)
{
    const QByteArray gif = handGif();
    // The copies end in different bytes, yet decode alike, because the decoder writes CR LF over
    // the end.
    EXPECT_EQ(unscramble(scramble(gif, "\0\0", QByteArray("\0\0", 2))), unscramble(scramble(gif, "qq", QByteArray("\xff\x01"))));
}

TEST(PictureFile, ShortFilesHoldNoPicture)
{
    // Takes the first n bytes. Five replaced at the front need at least one more byte to make a
    // picture.
    for (int n = 0; n < 6; ++n)
        EXPECT_FALSE(unscramble(QByteArray("TWK\x01\x02", n))) << n;
    const auto six = unscramble(QByteArray("TWK\x01\x02\x03", 6));
    ASSERT_TRUE(six);
    // At six bytes the two ends overlap: the front gives GIF89 and a sixth byte, then CR LF
    // overwrites the 9 and that sixth byte.
    EXPECT_EQ(*six, QByteArray("GIF8\r\n"));
}

TEST(PictureFile, StrictDecoderAcceptsOnlyScrambledPicturesOutsideAuthorMode)
{
    test::TempFolder dir;
    const QByteArray gif = handGif();
    dir.write("s.twl", scramble(gif));
    dir.write("p.twl", gif);
    dir.write("short.twl", "TWK");
    const QString working = dir.file("working.gif");

    EXPECT_EQ(strictDecode(dir.file("s.twl"), working, false), StrictDecodeResult::Decoded);
    // Compared with the decoded form, not with the GIF itself, whose last two bytes are lost in
    // scrambling.
    EXPECT_EQ(dir.read("working.gif"), *unscramble(scramble(gif)));
    EXPECT_EQ(strictDecode(dir.file("p.twl"), working, false), StrictDecodeResult::Incompatible);
    // The last argument is author mode. It lets a plain GIF through, copied byte for byte over the
    // picture decoded before, but a file that is too short is still refused.
    EXPECT_EQ(strictDecode(dir.file("p.twl"), working, true), StrictDecodeResult::PlainPicture);
    EXPECT_EQ(dir.read("working.gif"), gif);
    EXPECT_EQ(strictDecode(dir.file("missing.twl"), working, false), StrictDecodeResult::Incompatible);
    EXPECT_EQ(strictDecode(dir.file("short.twl"), working, true), StrictDecodeResult::Incompatible);
    // The source is good here; only the target's folder is absent, which is reported apart from an
    // incompatible picture.
    EXPECT_EQ(strictDecode(dir.file("s.twl"), dir.file("no/folder/working.gif"), false), StrictDecodeResult::WriteFailed);
}

TEST(PictureFile, LenientDecoderCopiesGifAndDecodesTheRest)
{
    test::TempFolder dir;
    const QByteArray gif = handGif();
    QByteArray unmarked = scramble(gif);
    // Spoils the "TWK" mark. The lenient decoder still decodes the file, and the spoilt byte
    // leaves no trace because the front is replaced anyway.
    unmarked[0] = 'X';
    dir.write("plain.twl", gif);
    dir.write("odd.twl", unmarked);
    const QString working = dir.file("working.gif");
    EXPECT_TRUE(lenientDecode(dir.file("plain.twl"), working));
    EXPECT_EQ(dir.read("working.gif"), gif);
    EXPECT_TRUE(lenientDecode(dir.file("odd.twl"), working));
    EXPECT_EQ(dir.read("working.gif"), *unscramble(scramble(gif)));
    EXPECT_FALSE(lenientDecode(dir.file("none.twl"), working));
}

// In this GIF the CR LF falls on the end of the image data and the trailer, so the picture must be
// shown without either. Both pixels are compared with those of the untouched GIF.
TEST(PictureFile, DecodedPictureEndingInCrLfStillShows)
{
    const QByteArray gif = handGif();
    const QImage plain = imageFromPictureBytes(gif);
    ASSERT_FALSE(plain.isNull());
    const QImage decoded = imageFromPictureBytes(*unscramble(scramble(gif)));
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), QSize(2, 1));
    EXPECT_EQ(decoded.pixel(0, 0), plain.pixel(0, 0));
    EXPECT_EQ(decoded.pixel(1, 0), plain.pixel(1, 0));
}

TEST(LayoutFile, StoredFileReadAndWrittenAgainIsIdentical)
{
    const auto stored = readWholeFile(test::dataFile("fuzz/layout_reader/full.txc"));
    ASSERT_TRUE(stored);
    // Holds only while the stored file's values are ones the reader keeps as they are; a size
    // outside its range, for example, would be written back changed.
    EXPECT_EQ(composeLayout(readBack(*stored)), *stored);
}

TEST(LayoutFile, PointSizesAreBroughtIntoWhatTheTextDrawingHandles)
{
    struct Case
    {
        const char *line;
        double points;
    };
    // Sizes are held between 1 and 1638 points: 1639 becomes 1638, while 0.5, 0 and -12 become 1.
    // The values at the limits and 8.25 between them pass unchanged.
    const Case cases[] = {{" 1000000 ", 1638}, {" 1639 ", 1638}, {" 1638 ", 1638}, {" 8.25 ", 8.25},
                          {" 1 ", 1},          {" 0.5 ", 1},     {" 0 ", 1},       {"-12", 1}};
    for (const Case &c : cases) {
        QList<QByteArray> lines = linesOf(sampleDocument());
        // Index 8 is the fifth line of the first block, which belongs to fields[0] in the record.
        lines[8] = c.line; // field 1's size
        const auto record = readLayout(lines.join("\r\n"));
        ASSERT_TRUE(record) << c.line;
        EXPECT_DOUBLE_EQ(record->fields[0].field.fontSize, c.points) << c.line;
    }
}
