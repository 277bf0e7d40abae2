// Downloading 200 templates (600 files, about 30 MB) from an update server on 127.0.0.1
// through the real client, file after file as the online update fetches them.
//
// Budgets: 100 files per second or more ("files/s", the pause the update makes between files
// left out: it is there for the eye, not the wire), and memory that does not grow with the
// size of a file: the peak resident size grows by less than a tenth of the largest file
// ("peak_growth_MB" against "largest_file_MB"), since bodies go to disk as they arrive.

#include "online/transfer.h"
#include "platform/clock.h"
#include "platform/ui/qt_http_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

using namespace tw;

namespace {

constexpr int templateCount = 200;

// The peak resident size of this process so far, in bytes (Linux).
double peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    return 0;
}

struct Library
{
    QTemporaryDir server;
    QTemporaryDir work;
    QStringList names;
    qint64 bytes = 0;
    qint64 largest = 0;

    Library()
    {
        // Pictures of 40 to 200 kB, a small layout, a thumbnail: about 30 MB in all.
        for (int i = 0; i < templateCount; ++i) {
            const QString base = QStringLiteral("roll_%1").arg(i, 3, 10, QLatin1Char('0'));
            const qint64 sizes[] = {40'000 + (i % 9) * 20'000, 2'000, 8'000};
            const char *extensions[] = {".twl", ".txc", ".gif"};
            for (int k = 0; k < 3; ++k) {
                const QString name = base + QLatin1String(extensions[k]);
                QFile file(QDir(server.path()).filePath(name));
                if (!file.open(QIODevice::WriteOnly))
                    continue;
                file.write(QByteArray(sizes[k], char('a' + k)));
                names.append(name);
                bytes += sizes[k];
                largest = std::max(largest, sizes[k]);
            }
        }
        // One large picture shows whether memory follows the file's size.
        QFile big(QDir(server.path()).filePath(QStringLiteral("zz_large.twl")));
        if (big.open(QIODevice::WriteOnly)) {
            const QByteArray block(1 << 20, 'z');
            for (int i = 0; i < 40; ++i)
                big.write(block);
            largest = 40LL << 20;
        }
    }
};

class Server
{
public:
    explicit Server(const QString &folder)
    {
        process_.start(QStringLiteral("python3"), {QStringLiteral(TARNWICK_UPDATE_SERVER_SCRIPT), folder,
                                                   QStringLiteral("--lifetime"), QStringLiteral("600")});
        if (process_.waitForStarted(5000))
            while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
            }
        port_ = process_.readLine().trimmed().toInt();
    }
    ~Server()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    int port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

// Fetches one file and runs the events until it is in place.
bool fetch(FileDownload &download, const QString &name)
{
    bool done = false;
    bool ok = false;
    const auto connection = QObject::connect(&download, &FileDownload::finished, [&](bool succeeded) {
        done = true;
        ok = succeeded;
    });
    download.start(name);
    QTimer heartbeat;
    heartbeat.start(20);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(connection);
    return ok;
}

void BM_DownloadTemplates(benchmark::State &state)
{
    Library library;
    Server server(library.server.path());
    if (server.port() <= 0) {
        state.SkipWithError("the update server did not start");
        return;
    }
    QtHttpClient http;
    SystemClock clock;
    TransferFlags flags;
    FileDownload::Setup setup{QUrl(QStringLiteral("http://127.0.0.1:%1/labels/newfiles/").arg(server.port())),
                              library.work.path(), TransferEndpoint::EditorPanel, {}, {}, 0};
    FileDownload download(http, clock, flags, setup);

    const double peakBefore = peakResidentBytes();
    qint64 files = 0;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const QString &name : library.names)
            if (!fetch(download, name)) {
                state.SkipWithError(("failed: " + name + " " + download.error()).toStdString().c_str());
                return;
            }
        seconds += timer.nsecsElapsed() / 1e9;
        files += library.names.size();
    }
    const double peakAfterLibrary = peakResidentBytes();
    if (!fetch(download, QStringLiteral("zz_large.twl"))) {
        state.SkipWithError("the large file failed");
        return;
    }
    const double peakAfterLarge = peakResidentBytes();

    state.counters["files/s"] = benchmark::Counter(double(files) / seconds);
    state.counters["MB/s"] = benchmark::Counter(double(library.bytes) * double(state.iterations()) / seconds / 1e6);
    state.counters["peak_MB"] = benchmark::Counter(peakAfterLarge / 1e6);
    state.counters["peak_growth_library_MB"] = benchmark::Counter((peakAfterLibrary - peakBefore) / 1e6);
    state.counters["peak_growth_large_MB"] = benchmark::Counter((peakAfterLarge - peakAfterLibrary) / 1e6);
    state.counters["largest_file_MB"] = benchmark::Counter(double(library.largest) / 1e6);
}
BENCHMARK(BM_DownloadTemplates)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
