#pragma once

// The names the Edit menu gives the editor's steps ("Undo Typing", "Redo Move Field") and the
// keys that make consecutive changes one step: the keys typed into one field, the clicks and
// keys of the move pad or of the size buttons on one field.

#include "document/label_document.h"

#include <QString>

namespace tw::steps {

inline EditStep typing(int field) { return EditStep::named(QStringLiteral("Typing"), QStringLiteral("typing %1").arg(field)); }
inline EditStep addField() { return EditStep::named(QStringLiteral("Add Field")); }
inline EditStep removeFields() { return EditStep::named(QStringLiteral("Remove Fields")); }
inline EditStep font() { return EditStep::named(QStringLiteral("Font")); }
inline EditStep bold() { return EditStep::named(QStringLiteral("Bold")); }
inline EditStep italic() { return EditStep::named(QStringLiteral("Italic")); }
inline EditStep underline() { return EditStep::named(QStringLiteral("Underline")); }
inline EditStep lineAlignment() { return EditStep::named(QStringLiteral("Line Alignment")); }
inline EditStep textSize(int field)
{
    return EditStep::named(QStringLiteral("Text Size"), QStringLiteral("text size %1").arg(field));
}
inline EditStep moveField(int field)
{
    return EditStep::named(QStringLiteral("Move Field"), QStringLiteral("move pad %1").arg(field));
}
// One drag of the mouse, however many moves it is made of: `drag` numbers the drags.
inline EditStep dragField(int field, int drag)
{
    return EditStep::named(QStringLiteral("Move Field"), QStringLiteral("drag %1 of %2").arg(drag).arg(field));
}
inline EditStep centreField() { return EditStep::named(QStringLiteral("Center Field")); }
inline EditStep centreAll() { return EditStep::named(QStringLiteral("Center All Fields")); }
inline EditStep clearSelection() { return EditStep::named(QStringLiteral("Clear Selection")); }
inline EditStep textColor() { return EditStep::named(QStringLiteral("Text Color")); }
inline EditStep backgroundColor() { return EditStep::named(QStringLiteral("Background Color")); }
inline EditStep applyTexture() { return EditStep::named(QStringLiteral("Apply Texture")); }
inline EditStep removeTexture() { return EditStep::named(QStringLiteral("Remove Texture")); }
inline EditStep chooseSignature() { return EditStep::named(QStringLiteral("Choose Signature")); }
inline EditStep removeSignature() { return EditStep::named(QStringLiteral("Remove Signature")); }
inline EditStep moveSignature()
{
    return EditStep::named(QStringLiteral("Move Signature"), QStringLiteral("move pad signature"));
}
inline EditStep dragSignature(int drag)
{
    return EditStep::named(QStringLiteral("Move Signature"), QStringLiteral("drag %1 of the signature").arg(drag));
}
inline EditStep signatureSize()
{
    return EditStep::named(QStringLiteral("Signature Size"), QStringLiteral("signature size"));
}
inline const QString revert = QStringLiteral("Revert");
inline const QString resizeLabel = QStringLiteral("Resize Label");

} // namespace tw::steps
