/*
 * Sorts a target into full address, local file or bare web address, in that order, and hands the
 * resulting URL to the desktop.
 */
#include "platform/document_launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace tw {

namespace {

bool hasScheme(const QString &target)
{
    // A single letter before the colon is a drive ("C:/labels"), never a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    return scheme.match(target).hasMatch()
           || target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

} // namespace

QUrl launchUrl(const QString &target)
{
    const QString trimmed = target.trimmed();
    // An empty QUrl is not valid, so open() returns false without asking the desktop.
    if (trimmed.isEmpty())
        return {};
    if (hasScheme(trimmed))
        return QUrl(trimmed);

    const QString path = QDir::fromNativeSeparators(trimmed);
    const QFileInfo file(path);
    // An absolute path counts as a file even when nothing is there; a relative one must exist, or
    // it is taken for a host name.
    if (file.isAbsolute() || file.exists())
        return QUrl::fromLocalFile(file.absoluteFilePath());

    return QUrl(QStringLiteral("http://") + trimmed);
}

bool SystemDocumentLauncher::open(const QString &target)
{
    const QUrl url = launchUrl(target);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace tw
