// The IDE window's menu bar, tool bar, status bar and pop-up menu, in the order the screen
// shows them, and the few things about them that change while the IDE runs.
#include "shell/tavoCmdTables.h"

#include <array>

#include "shell/tavoIcons.h"
#include "shell/tavoIds.h"

namespace {

using MF = int;
// Holds the IDE window's menus, tool bar and status bar as static tables, and changes their
// labels, enabled flags and toggle value in place. The accessors return the tables themselves, not
// copies, so what a setter records is there for whoever reads them next. Menu rows and tool-bar
// rows are tied together by command id, which lets tavoSetTableSensitive update both at once.
// Label changes go through SetLabelRow, which keeps the text in static strings that the rows point
// into. Tool rows are found by position and help rows by id, so the order of the Tools menu
// matters to the code.
constexpr MF on = MenuFlags::Sensitive;
constexpr MF off = 0;
constexpr unsigned keyF5 = 0xFFC5;
constexpr unsigned keyF7 = 0xFFC7;

// The three macros cover rows without a shortcut or submenu; rows that have one are written out in
// full below.
#define SEP                                                                                        \
    { "-", zuIdSeparator, 0, nullptr, 0, nullptr, 0 }
#define ROW(label, id, flags)                                                                      \
    { label, id, flags, nullptr, 0, nullptr, 0 }
// The null label is the stop mark for loops that walk a menu by pointer, so a menu without this
// row would be read past its end.
#define END                                                                                        \
    { nullptr, 0, 0, nullptr, 0, nullptr, 0 }

// The menus that hold commands are not const, because tavoSetTableSensitive and the label setters
// write into their rows.
MenuSpec fileRows[] = {
    ROW("&New", cmdNew, on),
    ROW("&Open...", cmdOpen, on),
    ROW("Open &All", cmdOpenAll, on),
    ROW("Reopen previous", cmdReopenPrevious, on),
    ROW("&View...", cmdView, on),
    ROW("&Save", cmdSave, on),
    ROW("Save &as...", cmdSaveAs, on),
    ROW("&Close", cmdClose, on),
    ROW("Save All", cmdSaveAll, on),
    SEP,
    ROW("Print", cmdPrint, on),
    ROW("Send to Browser", cmdSendToBrowser, on),
    SEP,
    ROW("Save All; Exit", cmdSaveAllExit, on),
    ROW("E&xit", cmdExit, on),
    END,
};

// Editor Help uses the same id as Editor Command Set in the Help menu, so enabling or greying that
// id changes both rows.
MenuSpec editRows[] = {
    ROW("Undo", cmdUndo, off),
    SEP,
    {"Cut  ", cmdCut, off, "^X", 0, nullptr, 0},
    {"Copy ", cmdCopy, off, "^C", 0, nullptr, 0},
    {"Paste", cmdPaste, off, "^V", 0, nullptr, 0},
    SEP,
    ROW("Find...", cmdEdFind, on),
    ROW("Find Next", cmdEdFindNext, on),
    ROW("Replace...", cmdEdReplace, on),
    ROW("Find Matching Paren", cmdEdMatchParen, on),
    SEP,
    ROW("Set BP", cmdSetBreakpoint, on),
    ROW("Delete BP", cmdDeleteBreakpoint, on),
    SEP,
    ROW("Editor Help", cmdEdHelp, on),
    END,
};

MenuSpec newJavaRows[] = {
    ROW("Applet", cmdNewJavaApplet, on),
    ROW("Windowed App", cmdNewJavaWindowedApp, on),
    ROW("Console App", cmdNewJavaConsoleApp, on),
    END,
};

MenuSpec projectRows[] = {
    ROW("&Open", cmdProjectOpen, on),
    ROW("&New C++/C Project", cmdNewCppProject, on),
    {"New &Java Project", cmdNewJavaMenu, on, nullptr, 0, newJavaRows, 0},
    ROW("New &Generic Project", cmdNewGenericProject, on),
    ROW("&Edit", cmdProjectEdit, off),
    ROW("&Close", cmdProjectClose, off),
    ROW("Save Project &as...", cmdProjectSaveAs, off),
    ROW("&Rebuild Makefile", cmdRebuildMakefile, off),
    SEP,
    ROW("Select Makefile or Java file", cmdSelectMakefile, on),
    END,
};

// The make rows start greyed, and so does the tool bar's MAKE button; Stop Make starts enabled.
MenuSpec buildRows[] = {
    {"Make C++/Compile Java", cmdMake, off, "F7", keyF7, nullptr, 0},
    ROW("Make clean", cmdMakeClean, off),
    ROW("Make cleanobj", cmdMakeCleanObj, off),
    ROW("Make cleanbin", cmdMakeCleanBin, off),
    ROW("Make <target>", cmdMakeTarget, off),
    SEP,
    ROW("Generate ctags", cmdGenerateCtags, on),
    ROW("Clear Message Window", cmdClearMessages, on),
    SEP,
    ROW("Stop Make", cmdStopMake, on),
    END,
};

// The eight tool rows must stay together from index 7, where tavoSetToolLabel expects them. A row
// added above them would shift the labels onto the wrong commands, with no compile error. Run
// project and Start Debugger share one key, told apart by the last field, which is 1 for the Shift
// form.
MenuSpec toolsRows[] = {
    {"Run project", cmdRunProject, on, "F5", keyF5, nullptr, 0},
    ROW("Run program w/ args", cmdRunWithArgs, on),
    {"Start Debugger", cmdStartDebugger, on, "Shift-F5", keyF5, nullptr, 1},
    ROW("Run OS Shell", cmdRunShell, on),
    SEP,
    ROW("Setup Tools", cmdSetupTools, on),
    SEP,
    ROW("None", cmdTool1, off),
    ROW("None", cmdTool1 + 1, off),
    ROW("None", cmdTool1 + 2, off),
    ROW("None", cmdTool1 + 3, off),
    ROW("None", cmdTool1 + 4, off),
    ROW("None", cmdTool1 + 5, off),
    ROW("None", cmdTool1 + 6, off),
    ROW("None", cmdTool8, off),
    END,
};

MenuSpec optionsRows[] = {
    ROW("Tavo", cmdIdeOptions, on),
    ROW("Editor", cmdEditorOptions, on),
    ROW("Font", cmdFont, on),
    END,
};

// Help entries are mixed with fixed commands, so an entry's number is not its index: entry 0 is
// row 0, but entry 1 is row 2. Their ids have to run on from cmdHelp0 without a gap, because
// HelpRow looks for cmdHelp0 + i.
MenuSpec helpRows[] = {
    ROW("None", cmdHelp0, off),          ROW("Editor Command Set", cmdEdHelp, on),
    ROW("None", cmdHelp0 + 1, off),      ROW("None", cmdHelp0 + 2, off),
    ROW("None", cmdHelp0 + 3, off),      ROW("None", cmdHelp0 + 4, off),
    ROW("None", cmdHelp0 + 5, off),      ROW("None", cmdHelp0 + 6, off),
    ROW("None", cmdHelp0 + 7, off),      ROW("None", cmdHelp0 + 8, off),
    ROW("None", cmdHelp9, off),          SEP,
    ROW("Setup Help", cmdSetupHelp, on), SEP,
    ROW("About Tavo", cmdAbout, on),     END,
};

// These top rows are not among the tables tavoSetTableSensitive walks, so a whole menu cannot be
// greyed by its id there.
MenuSpec menuBar[] = {
    {"&File", zuIdFile, on, nullptr, 0, fileRows, 0},
    {"&Edit", zuIdEdit, on, nullptr, 0, editRows, 0},
    {"&Project", cmdProjectMenu, on, nullptr, 0, projectRows, 0},
    {"&Build", cmdBuildMenu, on, nullptr, 0, buildRows, 0},
    {"&Tools", cmdToolsMenu, on, nullptr, 0, toolsRows, 0},
    {"&Options", cmdIdeMenu, on, nullptr, 0, optionsRows, 0},
    {"&Help", cmdHelpMenu, on, nullptr, 0, helpRows, 0},
    END,
};

// Const, and left out of tavoSetTableSensitive: Cut, Copy and Paste stay enabled here whatever
// state the Edit menu rows have.
const MenuSpec popupRows[] = {
    ROW("Cu&t", cmdCut, on),
    ROW("&Copy", cmdCopy, on),
    ROW("&Paste", cmdPaste, on),
    SEP,
    ROW("&Look up Ctag", cmdLookupTag, on),
    END,
};

#undef SEP
#undef ROW
#undef END

constexpr int noBorder = CmdAttr::NoBorder;

// Each item stands to the right of the one before it, inside the frame.
CommandObject toolRows[] = {
    {CmdKind::Frame, toolBarFrame, 0, "", nullptr, noBorder | CmdAttr::NoSpace, 1, 0, 0, 0, 0,
     nullptr},
    {CmdKind::IconButton, cmdNew, 0, "New", nullptr, 0, 1, toolBarFrame, 0, 0, 0, "New File"},
    {CmdKind::IconButton, cmdOpen, 0, "Open", nullptr, 0, 1, toolBarFrame, cmdNew, 0, 0,
     "Open File"},
    {CmdKind::IconButton, cmdSave, 0, "Save", nullptr, 0, 1, toolBarFrame, cmdOpen, 0, 0,
     "Save File"},
    {CmdKind::IconButton, cmdProjectOpen, 0, "OpenProject", nullptr, 0, 1, toolBarFrame, cmdSave, 0,
     0, "Open Project"},
    {CmdKind::Spacer, 990, 0, " ", nullptr, 0, 1, toolBarFrame, cmdProjectOpen, 0, 0, nullptr},
    {CmdKind::IconButton, cmdUndo, 0, "Undo", nullptr, 0, 0, toolBarFrame, 990, 0, 0, "Undo"},
    {CmdKind::IconButton, cmdEdFind, 0, "Find", nullptr, 0, 1, toolBarFrame, cmdUndo, 0, 0, "Find"},
    {CmdKind::IconButton, cmdEdFindNext, 0, "Find Next", nullptr, 0, 1, toolBarFrame, cmdEdFind, 0,
     0, "Find Next"},
    {CmdKind::IconButton, cmdEdReplace, 0, "Replace", nullptr, 0, 1, toolBarFrame, cmdEdFindNext, 0,
     0, "Replace"},
    {CmdKind::Spacer, 993, 0, " ", nullptr, 0, 1, toolBarFrame, cmdEdReplace, 0, 0, nullptr},
    {CmdKind::ToggleIconButton, cmdTileConsole, 0, "Tile Console", nullptr, 0, 1, toolBarFrame, 993,
     0, 0, "Toggle console on top, files on bottom display"},
    {CmdKind::Spacer, 992, 0, " ", nullptr, 0, 1, toolBarFrame, cmdTileConsole, 0, 0, nullptr},
    {CmdKind::IconButton, cmdTool1, 0, "Tool 1", nullptr, 0, 1, toolBarFrame, 992, 0, 0,
     "Run Tool1"},
    {CmdKind::IconButton, cmdTool1 + 1, 0, "Tool 2", nullptr, 0, 1, toolBarFrame, cmdTool1, 0, 0,
     "Run Tool2"},
    {CmdKind::Spacer, 991, 0, " ", nullptr, 0, 1, toolBarFrame, cmdTool1 + 1, 0, 0, nullptr},
    {CmdKind::IconButton, cmdMake, 0, "MAKE", nullptr, 0, 0, toolBarFrame, 991, 0, 0,
     "make all C++ / Compile Java"},
    {CmdKind::IconButton, cmdStartDebugger, 0, "Debug", nullptr, 0, 1, toolBarFrame, cmdMake, 0, 0,
     "Start debugger"},
    {CmdKind::IconButton, cmdRunProject, 0, "Run", nullptr, 0, 1, toolBarFrame, cmdStartDebugger, 0,
     0, "Run current program"},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

// The row with a null text closes the table, as no count is passed along with it.
const StatusSpec statusRows[] = {
    {" Tavo ", fieldLabel, CmdAttr::NoBorder, 1, 0},
    {"1/1          .", fieldPosition, 0, 1, 0},
    {"Command........", fieldMode, 0, 1, 0},
    {"                                                    ", fieldMessage, CmdAttr::NoBorder, 1, 0},
    {nullptr, 0, 0, 0, 0},
};

// The texts the Tools and Help rows show; the rows point into them.
std::array<std::string, 8> toolLabels;
// Fixed arrays with static lifetime keep the strings from moving, which matters because rows hold
// their c_str() pointers. A container that grew could move them and leave the rows pointing at
// freed or stale text.
std::array<std::string, 10> helpLabels;

MenuSpec* HelpRow(int i) {
    // This loop covers the whole array, closing row included, so the label test keeps that row
    // from being taken for an entry.
    for (MenuSpec& row : helpRows)
        if (row.label && row.id == cmdHelp0 + i) return &row;
    return nullptr;
}

// Puts the label in its slot first and takes the pointer afterwards, since assigning may move the
// string's text. An empty label counts as "None", and both show the literal and grey the row. A
// null row, as HelpRow can return, is ignored and the slot stays as it was.
void SetLabelRow(MenuSpec* row, std::string& store, const std::string& label) {
    if (!row) return;
    store = label;
    bool none = label == "None" || label.empty();
    row->label = none ? "None" : store.c_str();
    row->flags = none ? off : on;
}

} // namespace

const MenuSpec* tavoMenuBar() {
    return menuBar;
}

// The table is written with null icons, and the first call fills them in by command id; later
// calls skip the search. Rows for which tavoToolIcon has nothing, keep their null. Each button
// names its left neighbour, so adding or removing one means changing the row after it too: Undo
// names spacer 990, which names cmdProjectOpen.
const CommandObject* tavoToolBar() {
    static bool iconsSet = false;
    if (!iconsSet) {
        for (CommandObject* row = toolRows; row->kind != CmdKind::EndOfTable; ++row)
            if (const zuIcon* icon = tavoToolIcon(row->id)) row->items = icon;
        iconsSet = true;
    }
    return toolRows;
}

// Built from statusRows on the first call and kept until the program ends, so the reference can be
// held.
const zuStatusBarTable& tavoStatusBar() {
    static const zuStatusBarTable table(statusRows);
    return table;
}

const MenuSpec* tavoPopupMenu() {
    return popupRows;
}

// Goes on after a match because a command can stand in several places: cmdMake has a row in the
// Build menu and a button on the tool bar, and both must agree.
bool tavoSetTableSensitive(int id, bool enabled) {
    bool found = false;
    // The walk does not go down into submenus, so newJavaRows is listed by itself; a new menu has
    // to be added here for its commands to be found. Separators are passed over because they all
    // share one id.
    for (MenuSpec* rows : {fileRows, editRows, newJavaRows, projectRows, buildRows, toolsRows,
                           optionsRows, helpRows})
        for (MenuSpec* row = rows; row->label; ++row)
            if (row->id == id && !zuIsMenuSeparator(*row)) {
                row->flags = enabled ? on : off;
                found = true;
            }
    for (CommandObject* row = toolRows; row->kind != CmdKind::EndOfTable; ++row)
        if (row->id == id) {
            // Tool-bar rows keep the state as 1 or 0 in a field of their own, not in menu flags.
            row->sensitive = enabled ? 1 : 0;
            found = true;
        }
    return found;
}

// Tool 2, for example, goes to toolsRows[9], whose id is cmdTool1 + 2, with its text in
// toolLabels[2]. Just the menu row changes; the two tool buttons on the tool bar keep their own
// text and state. An index outside 0 to 7 does nothing.
void tavoSetToolLabel(int i, const std::string& label) {
    if (i < 0 || i >= 8) return;
    SetLabelRow(&toolsRows[7 + i], toolLabels[size_t(i)], label);
}

// The row is searched by id, so help entry 1 lands in helpRows[2], below Editor Command Set.
// Numbers outside 0 to 9 are ignored.
void tavoSetHelpLabel(int i, const std::string& label) {
    if (i < 0 || i >= 10) return;
    SetLabelRow(HelpRow(i), helpLabels[size_t(i)], label);
}

// The value is stored as given, without being reduced to 0 or 1.
void tavoSetTileToggle(int value) {
    for (CommandObject* row = toolRows; row->kind != CmdKind::EndOfTable; ++row)
        if (row->id == cmdTileConsole) row->value = value;
}

// With no '=' find gives npos, and substr then takes the whole text. "Grep=grep x=1" gives "Grep",
// since the first '=' decides; a 40-character name is cut to its first 31. A definition that
// starts with '=' gives "", which SetLabelRow shows as a greyed "None".
std::string tavoDefinitionLabel(const std::string& definition) {
    std::string label = definition.substr(0, definition.find('='));
    return label.substr(0, 31);
}
