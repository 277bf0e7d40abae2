/*
 * Turns what the user types, clicks or drags in the label editor into field values: text, point
 * sizes, positions, and the next field to add or select. Nothing is kept between calls, so each
 * result depends on the arguments alone and the caller stores it. Most functions return a new
 * value; the button moves and the raising of a low field change the field passed in. A step that
 * cannot be made comes back as an empty optional or false, so the caller can tell it from one that
 * worked. Positions and box sizes are in twips, font sizes in points.
 */
#include "editor/field_rules.h"

#include "document/label_painter.h"
#include "platform/units.h"
#include "document/value_forms.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

const QString crLf = QStringLiteral("\r\n");

// fieldFont draws at least one point and at most what a pixel size can hold.
constexpr double largestDrawnSize = 1638.0;

double wholeTwipSize(double points)
{
    return std::round(std::clamp(points, smallestFontSize, largestDrawnSize) * twipsPerPoint) / twipsPerPoint;
}

bool movesTowards(double from, double to, int direction)
{
    return direction > 0 ? to > from : to < from;
}

// The modifiers that count for the move step. Masking with these drops others such as the keypad
// bit, which Qt sets for arrow keys on macOS and which would spoil the exact comparisons in
// stepForModifiers.
constexpr Qt::KeyboardModifiers moveModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

QString fieldTextFromBox(const QString &boxText)
{
    QString out;
    out.reserve(boxText.size() + boxText.size() / 8);
    for (qsizetype i = 0; i < boxText.size(); ++i) {
        const QChar c = boxText[i];
        if (c == QLatin1Char('~') || c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            out += crLf;
        } else if (c == QLatin1Char('\r')) {
            // CR LF pasted as a pair must become one break, so the LF after a CR is skipped here;
            // otherwise the branch above would add a second one.
            out += crLf;
            if (i + 1 < boxText.size() && boxText[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('&')) {
            out += QStringLiteral("&&");
        } else {
            out += c;
        }
    }
    return out;
}

QString boxTextFromField(const QString &fieldText)
{
    return shownText(fieldText).replace(crLf, QStringLiteral("\n"));
}

QString swapLetterCase(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // Only the two ASCII ranges are tested, where upper and lower case lie 32 apart: "aB1é"
        // becomes "Ab1é".
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + 32));
        else if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
    }
    return out;
}

QStringList specialCharacters()
{
    QByteArray codes;
    for (int code : {162, 163, 169, 174, 188})
        codes.append(char(code));
    for (int code = 189; code <= 255; ++code)
        codes.append(char(code));
    QStringList out;
    out.reserve(codes.size());
    // Each code is decoded on its own as a single byte, so every entry of the list stands for
    // exactly one code.
    for (char code : std::as_const(codes))
        out.append(decodeText(QByteArrayView(&code, 1)));
    return out;
}

// Works on a copy of the field, so asking for a size changes nothing. QFontInfo reports the font
// really chosen, which can differ from the one asked for; without a usable pixel size the
// whole-twip rounding is the answer.
double fontSizeAsDrawn(const TextField &field, double requested)
{
    TextField probe = field;
    probe.fontSize = requested;
    const int pixels = QFontInfo(fieldFont(probe)).pixelSize();
    // fieldFont's pixels are twips.
    return pixels > 0 ? pixels / twipsPerPoint : wholeTwipSize(requested);
}

std::optional<double> steppedFontSize(const TextField &field, int direction)
{
    const double old = field.fontSize;
    double requested = old + (direction > 0 ? 1 : -1);
    // From 1.5 points the smaller button asks for 0.5 and is held at 1; from 1 it asks for 1
    // again, which the tests below recognise as no move.
    if (direction < 0 && requested < smallestFontSize)
        requested = smallestFontSize;
    double drawn = fontSizeAsDrawn(field, requested);
    // First choice is the engine's size, taken when it lies on the right side of the old one, even
    // if the step is not exactly one point. If 8.25 to 9.25 comes back as 8.25, the whole-twip
    // size 9.25 is used instead. Only when that does not move either, as at both ends of the
    // range, is there no value.
    if (!movesTowards(old, drawn, direction))
        drawn = wholeTwipSize(requested);
    if (!movesTowards(old, drawn, direction))
        return std::nullopt;
    return drawn;
}

QString fontSizeText(double points)
{
    return QString::number(points, 'g', 7);
}

int upDownStep(int moveStepTwips)
{
    return moveStepTwips > 0 ? moveStepTwips : defaultMoveStepTwips;
}

std::optional<int> stepForModifiers(Qt::KeyboardModifiers modifiers)
{
    // The comparisons are exact, so Shift and Ctrl held together match neither and set no step.
    const Qt::KeyboardModifiers held = modifiers & moveModifiers;
    if (held == Qt::ShiftModifier)
        return shiftMoveStepTwips;
    if (held == Qt::ControlModifier)
        return ctrlMoveStepTwips;
    return std::nullopt;
}

Qt::KeyboardModifiers heldModifiers(int key, Qt::KeyboardModifiers reported, bool press)
{
    Qt::KeyboardModifiers own;
    switch (key) {
    case Qt::Key_Shift: own = Qt::ShiftModifier; break;
    case Qt::Key_Control: own = Qt::ControlModifier; break;
    case Qt::Key_Alt: own = Qt::AltModifier; break;
    case Qt::Key_Meta: own = Qt::MetaModifier; break;
    default: break;
    }
    // The reported modifiers may or may not include the key of the event itself, so its bit is
    // added on a press and removed on a release. For any other key `own` is empty and the report
    // stands.
    const Qt::KeyboardModifiers held = press ? (reported | own) : (reported & ~own);
    return held & moveModifiers;
}

bool moveField(TextField &f, MoveDirection direction, ClickKind kind, int moveStepTwips, int pictureWidth,
               int pictureHeight)
{
    const bool click = kind == ClickKind::Click;
    switch (direction) {
    case MoveDirection::Up: {
        // Only a plain click uses the step set by the keys; other kinds of event move by the fixed
        // side step. With a step of 20, a top of 21 goes to 1, while a top of 20 stays and gives
        // false.
        const int step = click ? upDownStep(moveStepTwips) : sideMoveStepTwips;
        if (!(f.top > step))
            return false;
        f.top -= step;
        return true;
    }
    case MoveDirection::Down:
        // The bottom edge is compared before the step: a field ending one twip above the picture's
        // bottom still moves, and with a step of 20 then ends 19 twips below it.
        if (!(f.top + f.height < pictureHeight))
            return false;
        f.top += click ? upDownStep(moveStepTwips) : sideMoveStepTwips;
        return true;
    case MoveDirection::Left:
        if (!(f.left > sideMoveStepTwips))
            return false;
        f.left -= sideMoveStepTwips;
        return true;
    case MoveDirection::Right:
        if (!(f.left + f.width < pictureWidth))
            return false;
        f.left += sideMoveStepTwips;
        return true;
    }
    return false;
}

double centreClickLeft(int pictureWidth, double fieldWidth)
{
    // Each half is rounded down separately: 4000 and 1501 give 2000 - 750 = 1250, not 1249.5. A
    // field wider than the picture gets a negative left edge.
    return std::floor(pictureWidth / 2.0) - std::floor(fieldWidth / 2);
}

int fieldToAdd(const LabelDocument &document, int selectedField)
{
    for (int i = firstAddedField; i < fieldCount; ++i)
        if (!document.fields[i].visible)
            return i;
    return selectedField;
}

void keepInsidePicture(TextField &field, int pictureHeight)
{
    // Only the top changes, never the height, so a field taller than the picture gets a negative
    // top.
    if (field.top > pictureHeight - field.height)
        field.top = pictureHeight - field.height;
}

namespace {

// Calls `visit` with each character of `text` (a surrogate pair as one) and whether a label
// file can hold it.
template <class Visit> void eachCharacter(QStringView text, Visit visit)
{
    for (qsizetype i = 0; i < text.size();) {
        // An unpaired surrogate counts as one character of its own, so the loop advances by at
        // least one unit and ends.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = text.mid(i, length);
        // ASCII is kept without conversion. Anything else must survive encoding and decoding
        // unchanged, and a surrogate pair is refused by its length alone.
        const bool kept = character.size() == 1
                       && (character[0].unicode() < 0x80 || decodeText(encodeText(character)) == character);
        visit(character, kept);
        i += length;
    }
}

} // namespace

QString refusedCharacters(QStringView text)
{
    QString refused;
    eachCharacter(text, [&](QStringView c, bool kept) {
        if (!kept && !refused.contains(c))
            refused += c;
    });
    return refused;
}

QString withoutRefusedCharacters(QStringView text)
{
    QString out;
    out.reserve(text.size());
    eachCharacter(text, [&](QStringView c, bool kept) {
        if (kept)
            out += c;
    });
    return out;
}

QString refusedCharactersHint(const QString &refused)
{
    // A pair takes two QChars, so the size alone would choose the plural for one such character.
    const bool one = refused.size() == 1 || (refused.size() == 2 && refused[0].isHighSurrogate());
    return one ? QStringLiteral("The character \"%1\" cannot be kept in a label file and was left out.").arg(refused)
               : QStringLiteral("The characters \"%1\" cannot be kept in a label file and were left out.").arg(refused);
}

QString selectorTooltip(int index)
{
    static const char *const tips[fieldCount] = {
        "Select First text box.",   "Select Second text box.",  "Select Third text box.",
        "Select Fourth Text Box.",  "Select Fifth Text Box.",   "Select Sixth text box.",
        "Select Seventh text box.", "Select Eighth text box.",  "Select Ninth text box."};
    return index >= 0 && index < fieldCount ? QString::fromLatin1(tips[index]) : QString();
}

int nextShownField(const LabelDocument &document, int from, int direction)
{
    const int step = direction < 0 ? -1 : 1;
    // A `from` outside the fields starts just before the first or just after the last one, so the
    // first field tried is 0 going forward and the last going back.
    int i = from < 0 || from >= fieldCount ? (step > 0 ? -1 : fieldCount) : from;
    for (int tried = 0; tried < fieldCount; ++tried) {
        // Adding fieldCount keeps the remainder from going negative when stepping back from 0. The
        // last try lands on `from` itself, so a label showing only that field returns it.
        i = (i + step + fieldCount) % fieldCount;
        if (document.fields[i].visible)
            return i;
    }
    return -1;
}

QPointF draggedPosition(QPointF start, QSizeF size, QPointF delta, bool constrained, int pictureWidth,
                        int pictureHeight)
{
    if (constrained) {
        // Equal distances count as sideways. The way set to zero then keeps its coordinate
        // exactly, without rounding or clamping.
        if (std::abs(delta.x()) >= std::abs(delta.y()))
            delta.setY(0);
        else
            delta.setX(0);
    }
    const auto along = [](double from, double by, double extent, double room) {
        const double to = std::round(from + by);
        // A move by zero leaves a box where it stood, even one already outside.
        if (by == 0)
            return from;
        // The far edge is applied first and zero last, so zero wins for a box larger than the
        // label. A box 500 wide at 100 on a label of 1000, dragged by 600, aims at 700 and stops
        // at 500.
        return std::max(0.0, std::min(to, std::floor(room - extent)));
    };
    return QPointF(along(start.x(), delta.x(), size.width(), pictureWidth),
                   along(start.y(), delta.y(), size.height(), pictureHeight));
}

} // namespace tw
