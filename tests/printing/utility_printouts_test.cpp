/*
 * Runs the utility printouts against a scripted platform and a print output that only records its
 * jobs. Each test scripts the answers to the message boxes first, because the print call asks for
 * them while it runs, and then compares the recorded messages and jobs.
 */
#include "printing/ui/utility_printouts.h"

#include "support/fake_platform.h"
#include "support/fake_print_output.h"
#include "support/qt_printers.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using A = MessageBoxes::Answer;

// The tests script the fakes after the printouts are built, so the seams have to reach these same
// objects.
UtilityPrintouts::Seams seamsOf(test::FakePlatform &fakes)
{
    return {fakes.messages, fakes.inputs, fakes.clock, fakes.printing};
}

TEST(UtilityPrintouts, WithoutAPrinterASheetBecomesAPdfOfItsOwnInPrinted)
{
    test::TempFolder work;
    test::FakePlatform fakes;
    test::FakePrintOutput output;
    output.setPrinters({}, {});
    UtilityPrintouts printouts(seamsOf(fakes), output, WorkingFolder(work.path()));
    fakes.clock.setWallTime(QDateTime(QDate(2026, 12, 18), QTime(9, 30, 5)));
    ASSERT_EQ(printouts.target().kind, PrintTarget::Kind::PdfFolder);

    // One answer for the paper prompt, one for the message that names the written PDF.
    fakes.messages.script({A::Ok, A::Ok});
    ASSERT_TRUE(printouts.printRollLeader());
    ASSERT_EQ(output.drawingJobs().size(), 1);
    const QString path = output.drawingJobs()[0].destination;
    EXPECT_EQ(output.drawingJobs()[0].kind, test::FakePrintOutput::Job::Kind::Pdf);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(WorkingFolder(work.path()).printed()).absoluteFilePath());
    EXPECT_EQ(fakes.messages.texts(), (QStringList{QStringLiteral("Insert 8.5 x 14 paper into printer"), sheetPdfWrittenMessage(path)}));
}

TEST(UtilityPrintouts, AFailedJobSaysSoAndLeavesNoEmptyPdf)
{
    test::TempFolder work;
    test::FakePlatform fakes;
    test::FakePrintOutput output;
    UtilityPrintouts printouts(seamsOf(fakes), output, WorkingFolder(work.path()), QStringLiteral("pdf"));
    output.setFailure(QStringLiteral("The file could not be written."));
    // The smallest width and height that are accepted, so the job itself is reached and fails
    // there.
    fakes.inputs.script({QStringLiteral("10"), QStringLiteral("35")});
    fakes.messages.script({A::Ok, A::Ok});
    EXPECT_FALSE(printouts.printEndCap());
    ASSERT_EQ(fakes.messages.texts().size(), 2);
    EXPECT_TRUE(fakes.messages.texts()[1].contains(QLatin1String("could not be written")));
    // The list is also empty when the folder was never created, so either outcome passes.
    EXPECT_TRUE(QDir(WorkingFolder(work.path()).printed()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace tw
