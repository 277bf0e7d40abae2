#pragma once

// Sheet stocks: the sheets of adhesive labels a label is printed on, as data. A stock is a
// paper (its name and size) with stickers of one size laid out in one or more grids
// `nx, ny, x0, y0, dx, dy` measured from the paper's top-left corner, as gLabels' template
// files describe them. Every length is held in twips (mm x 1440 / 25.4, rounded).
//
// Positions are numbered from 0 row by row from the top, left to right within a row (sorted
// by top, then by left), across all the grids of a stock, so that several grids can describe
// uneven rows.
//
// Two stocks are the sheets the program has always printed on: "Avery 8253" (ten small
// labels) and "Avery 8254" (six large ones, and the full-sheet label). They keep their own
// placing rules (printing/sheet_geometry.h, printing/batch_geometry.h) and their outlines
// serve only the calibration sheet. On every other stock a label is centred in its sticker,
// the page's origin is the paper's corner on printers and PDFs alike, and a label larger than
// the sticker is refused.

#include "printing/sheet_geometry.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

// A sheet's lengths: mm x 1440 / 25.4, rounded to the nearest twip (a label's own size
// follows the canvas's rule in platform/units.h instead).
int stockTwipsFromMm(double mm);
double mmFromTwips(double twips);

struct StockLayout
{
    int nx = 1;
    int ny = 1;
    int x0 = 0; // twips from the paper's left edge to the first sticker's
    int y0 = 0; // twips from the paper's top edge
    int dx = 0; // twips from one sticker's left edge to the next one's
    int dy = 0;

    bool operator==(const StockLayout &) const = default;
};

struct StockPaper
{
    // The paper's name as gLabels spells it ("US-Letter", "A4"), or "Other" for a size given
    // by its measures.
    QString name;
    QSize twips;

    bool operator==(const StockPaper &) const = default;
};

// Which of the sheets of old a stock is.
enum class LegacyStock { None, Small, Large };

struct SheetStock
{
    QString name; // "Avery L7165": the maker and the part, one space between
    StockPaper paper;
    QSize sticker; // twips
    QList<StockLayout> layouts;
    LegacyStock legacy = LegacyStock::None;
    // The file it was read from; empty for a stock built into the program.
    QString source;

    // How many stickers the sheet holds.
    int count() const;
    // The stickers' boxes in twips from the paper's top-left corner, in position order.
    QList<QRect> stickers() const;
    bool isLegacy() const { return legacy != LegacyStock::None; }

    bool operator==(const SheetStock &) const = default;
};

inline const QString smallLegacyStockName = QStringLiteral("Avery 8253");
inline const QString largeLegacyStockName = QStringLiteral("Avery 8254");

// The stocks built into the program: the two of old first (small, large), then "Avery L7165"
// and "Avery L7169" (A4).
QList<SheetStock> builtInStocks();

// Whether a label of `kind` and `labelTwips` (its picture's width and height) may be printed on `stock`: empty when it may, else the
// message that says why not. The stock of old of the label's sheet kind takes every such label
// ("Avery 8253" the small ones, "Avery 8254" the large and the full-sheet ones) and no other;
// any other stock takes a label no larger than its sticker.
QString stockRefusal(const SheetStock &stock, SheetKind kind, QSize labelTwips);

// How many positions a print on `stock` offers a label of `kind`: none for the full-sheet
// label on the large sheet of old (it prints at the top of the sheet), the sticker count
// otherwise.
int positionsOffered(const SheetStock &stock, SheetKind kind);

// Every stock the program knows: the built-in ones first, then those read from files in the
// order they were read. Names are unique: a later stock of a name already known is not added.
class StockTable
{
public:
    // The built-in stocks only.
    StockTable();
    // The built-in stocks and then `more`, each whose name is new.
    explicit StockTable(const QList<SheetStock> &more);

    const QList<SheetStock> &stocks() const { return stocks_; }
    // The stock of that name (exactly as spelt), or nothing.
    const SheetStock *find(const QString &name) const;
    // The stock of old for the sheet kind: "Avery 8253" for small labels, "Avery 8254" for
    // large and full-sheet ones.
    const SheetStock &legacyFor(SheetKind kind) const;
    // The stocks a label may be printed on: the one of old for its kind first, then every
    // other whose sticker holds it, in table order.
    QList<const SheetStock *> fitting(SheetKind kind, QSize labelTwips) const;
    // The stock a print uses: the one named when it is known and takes the label, else the
    // one of old for the kind.
    const SheetStock &chosen(const QString &name, SheetKind kind, QSize labelTwips) const;

private:
    QList<SheetStock> stocks_;
};

// The key in choices.ini (document/choices_file.h) under which the stock last chosen for a
// sheet kind is kept: "smallSheetStock", "largeSheetStock", "fullSheetStock".
QString stockChoiceKey(SheetKind kind);

// How a stock is shown in a list and in `tarnwick-batch sheets`: name, paper, sticker size in
// mm and count, separated by tabs ("Avery L7165\tA4\t99.1 x 67.7 mm\t8").
QString stockListLine(const SheetStock &stock);

} // namespace tw
