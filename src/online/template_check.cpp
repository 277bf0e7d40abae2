/*
 * Decides whether the three fetched files of one template may be installed, and returns the first
 * problem as a phrase, or no value when they pass. The picture's length is compared before
 * anything is read; then picture, layout and thumbnail are decoded in turn. The files are looked
 * at, not changed, so moving or deleting them is left to the caller.
 */
#include "online/template_check.h"

#include "document/template_files.h"
#include "document/template_loader.h"
#include "document/value_forms.h"
#include "online/update_lists.h"

#include <QFileInfo>

namespace tw {

namespace {

// A missing file or a folder gives no value, and so does a file of exactly maxUpdateFileSize,
// since the limit itself is excluded.
std::optional<QByteArray> readBounded(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() >= maxUpdateFileSize)
        return std::nullopt;
    return readWholeFile(path);
}

QString millimetres(double mm)
{
    return QString::number(mm, 'g', 7);
}

} // namespace

std::optional<QString> downloadedTemplateProblem(const DownloadedTemplate &files)
{
    const qint64 pictureSize = QFileInfo(files.picturePath).size();
    // A missing file counts as 0 bytes, and the default declared size of -1 matches no file.
    if (pictureSize != files.declaredPictureSize)
        return QStringLiteral("the picture is %1 bytes long, but the server's list says %2").arg(pictureSize).arg(files.declaredPictureSize);

    // As the loader decodes it for every user: the scrambled form only, whatever it holds
    // must be a picture.
    const std::optional<QByteArray> stored = readBounded(files.picturePath);
    if (!stored)
        return QStringLiteral("the picture cannot be read");
    // A plain picture without the leading TWK is refused, even if it could be shown.
    const std::optional<QByteArray> picture = stored->startsWith("TWK") ? unscramble(*stored) : std::nullopt;
    if (!picture || imageFromPictureBytes(*picture).isNull())
        return QStringLiteral("the picture is not in the template picture format");

    const std::optional<QByteArray> layoutBytes = readBounded(files.layoutPath);
    const std::optional<LayoutRecord> layout = layoutBytes ? readLayout(*layoutBytes) : std::nullopt;
    if (!layout)
        return QStringLiteral("the layout cannot be read");
    if (!isUsableLabelSize(layout->heightMm) || !isUsableLabelSize(layout->widthMm))
        return QStringLiteral("the layout's label size (%1 x %2 mm) is not one a label can have")
            .arg(millimetres(layout->heightMm), millimetres(layout->widthMm));

    const std::optional<QByteArray> thumbnail = readBounded(files.thumbnailPath);
    if (!thumbnail || imageFromPictureBytes(*thumbnail).isNull())
        return QStringLiteral("the thumbnail is not a picture");
    return std::nullopt;
}

} // namespace tw
