#pragma once

#include "platform/print_output.h"

#include <deque>
#include <functional>

namespace tw::test {

// Records every job as its pages (item lists) and answers the dialogs from a script. Each
// job names where it went: the queue, or the PDF file's path.
class FakePrintOutput : public PrintOutput
{
public:
    struct Job
    {
        enum class Kind { Queue, Pdf };
        Kind kind;
        QString destination; // queue name or file path
        QString title;
        QList<PageCanvas> pages;
        QueueChoices choices; // a queue's copies and tray
    };

    QStringList printers() const override { return printers_; }
    QString defaultPrinter() const override { return defaultPrinter_; }
    std::optional<PrintTarget> setUpPrinter(QWidget *owner, const PrintTarget &current, const QString &suggestedPdf) override;
    PrintOutcome printPages(const QString &queue, const QList<PageCanvas> &pages, const QString &jobName,
                            const QueueChoices &choices = {}) override;
    PrintOutcome writePdf(const QString &path, const QList<PageCanvas> &pages, const QString &title) override;
    PreviewEnd preview(QWidget *owner, const PrintTarget &target, const QString &pdfPath, const QList<PageCanvas> &pages,
                       const QString &title, PrintOutcome *outcome) override;
    PrintOutcome printDrawing(const QString &queue, const Drawing &drawing, const QString &jobName) override;
    PrintOutcome writeDrawingPdf(const QString &path, const Drawing &drawing, const QString &title) override;

    void setPrinters(QStringList printers, QString defaultPrinter = {})
    {
        printers_ = std::move(printers);
        defaultPrinter_ = std::move(defaultPrinter);
    }
    // Answers of the next set-up dialogs: a target accepts, nothing cancels. Unscripted, the
    // dialog is accepted with the target it was opened on.
    void scriptSetUp(std::optional<PrintTarget> answer)
    {
        setUpAnswers_.push_back({answer.has_value(), answer.value_or(PrintTarget{})});
    }
    // Runs as each job of pages is sent, before it is recorded: the printer's time, for a
    // test that moves the clock on by it.
    void whileSending(std::function<void()> action) { whileSending_ = std::move(action); }
    // The next jobs fail with this reason (empty: they succeed).
    void setFailure(QString reason) { failure_ = std::move(reason); }
    // What the next preview ends with; Printed records the pages as a job on its target.
    void setPreviewEnd(PreviewEnd end) { previewEnd_ = end; }
    // Runs while a preview shows (to look at the windows then), before it ends.
    void setPreviewHook(std::function<void()> hook) { previewHook_ = std::move(hook); }

    const QList<Job> &jobs() const { return jobs_; }
    // The utility sheets drawn directly, as their drawings.
    struct DrawingJob
    {
        Job::Kind kind;
        QString destination;
        QString title;
        Drawing drawing;
    };
    const QList<DrawingJob> &drawingJobs() const { return drawingJobs_; }
    int setUpDialogs() const { return setUpDialogs_; }
    const QList<QList<PageCanvas>> &previews() const { return previews_; }
    PrintTarget lastSetUpTarget() const { return lastSetUpTarget_; }

private:
    QStringList printers_{QStringLiteral("Office")};
    QString defaultPrinter_ = QStringLiteral("Office");
    struct SetUpAnswer
    {
        bool accepted;
        PrintTarget target;
    };
    std::deque<SetUpAnswer> setUpAnswers_;
    QString failure_;
    std::function<void()> whileSending_;
    PreviewEnd previewEnd_ = PreviewEnd::Closed;
    std::function<void()> previewHook_;
    QList<Job> jobs_;
    QList<DrawingJob> drawingJobs_;
    QList<QList<PageCanvas>> previews_;
    int setUpDialogs_ = 0;
    PrintTarget lastSetUpTarget_;
};

} // namespace tw::test
