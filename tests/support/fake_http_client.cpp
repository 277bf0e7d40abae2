/*
 * Plays a download from a scripted answer. get() notes the request, looks the answer up by name
 * and hands the caller a transfer with its own copy. The transfer runs from a zero timer, which
 * leaves time to connect to its signals, and checks status, announced size, body size, scripted
 * failure and completeness in that order. Only an answer that passes them all is written to the
 * target.
 */
#include "support/fake_http_client.h"

#include <QSaveFile>
#include <QTimer>

namespace tw::test {

namespace {

class FakeTransfer : public HttpTransfer
{
public:
    FakeTransfer(FakeHttpClient::Answer answer, QString target, HttpClient::Limits limits)
        : answer_(std::move(answer))
        , target_(std::move(target))
        , limits_(limits)
    {
        QTimer::singleShot(0, this, [this] { run(); });
    }

    void abort() override { finish(State::Failed, QStringLiteral("the transfer was stopped")); }

private:
    void run()
    {
        // An abort() made before the timer fires has already finished the transfer.
        if (state() != State::Running)
            return;
        if (answer_.status != 200) {
            finish(State::Failed, QStringLiteral("HTTP %1").arg(answer_.status));
            return;
        }
        const qint64 announced = answer_.announced >= 0 ? answer_.announced : answer_.body.size();
        setAnnounced(announced);
        if (announced > limits_.maxBodyBytes) {
            finish(State::Failed, QStringLiteral("the file is larger than the program accepts (%1 bytes)").arg(announced));
            return;
        }
        Q_EMIT started(announced);
        // An answer may announce less than it holds: announced 5, body 20 and limit 10 pass the
        // check above and stop here, after started().
        if (answer_.body.size() > limits_.maxBodyBytes) {
            finish(State::Failed, QStringLiteral("the file is larger than the program accepts"));
            return;
        }
        setReceived(answer_.body.size());
        Q_EMIT progress(received());
        if (!answer_.failure.isEmpty()) {
            finish(State::Failed, answer_.failure);
            return;
        }
        // A body of 10 bytes announced as 12 ends here, with progress already reported.
        if (received() != announced) {
            finish(State::Failed, QStringLiteral("the file arrived incomplete (%1 of %2 bytes)").arg(received()).arg(announced));
            return;
        }
        // QSaveFile replaces the target only in commit(), so a failed write leaves the old file.
        QSaveFile file(target_);
        if (!file.open(QIODevice::WriteOnly) || file.write(answer_.body) != answer_.body.size() || !file.commit()) {
            finish(State::Failed, QStringLiteral("the file %1 cannot be written").arg(target_));
            return;
        }
        finish(State::Succeeded);
    }

    FakeHttpClient::Answer answer_;
    QString target_;
    HttpClient::Limits limits_;
};

} // namespace

std::unique_ptr<HttpTransfer> FakeHttpClient::get(const QUrl &url, const QString &targetPath, const Limits &limits)
{
    // A path of /files/list.txt gives list.txt; a query is not part of path().
    const QString name = url.path().section(u'/', -1);
    requested_.append(name);
    urls_.append(url);
    lastLimits_ = limits;
    const auto found = answers_.constFind(name);
    const Answer answer = found == answers_.cend() ? Answer{404, {}, {}, -1} : *found;
    return std::make_unique<FakeTransfer>(answer, targetPath, limits);
}

} // namespace tw::test
