/*
 * Works out the new measurements when a label is resized, and carries its fields and look across
 * the change. Typed sizes are parsed, rounded and checked, and the other side can follow in
 * proportion. The label's sizes, colours and first eight fields go into a record that is written
 * as lines and read back in the same order. The ninth field is not in that record; it is carried
 * over from the earlier document together with the look.
 */
#include "editor/resize_rules.h"

#include "document/template_files.h"
#include "document/value_forms.h"
#include "document/working_folder.h"

#include <QDir>

#include <cmath>

namespace tw {

namespace {

constexpr int recordHeaderLines = 4;
constexpr int blockLines = 12;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

// Reads the number at the start of the text and ignores the rest: " 12.5 mm" gives 12.5 and "1e5"
// gives 1, since exponents are not read. Text without a digit gives 0.
double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

long long roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double r = lower;
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Since `lower` is the floor,
    // negatives follow the same rule: -2.5 has the odd floor -3 and goes up to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0))
        r = lower + 1;
    // Far beyond any label; the checks refuse it before it is used.
    if (r > 1e15)
        return 1000000000000000LL;
    if (r < -1e15)
        return -1000000000000000LL;
    return static_cast<long long>(r);
}

SizeCheck checkResizeMm(double mm)
{
    // Must come before the rounding, which turns infinity into 0 and would report it as too small.
    if (!std::isfinite(mm) || mm > largestResizeMm)
        return SizeCheck::TooLarge;
    // The rounded value is tested, so 0.5 rounds to 0 and is too small, while 0.6 passes as 1.
    if (roundHalfEven(mm) < 1)
        return SizeCheck::TooSmall;
    return SizeCheck::Ok;
}

std::optional<long long> aspectFollow(double value, double startThis, double startOther)
{
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
    if (!(startThis > 0) || !(startOther > 0))
        return std::nullopt;
    return roundHalfEven(value * startOther / startThis);
}

bool fitOffered(double heightMm, double widthMm)
{
    return heightMm > smallBoxMm || widthMm > smallBoxMm;
}

std::pair<long long, long long> fitToSmallBox(double startHeightMm, double startWidthMm)
{
    long long height = static_cast<long long>(smallBoxMm);
    // The height fills the box first and the width follows. A label 100 high and 200 wide would
    // then be twice the box's width, so the width is set to the box and the height becomes half of
    // it. Without a usable proportion the starting width is taken, cut to whole millimetres.
    long long width = aspectFollow(double(height), startHeightMm, startWidthMm).value_or(static_cast<long long>(startWidthMm));
    if (width > smallBoxMm) {
        width = static_cast<long long>(smallBoxMm);
        height = aspectFollow(double(width), startWidthMm, startHeightMm).value_or(height);
    }
    return {height, width};
}

long long twoThirdsHeight(double heightMm)
{
    // Rounded down: 100 gives 66.
    return static_cast<long long>(std::floor(heightMm / 3 * 2));
}

ResizeRecord resizeRecordOf(const LabelDocument &document)
{
    ResizeRecord r;
    r.heightMm = document.height.mm;
    r.widthMm = document.width.mm;
    r.textColor = document.textColor;
    r.backgroundColor = document.backgroundColor;
    for (int i = 0; i < 8; ++i)
        r.fields[i] = document.fields[i];
    return r;
}

QByteArray composeResizeRecord(const ResizeRecord &record)
{
    LineWriter out;
    // The order of these four lines and the field blocks after them must match readResizeRecord,
    // which finds values by line position.
    out.decimal(record.heightMm).decimal(record.widthMm).whole(record.textColor).whole(record.backgroundColor);
    QByteArray bytes = out.bytes();
    for (const TextField &field : record.fields)
        bytes += composeFieldBlock(field);
    return bytes;
}

std::optional<ResizeRecord> readResizeRecord(const QByteArray &bytes)
{
    const QList<QByteArrayView> lines = splitLineViews(bytes);
    if (lines.size() < recordHeaderLines)
        return std::nullopt;
    const auto height = parseNumber(lines[0]), width = parseNumber(lines[1]);
    const auto text = parseWhole(lines[2]), back = parseWhole(lines[3]);
    if (!height || !width || !text || !back)
        return std::nullopt;
    ResizeRecord r;
    r.heightMm = *height;
    r.widthMm = *width;
    r.textColor = *text;
    r.backgroundColor = *back;
    for (int i = 0; i < 8; ++i) {
        const auto block = readFieldBlock(bytes, recordHeaderLines + 1 + i * blockLines);
        // A field without a top was never set up; the resize file always has one.
        if (!block || !block->hasTop)
            return std::nullopt;
        r.fields[i] = block->field;
    }
    return r;
}

QString resizeInfoPath(const WorkingFolder &folder)
{
    return folder.file(resizeInfoFileName);
}

void restoreResizedFields(const ResizeRecord &record, LabelDocument &document)
{
    for (int i = 0; i < 8; ++i)
        document.fields[i] = record.fields[i];
}

void keepLookThroughResize(const LabelDocument &before, LabelDocument &document)
{
    document.textColor = before.textColor;
    document.backgroundColor = before.backgroundColor;
    document.textureName = before.textureName;
    document.fieldCentred = before.fieldCentred;
    // The record covers fields 0 to 7 only, so restoreResizedFields leaves this one alone and it
    // must be copied here.
    document.fields[8] = before.fields[8];
}

void pullUpFields(LabelDocument &document)
{
    const double lowest = document.pictureHeightTwips - pullUpTwips;
    // Hidden fields are raised too. The limit applies to a field's top, not its bottom, and the
    // height is left as it is.
    for (TextField &field : document.fields)
        if (field.top > lowest)
            field.top = lowest;
}

} // namespace tw
