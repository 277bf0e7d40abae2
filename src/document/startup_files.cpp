/*
 * Does the file work of a program start and builds the texts that go with it. The functions keep
 * no state between calls; folders, the catalogue and the mode come in as arguments. The longest
 * path chooses the opening template: startTemplate lines up candidates, brokenPicture reads and
 * decodes each one's picture in memory until one passes, and brokenTemplatesMessage turns the
 * result into text for the user.
 */
#include "document/startup_files.h"

#include "document/working_folder.h"

#include "document/template_files.h"
#include "document/template_loader.h"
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

namespace {

QString withFolder(const QString &caption, const QString &shownFolder)
{
    return shownFolder.isEmpty() ? caption : caption + QStringLiteral(" - ") + QDir::toNativeSeparators(shownFolder);
}

} // namespace

QString mainWindowCaption(const QString &shownFolder)
{
    return withFolder(QStringLiteral("Tarnwick - v") + versionNumberText(), shownFolder);
}

QString plainCaption(const QString &shownFolder)
{
    return withFolder(QStringLiteral("Tarnwick"), shownFolder);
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
        // The separator pattern tries CR LF before a lone CR. For "A\r\nB" the rest is therefore
        // "B"; matching the CR alone would leave "\nB", and the second item would come out empty.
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
        // True when the name without an extension is to be removed as well: "arista" gives four
        // file names, "apollo4" three.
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
    // One failure does not end the loop, so the remaining folders are still made and the caller
    // learns of the failure at the end.
    bool all = true;
    for (const QString &path : {folder.smallLabels(), folder.largeLabels(), folder.signatures()}) {
        if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
            all = false;
    }
    return all;
}

std::optional<QString> brokenPicture(const WorkingFolder &folder, const QString &templateName, bool authorMode)
{
    const auto stored = readWholeFile(folder.picture(templateName));
    if (!stored)
        return QStringLiteral("it is missing or cannot be read");
    QByteArray picture;
    // The leading "TWK" decides the route in both modes: such bytes must pass unscramble. Bytes
    // without it are taken as a plain picture in author mode only.
    if (stored->startsWith("TWK")) {
        const auto decoded = unscramble(*stored);
        if (!decoded)
            return QStringLiteral("it is too short to be a template picture");
        picture = *decoded;
    } else if (authorMode) {
        picture = *stored;
    } else {
        return QStringLiteral("it is not in the template picture format");
    }
    // Decoding can succeed and still yield bytes that are no image, so both routes end in this
    // test.
    if (imageFromPictureBytes(picture).isNull())
        return QStringLiteral("it holds no picture that can be shown");
    return std::nullopt;
}

StartTemplate startTemplate(const WorkingFolder &folder, const TemplateCatalogue &catalogue,
                            const QString &lastTemplate, bool authorMode)
{
    StartTemplate start;
    // No name at all, or the list's prompt, loads nothing: there is nothing to stand in for.
    if (lastTemplate.isEmpty() || lastTemplate == listPrompt)
        return start;
    // With last template "b", fallback "f" and a catalogue of a, b, f, the list is first b, f, a,
    // b, f. Dropping later duplicates leaves b, f, a, so no picture is tried or reported twice and
    // the preferred order holds.
    QStringList candidates;
    if (catalogue.contains(lastTemplate))
        candidates << lastTemplate;
    if (catalogue.contains(fallbackTemplateName))
        candidates << fallbackTemplateName;
    candidates += catalogue.names();
    candidates.removeDuplicates();
    // Each try reads and decodes a whole picture file, so the loop ends at the first that passes;
    // `broken` names only those tried before it. If none passes, or the catalogue is empty, the
    // name stays empty.
    for (const QString &name : candidates) {
        const auto problem = brokenPicture(folder, name, authorMode);
        if (!problem) {
            start.name = name;
            break;
        }
        start.broken << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder.picture(name)), *problem);
    }
    return start;
}

QString brokenTemplatesMessage(const StartTemplate &start)
{
    // Expects at least one entry in `broken`; with none, the plural heading would stand above an
    // empty list.
    QString text = start.broken.size() == 1 ? QStringLiteral("A template file is broken and cannot be shown:\n\n")
                                            : QStringLiteral("These template files are broken and cannot be shown:\n\n");
    text += start.broken.join(QLatin1Char('\n'));
    if (start.name.isEmpty())
        text += QStringLiteral("\n\nNo template can be shown, so the label stays empty.");
    else
        text += QStringLiteral("\n\nTarnwick opens the template %1 instead.").arg(start.name);
    return text;
}

} // namespace tw
