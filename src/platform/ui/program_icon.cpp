/*
 * Collects the PNG found under each size folder of the built-in hicolor theme into one QIcon.
 */
#include "platform/ui/program_icon.h"

#include <QDir>

namespace tw {

QIcon programIcon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons/hicolor"));
    for (const QString &size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        icon.addFile(sizes.filePath(size + QStringLiteral("/apps/" TARNWICK_APP_ID ".png")));
    return icon;
}

} // namespace tw
