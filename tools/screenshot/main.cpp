// tarnwick-screenshot: draws a sample label as a PNG, through the page renderer that prints
// it, for the program's AppStream screenshot. Run by the build; not installed.
//   tarnwick-screenshot --medium DIR --labels DIR --template NAME --output FILE.png
// draws the first saved label in the labels folder whose name starts with the template's.

#include "document/working_folder.h"
#include "platform/page_renderer.h"
#include "printing/batch_geometry.h"
#include "printing/batch_labels.h"
#include "printing/batch_sheets.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

int refuse(const QString &why)
{
    std::fprintf(stderr, "tarnwick-screenshot: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws a saved label of the sample library as a PNG picture."));
    parser.addHelpOption();
    const QCommandLineOption medium(QStringLiteral("medium"), QStringLiteral("The medium holding templates/ and sigs/."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption labels(QStringLiteral("labels"), QStringLiteral("A folder of saved labels."), QStringLiteral("DIR"));
    const QCommandLineOption templateName(QStringLiteral("template"), QStringLiteral("The template of the label drawn."),
                                          QStringLiteral("NAME"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("The PNG file to write."), QStringLiteral("FILE"));
    parser.addOptions({medium, labels, templateName, output});
    parser.process(app);
    if (!parser.isSet(medium) || !parser.isSet(labels) || !parser.isSet(templateName) || !parser.isSet(output))
        return refuse(QStringLiteral("--medium, --labels, --template and --output are needed"));
    const QDir labelFolder(parser.value(labels));
    const QStringList names =
        labelFolder.entryList({parser.value(templateName) + QLatin1Char('*')}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return refuse(QStringLiteral("%1 holds no label of %2").arg(labelFolder.path(), parser.value(templateName)));

    const tw::WorkingFolder folder(parser.value(medium));
    tw::BatchPictures pictures(folder);
    const tw::BatchLabel saved = tw::loadBatchLabel(labelFolder.filePath(names.front()), folder, pictures);
    if (!saved.label || saved.picture.isNull())
        return refuse(saved.problem.isEmpty() ? QStringLiteral("the label cannot be drawn") : saved.problem);

    // The label on a margin of paper, drawn about 1200 pixels wide.
    constexpr int margin = 360;
    tw::BatchPlace place;
    place.corner = QPoint(margin, margin);
    const QRectF box = tw::batchLabelBox(*saved.label, place.corner);
    tw::PageCanvas page;
    page.size = QSizeF(box.width() + 2 * margin, box.height() + 2 * margin);
    tw::placeBatchLabel(page, place, saved, false);
    const double dotsPerInch = 1200.0 * 1440.0 / page.size.width();
    const QImage image = tw::renderPageImage(page, dotsPerInch);
    if (image.isNull() || !image.save(parser.value(output), "PNG"))
        return refuse(QStringLiteral("%1 cannot be written").arg(parser.value(output)));
    return 0;
}
