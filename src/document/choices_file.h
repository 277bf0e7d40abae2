#pragma once

// The choices remembered from one run to the next beyond the settings file: "choices.ini" in
// the working folder, one `key=value` a line, UTF-8, CR LF, read by the configuration's own
// reader (document/configuration.h). Each feature owns its keys; a key the program does not
// know is kept as it stands, so a file written by a later version loses nothing when an
// earlier one writes a choice of its own.

#include "document/working_folder.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

class Choices
{
public:
    // The value stored for `key`, or `fallback` when there is none.
    QString value(const QString &key, const QString &fallback = {}) const;
    bool contains(const QString &key) const { return values_.contains(key); }
    // False (and nothing changed) for a key that could not be read back: empty, holding "=",
    // a line break or a NUL, or starting with ";", "#" or "[". A line break or a NUL in a value
    // is refused the same way.
    bool setValue(const QString &key, const QString &value);
    void remove(const QString &key) { values_.remove(key); }
    const QMap<QString, QString> &values() const { return values_; }

    bool operator==(const Choices &) const = default;

private:
    QMap<QString, QString> values_;
};

// The file's text as choices; a malformed line and a section line are passed over, each named
// in `warnings`. Later lines win.
Choices parseChoices(const QByteArray &text, QStringList *warnings = nullptr);
// The file's bytes: the keys in order, CR LF after every line. A value with spaces at either
// end, or wholly inside double quotes, is written inside a pair of quotes so that it reads
// back as it was.
QByteArray composeChoices(const Choices &choices);

// The working folder's file; a missing file is no choices and no warning, a file that cannot
// be read is one warning.
Choices readChoices(const WorkingFolder &folder, QStringList *warnings = nullptr);
// Writes the whole file atomically: a failed write leaves the old file whole.
[[nodiscard]] bool writeChoices(const WorkingFolder &folder, const Choices &choices, QString *error = nullptr);
// Reads the file afresh, sets one key and writes it back, so that choices stored by other
// parts of the program meanwhile are kept. An empty `value` is stored as it is; use
// forgetChoice() to drop a key.
[[nodiscard]] bool storeChoice(const WorkingFolder &folder, const QString &key, const QString &value,
                               QString *error = nullptr);
[[nodiscard]] bool forgetChoice(const WorkingFolder &folder, const QString &key, QString *error = nullptr);

} // namespace tw
