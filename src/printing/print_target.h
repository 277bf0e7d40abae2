#pragma once

// Where a print job goes (a PrintTarget of the printer seam): a queue of the system's print
// service, or a PDF file. The configured `printer` names a queue or says "pdf"; without it
// the system's default printer is used, and with no printer at all each job becomes a PDF
// file of its own in the working folder's "printed" folder.

#include "platform/print_output.h"


#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

// `configured` is the configuration's `printer` value (empty when not set); `printers` and
// `defaultPrinter` are the system's. A configured queue is taken even when it is not listed
// now: a job to a queue that is gone fails with a message naming it, rather than printing
// somewhere the user did not ask for.
PrintTarget choosePrintTarget(const QString &configured, const QStringList &printers, const QString &defaultPrinter);

// A name of its own for the next PDF in `folder`: "label-YYYYMMDD-HHMMSS-N.pdf" with the
// first counter N from 1 whose file does not exist yet. The file is made (empty) so that a
// second job in the same second cannot take the same name. No value when the folder cannot
// be made or no file in it can be created.
std::optional<QString> reservePdfName(const QString &folder, const QDateTime &when, QString *error = nullptr);

// The file a print goes to when the PDF file chosen in the printer set-up dialog is printed
// into again later in the run, without the dialog asking anew: `chosen` itself while it does
// not exist, else the first of "NAME-2.pdf", "NAME-3.pdf", ... beside it that does not (made
// empty, so that no later job takes it too). A file printed once is never overwritten
// unasked. No value when no file can be made there.
std::optional<QString> pdfBesideChosen(const QString &chosen, QString *error = nullptr);

// How the user learns where a PDF went, and the messages of a job that failed. `what` names
// what was printed ("label", "calibration sheet", "labels") and `verb` agrees with it ("was",
// "were").
QString pdfWrittenMessage(const QString &path, const QString &what = QStringLiteral("label"),
                          const QString &verb = QStringLiteral("was"));
// The same when the print went beside the chosen file, which was there already.
QString pdfWrittenBesideMessage(const QString &chosen, const QString &path, const QString &what = QStringLiteral("label"),
                                const QString &verb = QStringLiteral("was"));
QString printFailedMessage(const PrintTarget &target, const QString &path, const QString &reason);
// What follows the written message of a PDF target for which the printer dialog was set to
// more than one copy: a PDF file holds each page once, so the user learns how to have them
// all. Nothing for one copy or a queue.
QString pdfCopiesNote(const PrintTarget &target);
// All the user is told of a print into `path` for `target`: written into the file chosen, or
// beside it when `path` is another, then the copies note.
QString pdfWrittenReport(const PrintTarget &target, const QString &path, const QString &what = QStringLiteral("label"),
                         const QString &verb = QStringLiteral("was"));

} // namespace tw
