#pragma once

// What the program remembers between runs: the settings file "twl.ini" (fourteen lines) and
// the offsets file "offset.amt" (two vertical print offsets), both in the working folder.
// They are read once at start; every change rewrites the whole file from these copies
// (through the SettingsStore, which owns the copies while the program runs).

#include <QByteArray>
#include <QString>

#include <array>

namespace tw {

inline constexpr int settingsLineCount = 14;

struct Settings
{
    // Lines 1-5, 10 and 12 belong to nobody here and go back exactly as they came.
    std::array<QByteArray, 5> reservedHead;
    QByteArray reserved10;
    QByteArray reserved12;

    double runCount = 0;          // line 6
    qint64 noticesAccepted = 0;   // line 7: -1 when the notices are not shown any more
    qint64 showPrinterSetup = 0;  // line 8: 1 shows the printer set-up dialog before printing
    qint64 inkWarningOff = 0;     // line 9: -1 when the ink warning is not shown
    QString foldoverEdge;         // line 11: "0" prints a foldover edge
    QString lastTemplate;         // line 13
    QString lineAroundLabel;      // line 14: "0" prints a line around each label

    // A file that could be read only in part: from the first line that could not be read on,
    // its bytes exactly as they stood. The rewrite gives back the lines read from their
    // values and these bytes after them, so that what the program did not understand is
    // not replaced by defaults.
    int linesRead = settingsLineCount;
    QByteArray unreadTail;

    bool foldoverEdgeOn() const;
    bool lineAroundLabelOn() const;
};

enum class SettingsReadStatus {
    Ok,
    Missing, // no settings file in this folder
    Failed,  // present but unreadable or short: the values before the failure are in force
};

struct SettingsReadResult
{
    SettingsReadStatus status = SettingsReadStatus::Ok;
    int linesRead = 0;
    QString error;
};


SettingsReadResult readSettings(const QString &path, Settings &settings);
SettingsReadResult parseSettings(const QByteArray &bytes, Settings &settings);
QByteArray composeSettings(const Settings &settings);
[[nodiscard]] bool writeSettings(const QString &path, const Settings &settings, QString *error = nullptr);

struct Offsets
{
    qint64 small = 0;
    qint64 large = 0;
};

// Reads both offsets. On any failure the values not read stay 0 and the file is made anew
// with three lines "0"; the result tells whether the file had to be made, and `error` why the
// new file could not be written.
Offsets readOffsets(const QString &path, bool *recreated = nullptr, QString *error = nullptr);
[[nodiscard]] bool writeOffsets(const QString &path, const Offsets &offsets, QString *error = nullptr);

} // namespace tw
