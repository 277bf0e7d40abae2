/*
 * Turns the controls' requests into changes of the session's document. A command that changes a
 * field finds it, writes the new values, refits or repositions it where needed, and ends in the
 * session's commitEdit with the marks to set; that call comes last, so it finds the document
 * already complete. Selection goes through the session's own select and clear calls instead. Which
 * field is edited is worked out from the session at the time of the call, so the one state kept
 * here is whether a label is loaded.
 */
#include "editor/field_commands.h"

#include "document/label_painter.h"
#include "editor/field_rules.h"

namespace tw {

FieldCommands::FieldCommands(LabelSession &session) : session_(session) {}

int FieldCommands::editedIndex() const
{
    const int i = session_.editor.selectedField;
    // The range test guards the array access of the callers, and a selected signature counts as no
    // field even though selectedField may still name one.
    if (i < 0 || i >= fieldCount || session_.editor.signatureSelected)
        return -1;
    return i;
}

const TextField *FieldCommands::editedField() const
{
    const int i = editedIndex();
    return i < 0 ? nullptr : &session_.document.fields[i];
}

TextField *FieldCommands::edited()
{
    const int i = editedIndex();
    return i < 0 ? nullptr : &session_.document.fields[i];
}

void FieldCommands::select(int index)
{
    if (labelLoaded_)
        session_.selectField(index);
}

void FieldCommands::selectFromCanvas(int index)
{
    if (!labelLoaded_ || index < 0 || index >= fieldCount || !session_.document.fields[index].visible)
        return;
    session_.selectField(index);
}

void FieldCommands::clearSelection()
{
    if (labelLoaded_)
        session_.clearSelection();
}

void FieldCommands::markTyped()
{
    if (edited())
        session_.commitEdit(EditMarks::layoutOnly(), false);
}

void FieldCommands::setTextFromBox(const QString &boxText)
{
    TextField *field = edited();
    if (!field)
        return;
    // Compared in the form the field holds: "A & B" in the box is "A && B" in the field, so
    // comparing the raw text would see a change where there is none.
    const QString text = fieldTextFromBox(boxText);
    if (text == field->text)
        return;
    field->text = text;
    fitFieldToText(*field);
    session_.commitEdit(EditMarks::both());
}

int FieldCommands::addExtraField()
{
    if (!labelLoaded_)
        return -1;
    LabelDocument &doc = session_.document;
    const int target = fieldToAdd(doc, session_.editor.selectedField);
    if (target >= 0) {
        TextField &field = doc.fields[target];
        if (!field.visible) {
            field.visible = true;
            fitFieldToText(field);
        }
        // Also run for a field that was shown already, while the refit above is for one that was
        // hidden.
        keepInsidePicture(field, doc.pictureHeightTwips);
        // Its selector is checked, which runs the selection, unless it is checked already.
        if (!session_.fieldHighlighted(target))
            session_.selectField(target);
    }
    // Even a press that shows nothing more.
    session_.commitEdit(EditMarks::layoutOnly(), target >= 0);
    return target;
}

bool FieldCommands::removeExtraFields(int fromIndex)
{
    if (!labelLoaded_ || !isAddedField(fromIndex) || fromIndex >= fieldCount
        || !centredMarkerShown(session_.document, fromIndex))
        return false;
    // Hides the rest too: with n as fromIndex and n + 1 selected, both go and the selection moves
    // to n - 1; a selection below n stays.
    for (int i = fromIndex; i < fieldCount; ++i)
        session_.document.fields[i].visible = false;
    // The text box must not go on editing a field that is no longer on the label.
    if (session_.editor.selectedField >= fromIndex)
        session_.selectField(fromIndex - 1);
    session_.commitEdit(EditMarks::none());
    return true;
}

void FieldCommands::chooseFont(const QString &name)
{
    TextField *field = edited();
    if (!field)
        return;
    // Read before the name is overwritten; the refit and commitEdit's second argument depend on
    // it.
    const bool sameFont = field->fontName == name;
    field->fontName = name;
    if (!sameFont)
        fitFieldToText(*field);
    // Choosing the font the field has already is a choice all the same.
    session_.commitEdit(EditMarks::both(), !sameFont);
}

bool FieldCommands::toggleStyle(FontStyle style)
{
    TextField *field = edited();
    if (!field)
        return false;
    // A reference to the field's own flag, so the one negation below serves all three styles;
    // whatever is neither Bold nor Italic means underline.
    bool &attribute = style == FontStyle::Bold ? field->bold : style == FontStyle::Italic ? field->italic : field->underline;
    attribute = !attribute;
    fitFieldToText(*field);
    session_.commitEdit(EditMarks::none());
    return true;
}

bool FieldCommands::setLineAlignment(bool centred)
{
    // With no selector checked (after Clear selection) only the buttons' looks change.
    TextField *field = session_.editor.highlightShown ? edited() : nullptr;
    if (!field)
        return false;
    field->alignment = int(centred ? Alignment::Centre : Alignment::Left);
    fitFieldToText(*field);
    session_.commitEdit(EditMarks::none());
    return true;
}

void FieldCommands::centreSelected()
{
    // Read directly rather than through editedIndex(), so a selected signature does not stop the
    // centring of the field.
    const int i = session_.editor.selectedField;
    if (!labelLoaded_ || i < 0 || i >= fieldCount)
        return;
    LabelDocument &doc = session_.document;
    doc.fields[i].left = centreClickLeft(doc.pictureWidthTwips, doc.fields[i].width);
    doc.fieldCentred[i] = true;
    session_.commitEdit(EditMarks::both());
}

void FieldCommands::centreAll()
{
    if (!labelLoaded_)
        return;
    LabelDocument &doc = session_.document;
    // Hidden fields are included, so an extra field added later already carries the centred flag.
    for (int i = 0; i < fieldCount; ++i) {
        doc.fields[i].left = centredLeft(doc.pictureWidthTwips, doc.fields[i].width);
        doc.fieldCentred[i] = true;
    }
    session_.commitEdit(EditMarks::both());
}

bool FieldCommands::canMove() const
{
    return labelLoaded_ && editedIndex() >= 0;
}

void FieldCommands::move(MoveDirection direction, ClickKind kind)
{
    if (!canMove())
        return;
    const int i = editedIndex();
    LabelDocument &doc = session_.document;
    moveField(doc.fields[i], direction, kind, session_.editor.moveStepTwips, doc.pictureWidthTwips,
              doc.pictureHeightTwips);
    // A field placed by hand is no longer kept centred.
    if (direction == MoveDirection::Left || direction == MoveDirection::Right)
        doc.fieldCentred[i] = false;
    session_.commitEdit(EditMarks::both());
}

bool FieldCommands::canScale() const
{
    return labelLoaded_ && editedIndex() >= 0;
}

void FieldCommands::scale(int direction)
{
    if (!canScale())
        return;
    // Not null here: canScale has just found an edited field.
    TextField &field = *edited();
    const std::optional<double> size = steppedFontSize(field, direction);
    if (!size)
        return; // the smallest size, or the largest a font can be drawn in
    field.fontSize = *size;
    fitFieldToText(field);
    session_.commitEdit(EditMarks::both());
}

SizeCaption FieldCommands::sizeCaption() const
{
    if (!labelLoaded_)
        return {QStringLiteral("Font Size"), SizeCaption::Ink::Plain};
    return {QStringLiteral("Text Size"), SizeCaption::Ink::Blue};
}

std::optional<QString> FieldCommands::sizeText() const
{
    const TextField *field = editedField();
    // Without an edited field the optional holds an empty string; it is not std::nullopt, which is
    // a different answer to the caller.
    return field ? fontSizeText(field->fontSize) : QString();
}

} // namespace tw
