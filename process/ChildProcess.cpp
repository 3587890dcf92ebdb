// A piped child on POSIX: one pipe for both outputs, one for input, a process group of its own.
#include "process/ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/os/CommandLine.h"
#include "platform/os/Process.h"

namespace {

// Reads go through a buffer of this size, so that draining a flood of output costs one system
// call per buffer, not one per byte.
constexpr size_t readChunk = 64 * 1024;
// Input the child has not taken yet is kept up to this much; beyond it the text is refused,
// since a child that reads nothing would otherwise make us hold everything we send.
constexpr size_t maxPendingInput = 1 << 20;

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

} // namespace

ChildProcess::ChildProcess() : inBuf(new char[readChunk]) {}

ChildProcess::~ChildProcess() {
    kill(99);
    closeAll();
}

bool ChildProcess::start(const char* commandLine) {
    return start(commandLine, ChildOptions());
}

bool ChildProcess::start(const char* commandLine, const ChildOptions& options) {
    kill(99);
    closeAll();
    exitSignal = 0;
    int out[2], in[2];
    if (!plat::makePipe(out)) {
        startError = static_cast<uint32_t>(errno);
        return false;
    }
    if (!plat::makePipe(in)) {
        startError = static_cast<uint32_t>(errno);
        ::close(out[0]);
        ::close(out[1]);
        return false;
    }
    // Only our ends wait for nothing: the child's ends stay blocking, as programs expect.
    plat::setNonBlocking(out[0]);
    plat::setNonBlocking(in[1]);
    pipeSize = plat::enlargePipe(out[0]);
    plat::SpawnRequest req;
    req.argv = plat::splitCommandLine(commandLine ? commandLine : "", options.folder);
    req.folder = options.folder;
    req.cLocale = options.cLocale;
    req.stdinFd = in[0];
    req.stdoutFd = req.stderrFd = out[1];
    int pid = 0;
    int rc = plat::spawnProcess(req, pid);
    // Our copies of the child's ends go at once, so that the pipe reports the end of the
    // output when the child and all it started have gone.
    ::close(out[1]);
    ::close(in[0]);
    outFd = out[0];
    inFd = in[1];
    if (rc != 0) {
        startError = static_cast<uint32_t>(rc);
        closeAll();
        return false;
    }
    startError = 0;
    exitCode = 0;
    processId = static_cast<uint32_t>(pid);
    running = true;
    return true;
}

int ChildProcess::refill(char* buffer) {
    if (outFd < 0) return 0;
    ssize_t n;
    do {
        n = ::read(outFd, inBuf.get(), readChunk);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return 0;
    bufLen = static_cast<size_t>(n);
    bufPos = 1;
    *buffer = inBuf[0];
    return 1;
}

bool ChildProcess::writeText(const char* text) {
    if (!running || inFd < 0 || !text) return false;
    size_t len = std::strlen(text);
    if (pendingInput.size() + len > maxPendingInput) return false;
    pendingInput.append(text, len);
    flushInput();
    return inFd >= 0;
}

void ChildProcess::flushInput() {
    while (!pendingInput.empty() && inFd >= 0) {
        ssize_t n = ::write(inFd, pendingInput.data(), pendingInput.size());
        if (n > 0) {
            pendingInput.erase(0, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A full pipe keeps the rest for later; a closed one (EPIPE) drops it for good.
            if (n < 0 && errno != EAGAIN) closeInput();
            return;
        }
    }
}

bool ChildProcess::isRunning() {
    if (!running) return false;
    flushInput();
    int status = 0;
    int r = plat::pollExit(static_cast<int>(processId), status);
    if (r == 0) return true;
    // A child someone else has reaped has ended too, with nothing to tell.
    exitCode = r > 0 ? plat::exitCodeOf(status) : 99;
    exitSignal = r > 0 ? plat::signalOf(status) : 0;
    running = false;
    closeInput();
    return false;
}

void ChildProcess::kill(unsigned code) {
    if (!running) return;
    running = false;
    exitCode = code;
    exitSignal = 0;
    plat::killGroup(static_cast<int>(processId));
    plat::reapLater(static_cast<int>(processId));
    killedPid = static_cast<int>(processId);
    closeInput();
}

bool ChildProcess::killedChildGone() {
    if (killedPid != 0 && plat::reaped(killedPid)) killedPid = 0;
    return killedPid == 0;
}

void ChildProcess::releaseOutput() {
    if (running) return;
    closeFd(outFd);
    bufPos = bufLen = 0;
}

void ChildProcess::closeInput() {
    closeFd(inFd);
    pendingInput.clear();
}

void ChildProcess::closeAll() {
    closeInput();
    closeFd(outFd);
    bufPos = bufLen = 0;
    pipeSize = 0;
}
