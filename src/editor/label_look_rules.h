#pragma once

// The rules of the label's look that need no window: when "Color", "Texture" and "Text Color"
// may be used, which background colours are refused, the textures of the folder "bg" and the
// check every texture or signature picture passes before it is laid on the label.

#include "document/working_folder.h"
#include "document/label_document.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

inline const QString noTextureName = QStringLiteral("none");

inline const QString colorTooltip = QStringLiteral("Select a background color for this label.");
inline const QString textureTooltip = QStringLiteral("Select a background 'texture' for this label.");
inline const QString textColorTooltip = QStringLiteral("Select the color for the TEXT");

inline const QString blackBackgroundMessage = QStringLiteral("You cannot use black as a background color.");
inline const QString textureInstruction =
    QStringLiteral("Click on the texture you wish to view.\n\nClick <APPLY> to use texture.");

// The pages of the maker's web site these windows open.
inline const QString texturesSitePath = QStringLiteral("/labels/textures/index.html");
inline const QString signaturesSitePath = QStringLiteral("/labels/sigs/");
inline const QString noSiteTooltip = QStringLiteral("No web site is configured for this program.");

// Which of the three commands may be used. Nothing is enabled before the first label; after
// a load "Color" and "Texture" follow the template's background colour: 0 marks a template
// whose background is part of its picture.
struct LookCommands
{
    bool color = false;
    bool texture = false;
    bool textColor = false;

    bool operator==(const LookCommands &) const = default;
};
LookCommands lookCommandsAfterLoad(const LabelDocument &document);

// Black is the mark of a fixed background; only the maker may give it to a template.
bool backgroundColorRefused(qint64 color, bool authorMode);

// The "*.gif" files of the textures folder in name order (any case of the extension, so a
// texture copied from another system is offered too). No folder gives no names.
QStringList textureNames(const WorkingFolder &folder);
QString texturePath(const WorkingFolder &folder, const QString &name);

// A name from a list or a file, before it becomes a path below one of the program's folders:
// one plain file name, no folder parts.
bool isPlainPictureName(const QString &name);

// A picture to lay on the label, or the message naming the file that is none. Only a
// regular, readable file that decodes as a picture counts.
struct PictureRead
{
    QImage image;
    QString message;
    bool ok() const { return !image.isNull(); }
};
PictureRead readLabelPicture(const QString &path, const QString &kind);

} // namespace tw
