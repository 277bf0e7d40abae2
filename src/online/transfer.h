#pragma once

// Fetching one file of the update folder into the working folder (`getfile`), with the
// per-file progress and the status text, and the two flags the transfers share.

#include "platform/http_client.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace tw {

class Clock;

// One pair for the whole program. While `downloadMode` is set a completed response belongs
// to `getfile`; otherwise its completion sets `commandDone`, which the maker's FTP command
// sequences wait for.
struct TransferFlags
{
    bool downloadMode = false;
    bool commandDone = false;
};

// The completion handler: a response completed that `getfile` does not read.
void noteResponseCompleted(TransferFlags &flags);

// The two windows that fetch files; they differ only in the status text.
enum class TransferEndpoint { EditorPanel, ServerTools };

// The status text for a download of `name`: for names containing ".exe" or ".twl", and for
// this platform's program file, "Downloading " and the name (from the editor panel without
// its last four characters when it has a four-character ending). No value: the status line
// stays as it is.
std::optional<QString> downloadStatusText(const QString &name, TransferEndpoint endpoint, const QString &programName);

// Waits 0.2 seconds while the windows keep running.
void shortpause(Clock &clock);

// `getfile` as an object: start() begins, the signals report, finished() ends it. The file
// takes the place of any file of that name only when it arrived whole (see HttpClient).
class FileDownload : public QObject
{
    Q_OBJECT
public:
    struct Setup
    {
        QUrl updateFolder;
        QString workingFolder;
        TransferEndpoint endpoint = TransferEndpoint::EditorPanel;
        QString programName;
        HttpClient::Limits limits;
        // The pause after each file; 0 only where nothing is shown (measurements).
        int pauseMs = 200;
    };

    FileDownload(HttpClient &http, Clock &clock, TransferFlags &flags, Setup setup, QObject *parent = nullptr);
    ~FileDownload() override;

    // Fetches `name` (a plain file name) into the working folder, or into `folder` when one
    // is given. Ignored while one runs.
    void start(const QString &name, const QString &folder = {});
    // Stops the running download as failed; nothing of it stays. `finished` follows.
    void abort();
    void setMaxBodyBytes(qint64 bytes) { setup_.limits.maxBodyBytes = bytes; }
    bool running() const { return bool(transfer_); }
    // The last download's outcome.
    bool succeeded() const { return succeeded_; }
    const QString &error() const { return error_; }
    const QString &name() const { return name_; }

Q_SIGNALS:
    void statusText(const QString &text);
    // The per-file bar: its maximum is the announced length plus 10 (10 without one).
    void barMaximum(qint64 maximum);
    void barValue(qint64 value);
    void finished(bool succeeded);

private:
    void onStarted(qint64 announced);
    void onProgress(qint64 received);
    void onFinished();

    HttpClient &http_;
    Clock &clock_;
    TransferFlags &flags_;
    Setup setup_;
    std::unique_ptr<HttpTransfer> transfer_;
    QString name_;
    qint64 lastBarMs_ = 0;
    bool succeeded_ = false;
    QString error_;
};

} // namespace tw
