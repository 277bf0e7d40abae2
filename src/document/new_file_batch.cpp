#include "document/new_file_batch.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace tw {

namespace {

enum class Moved { Done, Taken, Failed };

// Gives a staged file its name in the folder, never replacing a file of that name there.
class Mover
{
public:
    Mover(const QString &staging, const QString &folder) : staging_(staging), folder_(folder)
    {
#if defined(Q_OS_LINUX)
        stagingFd_ = ::open(QFile::encodeName(staging).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folderFd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
    }
    ~Mover()
    {
#if defined(Q_OS_LINUX)
        if (stagingFd_ >= 0)
            ::close(stagingFd_);
        if (folderFd_ >= 0)
            ::close(folderFd_);
#endif
    }
    Mover(const Mover &) = delete;
    Mover &operator=(const Mover &) = delete;

    Moved move(const QString &name, QString *error)
    {
#if defined(Q_OS_LINUX)
        // One call, relative to both folders, that refuses a taken name itself.
        if (stagingFd_ >= 0 && folderFd_ >= 0 && !plainRename_) {
            const QByteArray local = QFile::encodeName(name);
            if (::renameat2(stagingFd_, local.constData(), folderFd_, local.constData(), RENAME_NOREPLACE) == 0)
                return Moved::Done;
            if (errno == EEXIST)
                return Moved::Taken;
            if (errno != EINVAL && errno != ENOSYS) {
                *error = QString::fromLocal8Bit(std::strerror(errno));
                return Moved::Failed;
            }
            plainRename_ = true; // a file system that knows no such rename
        }
#endif
        // QFile::rename never replaces a file either.
        QFile file(staging_ + QLatin1Char('/') + name);
        const QString to = folder_ + QLatin1Char('/') + name;
        if (file.rename(to))
            return Moved::Done;
        if (QFileInfo::exists(to))
            return Moved::Taken;
        *error = file.errorString();
        return Moved::Failed;
    }

private:
    QString staging_;
    QString folder_;
#if defined(Q_OS_LINUX)
    int stagingFd_ = -1;
    int folderFd_ = -1;
#endif
    bool plainRename_ = false;
};

} // namespace

NewFileBatch::NewFileBatch(DiskSync &sync) : sync_(sync) {}

NewFileBatch::~NewFileBatch() = default;

bool NewFileBatch::begin(const QString &folder, QString *error)
{
    folder_ = folder;
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    staging_ = std::make_unique<QTemporaryDir>(folder + QStringLiteral("/.unfinished-XXXXXX"));
    if (!staging_->isValid()) {
        if (error)
            *error = QStringLiteral("no files can be made in %1: %2")
                         .arg(QDir::toNativeSeparators(folder), staging_->errorString());
        staging_.reset();
        return false;
    }
    return true;
}

NewFileBatch::Added NewFileBatch::add(const QString &name, const QByteArray &bytes, QString *error)
{
    if (!staging_) {
        if (error)
            *error = QStringLiteral("the batch was not begun");
        return Added::Failed;
    }
    if (QFileInfo::exists(folder_ + QLatin1Char('/') + name))
        return Added::Taken;
    QFile file(staging_->filePath(name));
    // NewOnly: a name the batch holds already is refused by the file system itself.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(file.fileName()))
            return Added::Taken;
        if (error)
            *error = file.errorString();
        return Added::Failed;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        file.close();
        file.remove();
        return Added::Failed;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        file.remove();
        return Added::Failed;
    }
    return Added::Written;
}

NewFileBatch::Committed NewFileBatch::commit()
{
    Committed result;
    if (!staging_) {
        result.error = QStringLiteral("the batch was not begun");
        return result;
    }
    // The files' contents reach the disk before any of them has its name, so that even a
    // power cut never leaves a named file without its bytes.
    if (!sync_.syncFileSystem(folder_, &result.error))
        return result;
    Mover mover(staging_->path(), folder_);
    QDirIterator files(staging_->path(), QDir::Files | QDir::Hidden | QDir::System);
    QString why;
    while (files.hasNext()) {
        files.next();
        const QString name = files.fileName();
        // A name taken meanwhile keeps its file.
        const Moved moved = mover.move(name, &why);
        if (moved == Moved::Taken) {
            result.taken.append(name);
            continue;
        }
        if (moved == Moved::Failed) {
            result.error = QStringLiteral("%1 cannot be given its name: %2").arg(name, why);
            return result;
        }
        ++result.named;
        if (namedHook_)
            namedHook_(result.named);
    }
    staging_.reset(); // removes the staging folder and any file left in it
    if (!sync_.syncFolder(folder_, &result.error))
        return result;
    result.ok = true;
    return result;
}

} // namespace tw
