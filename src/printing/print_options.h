#pragma once

// The print options as the panel shows them: the sheet kind of the label, the chosen
// positions, the vertical offset text and the three check boxes, and how they come from and
// go back to the settings and offsets files. The panel window only draws this state.

#include "document/settings_file.h"
#include "printing/sheet_geometry.h"
#include "printing/sheet_stock.h"

#include <QList>
#include <QString>

#include <optional>

namespace tw {

// The offset box's text after an arrow press: "+n", "-n" or "0".
QString steppedOffsetText(qint64 value);
// What the box shows on opening: plain digits ("5", "-3", "0").
QString plainOffsetText(qint64 value);
// Plain digits with an optional leading "+" or "-"; anything else is not an offset.
std::optional<qint64> readOffsetText(const QString &text);

// The text shown where the grids stand when a label needs a full sheet.
QString fullSheetMessage();

class PrintOptionsState
{
public:
    // Opening for a label: the sheet kind from its height; a small or large label starts
    // with no position chosen and its own stored offset. A full-sheet label keeps the offset
    // text the box showed last ("0" the first time). The stock is the sheet of old of the
    // kind until setStock() chooses another.
    void open(double labelHeightMm, const Offsets &offsets, const Settings &settings);

    SheetKind sheetKind() const { return kind_; }
    // The sheet printed on, and how many positions it offers the label (none for the
    // full-sheet label on the sheet of old, which prints at the top of the sheet).
    const SheetStock &stock() const { return stock_; }
    void setStock(const SheetStock &stock);
    int positionCount() const { return int(cells_.size()); }
    bool gridShown() const { return positionCount() > 0; }

    bool selected(int position) const;
    void toggle(int position);
    void selectAll();
    void selectNone();
    QList<int> selection() const;

    const QString &offsetText() const { return offsetText_; }
    qint64 offset() const;
    void offsetUp();
    void offsetDown();

    bool line = false;
    bool showPrinterSetup = false;
    bool foldover = false;

    // "Print line around label" clicked: the settings keep the choice in memory at once.
    void setLine(bool on, Settings &settings);

    // What "Exit" keeps: the offset of the sheet kind shown (neither for a full sheet) and
    // whether the set-up dialog is shown.
    void storeOnExit(Offsets &offsets, Settings &settings) const;
    // What a single-position or strip print keeps besides.
    void storePrintChoices(Settings &settings) const;

private:
    void step(int by);

    SheetKind kind_ = SheetKind::Small;
    SheetStock stock_ = StockTable().legacyFor(SheetKind::Small);
    QList<bool> cells_ = QList<bool>(10, false);
    QString offsetText_ = QStringLiteral("0");
};

} // namespace tw
