// The print options' rules: the grids by sheet kind, Select All / None, the offset box's
// forms and what Exit and the prints keep in the settings and offsets.

#include "printing/print_options.h"

#include "document/working_folder.h"
#include "printing/print_target.h"
#include "support/qt_printers.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tw::test {
namespace {

// Two written forms are kept apart: the stepped one puts a plus before positive numbers, the plain
// one does not. Reading takes both, so "+6" gives 6 and "7" gives 7.
TEST(OffsetText, FormsOfTheOffsetBox)
{
    EXPECT_EQ(steppedOffsetText(6), QStringLiteral("+6"));
    EXPECT_EQ(steppedOffsetText(0), QStringLiteral("0"));
    EXPECT_EQ(steppedOffsetText(-1), QStringLiteral("-1"));
    EXPECT_EQ(plainOffsetText(5), QStringLiteral("5"));
    EXPECT_EQ(plainOffsetText(-3), QStringLiteral("-3"));
    EXPECT_EQ(readOffsetText(QStringLiteral("+6")), 6);
    EXPECT_EQ(readOffsetText(QStringLiteral("-12")), -12);
    EXPECT_EQ(readOffsetText(QStringLiteral("7")), 7);
    // Text that is no whole number, such as an empty box, a lone sign or an exponent form, gives
    // no value rather than 0, which is itself a valid offset.
    EXPECT_EQ(readOffsetText(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(readOffsetText(QStringLiteral("+")), std::nullopt);
    EXPECT_EQ(readOffsetText(QStringLiteral("1e3")), std::nullopt);
}

TEST(OffsetText, FullSheetMessageHasItsLeadingSpaces)
{
    const QString text = fullSheetMessage();
    // The letter after the 51 spaces fixes their count: one space more or less would put something
    // else at that place and fail.
    EXPECT_TRUE(text.startsWith(QString(51, QLatin1Char(' ')) + QLatin1Char('T')));
    EXPECT_TRUE(text.endsWith(QStringLiteral("either a \"full sheet\" label or it must be printed out on plain paper.")));
}

// The two text settings use "0" for on, while the number uses 1 for on, so settingsWith(0, "-1",
// "1") means that all three choices are off.
Settings settingsWith(qint64 showSetup, const char *foldover, const char *line)
{
    Settings s;
    s.showPrinterSetup = showSetup;
    s.foldoverEdge = QString::fromLatin1(foldover);
    s.lineAroundLabel = QString::fromLatin1(line);
    return s;
}

// Height 40 works on the small offset and height 60 on the large one. Each exit must write only
// the offset of the kind that was open.
TEST(PrintOptions, OffsetStepsAndExitStoreTheSheetKindsOffset)
{
    Offsets offsets{5, 9};
    Settings settings = settingsWith(1, "-1", "1");
    PrintOptionsState state;
    state.open(40, offsets, settings);
    // Opening shows the stored 5 in the plain form; the first step changes the box to the signed
    // form, "+6".
    EXPECT_EQ(state.offsetText(), QStringLiteral("5"));
    state.offsetUp();
    EXPECT_EQ(state.offsetText(), QStringLiteral("+6"));
    // Six steps down from 6 end at 0, which carries no sign; the next one crosses to -1.
    for (int i = 0; i < 6; ++i)
        state.offsetDown();
    EXPECT_EQ(state.offsetText(), QStringLiteral("0"));
    state.offsetDown();
    EXPECT_EQ(state.offsetText(), QStringLiteral("-1"));
    state.storeOnExit(offsets, settings);
    EXPECT_EQ(offsets.small, -1);
    EXPECT_EQ(offsets.large, 9);

    // The same state is opened again for the other kind, so 9 must come from the large offset and
    // not from the -1 left in the box.
    state.open(60, offsets, settings);
    EXPECT_EQ(state.offsetText(), QStringLiteral("9"));
    state.offsetUp();
    state.storeOnExit(offsets, settings);
    EXPECT_EQ(offsets.small, -1);
    EXPECT_EQ(offsets.large, 10);
}

// One state object goes through all the openings, because the text that a full sheet shows is
// whatever the state held before.
TEST(PrintOptions, FullSheetKeepsTheLastOffsetTextAndStoresNeither)
{
    Offsets offsets{3, 4};
    Settings settings = settingsWith(0, "-1", "1");
    PrintOptionsState state;
    state.open(100, offsets, settings);
    EXPECT_FALSE(state.gridShown());
    EXPECT_EQ(state.offsetText(), QStringLiteral("0")); // the first time
    state.selectAll();
    EXPECT_TRUE(state.selection().isEmpty());
    state.offsetUp();
    state.storeOnExit(offsets, settings);
    EXPECT_EQ(offsets.small, 3);
    EXPECT_EQ(offsets.large, 4);

    state.open(40, offsets, settings);
    // The small offset is still 3 after the full-sheet exit, so one step down gives "+2".
    state.offsetDown();
    EXPECT_EQ(state.offsetText(), QStringLiteral("+2"));
    // Nothing was stored since that step and the small offset is still 3, so "+2" can only come
    // from the state's own text.
    state.open(100, offsets, settings);
    EXPECT_EQ(state.offsetText(), QStringLiteral("+2"));
}

TEST(PrintOptions, GridSelectionByKind)
{
    Offsets offsets;
    Settings settings = settingsWith(0, "-1", "1");
    PrintOptionsState state;
    state.open(50, offsets, settings);
    state.selectAll();
    EXPECT_EQ(state.selection().size(), 10);
    state.selectNone();
    EXPECT_TRUE(state.selection().isEmpty());
    // A second toggle takes a position out again: 3 goes in, 5 goes in and out, and 3 alone is
    // left.
    state.toggle(3);
    state.toggle(5);
    state.toggle(5);
    EXPECT_EQ(state.selection(), QList<int>{3});

    // 87 still belongs to the large kind, whose grid has six positions, numbered 0 to 5.
    state.open(87, offsets, settings);
    EXPECT_TRUE(state.selection().isEmpty()); // cleared at every opening
    state.selectAll();
    EXPECT_EQ(state.selection(), (QList<int>{0, 1, 2, 3, 4, 5}));
    state.toggle(7); // not a cell of this grid
    EXPECT_EQ(state.selection().size(), 6);
}

TEST(PrintOptions, CheckBoxesFollowTheSettings)
{
    struct Case { qint64 showSetup; const char *foldover; const char *line; bool setup, fold, lineOn; };
    // Only 1 turns the set-up box on; 2 and -1 leave it off. The texts are not matched letter for
    // letter: " 0 " and "00" count as "0", which means on.
    const Case cases[] = {
        {1, "0", "0", true, true, true},
        {0, "-1", "1", false, false, false},
        {2, " 0 ", "00", false, true, true},
        {-1, "-1", "1", false, false, false},
    };
    for (const Case &c : cases) {
        PrintOptionsState state;
        // The offsets and settings passed here are temporaries that end with this statement, so
        // the state has to take what it needs while opening.
        state.open(40, {}, settingsWith(c.showSetup, c.foldover, c.line));
        EXPECT_EQ(state.showPrinterSetup, c.setup);
        EXPECT_EQ(state.foldover, c.fold);
        EXPECT_EQ(state.line, c.lineOn);
    }
}

// The line choice reaches the settings as soon as setLine is called; the fields set directly get
// there only through the two store calls.
TEST(PrintOptions, ChoicesGoBackAsTheirStoredForms)
{
    Settings settings = settingsWith(0, "-1", "1");
    Offsets offsets;
    PrintOptionsState state;
    state.open(40, offsets, settings);
    state.setLine(true, settings);
    EXPECT_EQ(settings.lineAroundLabel, QStringLiteral("0"));
    state.setLine(false, settings);
    EXPECT_EQ(settings.lineAroundLabel, QStringLiteral("1"));
    state.showPrinterSetup = true;
    state.foldover = true;
    state.line = true;
    state.storeOnExit(offsets, settings);
    state.storePrintChoices(settings);
    EXPECT_EQ(settings.showPrinterSetup, 1);
    EXPECT_EQ(settings.foldoverEdge, QStringLiteral("0"));
    EXPECT_EQ(settings.lineAroundLabel, QStringLiteral("0"));
    state.showPrinterSetup = false;
    state.foldover = false;
    state.storeOnExit(offsets, settings);
    state.storePrintChoices(settings);
    EXPECT_EQ(settings.showPrinterSetup, 0);
    EXPECT_EQ(settings.foldoverEdge, QStringLiteral("-1"));
}

// The order of choice is the configured name, then the system's default, then the first printer in
// the list, and PDF files when there is none. The name "pdf" selects PDF files even though
// printers exist.
TEST(PrintTargets, ConfiguredPrinterDefaultOrPdf)
{
    const QStringList printers{QStringLiteral("Office"), QStringLiteral("Labels")};
    using K = PrintTarget::Kind;
    EXPECT_EQ(choosePrintTarget(QStringLiteral("pdf"), printers, QStringLiteral("Office")), (PrintTarget{K::PdfFolder, {}}));
    EXPECT_EQ(choosePrintTarget(QStringLiteral("Labels"), printers, QStringLiteral("Office")), (PrintTarget{K::Queue, QStringLiteral("Labels")}));
    EXPECT_EQ(choosePrintTarget({}, printers, QStringLiteral("Office")), (PrintTarget{K::Queue, QStringLiteral("Office")}));
    EXPECT_EQ(choosePrintTarget({}, printers, {}), (PrintTarget{K::Queue, QStringLiteral("Office")}));
    EXPECT_EQ(choosePrintTarget({}, {}, {}), (PrintTarget{K::PdfFolder, {}}));
    // A configured queue that is not there now is still the one asked for.
    EXPECT_EQ(choosePrintTarget(QStringLiteral("Gone"), printers, {}), (PrintTarget{K::Queue, QStringLiteral("Gone")}));
}

TEST(PrintTargets, PdfNamesNeverRepeat)
{
    TempFolder folder;
    const QString printed = WorkingFolder(folder.path()).printed();
    const QDateTime when(QDate(2026, 12, 18), QTime(15, 4, 5));
    const auto first = reservePdfName(printed, when);
    // Nothing is written between the two calls, yet the second gets number 2, so reserving a name
    // must itself take it.
    const auto second = reservePdfName(printed, when);
    // Both results are dereferenced below, so the test has to stop here if either is empty.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, QDir(printed).filePath(QStringLiteral("label-20261218-150405-1.pdf")));
    EXPECT_EQ(*second, QDir(printed).filePath(QStringLiteral("label-20261218-150405-2.pdf")));
    // A file that is already there is left alone.
    folder.write(QStringLiteral("printed/label-20261218-150405-3.pdf"), "mine");
    // Number 3 is taken by a file that was not reserved, so the count passes over it to 4.
    EXPECT_EQ(*reservePdfName(printed, when), QDir(printed).filePath(QStringLiteral("label-20261218-150405-4.pdf")));
    EXPECT_EQ(folder.read(QStringLiteral("printed/label-20261218-150405-3.pdf")), QByteArray("mine"));

    // A folder that cannot be made.
    folder.write(QStringLiteral("blocked"), "a file");
    QString error;
    // "blocked" is a plain file, so no folder can be made under it: the result is empty and the
    // reason goes into the optional error text.
    EXPECT_FALSE(reservePdfName(folder.file(QStringLiteral("blocked/printed")), when, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace tw::test
