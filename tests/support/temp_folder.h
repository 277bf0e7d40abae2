#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace tw::test {

// A fresh working folder for one test, removed afterwards. A folder that cannot be made, or
// a write that fails (a parent that is a file, a full disk), fails the test.
class TempFolder
{
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString &relative) const { return dir_.filePath(relative); }
    // Writes the file whole, making its folders.
    void write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;
    bool exists(const QString &relative) const { return QFileInfo::exists(file(relative)); }

private:
    QTemporaryDir dir_;
};

// Path of a fixture below tests/data.
QString dataFile(const QString &relative);

} // namespace tw::test
