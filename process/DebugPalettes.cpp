// The debugger palettes: three labelled groups of buttons, two to a row, laid out from lists.
#include "process/DebugPalettes.h"

#include "process/DebugCommand.h"

namespace {

using namespace CmdKind;
using namespace CmdAttr;

// Ids of the palette's frame and group labels, which rows are placed against.
enum { paletteFrame = 4200, commandsLabel = 4201, valuesLabel = 4202, breakpointsLabel = 4203 };

struct PaletteButton {
    int id;
    const char* title;
    const char* tip;
};
using Buttons = std::vector<PaletteButton>;

// A label and the buttons below it.
struct PaletteGroup {
    int label;
    const char* title;
    Buttons buttons;
};

// Both palettes open with these commands and end with the breakpoints.
const Buttons runButtons = {
    {cmdDebugRun, "  RUN ", "Run Program (debug)"},
    {cmdDebugContinue, " Cont ", "Continue execution from current point"},
    {cmdDebugStep, " Step ", "Step into current line"},
    {cmdDebugNext, " Next ", "Step over current line to Next line"},
};
const Buttons breakpointButtons = {
    {cmdSetBreakpoint, " Set  ", "Set breakpoint at current line"},
    {cmdDeleteBreakpoint, "Delete", "Delete breakpoint at current line"},
    {cmdDeleteAllBreakpoints, "DelAll", "Delete all breakpoints"},
    {cmdShowBreakpoints, " Show ", "Show current preakpoints"},
};

Buttons operator+(Buttons a, const Buttons& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size,
// tip.
CommandObject ButtonRow(const PaletteButton& b, int rightOf, int below) {
    return {Button, b.id, 0, b.title, nullptr, 0, 1, paletteFrame, rightOf, below, 0, b.tip};
}

// Each label stands below the row before it. The first button of a row stands at the left edge
// below the row above; the second to the right of the first "  RUN " button, which is as wide as
// any.
std::vector<CommandObject> PaletteRows(const std::vector<PaletteGroup>& groups) {
    std::vector<CommandObject> rows = {
        {Frame, paletteFrame, 0, "", nullptr, NoBorder | NoSpace, 1, 0, 0, 0, 0, nullptr}};
    int above = 0;
    for (const PaletteGroup& g : groups) {
        rows.push_back(
            {Label, g.label, 0, g.title, nullptr, 0, 1, paletteFrame, 0, above, 0, nullptr});
        above = g.label;
        for (size_t i = 0; i < g.buttons.size(); i += 2) {
            rows.push_back(ButtonRow(g.buttons[i], 0, above));
            if (i + 1 < g.buttons.size())
                rows.push_back(ButtonRow(g.buttons[i + 1], cmdDebugRun, above));
            above = g.buttons[i].id;
        }
    }
    rows.push_back({});
    return rows;
}

std::vector<CommandObject> GdbRows() {
    return PaletteRows({
        {commandsLabel, "Commands",
         runButtons +
             Buttons{
                 {cmdDebugUntil, " Until", "Execute until reach line greater than currennt"},
                 {cmdDebugKill, " Kill ", "Kill execution of program being debugged"},
                 {cmdDebugUp, "  Up  ", "Move Up Stack Frame"},
                 {cmdDebugDown, " Down ", "Move Down Stack Frame"},
             }},
        {valuesLabel,
         "Display Values",
         {
             {cmdDebugArgs, " Args ", "Print arguments to current function"},
             {cmdDebugStack, " Stack", "Show call backtrack of stack"},
             {cmdDebugPrint, " Print", "Print value of highlighted expression"},
             {cmdDebugPrintStar, "Print*", "Print *(value) of highlighted expression"},
             {cmdDebugLocals, "Locals", "Show local variabales"},
             {cmdDebugHelp, " Help ", "Show gdb's help"},
         }},
        {breakpointsLabel, "Breakpoints", breakpointButtons},
    });
}

std::vector<CommandObject> JdbRows() {
    return PaletteRows({
        {commandsLabel, "Commands",
         runButtons +
             Buttons{
                 {cmdJdbStepUp, "StepUp", "Step out of current method"},
                 {cmdDebugUp, "  Up  ", "Move Up a Thread's Stack"},
                 {cmdDebugHelp, " Help ", "Show jdb's help"},
                 {cmdDebugDown, " Down ", "Move Down a Thread's Stack"},
             }},
        {valuesLabel,
         "Display Values",
         {
             {cmdDebugPrint, " Print", "Print value of highlighted expression"},
             {cmdJdbClasses, " Class", "Show defined classes"},
             {cmdJdbLocals, "Locals", "Show local variabales"},
             {cmdDebugStack, " Stack", "Show stack"},
             {cmdJdbMemory, "Memory", "Show Java Memory usage"},
         }},
        {breakpointsLabel, "Breakpoints", breakpointButtons},
    });
}

} // namespace

debugPalette::debugPalette(plat::Window parent, const char* title, std::vector<CommandObject> r,
                           Press p)
    : zuDialog(parent, 0, title), press(std::move(p)), rows(std::move(r)) {
    AddItems(rows.data());
}

void debugPalette::HandleCommand(int id, int value, int kind) {
    if (id >= cmdStartDebugger && id <= cmdJdbMemory) {
        if (press) press(id);
        return;
    }
    zuDialog::HandleCommand(id, value, kind);
}

gdbDialog::gdbDialog(plat::Window parent, Press press)
    : debugPalette(parent, "gdb", GdbRows(), std::move(press)) {}

jdbDialog::jdbDialog(plat::Window parent, Press press)
    : debugPalette(parent, "Java jdb", JdbRows(), std::move(press)) {}
