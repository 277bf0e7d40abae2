#pragma once

// Fetching one file over HTTP into a folder. A transfer runs on its own while the windows
// keep running; whoever started it follows its signals. The body goes to a temporary file
// beside the target as it arrives (never whole in memory) and takes the target's place only
// when the transfer completed with status 200 and the length the server announced; otherwise
// the target stays as it was.

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace tw {

class HttpTransfer : public QObject
{
    Q_OBJECT
public:
    enum class State { Running, Succeeded, Failed };

    State state() const { return state_; }
    // Why it failed, as the user is told it ("HTTP 404", "the transfer stalled", ...).
    const QString &error() const { return error_; }
    // The length the server announced, or -1.
    qint64 announcedLength() const { return announced_; }
    qint64 received() const { return received_; }

    // Ends a running transfer as failed; the target stays as it was. `finished` follows.
    virtual void abort() = 0;

Q_SIGNALS:
    // The announced length is known (status 200 arrived); -1 when the server announced none.
    void started(qint64 announcedLength);
    void progress(qint64 received);
    // Emitted once, after the state left Running (queued: never from inside get()).
    void finished();

protected:
    void setAnnounced(qint64 length) { announced_ = length; }
    void setReceived(qint64 bytes) { received_ = bytes; }
    // Sets the outcome once; later calls are ignored.
    void finish(State state, const QString &error = {});

private:
    State state_ = State::Running;
    QString error_;
    qint64 announced_ = -1;
    qint64 received_ = 0;
};

class HttpClient
{
public:
    struct Limits
    {
        // A transfer that receives nothing for this long fails.
        int stallTimeoutMs = 30'000;
        // A body larger than this fails (the announced length is refused at once).
        qint64 maxBodyBytes = 64LL * 1024 * 1024;
    };

    virtual ~HttpClient() = default;

    // Starts fetching `url` into `targetPath`. Redirects are followed only to the same host,
    // from http to https but never back.
    virtual std::unique_ptr<HttpTransfer> get(const QUrl &url, const QString &targetPath, const Limits &limits) = 0;
};

// Whether a redirect from `from` to `to` may be followed: the same host, and the same scheme
// and port or an upgrade from http to https.
bool isAllowedRedirect(const QUrl &from, const QUrl &to);

} // namespace tw
