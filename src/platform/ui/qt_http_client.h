#pragma once

// The real HTTP client on Qt Network.

#include "platform/ui/window_guard.h"

#include "platform/http_client.h"

#include <QNetworkAccessManager>

namespace tw {

class QtHttpClient : public HttpClient
{
public:
    std::unique_ptr<HttpTransfer> get(const QUrl &url, const QString &targetPath, const Limits &limits) override;

private:
    QNetworkAccessManager manager_;
};

} // namespace tw
