/*
 * Builds what tests of templates and settings start from: a label document, the files of one
 * template and the bytes of a settings file. The image is put together by hand and goes out twice,
 * scrambled as the picture and plain as the thumbnail, while layout and settings pass through the
 * document code's own compose functions. Nothing is kept from one call to the next.
 */
#include "support/template_fixture.h"

#include "document/settings_file.h"
#include "document/template_files.h"
#include "document/value_forms.h"

namespace tw::test {

QByteArray solidGif(int width, int height, QColor colour)
{
    QByteArray gif("GIF89a");
    // GIF stores 16-bit numbers low byte first: a width of 300 goes out as 0x2C, 0x01.
    auto word = [&](int v) {
        gif.append(char(v & 0xFF));
        gif.append(char((v >> 8) & 0xFF));
    };
    word(width);
    word(height);
    gif.append(char(0x80)); // a global table of two colours
    gif.append('\0');
    gif.append('\0');
    gif.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
    gif.append('\0').append('\0').append('\0');
    gif.append(',');
    word(0);
    word(0);
    word(width);
    word(height);
    gif.append('\0');
    // LZW with two-bit pixels: codes of three bits, a clear code before every pixel so
    // that the table never grows and the code width never changes.
    constexpr int minimumCodeSize = 2, clearCode = 4, endCode = 5, codeBits = 3;
    gif.append(char(minimumCodeSize));
    QByteArray packed;
    quint32 buffer = 0;
    int bits = 0;
    // Codes fill each byte from its low bit up. At most 7 bits wait between calls, so a new code
    // makes 10 at most.
    auto put = [&](int code) {
        buffer |= quint32(code) << bits;
        bits += codeBits;
        while (bits >= 8) {
            packed.append(char(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    };
    // Every pixel has index 0, the colour asked for. For 8 by 4 pixels that is 65 codes with the
    // end code, or 195 bits: 24 whole bytes and 3 bits, which the flush below puts in a 25th.
    for (int i = 0; i < width * height; ++i) {
        put(clearCode);
        put(0);
    }
    put(endCode);
    if (bits > 0)
        packed.append(char(buffer & 0xFF));
    // The length of a block must fit in one byte, hence 255 at most; the zero byte after the loop
    // ends the chain.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append('\0');
    gif.append(';');
    return gif;
}

LabelDocument sampleDocument(double heightMm, double widthMm)
{
    LabelDocument doc;
    doc.height = LabelSize{heightMm, std::nullopt};
    doc.width = LabelSize{widthMm, std::nullopt};
    doc.textColor = 255;
    doc.backgroundColor = 12632256;
    static const char *const texts[] = {"No. 1234", "Maple Leaf Rag", "Two-Step", "Scott Joplin", "Played by J. Doe"};
    for (int i = 0; i < 5; ++i) {
        TextField &f = doc.fields[i];
        // Tops run 150, 450, 750, 1050 and 1350; a height of 250 leaves 50 between neighbours.
        f.top = 150 + 300 * i;
        f.left = 200;
        f.width = 1000;
        f.height = 250;
        f.fontName = QStringLiteral("Arial");
        f.fontSize = 9;
        f.text = QString::fromLatin1(texts[i]);
        f.visible = true;
    }
    for (int i = 5; i < fieldCount; ++i) {
        doc.fields[i].top = 100;
        doc.fields[i].fontName = QStringLiteral("Arial");
    }
    return doc;
}

void writeTemplate(const TempFolder &folder, const QString &name, const LabelDocument &document, int parts)
{
    const QString base = QStringLiteral("templates/") + name;
    const QByteArray gif = solidGif(8, 4);
    // The parts are bits: Layout | Thumbnail is 5 and leaves out the .twl.
    if (parts & Layout)
        folder.write(base + QStringLiteral(".txc"), composeLayout(document));
    if (parts & Picture)
        folder.write(base + QStringLiteral(".twl"), scramble(gif));
    if (parts & Thumbnail)
        folder.write(base + QStringLiteral(".gif"), gif);
}

QByteArray settingsFile(double runCount, qint64 noticesAccepted, const QString &lastTemplate)
{
    Settings s;
    for (int i = 0; i < 5; ++i)
        s.reservedHead[i] = QByteArray("reserved ") + QByteArray::number(i + 1);
    s.runCount = runCount;
    s.noticesAccepted = noticesAccepted;
    s.showPrinterSetup = 1;
    s.foldoverEdge = QStringLiteral("-1");
    s.lastTemplate = lastTemplate;
    s.lineAroundLabel = QStringLiteral("1");
    return composeSettings(s);
}

} // namespace tw::test
