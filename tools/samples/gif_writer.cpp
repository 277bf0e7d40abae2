/*
 * Turns a picture into the bytes of a one-frame GIF by way of gif_lib. encodeGif() counts the
 * opaque colours, buildPalette() reduces them to what a GIF colour map can hold, and the rows are
 * then written as palette indices. Colours that fill large areas are kept exactly, up to a limit;
 * the others are merged by median cut. Pixels less than half opaque share one extra entry marked
 * transparent. The output goes through a callback into a byte array, so no file is touched.
 */
#include "samples/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace tw::samples {

namespace {

// The index must cover each opaque colour that was counted, because encodeGif() looks pixels up
// with at(), which throws on a missing key.
struct Palette
{
    std::vector<QRgb> colours;
    std::unordered_map<QRgb, int> index; // every opaque colour of the picture to its entry
};

int distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    // Green weighs most and blue least, roughly as the eye sees differences.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int channel(QRgb c, int which) { return which == 0 ? qRed(c) : which == 1 ? qGreen(c) : qBlue(c); }

struct Box
{
    std::vector<std::pair<QRgb, qint64>> colours;

    qint64 weight() const
    {
        qint64 n = 0;
        for (const auto &c : colours)
            n += c.second;
        return n;
    }
    // The channel with the widest spread and that spread.
    std::pair<int, int> widest() const
    {
        int best = 0, bestRange = -1;
        for (int which = 0; which < 3; ++which) {
            int low = 255, high = 0;
            for (const auto &c : colours) {
                low = std::min(low, channel(c.first, which));
                high = std::max(high, channel(c.first, which));
            }
            if (high - low > bestRange) {
                best = which;
                bestRange = high - low;
            }
        }
        return {best, bestRange};
    }
    QRgb mean() const
    {
        qint64 n = 0, r = 0, g = 0, b = 0;
        for (const auto &[rgb, count] : colours) {
            n += count;
            r += count * qRed(rgb);
            g += count * qGreen(rgb);
            b += count * qBlue(rgb);
        }
        return qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
    }
};

// Splits the colours into at most `count` boxes, always the box whose widest spread is
// largest, at the weighted median of that channel.
std::vector<Box> medianCut(const std::vector<std::pair<QRgb, qint64>> &colours, int count)
{
    std::vector<Box> boxes;
    if (colours.empty() || count <= 0)
        return boxes;
    boxes.push_back(Box {colours});
    while (int(boxes.size()) < count) {
        // Starting at 0 passes over boxes that cannot be split; when no other is left, the result
        // has fewer boxes than count.
        int pick = -1, pickRange = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            if (boxes[i].colours.size() < 2)
                continue;
            const int range = boxes[i].widest().second;
            if (range > pickRange) {
                pick = i;
                pickRange = range;
            }
        }
        if (pick < 0)
            break;
        Box &box = boxes[pick];
        const int which = box.widest().first;
        std::sort(box.colours.begin(), box.colours.end(), [which](const auto &a, const auto &b) {
            const int ca = channel(a.first, which), cb = channel(b.first, which);
            return ca != cb ? ca < cb : a.first < b.first;
        });
        // Walks up to half the pixels: counts 2, 3, 4, 1 have half = 5, so cut stops at 2 and the
        // box splits into two and two. The loop bound leaves at least one colour on each side,
        // even when one colour holds nearly all the pixels.
        const qint64 half = box.weight() / 2;
        qint64 running = 0;
        std::size_t cut = 1;
        for (; cut < box.colours.size() - 1; ++cut) {
            running += box.colours[cut - 1].second;
            if (running >= half)
                break;
        }
        // The reference box points into boxes, so it must be read and shortened before
        // push_back(), which may move the vector's storage.
        Box upper {std::vector<std::pair<QRgb, qint64>>(box.colours.begin() + cut, box.colours.end())};
        box.colours.resize(cut);
        boxes.push_back(std::move(upper));
    }
    return boxes;
}

// Counts are sorted with the colour value as the tie-break, so that equal pictures always
// give equal palettes whatever order a hash table happens to keep.
Palette buildPalette(const std::unordered_map<QRgb, qint64> &counts, int capacity)
{
    std::vector<std::pair<QRgb, qint64>> byCount(counts.begin(), counts.end());
    std::sort(byCount.begin(), byCount.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });

    Palette p;
    if (int(byCount.size()) <= capacity) {
        for (const auto &[rgb, n] : byCount)
            p.colours.push_back(rgb);
        std::sort(p.colours.begin(), p.colours.end());
        for (int i = 0; i < int(p.colours.size()); ++i)
            p.index[p.colours[i]] = i;
        return p;
    }

    // Colours that cover a real area (flat fills, swatches, paper) stay exact; the rest are
    // shared out by median cut, each entry the weighted mean of its box.
    const qint64 pixels = std::accumulate(byCount.begin(), byCount.end(), qint64(0),
                                          [](qint64 sum, const auto &c) { return sum + c.second; });
    // A picture of 200000 opaque pixels needs 100 of a colour to keep it exact; below 34000 pixels
    // the floor of 16 applies.
    const qint64 frequent = std::max<qint64>(16, pixels / 2000);
    std::vector<std::pair<QRgb, qint64>> rest;
    // Runs from the most to the least frequent, so the exact entries go to the largest areas;
    // frequent colours past exactColourShare join the rest.
    for (const auto &entry : byCount) {
        if (entry.second >= frequent && int(p.colours.size()) < exactColourShare)
            p.colours.push_back(entry.first);
        else
            rest.push_back(entry);
    }
    for (const Box &box : medianCut(rest, capacity - int(p.colours.size())))
        p.colours.push_back(box.mean());
    for (const auto &[rgb, n] : byCount) {
        // Exact colours find themselves at distance 0, which ends the search early. A merged
        // colour takes the nearest entry, which need not be the mean of its own box.
        int best = 0, bestDistance = distance(rgb, p.colours[0]);
        for (int i = 1; i < int(p.colours.size()) && bestDistance; ++i) {
            const int d = distance(rgb, p.colours[i]);
            if (d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        p.index[rgb] = best;
    }
    return p;
}

// gif_lib calls this for each piece of output; UserData is the array given to EGifOpen(). A result
// other than length would count as a failed write.
int writeToArray(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

QByteArray encodeGif(const QImage &source, QString *error)
{
    if (source.isNull() || source.width() > 65535 || source.height() > 65535) {
        fail(error, QStringLiteral("no picture, or one too large for GIF"));
        return {};
    }
    // Unpremultiplied 32-bit pixels let a scan line be read as QRgb with its true colour values.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();

    std::unordered_map<QRgb, qint64> counts;
    bool transparent = false;
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // Splits alpha in the middle. The kept pixels are forced opaque, so 0x80123456 and
            // 0xFF123456 count as one colour; the row loop must build its key the same way.
            if (qAlpha(line[x]) < 128)
                transparent = true;
            else
                ++counts[line[x] | 0xFF000000u];
        }
    }
    if (counts.empty())
        counts[qRgb(255, 255, 255)] = 1; // a picture that is all transparent still needs one colour
    const Palette palette = buildPalette(counts, transparent ? 255 : 256);
    const int transparentIndex = int(palette.colours.size());
    const int used = transparentIndex + (transparent ? 1 : 0);
    // GIF colour maps hold a power of two of entries: five colours and a transparent one need 6,
    // so the map gets 8.
    int mapSize = 2;
    while (mapSize < used)
        mapSize *= 2;

    std::vector<GifColorType> colours(mapSize, GifColorType {0, 0, 0});
    for (int i = 0; i < int(palette.colours.size()); ++i)
        colours[i] = GifColorType {GifByteType(qRed(palette.colours[i])), GifByteType(qGreen(palette.colours[i])),
                                   GifByteType(qBlue(palette.colours[i]))};
    if (transparent)
        colours[transparentIndex] = GifColorType {255, 255, 255};

    QByteArray out;
    int code = 0;
    GifFileType *gif = EGifOpen(&out, writeToArray, &code);
    if (!gif) {
        fail(error, QString::fromLatin1(GifErrorString(code)));
        return {};
    }
    ColorMapObject *map = GifMakeMapObject(mapSize, colours.data());
    bool ok = map != nullptr;
    // The graphics control block that carries transparency belongs to GIF89a, and the version must
    // be set before the screen descriptor is written.
    EGifSetGifVersion(gif, true);
    ok = ok && EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    if (ok && transparent) {
        GraphicsControlBlock gcb;
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.UserInputFlag = false;
        gcb.DelayTime = 0;
        gcb.TransparentColor = transparentIndex;
        GifByteType extension[4];
        EGifGCBToExtension(&gcb, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
    }
    // The null map makes the image use the global one given with the screen; the extension has to
    // come before this descriptor to apply to it.
    ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(w);
    for (int y = 0; ok && y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = GifPixelType(qAlpha(line[x]) < 128 ? transparentIndex
                                                        : palette.index.at(line[x] | 0xFF000000u));
        ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
    }
    // Read now because EGifCloseFile() frees gif. Closing also writes the trailer, so it can fail
    // when all before it went well.
    const int writeError = gif->Error;
    if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
        ok = false;
    }
    if (map)
        GifFreeMapObject(map);
    if (!ok) {
        fail(error, QString::fromLatin1(GifErrorString(writeError ? writeError : code)));
        return {};
    }
    return out;
}

} // namespace tw::samples
