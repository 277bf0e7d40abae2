/*
 * Turns a label into the text lines of a saved label file and back, and moves such a label between
 * its file and the editor's session. Saving takes the session's document as a SavedLabel, composes
 * its lines and writes them under a name built from the template and the first two fields. Opening
 * reads the lines by fixed position, checks them, and either applies the result to a session,
 * refitting the fields, or makes a separate document with the fields as stored. Writer and reader
 * share no table of the layout, so a change to the order of lines in one must be made in the other
 * too.
 */
#include "printing/saved_label_file.h"

#include "document/label_painter.h"
#include "document/template_files.h"
#include "document/template_loader.h"
#include "document/value_forms.h"
#include "document/working_folder.h"
#include "printing/saved_label_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

// Gives the lines of a file by their number, counted from 1. No number is checked against the
// count, so the caller must compare `count()` first, as readSavedLabel does before the fields and
// again before the signature.
class Lines
{
public:
    explicit Lines(const QByteArray &bytes) : lines_(splitLineViews(bytes)) {}
    int count() const { return int(lines_.size()); }
    QByteArrayView at(int lineNo) const { return lines_[lineNo - 1]; }
    std::optional<double> number(int lineNo) const { return parseNumber(at(lineNo)); }
    std::optional<qint64> whole(int lineNo) const { return parseWhole(at(lineNo)); }
    std::optional<bool> flag(int lineNo) const { return parseFlag(at(lineNo)); }

private:
    // Views into the bytes given to the constructor, not copies: those bytes must outlive this
    // object.
    QList<QByteArrayView> lines_;
};

// Box width, box height, text colour and background colour, in this order, before the first field.
constexpr int headerLines = 4;

// Far more than 126 lines of the longest texts: a file larger than this is no saved label,
// and is not read into memory.
constexpr qint64 largestSavedLabelBytes = 4 * 1024 * 1024;

} // namespace

SavedLabelKind savedLabelKind(double heightMm)
{
    // A height of exactly 50 still counts as small.
    return heightMm <= 50 ? SavedLabelKind::Small : SavedLabelKind::Large;
}

QString savedLabelFolderName(SavedLabelKind kind)
{
    return kind == SavedLabelKind::Small ? WorkingFolder::smallLabelsName() : WorkingFolder::largeLabelsName();
}

QString savedLabelFolder(const WorkingFolder &folder, SavedLabelKind kind)
{
    return kind == SavedLabelKind::Small ? folder.smallLabels() : folder.largeLabels();
}

QString cleanedNamePart(const QString &text)
{
    static const QString refused = QStringLiteral("\"\\/:?*<>");
    QString out = text;
    // The text keeps its length, as each refused character is exchanged for one dot: "A/B" becomes
    // "A.B", and a CR LF between A and B gives "A..B". A CR at the very end becomes a single dot,
    // and an LF without a CR before it stays.
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] == QLatin1Char('\r')) {
            out[i] = QLatin1Char('.');
            if (i + 1 < out.size())
                out[++i] = QLatin1Char('.');
        } else if (refused.contains(out[i])) {
            out[i] = QLatin1Char('.');
        }
    }
    return out;
}

QString savedLabelFileName(const QString &templateName, const QString &catalogue, const QString &title)
{
    return templateName + savedLabelSeparator + cleanedNamePart(catalogue) + savedLabelSeparator + cleanedNamePart(title);
}

QString templateOfSavedLabel(const QString &fileName)
{
    const qsizetype at = fileName.indexOf(savedLabelSeparator);
    return at < 0 ? fileName : fileName.left(at);
}

// Writes the four header lines, then thirteen lines for each field, then five for a signature if
// there is one. readSavedLabel finds each value by counting lines, so no value may be left out,
// not even for a hidden or empty field.
QByteArray composeSavedLabel(const SavedLabel &label)
{
    LineWriter out;
    out.decimal(label.boxWidthTwips).decimal(label.boxHeightTwips);
    // Colours are whole numbers: the double-precision colour line still holds only digits.
    out.whole(label.textColor).whole(label.backgroundColor);
    for (int i = 0; i < fieldCount; ++i) {
        const TextField &f = label.fields[i];
        out.decimal(f.top).decimal(f.left).decimal(f.width).decimal(f.height).decimal(f.fontSize);
        out.flag(f.bold).flag(f.italic).flag(f.underline);
        out.text(f.fontName);
        // A line break inside the text would shift all the lines after it, so it is stored as "~".
        // The replacement works on a copy because the label is const.
        out.text(QString(f.text).replace(QStringLiteral("\r\n"), QStringLiteral("~")));
        out.flag(f.visible);
        out.whole(f.alignment);
        out.flag(label.centred[i]);
    }
    if (label.signature) {
        const SavedSignature &s = *label.signature;
        // The file comes first and left before top, whereas a field has top before left.
        out.text(s.file);
        out.decimal(s.left).decimal(s.top).decimal(s.width).decimal(s.height);
    }
    return out.bytes();
}

QString shownSavedLabelName(const QString &fileName)
{
    return QString(fileName).replace(savedLabelSeparator, QStringLiteral(" | "));
}

std::optional<SavedLabel> readSavedLabel(const QByteArray &bytes, QString *error)
{
    const Lines in(bytes);
    auto fail = [&](const QString &why) -> std::optional<SavedLabel> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Checked before any line is asked for, since Lines does not check its numbers. With 4 header
    // lines and 13 to a field, 121 lines hold nine fields.
    if (in.count() < savedLabelLineCount)
        return fail(QStringLiteral("the file has %1 lines, not %2").arg(in.count()).arg(savedLabelLineCount));
    SavedLabel label;
    const auto w = in.number(1), h = in.number(2);
    const auto text = in.whole(3), back = in.whole(4);
    if (!w || !h || !text || !back)
        return fail(QStringLiteral("the label size or colours cannot be read"));
    // The loader's rule for a label's size, in twips: a box of no size or larger than any
    // sheet is no label (and would not fit the window's whole numbers).
    if (!isUsableLabelSize(*w / twipsPerMm) || !isUsableLabelSize(*h / twipsPerMm))
        return fail(QStringLiteral("its label size, %1 x %2 twips, is none or larger than %3 mm")
                        .arg(*w)
                        .arg(*h)
                        .arg(largestLabelMm));
    label.boxWidthTwips = *w;
    label.boxHeightTwips = *h;
    label.textColor = *text;
    label.backgroundColor = *back;
    for (int i = 0; i < fieldCount; ++i) {
        const int first = headerLines + 1 + i * savedLabelFieldLines;
        const auto top = in.number(first), left = in.number(first + 1), width = in.number(first + 2),
                   height = in.number(first + 3), size = in.number(first + 4);
        const auto bold = in.flag(first + 5), italic = in.flag(first + 6), underline = in.flag(first + 7);
        const auto visible = in.flag(first + 10), centred = in.flag(first + 12);
        const auto alignment = in.whole(first + 11);
        // One unreadable value refuses the whole file, so a caller never gets a label with some
        // fields missing. The message counts fields from 1.
        if (!top || !left || !width || !height || !size || !bold || !italic || !underline || !visible || !alignment
            || !centred)
            return fail(QStringLiteral("field %1 cannot be read").arg(i + 1));
        TextField &f = label.fields[i];
        f.top = *top;
        f.left = *left;
        f.width = *width;
        f.height = *height;
        f.fontSize = clampedPointSize(*size);
        f.bold = *bold;
        f.italic = *italic;
        f.underline = *underline;
        f.fontName = wholeLineText(in.at(first + 8));
        f.text = decodeText(in.at(first + 9)).replace(QLatin1Char('~'), QStringLiteral("\r\n"));
        f.visible = *visible;
        // An alignment that is a whole number but not 0, 1 or 2 does not refuse the file; the
        // field is aligned left instead.
        f.alignment = (*alignment >= 0 && *alignment <= 2) ? int(*alignment) : int(Alignment::Left);
        label.centred[i] = *centred;
    }
    // The signature lines are optional; a file cut off inside them prints without one.
    if (in.count() >= signedSavedLabelLineCount) {
        const int first = savedLabelLineCount + 1;
        const QString file = wholeLineText(in.at(first));
        const auto left = in.number(first + 1), top = in.number(first + 2), width = in.number(first + 3),
                   height = in.number(first + 4);
        // An empty file name or an unreadable number drops only the signature; the label itself is
        // still returned.
        if (!file.isEmpty() && left && top && width && height)
            label.signature = SavedSignature {file, *left, *top, *width, *height};
    }
    return label;
}

std::optional<SavedLabel> readSavedLabelFile(const QString &path, QString *error)
{
    auto fail = [&](const QString &why) -> std::optional<SavedLabel> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // The saved-label writers replace a file whole, so its size is its length.
    qint64 over = 0;
    QString why;
    const std::optional<QByteArray> bytes = readWholeFile(path, largestSavedLabelBytes, &over, &why);
    // `over` is asked before `bytes`, so that a file beyond the limit gets its own message. A
    // positive value is shown as the file's size; a negative one says only that the limit was
    // passed.
    if (over > 0)
        return fail(QStringLiteral("the file has %1 bytes, more than any saved label").arg(over));
    if (over < 0)
        return fail(QStringLiteral("the file is larger than any saved label"));
    if (!bytes)
        return fail(why);
    return readSavedLabel(*bytes, error);
}

SavedLabel savedLabelFromSession(const LabelSession &session, const WorkingFolder &folder)
{
    const LabelDocument &doc = session.document();
    SavedLabel label;
    label.boxWidthTwips = doc.pictureWidthTwips;
    label.boxHeightTwips = doc.pictureHeightTwips;
    label.textColor = doc.textColor;
    label.backgroundColor = doc.backgroundColor;
    label.fields = doc.fields;
    label.centred = doc.fieldCentred;
    if (doc.signatureShown()) {
        // The document may hold a bare file name. The saved label gets the path in the working
        // folder instead, while the session's document keeps its own.
        QString file = doc.signatureFile;
        if (QFileInfo(file).isRelative())
            file = folder.signature(file);
        const SignatureBox &box = doc.signatureBox;
        label.signature = SavedSignature {file, box.left, box.top, box.width, box.height};
    }
    return label;
}

namespace {

// The saved label's box and colours, as the document holds them.
void takeBoxAndColours(const SavedLabel &label, LabelDocument &doc)
{
    // A label made in memory is held to the reader's size rule too: beyond it the whole
    // number of twips would not hold it.
    const double largest = std::floor(twipsPerMm * largestLabelMm);
    // Fractions are cut off, negative values become 0, and NaN or infinity gives 0 because
    // converting either to int is undefined. For example, 1234.9 is held as 1234.
    const auto twips = [&](double value) { return std::isfinite(value) ? int(std::clamp(value, 0.0, largest)) : 0; };
    doc.pictureWidthTwips = twips(label.boxWidthTwips);
    doc.pictureHeightTwips = twips(label.boxHeightTwips);
    doc.width = LabelSize {label.boxWidthTwips / twipsPerMm, std::nullopt};
    doc.height = LabelSize {label.boxHeightTwips / twipsPerMm, std::nullopt};
    doc.textColor = label.textColor;
    doc.backgroundColor = label.backgroundColor;
}

SignatureBox signatureBoxOf(const SavedSignature &signature)
{
    return SignatureBox {signature.left, signature.top, signature.width, signature.height};
}

} // namespace

LabelDocument labelOfSavedLabel(const SavedLabel &label)
{
    // Starts from a fresh document, so nothing of an open session gets in; applySavedLabel starts
    // from the session's document instead.
    LabelDocument doc;
    takeBoxAndColours(label, doc);
    doc.fields = label.fields;
    doc.fieldCentred = label.centred;
    if (label.signature) {
        doc.signatureFile = label.signature->file;
        doc.signatureBox = signatureBoxOf(*label.signature);
    }
    return doc;
}

std::optional<QString> resolveSignaturePath(const QString &savedPath, const WorkingFolder &folder)
{
    if (savedPath.isEmpty())
        return std::nullopt;
    // The path as saved wins when it is a file here; the search by name below is only for when it
    // is not.
    if (QFileInfo(savedPath).isFile())
        return savedPath;
    QString name = savedPath;
    // Both separators are looked for on every system, since the path may come from another one:
    // "C:\art\s.bmp" gives "s.bmp". With neither present the cut is -1, and `mid(0)` keeps the
    // whole name.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    name = name.mid(cut + 1);
    // A path ending in a separator leaves no name, and "." or ".." would point at a folder rather
    // than a picture.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    const QString local = folder.signature(name);
    if (QFileInfo(local).isFile())
        return local;
    return std::nullopt;
}

AppliedSavedLabel applySavedLabel(const SavedLabel &label, LabelSession &session, const WorkingFolder &folder,
                                  bool authorMode)
{
    AppliedSavedLabel applied;
    // All changes are made on a copy that is handed to the session once at the end. What a saved
    // label does not carry keeps the value the session's document had.
    LabelDocument doc = session.document();
    takeBoxAndColours(label, doc);
    for (int i = 0; i < fieldCount; ++i) {
        TextField f = label.fields[i];
        // The font is exchanged before the field is fitted, so that the fit measures the text in
        // the font it will be shown in.
        if (authorMode && f.fontName == QLatin1String("NewsGoth BT"))
            f.fontName = QStringLiteral("Arial");
        // A field sizes itself to its text; the stored width and height are not used.
        fitFieldToText(f);
        doc.fields[i] = f;
        doc.fieldCentred[i] = label.centred[i];
        // Must follow the fit, since it needs the new width. Both halves are rounded down: a field
        // 1000 wide in a box of 3001 gets left = 1500 - 500 = 1000. A hidden field keeps its
        // stored left, though its centring flag is still taken over.
        if (f.visible && label.centred[i])
            doc.fields[i].left = std::floor(label.boxWidthTwips / 2) - std::floor(f.width / 2);
    }
    if (label.signature) {
        if (const auto path = resolveSignaturePath(label.signature->file, folder)) {
            doc.signatureFile = *path;
            doc.signatureBox = signatureBoxOf(*label.signature);
            applied.signatureRestored = true;
        }
    }
    // Without this the signature of the document that was open before would stay on the opened
    // label.
    if (!applied.signatureRestored)
        doc.signatureFile.clear();
    session.replace(doc);
    return applied;
}

QStringList savedLabelNames(const QString &folder)
{
    // One listing and one order for the window, the batch and the sample copies.
    return savedLabelList(folder).fileNames();
}

SaveForLaterResult saveForLater(LabelSession &session, const WorkingFolder &folder)
{
    EditorState &ed = session.editor;
    // A save that fails changes nothing: the label stays one opened from a saved label.
    const bool wasEditing = ed.editingSavedLabel;
    ed.editingSavedLabel = false;
    session.clearSelection();

    SaveForLaterResult result;
    // Ends a save that did not work, putting the editing flag back. An empty `why` keeps the error
    // already in the result, which is how the file writer's own reason gets through.
    auto failed = [&](const QString &why) {
        ed.editingSavedLabel = wasEditing;
        if (!why.isEmpty())
            result.error = why;
        return result;
    };
    const SavedLabelKind kind = savedLabelKind(session.document().height.mm);
    const QString name = savedLabelFileName(ed.currentTemplate, session.document().fields[0].text,
                                            session.document().fields[1].text);
    const QString labels = savedLabelFolder(folder, kind);
    // Filled in before the checks, so that a failed result can also say where the label would have
    // gone.
    result.path = labels + QLatin1Char('/') + name;
    // The template name goes into the file name uncleaned, unlike the two texts, so a "/" in it
    // would lead the path into another folder.
    if (ed.currentTemplate.isEmpty() || ed.currentTemplate.contains(QLatin1Char('/')))
        return failed(QStringLiteral("no template is loaded"));
    if (!QDir().mkpath(labels))
        return failed(QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(labels)));
    // The file is replaced whole or not at all: an earlier save under this name, the one
    // being edited included, stays as it was when the new one cannot be written.
    if (!writeFileAtomically(result.path, composeSavedLabel(savedLabelFromSession(session, folder)),
                             &result.error))
        return failed({});
    // Reached only once the file is written, so the result and the mark never announce a save that
    // failed.
    result.saved = true;
    session.setSavedForLaterMark(true);
    return result;
}

} // namespace tw
