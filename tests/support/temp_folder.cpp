#include "temp_folder.h"

#include <QFile>
#include <QFileInfo>

namespace tw::test {

void TempFolder::write(const QString &relative, const QByteArray &bytes) const
{
    const QString path = file(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray TempFolder::read(const QString &relative) const
{
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString dataFile(const QString &relative)
{
    return qEnvironmentVariable("TARNWICK_TEST_DATA") + QLatin1Char('/') + relative;
}

} // namespace tw::test
