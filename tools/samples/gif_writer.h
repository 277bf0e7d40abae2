#pragma once

// Writing GIF files, which Qt can read but not write. Pictures are reduced to one palette of
// at most 256 colours; the reduction is deterministic so that the sample library comes out
// byte for byte the same on every run.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tw::samples {

// A pixel with alpha below one half becomes the transparent colour; only then does the file
// carry a transparent index (and a graphics control extension).
QByteArray encodeGif(const QImage &image, QString *error = nullptr);

// When a picture has more colours than a palette holds, up to this many of the colours that
// cover a real area (flat fills, papers, swatches) keep their exact value; the others share
// the remaining entries.
inline constexpr int exactColourShare = 160;

} // namespace tw::samples
