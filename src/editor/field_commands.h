#pragma once

// The commands that change the text fields of the loaded label, without a window: selecting,
// typing, the extra fields, Clear selection, fonts and styles, sizes, moves and centring. The
// field editor's controls read their state from the session and call these; each command sets
// the marks its rule asks for through the session's one edit path.
//
// The commands are the move pad's and the size stepper's target while a field is being edited.

#include "document/label_document.h"
#include "editor/edit_targets.h"

#include <QPointF>
#include <QString>

#include <functional>

namespace tw {

enum class FontStyle { Bold, Italic, Underline };

class FieldCommands : public MoveTarget, public ScaleTarget
{
public:
    explicit FieldCommands(LabelSession &session);

    LabelSession &session() { return session_; }
    const LabelSession &session() const { return session_; }

    // The commands act once a template has been loaded.
    void setLabelLoaded(bool loaded) { labelLoaded_ = loaded; }
    bool labelLoaded() const { return labelLoaded_; }

    // The field the text box, the styles and the size buttons edit: the selected field, also
    // after Clear selection; none before the first load and while the signature is selected.
    int editedIndex() const;
    const TextField *editedField() const;

    // ---- Selection (nothing marked) ----
    // A selector became checked.
    void select(int index);
    // A click on a field of the canvas: a visible field only, and even when it is selected
    // already (its re-centring runs again).
    void selectFromCanvas(int index);
    // "CLR": the highlight goes, centred fields are re-centred, selectedField stays.
    void clearSelection();

    // ---- Typing ----
    // A key that types something, Enter, Backspace and control characters included, or the
    // case swap: layoutChanged, even when the text stays as it was.
    void markTyped();
    // The text box's whole text becomes the edited field's text ("~" a line break, "&" held as
    // "&&"); a change marks both and resizes the field.
    void setTextFromBox(const QString &boxText);

    // ---- Extra fields ----
    // "+": shows the first hidden extra field and selects it (with all four shown, the selected
    // field); layoutChanged only. The field shown and selected, or -1.
    int addExtraField();
    // The "*" marker of a centred extra field: hides it and the fields after it; marks nothing.
    // A selection on a field that goes moves to the last field still shown.
    bool removeExtraFields(int fromIndex);

    // ---- Font and style ----
    // A font chosen from the list, the field's own included: both marks.
    void chooseFont(const QString &name);
    // Bold, italic, underline are looks: nothing marked. False when there is no field to edit.
    bool toggleStyle(FontStyle style);
    // Centred (2) or left (0) lines, for the field whose selector is checked; nothing marked.
    bool setLineAlignment(bool centred);

    // ---- Centring (both marks) ----
    void centreSelected();
    void centreAll();

    // ---- The move pad's target ----
    bool canMove() const override;
    // The field's table of moves; both marks, moved or not. A move to the left or right ends
    // the field's centring.
    void move(MoveDirection direction, ClickKind kind) override;

    // ---- Dragged with the mouse ----
    // Field `index` of a drag (numbered by `drag`) stands at `topLeft` (twips, as
    // draggedPosition gives it): one step for the whole drag, both marks. A field that moved
    // sideways is no longer kept centred.
    void dragField(int index, QPointF topLeft, int drag);

    // ---- The size stepper's target ----
    bool canScale() const override;
    // One point larger or smaller, as the font system draws it; both marks when it changed.
    void scale(int direction) override;
    SizeCaption sizeCaption() const override;
    std::optional<QString> sizeText() const override;

private:
    // Changes the edited field through the session, with the marks the command sets; false
    // when no field is being edited.
    bool editField(EditMarks marks, const EditStep &step, const std::function<void(TextField &)> &change);

    LabelSession &session_;
    bool labelLoaded_ = false;
};

} // namespace tw
