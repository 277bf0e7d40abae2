#pragma once

// A batch of new files for one folder that appear whole or not at all. Each file is written
// into a hidden staging folder inside the folder (a folder, which no list of files shows),
// with no sync of its own. commit() makes them all durable with one sync of the file
// system, then gives each its name in the folder (never replacing a file there) and makes
// the names durable with one sync of the folder. A program killed before commit() leaves
// none of the batch's files under a name; killed during it, only whole files.

#include "platform/disk_sync.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryDir;

namespace tw {

class NewFileBatch
{
public:
    explicit NewFileBatch(DiskSync &sync);
    ~NewFileBatch(); // drops what was staged and not committed
    NewFileBatch(const NewFileBatch &) = delete;
    NewFileBatch &operator=(const NewFileBatch &) = delete;

    // Makes the folder when it is missing (once for the batch) and its staging folder.
    [[nodiscard]] bool begin(const QString &folder, QString *error);

    enum class Added { Written, Taken, Failed };
    // A new file `name` of the folder. Taken: the folder has a file of that name, or the
    // batch has one already; nothing is written.
    Added add(const QString &name, const QByteArray &bytes, QString *error);

    // Called after each file has been named, with the count so far (for tests that stop the
    // program there).
    void setNamedHook(std::function<void(int named)> hook) { namedHook_ = std::move(hook); }

    struct Committed
    {
        bool ok = false;
        int named = 0;
        QStringList taken; // names another program made in the folder meanwhile: kept, not replaced
        QString error;     // why the batch is not durable
    };
    Committed commit();

private:
    DiskSync &sync_;
    QString folder_;
    std::unique_ptr<QTemporaryDir> staging_;
    std::function<void(int)> namedHook_;
};

} // namespace tw
