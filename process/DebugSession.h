// A debugger (gdb or jdb) run through pipes: its transcript, the commands sent to it and the
// places where the debugged program stopped.
#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "process/ChildProcess.h"
#include "process/DebuggerOutput.h"
#include "process/ProcessTree.h"

class BreakpointTable;

// The text pane of the debugger window, as the session writes to it.
class DebugTranscript {
public:
    virtual ~DebugTranscript() = default;
    // Appends characters, none of them a line break, to the last line.
    virtual void AppendText(std::string_view text) = 0;
    // Ends the last line; an empty one follows.
    virtual void NewLine() = 0;
    // Removes the last character of the last line, when it has one.
    virtual void EraseLastChar() = 0;
    // How many columns the pane shows.
    virtual int VisibleColumns() const = 0;
    // What came since the last call is complete: the pane shows its end. The session calls
    // it once per round of output, so a flood costs one redraw a round, not one a line.
    virtual void RoundDone() {}
};

// What the IDE does for a session.
class DebugHost {
public:
    virtual ~DebugHost() = default;
    // Calls pollDebugger every periodMs until stopTimer.
    virtual void startTimer(int periodMs) = 0;
    virtual void stopTimer() = 0;
    // The program stopped at the line of an existing source file (an absolute name): open or
    // find its window, go to the line and mark it as the current line. Never called from
    // inside itself; the session may be ended from inside it.
    virtual void showStop(const std::string& file, int line) = 0;
    // A stop names a source that was not found (jdb's classes of the JDK, gdb's of libc).
    virtual void sourceNotFound(const DebugStop&) {}
    // The debugger started; the window shows the palette for its kind.
    virtual void sessionStarted(DebuggerKind) {}
    // A line for the console (the message window).
    virtual void consoleMessage(const std::string&) {}
};

// How a session is started.
struct DebugLaunch {
    // The debugger command with its arguments ("gdb", "/usr/bin/jdb -verbose").
    std::string command;
    // What the debugger is to debug: gdb's program, jdb's class (with any jdb options before
    // it). Put into the command line as it stands; the caller quotes file names.
    std::string program;
    // The folder the debugger runs in; the IDE's own when empty.
    std::string folder;
    // Where jdb's stop reports, named relative to a root of the sources, are looked up.
    std::vector<std::string> sourceRoots;
};

class DebugSession {
public:
    DebugSession(DebugTranscript& transcript, DebugHost& host, BreakpointTable& breakpoints);
    // Ends the session (endSession).
    ~DebugSession();
    DebugSession(const DebugSession&) = delete;
    DebugSession& operator=(const DebugSession&) = delete;

    // The command line the session starts: gdb gets " -q -f" (quiet, full file names in its
    // stop annotations); then a blank and the program.
    static std::string commandLineFor(DebuggerKind kind, const std::string& command,
                                      const std::string& program);

    // Starts the debugger, shows its command line in the transcript and sends it every
    // breakpoint of the table. False when the command is no debugger the IDE drives (nothing is
    // started) or the debugger cannot be started (the transcript says so).
    bool startSession(const DebugLaunch& launch);
    // Sends one command, which ends with a line end; with echo it is first shown in the
    // transcript. False (and nothing sent) when the text holds another control character, or no
    // debugger runs.
    bool sendDebuggerCommand(const std::string& text, bool echo);
    // One round of output: shows what the debugger printed and reports where the program
    // stopped. Called by the host's timer and whenever the debugger's output is readable.
    void pollDebugger();
    // Sends the set (or clear) text of every breakpoint of the table, with echo, while a
    // debugger runs. A session sends them all when it starts.
    void sendBreakpoints(bool set);
    // A key typed into the transcript: printable characters build the command that Enter
    // sends; false for keys the transcript pane handles itself.
    bool KeyIn(unsigned key);
    // Sends "quit", waits a moment for the debugger to leave, then ends it and every process
    // group below it, so that the debugged program never outlives the session. Nothing runs
    // after it: the timer is stopped and the output no longer watched.
    void endSession();

    bool running() const { return process.running; }
    DebuggerKind kind() const { return debuggerKind; }
    const std::string& typed() const { return typedCommand; }
    // The descriptor the session waits on, -1 when none.
    int outputFd() const { return process.outputFd(); }

    // The timer's period, the bounds of one round of output, the longest typed command, and
    // how long the end waits for the debugger to leave by itself.
    static constexpr int pollMillis = 300;
    static constexpr size_t roundBytes = 1 << 20;
    static constexpr int roundMillis = 20;
    static constexpr size_t typedLimit = 254;
    static constexpr int quitWaitMillis = 500;

    ChildProcess process;

private:
    size_t pollRound();
    bool TypeKey(unsigned key);
    void takeByte(char c);
    void flushText();
    void endLine();
    void endAnnotation();
    void noteStop(const DebugStop& stop);
    void reportStop();
    void debuggerEnded();
    void noteGroups(bool now);
    void watchOutput();
    void unwatchOutput();
    void line(const std::string& text);

    DebugTranscript& transcript;
    DebugHost& host;
    BreakpointTable& breakpoints;
    DebuggerKind debuggerKind = debuggerUnsupported;
    std::vector<std::string> sourceRoots;
    std::string outputLine;  // the current output line, for jdb's stop lines
    std::string pendingText; // bytes of the current line not yet in the transcript
    std::string annotation;  // a gdb stop annotation being read, across rounds
    bool inAnnotation = false;
    int ctrlZ = 0; // Ctrl-Z bytes just read
    int outputColumn = 0;
    std::string typedCommand;
    bool haveStop = false;
    DebugStop lastStop;
    std::string lastStopPath; // the source of lastStop found on disk; empty when not there
    bool inPoll = false;
    bool reporting = false;
    bool ended = false;
    bool endSeen = false; // the debugger has ended; its last output is being shown
    unsigned watchId = 0;
    std::vector<ProcessGroupMark> groups;
    std::chrono::steady_clock::time_point groupsNoted{};
};
