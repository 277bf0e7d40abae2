/*
 * Builds the "mailto:" target for writing to the configured address, or the reason why that is
 * impossible. Both rest on isPlainMailAddress(), so the target is empty exactly when the reason is
 * not.
 */
#include "utilities/mail_address.h"

#include <QUrl>

namespace tw {

bool isPlainMailAddress(const QString &address)
{
    if (address.isEmpty())
        return false;
    for (const QChar c : address) {
        if (c == QLatin1Char('?') || c == QLatin1Char('&') || c == QLatin1Char('#') || c == QLatin1Char('%') || c.isSpace()
            || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

QString authorMailTarget(const QString &supportAddress, const QString &siteName)
{
    if (!isPlainMailAddress(supportAddress))
        return {};
    // Encoding keeps the site name inside the subject: "A & B" becomes
    // "Files%20for%20A%20%26%20B", where a bare "&" would start another header.
    const QByteArray subject = QUrl::toPercentEncoding(QStringLiteral("Files for ") + siteName);
    return QStringLiteral("mailto:") + supportAddress + QStringLiteral("?subject=") + QString::fromLatin1(subject);
}

QString authorMailUnavailableReason(const QString &supportAddress)
{
    // An empty address is not plain either, so it is tested first to get its own message.
    if (supportAddress.isEmpty())
        return QStringLiteral("No e-mail address of the author is set up (supportAddress).");
    if (!isPlainMailAddress(supportAddress))
        return QStringLiteral("The author's e-mail address that is set up (supportAddress) is not a plain address.");
    return {};
}

} // namespace tw
