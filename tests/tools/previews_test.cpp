/*
 * Tests the template contact sheets at two levels. The first two tests call the library directly:
 * template entries, read from a temporary folder or built by hand, go into contactSheets, and the
 * returned page canvases are checked item by item without drawing anything. The last test runs the
 * built program as a separate process on the sample library and reads the words back out of its
 * PDF. Both levels rely on the same rule of twenty templates a page.
 */
#include "previews/contact_sheets.h"

#include "printing/pdf_readback.h"
#include "support/template_fixture.h"
#include "support/temp_folder.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace tw {
namespace {

using previews::contactSheets;
using previews::readTemplates;
using test::TempFolder;

// Keeps the order itemsOf gives, so comparing with a list checks the sequence of headings and
// captions as well as their wording.
QStringList textsOf(const PageCanvas &page)
{
    QStringList out;
    for (const PageItem &item : page.itemsOf(PageItemKind::Text))
        out << item.text.text;
    return out;
}

TEST(PreviewSheets, ListOrderNamesSizesAndAPlaceholderForAnUnreadableThumbnail)
{
    TempFolder work;
    test::writeTemplate(work, QStringLiteral("qrs_b"), test::sampleDocument(45, 80));
    // The arguments are height, then width, while the caption puts width first and rounds: 35 and
    // 70.4 come out as "70 x 35 mm".
    test::writeTemplate(work, QStringLiteral("Ampico_a"), test::sampleDocument(35, 70.4));
    test::writeTemplate(work, QStringLiteral("broken"), test::sampleDocument(40, 60), test::Layout | test::Picture);
    // The thumbnail file exists but cannot be decoded, which is a different case from having none.
    work.write(QStringLiteral("templates/broken.gif"), "not a picture");
    test::writeTemplate(work, QStringLiteral("nolayout"), test::Picture | test::Thumbnail);

    const QList<previews::TemplateEntry> entries = readTemplates(work.file(QStringLiteral("templates")));
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].name, QStringLiteral("Ampico_a"));
    EXPECT_EQ(entries[3].name, QStringLiteral("qrs_b"));

    const QList<PageCanvas> pages = contactSheets(entries, QStringLiteral("labels"));
    ASSERT_EQ(pages.size(), 1);
    // After the heading comes a name and a size for each template. "broken" stands twice because
    // its placeholder carries the name too.
    EXPECT_EQ(textsOf(pages[0]),
              (QStringList{QStringLiteral("Tarnwick templates in labels - page 1 of 1"), QStringLiteral("Ampico_a"),
                           QStringLiteral("70 x 35 mm"), QStringLiteral("broken"), QStringLiteral("broken"),
                           QStringLiteral("60 x 40 mm"), QStringLiteral("nolayout"), QStringLiteral("size unknown"),
                           QStringLiteral("qrs_b"), QStringLiteral("80 x 45 mm")}));
    // Three thumbnails and one framed placeholder.
    EXPECT_EQ(pages[0].itemsOf(PageItemKind::Picture).size(), 3);
    ASSERT_EQ(pages[0].itemsOf(PageItemKind::Line).size(), 1);
    // Every item lies on the page.
    for (const PageItem &item : pages[0].items)
        EXPECT_TRUE(QRectF(QPointF(0, 0), pages[0].size).contains(item.box)) << item.box.x() << "," << item.box.y();
}

TEST(PreviewSheets, TwentyTemplatesAPage)
{
    QList<previews::TemplateEntry> entries;
    // One more than a page holds, so t00 to t19 fill the first page and t20 goes alone to the
    // second. The null image makes t20 a placeholder, hence its doubled name below.
    for (int i = 0; i < 21; ++i)
        entries.append({QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')), QImage(), QSizeF(50, 30)});
    const QList<PageCanvas> pages = contactSheets(entries, QStringLiteral("w"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(textsOf(pages[1]), (QStringList{QStringLiteral("Tarnwick templates in w - page 2 of 2"), QStringLiteral("t20"),
                                              QStringLiteral("t20"), QStringLiteral("50 x 30 mm")}));
    // An empty list still gives one page, so taking element 0 is valid.
    EXPECT_EQ(textsOf(contactSheets({}, QStringLiteral("w"))[0]), QStringList{QStringLiteral("No templates in w")});
}

TEST(PreviewsProgram, WritesThePdfOfTheSampleLibraryWithoutADisplay)
{
    TempFolder out;
    const QString pdf = out.file(QStringLiteral("previews.pdf"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child would inherit these from the test run; without them the program has to manage with
    // no display on its own.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TARNWICK_PREVIEWS_PROGRAM),
                  {QStringLiteral("--working"), QStringLiteral(TARNWICK_SAMPLE_MEDIUM), QStringLiteral("--pdf"), pdf});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    const int templates = int(QDir(QStringLiteral(TARNWICK_SAMPLE_MEDIUM "/templates"))
                                  .entryList({QStringLiteral("*.twl")}, QDir::Files)
                                  .size());
    // More than one page is needed, or the page count and last-page checks would prove little.
    ASSERT_GT(templates, 20);
    const auto text = test::readPdfText(pdf);
    ASSERT_TRUE(text.has_value());
    // Rounds up: 21 templates give 40 / 20 = 2 pages, and 40 give 59 / 20 = 2.
    EXPECT_EQ(text->pages, (templates + 19) / 20);
    // A single hit also shows that the thumbnail was readable, since a placeholder would print the
    // name again.
    for (const char *name : {"88-note", "_generic2", "aguila", "capitol", "melodee", "amp_s1_321"})
        EXPECT_EQ(text->find(QString::fromLatin1(name)).size(), 1) << name;
    EXPECT_EQ(text->find(QStringLiteral("88-note"))[0].page, 1);
    // The header's page number on the last page.
    const QString last = QString::number(text->pages);
    bool lastHeader = false;
    for (const test::PdfWord &word : text->words)
        lastHeader = lastHeader || (word.page == text->pages && word.text == last);
    EXPECT_TRUE(lastHeader);

    // Both outputs at once are refused.
    EXPECT_EQ(QProcess::execute(QStringLiteral(TARNWICK_PREVIEWS_PROGRAM),
                                {QStringLiteral("--pdf"), pdf, QStringLiteral("--printer"), QStringLiteral("x")}),
              2);
}

} // namespace
} // namespace tw
