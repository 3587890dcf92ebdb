// Google Benchmark program for the Vi set: typing 10,000 characters in insert mode into the
// middle of a text of a million lines. The goal is well under 0.1 s for the whole run of keys.
//
// vi_bench [--lines=N] [benchmark flags]. The editor has a 80 x 24 grid and paints as it
// would on screen, so the figure includes drawing each changed line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "editor/zuViCI.h"
#include "zu/textedit/zuTextEditor.h"

namespace {

int textLines = 1000000;
constexpr int typedKeys = 10000;

// The text is built once: each iteration types into the middle of what is there by then,
// which grows by a few hundred lines per run, so every run works on a million lines.
zuTextEditor& BigText() {
    static std::unique_ptr<zuTextEditor> ed = [] {
        auto e = std::make_unique<zuTextEditor>();
        e->SetFontMetrics(16, 8);
        e->Resize(4 + 80 * 8, 4 + 24 * 16);
        e->SetCmdInterp(new zuViCI(e.get(), nullptr));
        e->CmdInterp()->ActivateSet();
        char line[64];
        for (int i = 1; i <= textLines; ++i) {
            std::snprintf(line, sizeof line, "    value_%d = compute(%d, buffer[%d]);", i, i, i);
            e->AddLine(line);
        }
        e->DisplayFromLine(1, 1);
        return e;
    }();
    return *ed;
}

// Letters with an Enter every 60 keys, so that no line grows past what a line may hold.
unsigned TypedKey(int i) {
    return i % 61 == 60 ? zuKeyEnter : static_cast<unsigned>('a' + i % 26);
}

void BM_ViInsertTyping(benchmark::State& state) {
    zuTextEditor& ed = BigText();
    for (auto _ : state) {
        state.PauseTiming();
        ed.GoToLine(ed.LastLine() / 2);
        state.ResumeTiming();
        ed.EditKeyIn('i', 0);
        for (int i = 0; i < typedKeys; ++i)
            if (ed.EditKeyIn(static_cast<int>(TypedKey(i)), 0) != 1)
                state.SkipWithError("typing failed");
        ed.EditKeyIn(zuKeyEsc, 0);
    }
    state.counters["keys"] = typedKeys;
    state.counters["lines"] = ed.LastLine();
}
BENCHMARK(BM_ViInsertTyping)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--lines=", 8) == 0)
            textLines = std::max(1, std::atoi(argv[i] + 8));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
