/*
 * Builds the program's configuration in layers: the defaults of the structure, the installer
 * note's path, the file's lines and last the command-line options. Two tables tie key names to
 * members, so that file and options share one way of storing a value. Faulty input becomes a line
 * in the warnings and does not stop the load. The line reader knows nothing of these keys, which
 * lets the choices file use it too.
 */
#include "document/configuration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <map>
#include <optional>

namespace tw {

namespace {

// A bare option switches on; in the file a switch needs a value.
std::optional<bool> switchValue(const QString &text, bool bare)
{
    const QString v = text.trimmed().toLower();
    // This test must come before the one for empty text, because a bare "--authorMode" also
    // arrives with an empty value and would otherwise switch off.
    if (bare)
        return true;
    // "authorMode=" with nothing after it means off, in the file and as an option. For uploadTls
    // this overrides a default of on.
    if (v.isEmpty())
        return false;
    if (v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("yes")
        || v == QLatin1String("on"))
        return true;
    if (v == QLatin1String("0") || v == QLatin1String("false") || v == QLatin1String("no") || v == QLatin1String("off"))
        return false;
    return std::nullopt;
}

// Pointers to members let apply() set a switch by its name. A switch added here is at once known
// to the file, the options and the spelling hints. Names are matched with their exact capitals.
const std::map<QString, bool Configuration::*> &switchKeys()
{
    static const std::map<QString, bool Configuration::*> keys = {
        {QStringLiteral("authorMode"), &Configuration::authorMode},
        {QStringLiteral("vardellCommand"), &Configuration::vardellCommand},
        {QStringLiteral("shiftedLargeSheet"), &Configuration::shiftedLargeSheet},
        {QStringLiteral("quickStart"), &Configuration::quickStart},
        {QStringLiteral("uploadTls"), &Configuration::uploadTls},
    };
    return keys;
}

// Texts are stored without any check of their content. A name must not stand in both tables, since
// apply() looks among the switches first and would never reach this one.
const std::map<QString, QString Configuration::*> &textKeys()
{
    static const std::map<QString, QString Configuration::*> keys = {
        {QStringLiteral("siteHost"), &Configuration::siteHost},
        {QStringLiteral("siteName"), &Configuration::siteName},
        {QStringLiteral("supportAddress"), &Configuration::supportAddress},
        {QStringLiteral("makerNotice"), &Configuration::makerNotice},
        {QStringLiteral("uploadHost"), &Configuration::uploadHost},
        {QStringLiteral("compareHost"), &Configuration::compareHost},
        {QStringLiteral("uploadUser"), &Configuration::uploadUser},
        {QStringLiteral("signingKeyFile"), &Configuration::signingKeyFile},
        {QStringLiteral("printer"), &Configuration::printer},
        {QStringLiteral("updateUrl"), &Configuration::updateUrl},
        {QStringLiteral("updatePublicKey"), &Configuration::updatePublicKey},
        {QStringLiteral("protectedFolder"), &Configuration::protectedFolder},
        {QStringLiteral("installerNote"), &Configuration::installerNote},
    };
    return keys;
}

// Kept out of both tables so that apply() has no member to put it in, yet counted by knownKey() so
// that it gets its own refusal rather than an unknown-key warning.
const QString passwordKey = QStringLiteral("uploadPassword");

bool knownKey(const QString &key)
{
    return switchKeys().count(key) || textKeys().count(key) || key == passwordKey;
}

// A key spelt with other capitals is the likeliest slip; name the key that was meant.
QString spellingHint(const QString &key)
{
    // The hint starts with a space because it is put straight after the message: "sitehost" gives
    // " (did you mean siteHost?)". Without a match it is empty and the message stands alone.
    auto hint = [&](const QString &known) {
        return known.compare(key, Qt::CaseInsensitive) == 0 ? QStringLiteral(" (did you mean %1?)").arg(known) : QString();
    };
    for (const auto &k : switchKeys())
        if (const QString h = hint(k.first); !h.isEmpty())
            return h;
    for (const auto &k : textKeys())
        if (const QString h = hint(k.first); !h.isEmpty())
            return h;
    return hint(passwordKey);
}

// Applies one known key. `where` names the line or option in a warning.
void apply(Configuration &c, const QString &key, const QString &value, bool bare, const QString &where)
{
    if (const auto s = switchKeys().find(key); s != switchKeys().end()) {
        // A value that is neither on nor off leaves the member as it was: after "authorMode=yes"
        // in the file, "--authorMode=perhaps" warns and the switch stays on.
        if (const auto v = switchValue(value, bare))
            c.*(s->second) = *v;
        else
            c.warnings << QStringLiteral("%1: %2 \"%3\" is neither on nor off").arg(where, key, value);
        return;
    }
    if (const auto t = textKeys().find(key); t != textKeys().end())
        c.*(t->second) = value;
}

// The password is refused wherever it is given, and its value is never repeated.
QString passwordRefused(const QString &where)
{
    return QStringLiteral("%1: uploadPassword is not read from files or options; it is kept in the credential store")
        .arg(where);
}

QString unquoted(const QString &value)
{
    // The length test protects a value that is a single quote character, which both starts and
    // ends with a quote and would otherwise vanish. Two quotes alone give an empty text.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

QString defaultInstallerNotePath(const WorkingFolder &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return QStringLiteral("c:/copied_from.txt");
#else
    return folder.installerNote();
#endif
}

bool isStartOption(const QString &key)
{
    // Expects the name without its dashes, as applyConfigurationOptions cuts it: "--working=x" is
    // asked about as "working".
    return key == QLatin1String("working");
}

QList<KeyValueLine> readKeyValueLines(const QByteArray &text)
{
    QString all = QString::fromUtf8(text);
    // Left in place, the mark would become part of the first key, and that key would then be
    // unknown.
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);
    QList<KeyValueLine> out;
    const QStringList lines = all.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString bare = line.trimmed();
        if (bare.isEmpty() || bare.startsWith(QLatin1Char(';')) || bare.startsWith(QLatin1Char('#')))
            continue;
        KeyValueLine entry;
        // Counted over all lines, skipped ones included, so that warnings match what a text editor
        // shows: an entry after one comment and one blank line is number 3.
        entry.number = int(i + 1);
        // Tested before looking for "=", so "[a=b]" is a section, while "[a=b" without the closing
        // bracket is an entry with key "[a".
        if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']'))) {
            entry.kind = KeyValueLine::Kind::Section;
            entry.key = bare;
        } else if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq < 0 || line.left(eq).trimmed().isEmpty()) {
            entry.kind = KeyValueLine::Kind::Malformed;
        } else {
            entry.key = line.left(eq).trimmed();
            // Trimming comes first so that spaces outside the quotes do not hide the pair; spaces
            // inside it survive.
            entry.value = unquoted(line.mid(eq + 1).trimmed());
        }
        out.append(entry);
    }
    return out;
}

void applyConfigurationText(Configuration &c, const QByteArray &text, const QString &fileName)
{
    // Each unknown key, and each kind of faulty line, is told once however often it stands.
    QSet<QString> told;
    // Callers put "[section]" or "=key" before the name, so a section and a key cannot silence
    // each other in the one set. Only the first place is named.
    auto warnOnce = [&](const QString &what, const QString &message) {
        if (told.contains(what))
            return;
        told.insert(what);
        c.warnings << message;
    };
    constexpr int malformedTold = 5;
    int malformed = 0;
    for (const KeyValueLine &line : readKeyValueLines(text)) {
        const QString where = QStringLiteral("%1, line %2").arg(fileName).arg(line.number);
        if (line.kind == KeyValueLine::Kind::Section) {
            if (line.key.compare(QLatin1String("[General]"), Qt::CaseInsensitive) != 0)
                warnOnce(QStringLiteral("[section]") + line.key,
                         QStringLiteral("%1: the section %2 is not used; every key belongs to [General]").arg(where, line.key));
            continue;
        }
        if (line.kind == KeyValueLine::Kind::Malformed) {
            // A file that is not a configuration at all would give a warning a line.
            if (++malformed <= malformedTold)
                c.warnings << QStringLiteral("%1: not a line of the form key=value").arg(where);
            continue;
        }
        const QString &key = line.key;
        if (!knownKey(key)) {
            warnOnce(QStringLiteral("=key") + key,
                     QStringLiteral("%1: unknown key \"%2\"%3").arg(where, key, spellingHint(key)));
            continue;
        }
        // Must stand before apply(), which finds no member for this key and would pass over it
        // without a word.
        if (key == passwordKey) {
            warnOnce(QStringLiteral("=key") + key, passwordRefused(where));
            continue;
        }
        apply(c, key, line.value, false, where);
    }
    // Eight malformed lines give five warnings of their own and this one, which counts the other
    // three.
    if (malformed > malformedTold)
        c.warnings << QStringLiteral("%1: %2 more lines are not of the form key=value")
                          .arg(fileName)
                          .arg(malformed - malformedTold);
}

void applyConfigurationOptions(Configuration &c, const QStringList &arguments)
{
    QSet<QString> told;
    for (const QString &arg : arguments) {
        if (!arg.startsWith(QLatin1String("--")))
            continue;
        const QString body = arg.mid(2);
        const qsizetype eq = body.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? body : body.left(eq);
        // Unlike in the file, the value is neither trimmed nor unquoted here. Only switches heed
        // the missing "=": a bare "--printer" sets the printer to an empty text.
        const QString value = eq < 0 ? QString() : body.mid(eq + 1);
        const QString where = QStringLiteral("option --") + key;
        // Checked before knownKey(), which does not have these names and would have them reported
        // as unknown options.
        if (isStartOption(key))
            continue;
        if (!knownKey(key) || key == passwordKey) {
            if (!told.contains(key))
                c.warnings << (key == passwordKey ? passwordRefused(where)
                                                  : QStringLiteral("unknown option --%1%2").arg(key, spellingHint(key)));
            told.insert(key);
            continue;
        }
        apply(c, key, value, eq < 0, where);
    }
}

Configuration loadConfiguration(const WorkingFolder &folder, const QStringList &arguments)
{
    Configuration c;
    // Set before the file and the options are applied, so that either can name another path.
    c.installerNote = defaultInstallerNotePath(folder);
    const QString path = folder.configurationFile();
    // Asking first keeps a missing file silent, while one that exists but will not open gives a
    // warning; the options are applied in both cases.
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            applyConfigurationText(c, file.readAll(), QFileInfo(path).fileName());
        else
            c.warnings << QStringLiteral("%1 cannot be read: %2").arg(QFileInfo(path).fileName(), file.errorString());
    }
    // Comes last because each assignment replaces the one before: "siteHost=a" in the file and
    // "--siteHost=b" give "b".
    applyConfigurationOptions(c, arguments);
    return c;
}

} // namespace tw
