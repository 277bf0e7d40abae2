/*
 * Decides which look commands a loaded label allows, lists the textures on offer and reads a
 * picture file for the label. Names and pictures are checked before use, and a failed read returns
 * a message for the user instead of an image. Nothing here changes the label.
 */
#include "editor/label_look_rules.h"

#include "document/working_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace tw {

LookCommands lookCommandsAfterLoad(const LabelDocument &document)
{
    return LookCommands {document.recolourable(), document.recolourable(), true};
}

bool backgroundColorRefused(qint64 color, bool authorMode)
{
    return color == 0 && !authorMode;
}

QStringList textureNames(const WorkingFolder &folder)
{
    QDir dir(folder.textures());
    if (!dir.exists())
        return {};
    dir.setNameFilters({QStringLiteral("*.gif")});
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    // QDir matches the pattern without regard to case on every system.
    QStringList names;
    for (const QString &name : dir.entryList())
        if (name.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
            names.append(name);
    return names;
}

QString texturePath(const WorkingFolder &folder, const QString &name)
{
    return folder.texture(name);
}

bool isPlainPictureName(const QString &name)
{
    // Both slashes and the colon are refused on every system, so a name gets the same answer
    // everywhere. Dots inside a name are fine; only the whole names "." and ".." are refused.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1Char(':')) && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QChar(0));
}

PictureRead readLabelPicture(const QString &path, const QString &kind)
{
    PictureRead read;
    const QFileInfo info(path);
    // A path ending in a slash has no file name, so the message then shows the whole path.
    const QString shown = info.fileName().isEmpty() ? path : info.fileName();
    // Both values go into one arg call, so a "%1" or "%2" within a file name is not taken for a
    // placeholder.
    const QString cannot = QStringLiteral("The %1 %2 cannot be read as a picture.\n\nThe label keeps what it had.").arg(kind, shown);
    if (!info.isFile() || !info.isReadable()) {
        read.message = cannot;
        return read;
    }
    QImageReader reader(path);
    // A picture is read for what it holds, whatever its name says.
    reader.setDecideFormatFromContent(true);
    read.image = reader.read();
    if (read.image.isNull())
        read.message = cannot;
    return read;
}

} // namespace tw
