#pragma once

// Copies the template library and the signature pictures from the installation medium into
// the working folder: every file of the medium's "templates" and "sigs" folders.

#include "document/working_folder.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tw {

struct ImportOutcome
{
    enum class Status {
        Done,
        TemplatesNotFound, // the medium has no "templates" folder: nothing was copied
        CopyFailed,        // a file could not be copied; the files before it are in place
        SignaturesNotFound // the templates are in, the medium has no "sigs" folder
    };
    Status status = Status::Done;
    QString failedFile; // CopyFailed: the file's name
    QString error;      // CopyFailed: why
    int copied = 0;
    int skipped = 0;    // files that already were the target itself
};

// The progress line shown while a file is copied: "Installing: " and the name without its
// last four characters.
QString importProgressText(const QString &fileName);

// What a running import tells as it goes.
struct ImportProgress
{
    // Before each file is copied, with the progress line, so that the window repaints.
    std::function<void(const QString &line)> copying;
    // After the templates are in and before the signatures, to rebuild the list.
    std::function<void()> templatesCopied;
};

// Whether an import went far enough for the first start to count: every file of the medium
// is in, or the medium has no signature pictures to bring.
bool importCompleted(const std::optional<ImportOutcome::Status> &status);

// The templates (by name, sorted) of which the medium's "templates" folder holds a file that
// the working folder's lacks.
QStringList missingTemplates(const QString &sourceRoot, const WorkingFolder &folder);
// "3 templates of the library are missing ...": the start's offer to bring them back.
QString missingTemplatesQuestion(const QStringList &missing, const QString &sourceRoot);

// A "No" to that offer is remembered in choices.ini under this key: the templates missing
// then, separated by "/" (which no file name holds). The offer is made again only when a
// template beyond them goes missing; a "Yes" forgets the answer.
inline constexpr char declinedTemplatesChoiceKey[] = "declinedMissingTemplates";
// Whether every template of `missing` was missing, and declined, when the offer was last
// refused.
bool missingTemplatesDeclined(const WorkingFolder &folder, const QStringList &missing);
[[nodiscard]] bool rememberDeclinedTemplates(const WorkingFolder &folder, const QStringList &missing,
                                             QString *error = nullptr);
[[nodiscard]] bool forgetDeclinedTemplates(const WorkingFolder &folder, QString *error = nullptr);

class TemplateImport
{
public:
    enum class Copy {
        All,         // every file, replacing one of the same name (the first start)
        MissingOnly, // only files the working folder lacks: a template changed since stays
    };

    // `sourceRoot` holds "templates" and "sigs"; an empty root reads the working folder's own
    // folders, which are then left as they are.
    TemplateImport(QString sourceRoot, const WorkingFolder &folder, Copy copy = Copy::All);

    ImportOutcome run(const ImportProgress &progress = {});

    QString sourceFolder(const QString &name) const;
    QString targetFolder(const QString &name) const;

private:
    // False (with the outcome filled) when a file could not be copied.
    // False when a file could not be copied; the outcome then says which and why.
    [[nodiscard]] bool copyFolder(const QString &name, const ImportProgress &progress, ImportOutcome &outcome);

    QString sourceRoot_;
    WorkingFolder folder_;
    Copy copy_;
};

} // namespace tw
