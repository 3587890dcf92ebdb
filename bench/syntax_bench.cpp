// Google Benchmark program for syntax colouring and printing: a full screen of 60 rows by 120
// columns of dense C++ coloured and drawn, the same screen of '*' lines whose comment ends 199
// lines down (the look-ahead at its worst), and the generated 1,000,000-line C file printed to a
// PDF.
//
// syntax_bench [--lines=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/c_source_gen.h"
#include "editor/zuedTextEditor.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/draw/zuPrinter.h"
#include "zu/draw/zuTextGridCanvas.h"

namespace {

namespace fs = std::filesystem;

int printLines = 1000000;
constexpr int rows = 60, cols = 120;

// A line of 120 columns with a token change every few characters: keywords, operators, a
// string with an escape, a number and a comment.
std::string DenseLine(int n) {
    std::string line = "    if (std::string(\"a\\\"b\") != name_" + std::to_string(n) +
                       ") { return static_cast<int>(0x1F + count * 3.5); } /* c */ else x[i]++;";
    while (int(line.size()) < cols)
        line += " a+b;";
    return line.substr(0, cols);
}

// An editor sized to the screen; its lines drawn into the character grid only.
struct GridEditor {
    zuedTextEditor ed;
    GridEditor() {
        ed.SetFontMetrics(16, 8);
        ed.Resize(2 * zuTextCanvasPane::margin + cols * 8,
                  2 * zuTextCanvasPane::margin + rows * 16);
        ed.DetectFileType("screen.cpp", 0);
    }
};

void RepaintScreen(benchmark::State& state, zuedTextEditor& ed) {
    for (auto _ : state) {
        ed.Repaint();
        benchmark::DoNotOptimize(ed.CellAttr(rows - 1, cols - 1));
    }
    state.counters["rows"] = ed.VisibleRows();
    state.counters["cols"] = ed.VisibleCols();
}

// Every row of a screen of dense C++ coloured and drawn into the character grid.
void BM_ColourScreenGrid(benchmark::State& state) {
    GridEditor g;
    for (int n = 0; n < 1000; ++n)
        g.ed.AddLine(DenseLine(n).c_str());
    g.ed.DisplayFromLine(1, 0);
    RepaintScreen(state, g.ed);
}
BENCHMARK(BM_ColourScreenGrid)->Unit(benchmark::kMicrosecond);

// 60 lines that begin with '*' inside a comment whose "*/" stands 199 lines below the first:
// each line looks ahead up to 199 lines before it knows it is a comment line.
void BM_StarLinesLookAhead(benchmark::State& state) {
    GridEditor g;
    for (int n = 1; n < 200; ++n)
        g.ed.AddLine(n <= rows ? " * a line of the comment that the screen shows"
                               : "   more of the comment, below the screen");
    g.ed.AddLine(" */");
    g.ed.DisplayFromLine(1, 0);
    RepaintScreen(state, g.ed);
}
BENCHMARK(BM_StarLinesLookAhead)->Unit(benchmark::kMicrosecond);

zuTextGridCanvas* theView = nullptr;

long HostProc(const plat::Message& m) {
    if (theView && theView->HandleHostMessage(m)) return 0;
    return plat::defaultProc(m);
}

// The same screen drawn into the pixels of a headless window, as the user sees it; coloured as
// C++, and for comparison as plain text, which draws each row in one run.
void BM_ScreenPixels(benchmark::State& state, const char* path) {
    plat::installBackend(std::make_unique<plat::HeadlessBackend>());
    plat::registerClass({"SyntaxBenchHost", HostProc});
    zuedTextEditor ed;
    zuTextGridCanvas view(ed);
    theView = &view;
    plat::Window host =
        plat::createWindow({.className = "SyntaxBenchHost", .rect = {0, 0, 400, 300}});
    view.InitializeOn(host, 1);
    // The window made just large enough for 60 rows of 120 columns beside the scroll bar.
    int m = zuTextCanvasPane::margin;
    plat::moveWindow(
        host,
        plat::Rect::fromSize(0, 0, 2 * m + cols * view.ColumnWidth() + zuCanvasPane::scrollBarSize,
                             2 * m + rows * view.RowHeight()));
    plat::processPendingEvents();
    ed.DetectFileType(path, 0);
    for (int n = 0; n < 1000; ++n)
        ed.AddLine(DenseLine(n).c_str());
    ed.DisplayFromLine(1, 1);
    for (auto _ : state) {
        ed.Repaint();
        plat::updateWindow(host);
        plat::processPendingEvents();
    }
    state.counters["rows"] = ed.VisibleRows();
    state.counters["cols"] = ed.VisibleCols();
    theView = nullptr;
    plat::destroyWindow(host);
}
BENCHMARK_CAPTURE(BM_ScreenPixels, coloured, "screen.cpp")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScreenPixels, plain, "screen.txt")->Unit(benchmark::kMicrosecond);

// The generated C file printed whole to a PDF file; the figure is pages per second.
void BM_PrintToPdf(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("syntax-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string source = (dir / "big.c").string();
    if (!bench::WriteCSource(source, printLines).ok) {
        state.SkipWithError("cannot write the source");
        return;
    }
    zuedTextEditor ed;
    ed.state.painting = 0;
    ed.ReadSourceFile(source.c_str(), 0);
    plat::PrintSettings settings;
    settings.file = (dir / "big.pdf").string();
    int pages = 0;
    double seconds = 0;
    for (auto _ : state) {
        zuPrinter printer;
        printer.SetupWith(settings);
        auto start = std::chrono::steady_clock::now();
        pages = ed.PrintTextOn(printer, "big.c");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] = seconds > 0 ? pages * state.iterations() / seconds : 0;
    state.counters["pdf_MB"] = double(fs::file_size(settings.file)) / 1e6;
    fs::remove_all(dir);
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--lines=", 8) == 0)
            printLines = std::max(100, std::atoi(argv[i] + 8));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
