// Batch printing saved labels to PDF: the headline figure. Saved small labels of one template
// (its picture and five text fields each) are read, composed onto sheets and written into one
// PDF, first by the batch code in this process and then by the `tarnwick-batch print` program
// as a user runs it.
//
// The programs as a user runs them, `tarnwick-batch import` of a roll list and `tarnwick-batch
// print` of a folder of saved labels, at 1,000 and 10,000 labels, and 100,000 with
// TARNWICK_BENCH_LARGE=1: labels/s and the peak resident memory of the whole process
// ("process_peak_MB", the child's own, from wait4 in a small process that starts it). The
// import's "syncs" counts the disk syncs of one batch through the sync seam (one of the file
// system, one of the folder); "vs_bare_writer" is the batch's time over that of the same job
// drawn by a bare QPdfWriter.
//
// Budgets: 1,000 labels in under 2 seconds of wall time on one core ("labels/s" of 500 or
// more); a PDF under 1 MB for 1,000 labels ("PDF_kB" under 1000: the picture embedded once,
// the texts as text); and memory that does not grow with the number of labels: the peak
// taken by a run of 10,000 labels stays close to that of 1,000 ("peak_growth_MB" about the
// same for both; the page is streamed and nothing of a label kept after its sheet); the print
// program's "process_peak_MB" at 100,000 labels at most 50 (a list of 100,000 names held in
// about 4.5 MB).

#include "platform/disk_sync.h"
#include "platform/page_renderer.h"
#include "platform/print_output.h"
#include "roll_list_import.h"
#include "printing/ui/batch_print.h"
#include "document/template_files.h"
#include "document/value_forms.h"
#include "printing/batch_geometry.h"
#include "printing/saved_label_file.h"
#include "printing/sheet_stock.h"
#include "platform/ui/system_print_output.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char **environ;

#include <cstdio>
#include <memory>

using namespace tw;

namespace {

const QString templateName = QStringLiteral("88-note");

SavedLabel rollLabel(int number)
{
    SavedLabel label;
    label.boxWidthTwips = stockTwipsFromMm(70);
    label.boxHeightTwips = stockTwipsFromMm(45);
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

// The same batch on an A4 stock (Avery L7165, eight stickers a sheet, each label centred in
// its sticker and cut at its box). Budget: the rate of the sheets of old ("vs_8253" about 1:
// the time of one A4 batch over that of the same batch on Avery 8253, measured side by side
// before the timed runs) and the same flat memory ("peak_growth_MB" about the same at 1,000
// and 10,000 labels).
void BM_BatchToPdfOnA4Stock(benchmark::State &state)
{
    const int count = int(state.range(0));
    SavedLabelFolder folder(count);
    BatchPrintRequest a4 = folder.request;
    a4.stock = *StockTable().find(QStringLiteral("Avery L7165"));
    const QString pdf = folder.dir.filePath(QStringLiteral("labels.pdf"));
    const WorkingFolder working(folder.dir.path());
    SystemPrintOutput output;
    const auto timed = [&](const BatchPrintRequest &request) {
        QElapsedTimer clock;
        clock.start();
        (void)sendBatch(output, PrintTarget{PrintTarget::Kind::PdfFile, pdf}, request, working, batchJobTitle());
        return double(clock.nsecsElapsed());
    };
    (void)timed(a4); // fonts and the print support loaded first
    const double legacyTime = timed(folder.request);
    const double a4Time = timed(a4);
    double peakGrowthKb = 0;
    const int sheets = (count + 7) / 8;
    for (auto _ : state) {
        resetPeak();
        const qint64 before = statusKb("VmRSS:");
        const BatchJobResult result =
            sendBatch(output, PrintTarget{PrintTarget::Kind::PdfFile, pdf}, a4, working, batchJobTitle());
        peakGrowthKb = std::max(peakGrowthKb, double(statusKb("VmHWM:") - before));
        if (result.jobFailed || result.sheetsSent != sheets)
            state.SkipWithError(qPrintable(QStringLiteral("the batch did not print: ") + result.error));
    }
    state.counters["labels/s"] = benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
    state.counters["vs_8253"] = legacyTime > 0 ? a4Time / legacyTime : 0;
    state.counters["PDF_kB"] = double(QFileInfo(pdf).size()) / 1000;
    state.counters["peak_growth_MB"] = peakGrowthKb / 1024;
}
BENCHMARK(BM_BatchToPdfOnA4Stock)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same job with nothing but Qt: every saved label file read and parsed, the template's
// picture decoded once, and in each slot what the batch shows there: the background colour,
// the picture (kept lossless, as the batch keeps it), the line around the label and the
// visible fields' texts in the label's text colour, in the fonts and boxes the batch prints
// them in (sized in twips, unhinted), drawn with QPdfWriter: ten labels a sheet.
bool bareWriterJob(const SavedLabelFolder &folder, const QString &pdf)
{
    const auto stored = readWholeFile(folder.dir.filePath(QStringLiteral("templates/")) + templateName + QStringLiteral(".twl"));
    const auto decoded = stored ? unscramble(*stored) : std::nullopt;
    if (!decoded)
        return false;
    const QImage picture = imageFromPictureBytes(*decoded);
    QPdfWriter writer(pdf);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(1440); // one unit a twip
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int perSheet = batchSlotsPerSheet(folder.request.kind);
    for (qsizetype i = 0; i < folder.request.paths.size(); ++i) {
        if (i > 0 && i % perSheet == 0)
            writer.newPage();
        const auto label = readSavedLabelFile(folder.request.paths[i]);
        if (!label)
            return false;
        const QPoint corner = batchSlotCorner(folder.request.kind, int(i % perSheet), folder.request.offset);
        const QRectF box(corner, QSizeF(label->boxWidthTwips, label->boxHeightTwips));
        painter.fillRect(box, colorFromValue(label->backgroundColor));
        painter.drawImage(box, picture);
        painter.setPen(QPen(Qt::black, 15));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(7.5, 7.5, -7.5, -7.5));
        painter.setPen(colorFromValue(label->textColor));
        for (const TextField &f : label->fields) {
            if (!f.visible)
                continue;
            QFont font(f.fontName);
            font.setPixelSize(int(std::lround(f.fontSize * 20)));
            font.setBold(f.bold);
            font.setItalic(f.italic);
            font.setUnderline(f.underline);
            font.setHintingPreference(QFont::PreferNoHinting);
            font.setStyleStrategy(QFont::ForceOutline);
            painter.setFont(font);
            // The fields are centred (the batch's margins move a centred text nowhere).
            painter.drawText(QRectF(corner.x() + f.left - 100, corner.y() + f.top + 20, f.width + 200, f.height),
                             Qt::AlignHCenter | Qt::AlignTop,
                             QString(f.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QStringLiteral("&&"), QStringLiteral("&")));
        }
    }
    return painter.end();
}

// This thread's processor time, user and system: on a shared machine it counts the job's own
// work, where the wall time counts the others' too.
double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The batch's time over the bare writer's for the same labels, both timed in the same loop:
// 1 is the bare writer's speed, 1.1 the budget. "vs_bare_writer" is the wall time's ratio,
// "vs_bare_writer_cpu" that of the thread's processor time.
void BM_BatchVsBareWriter(benchmark::State &state)
{
    const int count = int(state.range(0));
    SavedLabelFolder folder(count);
    const QString pdf = folder.dir.filePath(QStringLiteral("labels.pdf"));
    const QString barePdf = folder.dir.filePath(QStringLiteral("bare.pdf"));
    SystemPrintOutput output;
    (void)sendBatch(output, PrintTarget{PrintTarget::Kind::PdfFile, pdf}, folder.request, WorkingFolder(folder.dir.path()),
                    batchJobTitle());
    (void)bareWriterJob(folder, barePdf);
    double ours = 0;
    double bare = 0;
    double oursCpu = 0;
    double bareCpu = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = threadSeconds();
        const BatchJobResult result = sendBatch(output, PrintTarget{PrintTarget::Kind::PdfFile, pdf}, folder.request,
                                                WorkingFolder(folder.dir.path()), batchJobTitle());
        const auto between = std::chrono::steady_clock::now();
        const double betweenCpu = threadSeconds();
        const bool bareDone = bareWriterJob(folder, barePdf);
        const auto end = std::chrono::steady_clock::now();
        const double endCpu = threadSeconds();
        if (result.jobFailed || !bareDone) {
            state.SkipWithError("a job did not print");
            break;
        }
        ours += std::chrono::duration<double>(between - start).count();
        bare += std::chrono::duration<double>(end - between).count();
        oursCpu += betweenCpu - startCpu;
        bareCpu += endCpu - betweenCpu;
    }
    state.counters["vs_bare_writer"] = bare > 0 ? ours / bare : 0;
    state.counters["vs_bare_writer_cpu"] = bareCpu > 0 ? oursCpu / bareCpu : 0;
    state.counters["bare_PDF_kB"] = double(QFileInfo(barePdf).size()) / 1000;
}
BENCHMARK(BM_BatchVsBareWriter)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One run of tarnwick-batch, its standard error dropped: whether it ended with exit code 0,
// and its own peak resident memory.
struct ChildRun
{
    bool ok = false;
    long peakKb = 0;
};

// The programs are started by a small process forked before this one grew: a child's peak
// memory counts that of the process it was started from (the kernel keeps it across exec),
// which here would be the bench's own, with its folder of labels.
struct Spawner
{
    int commands = -1;
    int answers = -1;
};
Spawner spawner;

[[noreturn]] void spawnerLoop(int commands, int answers)
{
    for (;;) {
        quint32 length = 0;
        if (::read(commands, &length, sizeof length) != ssize_t(sizeof length))
            ::_exit(0);
        std::vector<char> text(length);
        size_t got = 0;
        while (got < length) {
            const ssize_t n = ::read(commands, text.data() + got, length - got);
            if (n <= 0)
                ::_exit(0);
            got += size_t(n);
        }
        std::vector<char *> argv;
        for (size_t i = 0; i < length; i += std::strlen(text.data() + i) + 1)
            argv.push_back(text.data() + i);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        long answer[2] = {0, 0};
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            rusage usage {};
            if (wait4(pid, &status, 0, &usage) == pid) {
                answer[0] = WIFEXITED(status) && WEXITSTATUS(status) == 0;
                answer[1] = usage.ru_maxrss;
            }
        }
        posix_spawn_file_actions_destroy(&actions);
        if (::write(answers, answer, sizeof answer) != ssize_t(sizeof answer))
            ::_exit(0);
    }
}

void startSpawner()
{
    int commands[2];
    int answers[2];
    if (::pipe(commands) != 0 || ::pipe(answers) != 0)
        return;
    if (::fork() == 0) {
        ::close(commands[1]);
        ::close(answers[0]);
        spawnerLoop(commands[0], answers[1]);
    }
    ::close(commands[0]);
    ::close(answers[1]);
    spawner = {commands[1], answers[0]};
}

ChildRun runBatchProgram(const QStringList &arguments)
{
    QByteArray text = QByteArrayLiteral(TARNWICK_BATCH_PROGRAM) + '\0';
    for (const QString &a : arguments)
        text += a.toLocal8Bit() + '\0';
    const quint32 length = quint32(text.size());
    ChildRun run;
    long answer[2] = {0, 0};
    if (spawner.commands < 0 || ::write(spawner.commands, &length, sizeof length) != ssize_t(sizeof length)
        || ::write(spawner.commands, text.constData(), length) != ssize_t(length)
        || ::read(spawner.answers, answer, sizeof answer) != ssize_t(sizeof answer))
        return run;
    run.ok = answer[0] != 0;
    run.peakKb = answer[1];
    return run;
}

// The print program as a user runs it: start, read, compose, write, end.
void BM_TarnwickBatchProgram(benchmark::State &state)
{
    const int count = int(state.range(0));
    SavedLabelFolder folder(count);
    const QString pdf = folder.dir.filePath(QStringLiteral("labels.pdf"));
    long peakKb = 0;
    for (auto _ : state) {
        const ChildRun run = runBatchProgram({QStringLiteral("print"), QStringLiteral("--working"), folder.dir.path(),
                                              QStringLiteral("--small"), QStringLiteral("--pdf"), pdf});
        if (!run.ok) {
            state.SkipWithError("tarnwick-batch print failed");
            break;
        }
        peakKb = std::max(peakKb, run.peakKb);
    }
    state.counters["labels/s"] = benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
    state.counters["PDF_kB"] = double(QFileInfo(pdf).size()) / 1000;
    state.counters["process_peak_MB"] = double(peakKb) / 1024;
}

// A roll list of `count` rows for the template.
QString writeRollList(const QString &folder, int count)
{
    const QString path = folder + QStringLiteral("/rolls.csv");
    QFile csv(path);
    if (csv.open(QIODevice::WriteOnly)) {
        csv.write("catalogue,title,subtitle,composer,performer\r\n");
        for (int i = 0; i < count; ++i)
            csv.write(QByteArray::number(200000 + i) + ",\"Maple Leaf Rag, No. " + QByteArray::number(i)
                      + "\",Two-Step,Scott Joplin,\"Played by\nJ. Lawrence Cook\"\r\n");
    }
    return path;
}

// A working folder with the template's picture and layout, and no saved labels yet.
struct TemplateFolder
{
    QTemporaryDir dir;
    QString csv;

    explicit TemplateFolder(int count)
    {
        QDir(dir.path()).mkpath(QStringLiteral("templates"));
        for (const char *ending : {".twl", ".txc", ".gif"}) {
            const QString name = QStringLiteral("templates/") + templateName + QString::fromLatin1(ending);
            QFile::copy(QStringLiteral(TARNWICK_SAMPLE_MEDIUM "/") + name, dir.filePath(name));
        }
        csv = writeRollList(dir.path(), count);
    }
    void clearLabels() { QDir(dir.filePath(QStringLiteral("small"))).removeRecursively(); }
};

// The import program as a user runs it, into a folder with no saved labels.
void BM_TarnwickBatchImport(benchmark::State &state)
{
    const int count = int(state.range(0));
    TemplateFolder folder(count);
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.clearLabels();
        state.ResumeTiming();
        const ChildRun run = runBatchProgram({QStringLiteral("import"), QStringLiteral("--working"), folder.dir.path(),
                                              QStringLiteral("--template"), templateName, folder.csv});
        if (!run.ok) {
            state.SkipWithError("tarnwick-batch import failed");
            break;
        }
        peakKb = std::max(peakKb, run.peakKb);
    }
    state.counters["labels/s"] = benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
    state.counters["process_peak_MB"] = double(peakKb) / 1024;
}

// The disk syncs of one import, counted at the seam while the real ones run.
class CountingSync : public DiskSync
{
public:
    bool syncFileSystem(const QString &folder, QString *error) override
    {
        ++syncs;
        return real.syncFileSystem(folder, error);
    }
    bool syncFolder(const QString &folder, QString *error) override
    {
        ++syncs;
        return real.syncFolder(folder, error);
    }
    SystemDiskSync real;
    int syncs = 0;
};

void BM_ImportSyncs(benchmark::State &state)
{
    const int count = int(state.range(0));
    TemplateFolder folder(count);
    CountingSync sync;
    for (auto _ : state) {
        state.PauseTiming();
        folder.clearLabels();
        state.ResumeTiming();
        const batch::ImportResult result =
            batch::importRollList(folder.csv, WorkingFolder(folder.dir.path()), templateName, sync);
        if (result.saved != count) {
            state.SkipWithError("the import did not save every row");
            break;
        }
    }
    state.counters["labels/s"] = benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
    state.counters["syncs"] = double(sync.syncs) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_ImportSyncs)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    startSpawner();
    QApplication app(argc, argv);
    // The program-level runs: 100,000 labels only when asked for, so that a routine run stays short.
    std::vector<int> counts {1000, 10000};
    if (qEnvironmentVariable("TARNWICK_BENCH_LARGE") == QLatin1String("1"))
        counts.push_back(100000);
    for (const int count : counts) {
        benchmark::RegisterBenchmark("BM_TarnwickBatchImport", BM_TarnwickBatchImport)
            ->Arg(count)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(count > 1000 ? 1 : 3);
        benchmark::RegisterBenchmark("BM_TarnwickBatchProgram", BM_TarnwickBatchProgram)
            ->Arg(count)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(count > 1000 ? 1 : 3);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
