/*
 * Copies the template library and the signature pictures into the working folder, and decides
 * whether templates gone missing should be offered again. An import goes through the templates
 * folder and then the signatures folder, file by file, filling one outcome on the way, and stops
 * at the first file that fails. The free functions compare the two templates folders, word the
 * question and keep a refusal as a single choice of the working folder.
 */
#include "utilities/template_import.h"

#include "document/choices_file.h"
#include "document/value_forms.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tw {

// "Rose.jpg" gives "Installing: Rose", but "Rose.jpeg" gives "Installing: Rose.". The floor of 0
// is for names under four characters: left() with a negative count would return the whole name.
QString importProgressText(const QString &fileName)
{
    return QStringLiteral("Installing: ") + fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
}

// An empty status, as when no import has finished, equals neither value and so counts as not
// completed.
bool importCompleted(const std::optional<ImportOutcome::Status> &status)
{
    return status == ImportOutcome::Status::Done || status == ImportOutcome::Status::SignaturesNotFound;
}

// Compares file by file but answers by template: if "Rose.jpg" and "Rose.txt" are both lacking,
// "Rose" is listed once, and one lacking file is enough to list it. Hidden files are looked at
// because copyFolder() copies them too.
QStringList missingTemplates(const QString &sourceRoot, const WorkingFolder &folder)
{
    const QDir source(QDir(sourceRoot).filePath(WorkingFolder::templatesName()));
    const QDir target(folder.templates());
    QStringList missing;
    for (const QString &file : source.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (QFileInfo::exists(target.filePath(file)))
            continue;
        // Only the last dot ends the name, so "a.b.jpg" gives "a.b". A name whose only dot comes
        // first, such as ".rose", stays whole rather than becoming empty.
        const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
        missing << (dot > 0 ? file.left(dot) : file);
    }
    missing.removeDuplicates();
    // Cutting the endings can upset the order: "A-1.jpg" comes before "A.jpg", but "A" before
    // "A-1".
    missing.sort();
    return missing;
}

// Names at most three templates: five missing ones read "5 templates of the library are missing
// (A, B, C, ...)".
QString missingTemplatesQuestion(const QStringList &missing, const QString &sourceRoot)
{
    const QString some = QStringList(missing.mid(0, 3)).join(QStringLiteral(", "));
    const QString count = missing.size() == 1 ? QStringLiteral("The template %1 of the library is missing").arg(some)
                                              : QStringLiteral("%1 templates of the library are missing (%2%3)")
                                                    .arg(missing.size())
                                                    .arg(some, missing.size() > 3 ? QStringLiteral(", ...") : QString());
    // arg() applies to the second text alone, so a "%1" in a template's name is not replaced by
    // the folder.
    return count
        + QStringLiteral(" from the templates folder.\n\nThe library is at hand in %1. Import the missing templates "
                         "again? The templates that are there stay as they are.")
              .arg(QDir::toNativeSeparators(sourceRoot));
}

// True when the missing templates are a subset of the declined ones: after a refusal of A and B, a
// missing B stays quiet, while B and C together bring the question back. An empty list also gives
// true.
bool missingTemplatesDeclined(const WorkingFolder &folder, const QStringList &missing)
{
    // Skipping empty parts makes an absent or empty choice an empty list, so nothing counts as
    // declined.
    const QStringList declined = readChoices(folder)
                                     .value(QLatin1String(declinedTemplatesChoiceKey))
                                     .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::all_of(missing.cbegin(), missing.cend(),
                       [&declined](const QString &name) { return declined.contains(name); });
}

// Stores just the templates given, without adding those of an earlier refusal.
bool rememberDeclinedTemplates(const WorkingFolder &folder, const QStringList &missing, QString *error)
{
    return storeChoice(folder, QLatin1String(declinedTemplatesChoiceKey), missing.join(QLatin1Char('/')), error);
}

bool forgetDeclinedTemplates(const WorkingFolder &folder, QString *error)
{
    return forgetChoice(folder, QLatin1String(declinedTemplatesChoiceKey), error);
}

TemplateImport::TemplateImport(QString sourceRoot, const WorkingFolder &folder, Copy copy)
    : sourceRoot_(std::move(sourceRoot)), folder_(folder), copy_(copy)
{
}

QString TemplateImport::sourceFolder(const QString &name) const
{
    // An empty root is the current folder, which is the working folder.
    return QDir(sourceRoot_.isEmpty() ? folder_.root() : sourceRoot_).filePath(name);
}

QString TemplateImport::targetFolder(const QString &name) const
{
    return folder_.file(name);
}

// Takes only the files directly in the folder, not its subfolders, and counts each as copied or
// skipped until one fails.
bool TemplateImport::copyFolder(const QString &name, const ImportProgress &progress, ImportOutcome &outcome)
{
    const QDir source(sourceFolder(name));
    const QStringList files = source.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    const QDir target(targetFolder(name));
    // If the folder cannot be made, the first write into it fails and is reported as that file's
    // failure.
    if (!target.exists())
        QDir().mkpath(target.path());
    for (const QString &file : files) {
        // Calling an empty std::function throws, and a run without progress passes empty ones.
        if (progress.copying)
            progress.copying(importProgressText(file));
        const QString from = source.filePath(file);
        const QString to = target.filePath(file);
        if (copy_ == Copy::MissingOnly && QFileInfo::exists(to)) {
            ++outcome.skipped;
            continue;
        }
        // Copying a file onto itself would first empty it.
        const QString canonicalTo = QFileInfo(to).canonicalFilePath();
        // The canonical path is empty for a file that does not exist, so a new target is always
        // copied. Equal paths mean one and the same file, even when it is reached through a link.
        if (!canonicalTo.isEmpty() && canonicalTo == QFileInfo(from).canonicalFilePath()) {
            ++outcome.skipped;
            continue;
        }
        QString error;
        const auto bytes = readWholeFile(from, &error);
        // A failed read skips the write, so the error text belongs to the step that failed.
        if (!bytes || !writeFileAtomically(to, *bytes, &error)) {
            outcome.status = ImportOutcome::Status::CopyFailed;
            outcome.failedFile = file;
            outcome.error = error;
            return false;
        }
        ++outcome.copied;
    }
    return true;
}

// The status starts as Done and is replaced only where something is lacking or fails, so reaching
// the end means success.
ImportOutcome TemplateImport::run(const ImportProgress &progress)
{
    ImportOutcome outcome;
    if (!QFileInfo(sourceFolder(QStringLiteral("templates"))).isDir()) {
        outcome.status = ImportOutcome::Status::TemplatesNotFound;
        return outcome;
    }
    if (!copyFolder(WorkingFolder::templatesName(), progress, outcome))
        return outcome;
    if (progress.templatesCopied)
        progress.templatesCopied();
    if (!QFileInfo(sourceFolder(QStringLiteral("sigs"))).isDir()) {
        outcome.status = ImportOutcome::Status::SignaturesNotFound;
        return outcome;
    }
    // A failed copy of the signatures is in the outcome like any other.
    if (!copyFolder(WorkingFolder::signaturesName(), progress, outcome))
        return outcome;
    return outcome;
}

} // namespace tw
