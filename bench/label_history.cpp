// The undo history: an undo (or a redo) of a step on a full label, and what 200 steps of one
// cost in memory.
//
// Budgets: an undo step takes well under a millisecond ("undo_vs_1ms" far below 1); 200 steps
// of a full label stay under a few megabytes ("bytes_200_steps", heap growth as malloc counts
// it, under 4,000,000).

#include "document/label_document.h"
#include "document/label_history.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>

using namespace tw;

namespace {

// Nine shown fields with texts of the length of a long title, a signature and a texture.
LabelDocument fullLabel()
{
    LabelDocument doc;
    doc.pictureWidthTwips = 3969;
    doc.pictureHeightTwips = 1984;
    doc.textureName = QStringLiteral("texture01.gif");
    doc.textureShown = true;
    doc.signatureFile = QStringLiteral("/home/someone/labels/sigs/joplin.gif");
    for (int i = 0; i < fieldCount; ++i) {
        TextField &f = doc.fields[i];
        f.visible = true;
        f.top = 100 + 200 * i;
        f.left = 300;
        f.width = 2500;
        f.height = 250;
        f.text = QStringLiteral("The Entertainer, a Rag Time Two Step by Scott Joplin, played by %1").arg(i);
    }
    return doc;
}

// 200 steps of typing, each in the next field, as a long session of editing makes them.
void fillSteps(LabelSession &session, int steps)
{
    for (int i = 0; i < steps; ++i) {
        const int field = i % fieldCount;
        session.edit(EditMarks::both(), EditStep::named(QStringLiteral("Typing"), QStringLiteral("typing %1").arg(field)),
                     [&](LabelDocument &doc) { doc.fields[field].text += QString::number(i % 10); });
        session.closeStep();
    }
}

void BM_UndoRedoStep(benchmark::State &state)
{
    LabelSession session;
    session.replace(fullLabel());
    fillSteps(session, 200);
    bool back = true;
    int left = 200;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (back)
            session.undo();
        else
            session.redo();
        if (--left == 0) {
            back = !back;
            left = 200;
        }
        benchmark::DoNotOptimize(session.document());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetItemsProcessed(state.iterations());
    // The time of one step over a millisecond: 1 would be a whole millisecond an undo.
    state.counters["undo_vs_1ms"] = seconds / double(std::max<benchmark::IterationCount>(state.iterations(), 1)) / 1e-3;
}
BENCHMARK(BM_UndoRedoStep);

void BM_TypingStep(benchmark::State &state)
{
    // A key typed: the label copied, compared, kept as the step (merged with the one before).
    LabelSession session;
    session.replace(fullLabel());
    int i = 0;
    for (auto _ : state) {
        session.edit(EditMarks::both(), EditStep::named(QStringLiteral("Typing"), QStringLiteral("typing 1")),
                     [&](LabelDocument &doc) { doc.fields[1].text = QString::number(++i); });
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TypingStep);

void BM_MemoryOf200Steps(benchmark::State &state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        {
            LabelSession session;
            session.replace(fullLabel());
            fillSteps(session, 200);
            state.PauseTiming();
            bytes = mallinfo2().uordblks - before;
            state.ResumeTiming();
        }
    }
    state.counters["bytes_200_steps"] = double(bytes);
    state.counters["bytes_per_step"] = double(bytes) / 200;
}
BENCHMARK(BM_MemoryOf200Steps)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
