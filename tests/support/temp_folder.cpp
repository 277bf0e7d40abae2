#include "temp_folder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tw::test {

TempFolder::TempFolder()
{
    dir_.setAutoRemove(true);
    // Every path below would name nothing, and each test would fail far from the cause.
    if (!dir_.isValid())
        ADD_FAILURE() << "no temporary folder could be made: " << dir_.errorString().toStdString();
}

void TempFolder::write(const QString &relative, const QByteArray &bytes) const
{
    // A fixture that silently lacks a file makes a test pass or fail for the wrong reason.
    const QString path = file(relative);
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent)) {
        ADD_FAILURE() << "the test could not make the folder " << parent.toStdString();
        return;
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "the test could not write " << path.toStdString() << ": " << f.errorString().toStdString();
        return;
    }
    const qint64 written = f.write(bytes);
    f.close();
    if (written != bytes.size() || f.error() != QFileDevice::NoError)
        ADD_FAILURE() << "the test could not write " << path.toStdString() << " whole: " << f.errorString().toStdString();
}

QByteArray TempFolder::read(const QString &relative) const
{
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString dataFile(const QString &relative)
{
    if (qEnvironmentVariableIsEmpty("TARNWICK_TEST_DATA"))
        ADD_FAILURE() << "TARNWICK_TEST_DATA does not name the tests' data folder (run the tests through ctest)";
    return qEnvironmentVariable("TARNWICK_TEST_DATA") + QLatin1Char('/') + relative;
}

} // namespace tw::test
