#pragma once

// The list of every template the program knows, as the template pull-down list holds it:
// the base names found in the templates folder, sorted without regard to case. Every way of
// choosing a template goes through it, by name or by position.

#include <QString>
#include <QStringList>

namespace tw {

// The template loaded when a name is not in the list.
inline const QString fallbackTemplateName = QStringLiteral("_generic2");

class TemplateCatalogue
{
public:
    // At start: every file ending in ".gif" (case-sensitive) names a template, as the
    // thumbnails are what the browser shows.
    void buildFromThumbnails(const QString &templatesFolder);
    // After an import or an update: every file ending in ".twl", as the pictures are what
    // has just arrived.
    void buildFromPictures(const QString &templatesFolder);
    // Replaces the whole list; the names are sorted here.
    void setNames(QStringList names);

    void remove(const QString &name);

    // Exact, case-sensitive match, as the loader compares.
    bool contains(const QString &name) const;
    int indexOf(const QString &name) const;
    // A position past either end reads as an empty name.
    QString at(int position) const;
    int count() const { return int(names_.size()); }
    const QStringList &names() const { return names_; }

private:
    void buildFromExtension(const QString &templatesFolder, const QString &extension);

    QStringList names_;
};

// The order of the list: without regard to case, and names that differ only in case in a
// fixed order among themselves so that the list never depends on the folder's listing.
bool catalogueOrder(const QString &a, const QString &b);

} // namespace tw
