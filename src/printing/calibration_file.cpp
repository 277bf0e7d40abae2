/*
 * Keeps print corrections in a text file, in millimetres, and turns the one that fits a print into
 * twips. parseCalibration() and composeCalibration() convert between the file's bytes and a
 * CalibrationTable, and both file lines and new corrections enter the table through set(), which
 * does the checking. currentTable() tells a missing file from one that cannot be read:
 * readCalibration() gives an empty table for both, while storeCalibration() gives up on the
 * second. calibrationFor() is the way a print takes: read, look up, convert.
 */
#include "printing/calibration_file.h"

#include "document/value_forms.h"
#include "printing/sheet_stock.h"

#include <QFileInfo>

#include <cmath>
#include <optional>

namespace tw {

namespace {

const QString fileName = QStringLiteral("calibration.txt");

// "." as the decimal point whatever the locale; nothing but a plain number.
std::optional<double> readMm(const QString &text)
{
    const QString bare = text.trimmed();
    if (bare.isEmpty())
        return std::nullopt;
    for (const QChar c : bare) {
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('+'))
            return std::nullopt;
    }
    bool ok = false;
    const double value = bare.toDouble(&ok); // QString::toDouble reads the C locale
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString mmText(double value)
{
    // Three decimals are always written, so the loop stops at the point at the latest and cannot
    // eat zeros before it: 20 goes from "20.000" over "20." to "20", and 0.5 becomes "0.5". A tiny
    // negative such as -0.0001 ends as "-0", which is turned into "0".
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

bool oneLine(const QString &text)
{
    // A line break inside a name would split its entry over two lines of the file.
    return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')) && !text.contains(QChar(0));
}

std::optional<CalibrationTable> currentTable(const WorkingFolder &folder, QStringList *warnings, QString *error)
{
    const QString path = folder.calibrationFile();
    if (!QFileInfo::exists(path))
        return CalibrationTable();
    QString why;
    const std::optional<QByteArray> bytes = readWholeFile(path, &why);
    if (!bytes) {
        const QString message = QStringLiteral("%1 cannot be read: %2").arg(fileName, why);
        if (warnings)
            *warnings << message;
        if (error)
            *error = message;
        // No value, unlike the empty table for a missing file, keeps storeCalibration() from
        // writing a nearly empty table over a file it could not read.
        return std::nullopt;
    }
    return parseCalibration(*bytes, warnings);
}

} // namespace

QString calibrationRefusal(const Calibration &c)
{
    // The limit itself is allowed: 20 and -20 pass, 20.5 does not, and neither does an infinity or
    // NaN.
    const auto within = [](double v) { return std::isfinite(v) && std::abs(v) <= calibrationLimitMm; };
    if (within(c.rightMm) && within(c.downMm))
        return {};
    // The limits are written out in this text, so it must change along with calibrationLimitMm.
    return QStringLiteral("A correction of %1 mm right and %2 mm down is refused: each must lie between -20 and 20 mm.")
        .arg(mmText(c.rightMm), mmText(c.downMm));
}

QPoint calibrationShift(const Calibration &c)
{
    // A refused correction is dropped whole: 25 mm right and 1 mm down gives no shift at all, not
    // just the 1 mm.
    if (!calibrationRefusal(c).isEmpty())
        return {};
    return QPoint(stockTwipsFromMm(c.rightMm), stockTwipsFromMm(c.downMm));
}

QString calibrationOutputName(const PrintTarget &target)
{
    return target.kind == PrintTarget::Kind::Queue ? target.name : QStringLiteral("pdf");
}

Calibration CalibrationTable::lookup(const QString &output, const QString &stock) const
{
    for (const Entry &entry : entries_) {
        // Names must match exactly, upper and lower case included. set() keeps at most one entry
        // for a pair, so the first match is the only one.
        if (entry.output == output && entry.stock == stock)
            return entry.calibration;
    }
    return {};
}

bool CalibrationTable::set(const QString &output, const QString &stock, const Calibration &calibration, QString *error)
{
    QString why = calibrationRefusal(calibration);
    // The parser ends the output at the first "|": output "a|b" with stock "c" would come back as
    // output "a" with stock "b|c". A "|" in the stock does no harm, since the numbers are found
    // from the right.
    if (why.isEmpty() && (output.isEmpty() || output.contains(QLatin1Char('|')) || !oneLine(output)))
        why = QStringLiteral("The output \"%1\" cannot be named in %2.").arg(output, fileName);
    if (why.isEmpty() && !oneLine(stock))
        why = QStringLiteral("The sheet \"%1\" cannot be named in %2.").arg(stock, fileName);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    // Replacing in place keeps each pair unique and the entry where it stood, and lets a later
    // line of the file override an earlier one.
    for (Entry &entry : entries_) {
        if (entry.output == output && entry.stock == stock) {
            entry.calibration = calibration;
            return true;
        }
    }
    entries_.append({output, stock, calibration});
    return true;
}

void CalibrationTable::remove(const QString &output, const QString &stock)
{
    entries_.removeIf([&](const Entry &entry) { return entry.output == output && entry.stock == stock; });
}

CalibrationTable parseCalibration(const QByteArray &text, QStringList *warnings)
{
    CalibrationTable table;
    QString all = QString::fromUtf8(text);
    // A byte order mark left here would become part of the first output's name, and lookup() would
    // not find it.
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);
    const QStringList lines = all.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Lines ending in a bare LF are read as well as those with CR LF.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QString where = QStringLiteral("%1, line %2").arg(fileName).arg(i + 1);
        const qsizetype first = line.indexOf(QLatin1Char('|'));
        const qsizetype last = line.lastIndexOf(QLatin1Char('|'));
        // In "Q|A|B|0.5|-1" the first bar is at 1, this one at 5 and the last at 9, which gives
        // output "Q", stock "A|B", 0.5 right and -1 down. The test for last > 0 is needed because
        // lastIndexOf() takes a start of -1 as the end of the line.
        const qsizetype beforeLast = last > 0 ? line.lastIndexOf(QLatin1Char('|'), last - 1) : -1;
        std::optional<double> right;
        std::optional<double> down;
        // With fewer than three bars this fails, both numbers stay unset and the line is passed
        // over below.
        if (first >= 0 && beforeLast > first) {
            right = readMm(line.mid(beforeLast + 1, last - beforeLast - 1));
            down = readMm(line.mid(last + 1));
        }
        const QString output = first > 0 ? line.left(first) : QString();
        const QString stock = beforeLast > first ? line.mid(first + 1, beforeLast - first - 1) : QString();
        if (!right || !down || output.isEmpty() || stock.isEmpty()) {
            if (warnings)
                *warnings << QStringLiteral("%1 is not of the form OUTPUT|SHEET|RIGHT_MM|DOWN_MM and is passed over.").arg(where);
            continue;
        }
        QString refusal;
        // set() has to stand first in the condition, so that it also runs when the caller wants no
        // warnings.
        if (!table.set(output, stock, {*right, *down}, &refusal) && warnings)
            *warnings << QStringLiteral("%1: %2").arg(where, refusal);
    }
    return table;
}

QByteArray composeCalibration(const CalibrationTable &table)
{
    QByteArray out;
    for (const CalibrationTable::Entry &entry : table.entries()) {
        // mmText() rounds to three decimals, so a finer value does not come back the same: 0.1234
        // is read again as 0.123.
        out += QStringLiteral("%1|%2|%3|%4\r\n")
                   .arg(entry.output, entry.stock, mmText(entry.calibration.rightMm), mmText(entry.calibration.downMm))
                   .toUtf8();
    }
    return out;
}

CalibrationTable readCalibration(const WorkingFolder &folder, QStringList *warnings)
{
    return currentTable(folder, warnings, nullptr).value_or(CalibrationTable());
}

bool writeCalibration(const WorkingFolder &folder, const CalibrationTable &table, QString *error)
{
    return writeFileAtomically(folder.calibrationFile(), composeCalibration(table), error);
}

bool storeCalibration(const WorkingFolder &folder, const QString &output, const QString &stock,
                      const Calibration &calibration, QString *error)
{
    std::optional<CalibrationTable> table = currentTable(folder, nullptr, error);
    // Nothing is written unless the file could be read, or was missing, and set() took the new
    // values.
    if (!table || !table->set(output, stock, calibration, error))
        return false;
    return writeCalibration(folder, *table, error);
}

QPoint calibrationFor(const WorkingFolder &folder, const PrintTarget &target, const QString &stock)
{
    // The file is read on every call, so a newly stored correction holds for the next print;
    // warnings about its lines are not passed on here.
    return calibrationShift(readCalibration(folder).lookup(calibrationOutputName(target), stock));
}

} // namespace tw
