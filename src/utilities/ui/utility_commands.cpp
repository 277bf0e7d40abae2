#include "utilities/ui/utility_commands.h"

#include "platform/busy_pointer.h"
#include "platform/document_launcher.h"
#include "platform/message_boxes.h"
#include "platform/program_end.h"
#include "platform/program_starter.h"
#include "printing/print_target.h"
#include "printing/utility_sheet_printing.h"
#include "utilities/mail_address.h"
#include "utilities/uninstall.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw {

QString previewsProgramBeside(const QString &programFile)
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("print_all.exe");
#else
    const QString name = QStringLiteral("tarnwick-previews");
#endif
    return QFileInfo(programFile).absoluteDir().filePath(name);
}

UtilityCommands::UtilityCommands(UtilitySeams seams, UtilitySheetPrinting &sheets, LeaveQuestion &leave,
                                 UtilitySetup setup, QObject *parent)
    : QObject(parent), seams_(seams), sheets_(sheets), leave_(leave), setup_(std::move(setup))
{
    if (setup_.previewsProgram.isEmpty())
        setup_.previewsProgram = previewsProgramBeside(QCoreApplication::applicationFilePath());
}

UtilityCommands::~UtilityCommands() = default;

QString UtilityCommands::mailUnavailableReason() const
{
    return authorMailUnavailableReason(setup_.supportAddress);
}

void UtilityCommands::emailAuthor()
{
    const QString target = authorMailTarget(setup_.supportAddress, setup_.siteName);
    if (!target.isEmpty())
        seams_.launcher.open(target);
}

bool UtilityCommands::startPreviews()
{
    QString error;
    QStringList arguments{QStringLiteral("--working"), setup_.folder.root()};
    // Where the sheets go to PDF files, the preview sheets become one of their own as well,
    // rather than the companion asking for a printer.
    QString pdf;
    const PrintTarget &target = sheets_.target();
    // A queue the run prints to (the configured one, or the one the printer dialog chose for
    // the other sheets) is the companion's too, rather than the system's default printer.
    if (target.kind == PrintTarget::Kind::Queue && !target.name.isEmpty())
        arguments << QStringLiteral("--printer") << target.name;
    // A PDF file chosen in the printer dialog was a choice already: the companion is not to
    // ask again. The sheets go beside it, as every later print of the run does, so that the
    // file printed before is never overwritten.
    if (target.kind == PrintTarget::Kind::PdfFolder || target.kind == PrintTarget::Kind::PdfFile) {
        const bool ownFolder = target.kind == PrintTarget::Kind::PdfFolder;
        const auto reserved = ownFolder ? reservePdfName(setup_.folder.printed(), QDateTime::currentDateTime(), &error)
                                        : pdfBesideChosen(target.name, &error);
        if (!reserved) {
            const QString where = ownFolder ? setup_.folder.printed() : QFileInfo(target.name).absolutePath();
            seams_.messages.tell(
                QStringLiteral("The template previews could not be printed: no PDF file can be made in %1.\n\n%2")
                    .arg(QDir::toNativeSeparators(where), error),
                MessageBoxes::Icon::Warning);
            return false;
        }
        pdf = *reserved;
        arguments << QStringLiteral("--pdf") << pdf;
    }
    if (seams_.starter.startDetached(setup_.previewsProgram, arguments, setup_.folder.root(), &error)) {
        if (!pdf.isEmpty())
            seams_.messages.tell(QStringLiteral("The template previews are being printed into the PDF file\n\n")
                                 + QDir::toNativeSeparators(pdf) + pdfCopiesNote(target));
        return true;
    }
    if (!pdf.isEmpty())
        QFile::remove(pdf);
    seams_.messages.tell(
        QStringLiteral("The template previews could not be printed: %1 could not be started.\n\n%2")
            .arg(QDir::toNativeSeparators(setup_.previewsProgram), error),
        MessageBoxes::Icon::Warning);
    return false;
}

bool UtilityCommands::printFontSamples(QWidget *owner)
{
    return sheets_.printFontSamples(owner);
}

bool UtilityCommands::printSwatches(QWidget *owner)
{
    return sheets_.printSwatches(owner);
}

void UtilityCommands::openRepairTemplates(const QRect &editorPanelGlobal)
{
    Q_EMIT editorPanelLocked(true);
    sheets_.openRepairTemplates(editorPanelGlobal, [this] { Q_EMIT editorPanelLocked(false); });
}

bool UtilityCommands::uninstall()
{
    MessageBoxes &boxes = seams_.messages;
    const QString protectedFolder = protectedFolderFor(setup_.protectedFolder);
    const UninstallRefusal refusal = uninstallRefusal(setup_.folder, protectedFolder);
    if (refusal != UninstallRefusal::None) {
        boxes.tell(uninstallRefusalMessage(refusal, setup_.folder, protectedFolder), MessageBoxes::Icon::Warning);
        return false;
    }
    if (boxes.ask(uninstallFirstQuestion(), MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Question)
        != MessageBoxes::Answer::Yes)
        return false;
    if (boxes.ask(uninstallSecondQuestion(savedLabelsToDelete(setup_.folder)), MessageBoxes::Buttons::YesNo,
                  MessageBoxes::Icon::Question)
        != MessageBoxes::Answer::Yes)
        return false;
    // A save for later after the deletion would make "small" again.
    if (!leave_.mayLeave(LeaveQuestion::Leaving::Program))
        return false;

    Q_EMIT editorPanelLocked(true);
    UninstallOutcome outcome;
    {
        BusyPointer busy;
        outcome = Uninstall(setup_.folder, setup_.removeFile).run();
    }
    Q_EMIT editorPanelLocked(false);
    boxes.tell(uninstallClosingMessage(outcome),
               outcome.notDeleted.isEmpty() ? MessageBoxes::Icon::Information : MessageBoxes::Icon::Warning);
    // At once, without the questions of an ordinary exit: the label's files are gone.
    seams_.programEnd.end(0);
    return true;
}

} // namespace tw
