/*
 * Checks how per-printer, per-stock print corrections are parsed, validated, stored and looked up.
 * Text becomes a table keyed by output and stock together, holding millimetres right and down, and
 * faulty lines turn into warnings instead of stopping the parse. The last test goes through a real
 * file in a temporary working folder, where corrections are stored in millimetres but come back as
 * a whole-number page offset.
 */
#include "printing/calibration_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(CalibrationFile, ReadsTheLineForm)
{
    QStringList warnings;
    // The stock between the first "|" and the last two may hold a "|" of its own.
    const CalibrationTable table = parseCalibration("Office_Laser|Avery L7165|0.5|-1.2\r\n"
                                                    "pdf|Avery 8253|0|2\r\n"
                                                    "Office_Laser|Odd | Name|-0.3|0.25\r\n",
                                                    &warnings);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(table.lookup("Office_Laser", "Avery L7165"), (Calibration{0.5, -1.2}));
    EXPECT_EQ(table.lookup("pdf", "Avery 8253"), (Calibration{0, 2}));
    EXPECT_EQ(table.lookup("Office_Laser", "Odd | Name"), (Calibration{-0.3, 0.25}));
    // Both names occur in the table, but not together: a lookup must match output and stock as a
    // pair, and a miss gives the zero correction.
    EXPECT_EQ(table.lookup("pdf", "Avery L7165"), Calibration{});
}

TEST(CalibrationFile, MalformedAndRefusedLinesArePassedOverEachNamedOnce)
{
    QStringList warnings;
    const CalibrationTable table = parseCalibration("pdf|Avery 8253|1,5|0\r\n"       // comma
                                                    "pdf|Avery 8253|1\r\n"           // three parts
                                                    "\r\n"                           // blank: no fault
                                                    "|Avery 8253|1|1\r\n"            // no output
                                                    "pdf|Avery 8254|20.5|0\r\n"      // beyond 20 mm
                                                    "pdf|Avery L7165|-20|20\r\n"     // at the limit
                                                    "pdf|Avery L7169|1e1|0\r\n",     // not a plain number
                                                    &warnings);
    // Only the sixth line survives, since a value of exactly 20 mm either way is still accepted.
    EXPECT_EQ(table.entries().size(), 1);
    EXPECT_EQ(table.lookup("pdf", "Avery L7165"), (Calibration{-20, 20}));
    ASSERT_EQ(warnings.size(), 5);
    EXPECT_TRUE(warnings[0].startsWith("calibration.txt, line 1"));
    EXPECT_TRUE(warnings[1].startsWith("calibration.txt, line 2"));
    EXPECT_TRUE(warnings[2].startsWith("calibration.txt, line 4"));
    EXPECT_TRUE(warnings[3].startsWith("calibration.txt, line 5"));
    EXPECT_TRUE(warnings[3].contains("20.5"));
    EXPECT_TRUE(warnings[4].startsWith("calibration.txt, line 7"));
}

TEST(CalibrationFile, RefusesCorrectionsBeyondTwentyMillimetres)
{
    CalibrationTable table;
    QString error;
    EXPECT_FALSE(table.set("pdf", "Avery 8253", {0, -20.1}, &error));
    EXPECT_EQ(error, QStringLiteral("A correction of 0 mm right and -20.1 mm down is refused: each must lie between -20 "
                                    "and 20 mm."));
    EXPECT_FALSE(table.set("a|b", "Avery 8253", {0, 0}, &error)); // the output could not be read back
    // A refused set must leave no entry behind.
    EXPECT_TRUE(table.entries().isEmpty());
    EXPECT_TRUE(table.set("pdf", "Avery 8253", {20, -20}));
}

TEST(CalibrationFile, WritesAtomicallyAndReadsBack)
{
    test::TempFolder dir;
    const WorkingFolder folder(dir.path());
    EXPECT_TRUE(storeCalibration(folder, "Office_Laser", "Avery L7165", {0.5, -1.2}));
    EXPECT_TRUE(storeCalibration(folder, "pdf", "Avery 8253", {-0.1, 0}));
    // The same pair again: the new values replace the old line in its place, and the other
    // output's line stays.
    EXPECT_TRUE(storeCalibration(folder, "Office_Laser", "Avery L7165", {1.3, 0.7}));
    EXPECT_EQ(dir.read("calibration.txt"), QByteArray("Office_Laser|Avery L7165|1.3|0.7\r\npdf|Avery 8253|-0.1|0\r\n"));
    // The offset is in twips, 1440 to the inch, rounded to the nearest: 1.3 / 25.4 * 1440 = 73.7
    // gives 74, and 0.7 mm gives 39.7, so 40. Likewise -0.1 mm is -5.67 and becomes -6 below,
    // where cutting off the fraction would give -5.
    EXPECT_EQ(calibrationFor(folder, {PrintTarget::Kind::Queue, "Office_Laser"}, "Avery L7165"), QPoint(74, 40));
    // Both kinds of PDF output are "pdf".
    EXPECT_EQ(calibrationFor(folder, {PrintTarget::Kind::PdfFile, "/tmp/x.pdf"}, "Avery 8253"), QPoint(-6, 0));
    EXPECT_EQ(calibrationFor(folder, {PrintTarget::Kind::PdfFolder, {}}, "Avery 8253"), QPoint(-6, 0));
    // A queue with no line of its own prints unshifted, even though another queue has a correction
    // for this stock.
    EXPECT_EQ(calibrationFor(folder, {PrintTarget::Kind::Queue, "Other"}, "Avery L7165"), QPoint());
}
