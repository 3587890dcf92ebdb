// Generate ctags: ctags started without the IDE waiting for it, and watched until it ends.
#include "shell/CtagsRunner.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "platform/os/PrivateFolder.h"
#include "platform/os/Process.h"
#include "process/MessageSink.h"
#include "process/RunnerHost.h"
#include "shell/CtagsLookup.h"

namespace {

// What is read of the error output: more than the lines shown can ever need.
constexpr size_t readLimit = 64 * 1024;

// The line cut to at most length bytes, never inside a UTF-8 character.
std::string_view CutLine(std::string_view line, size_t length) {
    if (line.size() <= length) return line;
    size_t cut = length;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    return line.substr(0, cut);
}

// The first lines of text that hold something, each cut to its longest length; `more` tells
// whether text held further lines.
std::vector<std::string> FirstLines(std::string_view text, size_t count, size_t length,
                                    bool& more) {
    std::vector<std::string> lines;
    more = false;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (lines.size() == count) {
            more = true;
            break;
        }
        lines.emplace_back(CutLine(line, length));
    }
    return lines;
}

} // namespace

CtagsRunner::CtagsRunner(MessageSink& c, RunnerHost& h) : console(c), host(h) {}

CtagsRunner::~CtagsRunner() {
    if (pid == 0) return;
    host.stopTimer();
    plat::reapLater(pid);
    release();
}

bool CtagsRunner::generate(const std::string& args, const std::string& folder) {
    if (pid != 0) {
        plat::killGroup(pid);
        plat::reapLater(pid);
        release();
    }
    console.AddMessage(std::string("ctags ") + ctagsOptions + " " + args);
    plat::SpawnRequest req;
    req.folder = folder;
    req.argv = CtagsCommand(args, folder);
    req.cLocale = true;
    openErrorFile();
    req.stderrFd = errorFd;
    int err = plat::spawnProcess(req, pid);
    console.AddMessage("------");
    if (err == 0) {
        host.startTimer(pollMillis);
        return true;
    }
    pid = 0;
    release();
    host.stopTimer();
    console.AddMessage(std::string("  ! Unable to start ctags: ") + std::strerror(err));
    host.showMessageWindow(false);
    return false;
}

void CtagsRunner::poll() {
    // A ctags ended by a second start is reaped here, not left a zombie until the next spawn.
    plat::reapChildren();
    int status = 0;
    int ended = pid != 0 ? plat::pollExit(pid, status) : -1;
    if (ended == 0) return;
    // A child someone else has reaped has ended too, with nothing to tell.
    if (ended > 0 && plat::exitCodeOf(status) != 0) reportFailure(status);
    pid = 0;
    release();
    host.stopTimer();
}

// Without a private folder ctags still runs, its error output then going where the IDE's goes.
void CtagsRunner::openErrorFile() {
    const std::string& folder = plat::privateFolder();
    if (folder.empty()) return;
    errorPath = folder + "/tavoctags.ttm";
    // Made anew and exclusively, so nothing planted under the name is ever written through.
    ::unlink(errorPath.c_str());
    errorFd = ::open(errorPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (errorFd < 0) errorPath.clear();
}

void CtagsRunner::reportFailure(int status) {
    if (int signal = plat::signalOf(status))
        console.AddMessage("  ! ctags was ended by signal " + std::to_string(signal) + " (" +
                           strsignal(signal) + ")");
    else
        console.AddMessage("  ! ctags failed with exit code " +
                           std::to_string(plat::exitCodeOf(status)));
    if (errorFd < 0) return;
    std::string text(readLimit, '\0');
    ssize_t n = ::pread(errorFd, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    bool more = false;
    for (const std::string& line : FirstLines(text, shownLines, shownLength, more))
        console.AddMessage("  ! " + line);
    if (more) console.AddMessage("  ! (the rest of its error output is left out)");
    host.showMessageWindow(false);
}

// The error file goes at once: a ctags left running keeps writing to it unseen.
void CtagsRunner::release() {
    if (errorFd >= 0) ::close(errorFd);
    errorFd = -1;
    if (!errorPath.empty()) ::unlink(errorPath.c_str());
    errorPath.clear();
}
