/*
 * Converts the settings and offsets files to structs and back. Parsing and composing settings work
 * on bytes in memory; readSettings and writeSettings add the file access. The two directions are
 * tied together by linesRead and unreadTail: parseSettings records how far it understood the file,
 * and composeSettings writes that many lines from the fields, then the kept bytes. The line
 * numbers in their two switch statements must therefore stay in step. Offsets have no such tail:
 * readOffsets tries to replace a file it cannot use with zeros.
 */
#include "document/settings_file.h"

#include "document/value_forms.h"
#include "document/working_folder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tw {

namespace {

// Text that parseNumber rejects gives false, so a switch counts as on only when its line holds a
// number equal to 0.
bool numericZero(const QString &text)
{
    const auto v = parseNumber(encodeText(text));
    return v && *v == 0;
}

// Where line `line` (from 1) begins, with line ends as splitLineViews counts them.
qsizetype lineStart(const QByteArray &bytes, int line)
{
    qsizetype at = 0;
    for (int seen = 1; seen < line && at < bytes.size(); ++at) {
        if (bytes[at] != '\r')
            continue;
        if (at + 1 < bytes.size() && bytes[at + 1] == '\n')
            ++at;
        ++seen;
    }
    return at;
}

} // namespace

bool Settings::foldoverEdgeOn() const { return numericZero(foldoverEdge); }
bool Settings::lineAroundLabelOn() const { return numericZero(lineAroundLabel); }

SettingsReadResult readSettings(const QString &path, Settings &s)
{
    SettingsReadResult result;
    // A missing file and one that cannot be read get different statuses, and both leave `s` as the
    // caller passed it.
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
    // Fields of lines that are not reached keep what the caller had in `s`; they are not reset to
    // defaults.
    SettingsReadResult result;
    const QList<QByteArray> lines = splitLines(bytes);
    // Each line is applied in order; the first that is missing or unreadable stops the read
    // with the earlier values in force.
    s.linesRead = settingsLineCount;
    s.unreadTail.clear();
    auto stop = [&](int line) {
        result.status = SettingsReadStatus::Failed;
        result.linesRead = line - 1;
        // A line that is there but unreadable, and everything after it, is kept as it
        // stands; lines missing at the end of a short file have nothing to keep.
        if (line <= lines.size()) {
            s.linesRead = line - 1;
            s.unreadTail = bytes.mid(lineStart(bytes, line));
        }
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
    // linesRead is a public field, so it is held to 0..14 before it serves as the loop bound.
    const int kept = std::clamp(s.linesRead, 0, settingsLineCount);
    for (int line = 1; line <= kept; ++line) {
        switch (line) {
        case 1: case 2: case 3: case 4: case 5: out.line(s.reservedHead[line - 1]); break;
        case 6: out.decimal(s.runCount); break;
        case 7: out.whole(s.noticesAccepted); break;
        case 8: out.whole(s.showPrinterSetup); break;
        case 9: out.whole(s.inkWarningOff); break;
        case 10: out.line(s.reserved10); break;
        case 11: out.text(s.foldoverEdge); break;
        case 12: out.line(s.reserved12); break;
        case 13: out.text(s.lastTemplate); break;
        case 14: out.text(s.lineAroundLabel); break;
        }
    }
    QByteArray bytes = out.bytes();
    // Fields whose lines lie in the tail are not written from memory; the file keeps its old bytes
    // for them.
    if (kept < settingsLineCount)
        bytes += s.unreadTail;
    return bytes;
}

bool writeSettings(const QString &path, const Settings &settings, QString *error)
{
    return writeFileAtomically(path, composeSettings(settings), error);
}

Offsets readOffsets(const QString &path, bool *recreated, QString *error)
{
    Offsets offsets;
    bool ok = false;
    if (const auto bytes = readWholeFile(path)) {
        const QList<QByteArray> lines = splitLines(*bytes);
        // parseWhole must not be given a line that is not there, so a short file yields no value
        // instead of an index past the end.
        const auto small = lines.size() > 0 ? parseWhole(lines[0]) : std::nullopt;
        const auto large = lines.size() > 1 ? parseWhole(lines[1]) : std::nullopt;
        if (small)
            offsets.small = *small;
        // The second offset counts only when the first was read too: "5" then "x" gives 5 and 0,
        // while "x" then "7" gives 0 and 0.
        if (small && large)
            offsets.large = *large;
        ok = small && large;
    }
    // The write is tried only after a failed read, and the general text is set only if that write
    // failed without giving its own reason.
    if (!ok && !writeFileAtomically(path, QByteArrayLiteral("0\r\n0\r\n0\r\n"), error) && error && error->isEmpty())
        *error = QStringLiteral("the offsets file could not be made");
    // True whenever the old file was unusable, even if writing the new one failed.
    if (recreated)
        *recreated = !ok;
    return offsets;
}

bool writeOffsets(const QString &path, const Offsets &offsets, QString *error)
{
    LineWriter out;
    out.whole(offsets.small).whole(offsets.large);
    return writeFileAtomically(path, out.bytes(), error);
}

} // namespace tw
