// What gdb and jdb print when the program stops, read from one line of their output, and the
// texts the IDE sends them about source files.
#pragma once
#include <string>
#include <string_view>

// Where the debugged program stopped.
struct DebugStop {
    // gdb: the source's absolute name as gdb gives it. jdb: the source relative to a root of
    // the source folders, from the class's package ("demo/app/Outer.java").
    std::string file;
    int line = 0;
    // jdb: the class that stopped, nested classes included ("demo.app.Outer$Inner").
    std::string className;
};

// The debuggers the IDE drives.
enum DebuggerKind { debuggerGdb = 0, debuggerJdb = 1, debuggerUnsupported = 2 };

// The kind the debugger command runs, told by the base name of its first word: a name holding
// "gdb" is gdb, "jdb" or a name holding "appletviewer" is jdb ("/usr/bin/jdb -verbose" is jdb).
DebuggerKind debuggerKindOf(std::string_view command);

// gdb's stop annotation (with --fullname), the text after its two Ctrl-Z bytes up to the line
// end: file:line:character:position-word:address. The file is everything before the last four
// fields, so a name holding ':' reads whole. False for anything else.
bool parseGdbStop(std::string_view text, DebugStop& stop);

// jdb's stop lines:
//   Breakpoint hit: "thread=main", demo.app.Big.main(), line=1,203 bci=0
//   Step completed: "thread=main", demo.app.Outer$Inner.twice(), line=7 bci=4
//   "thread=main", demo.app.Big.main(), line=1,205 bci=17
// (the last after "Stopping due to deferred breakpoint errors."). The thread part may stand in
// quotes (and hold commas) or not; the line number may be grouped by commas. False for a line that
// does not begin with one of the two texts or names no class.
bool parseJdbStop(std::string_view line, DebugStop& stop);

// The class a source file names for jdb: a name whose fifth character from the end is '.'
// loses that dot and the four characters after it ("Demo.java" gives "Demo"); shorter names
// stay as they are.
std::string jdbShortName(std::string_view name);
// The class jdb knows the line of the source at path by: its package, a '.', and the class
// whose body holds the line ("demo.app.Outer$Inner"); without such a class (or a file that
// cannot be read), the short name of the file name part ("src/demo/app/Big.java" declaring
// package demo.app gives "demo.app.Big").
std::string jdbClassFor(const std::string& path, int line = 0);

// Whether text may go into a debugger command: no control character (a line break would make
// the debugger read a second command of whatever follows it).
bool debuggerTextSafe(std::string_view text);

// The text that sets (or clears) a breakpoint at the line of the source file, with its line
// end: gdb "break demo.c:12", jdb "stop at demo.app.Big:12" (jdb knows classes, and a class of
// a package only by its full name); clearing is "clear" and the same place for both. Empty when
// the file's name holds a control character.
std::string breakpointText(DebuggerKind kind, bool set, const std::string& file, int line);
