// A text on a printed page looks as the label canvas draws it (paintPageText, which hands it
// to QPainter::drawText), whether it is the first of its kind on the page or drawn again from
// the layout the page keeps for a text it has shown before: the same pixels, text by text.

#include "platform/page_renderer.h"
#include "pixel_probes.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace tw::test {
namespace {

struct TextCase
{
    const char *name;
    QString text;
    const char *font;
    double size;
    int alignment;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QSizeF box = QSizeF(3200, 600);
};

PageText pageText(const TextCase &c)
{
    PageText text;
    text.text = c.text;
    text.fontName = QString::fromLatin1(c.font);
    text.fontSize = c.size;
    text.bold = c.bold;
    text.italic = c.italic;
    text.underline = c.underline;
    text.alignment = c.alignment;
    text.color = 0x800080;
    return text;
}

// Two boxes on the page, one above the other, each cut at a label box about it.
QRectF boxAt(const TextCase &c, int n)
{
    return QRectF(QPointF(1440 + 17.5 * n, 600 + 3000 * n), c.box);
}

QImage blankPage()
{
    QImage image(int(12168 * probeDpi / 1440), int(8000 * probeDpi / 1440), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The page renderer's picture of a page holding the text twice.
QImage onPage(const TextCase &c)
{
    PageCanvas page;
    page.layout = PageCanvas::Layout::MultiSlot;
    page.size = QSizeF(12168, 8000);
    for (int n = 0; n < 2; ++n) {
        PageItem item;
        item.kind = PageItemKind::Text;
        item.slot = n;
        item.box = boxAt(c, n);
        item.clip = item.box.adjusted(-400, -400, 400, 400);
        item.text = pageText(c);
        page.add(item);
    }
    QImage image = blankPage();
    QPainter p(&image);
    renderPageAt(p, page, probeDpi, probeDpi);
    p.end();
    return image;
}

// The same texts drawn one by one, as the label canvas draws a field.
QImage oneByOne(const TextCase &c)
{
    QImage image = blankPage();
    QPainter p(&image);
    p.scale(probeDpi / 1440, probeDpi / 1440);
    for (int n = 0; n < 2; ++n) {
        p.save();
        p.setClipRect(boxAt(c, n).adjusted(-400, -400, 400, 400));
        paintPageText(p, pageText(c), boxAt(c, n));
        p.restore();
    }
    p.end();
    return image;
}

} // namespace

TEST(PageText, RepeatedTextsLookAsTheCanvasDrawsThem)
{
    const int left = int(TextAlignment::Left);
    const int right = int(TextAlignment::Right);
    const int centre = int(TextAlignment::Centre);
    const TextCase cases[] = {
        {"one line, left", QStringLiteral("Maple Leaf Rag"), "Arial", 8.25, left},
        {"one line, centred", QStringLiteral("200000"), "Arial", 8.25, centre},
        {"one line, right", QStringLiteral("Scott Joplin"), "Times New Roman", 12, right},
        {"two lines, centred", QStringLiteral("Maple Leaf Rag\r\nTwo-Step"), "Times New Roman", 12, centre,
         false, false, false, QSizeF(3200, 700)},
        {"spaces about it, right", QStringLiteral("  Fox Trot   "), "Arial", 10, right},
        {"spaces about it, centred", QStringLiteral("   Fox Trot "), "Courier New", 10, centre},
        {"past its box, left", QStringLiteral("Played by J. Lawrence Cook and the orchestra of the hall"), "Arial", 14, left},
        {"past its box, centred", QStringLiteral("Played by J. Lawrence Cook and the orchestra of the hall"), "Arial", 14,
         centre},
        {"more lines than its box holds", QStringLiteral("One\r\nTwo\r\nThree\r\nFour"), "Arial", 12, centre},
        {"an empty last line", QStringLiteral("Rag\r\n"), "Arial", 12, left},
        {"ampersands", QStringLiteral("Rose && Thistle"), "Arial", 12, centre},
        {"a tab and a lone CR", QStringLiteral("Rag\tTime\rTwo"), "Arial", 12, left},
        {"bold italic", QStringLiteral("Waltz"), "Times New Roman", 16, centre, true, true},
        {"underlined", QStringLiteral("Waltz"), "Arial", 16, centre, false, false, true},
        {"accents and right-to-left letters", QStringLiteral("Caf\u00e9 \u05e9\u05dc\u05d5\u05dd"), "Arial", 12, centre},
        {"empty", QString(), "Arial", 12, centre},
        {"a box of no width", QStringLiteral("Rag"), "Arial", 12, left, false, false, false, QSizeF(0, 600)},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage page = onPage(c);
        EXPECT_TRUE(page == oneByOne(c));
    }
    // The probe sees a text: the first case is not blank.
    EXPECT_FALSE(onPage(cases[0]) == blankPage());
}

} // namespace tw::test
