/*
 * Shapes the window of the large preview and gathers what it shows. previewGeometry() turns a
 * label size in millimetres into twips and shrinks the picture where the screen is too small.
 * readTemplatePreview() reads the layout header first and gives up when that fails, but carries on
 * when only the picture fails, leaving the reason in pictureError. decodePicture() works on the
 * bytes in memory and takes plain or scrambled GIF data alike.
 */
#include "selection/template_preview.h"

#include "document/template_loader.h"
#include "document/value_forms.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

constexpr int extraHeight = 1000; // title bar and the buttons below the picture
constexpr int extraWidth = 400;
constexpr int buttonsFromBottom = 800;
// A preview may take this much of the screen.
constexpr double screenShare = 0.9;

QString mmText(double mm)
{
    return QString::fromLatin1(formatDecimal(mm).trimmed());
}

} // namespace

PreviewGeometry previewGeometry(double heightMm, double widthMm, QSize screenTwips)
{
    double pictureH = previewTwipsPerMm * heightMm;
    double pictureW = previewTwipsPerMm * widthMm;
    if (!screenTwips.isEmpty() && pictureH > 0 && pictureW > 0) {
        const double roomH = screenShare * screenTwips.height() - extraHeight;
        const double roomW = screenShare * screenTwips.width() - extraWidth;
        // A label 300 mm high and 100 mm wide on a screen of 20000 x 15000 twips: the picture
        // wants 30000 of height, the room is 0.9 * 15000 - 1000 = 12500, so the scale is about
        // 0.417. The window becomes 13500 high, nine tenths of the screen.
        const double scale = std::min({1.0, roomH / pictureH, roomW / pictureW});
        // On a very small screen the fixed margins leave no room and the scale is zero or
        // negative; the true size is then kept.
        if (scale > 0 && scale < 1) {
            pictureH *= scale;
            pictureW *= scale;
        }
    }
    PreviewGeometry g;
    g.picture = QSize(int(std::lround(pictureW)), int(std::lround(pictureH)));
    g.window = QSize(g.picture.width() + extraWidth, g.picture.height() + extraHeight);
    // A label 35 mm high gives a picture of 3500, a window of 4500 and buttons at 3700.
    g.buttonTop = g.window.height() - buttonsFromBottom;
    return g;
}

QString previewCaption(const QString &name, double widthMm, double heightMm)
{
    return name + QStringLiteral("   ") + mmText(widthMm) + QStringLiteral("mm (w) X ") + mmText(heightMm)
         + QStringLiteral("mm (h)");
}

QImage decodePicture(const QString &picturePath, QString *error)
{
    const auto stored = readWholeFile(picturePath, error);
    if (!stored)
        return {};
    QByteArray gif;
    if (stored->startsWith("GIF")) {
        gif = *stored;
    } else if (const auto decoded = unscramble(*stored)) {
        gif = *decoded;
    } else {
        if (error)
            *error = QStringLiteral("the picture file is too short");
        return {};
    }
    QImage image = imageFromPictureBytes(gif);
    if (image.isNull() && error)
        *error = QStringLiteral("the picture file holds no picture");
    return image;
}

std::optional<TemplatePreview> readTemplatePreview(const WorkingFolder &folder, const QString &name, QString *message)
{
    const auto refuse = [&](const QString &why) -> std::optional<TemplatePreview> {
        if (message)
            *message = QStringLiteral("There is no preview of %1: its layout file %2.").arg(name, why);
        return std::nullopt;
    };
    QString error;
    const auto bytes = readWholeFile(folder.layout(name), &error);
    if (!bytes)
        return refuse(QStringLiteral("cannot be read"));
    const auto header = readLayoutHeader(*bytes, 4);
    if (!header)
        return refuse(QStringLiteral("holds no label size"));
    if (!isUsableLabelSize(header->heightMm) || !isUsableLabelSize(header->widthMm))
        return refuse(QStringLiteral("gives a size no label has"));
    TemplatePreview preview;
    preview.name = name;
    preview.header = *header;
    preview.picture = decodePicture(folder.picture(name), &preview.pictureError);
    return preview;
}

} // namespace tw
