#pragma once

// The decoded pictures of the label, kept by the file name the label document gives them
// (the template picture, the texture, the signature). The document names a picture; this is
// what it looks like. Whoever decodes a picture puts it here; the canvas and printing read it.

#include <QHash>
#include <QImage>
#include <QString>

namespace tw {

class PictureCache
{
public:
    // A null image when no picture of that name has been put here.
    QImage picture(const QString &file) const { return pictures_.value(file); }
    bool contains(const QString &file) const { return pictures_.contains(file); }
    // Replaces what was kept under the name: the file may have been decoded afresh.
    void insert(const QString &file, const QImage &image) { pictures_.insert(file, image); }
    void remove(const QString &file) { pictures_.remove(file); }

private:
    QHash<QString, QImage> pictures_;
};

} // namespace tw
