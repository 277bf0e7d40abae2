#include "printing/sheet_stock.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

const SheetStock &stock(const StockTable &table, const char *name)
{
    const SheetStock *found = table.find(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    static const SheetStock none;
    return found ? *found : none;
}

} // namespace

TEST(SheetStock, TwipsAreMillimetresTimes1440Over254Rounded)
{
    EXPECT_EQ(stockTwipsFromMm(25.4), 1440);
    EXPECT_EQ(stockTwipsFromMm(210), 11906); // 11905.51
    EXPECT_EQ(stockTwipsFromMm(297), 16838); // 16837.80
    EXPECT_EQ(stockTwipsFromMm(4.67), 265);  // 264.76
    EXPECT_EQ(stockTwipsFromMm(-1.0), -57);  // -56.69
}

// The built-in A4 stocks as their makers measure them: paper, stickers and every position,
// numbered row by row from the top.
TEST(SheetStock, A4StocksPositionsAndPaper)
{
    const StockTable table;
    const SheetStock &l7165 = stock(table, "Avery L7165");
    EXPECT_EQ(l7165.paper, (StockPaper{QStringLiteral("A4"), QSize(11906, 16838)}));
    EXPECT_EQ(l7165.sticker, QSize(5618, 3838)); // 99.1 x 67.7 mm
    EXPECT_EQ(l7165.count(), 8);
    const QList<QRect> s = l7165.stickers();
    ASSERT_EQ(s.size(), 8);
    // x0 4.67 mm, y0 13.04 mm, dx 101.64 mm, dy 67.73 mm
    EXPECT_EQ(s[0].topLeft(), QPoint(265, 739));
    EXPECT_EQ(s[1].topLeft(), QPoint(265 + 5762, 739));
    EXPECT_EQ(s[2].topLeft(), QPoint(265, 739 + 3840));
    EXPECT_EQ(s[7].topLeft(), QPoint(265 + 5762, 739 + 3 * 3840));
    EXPECT_LE(s[7].bottom(), l7165.paper.twips.height());

    const SheetStock &l7169 = stock(table, "Avery L7169");
    EXPECT_EQ(l7169.paper.name, QStringLiteral("A4"));
    EXPECT_EQ(l7169.sticker, QSize(5618, 7880)); // 99.1 x 139.0 mm
    const QList<QRect> b = l7169.stickers();
    ASSERT_EQ(b.size(), 4);
    EXPECT_EQ(b[0].topLeft(), QPoint(284, 400)); // 5.01 mm, 7.06 mm
    EXPECT_EQ(b[3].topLeft(), QPoint(284 + 5754, 400 + 7880));
}

// The sheets of old, with their real sticker outlines (US Letter).
TEST(SheetStock, LegacyStocksOutlines)
{
    const StockTable table;
    const SheetStock &small = table.legacyFor(SheetKind::Small);
    EXPECT_EQ(small.name, QStringLiteral("Avery 8253"));
    EXPECT_EQ(small.legacy, LegacyStock::Small);
    EXPECT_EQ(small.paper, (StockPaper{QStringLiteral("US-Letter"), QSize(12240, 15840)}));
    EXPECT_EQ(small.sticker, QSize(5760, 2880));
    ASSERT_EQ(small.count(), 10);
    EXPECT_EQ(small.stickers()[0].topLeft(), QPoint(234, 720));                // 0.1625 in, 0.5 in
    EXPECT_EQ(small.stickers()[9].topLeft(), QPoint(234 + 6030, 720 + 4 * 2880)); // dx 4.1875 in

    const SheetStock &large = table.legacyFor(SheetKind::Large);
    EXPECT_EQ(large.name, QStringLiteral("Avery 8254"));
    EXPECT_EQ(&large, &table.legacyFor(SheetKind::Full));
    EXPECT_EQ(large.sticker, QSize(5760, 4800)); // 4 x 3.3333 in
    ASSERT_EQ(large.count(), 6);
    EXPECT_EQ(large.stickers()[5].topLeft(), QPoint(225 + 6030, 720 + 2 * 4800));
}

// Several grids describe uneven rows: the positions are numbered across them by top, then by
// left, whatever order the grids are given in.
TEST(SheetStock, PositionsAreNumberedAcrossLayoutsByRowThenColumn)
{
    SheetStock uneven;
    uneven.sticker = QSize(1000, 500);
    uneven.layouts = {StockLayout{1, 2, 3000, 100, 0, 1000}, StockLayout{2, 2, 100, 100, 1200, 1000}};
    const QList<QRect> s = uneven.stickers();
    ASSERT_EQ(uneven.count(), 6);
    const QList<QPoint> corners = {{100, 100}, {1300, 100}, {3000, 100}, {100, 1100}, {1300, 1100}, {3000, 1100}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s[i].topLeft(), corners[i]) << i;
}

TEST(SheetStock, RefusalNamesBothSizes)
{
    const StockTable table;
    const SheetStock &l7165 = stock(table, "Avery L7165");
    // 100 x 60 mm does not fit a 99.1 mm wide sticker.
    EXPECT_EQ(stockRefusal(l7165, SheetKind::Large, QSize(stockTwipsFromMm(100), stockTwipsFromMm(60))),
              QStringLiteral("The label (100.0 x 60.0 mm) is larger than the stickers of the sheet \"Avery L7165\" "
                             "(99.1 x 67.7 mm)."));
    EXPECT_TRUE(stockRefusal(l7165, SheetKind::Large, QSize(stockTwipsFromMm(99.1), stockTwipsFromMm(67.7))).isEmpty());
    // The sheets of old take every label of their kind, whatever its width, and no other.
    EXPECT_TRUE(stockRefusal(table.legacyFor(SheetKind::Small), SheetKind::Small, QSize(9000, 2800)).isEmpty());
    EXPECT_FALSE(stockRefusal(table.legacyFor(SheetKind::Small), SheetKind::Large, QSize(3000, 3000)).isEmpty());
    EXPECT_TRUE(stockRefusal(table.legacyFor(SheetKind::Full), SheetKind::Full, QSize(6000, 9000)).isEmpty());
}

TEST(SheetStock, FittingListsTheStockOfOldFirst)
{
    const StockTable table;
    auto names = [](const QList<const SheetStock *> &stocks) {
        QStringList out;
        for (const SheetStock *s : stocks)
            out << s->name;
        return out;
    };
    // 96 x 45 mm: small, on both A4 stocks.
    EXPECT_EQ(names(table.fitting(SheetKind::Small, QSize(stockTwipsFromMm(96), stockTwipsFromMm(45)))),
              QStringList({"Avery 8253", "Avery L7165", "Avery L7169"}));
    // 96 x 100 mm: a full-sheet label, on the large sheet of old and the half-A4 stock.
    EXPECT_EQ(names(table.fitting(SheetKind::Full, QSize(stockTwipsFromMm(96), stockTwipsFromMm(100)))),
              QStringList({"Avery 8254", "Avery L7169"}));
    EXPECT_EQ(positionsOffered(table.legacyFor(SheetKind::Full), SheetKind::Full), 0);
    EXPECT_EQ(positionsOffered(stock(table, "Avery L7169"), SheetKind::Full), 4);
    // A name that is unknown, or a stock that cannot take the label, falls back to the old one.
    EXPECT_EQ(table.chosen(QStringLiteral("Avery L7165"), SheetKind::Large, QSize(5000, 4000)).name,
              QStringLiteral("Avery 8254"));
    EXPECT_EQ(table.chosen(QStringLiteral("nonesuch"), SheetKind::Small, QSize(5000, 2000)).name,
              QStringLiteral("Avery 8253"));
}

TEST(SheetStock, TableKeepsTheFirstOfAName)
{
    SheetStock clash = builtInStocks()[0];
    clash.sticker = QSize(1, 1);
    clash.source = QStringLiteral("/x/avery-us-templates.xml");
    SheetStock mine;
    mine.name = QStringLiteral("Mine 1");
    SheetStock again = mine;
    again.sticker = QSize(7, 7);
    const StockTable table({clash, mine, again});
    EXPECT_EQ(table.stocks().size(), builtInStocks().size() + 1);
    EXPECT_EQ(table.find(QStringLiteral("Avery 8253"))->sticker, QSize(5760, 2880));
    EXPECT_EQ(table.find(QStringLiteral("Mine 1"))->sticker, QSize());
}

TEST(SheetStock, ListLine)
{
    const StockTable table;
    EXPECT_EQ(stockListLine(stock(table, "Avery L7165")), QStringLiteral("Avery L7165\tA4\t99.1 x 67.7 mm\t8"));
    EXPECT_EQ(stockListLine(table.legacyFor(SheetKind::Small)),
              QStringLiteral("Avery 8253\tUS-Letter\t101.6 x 50.8 mm\t10"));
}
