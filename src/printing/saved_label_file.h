#pragma once

// A label saved to be printed later: one text file in "small" or "large" under the working
// folder, 121 lines (126 with a signature) in the value forms of the layout file. The file
// name is made from the template, the catalogue text and the title.

#include "document/working_folder.h"
#include "document/label_document.h"

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tw {

inline constexpr int savedLabelLineCount = 121;
inline constexpr int signedSavedLabelLineCount = 126;
inline constexpr int savedLabelFieldLines = 13;

// Space, DEL, space: stands between template, catalogue text and title in a file name.
inline const QString savedLabelSeparator = QStringLiteral(" \x7f ");

enum class SavedLabelKind { Small, Large };

// Labels up to 50 mm high are small; all others (full-sheet labels too) are kept as large.
SavedLabelKind savedLabelKind(double heightMm);
QString savedLabelFolderName(SavedLabelKind kind); // "small", "large"
QString savedLabelFolder(const WorkingFolder &folder, SavedLabelKind kind);

struct SavedSignature
{
    QString file; // the picture's full path, as the machine that saved it had it
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    bool operator==(const SavedSignature &) const = default;
};

struct SavedLabel
{
    // The label box: the template picture's size on the label canvas, in twips.
    double boxWidthTwips = 0;
    double boxHeightTwips = 0;
    qint64 textColor = 0;
    qint64 backgroundColor = 0;
    // Texts as the label document holds them ("&" doubled, line breaks CR LF).
    std::array<TextField, fieldCount> fields;
    std::array<bool, fieldCount> centred {};
    std::optional<SavedSignature> signature;

    bool operator==(const SavedLabel &) const = default;
};

// A part of a file name made from a field's text: every CR and the character after it become
// ".", and so does each of  " \ / : ? * < >. Everything else, "|" included, stays.
QString cleanedNamePart(const QString &text);
// template + S + cleaned catalogue text + S + cleaned title. The template name is taken as
// it is: it comes from the template list.
QString savedLabelFileName(const QString &templateName, const QString &catalogue, const QString &title);
// The part of a saved label's file name before the first separator; the whole name when it
// has none.
QString templateOfSavedLabel(const QString &fileName);
// A file name as a person reads it: the DEL of each separator has no glyph in any font and
// shows as an empty box, so lists and messages show " | " in its place.
QString shownSavedLabelName(const QString &fileName);

// The bytes of a saved label file. The writer keeps the value forms byte for byte, so a file
// read back and written again is the same file.
QByteArray composeSavedLabel(const SavedLabel &label);
// Reads a saved label file. Every line is read whole, so a font name or a signature path with
// a comma in it survives; "~" in a text line is a line break. A file of at least 121 lines
// whose values read is a label; five more readable lines give its signature. No value, and
// the reason, otherwise.
std::optional<SavedLabel> readSavedLabel(const QByteArray &bytes, QString *error = nullptr);
std::optional<SavedLabel> readSavedLabelFile(const QString &path, QString *error = nullptr);

// The label on the canvas as it would be saved, signature and its box included; a signature
// file without a folder is taken from "sigs" of the working folder, as the signature window
// chooses it from there.
SavedLabel savedLabelFromSession(const LabelSession &session, const WorkingFolder &folder);

// Puts a saved label into the document for editing: colours, every field with its centring
// flag, and the label's own size from its box (so that the next save goes into the folder
// of its size and printing offers its grid). Fields are sized to their new texts and the
// centred ones centred on the box. In author mode "NewsGoth BT" becomes "Arial", as the
// maker's machine has no such font. The signature comes back when its picture is found
// (see resolveSignaturePath), in the box it was saved with; the result says whether it did.
// Its picture is not read here: whoever lays the signature decodes it.
struct AppliedSavedLabel
{
    bool signatureRestored = false;
};
AppliedSavedLabel applySavedLabel(const SavedLabel &label, LabelSession &session, const WorkingFolder &folder,
                                  bool authorMode);

// A saved label as the label document holds it, for the batch: the box, the colours, every
// field as stored (its size included) with its centring flag, and the signature's file as
// saved with its box. Nothing is refitted or moved, and no file is looked for.
LabelDocument labelOfSavedLabel(const SavedLabel &label);

// A signature path saved on another machine may not exist here: its file name (split at "\"
// and "/") is then looked for in "sigs". No value when neither is there.
std::optional<QString> resolveSignaturePath(const QString &savedPath, const WorkingFolder &folder);

// The saved labels of a folder, sorted by name without regard to case as the template list
// is (`catalogueOrder`); none when the folder does not exist yet. The window's lists, the
// batch's order and the sample labels copied into "small" all follow it.
QStringList savedLabelNames(const QString &folder);

// ---- Save to Print Later -------------------------------------------------------------

struct SaveForLaterResult
{
    bool saved = false;
    QString path;  // where the label was (or would have been) written
    QString error; // why it was not
};

// Writes the label on the canvas into its folder, making the folder when it is missing, and
// shows the saved-for-later mark. Clears editingSavedLabel and the selection first, so that
// no highlight is saved. A label saved under the path it was opened from replaces that file.
// On failure nothing is written, the mark stays hidden and editingSavedLabel keeps its value.
[[nodiscard]] SaveForLaterResult saveForLater(LabelSession &session, const WorkingFolder &folder);

} // namespace tw
