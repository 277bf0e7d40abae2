// Filling one screen of the template browser from a library of 5,000 templates: the real
// window's command, eighteen thumbnails read (cold) or taken from the thumbnail cache (warm)
// and put into their slots.
//
// Budgets: a warm screen in under 50 ms, that is 20 "screens/s" or more (it is far faster);
// a cold screen, every thumbnail read and scaled from the disk, at 10 "screens/s" or more, so
// that no page turn stalls. Neither depends on the size of the library beyond its list.

#include "document/template_catalogue.h"
#include "document/template_files.h"
#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "selection/browser_pages.h"
#include "selection/ui/template_browser.h"
#include "selection/thumbnail_cache.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tw;

namespace {

constexpr int libraryTemplates = 5000;

class QuietMessages : public MessageBoxes
{
public:
    Answer ask(const QString &, Buttons buttons, Icon) override { return defaultAnswer(buttons); }
};
class InstantClock : public Clock
{
public:
    qint64 nowMs() const override { return 0; }
    void letEventsRun() override {}

protected:
    WaitResult wait(const std::function<bool()> &, qint64) override { return WaitResult::Done; }
};

// A thumbnail-sized GIF of one colour, 120 x 80 pixels as the library's thumbnails are, coded
// with a clear code before every pixel so that no LZW table is needed to write it.
QByteArray thumbnailGif(int shade)
{
    constexpr int width = 120, height = 80;
    QByteArray gif("GIF89a");
    auto word = [&](int v) {
        gif.append(char(v & 0xFF));
        gif.append(char((v >> 8) & 0xFF));
    };
    word(width);
    word(height);
    gif.append(char(0x80)).append('\0').append('\0');
    gif.append(char(shade)).append(char(180)).append(char(120));
    gif.append('\0').append('\0').append('\0');
    gif.append(',');
    word(0);
    word(0);
    word(width);
    word(height);
    gif.append('\0');
    gif.append(char(2));
    QByteArray packed;
    quint32 buffer = 0;
    int bits = 0;
    auto put = [&](int code) {
        buffer |= quint32(code) << bits;
        bits += 3;
        while (bits >= 8) {
            packed.append(char(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    };
    for (int i = 0; i < width * height; ++i) {
        put(4);
        put(0);
    }
    put(5);
    if (bits > 0)
        packed.append(char(buffer & 0xFF));
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append('\0').append(';');
    return gif;
}

// 5,000 templates spread over the initials A to W, each with its thumbnail (the browser reads
// nothing else).
struct Library
{
    Library()
    {
        QDir().mkpath(WorkingFolder(dir.path()).templates());
        QStringList names;
        for (int i = 0; i < libraryTemplates; ++i) {
            const QString name = QStringLiteral("%1_roll_%2").arg(QChar(u'a' + i % 23)).arg(i, 4, 10, QChar(u'0'));
            names << name;
            QFile f(WorkingFolder(dir.path()).thumbnail(name));
            if (f.open(QIODevice::WriteOnly))
                f.write(thumbnailGif(i % 256));
        }
        catalogue.setNames(names);
    }

    QTemporaryDir dir;
    TemplateCatalogue catalogue;
};

Library &library()
{
    static Library l;
    return l;
}

void fillScreens(benchmark::State &state, bool warm)
{
    Library &lib = library();
    QuietMessages messages;
    InstantClock clock;
    ThumbnailCache cache(browserThumbnailPixels());
    TemplateBrowser browser(lib.catalogue, cache, clock, messages, WorkingFolder(lib.dir.path()));
    // Ten letters: 180 thumbnails, well within the cache.
    constexpr int letters = 10;
    if (warm)
        for (int k = 0; k < letters; ++k)
            browser.jumpToLetter(QChar(u'A' + k));
    int k = 0;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            cache.clear();
            state.ResumeTiming();
        }
        browser.jumpToLetter(QChar(u'A' + k++ % letters));
        if (browser.pages().screen().shown != browserSlotCount)
            state.SkipWithError("the screen was not filled");
    }
    state.counters["screens/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["file reads"] = double(cache.fileReads());
}

void BM_BrowserScreenCold(benchmark::State &state)
{
    fillScreens(state, false);
}
BENCHMARK(BM_BrowserScreenCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BrowserScreenWarm(benchmark::State &state)
{
    fillScreens(state, true);
}
BENCHMARK(BM_BrowserScreenWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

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
