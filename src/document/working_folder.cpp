/*
 * Builds the paths of the program's files and folders from one root. Paths are only joined as text
 * with forward slashes, so nothing here checks that a file exists or creates one. Most methods go
 * through file(), and the ones for templates, textures and signatures add a name to their folder's
 * path.
 */
#include "document/working_folder.h"

#include <QDir>

namespace tw {

// An empty root stays empty, because QDir would read it as the current directory and isEmpty()
// could then never be true.
WorkingFolder::WorkingFolder(const QString &root) : root_(root.isEmpty() ? QString() : QDir(root).absolutePath()) {}

QString WorkingFolder::file(const QString &relative) const
{
    // QDir returns an absolute argument unchanged, without the root, so callers pass relative
    // paths.
    return QDir(root_).filePath(relative);
}

QString WorkingFolder::templates() const { return file(QStringLiteral("templates")); }
// With the root "/w" and the name "a" this gives "/w/templates/a.txc"; the name goes in as it is.
QString WorkingFolder::layout(const QString &name) const { return templates() + QLatin1Char('/') + name + QStringLiteral(".txc"); }
QString WorkingFolder::picture(const QString &name) const { return templates() + QLatin1Char('/') + name + QStringLiteral(".twl"); }
QString WorkingFolder::thumbnail(const QString &name) const { return templates() + QLatin1Char('/') + name + QStringLiteral(".gif"); }
QString WorkingFolder::workingPicture() const { return file(QStringLiteral("working.gif")); }

QString WorkingFolder::textures() const { return file(QStringLiteral("bg")); }
QString WorkingFolder::texture(const QString &fileName) const { return textures() + QLatin1Char('/') + fileName; }
QString WorkingFolder::signatures() const { return file(QStringLiteral("sigs")); }
QString WorkingFolder::signature(const QString &fileName) const { return signatures() + QLatin1Char('/') + fileName; }
QString WorkingFolder::smallLabels() const { return file(QStringLiteral("small")); }
QString WorkingFolder::largeLabels() const { return file(QStringLiteral("large")); }

QString WorkingFolder::instructions(const QString &page) const { return file(QStringLiteral("instructions/") + page); }
QString WorkingFolder::pictures() const { return file(QStringLiteral("pictures")); }

QString WorkingFolder::settingsFile() const { return file(QStringLiteral("twl.ini")); }
QString WorkingFolder::offsetsFile() const { return file(QStringLiteral("offset.amt")); }
QString WorkingFolder::setAsideFile() const { return file(QStringLiteral("setaside")); }
QString WorkingFolder::configurationFile() const { return file(QStringLiteral("tarnwick.conf")); }

bool isPlainFileName(const QString &name)
{
    // "." and ".." are refused as whole names only: "a..b.gif" passes, while "..", "x/a.gif" and
    // "C:a.gif" do not. The path methods above do not call this check, so a caller with a name
    // from a file runs it first.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(0))
        && !name.contains(QLatin1Char(':'));
}

} // namespace tw
