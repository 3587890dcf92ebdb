// Starting child processes, watching them end, ending them, and the pipes between us and them.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace plat {

// What a child is started with.
struct SpawnRequest {
    // The program (found on PATH unless it holds a '/') and its arguments.
    std::vector<std::string> argv;
    // The folder the child starts in; empty for ours.
    std::string folder;
    // LC_ALL=C in the child's environment, which is ours otherwise.
    bool cLocale = false;
    // The child's standard descriptors. For input -1 means /dev/null, so that no child ever
    // reads the IDE's own input; for the outputs -1 means ours.
    int stdinFd = -1;
    int stdoutFd = -1;
    int stderrFd = -1;
    // A process group of its own, so that killGroup ends whatever the child starts.
    bool newGroup = true;
};

// Starts the child. 0 with pid set, or the system's error code (ENOENT for a program that is
// not there, EACCES for one that may not run, EINVAL for an empty argv). The child gets no
// descriptor of ours beyond the three it is given, and default signal handling.
int spawnProcess(const SpawnRequest& request, int& pid);

// The exit code a wait status stands for: the program's own code, or 128 + the signal that
// ended it.
unsigned exitCodeOf(int status);
// The signal that ended the child of this wait status, 0 when it exited.
int signalOf(int status);
// Waits for the child to end and gives its wait status; false when it is not our child.
bool waitForExit(int pid, int& status);
// Whether the child has ended, without waiting: 1 (status set), 0 still running, -1 not ours.
int pollExit(int pid, int& status);
// Ends the child's whole process group at once (SIGKILL), without waiting.
void killGroup(int pid);
// Hands over a child that nobody will wait for; it is reaped once it has ended, by this or a
// later call of reapChildren or spawnProcess.
void reapLater(int pid);
// Reaps those of the handed-over children that have ended; answers how many are left.
size_t reapChildren();
// Reaps what has ended, as reapChildren does; true when pid is not (or no longer) waiting.
bool reaped(int pid);

// Makes a pipe whose two ends are closed on exec. False (errno set) when it cannot be made.
bool makePipe(int fds[2]);
// Reads and writes on fd return at once instead of waiting.
bool setNonBlocking(int fd);
// Raises the pipe's capacity to the most the system lets us have; answers the capacity.
size_t enlargePipe(int fd);

// The process's working folder; empty when it cannot be named.
std::string currentFolder();

} // namespace plat
