/*
 * Builds the pages of a batch print from saved labels and passes them one by one to a sink.
 * composeBatch() follows the plan in order, loads each label, lets placeBatchLabel() add its items
 * to the current sheet, and closes that sheet at its last slot or at the last label. The sink's
 * answer steers the run: a refusal ends it. What happened to each label and sheet is gathered in
 * BatchComposition, with labels named by their position in the request's paths.
 */
#include "printing/batch_sheets.h"

namespace tw {

PageCanvas emptyBatchSheet()
{
    PageCanvas sheet;
    sheet.layout = PageCanvas::Layout::MultiSlot;
    sheet.size = QSizeF(batchCanvasWidth, batchCanvasHeight);
    return sheet;
}

PageCanvas emptyBatchSheet(const SheetStock &stock)
{
    PageCanvas sheet = emptyBatchSheet();
    // Sheets of old keep the size set above; for other stocks canvas and paper get the same size
    // in twips, so both must be set together.
    if (!stock.isLegacy()) {
        sheet.size = QSizeF(stock.paper.twips);
        sheet.paper.name = stock.paper.name;
        sheet.paper.twips = QSizeF(stock.paper.twips);
        sheet.paper.origin = PagePaper::Origin::PaperCorner;
    }
    return sheet;
}

void placeBatchLabel(PageCanvas &sheet, const BatchPlace &place, const BatchLabel &label, bool line)
{
    // Never another label's picture, and no texts floating on the bare paper.
    if (!label.label || label.picture.isNull())
        return;
    const LabelDocument &saved = *label.label;
    // The label box, signature box and text boxes all start from this corner, so a label moves as
    // a whole.
    const QPoint corner = batchLabelCorner(place, QSize(saved.pictureWidthTwips, saved.pictureHeightTwips));
    const QRectF box = batchLabelBox(saved, corner);

    // A saved label keeps no texture: every slot shows its background colour.
    PageItem fill;
    fill.kind = PageItemKind::Fill;
    fill.slot = place.slot;
    fill.box = box;
    fill.color = saved.backgroundColor; // 0 too: black, as the canvas shows it
    // Items are added from back to front: fill, picture, line, signature, texts. Adding the fill
    // later would put it after the picture it should lie behind.
    sheet.add(fill);

    PageItem picture;
    picture.kind = PageItemKind::Picture;
    picture.slot = place.slot;
    picture.box = box;
    picture.image = label.picture;
    sheet.add(picture);

    if (line) {
        PageItem outline;
        outline.kind = PageItemKind::Line;
        outline.slot = place.slot;
        outline.box = box;
        sheet.add(outline);
    }

    // What belongs to the label ends at its edge, so nothing of it reaches the next slot.
    if (saved.signatureShown() && !label.signature.isNull()) {
        // signatureShown() tells what the saved label wants, the null test whether its picture was
        // loaded; a label can pass the first and fail the second.
        PageItem signature;
        signature.kind = PageItemKind::Signature;
        signature.slot = place.slot;
        signature.box = batchSignatureBox(saved.signatureBox, corner);
        signature.image = label.signature;
        signature.clip = box;
        sheet.add(signature);
    }

    for (int f = 0; f < fieldCount; ++f) {
        const TextField &field = saved.fields[size_t(f)];
        if (!field.visible)
            continue;
        PageItem text;
        text.kind = PageItemKind::Text;
        text.slot = place.slot;
        // The index is that of the saved field, not a running count: with field 1 hidden, the
        // items carry 0, 2 and so on.
        text.field = f;
        text.box = batchTextBox(field, corner);
        text.clip = box;
        text.text.text = field.text;
        text.text.fontName = field.fontName;
        text.text.fontSize = field.fontSize;
        text.text.bold = field.bold;
        text.text.italic = field.italic;
        text.text.underline = field.underline;
        text.text.color = saved.textColor; // one colour for the whole label
        text.text.alignment = field.alignment;
        sheet.add(text);
    }
}

BatchComposition composeBatch(const BatchPrintRequest &request, const WorkingFolder &folder, const BatchSheetSink &sink)
{
    BatchComposition out;
    const SheetStock stock = batchStock(request);
    const int count = int(request.paths.size());
    const int sheets = batchSheetCount(request);
    const int perSheet = batchSlotsPerSheet(stock, request.kind);
    // Each entry stays false until the sink has accepted that sheet, so empty sheets and those
    // after a stop need no extra marking.
    out.sheetTaken.assign(size_t(sheets), false);

    BatchPictures pictures(folder);
    PageCanvas sheet = emptyBatchSheet(stock);
    bool anyOnSheet = false;
    const BatchPlan plan = batchPlan(request);
    for (int i = 0; i < plan.size(); ++i) {
        const BatchPlace place = plan.at(i);
        {
            // The label's own data ends here; the sheet keeps only its items.
            BatchLabel label = loadBatchLabel(request.paths[place.label], folder, pictures);
            if (label.label && !stock.isLegacy()) {
                const QSize size(label.label->pictureWidthTwips, label.label->pictureHeightTwips);
                const SheetKind kind = request.kind == SavedLabelKind::Small ? SheetKind::Small : SheetKind::Large;
                if (const QString refusal = stockRefusal(stock, kind, size); !refusal.isEmpty()) {
                    // Dropping the label sends it the way of an unreadable one: nothing is placed
                    // and its position goes to leftOut. The refusal replaces any earlier problem,
                    // which keeps to one line per label.
                    label.label.reset();
                    label.problem = QStringLiteral("%1: %2").arg(shownSavedLabelName(label.fileName), refusal);
                }
            }
            if (!label.problem.isEmpty())
                out.problems.append(label.problem);
            // This must stay the same test as the one in placeBatchLabel(), or a label could count
            // as placed while its slot is empty.
            if (label.label && !label.picture.isNull()) {
                placeBatchLabel(sheet, place, label, request.line);
                anyOnSheet = true;
                if (!label.problem.isEmpty())
                    out.withoutSignature.push_back(place.label);
            } else {
                out.leftOut.push_back(place.label);
            }
        }
        // With ten slots, five labels and a first position of 8, labels 0 and 1 take slots 8 and 9
        // and close the first sheet; labels 2 to 4 take slots 0 to 2, and label 4 closes the
        // second as the last label.
        const bool lastOfSheet = place.slot == perSheet - 1 || place.label == count - 1;
        if (!lastOfSheet)
            continue;
        if (anyOnSheet) {
            // Sheet numbers come from the plan, so a sheet with nothing on it is still counted: if
            // the second of three is empty, the sink sees 1 of 3 and then 3 of 3.
            const BatchProgress progress{place.sheet + 1, sheets, place.label + 1, count};
            if (!sink(sheet, progress)) {
                out.stopped = true;
                // Labels after this point are not loaded and do not appear in leftOut; `stopped`
                // and sheetTaken tell that they did not go out.
                break;
            }
            out.sheetTaken[size_t(place.sheet)] = true;
        }
        sheet = emptyBatchSheet(stock);
        anyOnSheet = false;
    }
    return out;
}

} // namespace tw
