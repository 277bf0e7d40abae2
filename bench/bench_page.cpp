// Composing and rendering printed pages into PDF files, the way a print job writes them.
//
// Budgets: one ten-position page of small labels (picture, texture, nine fields, line and
// signature in every slot) is composed and written at 20 pages per second or more
// ("pages/s"); and a 100-page job grows by its texts, not by its pictures: each page beyond
// the tenth adds less than a tenth of the pictures' own size ("growth/page vs pictures" at
// most 0.1), so the 100-page PDF stays within a few times the 10-page one ("size 100/10").

#include "platform/print_output.h"
#include "printing/print_jobs.h"
#include "platform/ui/system_print_output.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tw;

namespace {

QImage noise(int w, int h, quint32 seed)
{
    // A picture that does not compress away, as a scanned label does not.
    QImage image(w, h, QImage::Format_RGB32);
    quint32 x = seed;
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int i = 0; i < w; ++i) {
            x = x * 1664525u + 1013904223u;
            line[i] = 0xFF000000u | (x >> 8);
        }
    }
    return image;
}

struct FullLabel
{
    FullLabel()
    {
        document.height = LabelSize{45, std::nullopt};
        document.width = LabelSize{80, std::nullopt};
        document.pictureWidthTwips = twipsFromMm(80);
        document.pictureHeightTwips = twipsFromMm(45);
        document.backgroundColor = 12632256;
        document.textColor = 255;
        for (int f = 0; f < fieldCount; ++f) {
            TextField &field = document.fields[f];
            field.visible = true;
            field.fontName = QStringLiteral("Arial");
            field.fontSize = 9;
            field.left = 150;
            field.top = 100 + 260 * f;
            field.width = 3000;
            field.height = 250;
            field.text = QStringLiteral("Field %1 of the roll label").arg(f);
        }
        document.pictureFile = QStringLiteral("picture.gif");
        document.textureName = QStringLiteral("texture.gif");
        document.textureShown = true;
        document.signatureFile = QStringLiteral("sigs/signature.gif");
        document.signatureBox = SignatureBox {2400, 1900, 1500, 500};
        pictures.insert(document.pictureFile, noise(300, 170, 1));
        pictures.insert(document.textureName, noise(64, 64, 2));
        pictures.insert(document.signatureFile, noise(120, 40, 3));
    }
    qint64 pictureBytes() const
    {
        return pictures.picture(document.pictureFile).sizeInBytes() + pictures.picture(document.textureName).sizeInBytes()
            + pictures.picture(document.signatureFile).sizeInBytes();
    }
    LabelDocument document;
    PictureCache pictures;
    LabelParts parts {document, pictures};
};

PageCanvas tenPositionPage(const FullLabel &label)
{
    return composeMultiPosition(label.parts, SheetKind::Small, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, PrintChoices{0, true, false, false, {}});
}

void BM_TenPositionPageToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    FullLabel label;
    SystemPrintOutput output;
    for (auto _ : state) {
        const PageCanvas page = tenPositionPage(label);
        const PrintOutcome outcome = output.writePdf(path, {page}, QStringLiteral("bench"));
        if (!outcome.ok)
            state.SkipWithError(outcome.error.toUtf8().constData());
    }
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenPositionPageToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HundredPageJobSize(benchmark::State &state)
{
    QTemporaryDir dir;
    FullLabel label;
    SystemPrintOutput output;
    const PageCanvas page = tenPositionPage(label);
    qint64 size10 = 0;
    qint64 size100 = 0;
    for (auto _ : state) {
        for (int pages : {10, 100}) {
            const QString path = dir.filePath(QStringLiteral("job%1.pdf").arg(pages));
            const PrintOutcome outcome = output.writePdf(path, QList<PageCanvas>(pages, page), QStringLiteral("bench"));
            if (!outcome.ok)
                state.SkipWithError(outcome.error.toUtf8().constData());
            (pages == 10 ? size10 : size100) = QFileInfo(path).size();
        }
    }
    state.counters["size10 KiB"] = double(size10) / 1024;
    state.counters["size100 KiB"] = double(size100) / 1024;
    state.counters["size 100/10"] = size10 > 0 ? double(size100) / double(size10) : 0;
    state.counters["growth/page vs pictures"] = double(size100 - size10) / 90 / double(label.pictureBytes());
}
BENCHMARK(BM_HundredPageJobSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
