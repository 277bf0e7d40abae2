#include "document/startup_files.h"

#include "document/working_folder.h"

#include "document/value_forms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tw {

QString versionNumberText()
{
    return QStringLiteral("%1.%2%3").arg(TARNWICK_VERSION_MAJOR).arg(TARNWICK_VERSION_MINOR).arg(TARNWICK_VERSION_REVISION);
}

QString mainWindowCaption()
{
    return QStringLiteral("Tarnwick - v") + versionNumberText();
}

QString splashVersionText()
{
    return QStringLiteral("Version ") + versionNumberText();
}

std::optional<InstallerNote> readInstallerNote(const QString &path)
{
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    // The note names folders, so the items are read whole up to the comma or line end. An
    // empty first item (no install source) is an item all the same: the installation folder
    // is always the second.
    static const QRegularExpression separator(QStringLiteral(",|\r\n|\r|\n"));
    const QString text = decodeText(*bytes);
    InstallerNote note;
    const QRegularExpressionMatch first = separator.match(text);
    note.installSource = (first.hasMatch() ? text.left(first.capturedStart()) : text).trimmed();
    if (first.hasMatch()) {
        const QString rest = text.mid(first.capturedEnd());
        const QRegularExpressionMatch second = separator.match(rest);
        note.installFolder = (second.hasMatch() ? rest.left(second.capturedStart()) : rest).trimmed();
    }
    return note;
}

QString sourceRootOf(const QString &installSource)
{
#ifdef Q_OS_WIN
    return installSource.left(3);
#else
    return installSource;
#endif
}

QStringList obsoleteTemplateFiles()
{
    struct Old
    {
        const char *base;
        bool bare;
    };
    static const Old olds[] = {
        {"arista", true},         {"arista_italian", true},  {"apollo4", false},
        {"qrs_gold", false},      {"qrs_large", false},      {"standard_65note2lg", false},
        {"amp_s3_32211108", false}, {"eighty-eight note", false}, {"imperial", false},
        {"solo_apollo", false},   {"solo_apollo_2", false},  {"qrs_solo_apollo", false},
        {"aeolian", false},
    };
    QStringList files;
    for (const Old &old : olds) {
        const QString base = QString::fromLatin1(old.base);
        for (const char *ext : {".gif", ".twl", ".txc"})
            files << base + QLatin1String(ext);
        if (old.bare)
            files << base;
    }
    return files;
}

void removeObsoleteTemplateFiles(const QString &templatesFolder)
{
    const QDir dir(templatesFolder);
    for (const QString &name : obsoleteTemplateFiles()) {
        const QString path = dir.filePath(name);
        // Only files: a folder of one of these names is somebody's own and stays.
        if (QFileInfo(path).isFile())
            QFile::remove(path);
    }
}

bool ensureDataFolders(const WorkingFolder &folder)
{
    bool all = true;
    for (const QString &path : {folder.smallLabels(), folder.largeLabels(), folder.signatures()}) {
        if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
            all = false;
    }
    return all;
}

} // namespace tw
