// The rendered page: pixel probes of what lies above what, and a real PDF read back with
// poppler (texts as text, each picture embedded once).

#include "pdf_readback.h"
#include "platform/print_output.h"
#include "platform/page_renderer.h"
#include "pixel_probes.h"
#include "printing/print_jobs.h"
#include "support/pictured_label.h"
#include "support/qt_printers.h"
#include "support/temp_folder.h"
#include "support/template_fixture.h"
#include "platform/ui/system_print_output.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace tw::test {
namespace {

struct Label : PicturedLabel
{
    Label()
    {
        document = sampleDocument(35, 70);
        document.pictureWidthTwips = twipsFromMm(70);
        document.pictureHeightTwips = twipsFromMm(35);
        document.backgroundColor = colorValue(0, 0, 255); // blue
        document.textColor = colorValue(255, 0, 0);       // red
        setPicture(solid(8, 4, Qt::transparent));
    }
};

// Stops at the first pixel that passes. An area that is empty or wholly outside the image gives
// the loops no turn, and the result is false.
bool anyPixel(const QImage &image, QRect area, const std::function<bool(QColor)> &test)
{
    // Clipping keeps pixelColor inside the image. QRect's bottom and right are the last pixels
    // within it, hence the inclusive loops.
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y)))
                return true;
    return false;
}

TEST(PageRenderer, TextLiesAboveAnOverlappingSignature)
{
    Label label;
    TextField &title = label.document.fields[1];
    title.fontSize = 20;
    title.width = 2500;
    title.height = 500;
    // A black signature right over the title.
    label.setSignature(solid(10, 10, Qt::black), SignatureBox {title.left - 100, title.top - 50, title.width + 400, title.height + 100});
    PrintChoices choices;
    choices.offset = 8;
    const PageCanvas page = composeSinglePosition(label.parts, SheetKind::Small, 0, choices);
    const QImage image = renderPageImage(page, probeDpi);

    const QRectF textBox = page.itemsOf(PageItemKind::Text).at(1).box;
    const QRect area(pixelOf(textBox.topLeft()), pixelOf(textBox.bottomRight()));
    EXPECT_TRUE(anyPixel(image, area, [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }))
        << "no red text over the black signature";
    // The signature itself is there around the text.
    EXPECT_EQ(image.pixelColor(pixelOf(textBox.topLeft() + QPointF(-10, -20))), QColor(Qt::black));
}

TEST(PageRenderer, FillIsHiddenUnderATextureThatCoversTheLabel)
{
    Label label;
    // No text in the probed corner.
    for (TextField &f : label.document.fields)
        f.visible = false;
    label.setTexture(solid(4, 4, Qt::green)); // 60 twips square at its own size
    label.document.textureShown = true;
    PrintChoices choices;
    choices.offset = 8;

    const QImage single = renderPageImage(composeSinglePosition(label.parts, SheetKind::Small, 0, choices), probeDpi);
    const QPointF middle(1440 + 2000, 480 + 1000);
    EXPECT_EQ(single.pixelColor(pixelOf(middle)), QColor(Qt::green)); // stretched over the label

    const QImage sheet = renderPageImage(composeMultiPosition(label.parts, SheetKind::Small, {0, 1}, choices), probeDpi);
    // On a sheet too the texture covers the whole label, as the label canvas shows it (a
    // texture smaller than the label once left the rest of it white there).
    EXPECT_EQ(sheet.pixelColor(pixelOf(QPointF(1440 + 30, 480 + 30))), QColor(Qt::green));
    EXPECT_EQ(sheet.pixelColor(pixelOf(middle)), QColor(Qt::green));
    EXPECT_EQ(sheet.pixelColor(pixelOf(QPointF(7200 + 2000, 480 + 1000))), QColor(Qt::green));

    label.document.textureShown = false;
    const QImage plain = renderPageImage(composeSinglePosition(label.parts, SheetKind::Small, 0, choices), probeDpi);
    EXPECT_EQ(plain.pixelColor(pixelOf(middle)), QColor(Qt::blue));
}

// Position 2 is the left label of the second row, 2880 twips below the first at 480. The probes go
// outwards from the label at about half its height for the strips, then down from its top edge for
// the line.
TEST(PageRenderer, FoldoverStripsAndLineAreDrawn)
{
    Label label;
    for (TextField &f : label.document.fields)
        f.visible = false;
    PrintChoices choices;
    choices.offset = 8;
    choices.foldover = true;
    choices.line = true;
    const QImage image = renderPageImage(composeSinglePosition(label.parts, SheetKind::Small, 2, choices), probeDpi);
    // Position 2: (1440, 3360), 3969 x 1984.
    EXPECT_EQ(image.pixelColor(pixelOf(QPointF(1440 - 500, 3360 + 1000))), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(pixelOf(QPointF(1440 + 3969 + 500, 3360 + 1000))), QColor(Qt::black));
    // This is x = 280, which is 50 twips beyond a strip reaching 1110 twips out from the label, so
    // the paper shows again.
    EXPECT_EQ(image.pixelColor(pixelOf(QPointF(1440 - 1110 - 50, 3360 + 1000))), QColor(Qt::white));
    // The label's top edge and this probe both fall in pixel row 672, so even a line one pixel
    // thick is met. The next probe, in row 692, shows the fill again below the line.
    EXPECT_EQ(image.pixelColor(pixelOf(QPointF(1440 + 1000, 3360 + 3))), QColor(Qt::black)); // the line
    EXPECT_EQ(image.pixelColor(pixelOf(QPointF(1440 + 1000, 3360 + 100))), QColor(Qt::blue));
}

TEST(PageRenderer, PdfKeepsTextAsTextAndEachPictureOnce)
{
    TempFolder folder;
    Label label;
    label.setPicture(solid(40, 20, QColor(200, 180, 120)));
    const PageCanvas page = composeMultiPosition(label.parts, SheetKind::Small, {0, 3, 9}, PrintChoices{8, true, false, false, {}});
    const QString path = folder.file(QStringLiteral("two-pages.pdf"));
    SystemPrintOutput output;
    const PrintOutcome outcome = output.writePdf(path, {page, page}, QStringLiteral("Tarnwick label"));
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();

    const auto text = readPdfText(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->pages, 2);
    // Letter paper, 612 x 792 points.
    EXPECT_NEAR(text->pageWidth, 612, 0.5);
    EXPECT_NEAR(text->pageHeight, 792, 0.5);
    const auto joplin = text->find(QStringLiteral("Joplin"));
    ASSERT_EQ(joplin.size(), 6); // three slots on each of two pages
    // Slot 3 stands 5760 twips (288 points) right of slot 0 and 2880 twips (144 points) lower.
    EXPECT_NEAR(joplin[1].xMin - joplin[0].xMin, 288, 0.5);
    EXPECT_NEAR(joplin[1].yMin - joplin[0].yMin, 144, 0.5);

    const auto images = pdfImages(path);
    ASSERT_TRUE(images);
    EXPECT_EQ(images->uses, 6);
    EXPECT_EQ(images->embedded, 1);
    // Kept as drawn: a template picture is not turned into a lossy JPEG.
    const auto list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->contains(QStringLiteral("jpeg")));
}

// A template's transparent colour over the label's fill: on paper the picture looks as it
// did, but it goes out opaque, so that the print service keeps the texts over it as texts (a
// see-through picture turns the label into one image on the way to a PostScript printer).
TEST(PageRenderer, SeeThroughPictureGoesOutOpaqueOverTheFill)
{
    TempFolder folder;
    Label label;
    // The left half of the picture clear, the right half ochre.
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            picture.setPixelColor(x, y, QColor(200, 150, 50));
    label.setPicture(picture);
    for (int f = 0; f < fieldCount; ++f)
        label.document.fields[f].visible = f == 3; // "Scott Joplin", over the clear half
    const PageCanvas page = composeMultiPosition(label.parts, SheetKind::Small, {0, 3, 9}, PrintChoices{8, true, false, false, {}});

    // Slot 0's label: 1440, 480, 3969 x 1984 twips.
    const QImage image = renderPageImage(page, probeDpi);
    EXPECT_EQ(image.pixelColor(pixelOf(QPointF(1440 + 400, 480 + 1800))), QColor(Qt::blue)); // the fill shows through
    EXPECT_EQ(image.pixelColor(pixelOf(QPointF(1440 + 3500, 480 + 1000))), QColor(200, 150, 50));

    const QString path = folder.file(QStringLiteral("clear.pdf"));
    SystemPrintOutput output;
    ASSERT_TRUE(output.writePdf(path, {page, page}, QStringLiteral("Tarnwick label")).ok);
    const auto list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->contains(QStringLiteral(" mask "))) << list->toStdString();
    EXPECT_FALSE(list->contains(QStringLiteral(" smask "))) << list->toStdString();
    const auto images = pdfImages(path);
    ASSERT_TRUE(images);
    EXPECT_EQ(images->uses, 6);
    EXPECT_EQ(images->embedded, 1); // made opaque once for the job's six uses
    const auto text = readPdfText(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find(QStringLiteral("Joplin")).size(), 6);

    // Over a texture the clear parts stay clear: the texture must show through them.
    label.setTexture(solid(4, 4, Qt::green));
    label.document.textureShown = true;
    const QImage textured =
        renderPageImage(composeSinglePosition(label.parts, SheetKind::Small, 0, PrintChoices{8, true, false, false, {}}), probeDpi);
    EXPECT_EQ(textured.pixelColor(pixelOf(QPointF(1440 + 400, 480 + 1800))), QColor(Qt::green));
}

TEST(PrintOutput, FailuresAreReportedNotPrinted)
{
    TempFolder folder;
    Label label;
    const PageCanvas page = composeSinglePosition(label.parts, SheetKind::Small, 0, PrintChoices{});
    SystemPrintOutput output;
    const PrintOutcome gone = output.printPages(QStringLiteral("Tarnwick No Such Queue"), {page}, QStringLiteral("job"));
    EXPECT_FALSE(gone.ok);
    EXPECT_FALSE(gone.error.isEmpty());

    // This makes the parent of blocked/label.pdf an ordinary file, a case whose message differs
    // from that of a parent that does not exist.
    folder.write(QStringLiteral("blocked"), "a file, not a folder");
    const PrintOutcome unwritable = output.writePdf(folder.file(QStringLiteral("blocked/label.pdf")), {page}, QStringLiteral("job"));
    EXPECT_FALSE(unwritable.ok);
    EXPECT_TRUE(unwritable.error.contains(QStringLiteral("not a folder"))) << unwritable.error.toStdString();
    // A folder that is not there is named, so the user knows what to mend.
    const PrintOutcome noFolder = output.writePdf(folder.file(QStringLiteral("nowhere/label.pdf")), {page}, QStringLiteral("job"));
    EXPECT_FALSE(noFolder.ok);
    EXPECT_EQ(noFolder.error, QStringLiteral("The folder %1 does not exist.").arg(folder.file(QStringLiteral("nowhere"))));
    // The folder exists here, so it is the empty page list alone that makes the job fail.
    EXPECT_FALSE(output.writePdf(folder.file(QStringLiteral("empty.pdf")), {}, QStringLiteral("job")).ok);
}

} // namespace
} // namespace tw::test
