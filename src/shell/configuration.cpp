/*
 * Builds the configuration in layers: built-in defaults, then the file, then the command line,
 * each overwriting what came before. File and options go through the same key lookup, so they
 * accept the same keys and differ only in the bare switch. A bad entry never stops the loading; it
 * adds a warning to the result, and the rest is still read.
 */
#include "shell/configuration.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <functional>
#include <map>

namespace tw {

namespace {

// A bare option switches on; in the file a switch needs a value.
std::optional<bool> switchValue(const QString &text, bool bare)
{
    const QString v = text.trimmed().toLower();
    // Tested before the empty value, because a bare option also arrives with an empty text and
    // would otherwise switch off.
    if (bare)
        return true;
    if (v.isEmpty())
        return false;
    if (v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("yes")
        || v == QLatin1String("on"))
        return true;
    if (v == QLatin1String("0") || v == QLatin1String("false") || v == QLatin1String("no") || v == QLatin1String("off"))
        return false;
    // Neither on nor off: the caller warns instead of taking it for off.
    return std::nullopt;
}

// Applies one key; false when the key is not a configuration key.
bool apply(Configuration &c, const QString &key, const QString &value, bool bare = false)
{
    // Keys are matched exactly, case included. A new switch or text needs its member in
    // Configuration and a row in one of these tables.
    const std::map<QString, bool Configuration::*> switches = {
        {QStringLiteral("authorMode"), &Configuration::authorMode},
        {QStringLiteral("vardellCommand"), &Configuration::vardellCommand},
        {QStringLiteral("shiftedLargeSheet"), &Configuration::shiftedLargeSheet},
    };
    const std::map<QString, QString Configuration::*> texts = {
        {QStringLiteral("siteHost"), &Configuration::siteHost},
        {QStringLiteral("siteName"), &Configuration::siteName},
        {QStringLiteral("supportAddress"), &Configuration::supportAddress},
        {QStringLiteral("makerNotice"), &Configuration::makerNotice},
        {QStringLiteral("uploadHost"), &Configuration::uploadHost},
        {QStringLiteral("compareHost"), &Configuration::compareHost},
        {QStringLiteral("uploadUser"), &Configuration::uploadUser},
        {QStringLiteral("installerNote"), &Configuration::installerNote},
    };
    if (const auto s = switches.find(key); s != switches.end()) {
        // An unreadable value leaves the switch as it was: with authorMode=on in the file,
        // "--authorMode=maybe" warns and it stays on. The key is still known, so true is returned
        // and no second warning follows.
        if (const auto v = switchValue(value, bare))
            c.*(s->second) = *v;
        else
            c.warnings << QStringLiteral("%1: \"%2\" is neither on nor off").arg(key, value);
        return true;
    }
    if (const auto t = texts.find(key); t != texts.end()) {
        // Stored as given, even when empty: "--siteHost=" clears the host set in the file.
        c.*(t->second) = value;
        return true;
    }
    // Recognised only to be refused with its own warning, which leaves the value out.
    if (key == QLatin1String("uploadPassword")) {
        c.warnings << QStringLiteral("uploadPassword is not read from files or options; it is kept in the credential store");
        return true;
    }
    return false;
}

} // namespace

QString configurationPath(const QString &workingFolder)
{
    return QDir(workingFolder).filePath(QStringLiteral("tarnwick.conf"));
}

QString defaultInstallerNotePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:/copied_from.txt");
#else
    // The generic location has no part for the application, so the tarnwick folder is added here.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("tarnwick/copied_from.txt"));
#endif
}

Configuration loadConfiguration(const QString &workingFolder, const QStringList &arguments)
{
    Configuration c;
    c.installerNote = defaultInstallerNotePath();
    const QString path = configurationPath(workingFolder);
    if (QFileInfo::exists(path)) {
        QSettings file(path, QSettings::IniFormat);
        // Keys under a section other than [General] come as "section/key" and so are reported as
        // unknown.
        for (const QString &key : file.allKeys()) {
            if (!apply(c, key, file.value(key).toString()))
                c.warnings << QStringLiteral("%1: unknown key \"%2\"").arg(QFileInfo(path).fileName(), key);
        }
    }
    for (const QString &arg : arguments) {
        if (!arg.startsWith(QLatin1String("--")))
            continue;
        const QString body = arg.mid(2);
        // Only the first "=" divides: "makerNotice=a=b" has it at 11, giving the key "makerNotice"
        // and the value "a=b".
        const qsizetype eq = body.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? body : body.left(eq);
        const QString value = eq < 0 ? QString() : body.mid(eq + 1);
        // Having no "=" is what makes an option bare: "--authorMode" switches on, "--authorMode="
        // off.
        if (!apply(c, key, value, eq < 0))
            c.warnings << QStringLiteral("unknown option --%1").arg(key);
    }
    return c;
}

} // namespace tw
