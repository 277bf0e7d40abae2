#pragma once

// The large preview of one template: its size from the first lines of its layout file, the
// window shaped at 100 twips to the millimetre, and its picture decoded in memory. A preview
// never touches the working picture, which belongs to the label being edited.

#include "document/working_folder.h"
#include "document/template_files.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace tw {

inline constexpr int previewTwipsPerMm = 100;

// Window and picture area in twips, and the top of the three buttons.
struct PreviewGeometry
{
    QSize window;
    QSize picture;
    int buttonTop = 0;

    bool operator==(const PreviewGeometry &) const = default;
};

// 100 twips a millimetre, with 1000 twips of height and 400 of width around the picture.
// A template too large for the screen is shown smaller, in proportion, so that the window
// and its buttons stay on the screen; an empty screen size leaves the true size.
PreviewGeometry previewGeometry(double heightMm, double widthMm, QSize screenTwips = {});

// "qrs_100   70mm (w) X 35mm (h)".
QString previewCaption(const QString &name, double widthMm, double heightMm);

// The picture the lenient decoder would write, as an image: a plain GIF as it is, anything
// else unscrambled. A null image and the reason when there is no readable picture.
QImage decodePicture(const QString &picturePath, QString *error = nullptr);

struct TemplatePreview
{
    QString name;
    LayoutHeader header;
    QImage picture;       // null when the picture file cannot be read: the window stays empty
    QString pictureError; // why, then
};

// Reads what the preview shows. No value, and the message for the user, when the layout
// file is missing, unreadable or gives a size no label has.
std::optional<TemplatePreview> readTemplatePreview(const WorkingFolder &folder, const QString &name, QString *message);

} // namespace tw
