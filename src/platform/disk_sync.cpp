/*
 * Opens a folder on Unix, applies one sync call to its descriptor and closes it again; on other
 * systems both requests report success without touching the disk.
 */
#include "platform/disk_sync.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tw {

#if defined(Q_OS_UNIX)

namespace {

// `error` may be null and is written only on failure.
bool withFolder(const QString &folder, QString *error, int (*call)(int))
{
    // O_DIRECTORY makes the open fail when the path is not a folder.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const bool ok = call(fd) == 0;
    // errno is read before close(), which could overwrite it.
    if (!ok && error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return ok;
}

#if defined(Q_OS_LINUX)
int syncWholeFileSystem(int fd)
{
    return ::syncfs(fd);
}
#else
// sync() reports no result, so this variant always succeeds.
int syncWholeFileSystem(int)
{
    ::sync();
    return 0;
}
#endif

int syncOne(int fd)
{
    return ::fsync(fd);
}

} // namespace

bool SystemDiskSync::syncFileSystem(const QString &folder, QString *error)
{
    return withFolder(folder, error, syncWholeFileSystem);
}

bool SystemDiskSync::syncFolder(const QString &folder, QString *error)
{
    return withFolder(folder, error, syncOne);
}

#else

// Elsewhere a folder cannot be opened for a sync; the files' own flushes stand for it.
bool SystemDiskSync::syncFileSystem(const QString &, QString *)
{
    return true;
}

bool SystemDiskSync::syncFolder(const QString &, QString *)
{
    return true;
}

#endif

} // namespace tw
