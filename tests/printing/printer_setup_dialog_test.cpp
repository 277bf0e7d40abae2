// The real printer set-up dialog when the sheets go to PDF files: it opens on its PDF entry
// with the suggested file (not on the system's default printer), and it accepts that file
// although the working folder has no "printed" folder yet.

#include "platform/print_output.h"
#include "support/temp_folder.h"
#include "platform/ui/system_print_output.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace tw::test {
namespace {

TEST(PrinterSetUpDialog, OpensOnThePdfFileInAFolderThatExists)
{
    TempFolder work;
    const QString suggested = work.file(QStringLiteral("printed/utility-sheet.pdf"));
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(suggested).absolutePath()));

    QString entry;
    QString fileShown;
    bool folderThere = false;
    // Looks at the dialog once it shows, then presses its Print (the dialog's own check of
    // the file runs then).
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
            entry = printers->currentText();
        if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            fileShown = file->text();
        folderThere = QFileInfo::exists(QFileInfo(suggested).absolutePath());
        dialog->accept();
    });
    poll.start();
    QTimer::singleShot(10'000, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });

    SystemPrintOutput output;
    const auto chosen = output.setUpPrinter(nullptr, PrintTarget{PrintTarget::Kind::PdfFolder, {}}, suggested);
    EXPECT_TRUE(folderThere);
    EXPECT_EQ(fileShown, suggested);
    EXPECT_TRUE(entry.contains(QLatin1String("PDF"))) << entry.toStdString();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->kind, PrintTarget::Kind::PdfFolder);
}

// The dialog offers copies for its PDF entry as well; a PDF file holds one, so the copies
// asked go with the target for the user to be told.
TEST(PrinterSetUpDialog, ThePdfEntrysCopiesGoWithTheTarget)
{
    TempFolder work;
    const QString suggested = work.file(QStringLiteral("printed/labels.pdf"));
    bool copiesOffered = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        if (auto *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies"))) {
            copiesOffered = copies->isEnabled();
            copies->setValue(3);
        }
        dialog->accept();
    });
    poll.start();
    QTimer::singleShot(10'000, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });

    SystemPrintOutput output;
    const auto chosen = output.setUpPrinter(nullptr, PrintTarget{PrintTarget::Kind::PdfFolder, {}}, suggested);
    EXPECT_TRUE(copiesOffered);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->kind, PrintTarget::Kind::PdfFolder);
    EXPECT_EQ(chosen->queue.copies, 3);
}

} // namespace
} // namespace tw::test
