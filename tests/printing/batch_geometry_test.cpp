/*
 * Pins down the arithmetic of batch printing without a printer: which sheet and slot a label gets,
 * where the slot and its boxes lie, and which label files count as printed afterwards. A label's
 * position in the list ties these together. Further tests cover the keys and value of the offset
 * box, and the deleting of saved labels and loading of samples in a temporary folder.
 */
#include "printing/batch_geometry.h"
#include "printing/batch_rules.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(BatchGeometry, LabelsFillSheetsInListOrder)
{
    struct Case
    {
        SavedLabelKind kind;
        int labels;
        int sheets;
        int lastSheet, lastSlot;
    };
    // A small sheet holds ten labels and a large one six, and positions count from 0: the last of
    // twelve small labels is number 11, on sheet 11 / 10 = 1 in slot 11 % 10 = 1.
    const Case cases[] = {
        {SavedLabelKind::Small, 12, 2, 1, 1},
        {SavedLabelKind::Small, 10, 1, 0, 9},
        {SavedLabelKind::Large, 6, 1, 0, 5},
        {SavedLabelKind::Large, 7, 2, 1, 0},
    };
    for (const Case &c : cases) {
        const auto places = planBatch(c.kind, c.labels, 8);
        ASSERT_EQ(int(places.size()), c.labels);
        EXPECT_EQ(batchSheetCount(c.kind, c.labels), c.sheets);
        EXPECT_EQ(places.back().sheet, c.lastSheet);
        EXPECT_EQ(places.back().slot, c.lastSlot);
    }
    // Twelve small labels: slot 0 top left, 1 top right, 9 bottom right, then 0 and 1 again.
    const auto twelve = planBatch(SavedLabelKind::Small, 12, 8);
    EXPECT_EQ(twelve[0].corner, QPoint(1440, 480));
    EXPECT_EQ(twelve[1].corner, QPoint(7200, 480));
    EXPECT_EQ(twelve[9].corner, QPoint(7200, 12000));
    EXPECT_EQ(twelve[10], (BatchPlace {10, 1, 0, QPoint(1440, 480), {}}));
    EXPECT_EQ(twelve[11], (BatchPlace {11, 1, 1, QPoint(7200, 480), {}}));
    EXPECT_EQ(batchSheetCount(SavedLabelKind::Small, 0), 0);
}

TEST(BatchGeometry, SlotCornersWithOffsets)
{
    struct Case
    {
        SavedLabelKind kind;
        int slot;
        qint64 offset;
        QPoint corner;
    };
    // Each unit of offset moves the slot up by 20: small slot 3 lies at 3520 for offset 0 and at
    // 3520 - 8 * 20 = 3360 for offset 8; a negative offset moves it down. Small rows are 2880
    // apart. Large rows are not quite even: at offset 8 the second and third start at 5260 and
    // 10060, while the first works out at 700 - 11 * 20 = 480.
    const Case cases[] = {
        {SavedLabelKind::Small, 3, 8, {7200, 3360}},
        {SavedLabelKind::Small, 3, 0, {7200, 3520}},
        {SavedLabelKind::Small, 8, 10, {1440, 11960}},
        {SavedLabelKind::Large, 2, 8, {800, 5260}},
        {SavedLabelKind::Large, 5, 8, {6500, 10060}},
        {SavedLabelKind::Large, 1, -3, {6500, 700}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(batchSlotCorner(c.kind, c.slot, c.offset), c.corner) << c.slot << " " << c.offset;
    EXPECT_EQ(batchCanvasWidth, 12168);
}

TEST(BatchGeometry, TextAndSignatureBoxesInASlot)
{
    TextField f;
    f.left = 300;
    f.top = 200;
    f.width = 1000;
    f.height = 250;
    // The text box reaches 100 beyond the field on both sides and sits 20 lower: 1440 + 300 - 100
    // = 1640, 480 + 200 + 20 = 700, width 1000 + 200.
    EXPECT_EQ(batchTextBox(f, QPoint(1440, 480)), QRectF(1640, 700, 1200, 250));
    // A signature gets no such margin: 800 + 100 = 900 and 5260 + 50 = 5310.
    EXPECT_EQ(batchSignatureBox(SignatureBox {100, 50, 900, 300}, QPoint(800, 5260)), QRectF(900, 5310, 900, 300));
    // A saved text line with three "~", the last at its end: four printed lines, the last empty.
    EXPECT_EQ(printedLines(QStringLiteral("a\r\nb\r\nc\r\n")), (QStringList {"a", "b", "c", ""}));
}

TEST(BatchPrint, DeletesOnlyLabelsOfCompletedSheets)
{
    BatchPrintRequest request;
    request.kind = SavedLabelKind::Small;
    for (int i = 0; i < 12; ++i)
        request.paths.append(QStringLiteral("small/%1").arg(i));

    BatchPrintOutcome all;
    all.sheetCompleted = {true, true};
    EXPECT_EQ(printedLabelPaths(request, all).paths(), request.paths.paths());

    BatchPrintOutcome secondFailed;
    secondFailed.sheetCompleted = {true, false};
    // Ten small labels fill the first sheet, so only paths 0 to 9 count; the two on the failed
    // sheet keep their files.
    EXPECT_EQ(printedLabelPaths(request, secondFailed).paths(), request.paths.paths().mid(0, 10));

    BatchPrintOutcome oneLeftOut;
    oneLeftOut.sheetCompleted = {true, true};
    // leftOut holds positions in request.paths, so label 4 is not counted although its sheet was
    // completed.
    oneLeftOut.leftOut = {4};
    oneLeftOut.problems = {QStringLiteral("4: the template picture cannot be read")};
    QStringList expected = request.paths.paths();
    expected.removeAt(4);
    EXPECT_EQ(printedLabelPaths(request, oneLeftOut).paths(), expected);
    EXPECT_TRUE(leftOutMessage(oneLeftOut).contains(QStringLiteral("4: the template picture cannot be read")));
    EXPECT_TRUE(leftOutMessage(all).isEmpty());

    BatchPrintOutcome cancelled;
    // Cancelling wins over the sheet flags, so nothing counts as printed.
    cancelled.setupCancelled = true;
    cancelled.sheetCompleted = {true, true};
    EXPECT_TRUE(printedLabelPaths(request, cancelled).isEmpty());
    // A renderer that reported nothing printed nothing.
    EXPECT_TRUE(printedLabelPaths(request, BatchPrintOutcome {}).isEmpty());
}

TEST(OffsetBox, KeyFilterAndValue)
{
    struct Case
    {
        int key;
        const char *text;
        OffsetKey rule;
    };
    const Case cases[] = {
        {Qt::Key_5, "5", OffsetKey::Accept},         {Qt::Key_Minus, "-", OffsetKey::Accept},
        {Qt::Key_Plus, "+", OffsetKey::Accept},      {Qt::Key_Backspace, "\b", OffsetKey::Accept},
        {Qt::Key_A, "a", OffsetKey::Swallow},        {Qt::Key_Period, ".", OffsetKey::Swallow},
        {Qt::Key_Space, " ", OffsetKey::Swallow},    {Qt::Key_Return, "\r", OffsetKey::SwallowAndLeave},
        {Qt::Key_Enter, "\r", OffsetKey::SwallowAndLeave},
    };
    for (const Case &c : cases)
        EXPECT_EQ(offsetKeyRule(c.key, QString::fromLatin1(c.text)), c.rule) << c.text;

    EXPECT_EQ(offsetBoxValue("-3"), -3);
    EXPECT_EQ(offsetBoxValue("+5"), 5);
    EXPECT_EQ(offsetBoxValue("12"), 12);
    // The key filter judges one key at a time and cannot stop a lone "-" or "3-"; text that is no
    // whole number reads as 0.
    EXPECT_EQ(offsetBoxValue(""), 0);
    EXPECT_EQ(offsetBoxValue("-"), 0);
    EXPECT_EQ(offsetBoxValue("3-"), 0);
}

TEST(DeleteSavedLabels, SmallFirstThenLargeAndMissingIsNoFailure)
{
    test::TempFolder work;
    work.write("small/a", "x");
    work.write("large/b", "x");
    const QStringList paths = pathsToDelete(WorkingFolder(work.path()), {"a"}, {"b", "gone"});
    EXPECT_EQ(paths, (QStringList {work.path() + "/small/a", work.path() + "/large/b", work.path() + "/large/gone"}));
    // An empty result means no failure, though "large/gone" was never there.
    EXPECT_TRUE(deleteSavedLabels(paths).isEmpty());
    EXPECT_FALSE(work.exists("small/a"));
    EXPECT_FALSE(work.exists("large/b"));
}

TEST(SampleLabels, EmptySmallAndCopyTheFirstEleven)
{
    test::TempFolder work;
    work.write("small/old", "x");
    // Zero-padded names sort in number order; without the padding "s10" would come before "s2" and
    // the first eleven would differ.
    for (int i = 0; i < 13; ++i)
        work.write(QStringLiteral("sample_labels_2_send_w_prog/s%1").arg(i, 2, 10, QLatin1Char('0')), "x");
    const QStringList copied = loadSampleLabels(WorkingFolder(work.path()));
    ASSERT_EQ(copied.size(), 11);
    EXPECT_EQ(copied.front(), QStringLiteral("s00"));
    EXPECT_EQ(copied.back(), QStringLiteral("s10"));
    EXPECT_EQ(savedLabelNames(work.file("small")), copied);
}
