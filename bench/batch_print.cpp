// Batch printing saved labels to PDF: the headline figure. Saved small labels of one template
// (its picture and five text fields each) are read, composed onto sheets and written into one
// PDF, first by the batch code in this process and then by the `tarnwick-batch print` program
// as a user runs it.
//
// Budgets: 1,000 labels in under 2 seconds of wall time on one core ("labels/s" of 500 or
// more); a PDF under 1 MB for 1,000 labels ("PDF_kB" under 1000: the picture embedded once,
// the texts as text); and memory that does not grow with the number of labels: the peak
// taken by a run of 10,000 labels stays close to that of 1,000 ("peak_growth_MB" about the
// same for both; the page is streamed and nothing of a label kept after its sheet).

#include "platform/print_output.h"
#include "printing/ui/batch_print.h"
#include "printing/saved_label_file.h"
#include "platform/ui/system_print_output.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>

using namespace tw;

namespace {

const QString templateName = QStringLiteral("88-note");

SavedLabel rollLabel(int number)
{
    SavedLabel label;
    label.boxWidthTwips = twipsFromMm(70);
    label.boxHeightTwips = twipsFromMm(45);
    label.textColor = 8388736;
    label.backgroundColor = 12632256;
    const QString texts[] = {QString::number(200000 + number), QStringLiteral("Maple Leaf Rag~Two-Step"),
                             QStringLiteral("Fox Trot"), QStringLiteral("Scott Joplin"), QStringLiteral("Played by J. Lawrence Cook")};
    for (int f = 0; f < fieldCount; ++f) {
        TextField &field = label.fields[size_t(f)];
        field.fontName = f == 1 ? QStringLiteral("Times New Roman") : QStringLiteral("Arial");
        field.fontSize = f == 1 ? 12 : 8.25;
        field.top = 300 + 380 * f;
        field.left = 400;
        field.width = 3000;
        field.height = f == 1 ? 560 : 250;
        field.visible = f < 5;
        field.text = f < 5 ? QString(texts[f]).replace(QLatin1Char('~'), QStringLiteral("\r\n")) : QString();
    }
    return label;
}

// A working folder with the template's picture and `count` saved small labels.
struct SavedLabelFolder
{
    QTemporaryDir dir;
    BatchPrintRequest request;

    explicit SavedLabelFolder(int count)
    {
        QDir(dir.path()).mkpath(QStringLiteral("templates"));
        QDir(dir.path()).mkpath(QStringLiteral("small"));
        const QString picture = QStringLiteral(TARNWICK_SAMPLE_MEDIUM "/templates/") + templateName + QStringLiteral(".twl");
        if (!QFile::copy(picture, dir.filePath(QStringLiteral("templates/")) + templateName + QStringLiteral(".twl")))
            std::fprintf(stderr, "the sample picture %s is missing\n", qPrintable(picture));
        request.kind = SavedLabelKind::Small;
        request.offset = 8;
        request.line = true;
        for (int i = 0; i < count; ++i) {
            const QString name = savedLabelFileName(templateName, QString::number(200000 + i), QStringLiteral("Maple Leaf Rag"));
            const QString path = dir.filePath(QStringLiteral("small/") + name);
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(composeSavedLabel(rollLabel(i)));
            request.paths.append(path);
        }
    }
};

// Peak resident memory since the last reset, and the reset itself (Linux: clear_refs 5).
qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').front().toLongLong();
    }
    return 0;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_BatchToPdf(benchmark::State &state)
{
    const int count = int(state.range(0));
    SavedLabelFolder folder(count);
    const QString pdf = folder.dir.filePath(QStringLiteral("labels.pdf"));
    SystemPrintOutput output;
    // One run first, so that fonts and the print support are loaded before the memory is taken.
    (void)sendBatch(output, PrintTarget{PrintTarget::Kind::PdfFile, pdf}, folder.request,
                    WorkingFolder(folder.dir.path()), batchJobTitle());
    double peakGrowthKb = 0;
    for (auto _ : state) {
        resetPeak();
        const qint64 before = statusKb("VmRSS:");
        const BatchJobResult result = sendBatch(output, PrintTarget{PrintTarget::Kind::PdfFile, pdf}, folder.request,
                                                WorkingFolder(folder.dir.path()), batchJobTitle());
        peakGrowthKb = std::max(peakGrowthKb, double(statusKb("VmHWM:") - before));
        if (result.jobFailed || result.sheetsSent != (count + 9) / 10)
            state.SkipWithError(qPrintable(QStringLiteral("the batch did not print: ") + result.error));
    }
    state.counters["labels/s"] = benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
    state.counters["PDF_kB"] = double(QFileInfo(pdf).size()) / 1000;
    state.counters["peak_growth_MB"] = peakGrowthKb / 1024;
}
BENCHMARK(BM_BatchToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program as a user runs it: start, read, compose, write, end. Its peak memory is the
// whole process's.
void BM_TarnwickBatchProgram(benchmark::State &state)
{
    const int count = int(state.range(0));
    SavedLabelFolder folder(count);
    const QString pdf = folder.dir.filePath(QStringLiteral("labels.pdf"));
    long peakKb = 0;
    for (auto _ : state) {
        QProcess process;
        process.setProgram(QStringLiteral(TARNWICK_BATCH_PROGRAM));
        process.setArguments({QStringLiteral("print"), QStringLiteral("--working"), folder.dir.path(), QStringLiteral("--small"),
                              QStringLiteral("--pdf"), pdf});
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start();
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            state.SkipWithError("tarnwick-batch print failed");
            break;
        }
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);
        peakKb = std::max(peakKb, children.ru_maxrss);
    }
    state.counters["labels/s"] = benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
    state.counters["PDF_kB"] = double(QFileInfo(pdf).size()) / 1000;
    // The largest child so far: the 10,000 run reports the larger of the two.
    state.counters["process_peak_MB"] = double(peakKb) / 1024;
}
BENCHMARK(BM_TarnwickBatchProgram)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
