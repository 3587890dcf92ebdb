// Carrying out the debugger commands: breakpoints in the table and in the debugger, and the
// commands each debugger knows.
#include "process/DebugCommand.h"

#include "process/BreakpointTable.h"
#include "process/BuildPaths.h"
#include "process/DebugSession.h"

namespace {

// The longest highlighted expression a print command takes.
constexpr size_t printLimit = 80;

struct CommandRow {
    int id;
    const char* gdb; // null: nothing for gdb
    const char* jdb; // null: nothing for jdb
};

// Only commands with a fixed text stand here; print, print * and until are built in
// debugCommandText because they need the target.
const CommandRow commandRows[] = {
    {cmdDebugNext, "next", "next"},
    {cmdDebugStep, "step", "step"},
    {cmdDebugStack, "bt", "where"},
    {cmdDebugLocals, "info locals", nullptr},
    {cmdDebugContinue, "continue", "cont"},
    {cmdDebugKill, "kill", "suspend"},
    {cmdDebugUp, "up", nullptr},
    {cmdDebugDown, "down", nullptr},
    {cmdDebugRun, "run", "run"},
    {cmdDebugArgs, "info args", nullptr},
    {cmdDebugHelp, "help", "help"},
    {cmdJdbLocals, nullptr, "locals"},
    {cmdJdbClasses, nullptr, "classes"},
    {cmdJdbStepUp, nullptr, "step up"},
    {cmdJdbMemory, nullptr, "memory"},
};

// A session can exist without a running debugger, so both are tested.
bool debuggerRuns(DebugCommandHost& host) {
    DebugSession* s = host.session();
    return s && s->running();
}

void repaint(const DebugCommandTarget& target) {
    if (target.repaint) target.repaint();
}

// Drops empty text and does nothing without a running debugger, so callers can pass on whatever
// debugCommandText or breakpointText returned.
void send(DebugCommandHost& host, const std::string& text) {
    if (!text.empty() && debuggerRuns(host)) host.session()->sendDebuggerCommand(text, true);
}

// Print and Print* need an expression of one line; a highlight over a line break would make
// the debugger run whatever the next line says.
int print(DebugCommandHost& host, const DebugCommandTarget& target, int id) {
    // DebugCommand comes here only while a debugger runs, so host.session() is used below without
    // a null test.
    const std::string& text = target.highlighted;
    if (text.empty() || text.size() > printLimit) {
        host.notice("Notice", "Highlight variable to inspect first!");
        return 0;
    }
    if (!debuggerTextSafe(text)) {
        host.notice("Notice", "The highlighted text holds a line break or another control "
                              "character; highlight one expression on one line to inspect it.");
        return 0;
    }
    std::string command = debugCommandText(host.session()->kind(), id, target);
    if (command.empty()) return 0;
    host.session()->sendDebuggerCommand(command, true);
    return 1;
}

} // namespace

std::string debugCommandText(DebuggerKind kind, int id, const DebugCommandTarget& target) {
    bool gdb = kind == debuggerGdb;
    // For jdb, print * falls through to the table, finds no row and yields an empty string.
    if (id == cmdDebugPrint || (id == cmdDebugPrintStar && gdb))
        return (id == cmdDebugPrint ? "print " : "print *") + target.highlighted + "\n";
    if (id == cmdDebugUntil && gdb) {
        std::string name = buildpaths::nameOf(target.fileName);
        if (name.empty() || !debuggerTextSafe(name)) return {};
        return "until " + name + ":" + std::to_string(target.cursorLine) + "\n";
    }
    for (const CommandRow& row : commandRows) {
        if (row.id != id) continue;
        // A kind that is neither gdb nor jdb gets null here, and so an empty string, whatever the
        // row holds.
        const char* text = gdb ? row.gdb : kind == debuggerJdb ? row.jdb : nullptr;
        return text ? std::string(text) + "\n" : std::string();
    }
    return {};
}

int DebugCommand(DebugCommandHost& host, BreakpointTable& breakpoints,
                 const DebugCommandTarget& target, int id) {
    DebugSession* session = host.session();
    if (session) {
        // Quitting is handled before the test for unsaved changes, so the debugger can be closed
        // while files are still changed.
        if (id == cmdQuitDebugger) {
            // Closing the window sends "quit" and ends what the debugger started.
            host.closeDebugger();
            return 1;
        }
        // The first command after an edit only warns and saves. Repeating it goes through once
        // unsavedChanges() answers false.
        if (host.unsavedChanges()) {
            host.notice("Files changed!", "Your source files have changed. You should\n"
                                          "close the debugger and remake your files.\n"
                                          "Repeat this command to continue debugging.");
            host.saveAll();
            return 0;
        }
    }
    // Without a session the kind is debuggerUnsupported and runs is false; breakpoint commands
    // then still change the table, but send passes nothing on.
    DebuggerKind kind = session ? session->kind() : debuggerUnsupported;
    bool runs = debuggerRuns(host);
    switch (id) {
    case cmdSetBreakpoint:
    case cmdDeleteBreakpoint: {
        bool set = id == cmdSetBreakpoint;
        if (target.fileName.empty()) {
            host.beep(); // a window without a file holds no breakpoints
            return 0;
        }
        if (set)
            breakpoints.addBreakpoint(target.fileName, target.cursorLine);
        else
            breakpoints.removeBreakpoint(target.fileName, target.cursorLine);
        repaint(target);
        send(host,
             breakpointText(kind, set, breakpoints.realName(target.fileName), target.cursorLine));
        return 1;
    }
    case cmdShowBreakpoints:
        // jdb lists its breakpoints when "clear" comes without an argument.
        send(host, kind == debuggerGdb ? "info breakpoints\n" : "clear\n");
        return 1;
    case cmdDebugNothing:
        return 1;
    case cmdDeleteAllBreakpoints:
        // jdb is sent one command for each breakpoint in the table, so this loop has to run before
        // clearBreakpoints empties it; gdb drops them all with a single command.
        if (runs && kind == debuggerJdb) {
            for (const auto& [file, line] : breakpoints.all())
                send(host, breakpointText(kind, false, file, line));
        } else if (runs) {
            send(host, "delete breakpoints\n");
        }
        breakpoints.clearBreakpoints();
        repaint(target);
        return 1;
    default:
        break;
    }
    // The cases above work on the table without a debugger; from here on one must be running.
    // Quitting with no session also ends in this beep.
    if (id == cmdStartDebugger || !runs) {
        host.beep();
        return 0;
    }
    if (id == cmdDebugPrint || id == cmdDebugPrintStar) {
        // Counts as carried out, so jdb users get neither a beep nor a notice about the highlight.
        if (id == cmdDebugPrintStar && kind != debuggerGdb) return 1;
        return print(host, target, id);
    }
    if (id == cmdDebugBeep && kind == debuggerJdb) {
        host.beep();
        return 1;
    }
    // An id without a text for this debugger, such as cmdDebugLocals under jdb, sends nothing and
    // still answers 1.
    send(host, debugCommandText(kind, id, target));
    return 1;
}
