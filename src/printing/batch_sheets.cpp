#include "printing/batch_sheets.h"

namespace tw {

PageCanvas emptyBatchSheet()
{
    PageCanvas sheet;
    sheet.layout = PageCanvas::Layout::MultiSlot;
    sheet.size = QSizeF(batchCanvasWidth, batchCanvasHeight);
    return sheet;
}

void placeBatchLabel(PageCanvas &sheet, const BatchPlace &place, const BatchLabel &label, bool line)
{
    // Never another label's picture, and no texts floating on the bare paper.
    if (!label.label || label.picture.isNull())
        return;
    const LabelDocument &saved = *label.label;
    const QRectF box = batchLabelBox(saved, place.corner);

    // A saved label keeps no texture: every slot shows its background colour.
    PageItem fill;
    fill.kind = PageItemKind::Fill;
    fill.slot = place.slot;
    fill.box = box;
    fill.color = shownBackgroundColor(saved.backgroundColor);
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

    if (saved.signatureShown() && !label.signature.isNull()) {
        PageItem signature;
        signature.kind = PageItemKind::Signature;
        signature.slot = place.slot;
        signature.box = batchSignatureBox(saved.signatureBox, place.corner);
        signature.image = label.signature;
        sheet.add(signature);
    }

    for (int f = 0; f < fieldCount; ++f) {
        const TextField &field = saved.fields[size_t(f)];
        if (!field.visible)
            continue;
        PageItem text;
        text.kind = PageItemKind::Text;
        text.slot = place.slot;
        text.field = f;
        text.box = batchTextBox(field, place.corner);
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
    const int count = int(request.paths.size());
    const int sheets = batchSheetCount(request.kind, count);
    const int perSheet = batchSlotsPerSheet(request.kind);
    out.sheetTaken.assign(size_t(sheets), false);

    BatchPictures pictures(folder);
    PageCanvas sheet = emptyBatchSheet();
    bool anyOnSheet = false;
    for (const BatchPlace &place : planBatch(request.kind, count, request.offset)) {
        {
            // The label's own data ends here; the sheet keeps only its items.
            const BatchLabel label = loadBatchLabel(request.paths[place.label], folder, pictures);
            if (!label.problem.isEmpty())
                out.problems.append(label.problem);
            if (label.label && !label.picture.isNull()) {
                placeBatchLabel(sheet, place, label, request.line);
                anyOnSheet = true;
                if (!label.problem.isEmpty())
                    out.withoutSignature.push_back(place.label);
            } else {
                out.leftOut.push_back(place.label);
            }
        }
        const bool lastOfSheet = place.slot == perSheet - 1 || place.label == count - 1;
        if (!lastOfSheet)
            continue;
        if (anyOnSheet) {
            const BatchProgress progress{place.sheet + 1, sheets, place.label + 1, count};
            if (!sink(sheet, progress)) {
                out.stopped = true;
                break;
            }
            out.sheetTaken[size_t(place.sheet)] = true;
        }
        sheet = emptyBatchSheet();
        anyOnSheet = false;
    }
    return out;
}

} // namespace tw
