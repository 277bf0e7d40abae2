#pragma once

// The browser's thumbnails, read once and kept at the size a slot shows them, so that paging
// back and forth through a large library reads no file twice. The cache is bounded: the
// least recently shown thumbnails make room for new ones. A thumbnail whose file has changed
// since it was read (an online update) is read again.

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <list>

namespace tw {

class ThumbnailCache
{
public:
    // Room for this many thumbnails of `size` pixels: 400 at 103 x 103 take about 17 MB.
    explicit ThumbnailCache(QSize size, int capacity = 400);

    // The thumbnail at `path` stretched to the size; a null image when the file is missing or
    // is no picture, and the slot shows the placeholder.
    QImage thumbnail(const QString &path);
    void forget(const QString &path);
    void clear();

    int count() const { return int(entries_.size()); }
    int capacity() const { return capacity_; }
    // How many times a file was read and scaled, for the tests and the benchmark.
    int fileReads() const { return fileReads_; }

private:
    struct Entry
    {
        QString path;
        QDateTime modified;
        qint64 bytes = -1;
        QImage image;
    };
    using List = std::list<Entry>;

    QSize size_;
    int capacity_;
    List entries_; // most recently used first
    QHash<QString, List::iterator> index_;
    int fileReads_ = 0;
};

} // namespace tw
