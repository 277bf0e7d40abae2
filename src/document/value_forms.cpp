/*
 * Turns values into the bytes of a text line and back, and carries whole files to and from disk.
 * On reading, the splitter cuts the bytes at line ends and the parsers take one line each,
 * answering an ill-formed one with no value. On writing, formatDecimal and LineWriter::decimal
 * share writeDecimal, so both lay a number out alike. The file functions tell failure by their
 * return value and fill in the error text only when given a pointer for it.
 */
#include "document/value_forms.h"

#include <QFile>
#include <QSaveFile>

#include <filesystem>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tw {

namespace {

// 0x80-0x9F of Windows-1252. The five bytes the code page leaves undefined map to the C1
// control of the same value, as Windows itself does, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Moves only the ends of the view; the bytes stay where they are, so the result lives no longer
// than the caller's data.
QByteArrayView trimmed(QByteArrayView v)
{
    while (!v.isEmpty() && isBlank(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && isBlank(v.back()))
        v.chop(1);
    return v;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Strict number grammar: sign, digits, optional fraction, optional exponent; at least one digit.
bool wellFormedNumber(QByteArrayView v)
{
    // One index walks the line and each part moves it on. "5." and ".5" pass, since the digit
    // count spans both sides of the mark; "." and "1e" do not. Words such as "inf" and "nan",
    // which std::from_chars would take, are refused here.
    qsizetype i = 0;
    const qsizetype n = v.size();
    if (i < n && (v[i] == '+' || v[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(v[i]))
        ++i, ++digits;
    if (i < n && v[i] == '.') {
        ++i;
        while (i < n && isDigit(v[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (v[i] == 'e' || v[i] == 'E')) {
        ++i;
        if (i < n && (v[i] == '+' || v[i] == '-'))
            ++i;
        qsizetype expDigits = 0;
        while (i < n && isDigit(v[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    // Anything left over spoils the number, so "12 mm" and "1,5" fail.
    return i == n;
}

} // namespace

QString decodeText(QByteArrayView bytes)
{
    // One byte gives exactly one character, so the string can be sized first and filled without
    // clearing it.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *o++ = b >= 0x80 && b < 0xA0 ? QChar(highControls[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray encodeText(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        // A character outside the code page becomes a question mark; one stored as a surrogate
        // pair becomes two, as each half is looked up alone.
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (highControls[i] == u) {
                // The table's index is the byte's distance from 0x80: the euro sign at index 0
                // goes back to 0x80.
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

QByteArray formatWhole(qint64 value)
{
    QByteArray digits = QByteArray::number(value < 0 ? -value : value);
    return (value < 0 ? "-" : " ") + digits + ' ';
}

namespace {

// Sign, up to 309 digits before the mark or 7 after a run of zeros, and the trailing space.
constexpr int decimalBufferSize = 400;

qsizetype writeDecimal(char *out, double value)
{
    // An infinity or a NaN is written as 0, because parseNumber would refuse any text for it.
    if (!std::isfinite(value))
        value = 0;
    const double magnitude = std::fabs(value);
    // The first place is left free for the sign, which is filled in last.
    char *o = out + 1;
    if (magnitude < 1e7 && magnitude == std::floor(magnitude)) {
        // Whole values, the most common in layouts, need no rounding.
        o = std::to_chars(o, out + decimalBufferSize, qint64(magnitude)).ptr;
    } else {
        // Round to seven significant digits, then lay the digits out without an exponent.
        char buf[32];
        // Precision 6 puts one digit before the mark and six after it, already rounded: 12345678
        // becomes 1.234568e+07. No terminator is written, so `end` alone marks where the text
        // stops.
        const char *end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 6).ptr;
        // buf: d.dddddde[+-]xx
        char digits[7] = {buf[0], buf[2], buf[3], buf[4], buf[5], buf[6], buf[7]};
        // Trailing zeros go but one digit stays: 8.25 comes as 8250000 and keeps three digits.
        int count = 7;
        while (count > 1 && digits[count - 1] == '0')
            --count;
        // std::from_chars takes a minus sign but no plus, so a plus is stepped over together with
        // the "e".
        const char *e = std::find(static_cast<const char *>(buf), end, 'e');
        int exponent = 0;
        std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
        if (count == 1 && digits[0] == '0') {
            *o++ = '0';
        } else if (exponent >= 0) {
            // Places beyond the kept digits are filled with zeros: for 1.234568e+07 the exponent 7
            // asks for eight digits, giving 12345680.
            const int intDigits = exponent + 1;
            for (int i = 0; i < intDigits; ++i)
                *o++ = i < count ? digits[i] : '0';
            if (count > intDigits) {
                *o++ = '.';
                for (int i = intDigits; i < count; ++i)
                    *o++ = digits[i];
            }
        } else {
            *o++ = '.';
            // The mark stands before the first digit, so an exponent of -2 needs one zero: 0.05
            // becomes ".05".
            for (int i = 0; i < -exponent - 1; ++i)
                *o++ = '0';
            for (int i = 0; i < count; ++i)
                *o++ = digits[i];
        }
    }
    const bool zero = o == out + 2 && out[1] == '0';
    out[0] = value < 0 && !zero ? '-' : ' ';
    *o++ = ' ';
    return o - out;
}

} // namespace

QByteArray formatDecimal(double value)
{
    char out[decimalBufferSize];
    return QByteArray(out, writeDecimal(out, value));
}

QByteArray formatFlag(bool value)
{
    return value ? QByteArray("True") : QByteArray("False");
}

std::optional<double> parseNumber(QByteArrayView line)
{
    const QByteArrayView v = trimmed(line);
    if (v.isEmpty())
        return 0.0;
    if (!wellFormedNumber(v))
        return std::nullopt;
    // from_chars takes no plus sign; the grammar above has checked everything else.
    const char *first = v.data() + (v.front() == '+' ? 1 : 0);
    // A well-formed number can still be out of range: "1e999" gets an error code here and so gives
    // no value.
    double d = 0;
    const auto result = std::from_chars(first, v.data() + v.size(), d);
    if (result.ec != std::errc() || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<qint64> parseWhole(QByteArrayView line)
{
    const auto d = parseNumber(line);
    // The bound lies below the largest qint64, about 9.22e18, so the cast that follows cannot
    // overflow.
    if (!d || std::fabs(*d) > 9.0e18)
        return std::nullopt;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<qint64>(std::nearbyint(*d));
}

std::optional<bool> parseFlag(QByteArrayView line)
{
    const QByteArrayView v = trimmed(line);
    if (v.compare("True", Qt::CaseInsensitive) == 0 || v.compare("#TRUE#", Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare("False", Qt::CaseInsensitive) == 0 || v.compare("#FALSE#", Qt::CaseInsensitive) == 0)
        return false;
    if (v.isEmpty())
        return false;
    // Any number but 0 counts as true, so "-1" does as well as "1".
    if (const auto d = parseNumber(v))
        return *d != 0;
    return std::nullopt;
}

QList<QByteArrayView> splitLineViews(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    lines.reserve(128);
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (bytes[i] != '\r')
            continue;
        lines.append(bytes.sliced(start, i - start));
        // The LF of a CR LF pair is skipped with its CR; otherwise it would begin the next line's
        // text.
        if (i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Bytes that end in a line end add no empty line after it: "a" CR LF is one line, while CR LF
    // CR LF is two empty ones.
    if (start < n)
        lines.append(bytes.sliced(start));
    return lines;
}

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    // Each view is copied into its own array, so these lines may outlive `bytes`.
    for (QByteArrayView v : splitLineViews(bytes))
        lines.append(v.toByteArray());
    return lines;
}

LineWriter &LineWriter::decimal(double value)
{
    // Two places more than writeDecimal needs hold the line end, so number and CR LF go in with a
    // single append.
    char out[decimalBufferSize + 2];
    const qsizetype n = writeDecimal(out, value);
    out[n] = '\r';
    out[n + 1] = '\n';
    if (bytes_.isEmpty())
        bytes_.reserve(4096);
    bytes_.append(out, n + 2);
    return *this;
}

LineWriter &LineWriter::line(QByteArrayView bytes)
{
    if (bytes_.isEmpty())
        bytes_.reserve(4096);
    bytes_.append(bytes);
    bytes_.append(lineEnd);
    return *this;
}

QByteArrayView trimmedLine(QByteArrayView v)
{
    // Narrower than `trimmed` above: only spaces and tabs go, so a lone LF that the splitter left
    // in the text survives.
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t'))
        v = v.sliced(1);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t'))
        v.chop(1);
    return v;
}

QString wholeLineText(QByteArrayView line)
{
    QByteArrayView v = trimmedLine(line);
    // The size is checked first because a single quote mark is both front and back, and slicing it
    // would ask for a negative length. Blanks inside the quotes are kept.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.sliced(1, v.size() - 2);
    return decodeText(v);
}

bool renameReplacing(const QString &from, const QString &to, QString *error)
{
    // The overload with an error code reports failure without throwing. std::filesystem::rename
    // replaces an existing file, which QFile::rename refuses to do.
    std::error_code code;
#ifdef Q_OS_WIN
    std::filesystem::rename(std::filesystem::path(from.toStdWString()), std::filesystem::path(to.toStdWString()), code);
#else
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), code);
#endif
    if (code && error)
        *error = QString::fromStdString(code.message());
    return !code;
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit() puts it in place, so commit must come
    // last, after the full length is known to be written. A short write counts as failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

std::optional<QByteArray> readWholeFile(const QString &path, QString *error)
{
    // A negative limit means no limit.
    return readWholeFile(path, -1, nullptr, error);
}

std::optional<QByteArray> readWholeFile(const QString &path, qint64 limit, qint64 *over, QString *error)
{
    const auto fail = [&](const QFile &file) -> std::optional<QByteArray> {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    };
    const auto tooLarge = [&](qint64 size) -> std::optional<QByteArray> {
        if (over)
            *over = size;
        return std::nullopt;
    };
    // Cleared before anything can fail, so a caller who gets no value can tell a file that is too
    // large (not 0) from one that could not be read (0).
    if (over)
        *over = 0;
    // Past Qt's buffer: a batch reads thousands of files.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(file);
    const qint64 size = file.size();
    if (limit >= 0 && size > limit)
        return tooLarge(size);
    QByteArray bytes;
    if (size > 0) {
        bytes.resize(qsizetype(size));
        const qint64 got = file.read(bytes.data(), size);
        if (got < 0)
            return fail(file);
        // The file may have shrunk since its size was asked; the unread tail is cut off.
        bytes.truncate(qsizetype(got));
    } else if (limit >= 0) {
        // One byte more than allowed is asked for: with a limit of 10, getting 11 bytes proves the
        // file too long without reading the rest. An empty file also comes this way and gives an
        // empty array, not a failure.
        bytes = file.read(limit + 1);
        if (bytes.size() > limit)
            return tooLarge(-1);
    } else {
        bytes = file.readAll();
    }
    // The reads that return a QByteArray cannot signal failure themselves, so the file's error
    // state is asked before the bytes are trusted.
    if (file.error() != QFileDevice::NoError)
        return fail(file);
    return bytes;
}

} // namespace tw
