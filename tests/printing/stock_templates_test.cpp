/*
 * Checks how label sheet descriptions in XML become sheet stocks, with lengths in twips, 1440 to
 * the inch. The first tests feed one fixture file to the reader alone and then to the whole table
 * load, which adds the program's own stocks and passes over names already taken. Later tests write
 * small files by hand for the cases where something is dropped: broken XML, faulty templates,
 * repeated names. A dropped entry does not stop its neighbours from loading, so most tests check
 * both what is missing and what survived.
 */
#include "printing/stock_templates.h"

#include "document/value_forms.h"

#include "support/temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tw;

namespace {

// A fixture that cannot be read comes back as empty bytes and not as a failure here, so a missing
// file first shows in the checks of the test that asked for it.
QByteArray fixture(const char *name)
{
    return readWholeFile(test::dataFile(QStringLiteral("sheets/") + QString::fromLatin1(name))).value_or(QByteArray());
}

// The pointer leads into the list that was passed in, so that list has to outlive it. An unknown
// name gives null, which is why the callers assert on the result before they use it.
const SheetStock *named(const QList<SheetStock> &stocks, const char *name)
{
    for (const SheetStock &s : stocks)
        if (s.name == QLatin1String(name))
            return &s;
    return nullptr;
}

} // namespace

// One file with every kind of length and template the reader meets.
TEST(StockTemplates, ReadsRectanglesWithTheirUnitsAndEquivalents)
{
    // The last argument is only a label for where the stocks came from; it returns as each stock's
    // source below.
    const TemplateRead read = readStockTemplates(fixture("mixed-templates.xml"), builtInPaperSizes(), "mine.xml");
    EXPECT_TRUE(read.problem.isEmpty()) << qPrintable(read.problem);

    const SheetStock *mm = named(read.stocks, "Roller R100");
    ASSERT_NE(mm, nullptr);
    // A4 is 210 x 297 mm: 210 / 25.4 x 1440 = 11905.5 and 297 / 25.4 x 1440 = 16837.8, both
    // rounded to the nearest twip.
    EXPECT_EQ(mm->paper, (StockPaper{"A4", QSize(11906, 16838)}));
    EXPECT_EQ(mm->sticker, QSize(5618, 3231)); // 99.1 mm = 5618.3 twips, 57 mm = 3231.496
    // The six numbers are columns, rows, left and top of the first sticker, then the step across
    // and the step down. Here the step down, 3231, equals the sticker's height, so the rows touch,
    // while the step across, 5760, leaves 142 twips between the two columns.
    EXPECT_EQ(mm->layouts, QList<StockLayout>({{2, 5, 264, 340, 5760, 3231}}));
    EXPECT_EQ(mm->source, QStringLiteral("mine.xml"));

    // An equiv is a stock of its own name with the other's geometry.
    const SheetStock *twin = named(read.stocks, "Roller R100-B");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->sticker, mm->sticker);
    EXPECT_EQ(twin->layouts, mm->layouts);
    EXPECT_EQ(twin->paper, mm->paper);

    const SheetStock *inches = named(read.stocks, "Roller R200");
    ASSERT_NE(inches, nullptr);
    EXPECT_EQ(inches->paper, (StockPaper{"US-Letter", QSize(12240, 15840)}));
    // 4 x 2.5 inches at 1440 twips to the inch.
    EXPECT_EQ(inches->sticker, QSize(5760, 3600));
    EXPECT_EQ(inches->layouts, QList<StockLayout>({{2, 4, 225, 720, 6030, 3600}}));

    // No unit: points (20 twips each); the paper given by its measures.
    const SheetStock *points = named(read.stocks, "Roller R300");
    ASSERT_NE(points, nullptr);
    // 5760 twips are 288 points or 4 inches, and 8640 are 432 points or 6 inches. A paper given by
    // measures has no listed name, so it is called "Other".
    EXPECT_EQ(points->paper, (StockPaper{"Other", QSize(5760, 8640)}));
    EXPECT_EQ(points->sticker, QSize(5040, 1440));
    // A single column needs no step across, so that number is 0. The last of the five rows ends at
    // 360 + 4 x 1584 + 1440 = 8136 twips, within the paper's 8640.
    EXPECT_EQ(points->layouts, QList<StockLayout>({{1, 5, 360, 360, 0, 1584}}));

    const SheetStock *grids = named(read.stocks, "Roller R400");
    ASSERT_NE(grids, nullptr);
    EXPECT_EQ(grids->paper.name, QStringLiteral("A5"));
    // One stock may carry several grids, kept in order. The first is two columns by one row, the
    // second a single sticker, which gives the count of 2 x 1 + 1 x 1 = 3 checked next.
    EXPECT_EQ(grids->layouts, QList<StockLayout>({{2, 1, 567, 567, 3685, 0}, {1, 1, 1440, 2835, 0, 0}}));
    EXPECT_EQ(grids->count(), 3);

    // The CD label and its stand-in are no stocks.
    EXPECT_EQ(named(read.stocks, "Roller CD1"), nullptr);
    EXPECT_EQ(named(read.stocks, "Roller CD1-B"), nullptr);
}

TEST(StockTemplates, ABuiltInNameFromAFileIsPassedOver)
{
    test::TempFolder dir;
    // The same fixture as above, now found by the loader in the working folder's sheets directory;
    // the empty list in the next call means no installed database takes part.
    dir.write("sheets/mixed-templates.xml", fixture("mixed-templates.xml"));
    const StockLoad load = loadStockTable(WorkingFolder(dir.path()), {});
    EXPECT_TRUE(load.problems.isEmpty()) << qPrintable(load.problems.join('\n'));
    const SheetStock *avery = load.table.find("Avery 8253");
    ASSERT_NE(avery, nullptr);
    EXPECT_EQ(avery->sticker, QSize(5760, 2880)); // the program's own, not the file's 1 x 1 in
    // An empty source marks a stock of the program itself; one read from a file carries a source
    // name.
    EXPECT_TRUE(avery->source.isEmpty());
    // The five are R100, its equivalent R100-B, R200, R300 and R400. A second entry for Avery 8253
    // would make the sum ten.
    EXPECT_EQ(load.table.stocks().size(), 4 + 5); // the built-in four and the file's five
}

// The user's own files come first, then the installed database; a file that cannot be read is
// named once and the others still load.
TEST(StockTemplates, LoadsSheetsFolderThenDatabasesAndNamesBrokenFiles)
{
    test::TempFolder dir;
    dir.write("sheets/a-mine.xml", "<?xml version=\"1.0\"?><Glabels-templates>"
                                   "<Template brand=\"Mine\" part=\"1\" size=\"A4\"><Label-rectangle width=\"50mm\" "
                                   "height=\"30mm\"><Layout nx=\"1\" ny=\"1\" x0=\"10mm\" y0=\"10mm\"/></Label-rectangle>"
                                   "</Template></Glabels-templates>");
    // The text stops inside a tag, so the XML reader has to fail on this file.
    dir.write("sheets/b-broken.xml", "<Glabels-templates><Template brand=\"X\"");
    // Not an XML file: it must be ignored without a word, or the count of problems below would be
    // two.
    dir.write("sheets/notes.txt", "not a template file");
    // Defines a paper that is not built in. The "Shop C" template next to it names this paper, so
    // the sizes of a database must be known before its templates are read.
    dir.write("db/paper-sizes.xml", "<Glabels-paper-sizes><Paper-size id=\"Roll-Card\" width=\"100mm\" "
                                    "height=\"150mm\"/></Glabels-paper-sizes>");
    // "Mine 1" appears again with a 1 x 1 mm sticker. The sheets folder is read first and the
    // first holder of a name keeps it, so the 50 x 30 mm one must win.
    dir.write("db/shop-templates.xml", "<Glabels-templates>"
                                       "<Template brand=\"Mine\" part=\"1\" size=\"A4\"><Label-rectangle width=\"1mm\" "
                                       "height=\"1mm\"><Layout nx=\"1\" ny=\"1\" x0=\"0\" y0=\"0\"/></Label-rectangle></Template>"
                                       "<Template brand=\"Shop\" part=\"C\" size=\"Roll-Card\"><Label-rectangle width=\"90mm\" "
                                       "height=\"50mm\"><Layout nx=\"1\" ny=\"2\" x0=\"5mm\" y0=\"10mm\" dy=\"60mm\"/>"
                                       "</Label-rectangle></Template></Glabels-templates>");
    const StockLoad load = loadStockTable(WorkingFolder(dir.path()), {dir.file("db")});
    ASSERT_EQ(load.problems.size(), 1);
    EXPECT_TRUE(load.problems.front().contains("b-broken.xml")) << qPrintable(load.problems.front());
    ASSERT_NE(load.table.find("Mine 1"), nullptr);
    EXPECT_EQ(load.table.find("Mine 1")->sticker, QSize(stockTwipsFromMm(50), stockTwipsFromMm(30)));
    const SheetStock *card = load.table.find("Shop C");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->paper, (StockPaper{"Roll-Card", QSize(stockTwipsFromMm(100), stockTwipsFromMm(150))}));
    // One column and two rows: the second sticker keeps the left edge of 5 mm and starts at 10 +
    // 60 = 70 mm from the top.
    EXPECT_EQ(card->stickers()[1].topLeft(), QPoint(stockTwipsFromMm(5), stockTwipsFromMm(70)));
}

TEST(StockTemplates, FaultyTemplatesArePassedOverNotGuessed)
{
    // Six templates of which only the last is sound. Part 5 fails because its equiv names a stock
    // that was not read before it.
    const QByteArray xml = "<Glabels-templates>"
                           // an unknown paper, a negative count, a length that is no number, a roll
                           "<Template brand=\"F\" part=\"1\" size=\"Z9\"><Label-rectangle width=\"1in\" height=\"1in\">"
                           "<Layout nx=\"1\" ny=\"1\" x0=\"0\" y0=\"0\"/></Label-rectangle></Template>"
                           "<Template brand=\"F\" part=\"2\" size=\"A4\"><Label-rectangle width=\"1in\" height=\"1in\">"
                           "<Layout nx=\"-2\" ny=\"1\" x0=\"0\" y0=\"0\"/></Label-rectangle></Template>"
                           "<Template brand=\"F\" part=\"3\" size=\"A4\"><Label-rectangle width=\"wide\" height=\"1in\">"
                           "<Layout nx=\"1\" ny=\"1\" x0=\"0\" y0=\"0\"/></Label-rectangle></Template>"
                           "<Template brand=\"F\" part=\"4\" size=\"roll\" width=\"62mm\"><Label-rectangle width=\"1in\" "
                           "height=\"1in\"><Layout nx=\"1\" ny=\"1\" x0=\"0\" y0=\"0\"/></Label-rectangle></Template>"
                           "<Template brand=\"F\" part=\"5\" equiv=\"nothing before\"/>"
                           "<Template brand=\"F\" part=\"6\" size=\"a4\"><Label-rectangle width=\"2in\" height=\"1in\">"
                           "<Layout nx=\"1\" ny=\"1\" x0=\"0\" y0=\"0\"/></Label-rectangle></Template>"
                           "</Glabels-templates>";
    const TemplateRead read = readStockTemplates(xml, builtInPaperSizes(), "f.xml");
    // Templates that are passed over are no problem of the file: the message stays empty although
    // five of six were dropped.
    EXPECT_TRUE(read.problem.isEmpty());
    ASSERT_EQ(read.stocks.size(), 1);
    EXPECT_EQ(read.stocks.front().name, QStringLiteral("F 6"));
    EXPECT_EQ(read.stocks.front().paper.name, QStringLiteral("A4")); // "a4" is A4
}

TEST(StockTemplates, PaperSizesFileAddsToTheBuiltInOnes)
{
    QString problem;
    // A4 is listed again with its usual measures, and c6 is new. The result is the given sizes
    // with the file's added, so US-Letter, which the file does not mention, is still there.
    const PaperSizes papers = readPaperSizes("<Glabels-paper-sizes>"
                                             "<Paper-size id=\"A4\" _name=\"A4\" width=\"210mm\" height=\"297mm\"/>"
                                             "<Paper-size id=\"c6\" _name=\"C6\" width=\"114mm\" height=\"162mm\"/>"
                                             "</Glabels-paper-sizes>",
                                             builtInPaperSizes(), &problem);
    EXPECT_TRUE(problem.isEmpty());
    EXPECT_EQ(papers.value("c6"), QSize(stockTwipsFromMm(114), stockTwipsFromMm(162)));
    EXPECT_EQ(papers.value("US-Letter"), QSize(12240, 15840));
    // A file that cannot be parsed gives back the sizes it was handed, unchanged, and fills in the
    // problem.
    const PaperSizes kept = readPaperSizes("<broken", builtInPaperSizes(), &problem);
    EXPECT_EQ(kept, builtInPaperSizes());
    EXPECT_FALSE(problem.isEmpty());
}
