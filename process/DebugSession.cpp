// The debugger session: starting gdb or jdb, its output in the transcript, its stop reports,
// the commands sent to it, and its end.
#include "process/DebugSession.h"

#include <cstring>
#include <thread>
#include <unistd.h>

#include "platform/os/Files.h"
#include "platform/window/Loop.h"
#include "process/BreakpointTable.h"

namespace {

// Longest output line kept for recognising jdb's stop lines, and longest gdb annotation; the
// transcript shows longer ones whole all the same.
constexpr size_t lineKeep = 4096;
// Two of these bytes in a row open a gdb annotation that runs to the line end. takeByte counts
// them in ctrlZ, which lasts from round to round, so a pair split between two reads is still
// recognised.
constexpr char ctrlZByte = 26;

// access alone would accept a folder too, hence the check for a regular file.
bool readableFile(const std::string& path) {
    return plat::isRegularFile(path) && ::access(path.c_str(), R_OK) == 0;
}

} // namespace

DebugSession::DebugSession(DebugTranscript& t, DebugHost& h, BreakpointTable& b)
    : transcript(t), host(h), breakpoints(b) {}

DebugSession::~DebugSession() {
    endSession();
}

std::string DebugSession::commandLineFor(DebuggerKind kind, const std::string& command,
                                         const std::string& program) {
    // For gdb, the command "gdb" and the program "./demo" give "gdb -q -f ./demo"; with an empty
    // program the line ends after the options.
    std::string cl = command;
    if (kind == debuggerGdb) cl += " -q -f";
    if (!program.empty()) cl += " " + program;
    return cl;
}

void DebugSession::line(const std::string& text) {
    // Output still held in pendingText goes out first, so the message cannot overtake what the
    // debugger printed before it.
    flushText();
    transcript.AppendText(text);
    transcript.NewLine();
    transcript.RoundDone();
    outputColumn = 0;
}

bool DebugSession::startSession(const DebugLaunch& launch) {
    debuggerKind = debuggerKindOf(launch.command);
    if (debuggerKind == debuggerUnsupported) {
        std::string why = "The debugger \"" + launch.command +
                          "\" is not one the IDE can drive: use gdb, or jdb for Java.";
        line(why);
        host.consoleMessage(why);
        return false;
    }
    // pollRound and reportStop return at once while ended is set, so a session started again after
    // endSession would read nothing without this.
    ended = false;
    sourceRoots = launch.sourceRoots;
    // Leftovers of an earlier run must not join the first output of this one, and its process
    // groups must not be killed when this run ends.
    outputLine.clear();
    annotation.clear();
    inAnnotation = false;
    ctrlZ = 0;
    endSeen = false;
    groups.clear();
    std::string cl = commandLineFor(debuggerKind, launch.command, launch.program);
    line(cl);
    ChildOptions options;
    options.folder = launch.folder;
    if (!process.start(cl.c_str(), options)) {
        line("CreateProcess Fails....");
        std::string why = "Unable to start the debugger: " + cl + " (" +
                          std::strerror(static_cast<int>(process.startError)) + ")";
        line(why);
        host.consoleMessage(why);
        return false;
    }
    line("--- Debugger running---");
    line(" ");
    watchOutput();
    host.startTimer(pollMillis);
    host.sessionStarted(debuggerKind);
    // Goes ahead of the breakpoints, so that gdb does not ask for confirmation over the pipe.
    if (debuggerKind == debuggerGdb) sendDebuggerCommand("set confirm off\n", true);
    sendBreakpoints(true);
    return true;
}

void DebugSession::sendBreakpoints(bool set) {
    if (!process.running) return;
    for (const auto& [file, at] : breakpoints.all()) {
        std::string text = breakpointText(debuggerKind, set, file, at);
        // breakpointText gives an empty text for a file name it refuses; that breakpoint is
        // skipped and the others still go out.
        if (!text.empty()) sendDebuggerCommand(text, true);
    }
}

bool DebugSession::sendDebuggerCommand(const std::string& text, bool echo) {
    std::string_view body = text;
    // One line end is taken off before the check and put back on writing, so "next" and "next\n"
    // both go out as "next\n", while a line break inside the text is refused.
    if (!body.empty() && body.back() == '\n') body.remove_suffix(1);
    if (!debuggerTextSafe(body)) {
        line("Not sent: the command holds a line break or another control character, which "
             "the debugger would read as a second command.");
        return false;
    }
    if (echo) line(std::string(body));
    if (!process.running) return false;
    return process.writeText((std::string(body) + "\n").c_str());
}

void DebugSession::flushText() {
    if (pendingText.empty()) return;
    transcript.AppendText(pendingText);
    pendingText.clear();
}

// One byte shown on the transcript: a line grown to the pane's width goes on in a new line
// that begins with " +".
void DebugSession::takeByte(char c) {
    if (c == '\r') return;
    if (inAnnotation) {
        if (c == '\n')
            endAnnotation();
        else if (annotation.size() < lineKeep)
            annotation += c;
        return;
    }
    if (c == ctrlZByte) {
        // The second byte of a pair switches to collecting the annotation, which stays off the
        // transcript until its line end.
        if (++ctrlZ == 2) {
            ctrlZ = 0;
            inAnnotation = true;
            annotation.clear();
        }
        return;
    }
    // A lone Ctrl-Z is dropped.
    ctrlZ = 0;
    if (c == '\n') {
        endLine();
        return;
    }
    // With 80 visible columns the 81st character starts a new pane line: " +" takes two columns
    // and the character makes outputColumn 3. outputLine is left alone, so parseJdbStop still sees
    // the line unbroken.
    if (outputColumn >= transcript.VisibleColumns()) {
        flushText();
        transcript.NewLine();
        pendingText = " +";
        outputColumn = 2;
    }
    pendingText += c;
    ++outputColumn;
    if (outputLine.size() < lineKeep) outputLine += c;
}

void DebugSession::endLine() {
    // The held bytes belong to the line that NewLine is about to end.
    flushText();
    transcript.NewLine();
    outputColumn = 0;
    DebugStop stop;
    if (debuggerKind == debuggerJdb && parseJdbStop(outputLine, stop)) noteStop(stop);
    outputLine.clear();
}

void DebugSession::endAnnotation() {
    // Must be cleared before the replay below, or takeByte would collect the same characters again
    // instead of showing them. The swap leaves the member empty and keeps the whole text for
    // parseGdbStop.
    inAnnotation = false;
    std::string text;
    text.swap(annotation);
    for (char c : text)
        takeByte(c);
    endLine();
    DebugStop stop;
    if (parseGdbStop(text, stop)) noteStop(stop);
}

// Only the last stop of a round is shown: it is where the program is now.
void DebugSession::noteStop(const DebugStop& stop) {
    lastStop = stop;
    lastStopPath.clear();
    haveStop = true;
    if (debuggerKind == debuggerGdb) {
        // A gdb stop is looked up as the path gdb gave. An unreadable one leaves lastStopPath
        // empty, which makes reportStop call sourceNotFound.
        if (readableFile(stop.file)) lastStopPath = stop.file;
    } else {
        // The first root with a readable file wins: root "src" and stop file "demo/app/Big.java"
        // give "src/demo/app/Big.java". An empty root leaves the name as it is.
        for (const std::string& root : sourceRoots) {
            std::string path = root.empty() ? stop.file : root + "/" + stop.file;
            if (readableFile(path)) {
                lastStopPath = path;
                break;
            }
        }
    }
    // Forced past the one-second limit, because the debugged program exists at a stop and its
    // process group can be recorded.
    noteGroups(true);
}

void DebugSession::reportStop() {
    // The host may run the poll again from inside showStop. reporting then holds a newer stop
    // back, and haveStop keeps it for a later round.
    if (!haveStop || reporting || ended) return;
    haveStop = false;
    reporting = true;
    if (!lastStopPath.empty())
        host.showStop(lastStopPath, lastStop.line);
    else
        host.sourceNotFound(lastStop);
    reporting = false;
}

void DebugSession::pollDebugger() {
    pollRound();
}

size_t DebugSession::pollRound() {
    if (inPoll || ended) return 0;
    // Keeps a poll started from a transcript or host call from reading the pipe in the middle of
    // this round.
    inPoll = true;
    // The end is looked for before reading, so that what the debugger wrote before it ended is
    // in the pipe by then and shown before the line that says it ended.
    if (process.running && !process.isRunning()) endSeen = true;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(roundMillis);
    size_t n = 0;
    bool drained = false;
    char c;
    while (n < roundBytes) {
        if (!process.readByte(&c)) {
            drained = true;
            break;
        }
        ++n;
        takeByte(c);
        // The clock is read once per 4096 bytes, so a flood of output gives way to the window
        // after about roundMillis without a time check for each byte.
        if ((n & 0xFFF) == 0 && std::chrono::steady_clock::now() > deadline) break;
    }
    flushText();
    if (n) transcript.RoundDone();
    // A round cut short by its byte or time bound leaves drained false, so the end is announced in
    // a later round, once the pipe is empty.
    if (endSeen && drained) debuggerEnded();
    if (process.running) noteGroups(false);
    // Cleared before reportStop, so that polling can go on while the host shows the source.
    inPoll = false;
    reportStop();
    return n;
}

void DebugSession::debuggerEnded() {
    endSeen = false;
    std::string how = process.exitSignal != 0
                          ? "killed by signal " + std::to_string(process.exitSignal) + " (" +
                                strsignal(process.exitSignal) + ")"
                          : "exit code " + std::to_string(process.exitCode);
    std::string text = "---- The debugger has ended (" + how + ") ----";
    line(text);
    host.consoleMessage(text);
    // Uses the groups recorded while the debugger ran; with its process gone, they can no longer
    // be looked up below it.
    killProcessGroups(groups);
    // The watch has to go before the descriptor it waits on is released.
    unwatchOutput();
    process.releaseOutput();
    host.stopTimer();
}

void DebugSession::noteGroups(bool now) {
    auto t = std::chrono::steady_clock::now();
    // Looking up the process tree on each poll would be costly, so unforced calls do it at most
    // once a second.
    if (!process.running || (!now && t - groupsNoted < std::chrono::seconds(1))) return;
    groupsNoted = t;
    addProcessGroups(groups, processGroupsBelow(static_cast<int>(process.processId)));
}

void DebugSession::watchOutput() {
    unwatchOutput();
    watchId = plat::watchFd(process.outputFd(), [this](int) {
        // A pipe that reads as ready with nothing in it is at its end; the timer sees the rest.
        if (!inPoll && pollRound() == 0) unwatchOutput();
    });
}

void DebugSession::unwatchOutput() {
    if (watchId) plat::unwatchFd(watchId);
    watchId = 0;
}

bool DebugSession::KeyIn(unsigned key) {
    bool taken = TypeKey(key);
    if (taken) transcript.RoundDone();
    return taken;
}

bool DebugSession::TypeKey(unsigned key) {
    if (key >= 32 && key <= 126) {
        // A full command still swallows the key, so it does not fall through to the pane's own
        // handling.
        if (typedCommand.size() >= typedLimit) return true;
        typedCommand += static_cast<char>(key);
        flushText();
        transcript.AppendText(std::string_view(&typedCommand.back(), 1));
        ++outputColumn;
        return true;
    }
    if (key == 8 || key == 127) {
        // Erases only while typed characters remain, so Backspace cannot eat into the debugger's
        // own output.
        if (!typedCommand.empty()) {
            typedCommand.pop_back();
            transcript.EraseLastChar();
            if (outputColumn > 0) --outputColumn;
        }
        return true;
    }
    if (key == 13) {
        flushText();
        transcript.NewLine();
        outputColumn = 0;
        std::string text = typedCommand + "\n";
        typedCommand.clear();
        // No echo, since the characters were shown as they were typed.
        sendDebuggerCommand(text, false);
        return true;
    }
    return false;
}

void DebugSession::endSession() {
    // Makes a second call harmless, such as the destructor's after an explicit end. Setting the
    // flag first also stops any poll that comes in during the shutdown.
    if (ended) return;
    ended = true;
    unwatchOutput();
    host.stopTimer();
    if (process.running) {
        // The last chance to record the groups, since the debugger may leave on "quit" and take
        // its process tree out of reach.
        noteGroups(true);
        process.writeText("quit\n");
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(quitWaitMillis);
        // Looks again every 5 ms, so a debugger that quits promptly does not cost the full
        // quitWaitMillis.
        while (process.isRunning() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        process.kill(99);
    }
    killProcessGroups(groups);
    process.releaseOutput();
}
