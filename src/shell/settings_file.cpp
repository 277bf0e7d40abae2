/*
 * Reads and writes two plain line files in the working folder: the settings and a pair of offsets.
 * A value is known by the position of its line alone, so parseSettings and composeSettings must
 * keep the same order. Reserved lines are carried as raw bytes from reading to writing. Both files
 * are written through writeFileAtomically.
 */
#include "shell/settings_file.h"

#include "document/value_forms.h"

#include <QDir>
#include <QFileInfo>

namespace tw {

namespace {

// Text that does not parse as a number is not zero, so the two switches built on this read as off.
bool numericZero(const QString &text)
{
    const auto v = parseNumber(encodeText(text));
    return v && *v == 0;
}

} // namespace

// The stored sense is inverted: a zero means on.
bool Settings::foldoverEdgeOn() const { return numericZero(foldoverEdge); }
bool Settings::lineAroundLabelOn() const { return numericZero(lineAroundLabel); }

QString settingsPath(const QString &workingFolder)
{
    return QDir(workingFolder).filePath(QStringLiteral("twl.ini"));
}

QString offsetsPath(const QString &workingFolder)
{
    return QDir(workingFolder).filePath(QStringLiteral("offset.amt"));
}

SettingsReadResult readSettings(const QString &path, Settings &s)
{
    SettingsReadResult result;
    // Tells a missing file from one that cannot be read; s is left untouched in both cases.
    if (!QFileInfo::exists(path)) {
        result.status = SettingsReadStatus::Missing;
        return result;
    }
    const auto bytes = readWholeFile(path, &result.error);
    if (!bytes) {
        result.status = SettingsReadStatus::Failed;
        return result;
    }
    return parseSettings(*bytes, s);
}

SettingsReadResult parseSettings(const QByteArray &bytes, Settings &s)
{
    SettingsReadResult result;
    const QList<QByteArray> lines = splitLines(bytes);
    // Each line is applied in order; the first that is missing or unreadable stops the read
    // with the earlier values in force.
    auto stop = [&](int line) {
        result.status = SettingsReadStatus::Failed;
        result.linesRead = line - 1;
        if (result.error.isEmpty())
            result.error = QStringLiteral("line %1 cannot be read").arg(line);
        return result;
    };
    for (int line = 1; line <= settingsLineCount; ++line) {
        if (line > lines.size())
            return stop(line);
        const QByteArray &text = lines[line - 1];
        switch (line) {
        case 1: case 2: case 3: case 4: case 5:
            s.reservedHead[line - 1] = text;
            break;
        case 6: {
            const auto v = parseNumber(text);
            if (!v)
                return stop(line);
            s.runCount = *v;
            break;
        }
        case 7: case 8: case 9: {
            const auto v = parseWhole(text);
            if (!v)
                return stop(line);
            (line == 7 ? s.noticesAccepted : line == 8 ? s.showPrinterSetup : s.inkWarningOff) = *v;
            break;
        }
        case 10:
            s.reserved10 = text;
            break;
        case 11:
            s.foldoverEdge = decodeText(text);
            break;
        case 12:
            s.reserved12 = text;
            break;
        case 13:
            s.lastTemplate = decodeText(text);
            break;
        case 14:
            s.lineAroundLabel = decodeText(text);
            break;
        }
    }
    result.linesRead = settingsLineCount;
    return result;
}

QByteArray composeSettings(const Settings &s)
{
    LineWriter out;
    for (const QByteArray &line : s.reservedHead)
        out.line(line);
    out.decimal(s.runCount).whole(s.noticesAccepted).whole(s.showPrinterSetup).whole(s.inkWarningOff);
    out.line(s.reserved10).text(s.foldoverEdge).line(s.reserved12).text(s.lastTemplate).text(s.lineAroundLabel);
    return out.bytes();
}

bool writeSettings(const QString &path, const Settings &settings, QString *error)
{
    return writeFileAtomically(path, composeSettings(settings), error);
}

Offsets readOffsets(const QString &path, bool *recreated)
{
    Offsets offsets;
    bool ok = false;
    if (const auto bytes = readWholeFile(path)) {
        const QList<QByteArray> lines = splitLines(*bytes);
        const auto small = lines.size() > 0 ? parseWhole(lines[0]) : std::nullopt;
        const auto large = lines.size() > 1 ? parseWhole(lines[1]) : std::nullopt;
        if (small)
            offsets.small = *small;
        // The second value counts only when the first is good too. From a file with the single
        // line "12", small is 12, large keeps its default, and the file is rewritten with zeros.
        if (small && large)
            offsets.large = *large;
        ok = small && large;
    }
    if (!ok)
        writeFileAtomically(path, QByteArrayLiteral("0\r\n0\r\n0\r\n"));
    if (recreated)
        *recreated = !ok;
    return offsets;
}

bool writeOffsets(const QString &path, const Offsets &offsets, QString *error)
{
    // Two lines are enough, since readOffsets looks at no more.
    LineWriter out;
    out.whole(offsets.small).whole(offsets.large);
    return writeFileAtomically(path, out.bytes(), error);
}

} // namespace tw
