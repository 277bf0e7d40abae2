// The real printer set-up dialog when the sheets go to PDF files: it opens on its PDF entry
// with the suggested file (not on the system's default printer), it accepts that file
// although the working folder has no "printed" folder yet, and the copies it offers for its
// PDF entry go with the target.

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

#include <functional>

namespace tw::test {
namespace {

// The dialog of a PDF-folder target opened on `suggested`: `look` sees it once it shows, then
// its Print is pressed (the dialog's own check of the file runs then). A dialog still open
// after ten seconds is closed.
std::optional<PrintTarget> setUpPdf(const QString &suggested, const std::function<void(QPrintDialog &)> &look)
{
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        look(*dialog);
        dialog->accept();
    });
    poll.start();
    QTimer::singleShot(10'000, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    SystemPrintOutput output;
    return output.setUpPrinter(nullptr, PrintTarget{PrintTarget::Kind::PdfFolder, {}}, suggested);
}

TEST(PrinterSetUpDialog, OpensOnThePdfFileInAFolderThatExists)
{
    TempFolder work;
    const QString suggested = work.file(QStringLiteral("printed/utility-sheet.pdf"));
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(suggested).absolutePath()));

    QString entry;
    QString fileShown;
    bool folderThere = false;
    const auto chosen = setUpPdf(suggested, [&](QPrintDialog &dialog) {
        if (auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers")))
            entry = printers->currentText();
        if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
            fileShown = file->text();
        folderThere = QFileInfo::exists(QFileInfo(suggested).absolutePath());
    });
    EXPECT_TRUE(folderThere);
    EXPECT_EQ(fileShown, suggested);
    EXPECT_TRUE(entry.contains(QLatin1String("PDF"))) << entry.toStdString();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->kind, PrintTarget::Kind::PdfFolder);
    EXPECT_EQ(chosen->queue.copies, 1);
}

// A PDF file holds one copy: the copies asked go with the target for the user to be told.
TEST(PrinterSetUpDialog, ThePdfEntrysCopiesGoWithTheTarget)
{
    TempFolder work;
    bool copiesOffered = false;
    const auto chosen = setUpPdf(work.file(QStringLiteral("printed/labels.pdf")), [&](QPrintDialog &dialog) {
        if (auto *copies = dialog.findChild<QSpinBox *>(QStringLiteral("copies"))) {
            copiesOffered = copies->isEnabled();
            copies->setValue(3);
        }
    });
    EXPECT_TRUE(copiesOffered);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->kind, PrintTarget::Kind::PdfFolder);
    EXPECT_EQ(chosen->queue.copies, 3);
}

} // namespace
} // namespace tw::test
