#include "platform/ftp_client.h"

#include <QUrl>

namespace tw {

QString withoutSecret(QString text, const QString &secret)
{
    if (secret.isEmpty())
        return text;
    text.replace(secret, QStringLiteral("********"));
    // curl may give the login back percent-encoded inside an address.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
    if (encoded != secret)
        text.replace(encoded, QStringLiteral("********"), Qt::CaseInsensitive);
    return text;
}

} // namespace tw
