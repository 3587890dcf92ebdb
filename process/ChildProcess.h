// A child program fed and drained through pipes without blocking, and runs of a program with
// its output in files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// How a child is started, beyond its command line.
struct ChildOptions {
    // The folder the child works in; empty means the IDE's own working folder. Relative words
    // of the command line are globbed against it too.
    std::string folder;
    // LC_ALL=C, for the programs whose messages the IDE reads back (make, compilers, debuggers,
    // ctags), so that they print the forms the parsers know. The user's own programs run in the
    // user's environment.
    bool cLocale = true;
};

// One child at a time, reused for successive children. The child's standard output and error
// output go into one pipe that the IDE drains with readByte on a timer; its standard input is
// a pipe that writeText feeds. The child leads a process group of its own, so that kill ends
// everything it started.
class ChildProcess {
public:
    ChildProcess();
    // A running child is killed with exit code 99.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the command line (split into words, wildcards expanded, the program found on
    // PATH). True with `running` set; false when the pipes cannot be made or the program cannot
    // be started, with startError holding the system's error code. A child still running from
    // an earlier start is killed first.
    bool start(const char* commandLine);
    bool start(const char* commandLine, const ChildOptions& options);

    // Never blocks: 1 with one byte of the child's output in *buffer, 0 when none is waiting.
    // Output the child wrote before it ended stays readable after isRunning() said so.
    int readByte(char* buffer) {
        if (bufPos < bufLen) {
            *buffer = inBuf[bufPos++];
            return 1;
        }
        return refill(buffer);
    }

    // Sends text to the child's standard input as it is (no line end added). What the pipe
    // cannot take at once is kept and sent on later calls, so the IDE never waits on a child
    // that does not read. False when the child has ended or its input is closed.
    bool writeText(const char* text);

    // False when no child runs. The first call after the child has ended takes its exit code
    // (128 + the signal for a child ended by a signal), clears `running` and answers false.
    bool isRunning();

    // When running: ends the child and everything in its process group, sets exitCode to code
    // and clears `running`, without waiting. Otherwise nothing.
    void kill(unsigned code);
    // After kill: true once the killed child has ended and been reaped, so that it does not
    // stay behind as a zombie; an owner's timer asks until then. True when nothing was killed.
    bool killedChildGone();

    // Closes the output pipe of a child that has ended or been killed. The next start does it
    // too; this lets an owner stop watching the pipe once it has drained it.
    void releaseOutput();

    // The descriptor of the output pipe's read end, for an event loop to wait on; -1 when
    // there is none. Readable means readByte has something, or the writers have gone.
    int outputFd() const { return outFd; }
    // The pipe's capacity in bytes (the largest the system allows us).
    size_t pipeCapacity() const { return pipeSize; }

    // A child was started and neither its end has been seen nor has it been killed.
    bool running = false;
    uint32_t processId = 0;
    // The system error code of the last start that failed (0 after a good start).
    uint32_t startError = 0;
    // The exit code once the child has ended, or the code given to kill.
    uint32_t exitCode = 0;
    // The signal that ended the child, 0 when it exited by itself or was killed by us.
    int exitSignal = 0;

private:
    int refill(char* buffer);
    void flushInput();
    void closeInput();
    void closeAll();

    int outFd = -1;
    int inFd = -1;
    size_t pipeSize = 0;
    std::unique_ptr<char[]> inBuf;
    size_t bufPos = 0;
    size_t bufLen = 0;
    std::string pendingInput;
    int killedPid = 0; // the child kill ended, until it has been reaped
};

// Runs a command line with its standard output in outputFile and its error output in errorFile
// (each created or truncated; a null or empty name leaves that output as the IDE's own). Its
// standard input is /dev/null, so a program that reads input cannot freeze the IDE. With wait
// the answer is the exit code (128 + the signal for a child ended by a signal); without it, 0
// once the child has started, and the child is reaped when it ends. 99 when the program cannot
// be started or a file cannot be created. The files stay for the caller to read and delete.
// `minimized` has no meaning here and is ignored. The child runs with LC_ALL=C.
int runCommand(const char* commandLine, const char* outputFile, const char* errorFile, bool wait,
               bool minimized);

// The same with the child's folder and environment chosen (see ChildOptions).
int runCommandWith(const char* commandLine, const char* outputFile, const char* errorFile,
                   bool wait, const ChildOptions& options);

// How a run that is waited for is kept in bounds.
struct RunLimits {
    // The longest the child may take; 0 is no limit.
    int seconds = 0;
    // The most it may write to its two files together; 0 is no limit.
    long long outputBytes = 0;
    // Called every few milliseconds while the child runs, so that the window can handle its
    // events; answering false stops the child. May be empty.
    std::function<bool()> whileWaiting;
};
// How a watched run ended.
struct RunOutcome {
    enum End { exited, cannotStart, timedOut, tooMuchOutput, stopped };
    End end = cannotStart;
    // The exit code when it exited (as runCommand gives it), else 99.
    int exitCode = 99;
};
// Runs a command line as runCommandWith does with wait, but never for longer or with more
// output than the limits allow, and handing the waiting time to whileWaiting. A child that
// passes a limit or is stopped is ended with everything it started, and reaped.
RunOutcome runCommandWatched(const char* commandLine, const char* outputFile, const char* errorFile,
                             const ChildOptions& options, const RunLimits& limits);
