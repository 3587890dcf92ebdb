// Google Benchmark program for the text view on screen: a 1,000,000-line text in a view of
// 48 rows by 120 columns on a headless window, paged through and typed into with every change
// drawn into the window's pixels, as the user sees it.
//
// zu_view_bench [--lines=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/draw/zuTextGridCanvas.h"
#include "zu/textedit/zuTextEditor.h"

namespace {

int lineCount = 1000000;
zuTextGridCanvas* theView = nullptr;

long HostProc(const plat::Message& m) {
    if (theView && (theView->HandleHostMessage(m) || theView->HandleKeyMessage(m))) return 0;
    return plat::defaultProc(m);
}

// The editor and its view on a window, made once and shared by the benchmarks.
struct Screen {
    zuTextEditor editor;
    zuTextGridCanvas view{editor};
    plat::Window host;

    Screen() {
        plat::installBackend(std::make_unique<plat::HeadlessBackend>());
        plat::registerClass({"ViewBenchHost", HostProc});
        std::string line = "    if (counter_x > limit) { total += counter_x * 3; } // a line";
        for (int i = 0; i < lineCount; ++i)
            editor.AddLine(line.c_str());
        editor.DisplayFromLine(1, 1);
        theView = &view;
        host = plat::createWindow({.className = "ViewBenchHost", .rect = {0, 0, 980, 820}});
        view.InitializeOn(host, 1);
        plat::setFocus(host);
        plat::processPendingEvents();
    }
    // Draws what the change made invalid, as the loop does before it waits again.
    void Show() {
        plat::updateWindow(host);
        plat::processPendingEvents();
    }
};

Screen& TheScreen() {
    static Screen s;
    return s;
}

// One page down from the top of the text to its end, every page drawn; wraps to the top.
void BM_PageDownDrawn(benchmark::State& state) {
    Screen& s = TheScreen();
    s.editor.GoToLine(1);
    int rows = s.editor.VisibleRows();
    for (auto _ : state) {
        if (s.editor.CurLine() + rows > s.editor.LastLine()) s.editor.GoToLine(1);
        s.editor.MoveLines(rows, 1);
        s.Show();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PageDownDrawn)->Unit(benchmark::kMicrosecond);

// A jump to the middle of the text and back, both screens drawn.
void BM_JumpDrawn(benchmark::State& state) {
    Screen& s = TheScreen();
    for (auto _ : state) {
        s.editor.GoToLine(lineCount / 2);
        s.Show();
        s.editor.GoToLine(1);
        s.Show();
    }
}
BENCHMARK(BM_JumpDrawn)->Unit(benchmark::kMicrosecond);

// One character typed in the middle of the text and drawn; every 100 the line is put back.
void BM_TypeDrawn(benchmark::State& state) {
    Screen& s = TheScreen();
    s.editor.GoToLine(lineCount / 2);
    int typed = 0;
    for (auto _ : state) {
        s.editor.InsertChar('x', 1);
        s.Show();
        if (++typed % 100 == 0) {
            state.PauseTiming();
            s.editor.DeleteChars(-100, 1, 1);
            s.Show();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TypeDrawn)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--lines=", 8) == 0)
            lineCount = std::max(100, std::atoi(argv[i] + 8));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
