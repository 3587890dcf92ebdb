// A build through the whole IDE, headless, on the real event loop: make printing 200,000 lines
// into the console by F7, against the same make with its output sent to /dev/null; no line may
// be lost, and keys typed into a source window during the build are timed to their handling.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "process/ChildProcess.h"
#include "shell/tavoApp.h"
#include "shell/tavoCmdWindow.h"
#include "shell/tavoIds.h"
#include "tests/zu/StopApp.h"
#include "zu/window/zuWindowState.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int makeLines = 200000;

double MsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A makefile whose one rule prints compiler-like lines, about 75 bytes each.
std::string WriteMakefile(const std::string& dir) {
    std::string path = dir + "/Makefile";
    std::ofstream(path) << "all:\n\t@awk 'BEGIN { for (i = 0; i < " << makeLines
                        << "; i++) printf \"gcc -c -O2 -Wall -Wextra -Iinclude "
                           "src/module_%06d.c -o obj/module_%06d.o\\n\", i, i }'\n";
    return path;
}

// The IDE started headless in a scratch folder, with a file window to type into.
struct Ide {
    explicit Ide(const std::string& dir) {
        fs::create_directories(dir + "/cfg/Tavo");
        std::ofstream(dir + "/cfg/Tavo/Tavo.ini") << "[Tavo Preferences]\nAutoSave=0\nCompiler=2\n";
        setenv("XDG_CONFIG_HOME", (dir + "/cfg").c_str(), 1);
        unsetenv("APPDATA");
        std::ofstream(dir + "/typed.c") << "\n";
        auto backend = std::make_unique<plat::HeadlessBackend>();
        hb = backend.get();
        plat::installBackend(std::move(backend));
        app = std::make_unique<tavoApp>();
        std::vector<std::string> args{"tavo"};
        app->StartLibrary(args);
        std::string file = dir + "/typed.c";
        char name[] = "tavo";
        char* argv[] = {name, file.data(), nullptr};
        app->StartUp(2, argv);
        app->ProcessPendingEvents();
        for (tavoCmdWindow* w : app->IdeWindows())
            if (w != app->consoleWindow) typed = w;
    }
    ~Ide() {
        app->exiting = true;
        StopApp(app);
    }
    bool ConsoleHolds(const std::string& text) {
        zuTextEditor& ed = app->consoleWindow->Editor();
        for (int n = ed.LastLine(); n >= 1 && n > ed.LastLine() - 5; --n)
            if (std::string_view(ed.LineText(n), size_t(ed.LineLength(n))).find(text) !=
                std::string_view::npos)
                return true;
        return false;
    }

    plat::HeadlessBackend* hb = nullptr;
    std::unique_ptr<tavoApp> app;
    tavoCmdWindow* typed = nullptr;
};

// The console keeps its last lines only: those are checked to hold make's last lines, each
// once and in order, ending with the last one make printed. The numbers of the object files
// they name, their wrapped pieces joined again.
bool TailIsWhole(zuTextEditor& ed) {
    std::vector<int> numbers;
    std::string message;
    auto take = [&] {
        size_t at = message.find("-o obj/module_");
        if (at != std::string::npos) numbers.push_back(std::atoi(message.c_str() + at + 14));
        message.clear();
    };
    for (int n = 1; n <= ed.LastLine(); ++n) {
        std::string line(ed.LineText(n), size_t(ed.LineLength(n)));
        if (line.starts_with("+ "))
            message += line.substr(2);
        else
            take(), message = line;
    }
    take();
    if (numbers.size() < 100 || numbers.back() != makeLines - 1) return false;
    for (size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] != numbers[i - 1] + 1) return false;
    return true;
}

struct BuildRun {
    double ms = 0;
    double worstKeyMs = 0;
    int keys = 0;
    bool finished = false;
};

// F7 in the file window, then the event loop until make has finished; a key is typed into the
// file window whenever the last one has been handled and 20 ms have passed.
BuildRun BuildThroughTheIde(Ide& ide, const std::string& makefile) {
    BuildRun run;
    ide.app->SetMakefileName(makefile);
    ide.typed->Raise();
    ide.app->ProcessPendingEvents();
    auto t0 = Clock::now();
    ide.typed->DispatchCommand(cmdMake, 1, kindButton);
    // The console comes forward for the build; the user goes back to the file.
    ide.typed->Raise();
    int length = ide.typed->Editor().LineLength(1);
    Clock::time_point keyAt{};
    bool keyPending = false;
    ide.hb->setIdleHandler([&] {
        zuTextEditor& ed = ide.typed->Editor();
        if (keyPending && ed.LineLength(1) > length) {
            run.worstKeyMs = std::max(run.worstKeyMs, MsSince(keyAt));
            length = ed.LineLength(1);
            keyPending = false;
            ++run.keys;
        }
        if (ide.ConsoleHolds("---- Make")) {
            run.ms = MsSince(t0);
            run.finished = ide.ConsoleHolds("---- Make finished ----");
            plat::postQuit(0);
            return true;
        }
        if (!keyPending && MsSince(keyAt) > 20) {
            keyAt = Clock::now();
            keyPending = true;
            ide.hb->injectKey('x');
            return true;
        }
        return false;
    });
    plat::runMessageLoop();
    ide.hb->setIdleHandler({});
    return run;
}

double MakeToDevNull(const std::string& makefile) {
    auto t0 = Clock::now();
    std::string cmd = "make -f " + makefile;
    runCommand(cmd.c_str(), "/dev/null", "/dev/null", true, false);
    return MsSince(t0);
}

void BM_BuildThroughTheConsole(benchmark::State& state) {
    std::string dir =
        (fs::temp_directory_path() / ("tavo-build-bench-" + std::to_string(::getpid()))).string();
    fs::create_directories(dir);
    std::string makefile = WriteMakefile(dir);
    double ideTotal = 0, devNullTotal = 0, worstKey = 0;
    int keys = 0;
    bool allFinished = true;
    {
        Ide ide(dir);
        for (auto _ : state) {
            devNullTotal += MakeToDevNull(makefile);
            BuildRun run = BuildThroughTheIde(ide, makefile);
            ideTotal += run.ms;
            worstKey = std::max(worstKey, run.worstKeyMs);
            keys += run.keys;
            allFinished = allFinished && run.finished;
            state.SetIterationTime(run.ms / 1000.0);
            if (!TailIsWhole(ide.app->consoleWindow->Editor()))
                state.SkipWithError("lines of make's output were lost");
        }
    }
    fs::remove_all(dir);
    if (!allFinished) state.SkipWithError("make did not finish");
    state.counters["ratio_to_devnull"] = ideTotal / devNullTotal;
    state.counters["devnull_ms"] = devNullTotal / static_cast<double>(state.iterations());
    state.counters["worst_key_ms"] = worstKey;
    state.counters["keys_typed"] = keys;
}
BENCHMARK(BM_BuildThroughTheConsole)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
