// A label's texts end at its edge however they are laid out: longer than their box, in more
// lines than the box holds, or in an italic whose letters lean out past the box. The renderer
// cuts a text at the label only where its ink could reach the edge, so these are the cases
// where the cut must still be made. Pixel probes of rendered pages.

#include "platform/page_renderer.h"
#include "pixel_probes.h"

#include <gtest/gtest.h>

#include <functional>

namespace tw::test {
namespace {

// The label's box on the page.
const QRectF labelBox(1440, 480, 3969, 2000);

bool isRed(QColor c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; }

struct CutCase
{
    const char *name;
    QString text;
    const char *font;
    double size;
    bool italic;
    int alignment;
    QRectF box;
    QRectF outside; // beyond the label's edge, where nothing of the text may show
};

QImage rendered(const CutCase &c, bool cutAtLabel)
{
    PageCanvas page;
    page.layout = PageCanvas::Layout::MultiSlot;
    page.size = QSizeF(12168, 15840);
    PageItem text;
    text.kind = PageItemKind::Text;
    text.box = c.box;
    text.clip = cutAtLabel ? labelBox : QRectF();
    text.text.text = c.text;
    text.text.fontName = QString::fromLatin1(c.font);
    text.text.fontSize = c.size;
    text.text.italic = c.italic;
    text.text.alignment = c.alignment;
    text.text.color = 0x0000FF; // red
    page.add(text);
    return renderPageImage(page, probeDpi);
}

} // namespace

TEST(TextCut, TextsEndAtTheLabelsEdge)
{
    const double right = labelBox.right();
    const double bottom = labelBox.bottom();
    const CutCase cases[] = {
        // Far longer than its box, which lies well inside the label.
        {"long line", QString(60, QLatin1Char('W')), "Arial", 14, false, int(TextAlignment::Left),
         QRectF(2000, 800, 1500, 400), QRectF(right + 10, 700, 3000, 600)},
        // Eight lines in a box of one, well above the label's bottom.
        {"many lines", QStringLiteral("W\r\nW\r\nW\r\nW\r\nW\r\nW\r\nW\r\nW"), "Arial", 20, false,
         int(TextAlignment::Centre), QRectF(2500, 1500, 1500, 450), QRectF(1440, bottom + 10, 3969, 2000)},
        // An italic set against the right edge: its last letter leans out past its box and the
        // label's edge, which its box reaches by a little less than its margin.
        {"italic at the edge", QStringLiteral("fff"), "Times New Roman", 28, true, int(TextAlignment::Right),
         QRectF(right - 2000, 800, 2000 + 40, 700), QRectF(right + 5, 700, 600, 900)},
    };
    for (const CutCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage cut = rendered(c, true);
        EXPECT_GT(countPixels(cut, labelBox, isRed), 0);
        EXPECT_EQ(countPixels(cut, c.outside, isRed), 0);
    }
    // Not cut at the label, the leaning letter does reach past its edge: the probe above looks
    // where its ink goes.
    EXPECT_GT(countPixels(rendered(cases[2], false), cases[2].outside, isRed), 0);
}

} // namespace tw::test
