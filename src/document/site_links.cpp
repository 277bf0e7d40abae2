/*
 * Checks a configured host name against one pattern and builds https addresses only from names
 * that pass.
 */
#include "document/site_links.h"

#include <QRegularExpression>

namespace tw {

bool isPlainHostName(const QString &host)
{
    // Each part between dots has 1 to 63 characters, with a letter or digit at both ends.
    static const QRegularExpression plain(QStringLiteral(
        "^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*(?::[0-9]{1,5})?$"));
    return host.size() <= 260 && plain.match(host).hasMatch();
}

std::optional<QString> sitePage(const QString &host, const QString &path)
{
    if (!isPlainHostName(host))
        return std::nullopt;
    return QStringLiteral("https://") + host + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

} // namespace tw
