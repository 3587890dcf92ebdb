// Runs of a program with its output redirected to files, waited for or left to run.
#include "process/ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

} // namespace

int runCommand(const char* commandLine, const char* outputFile, const char* errorFile, bool wait,
               bool minimized) {
    (void)minimized;
    return runCommandWith(commandLine, outputFile, errorFile, wait, ChildOptions());
}

int runCommandWith(const char* commandLine, const char* outputFile, const char* errorFile,
                   bool wait, const ChildOptions& options) {
    Captures files;
    if (!openCaptures(outputFile, errorFile, files)) return cannotStart;
    plat::SpawnRequest req;
    req.argv = plat::splitCommandLine(commandLine ? commandLine : "", options.folder);
    req.folder = options.folder;
    req.cLocale = options.cLocale;
    req.stdoutFd = files.out;
    req.stderrFd = files.err;
    // A program left to run must not be ended by what the IDE's own group receives.
    req.newGroup = !wait;
    int pid = 0;
    if (plat::spawnProcess(req, pid) != 0) return cannotStart;
    if (!wait) {
        plat::reapLater(pid);
        return 0;
    }
    int status = 0;
    if (!plat::waitForExit(pid, status)) return cannotStart;
    return static_cast<int>(plat::exitCodeOf(status));
}
