/*
 * Serves scaled thumbnails from memory and reads a file only when it is new to the cache or has
 * changed. entries_ holds the images in order of use and index_ maps each path to its place in
 * that list, so the two must change together. This works because std::list iterators stay valid
 * when other entries are moved or erased.
 */
#include "selection/thumbnail_cache.h"

#include "document/template_files.h"
#include "document/value_forms.h"

#include <QFileInfo>

#include <algorithm>

namespace tw {

// At least one place is kept, so that the trimming in thumbnail() cannot drop the entry just
// added.
ThumbnailCache::ThumbnailCache(QSize size, int capacity) : size_(size), capacity_(std::max(capacity, 1)) {}

QImage ThumbnailCache::thumbnail(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        forget(path);
        return {};
    }
    const QDateTime modified = info.lastModified();
    const qint64 bytes = info.size();
    if (const auto found = index_.constFind(path); found != index_.constEnd()) {
        const List::iterator it = found.value();
        if (it->modified == modified && it->bytes == bytes) {
            // splice moves the node without copying it, so the iterator stored in index_ still
            // points to it.
            entries_.splice(entries_.begin(), entries_, it);
            return it->image;
        }
        entries_.erase(it);
        index_.remove(path);
    }

    ++fileReads_;
    QImage image;
    if (const auto data = readWholeFile(path)) {
        // Thumbnails are plain GIFs, but one written by an old tool may end like a decoded
        // picture; the same reader serves both.
        image = imageFromPictureBytes(*data);
        if (!image.isNull())
            image = image.scaled(size_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // A null image is stored as well: an existing file that holds no picture is not read again
    // until its time or size changes.
    entries_.push_front({path, modified, bytes, image});
    index_.insert(path, entries_.begin());
    while (int(entries_.size()) > capacity_) {
        index_.remove(entries_.back().path);
        entries_.pop_back();
    }
    return image;
}

void ThumbnailCache::forget(const QString &path)
{
    if (const auto found = index_.find(path); found != index_.end()) {
        entries_.erase(found.value());
        index_.erase(found);
    }
}

void ThumbnailCache::clear()
{
    entries_.clear();
    index_.clear();
}

} // namespace tw
