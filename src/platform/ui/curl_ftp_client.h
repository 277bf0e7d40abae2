#pragma once

// The FTP session on libcurl. curl's multi interface is driven from the event loop by a short
// timer while an operation runs, so nothing blocks and no thread is started; the connection
// stays in the multi handle's cache between operations, so a sequence of folder changes and
// uploads runs over one login.

#include "platform/ui/window_guard.h"

#include "platform/ftp_client.h"

#include <QFile>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace tw {

class CurlFtpSession : public FtpSession
{
    Q_OBJECT
public:
    explicit CurlFtpSession(QObject *parent = nullptr);
    ~CurlFtpSession() override;

    void login(const FtpLogin &login) override;
    void changeFolder(const QString &folder) override;
    void upload(const QString &localPath, const QString &remoteName) override;
    void abort() override;

    bool running() const override { return easy_ != nullptr; }
    bool encrypted() const override { return login_.tls; }

private:
    enum class Kind { Login, Folder, Upload };

    void start(Kind kind, const QStringList &path, const QString &remoteName);
    void poll();
    void finishOperation(int curlCode);
    void failLater(Failure failure, const QString &error);
    QString address(const QStringList &path, const QString &remoteName) const;

    static size_t readBody(char *buffer, size_t size, size_t count, void *self);
    static size_t serverLine(char *buffer, size_t size, size_t count, void *self);

    void *multi_ = nullptr; // CURLM
    void *easy_ = nullptr;  // CURL, while an operation runs
    FtpLogin login_;
    bool loggedIn_ = false;
    QStringList folder_;        // the current folder, below the login folder
    QStringList pendingFolder_; // the folder a running change goes to
    Kind kind_ = Kind::Login;
    QFile body_;
    QString lastAnswer_;
    char errorBuffer_[256] = {};
    QTimer timer_;
};

} // namespace tw
