/*
 * Builds page-by-page jobs on top of the whole-list calls: a job only collects its pages, so a
 * failure first shows when finish() makes the one printPages() or writePdf() call.
 */
#include "platform/print_output.h"

#include <functional>
#include <utility>

namespace tw {

namespace {

// The default job: the pages are gathered and go out as one call when the job finishes.
class GatheringJob : public PageJob
{
public:
    explicit GatheringJob(std::function<PrintOutcome(const QList<PageCanvas> &)> send) : send_(std::move(send)) {}

    bool addPage(const PageCanvas &page) override
    {
        pages_.append(page);
        return true;
    }
    // The list is emptied before sending, so a second finish() sends no page twice.
    PrintOutcome finish() override { return send_(std::exchange(pages_, {})); }

private:
    std::function<PrintOutcome(const QList<PageCanvas> &)> send_;
    QList<PageCanvas> pages_;
};

} // namespace

std::unique_ptr<PageJob> PrintOutput::startPrintJob(const QString &queue, const QString &jobName,
                                                    const QueueChoices &choices)
{
    // The job points back to this object, which must outlive it; the other values are copies.
    return std::make_unique<GatheringJob>([this, queue, jobName, choices](const QList<PageCanvas> &pages) {
        return printPages(queue, pages, jobName, choices);
    });
}

std::unique_ptr<PageJob> PrintOutput::startPdf(const QString &path, const QString &title)
{
    return std::make_unique<GatheringJob>(
        [this, path, title](const QList<PageCanvas> &pages) { return writePdf(path, pages, title); });
}

} // namespace tw
