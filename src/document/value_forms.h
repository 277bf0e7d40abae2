#pragma once

// The forms every text file of the program uses: one value a line, lines ended by CR LF,
// Windows-1252 text, numbers with a leading space (or minus sign) and a trailing space.
// Layouts, saved labels, the settings and offsets files and the resize file all go through here.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace tw {

inline constexpr QByteArrayView lineEnd = "\r\n";

// Windows-1252 both ways. Every byte maps to a character and back to the same byte.
QString decodeText(QByteArrayView bytes);
QByteArray encodeText(QStringView text);

// " 8388736 ", "-15 ".
QByteArray formatWhole(qint64 value);
// Up to seven significant digits, no exponent, no trailing zeros, no zero before the
// decimal mark: " 8.25 ", " 1230 ", " .5 ", "-.5 ".
QByteArray formatDecimal(double value);
QByteArray formatFlag(bool value);

// Reads any number form a file may hold: " 8.25 ", "-15 ", " .5 ", "70.5", "1E+07".
// Surrounding white space is ignored and an empty line reads as 0, as the files have always
// been read. Anything else, and values that are not finite, give no value.
std::optional<double> parseNumber(QByteArrayView line);
// A number that must be whole: rounded half to even.
std::optional<qint64> parseWhole(QByteArrayView line);
// "True" / "False" in any case, or a number (0 is false); an empty line reads as false.
std::optional<bool> parseFlag(QByteArrayView line);

// A line without the blanks and tabs around it.
QByteArrayView trimmedLine(QByteArrayView line);
// A name or a path kept as one whole line, so that a comma in it survives: the blanks around
// it and one pair of quotes an old writer may have put around it go.
QString wholeLineText(QByteArrayView line);

// Splits a file into lines. CR LF and a lone CR end a line; a lone LF belongs to the line's
// text. A final line without its end still counts; an empty file has no lines.
QList<QByteArray> splitLines(const QByteArray &bytes);
// The same lines as views into the bytes, which must outlive them.
QList<QByteArrayView> splitLineViews(QByteArrayView bytes);

// Collects lines and joins them with CR LF, the last one included.
class LineWriter
{
public:
    LineWriter &line(QByteArrayView bytes);
    LineWriter &text(QStringView text) { return line(encodeText(text)); }
    LineWriter &whole(qint64 value) { return line(formatWhole(value)); }
    LineWriter &decimal(double value);
    LineWriter &flag(bool value) { return line(formatFlag(value)); }
    const QByteArray &bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Writes the whole file or nothing: the old file stays whole when anything fails.
[[nodiscard]] bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// Puts `from` in the place of `to` in one step: the old file stays whole until the new one is
// there.
[[nodiscard]] bool renameReplacing(const QString &from, const QString &to, QString *error = nullptr);
// Reads a whole file; no value when it cannot be opened or read. A file that tells its size is
// read in one read of that size; one that tells none (a pipe, a special file) to its end.
std::optional<QByteArray> readWholeFile(const QString &path, QString *error = nullptr);
// The same for a file of at most `limit` bytes. A larger one is not read: no value, `*error`
// left as it was and `*over` (when given) set to its size, or to -1 when it tells no size and
// ran past the limit; `*over` is 0 otherwise.
std::optional<QByteArray> readWholeFile(const QString &path, qint64 limit, qint64 *over, QString *error = nullptr);

} // namespace tw
