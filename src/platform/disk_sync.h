#pragma once

// The disk-sync seam: asks the system to put what was written onto the disk. A batch of new
// files is made durable with one sync of the whole file system and one of the folder that
// names them, not one sync per file.

#include <QString>

namespace tw {

class DiskSync
{
public:
    virtual ~DiskSync() = default;
    // Everything written to the file system that holds `folder` reaches the disk.
    [[nodiscard]] virtual bool syncFileSystem(const QString &folder, QString *error) = 0;
    // The folder's own entries (the names made or removed in it) reach the disk.
    [[nodiscard]] virtual bool syncFolder(const QString &folder, QString *error) = 0;
};

class SystemDiskSync : public DiskSync
{
public:
    bool syncFileSystem(const QString &folder, QString *error) override;
    bool syncFolder(const QString &folder, QString *error) override;
};

} // namespace tw
