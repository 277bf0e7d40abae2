// Decoding a stored picture and reading and writing a layout, the work of every template load.
//
// Budgets: decoding runs at least a third of memcpy's speed on the same buffer (see the
// "vs_memcpy" counter of BM_Unscramble); a layout read + write round trip reaches 20,000 per
// second or more ("layouts/s").

#include "document/template_files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

using namespace tw;

namespace {

QByteArray pictureBytes(qsizetype size)
{
    QByteArray gif(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        gif[i] = static_cast<char>((i * 131) ^ (i >> 7));
    return scramble(gif);
}

void BM_Unscramble(benchmark::State &state)
{
    const QByteArray stored = pictureBytes(1 << 20);
    QByteArray target(stored.size(), '\0');
    // memcpy and the decoder take turns in the same loop, so that both see the same machine:
    // a baseline timed once before the loop fell on a busy moment one run in three.
    double memcpySeconds = 0;
    double decodeSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(target.data(), stored.constData(), size_t(stored.size()));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        const auto copied = std::chrono::steady_clock::now();
        auto decoded = unscramble(stored);
        benchmark::DoNotOptimize(decoded);
        const auto done = std::chrono::steady_clock::now();
        memcpySeconds += std::chrono::duration<double>(copied - start).count();
        decodeSeconds += std::chrono::duration<double>(done - copied).count();
    }
    state.SetBytesProcessed(state.iterations() * stored.size());
    // memcpy's time over the decoder's for the same bytes: a plain ratio, 1 is memcpy speed.
    state.counters["vs_memcpy"] = decodeSeconds > 0 ? memcpySeconds / decodeSeconds : 0;
}
BENCHMARK(BM_Unscramble)->Unit(benchmark::kMicrosecond);

void BM_LayoutRoundTrip(benchmark::State &state)
{
    LabelDocument doc;
    doc.height = {45, std::nullopt};
    doc.width = {70, std::nullopt};
    for (int i = 0; i < fieldCount; ++i) {
        doc.fields[i].top = 120 + 280 * i;
        doc.fields[i].left = 300.5;
        doc.fields[i].width = 1500;
        doc.fields[i].height = 285;
        doc.fields[i].text = QStringLiteral("Roll text %1").arg(i);
        doc.fields[i].visible = true;
    }
    const QByteArray bytes = composeLayout(doc);
    for (auto _ : state) {
        auto record = readLayout(bytes);
        LabelDocument back;
        applyLayout(*record, back);
        auto again = composeLayout(back);
        benchmark::DoNotOptimize(again);
    }
    state.counters["layouts/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutRoundTrip);

} // namespace

BENCHMARK_MAIN();
