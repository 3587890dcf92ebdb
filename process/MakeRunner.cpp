// The make runner: command line, the other make name, output lines, the end of the build.
#include "process/MakeRunner.h"

#include <algorithm>
#include <cstring>

#include "platform/os/CommandLine.h"
#include "process/BuildPaths.h"
#include "process/BuildSettings.h"
#include "process/MessageSink.h"
#include "process/RunnerHost.h"

namespace {

constexpr size_t makeLineLimit = 2000;

const char* const alternateMessage = "Unable to make, trying alternate name for make tool.";

} // namespace

MakeRunner::MakeRunner(MessageSink& sink, BuildSettings& s, RunnerHost& h)
    : messageWindow(sink), settings(s), host(h),
      output(BuildOutput::Marking::byColon, makeLineLimit) {}

MakeRunner::~MakeRunner() {
    if (isBusy() || !process.killedChildGone()) host.stopTimer();
}

bool MakeRunner::borland() const {
    return settings.compilerFamily == BuildSettings::borland;
}

std::string MakeRunner::defaultProgram() const {
    if (borland())
        return settings.ccPath.empty() ? "make" : buildpaths::join(settings.ccPath, "bin/make");
    return settings.makeProgram.empty() ? "make" : settings.makeProgram;
}

int MakeRunner::outputFd() const {
    return state == State::running ? process.outputFd() : -1;
}

int MakeRunner::runMake(const std::string& target) {
    if (isBusy()) {
        messageWindow.AddMessage("Make is already running. Use Stop Make to end it first.");
        return 0;
    }
    if (settings.makefileName.empty()) return startMake(defaultProgram(), target);
    if (settings.compilerFamily == BuildSettings::mingw) {
        // The pause is the host's timer, not a sleep, so the window stays live meanwhile.
        state = State::waiting;
        abortRequested = false;
        waitingTarget = target;
        host.startTimer(mingwDelayMillis);
        return 1;
    }
    return startWithFallback(defaultProgram(), target);
}

int MakeRunner::startWithFallback(const std::string& program, const std::string& target) {
    int r = startMake(program, target);
    if (r != -1) return r;
    std::string other;
    if (program != "make")
        other = "make";
    else if (settings.compilerFamily == BuildSettings::mingw)
        other = "mingw32-make";
    if (!other.empty()) {
        messageWindow.AddMessage(alternateMessage);
        r = startMake(other, target);
        if (r == 1) {
            messageWindow.AddMessage("Make program automatically changed to \"" + other + "\".");
            settings.makeProgram = other;
        }
    }
    if (r == -1)
        messageWindow.AddMessage("Unable to create make process, can't find \"make\" tool.");
    return r;
}

std::string MakeRunner::makefilePath() const {
    std::string name = settings.makefileName;
    if (!borland()) std::replace(name.begin(), name.end(), '\\', '/');
    return buildpaths::absolute(name);
}

std::string MakeRunner::commandLine(const std::string& program, const std::string& target) const {
    std::string line = plat::quoteWord(program) + (borland() ? " -f" : " -f ");
    line += plat::quoteWord(makefilePath());
    if (!target.empty()) line += " " + target;
    return line;
}

int MakeRunner::startMake(const std::string& program, const std::string& target) {
    if (settings.makefileName.empty()) {
        messageWindow.Notice("No Makefile specified. Use Select Makefile or Open Project first.");
        return 0;
    }
    if (!borland())
        std::replace(settings.makefileName.begin(), settings.makefileName.end(), '\\', '/');
    host.showMessageWindow(true);
    messageWindow.SetMessageLanguage(borland() ? 6 : 5);
    std::string line = commandLine(program, target);
    messageWindow.AddMessage(line);
    abortRequested = false;
    output.reset();
    // make runs in the makefile's folder and is given the makefile's absolute name, so the
    // IDE's own working folder is never changed by a build.
    ChildOptions options;
    options.folder = buildpaths::folderOf(makefilePath());
    if (!process.start(line.c_str(), options)) {
        messageWindow.AddMessage("Unable to create make process....");
        messageWindow.AddMessage(line);
        host.showMessageWindow(false);
        return -1;
    }
    state = State::running;
    host.startTimer(pollMillis);
    return 1;
}

void MakeRunner::poll() {
    // A host that lets events run inside a tick could call it again; the inner call waits.
    if (inPoll) return;
    inPoll = true;
    if (state == State::idle) {
        // The ticks after a Stop Make only wait for the killed make to be reaped.
        if (process.killedChildGone()) host.stopTimer();
    } else if (state == State::waiting) {
        startWhenDue();
    } else if (state == State::running) {
        output.drain(process, messageWindow, tickBytes, std::chrono::milliseconds(tickMillis));
        if (abortRequested)
            abort();
        else if (!process.isRunning())
            finish();
    }
    inPoll = false;
}

void MakeRunner::startWhenDue() {
    host.stopTimer();
    state = State::idle;
    if (abortRequested) {
        abortRequested = false;
        messageWindow.AddMessage("---- Make Aborted ----");
        return;
    }
    startWithFallback(defaultProgram(), waitingTarget);
}

void MakeRunner::abort() {
    // The child goes first, so that nothing the window does meanwhile can meet a make that
    // still runs.
    process.kill(99);
    abortRequested = false;
    messageWindow.AddMessage("---- Make Aborted ----");
    endRun();
}

void MakeRunner::finish() {
    // Output written just before the end was seen is still in the pipe, and a last line may
    // lack its LF.
    output.drainAfterEnd(process, messageWindow);
    if (process.exitSignal != 0) {
        messageWindow.AddMessage("Make was ended by signal " + std::to_string(process.exitSignal) +
                                 " (" + strsignal(process.exitSignal) + "), exit code " +
                                 std::to_string(process.exitCode) + ".");
    }
    if (process.exitCode != 0)
        messageWindow.AddMessage("---- Make had errors. Right click error line to open file.");
    else
        messageWindow.AddMessage("---- Make finished ----");
    endRun();
}

void MakeRunner::endRun() {
    // A killed make is gone only once it has been reaped; the timer goes on until then.
    if (process.killedChildGone()) host.stopTimer();
    process.releaseOutput();
    state = State::idle;
    host.showMessageWindow(false);
}
