// Google Benchmark programs for build output: draining a flood of child output through
// readByte, and a make run that prints 200,000 lines through the make runner beside the same
// run with its output sent to /dev/null.
//
// The runner is driven as the IDE's event loop drives it: poll() on its output descriptor
// with the 300 ms timer's period as the time-out, then a tick. The counters give the ratio of
// the two make runs and the longest single tick.
#include <benchmark/benchmark.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process/BuildSettings.h"
#include "process/ChildProcess.h"
#include "process/MakeRunner.h"
#include "process/MessageSink.h"
#include "process/RunnerHost.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr long long floodBytes = 100LL * 1024 * 1024;
constexpr int makeLines = 200000;

// Waits until the descriptor is readable or the time-out passes.
void waitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, timeoutMs);
}

void BM_DrainThroughReadByte(benchmark::State& state) {
    std::string cmd = "head -c " + std::to_string(floodBytes) + " /dev/zero";
    for (auto _ : state) {
        ChildProcess child;
        if (!child.start(cmd.c_str())) {
            state.SkipWithError("cannot start head");
            return;
        }
        long long got = 0;
        char c;
        for (;;) {
            while (child.readByte(&c))
                ++got;
            if (!child.isRunning()) break;
            waitReadable(child.outputFd(), 300);
        }
        while (child.readByte(&c))
            ++got;
        if (got != floodBytes) state.SkipWithError("bytes were lost");
        benchmark::DoNotOptimize(got);
    }
    state.SetBytesProcessed(state.iterations() * floodBytes);
}
BENCHMARK(BM_DrainThroughReadByte)->Unit(benchmark::kMillisecond)->UseRealTime();

// A message window that keeps the last thousand lines, as the console does.
class ConsoleSink : public MessageSink {
public:
    void AddMessage(const std::string& line) override {
        ring[count++ % ring.size()] = line;
        bytes += line.size();
    }
    std::vector<std::string> ring = std::vector<std::string>(1000);
    long long count = 0;
    long long bytes = 0;
};

class LoopHost : public RunnerHost {
public:
    void startTimer(int periodMs) override { period = periodMs; }
    void stopTimer() override { period = 0; }
    int period = 0;
};

// A makefile whose one rule prints compiler-like command lines, about 75 bytes each.
std::string writeMakefile(const fs::path& dir) {
    fs::create_directories(dir);
    std::string path = (dir / "Makefile.zu").string();
    std::ofstream(path) << "all:\n\t@awk 'BEGIN { for (i = 0; i < " << makeLines
                        << "; i++) printf \"gcc -c -O2 -Wall -Wextra -Iinclude "
                           "src/module_%06d.c -o obj/module_%06d.o\\n\", i, i }'\n";
    return path;
}

double secondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

double makeToDevNull(const std::string& makefile) {
    auto t0 = Clock::now();
    std::string cmd = "make -f " + makefile;
    runCommand(cmd.c_str(), "/dev/null", "/dev/null", true, false);
    return secondsSince(t0);
}

// Runs make through the runner as the event loop would; answers the time and the longest tick.
double makeThroughRunner(const std::string& makefile, double& maxTickMs, long long& lines) {
    BuildSettings settings;
    settings.compilerFamily = BuildSettings::cygwin;
    settings.makefileName = makefile;
    ConsoleSink sink;
    LoopHost host;
    MakeRunner runner(sink, settings, host);
    auto t0 = Clock::now();
    runner.runMake();
    while (runner.isBusy()) {
        waitReadable(runner.outputFd(), MakeRunner::pollMillis);
        auto tick = Clock::now();
        runner.poll();
        maxTickMs = std::max(maxTickMs, secondsSince(tick) * 1000.0);
    }
    lines = sink.count;
    return secondsSince(t0);
}

void BM_MakeThroughRunner(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("tavo-make-bench-" + std::to_string(::getpid()));
    std::string makefile = writeMakefile(dir);
    double runnerTotal = 0, devNullTotal = 0, maxTickMs = 0;
    long long lines = 0;
    for (auto _ : state) {
        devNullTotal += makeToDevNull(makefile);
        double t = makeThroughRunner(makefile, maxTickMs, lines);
        runnerTotal += t;
        state.SetIterationTime(t);
    }
    fs::remove_all(dir);
    // The echoed command line and the closing line come with make's own.
    if (lines != makeLines + 2) state.SkipWithError("lines were lost");
    state.counters["ratio_to_devnull"] = runnerTotal / devNullTotal;
    state.counters["devnull_ms"] = devNullTotal * 1000.0 / static_cast<double>(state.iterations());
    state.counters["max_tick_ms"] = maxTickMs;
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_MakeThroughRunner)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
