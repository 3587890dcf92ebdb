// The IDE's own costs, headless: start-up to the console on the screen, a million-line file
// opened into a window against the engine's own read, a key typed into that window, and a
// flood of console messages.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/c_source_gen.h"
#include "editor/zuedTextEditor.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/BackendChoice.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "shell/tavoApp.h"
#include "shell/tavoCmdWindow.h"
#include "tests/zu/StopApp.h"
#include "zu/window/zuWindowState.h"

namespace {

namespace fs = std::filesystem;

const std::string& Folder() {
    static const std::string dir = [] {
        std::string d = (fs::temp_directory_path() / "tavo-shell-bench").string();
        fs::create_directories(d + "/cfg/Tavo");
        std::ofstream(d + "/cfg/Tavo/Tavo.ini") << "[Tavo Preferences]\nAutoSave=0\n";
        setenv("XDG_CONFIG_HOME", (d + "/cfg").c_str(), 1);
        unsetenv("APPDATA");
        return d;
    }();
    return dir;
}

const std::string& MillionLines() {
    static const std::string path = [] {
        std::string p = Folder() + "/million.c";
        if (!fs::exists(p)) bench::WriteCSource(p, 1000000);
        return p;
    }();
    return path;
}

// A started IDE on a fresh headless backend, shut down when it goes.
struct Ide {
    plat::HeadlessBackend* hb = nullptr;
    std::unique_ptr<tavoApp> app;

    // On the X display named by DISPLAY when x11 is asked for, else headless.
    explicit Ide(bool x11 = false) {
        Folder();
        std::string error;
        if (x11) {
            plat::chooseBackend(false, error);
        } else {
            auto backend = std::make_unique<plat::HeadlessBackend>();
            hb = backend.get();
            plat::installBackend(std::move(backend));
        }
        app = std::make_unique<tavoApp>();
        std::vector<std::string> args{"tavo"};
        app->StartLibrary(args);
        char name[] = "tavo";
        char* argv[] = {name, nullptr};
        app->StartUp(1, argv);
        app->ProcessPendingEvents();
    }
    ~Ide() {
        app->exiting = true;
        StopApp(app);
    }
};

void BM_StartUpToConsole(benchmark::State& state) {
    for (auto _ : state) {
        auto ide = std::make_unique<Ide>();
        benchmark::DoNotOptimize(ide->app->consoleWindow);
        state.PauseTiming();
        ide.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToConsole)->Unit(benchmark::kMillisecond);

void BM_EngineReadMillionLines(benchmark::State& state) {
    const std::string& path = MillionLines();
    for (auto _ : state) {
        zuedTextEditor ed;
        benchmark::DoNotOptimize(ed.ReadSourceFile(path.c_str(), 0));
    }
}
BENCHMARK(BM_EngineReadMillionLines)->Unit(benchmark::kMillisecond);

void BM_OpenMillionLinesInAWindow(benchmark::State& state) {
    const std::string& path = MillionLines();
    Ide ide;
    for (auto _ : state) {
        tavoCmdWindow* w = ide.app->NewFileWindow();
        w->OpenFile(path, 0, true);
        w->Raise();
        ide.app->ProcessPendingEvents();
        state.PauseTiming();
        ide.app->zuApp::CloseWindow(w);
        ide.app->ProcessPendingEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMillionLinesInAWindow)->Unit(benchmark::kMillisecond);

// A window on the million lines with the cursor halfway down, drawn.
tavoCmdWindow* MillionLineWindowAtItsMiddle(Ide& ide) {
    tavoCmdWindow* w = ide.app->NewFileWindow();
    w->OpenFile(MillionLines(), 0, true);
    w->Editor().GoToLine(500000);
    ide.app->ProcessPendingEvents();
    return w;
}

// From the key's arrival to the window's surface presented again.
void BM_KeyIntoTheMillionLineWindow(benchmark::State& state) {
    Ide ide;
    MillionLineWindowAtItsMiddle(ide);
    int n = 0;
    for (auto _ : state) {
        ide.hb->injectKey(++n % 2 ? 'x' : 8);
        ide.app->ProcessPendingEvents();
    }
}
BENCHMARK(BM_KeyIntoTheMillionLineWindow)->Unit(benchmark::kMicrosecond);

// 200,000 build lines into the console, trimming included; the longest stretch of 1,000 lines
// is how long a key can wait when a poll brings that many.
void BM_ConsoleFlood(benchmark::State& state) {
    Ide ide;
    tavoCmdWindow* c = ide.app->consoleWindow;
    std::string line = "  ! src/module.c:120:7: warning: unused variable 'x' [-Wunused-variable]";
    double worstBatch = 0;
    for (auto _ : state) {
        for (int i = 0; i < 200000; i += 1000) {
            auto t0 = std::chrono::steady_clock::now();
            for (int k = 0; k < 1000; ++k)
                c->AppendMessage(line);
            ide.app->ProcessPendingEvents();
            std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - t0;
            worstBatch = std::max(worstBatch, d.count());
        }
    }
    state.counters["worst_1000_ms"] = worstBatch;
}
BENCHMARK(BM_ConsoleFlood)->Unit(benchmark::kMillisecond)->Iterations(1);

bool HaveDisplay(benchmark::State& state) {
    const char* d = std::getenv("DISPLAY");
    if (d && *d) return true;
    state.SkipWithError("no X display");
    return false;
}

void BM_StartUpToConsoleOnX(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    for (auto _ : state) {
        auto ide = std::make_unique<Ide>(true);
        benchmark::DoNotOptimize(ide->app->consoleWindow);
        state.PauseTiming();
        ide.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToConsoleOnX)->Unit(benchmark::kMillisecond)->Iterations(10);

// The key through the window's key path to the changed row shown on the display.
void BM_KeyIntoTheMillionLineWindowOnX(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    Ide ide(true);
    tavoCmdWindow* w = MillionLineWindowAtItsMiddle(ide);
    int n = 0;
    for (auto _ : state) {
        w->KeyIn(++n % 2 ? 'x' : 8, 0);
        ide.app->ProcessPendingEvents();
    }
}
BENCHMARK(BM_KeyIntoTheMillionLineWindowOnX)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
