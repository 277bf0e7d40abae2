#pragma once

// Where a signature stands on the label and how the size and move commands change it. The
// box is in twips from the top-left corner of the label picture (W x H); the picture is
// stretched to fill it.

#include "document/working_folder.h"
#include "editor/field_rules.h"

#include <QRectF>
#include <QString>
#include <QStringList>

namespace tw {


inline const QString signatureHintText = QStringLiteral("Control + Arrow Keys to move Signature");
inline const QString signatureSizeCaption = QStringLiteral("Signature Size");
inline const QString signatureTooltip = QStringLiteral("Click here to select the Signature");
inline const QString sigTooltip = QStringLiteral("Lay a signature on this label.");

// A newly chosen signature: 50 twips above the bottom of the label, centred across it; the
// box keeps its size.
void placeNewSignature(SignatureBox &box, int pictureWidth, int pictureHeight);

// The larger (+1) and smaller (-1) buttons: 1.1 or 0.9 times as wide and high, the left edge
// moved by the whole part of half the change so that the box keeps its centre line; the top
// stays. There is no limit.
void scaleSignature(SignatureBox &box, int direction);

// One event of a move button on the signature, with the same tests and steps as a field's
// moves. True when the box moved.
bool moveSignature(SignatureBox &box, MoveDirection direction, ClickKind kind, int moveStepTwips, int pictureWidth,
                   int pictureHeight);

// Every file of the signatures folder, in name order.
QStringList signatureNames(const WorkingFolder &folder);
QString signaturePath(const WorkingFolder &folder, const QString &name);

} // namespace tw
