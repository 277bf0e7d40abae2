/*
 * Describes label sheets in whole twips and decides which of them a label may use. builtInStocks()
 * supplies the sheets that StockTable starts with, and the table adds further ones by name.
 * fitting() and chosen() both rest on stockRefusal(), where an empty answer means the label is
 * accepted, so a list of offers and the final choice follow one rule. stickers() turns a stock's
 * grids into the boxes that position numbers refer to.
 */
#include "printing/sheet_stock.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

constexpr double mmPerInch = 25.4;
constexpr double twipsPerMm = 1440 / mmPerInch;

// Goes by way of millimetres so that built-in inch sizes and metric sizes share one rounding: 4
// inches are 101.6 mm and give 5760 twips.
int twipsFromInches(double inches)
{
    return stockTwipsFromMm(inches * mmPerInch);
}

StockLayout inches(int nx, int ny, double x0, double y0, double dx, double dy)
{
    return {nx, ny, twipsFromInches(x0), twipsFromInches(y0), twipsFromInches(dx), twipsFromInches(dy)};
}

StockLayout millimetres(int nx, int ny, double x0, double y0, double dx, double dy)
{
    return {nx, ny, stockTwipsFromMm(x0), stockTwipsFromMm(y0), stockTwipsFromMm(dx), stockTwipsFromMm(dy)};
}

StockPaper usLetter()
{
    return {QStringLiteral("US-Letter"), QSize(twipsFromInches(8.5), twipsFromInches(11))};
}

StockPaper a4()
{
    return {QStringLiteral("A4"), QSize(stockTwipsFromMm(210), stockTwipsFromMm(297))};
}

QString mmText(int twips)
{
    return QString::number(mmFromTwips(twips), 'f', 1);
}

QString sizeText(QSize twips)
{
    return QStringLiteral("%1 x %2 mm").arg(mmText(twips.width()), mmText(twips.height()));
}

// Meant for the two legacy stocks only: any value other than Small is treated as the large sheet,
// so callers test isLegacy() first.
bool takesKind(LegacyStock legacy, SheetKind kind)
{
    return legacy == LegacyStock::Small ? kind == SheetKind::Small : kind != SheetKind::Small;
}

} // namespace

// Rounds to the nearest twip rather than cutting off: 210 mm is 11905.51 twips and becomes 11906.
int stockTwipsFromMm(double mm)
{
    return int(std::lround(mm * twipsPerMm));
}

double mmFromTwips(double twips)
{
    return twips / twipsPerMm;
}

// Negative counts are taken as zero, to agree with the loops in stickers(), which then make no
// boxes. Without this, -1 by -1 would count as one sticker.
int SheetStock::count() const
{
    int n = 0;
    for (const StockLayout &layout : layouts)
        n += std::max(0, layout.nx) * std::max(0, layout.ny);
    return n;
}

QList<QRect> SheetStock::stickers() const
{
    QList<QRect> boxes;
    boxes.reserve(count());
    for (const StockLayout &layout : layouts) {
        for (int row = 0; row < layout.ny; ++row) {
            for (int column = 0; column < layout.nx; ++column)
                boxes.append(QRect(QPoint(layout.x0 + column * layout.dx, layout.y0 + row * layout.dy), sticker));
        }
    }
    // A single grid with positive steps is already in order; the sort is for several grids whose
    // rows interleave. On the small built-in sheet position 3 is row 1, column 1: left 234 + 6030
    // = 6264 twips, top 720 + 2880 = 3600. Boxes at the same corner keep the order of their grids.
    std::stable_sort(boxes.begin(), boxes.end(), [](const QRect &a, const QRect &b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    return boxes;
}

// The order matters: StockTable::legacyFor() takes the small sheet by index 0 and the large one by
// index 1.
QList<SheetStock> builtInStocks()
{
    SheetStock small;
    small.name = smallLegacyStockName;
    small.paper = usLetter();
    small.sticker = QSize(twipsFromInches(4), twipsFromInches(2));
    small.layouts = {inches(2, 5, 0.1625, 0.5, 4.1875, 2)};
    small.legacy = LegacyStock::Small;

    SheetStock large;
    large.name = largeLegacyStockName;
    large.paper = usLetter();
    large.sticker = QSize(twipsFromInches(4), twipsFromInches(3.3333));
    large.layouts = {inches(2, 3, 0.15625, 0.5, 4.1875, 3.3333)};
    large.legacy = LegacyStock::Large;

    SheetStock l7165;
    l7165.name = QStringLiteral("Avery L7165");
    l7165.paper = a4();
    l7165.sticker = QSize(stockTwipsFromMm(99.1), stockTwipsFromMm(67.7));
    l7165.layouts = {millimetres(2, 4, 4.67, 13.04, 101.64, 67.73)};

    SheetStock l7169;
    l7169.name = QStringLiteral("Avery L7169");
    l7169.paper = a4();
    l7169.sticker = QSize(stockTwipsFromMm(99.1), stockTwipsFromMm(139.0));
    l7169.layouts = {millimetres(2, 2, 5.01, 7.06, 101.5, 139.0)};

    return {small, large, l7165, l7169};
}

QString stockRefusal(const SheetStock &stock, SheetKind kind, QSize labelTwips)
{
    // A legacy sheet is judged by the sheet kind alone; the label's measures are not looked at.
    if (stock.isLegacy()) {
        if (takesKind(stock.legacy, kind))
            return {};
        return stock.legacy == LegacyStock::Small
                 ? QStringLiteral("The sheet \"%1\" takes small labels only (up to 50 mm high).").arg(stock.name)
                 : QStringLiteral("The sheet \"%1\" takes labels higher than 50 mm only.").arg(stock.name);
    }
    // The label is not turned to make it fit, and one exactly as large as the sticker is accepted.
    if (labelTwips.width() <= stock.sticker.width() && labelTwips.height() <= stock.sticker.height())
        return {};
    return QStringLiteral("The label (%1) is larger than the stickers of the sheet \"%2\" (%3).")
        .arg(sizeText(labelTwips), stock.name, sizeText(stock.sticker));
}

int positionsOffered(const SheetStock &stock, SheetKind kind)
{
    if (stock.legacy == LegacyStock::Large && kind == SheetKind::Full)
        return 0;
    return stock.count();
}

StockTable::StockTable() : stocks_(builtInStocks()) {}

// The built-in stocks are put in first by the other constructor. find() also sees the stocks
// appended in this loop, so of two equal names within `more` the first stays.
StockTable::StockTable(const QList<SheetStock> &more) : StockTable()
{
    for (const SheetStock &stock : more) {
        if (!find(stock.name))
            stocks_.append(stock);
    }
}

// The pointer leads into the table's own list, so it must not be kept longer than the table. The
// same holds for what legacyFor(), fitting() and chosen() return.
const SheetStock *StockTable::find(const QString &name) const
{
    for (const SheetStock &stock : stocks_) {
        if (stock.name == name)
            return &stock;
    }
    return nullptr;
}

const SheetStock &StockTable::legacyFor(SheetKind kind) const
{
    // The built-in stocks come first and cannot be replaced, so both are always there.
    return stocks_[kind == SheetKind::Small ? 0 : 1];
}

QList<const SheetStock *> StockTable::fitting(SheetKind kind, QSize labelTwips) const
{
    // The list is never empty, since the legacy sheet goes in unconditionally. The loop skips
    // legacy stocks, so it is not listed twice.
    QList<const SheetStock *> out{&legacyFor(kind)};
    for (const SheetStock &stock : stocks_) {
        if (!stock.isLegacy() && stockRefusal(stock, kind, labelTwips).isEmpty())
            out.append(&stock);
    }
    return out;
}

// A name that is unknown, or whose sheet refuses this label, falls back silently to the legacy
// sheet, so the caller gets a usable stock in each case.
const SheetStock &StockTable::chosen(const QString &name, SheetKind kind, QSize labelTwips) const
{
    const SheetStock *stock = find(name);
    if (stock && stockRefusal(*stock, kind, labelTwips).isEmpty())
        return *stock;
    return legacyFor(kind);
}

QString stockChoiceKey(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Small:
        return QStringLiteral("smallSheetStock");
    case SheetKind::Large:
        return QStringLiteral("largeSheetStock");
    case SheetKind::Full:
        break;
    }
    return QStringLiteral("fullSheetStock");
}

QString stockListLine(const SheetStock &stock)
{
    const QString paper = stock.paper.name.compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("Other (%1)").arg(sizeText(stock.paper.twips))
                            : stock.paper.name;
    return QStringLiteral("%1\t%2\t%3\t%4").arg(stock.name, paper, sizeText(stock.sticker)).arg(stock.count());
}

} // namespace tw
