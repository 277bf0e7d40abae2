#include "support/fake_print_output.h"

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

PrintOutcome FakePrintOutput::printPages(const QString &queue, const QList<PageCanvas> &pages, const QString &jobName)
{
    if (whileSending_)
        whileSending_();
    if (!failure_.isEmpty())
        return {false, failure_};
    jobs_.append({Job::Kind::Queue, queue, jobName, pages});
    return {true, {}};
}

PrintOutcome FakePrintOutput::writePdf(const QString &path, const QList<PageCanvas> &pages, const QString &title)
{
    if (whileSending_)
        whileSending_();
    if (!failure_.isEmpty())
        return {false, failure_};
    jobs_.append({Job::Kind::Pdf, path, title, pages});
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
    if (previewEnd_ != PreviewEnd::Printed)
        return previewEnd_;
    const PrintOutcome done = target.kind == PrintTarget::Kind::Queue ? printPages(target.name, pages, title)
                                                                      : writePdf(pdfPath, pages, title);
    if (outcome)
        *outcome = done;
    return done.ok ? PreviewEnd::Printed : PreviewEnd::Failed;
}

} // namespace tw::test
