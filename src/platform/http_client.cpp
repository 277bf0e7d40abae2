/*
 * Settles a transfer's outcome once and decides which redirects may be followed.
 */
#include "platform/http_client.h"

#include <QMetaObject>

namespace tw {

void HttpTransfer::finish(State state, const QString &error)
{
    if (state_ != State::Running || state == State::Running)
        return;
    state_ = state;
    error_ = error;
    QMetaObject::invokeMethod(this, [this] { Q_EMIT finished(); }, Qt::QueuedConnection);
}

bool isAllowedRedirect(const QUrl &from, const QUrl &to)
{
    if (!to.isValid() || to.host().compare(from.host(), Qt::CaseInsensitive) != 0 || !to.userInfo().isEmpty())
        return false;
    const QString fromScheme = from.scheme().toLower();
    const QString toScheme = to.scheme().toLower();
    // The defaults make an address without a port equal to one naming 80 for http or 443 for
    // https.
    if (fromScheme == toScheme)
        return from.port(fromScheme == QLatin1String("https") ? 443 : 80) == to.port(toScheme == QLatin1String("https") ? 443 : 80);
    // Ports are not compared for an upgrade, since http and https normally use different ones.
    return fromScheme == QLatin1String("http") && toScheme == QLatin1String("https");
}

} // namespace tw
