#pragma once

// The rules of "Resize Label" that need no window: reading and checking the two sizes, the
// aspect rule, the fit to a small replacement box, and the record of the fields that a
// resize keeps across the reload of the template at its new size.

#include "document/working_folder.h"
#include "document/label_document.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace tw {

inline constexpr double largestResizeMm = 120;
inline constexpr double smallBoxMm = 50;
// Fields lower than this above the bottom of the resized picture are pulled up to it.
inline constexpr int pullUpTwips = 200;

inline const QString resizeInfoFileName = QStringLiteral("resize_info.txt");
// The help page of resizing, in the working folder's instructions.
inline const QString resizeHelpPage = QStringLiteral("inst11.html");

inline const QString resizeTooltip = QStringLiteral("Change the size of the Label.");
inline const QString resizeHelpTooltip = QStringLiteral("View the Help File for Resizing.");
inline const QString heightLimitMessage = QStringLiteral("Height limited to 120mm");
inline const QString widthLimitMessage = QStringLiteral("Width limited to 120");
inline const QString heightTooSmallMessage = QStringLiteral("Height must be at least 1mm");
inline const QString widthTooSmallMessage = QStringLiteral("Width must be at least 1mm");

// The number at the start of a box's text, as the boxes are read: "63.5", " 45mm" and
// "-3" give 63.5, 45 and -3; a text without a number at its start gives 0.
double leadingNumber(const QString &text);

// Whole millimetres, halves to the even number: 63.5 gives 64, 62.5 gives 62.
long long roundHalfEven(double value);

enum class SizeCheck { Ok, TooLarge, TooSmall };
// A size is accepted when it is at most 120 mm and rounds to at least 1 mm (the pending size
// is kept in whole millimetres, and a width of 0 would be no resize at all).
SizeCheck checkResizeMm(double mm);

// The other side under "Maintain Aspect Ratio": round(value x startOther / startThis). No
// value when the starting size gives no proportion.
std::optional<long long> aspectFollow(double value, double startThis, double startOther);

// "Fit to new 'small' replacement box" is offered only for a label over 50 mm either way.
bool fitOffered(double heightMm, double widthMm);
// The fit: height 50 and the width by the aspect rule, or, when that width is over 50,
// width 50 and the height by the aspect rule. {height, width}.
std::pair<long long, long long> fitToSmallBox(double startHeightMm, double startWidthMm);

// "2/3": the whole part of two thirds of the height.
long long twoThirdsHeight(double heightMm);

// What "resize_info.txt" holds: the size and colours the label had and fields 0-7, in the
// forms of the layout file. Field 8, the texture and the centred flags are not in it; the
// resize keeps them in memory (keepLookThroughResize).
struct ResizeRecord
{
    double heightMm = 0;
    double widthMm = 0;
    qint64 textColor = 0;
    qint64 backgroundColor = 0;
    std::array<TextField, 8> fields;
};

ResizeRecord resizeRecordOf(const LabelDocument &document);
QByteArray composeResizeRecord(const ResizeRecord &record);
// No value when the file is short or a line cannot be read.
std::optional<ResizeRecord> readResizeRecord(const QByteArray &bytes);
QString resizeInfoPath(const WorkingFolder &folder);

// After the reload: fields 0-7 take back what the record holds.
void restoreResizedFields(const ResizeRecord &record, LabelDocument &document);
// After the reload: what the label showed before "Apply" and the record does not bring back
// (the reload would take it from the template) is kept from the label as it was: both
// colours, the texture's name, every field's centring mark and field 8.
void keepLookThroughResize(const LabelDocument &before, LabelDocument &document);
// Fields whose top lies below H - 200 are pulled up to it.
void pullUpFields(LabelDocument &document);

} // namespace tw
