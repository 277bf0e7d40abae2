/*
 * Stands in for printing by keeping page lists and drawings in memory, in separate job lists. A
 * preview that ends as Printed goes through printPages or writePdf, so the sending hook, the set
 * failure and the recording work there as for a direct job. A failure stays in force until it is
 * replaced, and a failed job is not recorded.
 */
#include "support/fake_print_output.h"

#include <QFile>

namespace tw::test {

std::optional<PrintTarget> FakePrintOutput::setUpPrinter(QWidget *, const PrintTarget &current, const QString &)
{
    ++setUpDialogs_;
    lastSetUpTarget_ = current;
    if (setUpAnswers_.empty())
        return current;
    const SetUpAnswer answer = setUpAnswers_.front();
    setUpAnswers_.pop_front();
    if (!answer.accepted)
        return std::nullopt;
    return answer.target;
}

PrintOutcome FakePrintOutput::printPages(const QString &queue, const QList<PageCanvas> &pages, const QString &jobName,
                                         const QueueChoices &choices)
{
    // Runs before the failure check, so time also passes for a job that fails, and a failure set
    // by the hook already applies to this job.
    if (whileSending_)
        whileSending_();
    if (!failure_.isEmpty())
        return {false, failure_};
    jobs_.append({Job::Kind::Queue, queue, jobName, pages, choices});
    return {true, {}};
}

PrintOutcome FakePrintOutput::writePdf(const QString &path, const QList<PageCanvas> &pages, const QString &title)
{
    if (whileSending_)
        whileSending_();
    if (!failure_.isEmpty())
        return {false, failure_};
    jobs_.append({Job::Kind::Pdf, path, title, pages, {}});
    // The file is there afterwards, as the real output leaves it (what it holds is no PDF).
    QFile file(path);
    // WriteOnly empties an existing file, so a second job to the same path replaces the text; two
    // pages give "fake PDF of 2 pages".
    if (file.open(QIODevice::WriteOnly))
        file.write("fake PDF of " + QByteArray::number(pages.size()) + " pages\n");
    return {true, {}};
}

PrintOutcome FakePrintOutput::printDrawing(const QString &queue, const Drawing &drawing, const QString &jobName)
{
    if (!failure_.isEmpty())
        return {false, failure_};
    drawingJobs_.append({Job::Kind::Queue, queue, jobName, drawing});
    return {true, {}};
}

PrintOutcome FakePrintOutput::writeDrawingPdf(const QString &path, const Drawing &drawing, const QString &title)
{
    if (!failure_.isEmpty())
        return {false, failure_};
    drawingJobs_.append({Job::Kind::Pdf, path, title, drawing});
    return {true, {}};
}

PrintOutput::PreviewEnd FakePrintOutput::preview(QWidget *, const PrintTarget &target, const QString &pdfPath,
                                                 const QList<PageCanvas> &pages, const QString &title, PrintOutcome *outcome)
{
    previews_.append(pages);
    if (previewHook_)
        previewHook_();
    // Any other end sends nothing and leaves the caller's outcome untouched.
    if (previewEnd_ != PreviewEnd::Printed)
        return previewEnd_;
    const PrintOutcome done = target.kind == PrintTarget::Kind::Queue ? printPages(target.name, pages, title, target.queue)
                                                                      : writePdf(pdfPath, pages, title);
    if (outcome)
        *outcome = done;
    // With a failure set, a scripted Printed comes back as Failed.
    return done.ok ? PreviewEnd::Printed : PreviewEnd::Failed;
}

} // namespace tw::test
