#pragma once

#include "platform/ftp_client.h"

#include <QStringList>

#include <optional>

namespace tw::test {

// Records every operation as its FTP command ("LOGIN host:port user", "CD labels",
// "PUT /path/file remote") and completes it from the event loop, or fails the one a test
// names. The password is kept apart so that a test can look for it in every text.
class FakeFtpSession : public FtpSession
{
public:
    void login(const FtpLogin &login) override;
    void changeFolder(const QString &folder) override;
    void upload(const QString &localPath, const QString &remoteName) override;
    void abort() override {}

    bool running() const override { return running_; }
    bool encrypted() const override { return lastLogin.tls; }

    // The operation with this index (0 is the first) fails as given.
    void failAt(int index, Failure failure, const QString &error)
    {
        failIndex_ = index;
        failure_ = failure;
        failError_ = error;
    }

    QStringList commands;
    FtpLogin lastLogin;

private:
    void record(const QString &command);

    bool running_ = false;
    std::optional<int> failIndex_;
    Failure failure_ = Failure::Refused;
    QString failError_;
};

} // namespace tw::test
