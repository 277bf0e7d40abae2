#pragma once

// The files of a template: the layout ".txc" (115 lines of value forms), the scrambled
// picture ".twl" and the plain thumbnail ".gif", all in the templates folder.

#include "document/label_document.h"
#include "document/working_folder.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <optional>

namespace tw {

inline constexpr int layoutLineCount = 115;

// ---- Layout file -------------------------------------------------------------------------

// One field as its twelve lines hold it. An empty top line means the field, and every field
// after it, is not set up by the loader.
struct FieldRecord
{
    bool hasTop = true;
    TextField field;
};

// Everything a layout file holds, as read.
struct LayoutRecord
{
    double heightMm = 0;
    double widthMm = 0;
    qint64 textColor = 0;
    qint64 backgroundColor = 0;
    std::array<FieldRecord, fieldCount> fields;
    QString textureName = QStringLiteral("none");
    std::array<bool, fieldCount> centred {};
    // The file ended or failed after the texture name: field 8 was not read and stays
    // unset-up, as in layouts made before it existed.
    bool field8Missing = false;
};

struct LayoutHeader
{
    double heightMm = 0;
    double widthMm = 0;
    qint64 textColor = 0;
    qint64 backgroundColor = 0;
};

// Point sizes read from a file are brought into this range: the text drawing handles no
// larger size, and a size of 0 or less draws nothing.
inline constexpr double smallestPointSize = 1;
inline constexpr double largestPointSize = 1638;
double clampedPointSize(double points);

// Lines 1-2 (the size check) or 1-4 (the large preview). No value when a line is missing or
// holds no number.
std::optional<LayoutHeader> readLayoutHeader(const QByteArray &bytes, int lines = 4);

// The whole file. No value when it ends or fails to read before the texture name: the
// loader then treats the layout as missing.
std::optional<LayoutRecord> readLayout(const QByteArray &bytes, QString *error = nullptr);

// Puts what a layout holds into the document, as the loader does before it measures the
// fields: size, colours, texture, centring flags, and the fields up to the first one without
// a top. Fields 5-7 start hidden; the fields after a missing top keep their old values, and
// field 8 then comes up hidden and centred.
void applyLayout(const LayoutRecord &record, LabelDocument &document);

// One field's twelve lines, as the layout file and the resize file both hold them.
QByteArray composeFieldBlock(const TextField &field);
// The twelve lines of a field from line `firstLine` (1-based) of a file in the same forms.
// No value when the file ends before them or a line cannot be read.
std::optional<FieldRecord> readFieldBlock(const QByteArray &bytes, int firstLine);

// The same layout bytes with the label's size (lines 1 and 2: height, width) replaced by these
// texts; every other byte stays as it was. A layout with fewer than two lines is given back
// unchanged.
QByteArray withLayoutSize(const QByteArray &bytes, const QByteArray &heightLine, const QByteArray &widthLine);

// The 115 lines of a document, as the layout save writes them.
QByteArray composeLayout(const LabelDocument &document);

// The layout save: writes the layout of the current template when the layout has changed,
// then clears the flag. A failed write leaves the old file whole, keeps the flag set and
// returns false with the reason.
[[nodiscard]] bool saveit(LabelSession &session, const WorkingFolder &folder, QString *error = nullptr);

// ---- Picture file ------------------------------------------------------------------------

// The one byte every stored picture byte is raised by.
inline constexpr quint8 pictureOffset = 0x5B;

// Bytes 6 .. n-2 decoded, "GIF89" before them and CR LF after: a picture the same length as
// the stored file. Files shorter than six bytes hold no picture and give no value.
std::optional<QByteArray> unscramble(const QByteArray &stored);
// The stored form of a GIF, for the template library and for tests. Bytes 4-5 and the last
// two bytes are given by the caller (the decoders never read them).
QByteArray scramble(const QByteArray &gif, QByteArray filler4and5 = "\0\0", std::optional<QByteArray> lastTwo = std::nullopt);

enum class StrictDecodeResult {
    Decoded,      // a scrambled picture, now the working picture
    PlainPicture, // author mode: an unscrambled picture copied unchanged (the ">><<" marker)
    Incompatible, // no marker outside author mode, or no readable file: the program must end
    WriteFailed,  // the working picture could not be written
};

// The loader's decoder: only scrambled pictures, or plain ones for the maker.
StrictDecodeResult strictDecode(const QString &picturePath, const QString &workingPicture, bool authorMode,
                                QString *error = nullptr);
// The decoder of previews, the wizard and batch printing: a plain GIF is copied, anything
// else decoded. False when there is no readable picture file or the working picture cannot be
// written.
bool lenientDecode(const QString &picturePath, const QString &workingPicture, QString *error = nullptr);

// Loads a working picture for showing or printing. A decoded picture ends in CR LF where the
// GIF's block terminator and trailer stood; the reader is given those back when it needs them.
QImage loadWorkingPicture(const QString &path);
QImage imageFromPictureBytes(const QByteArray &bytes);

} // namespace tw
