// Google Benchmark program for the debugger window's transcript: a debugger that prints
// 100,000 lines (as a program in a loop under `display` does) read by the session into the
// window's transcript editor, driven as the event loop drives it: a round whenever the output
// is readable, the 300 ms timer as the time-out. The counters give the lines a second and the
// longest round, which is how long a key may wait.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "process/BreakpointTable.h"
#include "process/DebugSession.h"
#include "process/zudbCmdWindow.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int floodLines = 100000;

class NoHost : public DebugHost {
public:
    void startTimer(int) override {}
    void stopTimer() override {}
    void showStop(const std::string&, int) override {}
};

void BM_DebuggerFloodIntoTranscript(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("tavo-debug-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path fake = dir / "floodgdb";
    std::ofstream(fake) << "#!/bin/sh\nseq 1 " << floodLines
                        << "\nwhile IFS= read -r x; do [ \"$x\" = quit ] && exit; done\n";
    fs::permissions(fake, fs::perms::owner_all);
    double longestMs = 0;
    for (auto _ : state) {
        zudbTranscript transcript(nullptr);
        NoHost host;
        BreakpointTable breakpoints;
        DebugSession session(transcript, host, breakpoints);
        DebugLaunch launch;
        launch.command = fake.string();
        if (!session.startSession(launch)) {
            state.SkipWithError("cannot start the stand-in debugger");
            break;
        }
        // The command line, two lines of the start and the setup command's echo come first.
        while (transcript.LastLine() < floodLines + 5) {
            pollfd p{session.outputFd(), POLLIN, 0};
            ::poll(&p, 1, DebugSession::pollMillis);
            auto t = Clock::now();
            session.pollDebugger();
            longestMs = std::max(
                longestMs, std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        }
        int at = floodLines + 4;
        std::string last(transcript.LineText(at), size_t(transcript.LineLength(at)));
        if (last != std::to_string(floodLines)) {
            state.SkipWithError("lines were lost");
            break;
        }
        state.PauseTiming();
        session.endSession();
        state.ResumeTiming();
    }
    state.counters["lines/s"] =
        benchmark::Counter(double(floodLines) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["longest_round_ms"] = longestMs;
    fs::remove_all(dir);
}

BENCHMARK(BM_DebuggerFloodIntoTranscript)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
