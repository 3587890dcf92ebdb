// The debugger commands of the menus and palettes, and the entry that carries them out.
#pragma once
#include <functional>
#include <string>

#include "process/DebuggerOutput.h"

class BreakpointTable;
class DebugSession;

// The command ids of the debugger, as the menus, tool bars and palettes send them.
enum DebugCommandId {
    cmdTileConsole = 147,
    cmdStartDebugger = 167,
    cmdDebugUntil = 168,
    cmdDebugNext = 169,
    cmdDebugStep = 170,
    cmdQuitDebugger = 171,
    cmdSetBreakpoint = 172,
    cmdDeleteBreakpoint = 173,
    cmdDebugNothing = 174,
    cmdDebugStack = 175,
    cmdDebugPrint = 176,
    cmdDebugPrintStar = 177,
    cmdDebugLocals = 178,
    cmdShowBreakpoints = 179,
    cmdDeleteAllBreakpoints = 180,
    cmdDebugContinue = 181,
    cmdDebugKill = 182,
    cmdDebugUp = 183,
    cmdDebugDown = 184,
    cmdDebugRun = 185,
    cmdDebugArgs = 186,
    cmdDebugBeep = 187,
    cmdDebugHelp = 188,
    cmdJdbLocals = 189,
    cmdJdbClasses = 190,
    cmdJdbStepUp = 191,
    cmdJdbMemory = 192,
    // The debugger window's timer asks for a round of output with this id.
    cmdPollDebugger = 4118,
};

// The IDE window a debugger command refers to: its file, its cursor line, its highlight.
struct DebugCommandTarget {
    std::string fileName; // empty for a window without a file
    int cursorLine = 1;
    std::string highlighted; // the editor's highlighted text, empty when none
    // Draws the window's text again, so that its breakpoint marks show the table.
    std::function<void()> repaint;
};

// What the IDE does for DebugCommand.
class DebugCommandHost {
public:
    virtual ~DebugCommandHost() = default;
    // The running session, or none when no debugger window exists.
    virtual DebugSession* session() = 0;
    // Closes the debugger window, which ends its session.
    virtual void closeDebugger() = 0;
    // Whether an IDE window other than the console and the debugger window holds changes;
    // saveAll sends the Save command to every window.
    virtual bool unsavedChanges() = 0;
    virtual void saveAll() = 0;
    virtual void notice(const std::string& title, const std::string& text) = 0;
    virtual void beep() = 0;
};

// The text the command sends to the running debugger of that kind, with its line end; empty
// when the command has none for it. 176 and 177 take the highlighted text, 168 the file and line.
std::string debugCommandText(DebuggerKind kind, int id, const DebugCommandTarget& target);

// The IDE's entry for the debugger commands 167 to 192, on the window the command refers to.
// 1 when the command was carried out, 0 when it was refused (a beep, a notice, changed files).
int DebugCommand(DebugCommandHost& host, BreakpointTable& breakpoints,
                 const DebugCommandTarget& target, int id);
