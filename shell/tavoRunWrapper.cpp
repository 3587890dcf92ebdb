// tavo-run PROGRAM [ARGS...]: runs the program with its arguments as they are given (no shell in
// between), then says how it ended and waits for Enter, so that the terminal window the IDE
// opened for it stays until the user has read the output.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

void WaitForEnter() {
    std::fputs("Press Enter to close this window.", stdout);
    std::fflush(stdout);
    int c;
    while ((c = std::getchar()) != EOF && c != '\n') {
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: tavo-run PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    pid_t pid;
    int err = posix_spawnp(&pid, argv[1], nullptr, nullptr, argv + 1, environ);
    if (err != 0) {
        std::printf("\n---- %s could not be started: %s\n", argv[1], std::strerror(err));
        WaitForEnter();
        return 127;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (WIFSIGNALED(status))
        std::printf("\n---- %s was ended by signal %d (%s).\n", argv[1], WTERMSIG(status),
                    strsignal(WTERMSIG(status)));
    else
        std::printf("\n---- %s ended with exit code %d.\n", argv[1], code);
    WaitForEnter();
    return code;
}
