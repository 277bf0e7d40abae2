#pragma once

// The three print jobs as pages: which job "Print Now" runs for a selection, and the page
// each job composes. The waits, dialogs and messages around them are the controller's.

#include "printing/page_canvas.h"
#include "printing/sheet_geometry.h"

#include <QList>
#include <QString>

namespace tw {

enum class PrintJobKind {
    NoSelection, // a grid is shown and nothing is chosen: nothing prints
    Single,      // one position, or a full-sheet label at position 0
    Multi,       // the same label at every chosen position of one sheet
};

struct PrintJobChoice
{
    PrintJobKind kind = PrintJobKind::NoSelection;
    int position = 0; // the single position
};

PrintJobChoice choosePrintJob(SheetKind kind, const QList<int> &selectedPositions);

inline QString noLocationMessage()
{
    return QStringLiteral("You must select a 'location' on the page to print the label.");
}

struct PrintChoices
{
    qint64 offset = 0;
    bool line = false;
    bool foldover = false;
    // The shifted large positions (the configured switch, or author mode).
    bool shiftedLargeSheet = false;
};

// One label on a page of its own at `position`: the texture stretched over the label, a space
// after every text, the line and the foldover strips as chosen.
PageCanvas composeSinglePosition(const LabelParts &label, SheetKind kind, int position, const PrintChoices &choices);

// The label at each of `positions` (ascending, each in its own slot). Textures are drawn at
// their own size from each label's corner and cut off at the label; small labels get a space
// after every text, large ones none. No foldover strips.
PageCanvas composeMultiPosition(const LabelParts &label, SheetKind kind, QList<int> positions, const PrintChoices &choices);

// One label on a page one label high, 4100 twips from the left at the top of the strip,
// whatever the vertical offset: moving it down would only cut it off at the strip's end.
PageCanvas composeStrip(const LabelParts &label, const PrintChoices &choices);

} // namespace tw
