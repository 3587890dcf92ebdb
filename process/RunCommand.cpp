// Runs of a program with its output redirected to files, waited for or left to run.
#include "process/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/os/CommandLine.h"
#include "platform/os/Process.h"

namespace {

constexpr int cannotStart = 99;

// Creates or truncates a capture file. O_NOFOLLOW: a symbolic link planted under the name is
// refused rather than followed, so a capture never overwrites a file elsewhere.
int openCapture(const char* name) {
    return ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
}

bool given(const char* name) {
    return name && *name;
}

struct Captures {
    int out = -1;
    int err = -1;
    ~Captures() {
        if (out >= 0) ::close(out);
        if (err >= 0 && err != out) ::close(err);
    }
};

// Opens the files named; both names the same means one file takes both outputs in order.
bool openCaptures(const char* outputFile, const char* errorFile, Captures& c) {
    if (given(outputFile) && (c.out = openCapture(outputFile)) < 0) return false;
    if (!given(errorFile)) return true;
    if (given(outputFile) && std::strcmp(outputFile, errorFile) == 0) {
        c.err = c.out;
        return true;
    }
    return (c.err = openCapture(errorFile)) >= 0;
}

long long sizeOf(int fd) {
    struct stat st;
    return fd >= 0 && ::fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

long long written(const Captures& files) {
    return sizeOf(files.out) + (files.err != files.out ? sizeOf(files.err) : 0);
}

// Waits up to ms for the child to end: on a descriptor that becomes readable when it does,
// where the system offers one, else by a short sleep.
void waitAWhile(int pidFd, int ms) {
    if (pidFd >= 0) {
        struct pollfd p = {pidFd, POLLIN, 0};
        ::poll(&p, 1, ms);
    } else {
        ::usleep(2000);
    }
}

// The limit a running child has passed, if any; whileWaiting is asked last.
std::optional<RunOutcome::End> passedLimit(const Captures& files, const RunLimits& limits,
                                           std::chrono::steady_clock::duration running) {
    if (limits.outputBytes > 0 && written(files) > limits.outputBytes)
        return RunOutcome::tooMuchOutput;
    if (limits.seconds > 0 && running >= std::chrono::seconds(limits.seconds))
        return RunOutcome::timedOut;
    if (limits.whileWaiting && !limits.whileWaiting()) return RunOutcome::stopped;
    return std::nullopt;
}

// Watches a started child until it ends or passes a limit.
RunOutcome watch(int pid, const Captures& files, const RunLimits& limits) {
    const auto start = std::chrono::steady_clock::now();
    int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    RunOutcome r;
    for (;;) {
        int status = 0;
        int ended = plat::pollExit(pid, status);
        if (ended != 0) {
            r.end = ended > 0 ? RunOutcome::exited : RunOutcome::cannotStart;
            r.exitCode = ended > 0 ? static_cast<int>(plat::exitCodeOf(status)) : cannotStart;
            // What a quick child wrote between two looks counts as much as a slow one's.
            if (limits.outputBytes > 0 && written(files) > limits.outputBytes)
                r = {RunOutcome::tooMuchOutput, cannotStart};
            break;
        }
        if (auto passed = passedLimit(files, limits, std::chrono::steady_clock::now() - start)) {
            plat::killGroup(pid);
            plat::waitForExit(pid, status);
            r.end = *passed;
            break;
        }
        waitAWhile(pidFd, 20);
    }
    if (pidFd >= 0) ::close(pidFd);
    return r;
}

// Opens the files and starts the command line with its outputs in them. False when a file
// cannot be made or the program cannot be started.
bool startWithCaptures(const char* commandLine, const char* outputFile, const char* errorFile,
                       const ChildOptions& options, bool newGroup, Captures& files, int& pid) {
    if (!openCaptures(outputFile, errorFile, files)) return false;
    plat::SpawnRequest req;
    req.argv = plat::splitCommandLine(commandLine ? commandLine : "", options.folder);
    req.folder = options.folder;
    req.cLocale = options.cLocale;
    req.stdoutFd = files.out;
    req.stderrFd = files.err;
    req.newGroup = newGroup;
    return plat::spawnProcess(req, pid) == 0;
}

} // namespace

int runCommand(const char* commandLine, const char* outputFile, const char* errorFile, bool wait,
               bool minimized) {
    (void)minimized;
    return runCommandWith(commandLine, outputFile, errorFile, wait, ChildOptions());
}

int runCommandWith(const char* commandLine, const char* outputFile, const char* errorFile,
                   bool wait, const ChildOptions& options) {
    Captures files;
    int pid = 0;
    // A program left to run must not be ended by what the IDE's own group receives.
    if (!startWithCaptures(commandLine, outputFile, errorFile, options, !wait, files, pid))
        return cannotStart;
    if (!wait) {
        plat::reapLater(pid);
        return 0;
    }
    int status = 0;
    if (!plat::waitForExit(pid, status)) return cannotStart;
    return static_cast<int>(plat::exitCodeOf(status));
}

RunOutcome runCommandWatched(const char* commandLine, const char* outputFile, const char* errorFile,
                             const ChildOptions& options, const RunLimits& limits) {
    Captures files;
    int pid = 0;
    // A group of its own, so that a child past its limits is ended with all it started.
    if (!startWithCaptures(commandLine, outputFile, errorFile, options, true, files, pid))
        return RunOutcome();
    return watch(pid, files, limits);
}
