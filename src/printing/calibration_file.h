#pragma once

// The printers' measured corrections: "calibration.txt" in the working folder, one line for
// each output and stock, CR LF, UTF-8:
//
//     OUTPUT|STOCK|RIGHT_MM|DOWN_MM
//
// OUTPUT is a print queue's name or "pdf" (the text before the first "|"); RIGHT_MM and
// DOWN_MM are the texts after the last two "|", with "." as the decimal point, a positive
// value moving the print right or down; STOCK is what lies between (a stock's name may hold
// a "|"). Every label print adds the correction of its output and stock after the stock's
// positions and the stored vertical offset.

#include "document/working_folder.h"
#include "platform/print_output.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace tw {

// A correction can move a print at most this far either way.
inline constexpr double calibrationLimitMm = 20;

struct Calibration
{
    double rightMm = 0;
    double downMm = 0;

    bool operator==(const Calibration &) const = default;
};

// Empty when both values lie within +-20 mm, else the message that refuses them.
QString calibrationRefusal(const Calibration &calibration);
// The correction in twips, right and down.
QPoint calibrationShift(const Calibration &calibration);

// What calibration.txt calls an output: the queue's name, or "pdf" for a PDF file.
QString calibrationOutputName(const PrintTarget &target);

class CalibrationTable
{
public:
    struct Entry
    {
        QString output;
        QString stock;
        Calibration calibration;

        bool operator==(const Entry &) const = default;
    };

    // The correction for the output and stock; none (0, 0) when there is no line for them.
    Calibration lookup(const QString &output, const QString &stock) const;
    // Sets (or replaces) the correction. False, and nothing changed, when the values are
    // refused or the names cannot be written on one line (an output holding "|", a line break
    // in either); `error` then says why.
    bool set(const QString &output, const QString &stock, const Calibration &calibration, QString *error = nullptr);
    void remove(const QString &output, const QString &stock);
    // In file order.
    const QList<Entry> &entries() const { return entries_; }

    bool operator==(const CalibrationTable &) const = default;

private:
    QList<Entry> entries_;
};

// The file's text as a table. A malformed line, and a line whose values are refused, are
// passed over, each named once in `warnings`; a later line for the same output and stock wins.
CalibrationTable parseCalibration(const QByteArray &text, QStringList *warnings = nullptr);
// The file's bytes: one line an entry, CR LF after each, numbers with "." and no needless
// zeros ("0.5", "-1.2", "0").
QByteArray composeCalibration(const CalibrationTable &table);

// The working folder's file; a missing file is an empty table and no warning.
CalibrationTable readCalibration(const WorkingFolder &folder, QStringList *warnings = nullptr);
// Written atomically: a failed write leaves the old file whole.
[[nodiscard]] bool writeCalibration(const WorkingFolder &folder, const CalibrationTable &table, QString *error = nullptr);
// Reads the file afresh, sets one correction and writes the file back.
[[nodiscard]] bool storeCalibration(const WorkingFolder &folder, const QString &output, const QString &stock,
                                    const Calibration &calibration, QString *error = nullptr);

// The correction in twips a print to `target` on `stock` takes from the working folder's file
// (none when the file is missing or has no line for them).
QPoint calibrationFor(const WorkingFolder &folder, const PrintTarget &target, const QString &stock);

} // namespace tw
