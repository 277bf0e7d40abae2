/*
 * Keeps remembered choices in a map sorted by key and carries them between memory and the working
 * folder's file. Reading passes the bytes through readKeyValueLines and then setValue; writing
 * turns the whole map into bytes and replaces the file in one go. Changing a single key reads the
 * file first, and gives up without writing if it exists but cannot be read.
 */
#include "document/choices_file.h"

#include "document/configuration.h"
#include "document/value_forms.h"

#include <QFileInfo>

namespace tw {

namespace {

// Accepts only text that readKeyValueLines would hand back unchanged. A line break would split one
// entry into two lines, which matters for keys and values alike; the remaining tests concern keys
// alone.
bool readable(const QString &text, bool isKey)
{
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0)))
        return false;
    if (!isKey)
        return true;
    // The reader trims keys and cuts at the first "=", so key "a=b" with value "c" would come back
    // as key "a" with value "b=c". A leading "[" is refused because "[x" with value "1]" would
    // make "[x=1]", a section line.
    const QString bare = text.trimmed();
    return !bare.isEmpty() && bare == text && !text.contains(QLatin1Char('='))
        && !text.startsWith(QLatin1Char(';')) && !text.startsWith(QLatin1Char('#')) && !text.startsWith(QLatin1Char('['));
}

QString fileName(const WorkingFolder &folder)
{
    return QFileInfo(folder.choicesFile()).fileName();
}

// The file as it stands; no value when it is there but cannot be read, so that a write does not
// put an empty file in place of choices that could not be read this time.
std::optional<Choices> currentChoices(const WorkingFolder &folder, QStringList *warnings, QString *error)
{
    const QString path = folder.choicesFile();
    if (!QFileInfo::exists(path))
        return Choices();
    QString why;
    const std::optional<QByteArray> bytes = readWholeFile(path, &why);
    if (!bytes) {
        const QString message = QStringLiteral("%1 cannot be read: %2").arg(fileName(folder), why);
        if (warnings)
            *warnings << message;
        if (error)
            *error = message;
        return std::nullopt;
    }
    return parseChoices(*bytes, warnings);
}

} // namespace

QString Choices::value(const QString &key, const QString &fallback) const
{
    return values_.value(key, fallback);
}

bool Choices::setValue(const QString &key, const QString &value)
{
    if (!readable(key, true) || !readable(value, false))
        return false;
    values_.insert(key, value);
    return true;
}

Choices parseChoices(const QByteArray &text, QStringList *warnings)
{
    Choices choices;
    for (const KeyValueLine &line : readKeyValueLines(text)) {
        if (line.kind == KeyValueLine::Kind::Entry) {
            choices.setValue(line.key, line.value);
        } else if (warnings) {
            *warnings << QStringLiteral("choices.ini, line %1: not a line of the form key=value").arg(line.number);
        }
    }
    return choices;
}

QByteArray composeChoices(const Choices &choices)
{
    QByteArray out;
    for (auto it = choices.values().cbegin(); it != choices.values().cend(); ++it) {
        const QString &value = it.value();
        // The reader trims a value and then takes off one pair of quotes, so both cases need an
        // extra pair: "a" with its own quotes is written as ""a"" and comes back with one pair
        // left.
        const bool quoted = value != value.trimmed()
                         || (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')));
        out += it.key().toUtf8() + '=' + (quoted ? '"' + value.toUtf8() + '"' : value.toUtf8()) + "\r\n";
    }
    return out;
}

Choices readChoices(const WorkingFolder &folder, QStringList *warnings)
{
    return currentChoices(folder, warnings, nullptr).value_or(Choices());
}

bool writeChoices(const WorkingFolder &folder, const Choices &choices, QString *error)
{
    return writeFileAtomically(folder.choicesFile(), composeChoices(choices), error);
}

bool storeChoice(const WorkingFolder &folder, const QString &key, const QString &value, QString *error)
{
    // The file is later rebuilt from this map, so comments, section lines and malformed lines are
    // not carried over.
    std::optional<Choices> choices = currentChoices(folder, nullptr, error);
    if (!choices)
        return false;
    if (!choices->setValue(key, value)) {
        if (error)
            *error = QStringLiteral("The choice \"%1\" cannot be kept in %2.").arg(key, fileName(folder));
        return false;
    }
    return writeChoices(folder, *choices, error);
}

bool forgetChoice(const WorkingFolder &folder, const QString &key, QString *error)
{
    std::optional<Choices> choices = currentChoices(folder, nullptr, error);
    if (!choices)
        return false;
    // Forgetting an absent key succeeds without a write, so a missing file is not created.
    if (!choices->contains(key))
        return true;
    choices->remove(key);
    return writeChoices(folder, *choices, error);
}

} // namespace tw
