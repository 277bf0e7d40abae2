#include "document/template_catalogue.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

namespace tw {

bool catalogueOrder(const QString &a, const QString &b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

void TemplateCatalogue::setNames(QStringList names)
{
    std::sort(names.begin(), names.end(), catalogueOrder);
    names_ = std::move(names);
}

void TemplateCatalogue::buildFromExtension(const QString &templatesFolder, const QString &extension)
{
    // The name is looked at before the kind of entry: most files of a library are not of the
    // extension asked for, and asking the file system about each costs far more.
    QStringList names;
    QDirIterator it(templatesFolder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString file = it.fileName();
        if (file.size() > extension.size() && file.endsWith(extension, Qt::CaseSensitive) && it.fileInfo().isFile())
            names.append(file.chopped(extension.size()));
    }
    setNames(std::move(names));
}

void TemplateCatalogue::buildFromThumbnails(const QString &templatesFolder)
{
    buildFromExtension(templatesFolder, QStringLiteral(".gif"));
}

void TemplateCatalogue::buildFromPictures(const QString &templatesFolder)
{
    buildFromExtension(templatesFolder, QStringLiteral(".twl"));
}

void TemplateCatalogue::remove(const QString &name)
{
    const int i = indexOf(name);
    if (i >= 0)
        names_.removeAt(i);
}

int TemplateCatalogue::indexOf(const QString &name) const
{
    // The list is sorted, so the exact name, if there, is among the names equal to it
    // without regard to case.
    const auto first = std::lower_bound(names_.begin(), names_.end(), name, [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    for (auto it = first; it != names_.end() && QString::compare(*it, name, Qt::CaseInsensitive) == 0; ++it) {
        if (*it == name)
            return int(it - names_.begin());
    }
    return -1;
}

bool TemplateCatalogue::contains(const QString &name) const
{
    return indexOf(name) >= 0;
}

QString TemplateCatalogue::at(int position) const
{
    return position >= 0 && position < names_.size() ? names_[position] : QString();
}

} // namespace tw
