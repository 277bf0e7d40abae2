/*
 * Builds a template's three files from a small GIF and a sample layout, growing the picture to a
 * requested size before it is scrambled.
 */
#include "template_bytes.h"

#include "document/template_files.h"
#include "support/template_fixture.h"

namespace tw::test {

TemplateBytes loadableTemplate(qint64 pictureSize, double heightMm, double widthMm)
{
    QByteArray gif = solidGif(8, 4);
    const qint64 fill = pictureSize - gif.size();
    if (pictureSize > 0 && fill >= 5) {
        // A comment extension before the trailer: 0x21 0xFE, sub-blocks, 0x00.
        const qint64 blocks = std::max<qint64>(1, (fill - 3 + 255) / 256);
        // With fill 300 there are 2 blocks and 295 data bytes, split 255 and 40: 3 + 2 + 295 =
        // 300. Holding back a byte for each later block avoids a zero length, which would end the
        // comment early.
        qint64 data = fill - 3 - blocks;
        QByteArray comment("\x21\xFE", 2);
        for (qint64 b = 0; b < blocks; ++b) {
            const qint64 length = std::min<qint64>(255, data - (blocks - 1 - b));
            comment.append(char(length)).append(QByteArray(length, 'c'));
            data -= length;
        }
        comment.append('\0');
        gif.insert(gif.size() - 1, comment);
    }
    return {scramble(gif), composeLayout(sampleDocument(heightMm, widthMm)), solidGif(8, 4)};
}

} // namespace tw::test
