/*
 * Puts each command on the label's text fields through the session, after checking that a label is
 * loaded or that a field is being edited. Document changes go to LabelSession::edit with their
 * marks, a step and a lambda that alters the label; selection goes to selectField and
 * clearSelection. Changes of text, font, style or size refit the field inside the same lambda, so
 * the field and its box change in one step. Position commands keep fieldCentred in line with where
 * the field was put. The selected index is read afresh from the session for each command.
 */
#include "editor/field_commands.h"

#include "document/label_painter.h"
#include "editor/edit_steps.h"
#include "editor/field_rules.h"

namespace tw {

FieldCommands::FieldCommands(LabelSession &session) : session_(session) {}

int FieldCommands::editedIndex() const
{
    const int i = session_.editor.selectedField;
    // The range test lets callers index fields[] with any result but -1 without testing again.
    if (i < 0 || i >= fieldCount || session_.editor.signatureSelected)
        return -1;
    return i;
}

const TextField *FieldCommands::editedField() const
{
    const int i = editedIndex();
    return i < 0 ? nullptr : &session_.document().fields[i];
}

bool FieldCommands::editField(EditMarks marks, const EditStep &step, const std::function<void(TextField &)> &change)
{
    const int i = editedIndex();
    if (i < 0)
        return false;
    // The lambda holds references to locals of this call and of its caller, so it has to run
    // before session_.edit returns.
    session_.edit(marks, step, [&](LabelDocument &doc) { change(doc.fields[i]); });
    return true;
}

void FieldCommands::select(int index)
{
    if (labelLoaded_)
        session_.selectField(index);
}

void FieldCommands::selectFromCanvas(int index)
{
    // The range tests come before fields[index] is read; select, by contrast, passes its index on
    // unchecked.
    if (!labelLoaded_ || index < 0 || index >= fieldCount || !session_.document().fields[index].visible)
        return;
    session_.selectField(index);
}

void FieldCommands::clearSelection()
{
    if (!labelLoaded_)
        return;
    // The re-centring of the flagged fields is what it changes.
    const StepScope step(session_, steps::clearSelection().name);
    session_.clearSelection();
}

void FieldCommands::markTyped()
{
    if (editedField())
        session_.edit(EditMarks::layoutOnly(), nullptr);
}

void FieldCommands::setTextFromBox(const QString &boxText)
{
    const TextField *field = editedField();
    if (!field)
        return;
    const QString text = fieldTextFromBox(boxText);
    // Compared after the conversion, so a box text that converts to the text already held makes no
    // step and sets no marks.
    if (text == field->text)
        return;
    editField(EditMarks::both(), steps::typing(editedIndex()), [&](TextField &f) {
        f.text = text;
        fitFieldToText(f);
    });
}

int FieldCommands::addExtraField()
{
    if (!labelLoaded_)
        return -1;
    const int target = fieldToAdd(session_.document(), session_.editor.selectedField);
    // Even a press that shows nothing more marks the layout.
    session_.edit(EditMarks::layoutOnly(), steps::addField(), [target](LabelDocument &doc) {
        if (target < 0)
            return;
        TextField &field = doc.fields[target];
        // Only a field that was hidden is refitted; one already shown keeps its size and is just
        // kept within the picture's height.
        if (!field.visible) {
            field.visible = true;
            fitFieldToText(field);
        }
        keepInsidePicture(field, doc.pictureHeightTwips);
    });
    // Its selector is checked, which runs the selection, unless it is checked already.
    if (target >= 0 && !session_.fieldHighlighted(target))
        session_.selectField(target);
    return target;
}

bool FieldCommands::removeExtraFields(int fromIndex)
{
    if (!labelLoaded_ || !isAddedField(fromIndex) || fromIndex >= fieldCount
        || !centredMarkerShown(session_.document(), fromIndex))
        return false;
    // From 6, fields 6, 7 and 8 go: a selection on 7 then moves to 5, while one on 3 stays where
    // it is.
    session_.edit(EditMarks::none(), steps::removeFields(), [fromIndex](LabelDocument &doc) {
        for (int i = fromIndex; i < fieldCount; ++i)
            doc.fields[i].visible = false;
    });
    // The text box must not go on editing a field that is no longer on the label.
    if (session_.editor.selectedField >= fromIndex)
        session_.selectField(fromIndex - 1);
    return true;
}

void FieldCommands::chooseFont(const QString &name)
{
    // Choosing the font the field has already is a choice all the same.
    editField(EditMarks::both(), steps::font(), [&](TextField &field) {
        // Returning here skips only the refit; the marks were already handed over with the edit.
        if (field.fontName == name)
            return;
        field.fontName = name;
        fitFieldToText(field);
    });
}

bool FieldCommands::toggleStyle(FontStyle style)
{
    const EditStep step = style == FontStyle::Bold     ? steps::bold()
                          : style == FontStyle::Italic ? steps::italic()
                                                       : steps::underline();
    return editField(EditMarks::none(), step, [style](TextField &field) {
        // A reference to the chosen member, so the flip below writes to the field itself. The
        // refit follows because style can change the size of the text.
        bool &attribute = style == FontStyle::Bold     ? field.bold
                          : style == FontStyle::Italic ? field.italic
                                                       : field.underline;
        attribute = !attribute;
        fitFieldToText(field);
    });
}

bool FieldCommands::setLineAlignment(bool centred)
{
    // With no selector checked (after Clear selection) only the buttons' looks change.
    if (!session_.editor.highlightShown)
        return false;
    // selectedField outlives Clear selection, so editField alone would still find a field; the
    // highlight test above is what stops it.
    return editField(EditMarks::none(), steps::lineAlignment(), [centred](TextField &field) {
        field.alignment = int(centred ? Alignment::Centre : Alignment::Left);
        fitFieldToText(field);
    });
}

void FieldCommands::centreSelected()
{
    const int i = session_.editor.selectedField;
    if (!labelLoaded_ || i < 0 || i >= fieldCount)
        return;
    session_.edit(EditMarks::both(), steps::centreField(), [i](LabelDocument &doc) {
        // This left edge comes from centreClickLeft, while centreAll uses centredLeft; they are
        // separate rules and not to be swapped.
        doc.fields[i].left = centreClickLeft(doc.pictureWidthTwips, doc.fields[i].width);
        doc.fieldCentred[i] = true;
    });
}

void FieldCommands::centreAll()
{
    if (!labelLoaded_)
        return;
    session_.edit(EditMarks::both(), steps::centreAll(), [](LabelDocument &doc) {
        // Hidden fields are centred and flagged too, so an extra field shown later already carries
        // the flag.
        for (int i = 0; i < fieldCount; ++i) {
            doc.fields[i].left = centredLeft(doc.pictureWidthTwips, doc.fields[i].width);
            doc.fieldCentred[i] = true;
        }
    });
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
    // The step length belongs to the editor state, not to the field, so it is the same whichever
    // field is moved.
    const int step = session_.editor.moveStepTwips;
    session_.edit(EditMarks::both(), steps::moveField(i), [&](LabelDocument &doc) {
        moveField(doc.fields[i], direction, kind, step, doc.pictureWidthTwips, doc.pictureHeightTwips);
        // A field placed by hand is no longer kept centred.
        if (direction == MoveDirection::Left || direction == MoveDirection::Right)
            doc.fieldCentred[i] = false;
    });
}

void FieldCommands::dragField(int index, QPointF topLeft, int drag)
{
    if (!labelLoaded_ || index < 0 || index >= fieldCount || !session_.document().fields[index].visible)
        return;
    session_.edit(EditMarks::both(), steps::dragField(index, drag), [&](LabelDocument &doc) {
        TextField &f = doc.fields[index];
        // A field placed by hand is no longer kept centred; the next re-centring would put it back.
        if (topLeft.x() != f.left)
            doc.fieldCentred[index] = false;
        // Assigned after the comparison above, which needs the old left edge. A drag straight up
        // or down leaves it equal and the centring flag as it was.
        f.left = topLeft.x();
        f.top = topLeft.y();
    });
}

bool FieldCommands::canScale() const
{
    return labelLoaded_ && editedIndex() >= 0;
}

void FieldCommands::scale(int direction)
{
    if (!canScale())
        return;
    // editedField() can be dereferenced because canScale has just found a valid index. An empty
    // result leaves the label without a step or marks.
    const std::optional<double> size = steppedFontSize(*editedField(), direction);
    if (!size)
        return; // the smallest size, or the largest a font can be drawn in
    editField(EditMarks::both(), steps::textSize(editedIndex()), [&](TextField &field) {
        field.fontSize = *size;
        fitFieldToText(field);
    });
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
    // With no field the result is an empty string, not an empty optional.
    return field ? fontSizeText(field->fontSize) : QString();
}

} // namespace tw
