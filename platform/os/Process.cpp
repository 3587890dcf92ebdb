// Child processes on POSIX: posix_spawnp, wait statuses, process groups and pipes.
#include "platform/os/Process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plat {

namespace {

std::vector<int> unwatched;

// A child's writes to a pipe whose reader is gone must answer EPIPE in the IDE, not end it.
void ignoreBrokenPipes() {
    static bool done = false;
    if (done) return;
    struct sigaction sa {};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGPIPE, &sa, nullptr);
    done = true;
}

// Our environment, with LC_ALL=C in place of any LC_ALL when asked for.
std::vector<std::string> environmentFor(bool cLocale) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        if (cLocale && std::strncmp(*e, "LC_ALL=", 7) == 0) continue;
        env.emplace_back(*e);
    }
    if (cLocale) env.emplace_back("LC_ALL=C");
    return env;
}

std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> ptrs;
    for (std::string& w : words)
        ptrs.push_back(w.data());
    ptrs.push_back(nullptr);
    return ptrs;
}

// Signals that the IDE ignores or catches would stay ignored in the child across exec; the
// child starts with every one at its default and none blocked.
int setSignals(posix_spawnattr_t& attr, bool newGroup) {
    sigset_t defaults, mask;
    sigemptyset(&defaults);
    for (int s = 1; s < NSIG; ++s)
        if (s != SIGKILL && s != SIGSTOP) sigaddset(&defaults, s);
    sigemptyset(&mask);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (newGroup) flags |= POSIX_SPAWN_SETPGROUP;
    int rc = posix_spawnattr_setsigdefault(&attr, &defaults);
    if (rc == 0) rc = posix_spawnattr_setsigmask(&attr, &mask);
    if (rc == 0 && newGroup) rc = posix_spawnattr_setpgroup(&attr, 0);
    if (rc == 0) rc = posix_spawnattr_setflags(&attr, flags);
    return rc;
}

int setDescriptors(posix_spawn_file_actions_t& fa, const SpawnRequest& r) {
    int rc = 0;
    if (r.stdinFd >= 0)
        rc = posix_spawn_file_actions_adddup2(&fa, r.stdinFd, 0);
    else
        rc = posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    if (rc == 0 && r.stdoutFd >= 0) rc = posix_spawn_file_actions_adddup2(&fa, r.stdoutFd, 1);
    if (rc == 0 && r.stderrFd >= 0) rc = posix_spawn_file_actions_adddup2(&fa, r.stderrFd, 2);
    // Descriptors that other parts of the IDE opened without close-on-exec must not leak into
    // the child: an inherited pipe end would keep another child's reader from ever seeing the
    // end of its output.
    if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&fa, 3);
    if (rc == 0 && !r.folder.empty())
        rc = posix_spawn_file_actions_addchdir_np(&fa, r.folder.c_str());
    return rc;
}

int spawnWith(const SpawnRequest& r, posix_spawnattr_t& attr, posix_spawn_file_actions_t& fa,
              int& pid) {
    int rc = setSignals(attr, r.newGroup);
    if (rc == 0) rc = setDescriptors(fa, r);
    if (rc != 0) return rc;
    std::vector<std::string> args = r.argv;
    std::vector<std::string> env = environmentFor(r.cLocale);
    std::vector<char*> argp = pointersTo(args);
    std::vector<char*> envp = pointersTo(env);
    pid_t child = 0;
    rc = posix_spawnp(&child, argp[0], &fa, &attr, argp.data(), envp.data());
    if (rc == 0) pid = child;
    return rc;
}

long pipeMaxSize() {
    static long size = -1;
    if (size >= 0) return size;
    size = 0;
    if (FILE* f = std::fopen("/proc/sys/fs/pipe-max-size", "r")) {
        if (std::fscanf(f, "%ld", &size) != 1) size = 0;
        std::fclose(f);
    }
    return size;
}

} // namespace

int spawnProcess(const SpawnRequest& request, int& pid) {
    ignoreBrokenPipes();
    reapChildren();
    if (request.argv.empty() || request.argv[0].empty()) return EINVAL;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t fa;
    if (posix_spawnattr_init(&attr) != 0) return ENOMEM;
    if (posix_spawn_file_actions_init(&fa) != 0) {
        posix_spawnattr_destroy(&attr);
        return ENOMEM;
    }
    int rc = spawnWith(request, attr, fa, pid);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    return rc;
}

unsigned exitCodeOf(int status) {
    if (WIFEXITED(status)) return static_cast<unsigned>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return 128u + static_cast<unsigned>(WTERMSIG(status));
    return 99;
}

int signalOf(int status) {
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

bool waitForExit(int pid, int& status) {
    for (;;) {
        if (::waitpid(pid, &status, 0) == pid) return true;
        if (errno != EINTR) return false;
    }
}

int pollExit(int pid, int& status) {
    for (;;) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return 1;
        if (r == 0) return 0;
        if (errno != EINTR) return -1;
    }
}

void killGroup(int pid) {
    if (pid <= 0) return;
    if (::kill(-pid, SIGKILL) != 0) ::kill(pid, SIGKILL);
}

void reapLater(int pid) {
    if (pid > 0) unwatched.push_back(pid);
    reapChildren();
}

size_t reapChildren() {
    size_t kept = 0;
    for (int pid : unwatched) {
        int status = 0;
        if (pollExit(pid, status) == 0) unwatched[kept++] = pid;
    }
    unwatched.resize(kept);
    return kept;
}

bool reaped(int pid) {
    reapChildren();
    return std::find(unwatched.begin(), unwatched.end(), pid) == unwatched.end();
}

bool makePipe(int fds[2]) {
    return ::pipe2(fds, O_CLOEXEC) == 0;
}

bool setNonBlocking(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

size_t enlargePipe(int fd) {
    // An unprivileged user may be held below the system's maximum once the pipes of all its
    // processes pass a soft limit; then a smaller size is still better than the default.
    for (long size = pipeMaxSize(); size >= 65536; size /= 2)
        if (::fcntl(fd, F_SETPIPE_SZ, static_cast<int>(size)) >= 0) break;
    int got = ::fcntl(fd, F_GETPIPE_SZ);
    return got > 0 ? static_cast<size_t>(got) : 0;
}

std::string currentFolder() {
    std::vector<char> buf(4096);
    for (;;) {
        if (::getcwd(buf.data(), buf.size())) return std::string(buf.data());
        if (errno != ERANGE || buf.size() > (1u << 20)) return std::string();
        buf.resize(buf.size() * 2);
    }
}

} // namespace plat
