/*
 * Deletes the picture, layout and thumbnail files of one template and reports which went and which
 * stayed. deleteTemplate() first asks deletionRefusal(), which tests the form of the name before
 * comparing it with the loaded template, and builds paths only after that. The outcome follows
 * from the two lists of file names, and it decides whether the catalogue loses the name.
 */
#include "selection/template_deletion.h"

#include "document/template_catalogue.h"
#include "document/template_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw {

bool isPlainTemplateName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Control characters, the codes below 32 such as tab and newline, are refused along with the
    // separators and the colon.
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return true;
}

std::optional<QString> deletionRefusal(const QString &name, const QString &loadedTemplate)
{
    if (!isPlainTemplateName(name))
        return QStringLiteral("\"%1\" is not the name of a template in the templates folder; nothing was deleted.").arg(name);
    if (!loadedTemplate.isEmpty() && name == loadedTemplate)
        return QStringLiteral("%1 is the template being edited and cannot be deleted.\n"
                              "Load another template first, then delete this one.")
            .arg(name);
    return std::nullopt;
}

TemplateDeletion deleteTemplate(const WorkingFolder &folder, const QString &name, const QString &loadedTemplate,
                                TemplateCatalogue &catalogue)
{
    TemplateDeletion d;
    if (const auto refusal = deletionRefusal(name, loadedTemplate)) {
        d.message = *refusal;
        return d;
    }

    const QString templates = QDir(folder.templates()).absolutePath();
    for (const QString &path : {folder.picture(name), folder.layout(name), folder.thumbnail(name)}) {
        const QFileInfo info(path);
        // Checked again on the path itself: the name must not lead anywhere but the folder.
        if (info.absolutePath() != templates) {
            d.failed << info.fileName();
            continue;
        }
        // exists() follows a symbolic link, so a link whose target is gone counts as missing; the
        // second test still lets such a link be removed.
        if (!info.exists() && !info.isSymLink())
            continue;
        if (QFile::remove(path))
            d.deleted << info.fileName();
        else
            d.failed << info.fileName();
    }

    if (d.failed.isEmpty()) {
        // Also reached when none of the three files was there: both lists are empty, and the name
        // still leaves the catalogue below.
        d.outcome = TemplateDeletion::Outcome::Deleted;
    } else {
        d.outcome = d.deleted.isEmpty() ? TemplateDeletion::Outcome::NothingDeleted : TemplateDeletion::Outcome::PartlyDeleted;
        d.message = QStringLiteral("These files of the template %1 could not be deleted:\n\n%2")
                        .arg(name, d.failed.join(QLatin1Char('\n')));
        if (d.deleted.isEmpty())
            d.message += QStringLiteral("\n\nNothing was deleted.");
    }
    if (d.outcome != TemplateDeletion::Outcome::NothingDeleted)
        catalogue.remove(name);
    return d;
}

} // namespace tw
