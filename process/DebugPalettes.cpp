// The tables of the debugger palettes: three labelled groups of buttons, two to a row.
#include "process/DebugPalettes.h"

#include "process/DebugCommand.h"

namespace {

using namespace CmdKind;
using namespace CmdAttr;

// Ids of the palette's frame and group labels, which rows are placed against.
enum { paletteFrame = 4200, commandsLabel = 4201, valuesLabel = 4202, breakpointsLabel = 4203 };

constexpr CommandObject frameRow{
    Frame, paletteFrame, 0, "", nullptr, NoBorder | NoSpace, 1, 0, 0, 0, 0, nullptr};

constexpr CommandObject label(int id, const char* title, int below) {
    return {Label, id, 0, title, nullptr, 0, 1, paletteFrame, 0, below, 0, nullptr};
}

// The first button of a row stands at the left edge below the row above; the second to the
// right of the first "  RUN " button.
constexpr CommandObject left(int id, const char* title, int below, const char* tip) {
    return {Button, id, 0, title, nullptr, 0, 1, paletteFrame, 0, below, 0, tip};
}
constexpr CommandObject right(int id, const char* title, int below, const char* tip) {
    return {Button, id, 0, title, nullptr, 0, 1, paletteFrame, cmdDebugRun, below, 0, tip};
}

constexpr CommandObject endRow{};

} // namespace

const CommandObject gdbDialog::table[] = {
    frameRow,
    label(commandsLabel, "Commands", 0),
    left(cmdDebugRun, "  RUN ", commandsLabel, "Run Program (debug)"),
    right(cmdDebugContinue, " Cont ", commandsLabel, "Continue execution from current point"),
    left(cmdDebugStep, " Step ", cmdDebugRun, "Step into current line"),
    right(cmdDebugNext, " Next ", cmdDebugRun, "Step over current line to Next line"),
    left(cmdDebugUntil, " Until", cmdDebugStep, "Execute until reach line greater than currennt"),
    right(cmdDebugKill, " Kill ", cmdDebugStep, "Kill execution of program being debugged"),
    left(cmdDebugUp, "  Up  ", cmdDebugUntil, "Move Up Stack Frame"),
    right(cmdDebugDown, " Down ", cmdDebugUntil, "Move Down Stack Frame"),
    label(valuesLabel, "Display Values", cmdDebugUp),
    left(cmdDebugArgs, " Args ", valuesLabel, "Print arguments to current function"),
    right(cmdDebugStack, " Stack", valuesLabel, "Show call backtrack of stack"),
    left(cmdDebugPrint, " Print", cmdDebugArgs, "Print value of highlighted expression"),
    right(cmdDebugPrintStar, "Print*", cmdDebugArgs, "Print *(value) of highlighted expression"),
    left(cmdDebugLocals, "Locals", cmdDebugPrint, "Show local variabales"),
    right(cmdDebugHelp, " Help ", cmdDebugPrint, "Show gdb's help"),
    label(breakpointsLabel, "Breakpoints", cmdDebugLocals),
    left(cmdSetBreakpoint, " Set  ", breakpointsLabel, "Set breakpoint at current line"),
    right(cmdDeleteBreakpoint, "Delete", breakpointsLabel, "Delete breakpoint at current line"),
    left(cmdDeleteAllBreakpoints, "DelAll", cmdSetBreakpoint, "Delete all breakpoints"),
    right(cmdShowBreakpoints, " Show ", cmdSetBreakpoint, "Show current preakpoints"),
    endRow,
};

const CommandObject jdbDialog::table[] = {
    frameRow,
    label(commandsLabel, "Commands", 0),
    left(cmdDebugRun, "  RUN ", commandsLabel, "Run Program (debug)"),
    right(cmdDebugContinue, " Cont ", commandsLabel, "Continue execution from current point"),
    left(cmdDebugStep, " Step ", cmdDebugRun, "Step into current line"),
    right(cmdDebugNext, " Next ", cmdDebugRun, "Step over current line to Next line"),
    left(cmdJdbStepUp, "StepUp", cmdDebugStep, "Step out of current method"),
    right(cmdDebugUp, "  Up  ", cmdDebugStep, "Move Up a Thread's Stack"),
    left(cmdDebugHelp, " Help ", cmdJdbStepUp, "Show jdb's help"),
    right(cmdDebugDown, " Down ", cmdJdbStepUp, "Move Down a Thread's Stack"),
    label(valuesLabel, "Display Values", cmdDebugHelp),
    left(cmdDebugPrint, " Print", valuesLabel, "Print value of highlighted expression"),
    right(cmdJdbClasses, " Class", valuesLabel, "Show defined classes"),
    left(cmdJdbLocals, "Locals", cmdDebugPrint, "Show local variabales"),
    right(cmdDebugStack, " Stack", cmdDebugPrint, "Show stack"),
    left(cmdJdbMemory, "Memory", cmdJdbLocals, "Show Java Memory usage"),
    label(breakpointsLabel, "Breakpoints", cmdJdbMemory),
    left(cmdSetBreakpoint, " Set  ", breakpointsLabel, "Set breakpoint at current line"),
    right(cmdDeleteBreakpoint, "Delete", breakpointsLabel, "Delete breakpoint at current line"),
    left(cmdDeleteAllBreakpoints, "DelAll", cmdSetBreakpoint, "Delete all breakpoints"),
    right(cmdShowBreakpoints, " Show ", cmdSetBreakpoint, "Show current preakpoints"),
    endRow,
};

debugPalette::debugPalette(plat::Window parent, const char* title, const CommandObject* rows,
                           Press p)
    : zuDialog(parent, 0, title), press(std::move(p)) {
    AddItems(rows);
}

void debugPalette::HandleCommand(int id, int value, int kind) {
    if (id >= cmdStartDebugger && id <= cmdJdbMemory) {
        if (press) press(id);
        return;
    }
    zuDialog::HandleCommand(id, value, kind);
}

gdbDialog::gdbDialog(plat::Window parent, Press press)
    : debugPalette(parent, "gdb", table, std::move(press)) {}

jdbDialog::jdbDialog(plat::Window parent, Press press)
    : debugPalette(parent, "Java jdb", table, std::move(press)) {}
