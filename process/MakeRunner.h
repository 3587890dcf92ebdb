// Runs make on the IDE's current makefile and shows its output line by line.
#pragma once
#include <string>

#include "process/BuildOutput.h"
#include "process/ChildProcess.h"

class MessageSink;
class RunnerHost;
struct BuildSettings;

// One per IDE window. make runs as a child in the makefile's folder; the host's timer calls
// poll(), which shows what make printed and, once make has ended, how the build went. Nothing
// here blocks: a tick reads a bounded amount, so "Stop Make" is seen even while make floods
// its pipe.
class MakeRunner {
public:
    MakeRunner(MessageSink& messageWindow, BuildSettings& settings, RunnerHost& host);
    ~MakeRunner();
    MakeRunner(const MakeRunner&) = delete;
    MakeRunner& operator=(const MakeRunner&) = delete;

    // Runs the make program on the current makefile with an optional target, trying the other
    // usual name of make once when the program cannot be started. 1 when make started (with
    // the MinGW family: when its start is due on the next tick), 0 when nothing was started (no
    // makefile, or a make still running), -1 when no make program could be started.
    int runMake(const std::string& target = std::string());
    // One attempt with this program: 1 started, 0 no makefile, -1 the program cannot start.
    int startMake(const std::string& program, const std::string& target = std::string());
    // The timer's tick; the host may call it early when outputFd() is readable.
    void poll();
    // "Stop Make": the next tick ends make and everything it started.
    void stopMake() { abortRequested = true; }

    // A make is waiting to start or running: build commands are refused until it ends.
    bool isBusy() const { return state != State::idle; }
    // The descriptor to wait on for make's output while it runs, else -1.
    int outputFd() const;
    // The command line startMake runs for this program and target.
    std::string commandLine(const std::string& program, const std::string& target) const;

    // What one tick reads at most, in bytes and in time.
    static constexpr size_t tickBytes = 4 * 1024 * 1024;
    static constexpr int tickMillis = 20;
    static constexpr int pollMillis = 300;
    // The pause before make starts with the MinGW family.
    static constexpr int mingwDelayMillis = 600;

    ChildProcess process;
    bool abortRequested = false;

private:
    enum class State { idle, waiting, running };

    bool borland() const;
    std::string defaultProgram() const;
    // The makefile's absolute name, with the gcc families' separators.
    std::string makefilePath() const;
    int startWithFallback(const std::string& program, const std::string& target);
    void startWhenDue();
    void abort();
    void finish();
    void endRun();

    MessageSink& messageWindow;
    BuildSettings& settings;
    RunnerHost& host;
    BuildOutput output;
    State state = State::idle;
    bool inPoll = false;
    std::string waitingTarget;
};
