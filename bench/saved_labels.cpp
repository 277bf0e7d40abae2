// The saved-label side of a batch print: reading each saved label file and planning its
// sheet and slot. The page rendering comes on top of this.
//
// Budget: reading and planning reach 50,000 saved labels a second or more ("labels/s"), so
// that this part stays well under a tenth of the 1,000 labels in 2 seconds of a whole batch.

#include "printing/batch_geometry.h"
#include "printing/saved_label_file.h"

#include <benchmark/benchmark.h>

using namespace tw;

namespace {

QByteArray savedLabelBytes()
{
    SavedLabel label;
    label.boxWidthTwips = 3969;
    label.boxHeightTwips = 2551;
    label.textColor = 255;
    label.backgroundColor = 12632256;
    for (int i = 0; i < fieldCount; ++i) {
        TextField &f = label.fields[i];
        f.top = 150 + 300 * i;
        f.left = 200.5;
        f.width = 1000;
        f.height = 250;
        f.fontName = QStringLiteral("Times New Roman");
        f.text = i < 5 ? QStringLiteral("Maple Leaf Rag~Two-Step") : QString();
        f.visible = i < 5;
    }
    return composeSavedLabel(label);
}

void BM_ReadAndPlanSavedLabels(benchmark::State &state)
{
    const QByteArray bytes = savedLabelBytes();
    const int count = int(state.range(0));
    for (auto _ : state) {
        const auto places = planBatch(SavedLabelKind::Small, count, 8);
        for (const BatchPlace &p : places) {
            const auto label = readSavedLabel(bytes);
            benchmark::DoNotOptimize(label);
            benchmark::DoNotOptimize(p);
        }
    }
    state.counters["labels/s"] = benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadAndPlanSavedLabels)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WriteSavedLabel(benchmark::State &state)
{
    const auto label = readSavedLabel(savedLabelBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(composeSavedLabel(*label));
    state.counters["labels/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteSavedLabel);

} // namespace

BENCHMARK_MAIN();
