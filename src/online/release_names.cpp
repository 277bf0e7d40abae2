/*
 * Gives the file names of a release for each platform and builds the addresses they are fetched
 * from. releaseNames() is the one table of names, and replacerBeside() takes the companion's name
 * from it. updateFolderUrl() returns a folder address whose path ends in "/", which
 * updateFileUrl() relies on when it appends a file name.
 */
#include "online/release_names.h"

#include "document/site_links.h"

#include <QDir>
#include <QFileInfo>

namespace tw {

// Settled when the program is built; a system that is neither Windows nor macOS counts as Linux.
ReleasePlatform currentReleasePlatform()
{
#if defined(Q_OS_WIN)
    return ReleasePlatform::Windows;
#elif defined(Q_OS_MACOS)
    return ReleasePlatform::MacOS;
#else
    return ReleasePlatform::Linux;
#endif
}

// The values fill ReleaseNames by position and are all strings, so a swapped pair would still
// compile. Note that the replacer stands between the two signature names.
ReleaseNames releaseNames(ReleasePlatform platform)
{
    switch (platform) {
    case ReleasePlatform::Windows:
        return {QStringLiteral("version.txt"), QStringLiteral("xversion.txt"), QStringLiteral("newprog.exe"),
                QStringLiteral("newprog.exe.sig"), QStringLiteral("rs.exe"),
                QStringLiteral("newprog.exe.vsig")};
    case ReleasePlatform::MacOS:
        return {QStringLiteral("version-macos.txt"), QStringLiteral("xversion-macos.txt"), QStringLiteral("newprog-macos"),
                QStringLiteral("newprog-macos.sig"), QStringLiteral("tarnwick-replace"),
                QStringLiteral("newprog-macos.vsig")};
    case ReleasePlatform::Linux:
        // Linux leaves the switch for the return below it, so the function returns a value on
        // every path.
        break;
    }
    return {QStringLiteral("version-linux.txt"), QStringLiteral("xversion-linux.txt"), QStringLiteral("newprog-linux"),
            QStringLiteral("newprog-linux.sig"), QStringLiteral("tarnwick-replace"),
            QStringLiteral("newprog-linux.vsig")};
}

QString replacerBeside(const QString &programFile, ReleasePlatform platform)
{
    return QFileInfo(programFile).absoluteDir().filePath(releaseNames(platform).replacer);
}

// A configured address takes precedence over the host: if it is unusable the result is empty, with
// no fall back to siteHost. Blanks alone count as not configured.
QUrl updateFolderUrl(const QString &siteHost, const QString &updateUrl)
{
    if (!updateUrl.trimmed().isEmpty()) {
        QUrl url(updateUrl.trimmed(), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        // User info, a query or a fragment is refused, since only a plain folder path can have
        // file names appended.
        if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()
            || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
            return {};
        // Without the final "/", a folder "/files" and the name "version.txt" would join to
        // "/filesversion.txt".
        if (!url.path().endsWith(u'/'))
            url.setPath(url.path() + u'/');
        return url;
    }
    if (siteHost.isEmpty() || !isPlainHostName(siteHost))
        return {};
    return QUrl(QStringLiteral("https://") + siteHost + QStringLiteral("/labels/newfiles/"));
}

// Plain joining of text, so `folder` must come from updateFolderUrl() and not be empty.
QUrl updateFileUrl(const QUrl &folder, const QString &fileName)
{
    QUrl url = folder;
    url.setPath(folder.path() + fileName);
    return url;
}

} // namespace tw
