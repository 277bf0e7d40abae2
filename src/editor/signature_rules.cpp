/*
 * Works out where a signature's box stands on the label picture and lists the signature files to
 * choose from. A new box is placed from the picture's size, then scaled or moved in place, each
 * call building on the box the last one left.
 */
#include "editor/signature_rules.h"

#include "document/working_folder.h"

#include <QDir>

#include <cmath>

namespace tw {

void placeNewSignature(SignatureBox &box, int pictureWidth, int pictureHeight)
{
    box.top = pictureHeight - box.height - 50;
    box.left = (pictureWidth - box.width) / 2;
}

void scaleSignature(SignatureBox &box, int direction)
{
    const double factor = direction > 0 ? 1.1 : 0.9;
    // Kept before the width changes, since the shift is half the difference.
    const double oldWidth = box.width;
    box.width *= factor;
    box.height *= factor;
    // Floor goes toward the lower number, so growing 1010 to 1111 gives -50.5, then -51 and a
    // shift of 51, while shrinking 1010 to 909 gives 50.
    const double shift = std::fabs(std::floor((oldWidth - box.width) / 2));
    box.left += direction > 0 ? -shift : shift;
}

bool moveSignature(SignatureBox &box, MoveDirection direction, ClickKind kind, int moveStepTwips, int pictureWidth,
                   int pictureHeight)
{
    // The box moves by the field rules: only its place and size matter to them.
    TextField stand;
    stand.left = box.left;
    stand.top = box.top;
    stand.width = box.width;
    stand.height = box.height;
    const bool moved = moveField(stand, direction, kind, moveStepTwips, pictureWidth, pictureHeight);
    box.left = stand.left;
    box.top = stand.top;
    return moved;
}

QStringList signatureNames(const WorkingFolder &folder)
{
    QDir dir(folder.signatures());
    if (!dir.exists())
        return {};
    return dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString signaturePath(const WorkingFolder &folder, const QString &name)
{
    return folder.signature(name);
}

} // namespace tw
