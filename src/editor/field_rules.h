#pragma once

// The rules of the editor panel that need no window: how the text box's text becomes a
// field's text and back, the font list, the special characters, the size steps, the moves
// and the centring. The panel only reads its controls, calls these and shows the result.

#include "document/label_document.h"
#include "editor/edit_targets.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <Qt>

#include <optional>

namespace tw {

// ---- Text ---------------------------------------------------------------------------------

// The text box shows single ampersands and plain line breaks; a field holds "&&" and CR LF.
// A "~" typed into the box is a line break too, so that a layout's own form can be typed.
QString fieldTextFromBox(const QString &boxText);
QString boxTextFromField(const QString &fieldText);

// The maker's quick fix for labels typed with Caps Lock on: A-Z and a-z change places,
// every other character (accented ones included) stays.
QString swapLetterCase(const QString &text);

// ---- Fonts --------------------------------------------------------------------------------

// The characters of the special-character list: Windows-1252 codes 162, 163, 169, 174 and
// 188, then every code from 189 to 255.
QStringList specialCharacters();

// The smallest point size the smaller button goes to: fonts are drawn in whole twips, and
// a field of less than a point cannot be read on any label.
inline constexpr double smallestFontSize = 1.0;

// The size a field really gets when `requested` points are asked for: fields are drawn in
// whole twips (a twentieth of a point), and the font engine may give another pixel size
// still. Whatever the engine does, a step never leaves the size where it was or moves it
// the wrong way: a size that does not move falls back to the nearest whole twip.
double fontSizeAsDrawn(const TextField &field, double requested);

// One click of the larger (+1) or smaller (-1) button. No value when the size cannot move
// (the smaller button at the smallest size).
std::optional<double> steppedFontSize(const TextField &field, int direction);

// How the size display writes a size: "8.25", "10".
QString fontSizeText(double points);

// ---- Moving -------------------------------------------------------------------------------

// The step of the up and down clicks before any Shift or Ctrl key has been pressed: the
// Ctrl step, which the hint line teaches and which left and right always use.
inline constexpr int defaultMoveStepTwips = 20;
inline constexpr int shiftMoveStepTwips = 10;
inline constexpr int ctrlMoveStepTwips = 20;
inline constexpr int sideMoveStepTwips = 20;

// The step the up and down clicks use for the editor state's moveStepTwips (0 before any
// key has set it).
int upDownStep(int moveStepTwips);

// The step a key sets, from the modifiers held: Shift alone 10, Ctrl alone 20; any other
// combination leaves the step as it is.
std::optional<int> stepForModifiers(Qt::KeyboardModifiers modifiers);

// The modifiers held while `key` is pressed or released, made the same on every platform:
// a modifier key's own bit is held on its press and no longer held on its release.
Qt::KeyboardModifiers heldModifiers(int key, Qt::KeyboardModifiers reported, bool press);

// One event of a move button on a field within a picture of W x H twips. The test comes
// before the step: a field stops up to one step short of the top or left edge and may pass
// the bottom or right edge by less than one step. True when the field moved.
bool moveField(TextField &field, MoveDirection direction, ClickKind kind, int moveStepTwips,
               int pictureWidth, int pictureHeight);

// Where a drag with the mouse puts a box of `size` that stood at `start` when the pointer has
// gone `delta` twips from where it was pressed: to the nearest twip, only along the longer
// of the two ways when `constrained` (Shift held), and never past the label's edges (a box
// larger than the label keeps its top-left corner on it).
QPointF draggedPosition(QPointF start, QSizeF size, QPointF delta, bool constrained, int pictureWidth,
                        int pictureHeight);

// The centre button's left edge: the whole part of half the picture width less the whole
// part of half the field width.
double centreClickLeft(int pictureWidth, double fieldWidth);

// ---- Fields -------------------------------------------------------------------------------

// The field "+" shows and selects: the first hidden one of the extra fields, or, with all
// four shown, the selected field.
int fieldToAdd(const LabelDocument &document, int selectedField);

// A field whose bottom would lie below the picture is raised so that it ends inside it.
void keepInsidePicture(TextField &field, int pictureHeight);

// The "*" beside a selector: the field is shown and stays centred.
inline bool centredMarkerShown(const LabelDocument &document, int index)
{
    return document.fields[index].visible && document.fieldCentred[index];
}

// Whether field i has its selector on the panel once a label is loaded: the standard fields
// always, the extra fields while they are shown.
inline bool selectorShown(const LabelDocument &document, int index)
{
    return !isAddedField(index) || document.fields[index].visible;
}

// ---- Windows-1252 -----------------------------------------------------------------------------

// The characters of `text` that a label file cannot hold (it is written in Windows-1252), each
// once, in the order they first occur; a character outside the Basic Multilingual Plane counts
// as one. Line breaks and tabs are not among them.
QString refusedCharacters(QStringView text);
// `text` without those characters.
QString withoutRefusedCharacters(QStringView text);
// The hint the text box shows when it refused characters: ‘The character "ő" cannot be kept in
// a label file and was left out.’
QString refusedCharactersHint(const QString &refused);

// Ctrl+Tab (+1) and Ctrl+Shift+Tab (-1): the next or previous field the label shows after
// `from`, round the end; -1 when it shows none.
int nextShownField(const LabelDocument &document, int from, int direction);

// The selector tooltips, field 0 to 8.
QString selectorTooltip(int index);

} // namespace tw
