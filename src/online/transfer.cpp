/*
 * Fetches one file at a time and turns the transfer's events into signals for a status line and a
 * progress bar. start() creates the transfer and connects it; its start sizes the bar, its
 * progress moves the bar, and its end records the outcome and emits finished. By then transfer_ is
 * empty, so a receiver may call start() again from that signal. downloadMode is set here but
 * cleared by the owner.
 */
#include "online/transfer.h"

#include "online/release_names.h"
#include "platform/clock.h"

#include <QDir>

namespace tw {

void noteResponseCompleted(TransferFlags &flags)
{
    if (!flags.downloadMode)
        flags.commandDone = true;
}

std::optional<QString> downloadStatusText(const QString &name, TransferEndpoint endpoint, const QString &programName)
{
    const QString prefix = QStringLiteral("Downloading ");
    // In the editor panel "oak01.twl" shows as "Downloading oak01"; a ".txc" or ".gif" name
    // normally gives no value, so the line keeps the text of the picture before it.
    if (name.contains(QLatin1String(".exe")) || name.contains(QLatin1String(".twl"))) {
        if (endpoint == TransferEndpoint::EditorPanel)
            return prefix + name.left(name.size() - 4);
        return prefix + name;
    }
    if (!programName.isEmpty() && name == programName)
        return prefix + name;
    return std::nullopt;
}

void shortpause(Clock &clock)
{
    clock.waitUntil(clock.nowMs() + 200);
}

namespace {

// The bar is redrawn at most this often while bytes arrive.
constexpr qint64 barIntervalMs = 10;

} // namespace

FileDownload::FileDownload(HttpClient &http, Clock &clock, TransferFlags &flags, Setup setup, QObject *parent)
    : QObject(parent)
    , http_(http)
    , clock_(clock)
    , flags_(flags)
    , setup_(std::move(setup))
{
}

FileDownload::~FileDownload() = default;

void FileDownload::abort()
{
    if (transfer_)
        transfer_->abort();
}

void FileDownload::start(const QString &name, const QString &folder)
{
    // An ignored call emits nothing, so the caller gets no finished signal of its own for it.
    if (transfer_)
        return;
    name_ = name;
    succeeded_ = false;
    error_.clear();
    flags_.downloadMode = true;
    if (auto text = downloadStatusText(name, setup_.endpoint, setup_.programName))
        Q_EMIT statusText(*text);
    Q_EMIT barMaximum(10);
    Q_EMIT barValue(0);
    lastBarMs_ = clock_.nowMs();
    const QString target = QDir(folder.isEmpty() ? setup_.workingFolder : folder).filePath(name);
    transfer_ = http_.get(updateFileUrl(setup_.updateFolder, name), target, setup_.limits);
    connect(transfer_.get(), &HttpTransfer::started, this, &FileDownload::onStarted);
    connect(transfer_.get(), &HttpTransfer::progress, this, &FileDownload::onProgress);
    connect(transfer_.get(), &HttpTransfer::finished, this, &FileDownload::onFinished);
}

void FileDownload::onStarted(qint64 announced)
{
    // 5000 announced bytes give a maximum of 5010; a negative length counts as 0 and gives 10.
    Q_EMIT barMaximum(std::max<qint64>(announced, 0) + 10);
    Q_EMIT barValue(0);
    lastBarMs_ = clock_.nowMs();
}

void FileDownload::onProgress(qint64 received)
{
    const qint64 now = clock_.nowMs();
    if (now - lastBarMs_ > barIntervalMs) {
        Q_EMIT barValue(received);
        lastBarMs_ = now;
    }
}

void FileDownload::onFinished()
{
    if (!transfer_)
        return;
    // State, error and count are copied out first, because the transfer is given away just below.
    succeeded_ = transfer_->state() == HttpTransfer::State::Succeeded;
    error_ = transfer_->error();
    const qint64 received = transfer_->received();
    // Handed to the event loop: this runs inside the transfer's own signal.
    transfer_.release()->deleteLater();
    if (succeeded_)
        Q_EMIT barValue(received);
    // The transfer is already gone during this pause, so running() is false and abort() has no
    // effect.
    if (setup_.pauseMs > 0)
        clock_.waitUntil(clock_.nowMs() + setup_.pauseMs);
    Q_EMIT finished(succeeded_);
}

} // namespace tw
