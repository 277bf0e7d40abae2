#pragma once

// The sheets of a batch print, composed one at a time: each selected saved label goes into the
// next slot of the sheet with its own picture, colours, texts and signature, and a full sheet is
// handed on before the next one is begun. Nothing of a label is kept once its sheet has gone,
// so a batch of ten thousand labels needs no more memory than one of ten.

#include "document/working_folder.h"
#include "printing/batch_geometry.h"
#include "printing/batch_labels.h"
#include "printing/batch_rules.h"
#include "printing/page_canvas.h"

#include <functional>

namespace tw {

// A white ten-slot page as wide as the print-options panel's and as high as the saved-label
// window it once was; on a stock other than those of old, the stock's paper from its corner.
PageCanvas emptyBatchSheet();
PageCanvas emptyBatchSheet(const SheetStock &stock);

// One saved label in its slot: the background fill and the template picture over the label
// box, the line around it when asked, its signature, and the fields it shows, all in the
// label's text colour, each cut at the label's box. A label that could not be read (no label
// or no picture) leaves the slot empty.
void placeBatchLabel(PageCanvas &sheet, const BatchPlace &place, const BatchLabel &label, bool line);

struct BatchProgress
{
    int sheet = 0;  // the sheet just composed, from 1
    int sheets = 0; // how many the batch fills
    int labelsDone = 0;
    int labels = 0;
};

// Takes one full (or the last) sheet; false when the job it goes to has failed, which stops
// the batch.
using BatchSheetSink = std::function<bool(const PageCanvas &sheet, const BatchProgress &progress)>;

struct BatchComposition
{
    // Per sheet of planBatch(): it was handed to the sink and the sink took it. A sheet on
    // which no label could be composed is not handed on: there is nothing to print on it.
    std::vector<bool> sheetTaken;
    std::vector<int> leftOut;
    std::vector<int> withoutSignature;
    QStringList problems;
    bool stopped = false; // the sink refused a sheet
};

// A label larger than the stickers of a stock other than those of old is left out, its
// problem naming both sizes.
BatchComposition composeBatch(const BatchPrintRequest &request, const WorkingFolder &folder,
                              const BatchSheetSink &sink);

} // namespace tw
