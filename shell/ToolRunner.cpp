// Running a user tool: its questions, its saves, the run itself and its captured output.
#include "shell/ToolRunner.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/PrivateFolder.h"
#include "platform/os/Process.h"
#include "process/ProgramLauncher.h"

namespace {

constexpr int cannotStart = 99;
constexpr size_t maxCopiedLine = 999;
// How long a tool runs before the console says that it does and how to stop it.
constexpr int showRunningAfterMs = 1000;
constexpr int pollMs = 10;

const char* const toolError = "Tool returned error code";

// The tool being waited for; StopRunningTool asks it to end.
struct WaitedTool {
    bool stop = false;
};
WaitedTool* waited = nullptr;

// Asks the tool's questions until the expansion is complete. False when the user cancelled or
// the definition was refused (the notice has been shown).
bool Expand(const std::string& definition, ToolHost& host, ToolCommand& cmd) {
    ToolContext context = host.Context();
    for (;;) {
        cmd = ExpandTool(definition, context);
        if (!cmd.needsAnswer) break;
        std::string answer;
        if (!host.AskReply(cmd.prompt, answer)) return false;
        context.answers.push_back(answer);
    }
    if (!cmd.notice.empty()) {
        host.Console().Notice(cmd.notice);
        return false;
    }
    return true;
}

// A capture file made anew: an old one is removed first, and the new one is created
// exclusively, so nothing planted under the name (a link above all) is ever written through.
int CreateCapture(const std::string& path) {
    ::unlink(path.c_str());
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

long long SizeOf(int fd) {
    struct stat st;
    return fd >= 0 && ::fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

struct Captures {
    std::string outPath, errPath;
    int out = -1, err = -1;
    ~Captures() {
        if (out >= 0) ::close(out);
        if (err >= 0) ::close(err);
    }
    bool Open(MessageSink& console) {
        const std::string& folder = plat::privateFolder();
        if (!folder.empty()) {
            outPath = folder + "/tavotmp0.ttm";
            errPath = folder + "/tavotmp1.ttm";
            out = CreateCapture(outPath);
            err = out >= 0 ? CreateCapture(errPath) : -1;
        }
        if (err >= 0) return true;
        console.Notice("Unable to create the tool's capture files: " +
                       std::string(std::strerror(errno)));
        return false;
    }
    long long Written() const { return SizeOf(out) + SizeOf(err); }
};

// Waits for the child while the IDE handles its events. Ends it, with all it started, when
// StopRunningTool is called or its captured output passes the limit.
int WaitForTool(int pid, const ToolCommand& cmd, const Captures* files, ToolHost& host) {
    WaitedTool self;
    waited = &self;
    bool told = false;
    int code = cannotStart;
    for (int elapsed = 0;; elapsed += pollMs) {
        int status = 0;
        int ended = plat::pollExit(pid, status);
        if (ended != 0) {
            code = ended > 0 ? static_cast<int>(plat::exitCodeOf(status)) : cannotStart;
            break;
        }
        bool tooMuch = files && files->Written() > maxToolOutput;
        if (self.stop || tooMuch) {
            plat::killGroup(pid);
            plat::waitForExit(pid, status);
            host.Console().AddMessage(tooMuch ? "---- The tool wrote more than 64 MB; stopped."
                                              : "---- Tool stopped.");
            break;
        }
        if (!told && elapsed >= showRunningAfterMs) {
            told = true;
            host.Console().AddMessage("---- " + cmd.label +
                                      " Tool is running. Build->Stop Make stops it.");
            host.ShowStatusMessage("Tool running...");
        }
        host.ProcessPendingEvents();
        ::usleep(pollMs * 1000);
    }
    waited = nullptr;
    host.ShowStatusMessage(" ");
    return code;
}

// Starts the tool's words with its outputs in the capture files (or the IDE's own outputs),
// waiting when the tool asks for it. The exit code, 0 for a tool left to run, 99 when it
// cannot start.
int Launch(const ToolCommand& cmd, const Captures* files, ToolHost& host) {
    plat::SpawnRequest req;
    req.argv = cmd.argv;
    req.folder = host.Context().folder;
    if (files) {
        req.stdoutFd = files->out;
        req.stderrFd = files->err;
    }
    int pid = 0;
    int err = plat::spawnProcess(req, pid);
    if (err != 0) {
        host.Console().AddMessage("Unable to start " + (cmd.argv.empty() ? "" : cmd.argv[0]) +
                                  ": " + std::strerror(err));
        return cannotStart;
    }
    if (!cmd.wait) {
        plat::reapLater(pid);
        return 0;
    }
    return WaitForTool(pid, cmd, files, host);
}

void RunCaptured(const ToolCommand& cmd, ToolHost& host) {
    MessageSink& console = host.Console();
    host.RaiseConsole();
    console.SetMessageLanguage(5);
    Captures files;
    if (!files.Open(console)) return;
    int code = Launch(cmd, &files, host);
    CopyOutputFile(files.outPath, cmd.prefix, host);
    CopyOutputFile(files.errPath, cmd.prefix, host);
    console.AddMessage(code != 0 ? toolError : "----------");
    host.RaiseConsole();
}

void RunInTerminal(const ToolCommand& cmd, ToolHost& host) {
    ProgramLauncher* launcher = host.Launcher();
    if (launcher && launcher->runInConsole(cmd.argv, host.Context().folder)) return;
    host.Console().AddMessage(toolError);
    host.RaiseConsole();
}

void RunPlain(const ToolCommand& cmd, ToolHost& host) {
    if (Launch(cmd, nullptr, host) == 0) return;
    host.Console().AddMessage(toolError);
    host.RaiseConsole();
}

// Gives each piece of a line of at most maxCopiedLine characters to the console.
void CopyLine(std::string_view line, const std::string& prefix, ToolHost& host) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    do {
        host.Console().AddMessage(prefix + std::string(line.substr(0, maxCopiedLine)));
        line.remove_prefix(std::min(line.size(), maxCopiedLine));
        host.ProcessPendingEvents();
    } while (!line.empty());
}

} // namespace

bool RunTool(const std::string& definition, ToolHost& host) {
    if (waited) {
        host.Console().Notice("A tool is still running. Build->Stop Make stops it.");
        return false;
    }
    ToolCommand cmd;
    if (!Expand(definition, host, cmd)) return false;
    bool named = !host.Context().fileName.empty();
    if (cmd.saveAll) host.SaveAllWindows();
    host.Console().AddMessage(cmd.label + " Tool: " + cmd.commandLine);
    if (cmd.saveFile && named && !host.SaveCurrentFile()) {
        host.Console().Notice("Unable to save file, tool command aborted.");
        return false;
    }
    if (cmd.inTerminal)
        RunInTerminal(cmd, host);
    else if (cmd.capture)
        RunCaptured(cmd, host);
    else
        RunPlain(cmd, host);
    // The tool has ended here: %! waits for it, so the file is never read while it changes.
    if (cmd.saveFile && named) host.ReloadCurrentFile();
    return true;
}

bool StopRunningTool() {
    if (!waited) return false;
    waited->stop = true;
    return true;
}

void CopyOutputFile(const std::string& path, const std::string& prefix, ToolHost& host) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    std::string pending;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) {
        pending.append(buf, static_cast<size_t>(n));
        size_t start = 0, nl;
        while ((nl = pending.find('\n', start)) != std::string::npos) {
            CopyLine(std::string_view(pending).substr(start, nl - start), prefix, host);
            start = nl + 1;
        }
        pending.erase(0, start);
    }
    if (!pending.empty()) CopyLine(pending, prefix, host);
    ::close(fd);
    ::unlink(path.c_str());
}
