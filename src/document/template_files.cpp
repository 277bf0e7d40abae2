/*
 * Turns a template's layout and picture files into documents and images, and back. Layout bytes
 * are split into lines by LineReader, gathered into a LayoutRecord by readLayout and only then
 * copied into a document by applyLayout, so a file that fails halfway leaves the document
 * untouched. composeLayout writes the same lines in the same order, and saveit puts them on disk
 * when the session says the layout has changed. Pictures go from the stored file through one of
 * the two decoders to a working picture on disk, which loadWorkingPicture reads back.
 */
#include "document/template_files.h"

#include <algorithm>
#include <cmath>

#include "document/working_folder.h"

#include "document/value_forms.h"

#include <QDir>

#include <cstring>

namespace tw {

namespace {

constexpr int headerLines = 4;
constexpr int blockLines = 12;
constexpr int textureLine = 101; // 1-based, after the blocks of fields 0-7
constexpr int centredLine = 102;
constexpr int field8Line = 103;
constexpr int field8CentredLine = 115;

QString textFromLine(QByteArrayView line)
{
    return decodeText(line).replace(QLatin1Char('~'), QStringLiteral("\r\n"));
}

// The inverse of textFromLine. A field's text has to fit on one line of the file: a CR LF left in
// it would push every later line out of its place.
QByteArray lineFromText(const QString &text)
{
    return encodeText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("~")));
}

// Looks lines up by their 1-based number, as the constants above count them. The parsing methods
// give no value both for a line past the end and for one that does not parse, so callers need only
// one test.
class LineReader
{
public:
    // The bytes must outlive the reader: its lines are views into them.
    explicit LineReader(const QByteArray &bytes) : lines_(splitLineViews(bytes)) {}

    bool has(int lineNo) const { return lineNo >= 1 && lineNo <= lines_.size(); }
    // Has no range check of its own; has() must have said yes for this number first.
    QByteArrayView at(int lineNo) const { return lines_[lineNo - 1]; }

    std::optional<double> number(int lineNo) const
    {
        return has(lineNo) ? parseNumber(at(lineNo)) : std::nullopt;
    }
    std::optional<qint64> whole(int lineNo) const
    {
        return has(lineNo) ? parseWhole(at(lineNo)) : std::nullopt;
    }
    std::optional<bool> flag(int lineNo) const { return has(lineNo) ? parseFlag(at(lineNo)) : std::nullopt; }

    // The twelve lines of one field from the given first line.
    std::optional<FieldRecord> field(int first) const
    {
        // The lines run without gaps, so finding the last of the twelve proves the eleven before
        // it.
        if (!has(first + blockLines - 1))
            return std::nullopt;
        FieldRecord r;
        // Noted apart from the number, because an empty line can read as 0 and would then look
        // like a field placed at the very top.
        r.hasTop = !trimmedLine(at(first)).isEmpty();
        const auto top = number(first), left = number(first + 1), width = number(first + 2),
                   height = number(first + 3), size = number(first + 4);
        const auto bold = flag(first + 5), italic = flag(first + 6), underline = flag(first + 7);
        const auto visible = flag(first + 10);
        const auto alignment = whole(first + 11);
        // One unreadable value fails the whole field; nothing is filled in with a default except
        // the alignment below.
        if (!top || !left || !width || !height || !size || !bold || !italic || !underline || !visible || !alignment)
            return std::nullopt;
        r.field.top = *top;
        r.field.left = *left;
        r.field.width = *width;
        r.field.height = *height;
        r.field.fontSize = clampedPointSize(*size);
        r.field.bold = *bold;
        r.field.italic = *italic;
        r.field.underline = *underline;
        r.field.fontName = wholeLineText(at(first + 8));
        r.field.text = textFromLine(at(first + 9));
        r.field.visible = *visible;
        // An alignment outside 0-2 does not fail the field: 7 becomes Left, while 2 stays 2.
        r.field.alignment = (*alignment >= 0 && *alignment <= 2) ? int(*alignment) : int(Alignment::Left);
        return r;
    }

private:
    QList<QByteArrayView> lines_;
};

// The order written here is the file format. It must match the offsets LineReader::field reads:
// numbers at +0 to +4, flags from +5, font name at +8, text at +9, visible at +10 and alignment at
// +11.
void writeField(LineWriter &out, const TextField &f)
{
    out.decimal(f.top).decimal(f.left).decimal(f.width).decimal(f.height).decimal(f.fontSize);
    out.flag(f.bold).flag(f.italic).flag(f.underline);
    out.text(f.fontName);
    out.line(lineFromText(f.text));
    out.flag(f.visible);
    out.whole(f.alignment);
}

// A size the user typed is written back in the user's own characters; only a size without such
// text is formatted from its number.
QByteArray sizeLine(const LabelSize &size)
{
    return size.typed ? encodeText(*size.typed) : formatDecimal(size.mm);
}

// The name becomes part of a file path, so separators, "." and "..", and a zero character are
// refused.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(0));
}

} // namespace

// The older spellings of the library's paths, for the callers that hold only the folder's name.

namespace {

// With `lines` at 2 the colours are not looked at and stay 0, so the size can be had from a file
// whose third line is bad.
std::optional<LayoutHeader> headerFrom(const LineReader &in, int lines)
{
    LayoutHeader h;
    const auto height = in.number(1), width = in.number(2);
    if (!height || !width)
        return std::nullopt;
    h.heightMm = *height;
    h.widthMm = *width;
    if (lines > 2) {
        const auto text = in.whole(3), back = in.whole(4);
        if (!text || !back)
            return std::nullopt;
        h.textColor = *text;
        h.backgroundColor = *back;
    }
    return h;
}

} // namespace

QByteArray withLayoutSize(const QByteArray &bytes, const QByteArray &heightLine, const QByteArray &widthLine)
{
    // Past the first two line ends, as splitLineViews counts them (CR, or CR LF).
    qsizetype at = 0;
    for (int ends = 0; ends < 2; ++at) {
        if (at >= bytes.size())
            return bytes;
        if (bytes[at] != '\r')
            continue;
        // CR LF must count as one end. In "50\r\n70\r\nX" the ends are found at 2 and 6, the LF
        // after each is stepped over, and `at` stops at 8, on the X.
        if (at + 1 < bytes.size() && bytes[at + 1] == '\n')
            ++at;
        ++ends;
    }
    return heightLine + "\r\n" + widthLine + "\r\n" + bytes.mid(at);
}

double clampedPointSize(double points)
{
    // Every comparison with NaN is false, so std::clamp would hand it back unchanged.
    if (std::isnan(points))
        return smallestPointSize;
    return std::clamp(points, smallestPointSize, largestPointSize);
}

std::optional<LayoutHeader> readLayoutHeader(const QByteArray &bytes, int lines)
{
    return headerFrom(LineReader(bytes), lines);
}

std::optional<LayoutRecord> readLayout(const QByteArray &bytes, QString *error)
{
    const LineReader in(bytes);
    auto fail = [&](const QString &why) -> std::optional<LayoutRecord> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const auto header = headerFrom(in, headerLines);
    if (!header)
        return fail(QStringLiteral("the label size or colours cannot be read"));
    LayoutRecord r;
    r.heightMm = header->heightMm;
    r.widthMm = header->widthMm;
    r.textColor = header->textColor;
    r.backgroundColor = header->backgroundColor;
    for (int i = 0; i < 8; ++i) {
        const auto f = in.field(headerLines + 1 + i * blockLines);
        if (!f)
            return fail(QStringLiteral("field %1 cannot be read").arg(i + 1));
        r.fields[i] = *f;
    }
    if (!in.has(textureLine))
        return fail(QStringLiteral("the texture name is missing"));
    r.textureName = wholeLineText(in.at(textureLine));

    // What follows the texture name came later to the format; a file that lacks it is whole.
    if (in.has(centredLine)) {
        const QList<QByteArray> words = in.at(centredLine).toByteArray().split(',');
        // A short list leaves the remaining flags false, and words past the eighth are ignored.
        for (int i = 0; i < 8 && i < words.size(); ++i)
            r.centred[i] = parseFlag(words[i]).value_or(false);
    }
    if (const auto f8 = in.field(field8Line)) {
        r.fields[8] = *f8;
        r.centred[8] = in.flag(field8CentredLine).value_or(false);
    } else {
        // The missing top is what makes applyLayout stop at field 8 instead of copying an empty
        // record over it.
        r.fields[8].hasTop = false;
        r.field8Missing = true;
    }
    return r;
}

void applyLayout(const LayoutRecord &r, LabelDocument &doc)
{
    doc.height = LabelSize {r.heightMm, std::nullopt};
    doc.width = LabelSize {r.widthMm, std::nullopt};
    doc.textColor = r.textColor;
    doc.backgroundColor = r.backgroundColor;
    doc.textureName = r.textureName;
    for (int i = firstAddedField; i < 8; ++i)
        doc.fields[i].visible = false;
    for (int i = 0; i < fieldCount; ++i)
        doc.fieldCentred[i] = r.centred[i];
    // Copying stops at the first field without a top. The centring flags were copied before this
    // loop, so the value set here for field 8 wins over the one from the file. With field8Missing
    // the loop gets as far as i = 8, and field 8 itself is hidden and centred.
    for (int i = 0; i < fieldCount; ++i) {
        if (!r.fields[i].hasTop) {
            doc.fields[i].visible = false;
            doc.fields[8].alignment = int(Alignment::Centre);
            doc.fieldCentred[8] = true;
            break;
        }
        doc.fields[i] = r.fields[i].field;
    }
}

QByteArray composeFieldBlock(const TextField &field)
{
    LineWriter out;
    writeField(out, field);
    return out.bytes();
}

std::optional<FieldRecord> readFieldBlock(const QByteArray &bytes, int firstLine)
{
    return LineReader(bytes).field(firstLine);
}

// The count must stay at 2 sizes + 2 colours + 8 * 12 field lines + texture + centring list + 12
// lines of field 8 + its flag = 115, in the order readLayout expects.
QByteArray composeLayout(const LabelDocument &doc)
{
    LineWriter out;
    out.line(sizeLine(doc.height)).line(sizeLine(doc.width));
    out.whole(doc.textColor).whole(doc.backgroundColor);
    for (int i = 0; i < 8; ++i)
        writeField(out, doc.fields[i]);
    out.text(doc.textureName);
    QByteArray flags;
    for (int i = 0; i < 8; ++i) {
        if (i)
            flags += ',';
        flags += formatFlag(doc.fieldCentred[i]);
    }
    out.line(flags);
    writeField(out, doc.fields[8]);
    out.flag(doc.fieldCentred[8]);
    return out.bytes();
}

bool saveit(LabelSession &session, const WorkingFolder &folder, QString *error)
{
    // Nothing to save counts as success, even when no template is loaded.
    if (!session.layoutChanged())
        return true;
    const QString name = session.editor.currentTemplate;
    if (!isPlainName(name)) {
        if (error)
            *error = QStringLiteral("no template is loaded");
        return false;
    }
    if (!writeFileAtomically(folder.layout(name), composeLayout(session.document()), error))
        return false;
    session.setLayoutUnchanged();
    return true;
}

// ---- Picture file ------------------------------------------------------------------------

std::optional<QByteArray> unscramble(const QByteArray &stored)
{
    const qsizetype n = stored.size();
    if (n < 6)
        return std::nullopt;
    QByteArray out(n, Qt::Uninitialized);
    char *p = out.data();
    const char *q = stored.constData();
    // Eight bytes at a time: a byte-wise subtraction that lets no borrow cross into the next byte.
    constexpr quint64 high = 0x8080808080808080ull;
    constexpr quint64 offsets = 0x0101010101010101ull * pictureOffset;
    qsizetype k = 0;
    // Two 8-byte words per step, stopping short of the last two bytes, which are not decoded. The
    // memcpy calls keep this free of any alignment demand on the buffers.
    for (; k + 16 <= n - 2; k += 16) {
        quint64 x[2];
        std::memcpy(x, q + k, 16);
        // Setting the top bit of each byte gives the subtraction something to borrow from, and the
        // XOR then puts the true top bit back. For a stored 0x10: 0x90 - 0x5B = 0x35, and XOR 0x80
        // gives 0xB5, which is 0x10 - 0x5B modulo 256.
        for (quint64 &v : x)
            v = ((v | high) - (offsets & ~high)) ^ ((v ^ ~offsets) & high);
        std::memcpy(p + k, x, 16);
    }
    // The up to fifteen bytes left over, with the same wrap-around modulo 256.
    for (; k < n - 2; ++k)
        p[k] = static_cast<char>(static_cast<quint8>(q[k]) - pictureOffset);
    static const char gifStart[5] = {'G', 'I', 'F', '8', '9'};
    // Overwrites what the marker and filler decoded to. The second bound matters for a file of six
    // bytes, where only four come before the closing pair.
    for (qsizetype k = 0; k < 5 && k < n - 2; ++k)
        p[k] = gifStart[k];
    p[n - 2] = '\r';
    p[n - 1] = '\n';
    return out;
}

// The inverse of unscramble for the bytes in between: each is raised by pictureOffset modulo 256,
// so 0x61 becomes 0xBC. Without `lastTwo` the final two bytes stay as they are in the GIF.
QByteArray scramble(const QByteArray &gif, QByteArray filler4and5, std::optional<QByteArray> lastTwo)
{
    QByteArray out = gif;
    const qsizetype n = out.size();
    char *p = out.data();
    for (qsizetype k = 0; k < n - 2; ++k)
        p[k] = static_cast<char>(static_cast<quint8>(p[k]) + pictureOffset);
    // leftJustified pads a short filler with zero bytes and cuts a long one, so the mark is five
    // bytes whatever the caller passes.
    const QByteArray mark = QByteArrayLiteral("TWK") + filler4and5.leftJustified(2, '\0', true);
    for (qsizetype k = 0; k < 5 && k < n; ++k)
        p[k] = mark[k];
    if (lastTwo && n >= 2) {
        const QByteArray tail = lastTwo->leftJustified(2, '\0', true);
        p[n - 2] = tail[0];
        p[n - 1] = tail[1];
    }
    return out;
}

StrictDecodeResult strictDecode(const QString &path, const QString &workingPicture, bool authorMode, QString *error)
{
    const auto stored = readWholeFile(path, error);
    if (!stored)
        return StrictDecodeResult::Incompatible;
    // The marker alone decides. A marked file too short to decode is reported as Incompatible,
    // like an unreadable one, and the caller has to tell these apart.
    if (stored->startsWith("TWK")) {
        const auto picture = unscramble(*stored);
        if (!picture) {
            if (error)
                *error = QStringLiteral("the picture file is too short");
            return StrictDecodeResult::Incompatible;
        }
        return writeFileAtomically(workingPicture, *picture, error) ? StrictDecodeResult::Decoded
                                                                    : StrictDecodeResult::WriteFailed;
    }
    if (!authorMode)
        return StrictDecodeResult::Incompatible;
    // The bytes are copied without a look at what they are; whether they form a picture shows only
    // when the working picture is loaded.
    return writeFileAtomically(workingPicture, *stored, error) ? StrictDecodeResult::PlainPicture
                                                               : StrictDecodeResult::WriteFailed;
}

bool lenientDecode(const QString &path, const QString &workingPicture, QString *error)
{
    const auto stored = readWholeFile(path, error);
    if (!stored)
        return false;
    if (stored->startsWith("GIF"))
        return writeFileAtomically(workingPicture, *stored, error);
    // No marker is asked for here, unlike in strictDecode: whatever does not start with "GIF" is
    // taken as scrambled.
    const auto picture = unscramble(*stored);
    if (!picture) {
        if (error)
            *error = QStringLiteral("the picture file is too short");
        return false;
    }
    return writeFileAtomically(workingPicture, *picture, error);
}

// Tries the bytes as they are, then with the closing CR LF put right, then with a trailer added.
// The result is a null image when none of these can be read.
QImage imageFromPictureBytes(const QByteArray &bytes)
{
    QImage image = QImage::fromData(bytes);
    if (!image.isNull() || bytes.size() < 2)
        return image;
    // A decoded picture ends in CR LF where its block terminator and trailer stood.
    if (bytes.endsWith("\r\n")) {
        // Works on a copy, since the last attempt below starts again from the bytes as given.
        QByteArray mended = bytes;
        mended[mended.size() - 2] = '\0';
        mended[mended.size() - 1] = ';';
        image = QImage::fromData(mended);
        if (!image.isNull())
            return image;
    }
    return QImage::fromData(bytes + ';');
}

QImage loadWorkingPicture(const QString &path)
{
    const auto bytes = readWholeFile(path);
    return bytes ? imageFromPictureBytes(*bytes) : QImage();
}

} // namespace tw
