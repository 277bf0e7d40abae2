/*
 * Builds the paths of the program's files and folders from one root. Folder names come from static
 * functions, so code without an instance can use the same names, and the path methods join them to
 * the root through file(). Nothing here touches the disk: a returned path may name something that
 * does not exist.
 */
#include "document/working_folder.h"

#include <QDir>

namespace tw {

// A given root is made absolute at once, so a later change of the current directory does not move
// it. An empty root stays empty, and QDir then takes it as the current directory.
WorkingFolder::WorkingFolder(const QString &root) : root_(root.isEmpty() ? QString() : QDir(root).absolutePath()) {}

QString WorkingFolder::file(const QString &relative) const
{
    return QDir(root_).filePath(relative);
}

QString WorkingFolder::templatesName() { return QStringLiteral("templates"); }
QString WorkingFolder::texturesName() { return QStringLiteral("bg"); }
QString WorkingFolder::signaturesName() { return QStringLiteral("sigs"); }
QString WorkingFolder::smallLabelsName() { return QStringLiteral("small"); }
QString WorkingFolder::largeLabelsName() { return QStringLiteral("large"); }
QString WorkingFolder::instructionsName() { return QStringLiteral("instructions"); }
QString WorkingFolder::picturesName() { return QStringLiteral("pictures"); }

QString WorkingFolder::templates() const { return file(templatesName()); }
// A template's layout, picture and thumbnail share its name and differ only in the ending: "jam"
// gives jam.txc, jam.twl and jam.gif. The name goes in unchanged, so it must come without an
// ending.
QString WorkingFolder::layout(const QString &name) const { return templates() + QLatin1Char('/') + name + QStringLiteral(".txc"); }
QString WorkingFolder::picture(const QString &name) const { return templates() + QLatin1Char('/') + name + QStringLiteral(".twl"); }
QString WorkingFolder::thumbnail(const QString &name) const { return templates() + QLatin1Char('/') + name + QStringLiteral(".gif"); }
QString WorkingFolder::workingPicture() const { return file(QStringLiteral("working.gif")); }
QString WorkingFolder::updateDownloadsName() { return QStringLiteral("update_downloads"); }
QString WorkingFolder::updateDownloads() const { return file(updateDownloadsName()); }

QString WorkingFolder::textures() const { return file(texturesName()); }
QString WorkingFolder::texture(const QString &fileName) const { return textures() + QLatin1Char('/') + fileName; }
QString WorkingFolder::signatures() const { return file(signaturesName()); }
QString WorkingFolder::signature(const QString &fileName) const { return signatures() + QLatin1Char('/') + fileName; }
QString WorkingFolder::smallLabels() const { return file(smallLabelsName()); }
QString WorkingFolder::largeLabels() const { return file(largeLabelsName()); }

// The separator is part of the relative path here, so the page is joined to the root in one step.
QString WorkingFolder::instructions(const QString &page) const { return file(instructionsName() + QLatin1Char('/') + page); }
QString WorkingFolder::pictures() const { return file(picturesName()); }
QString WorkingFolder::programPicture(const QString &fileName) const { return pictures() + QLatin1Char('/') + fileName; }
QString WorkingFolder::printed() const { return file(QStringLiteral("printed")); }

QString WorkingFolder::settingsFile() const { return file(QStringLiteral("twl.ini")); }
QString WorkingFolder::offsetsFile() const { return file(QStringLiteral("offset.amt")); }
QString WorkingFolder::setAsideFile() const { return file(QStringLiteral("setaside")); }
QString WorkingFolder::configurationFile() const { return file(QStringLiteral("tarnwick.conf")); }
QString WorkingFolder::installerNote() const { return file(QStringLiteral("copied_from.txt")); }
QString WorkingFolder::choicesFile() const { return file(QStringLiteral("choices.ini")); }
QString WorkingFolder::calibrationFile() const { return file(QStringLiteral("calibration.txt")); }
QString WorkingFolder::sheetsName() { return QStringLiteral("sheets"); }
QString WorkingFolder::sheets() const { return file(sheetsName()); }

bool isPlainFileName(const QString &name)
{
    // Both slashes are refused on every platform, and the colon because Windows gives it a meaning
    // in paths. "." and ".." are refused only as whole names, so "a..b" passes. A null character
    // would end the name early in system calls that take C strings.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(0))
        && !name.contains(QLatin1Char(':'));
}

} // namespace tw
