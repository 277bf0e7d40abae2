#pragma once

// The three print jobs as pages: which job "Print Now" runs for a selection, and the page
// each job composes. The waits, dialogs and messages around them are the controller's.

#include "printing/page_canvas.h"
#include "printing/sheet_geometry.h"
#include "printing/sheet_stock.h"

#include <QList>
#include <QPoint>
#include <QPointF>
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

// The positions offered are those of the stock (printing/sheet_stock.h: positionsOffered);
// without a stock, those of the sheet of old of the kind.
PrintJobChoice choosePrintJob(const SheetStock &stock, SheetKind kind, const QList<int> &selectedPositions);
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
    // The output's measured correction for the stock, in twips right and down
    // (printing/calibration_file.h: calibrationFor).
    QPoint calibration;
};

// The label's size in twips: its picture's, which the box on the page takes.
QSize labelSizeOf(const LabelDocument &doc);

// Where the label's box stands on the page at `position` of `stock`: on the sheets of old as
// they always stood (the vertical offset applied, the shifted large positions when asked);
// on any other stock centred in the sticker, moved up by the vertical offset. The correction
// is added last.
QPointF labelCornerOnStock(const SheetStock &stock, SheetKind kind, QSize labelTwips, int position,
                           const PrintChoices &choices, bool shifted = false);

// One label on a page of its own at `position`: the texture stretched over the label, a space
// after every text, the line and the foldover strips as chosen.
// On a stock other than those of old the page is the stock's paper, origin at its corner.
PageCanvas composeSinglePosition(const LabelParts &label, const SheetStock &stock, SheetKind kind, int position,
                                 const PrintChoices &choices);
PageCanvas composeSinglePosition(const LabelParts &label, SheetKind kind, int position, const PrintChoices &choices);

// The label at each of `positions` (ascending, each in its own slot), the texture stretched
// over each label as on a page of its own; small labels get a space after every text, large
// ones none. No foldover strips.
PageCanvas composeMultiPosition(const LabelParts &label, const SheetStock &stock, SheetKind kind, QList<int> positions,
                                const PrintChoices &choices);
PageCanvas composeMultiPosition(const LabelParts &label, SheetKind kind, QList<int> positions, const PrintChoices &choices);

// One label on a page one label high, 4100 twips from the left at the top of the strip,
// whatever the vertical offset: moving it down would only cut it off at the strip's end.
PageCanvas composeStrip(const LabelParts &label, const PrintChoices &choices);

} // namespace tw
