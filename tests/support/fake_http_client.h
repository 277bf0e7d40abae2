#pragma once

#include "platform/http_client.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QUrl>

namespace tw::test {

// Serves scripted answers by the last part of the address. A transfer finishes on the next
// round of events, writing the body to its target only when the answer is a whole 200; the
// target stays as it was otherwise, as with the real client. An address with no answer is a
// 404.
class FakeHttpClient : public HttpClient
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        // Set: the transfer fails with this reason after `body` arrived (a stall, a refusal).
        QString failure;
        // -1: the body's length is announced.
        qint64 announced = -1;
    };

    std::unique_ptr<HttpTransfer> get(const QUrl &url, const QString &targetPath, const Limits &limits) override;

    void serve(const QString &name, const QByteArray &body) { answers_[name] = Answer{200, body, {}, -1}; }
    void serve(const QString &name, const Answer &answer) { answers_[name] = answer; }
    void remove(const QString &name) { answers_.remove(name); }

    // The names asked for, in order, and the limits of the last request.
    const QStringList &requested() const { return requested_; }
    const QList<QUrl> &urls() const { return urls_; }
    const Limits &lastLimits() const { return lastLimits_; }

private:
    QHash<QString, Answer> answers_;
    QStringList requested_;
    QList<QUrl> urls_;
    Limits lastLimits_;
};

} // namespace tw::test
