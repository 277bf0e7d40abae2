/*
 * Turns each operation into a line of text and reports its end through a queued call, so
 * completed() or failed() comes only after control is back in the event loop.
 */
#include "support/fake_ftp_session.h"

#include <QMetaObject>

namespace tw::test {

void FakeFtpSession::login(const FtpLogin &login)
{
    lastLogin = login;
    record(QStringLiteral("LOGIN %1:%2 %3").arg(login.host).arg(login.port).arg(login.user));
}

void FakeFtpSession::changeFolder(const QString &folder)
{
    record(QStringLiteral("CD ") + folder);
}

void FakeFtpSession::upload(const QString &localPath, const QString &remoteName)
{
    record(QStringLiteral("PUT %1 %2").arg(localPath, remoteName));
}

void FakeFtpSession::record(const QString &command)
{
    // Taken before the append, so the first command is 0 and failAt(1, ...) hits the second.
    const int index = int(commands.size());
    commands.append(command);
    running_ = true;
    const bool fails = failIndex_ && *failIndex_ == index;
    QMetaObject::invokeMethod(
        this,
        [this, fails] {
            // Cleared before the signal: a slot that starts the next command from it sets the flag
            // again, and that must last.
            running_ = false;
            if (fails) {
                setOutcome(failure_, failError_);
                Q_EMIT failed(failure_, failError_);
            } else {
                setOutcome(Failure::None, {});
                Q_EMIT completed();
            }
        },
        Qt::QueuedConnection);
}

} // namespace tw::test
