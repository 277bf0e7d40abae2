/*
 * Downloads one URL into one file on Qt Network, with limits on size, stalls and redirects. Each
 * get() makes a transfer that starts its request in the constructor and then runs on the reply's
 * signals: redirects are judged first, then the status and announced length, then the body is
 * copied in small pieces to a temporary file. Only a complete body is committed to the target
 * path. Failures after the request has started go through fail(), which acts only while the state
 * is Running, so the first outcome stands.
 */
#include "platform/ui/qt_http_client.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>

#include <optional>

namespace tw {

namespace {

// Bytes Qt may hold before the body is written out: the body never sits whole in memory.
constexpr qint64 readBufferBytes = 256 * 1024;
// One hop more than this makes Qt end the reply with an error, which onFinished() reports.
constexpr int maxRedirects = 5;

// The length the response announces, or nothing. After a redirect Qt can hand over the final
// response's headers joined to those of the redirect ("Content-Length: 0, 18"): the last
// value is the final response's own.
std::optional<qint64> announcedLengthOf(const QNetworkReply &reply)
{
    const QByteArray raw = reply.rawHeader("Content-Length");
    if (raw.isEmpty())
        return std::nullopt;
    bool ok = false;
    // For "0, 18" the last comma is at index 1, so the text from index 2 is trimmed to "18" and
    // gives 18. Without a comma lastIndexOf() gives -1, and the whole value is read from index 0.
    const qint64 length = raw.mid(raw.lastIndexOf(',') + 1).trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return length;
}

class QtHttpTransfer : public HttpTransfer
{
public:
    QtHttpTransfer(QNetworkAccessManager &manager, const QUrl &url, const QString &targetPath, const HttpClient::Limits &limits)
        : file_(targetPath)
        , limits_(limits)
        , url_(url)
    {
        // The temporary file lies beside the target, so that putting it in place is a rename.
        file_.setDirectWriteFallback(false);
        // When the file cannot be opened no request is sent and reply_ stays null, which is why
        // the destructor and fail() test it.
        if (!file_.open(QIODevice::WriteOnly)) {
            finish(State::Failed, QStringLiteral("the file %1 cannot be written (%2)").arg(targetPath, file_.errorString()));
            return;
        }
        QNetworkRequest request(url);
        // Under this policy Qt waits at each redirect until redirectAllowed is emitted, so
        // onRedirected() decides before the next address is asked.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
        request.setMaximumRedirectsAllowed(maxRedirects);
        request.setTransferTimeout(limits.stallTimeoutMs);
        // A compressed body would make the announced length that of the compressed form.
        request.setRawHeader("Accept-Encoding", "identity");
        reply_ = manager.get(request);
        reply_->setReadBufferSize(readBufferBytes);
        connect(reply_, &QNetworkReply::redirected, this, &QtHttpTransfer::onRedirected);
        connect(reply_, &QNetworkReply::metaDataChanged, this, &QtHttpTransfer::onHeaders);
        connect(reply_, &QNetworkReply::readyRead, this, &QtHttpTransfer::onReadyRead);
        connect(reply_, &QNetworkReply::finished, this, &QtHttpTransfer::onFinished);
    }

    ~QtHttpTransfer() override
    {
        if (reply_) {
            // Disconnected first, because abort() emits finished and would otherwise call into an
            // object being destroyed.
            reply_->disconnect(this);
            if (reply_->isRunning())
                reply_->abort();
            reply_->deleteLater();
        }
        if (state() != State::Succeeded)
            file_.cancelWriting();
    }

    void abort() override { fail(QStringLiteral("the transfer was stopped")); }

private:
    void fail(const QString &why)
    {
        // A transfer that has already ended keeps its result: abort() after success changes
        // nothing.
        if (state() != State::Running)
            return;
        file_.cancelWriting();
        finish(State::Failed, why);
        if (reply_) {
            reply_->disconnect(this);
            if (reply_->isRunning())
                reply_->abort();
            // Deleted later, not at once, since fail() may be running inside one of the reply's
            // own signals.
            reply_->deleteLater();
            reply_ = nullptr;
        }
    }

    void onRedirected(const QUrl &target)
    {
        // The target may be relative, so it is completed from the address that sent it.
        const QUrl resolved = reply_->url().resolved(target);
        if (!isAllowedRedirect(url_, resolved)) {
            fail(QStringLiteral("the server sent the request to another address (%1)").arg(resolved.toDisplayString()));
            return;
        }
        // The next hop is compared with this address, not with the first one.
        url_ = resolved;
        Q_EMIT reply_->redirectAllowed();
    }

    // Checks the status and the announced length as soon as the headers arrive.
    bool headersAccepted()
    {
        if (headersSeen_)
            return true;
        // There is no status before a response has come, for example when the connection failed.
        // headersSeen_ then stays false and onFinished() reports the error.
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid())
            return false;
        const int code = status.toInt();
        if (code >= 300 && code < 400)
            return false; // a redirect being followed
        // Set only for a final response, so that a redirect's headers do not use up the single
        // check and the single started signal.
        headersSeen_ = true;
        if (code != 200) {
            fail(QStringLiteral("HTTP %1").arg(code));
            return false;
        }
        if (const std::optional<qint64> length = announcedLengthOf(*reply_)) {
            setAnnounced(*length);
            if (announcedLength() < 0 || announcedLength() > limits_.maxBodyBytes) {
                fail(QStringLiteral("the file is larger than the program accepts (%1 bytes)").arg(*length));
                return false;
            }
        }
        Q_EMIT started(announcedLength());
        // A receiver of started may have called abort(), so the state is read again before any of
        // the body is accepted.
        return state() == State::Running;
    }

    void onHeaders()
    {
        if (reply_)
            headersAccepted();
    }

    void onReadyRead()
    {
        if (!reply_ || !headersAccepted())
            return;
        char buffer[16 * 1024];
        // Reads until nothing is left for now: Qt stops taking data from the network while its
        // limited buffer is full. A read error ends the loop too and is left to onFinished().
        for (;;) {
            const qint64 n = reply_->read(buffer, sizeof buffer);
            if (n <= 0)
                break;
            // Checked before writing, so the file never grows past the limit even when no length
            // was announced.
            if (received() + n > limits_.maxBodyBytes) {
                fail(QStringLiteral("the file is larger than the program accepts"));
                return;
            }
            if (file_.write(buffer, n) != n) {
                fail(QStringLiteral("the file cannot be written (%1)").arg(file_.errorString()));
                return;
            }
            setReceived(received() + n);
        }
        Q_EMIT progress(received());
    }

    void onFinished()
    {
        if (!reply_)
            return;
        const QNetworkReply::NetworkError error = reply_->error();
        if (error == QNetworkReply::NoError)
            onReadyRead(); // what is left of the body
        // A 404, for example, fails here as "HTTP 404", and the state test below then returns
        // before Qt's own error text is used.
        if (state() == State::Running && !headersSeen_)
            headersAccepted(); // an error status with no body, or an empty body
        if (state() != State::Running)
            return;
        if (error != QNetworkReply::NoError) {
            // The transfer timeout ends a stalled transfer as cancelled.
            if (error == QNetworkReply::OperationCanceledError)
                fail(QStringLiteral("the server stopped answering"));
            else if (announcedLength() >= 0 && received() < announcedLength())
                fail(QStringLiteral("the file arrived incomplete (%1 of %2 bytes)").arg(received()).arg(announcedLength()));
            else
                fail(reply_->errorString());
            return;
        }
        // A reply can end without an error and still differ from the announced length; such a file
        // must not replace the target.
        if (announcedLength() >= 0 && received() != announcedLength()) {
            fail(QStringLiteral("the file arrived incomplete (%1 of %2 bytes)").arg(received()).arg(announcedLength()));
            return;
        }
        reply_->deleteLater();
        reply_ = nullptr;
        // The commit renames the finished temporary file to the target path; until then an older
        // file there is untouched.
        if (!file_.commit()) {
            finish(State::Failed, QStringLiteral("the file cannot be put in place (%1)").arg(file_.errorString()));
            return;
        }
        finish(State::Succeeded);
    }

    QSaveFile file_;
    HttpClient::Limits limits_;
    QUrl url_;
    QNetworkReply *reply_ = nullptr;
    bool headersSeen_ = false;
};

} // namespace

// The transfers share one manager, which owns their replies, so a transfer must be destroyed
// before its client.
std::unique_ptr<HttpTransfer> QtHttpClient::get(const QUrl &url, const QString &targetPath, const Limits &limits)
{
    return std::make_unique<QtHttpTransfer>(manager_, url, targetPath, limits);
}

} // namespace tw
