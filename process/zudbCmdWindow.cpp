// The debugger window: its tables, the transcript pane, keys, commands, palettes, its close,
// and Start Debugger.
#include "process/zudbCmdWindow.h"

#include <algorithm>

#include "platform/os/CommandLine.h"
#include "platform/window/Window.h"
#include "process/BreakpointTable.h"
#include "process/BuildPaths.h"
#include "process/ChildProcess.h"
#include "process/DebugCommand.h"
#include "process/DebugPalettes.h"
#include "process/JavaLayout.h"
#include "process/JavaRunSettings.h"
#include "zu/app/zuApp.h"
#include "zu/draw/zuTextGridCanvas.h"
#include "zu/window/zuCommandPane.h"
#include "zu/window/zuMenuPane.h"

namespace {

using namespace CmdKind;
using namespace CmdAttr;

constexpr int toolFrame = 4006;

// Makes a row placed to the right of the item whose id is rightOf, inside the frame toolFrame. The
// rows of defaultToolBar form a chain this way: a button put between two others names its left
// neighbour, and the row after it must then name the new button.
constexpr CommandObject tool(int kind, int id, const char* title, const char* tip, int on,
                             int rightOf) {
    return {kind, id, 0, title, nullptr, 0, on, toolFrame, rightOf, 0, 0, tip};
}

const MenuSpec debugRows[] = {
    {"Run", cmdDebugRun, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {"Continue", cmdDebugContinue, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {"Next", cmdDebugNext, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {"Step", cmdDebugStep, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {"Show Breakpoints", cmdShowBreakpoints, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {"Quit Debugger", cmdQuitDebugger, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {nullptr, 0, 0, nullptr, 0, nullptr, 0},
};

// n must not be negative, as the cast to size_t would turn -1 into a huge length.
std::string blanks(int n) {
    return std::string(static_cast<size_t>(n), ' ');
}

} // namespace

const MenuSpec zudbTables::defaultMenuBar[] = {
    {"&Debug", 1, MenuFlags::Sensitive, nullptr, 0, debugRows, 0},
    {nullptr, 0, 0, nullptr, 0, nullptr, 0},
};

// The IDE windows' tool bar, with text buttons where those carry icons.
const CommandObject zudbTables::defaultToolBar[] = {
    {Frame, toolFrame, 0, "", nullptr, NoBorder | NoSpace, 1, 0, 0, 0, 0, nullptr},
    tool(Button, zuIdNew, "New", "New File", 1, 0),
    tool(Button, zuIdOpen, "Open", "Open File", 1, zuIdNew),
    tool(Button, zuIdSave, "Save", "Save File", 1, zuIdOpen),
    tool(Button, 131, "OpenProject", "Open Project", 1, zuIdSave),
    tool(Spacer, 990, " ", nullptr, 1, 131),
    tool(Button, zuIdUndo, "Undo", "Undo", 0, 990),
    tool(Button, zuTextEditor::cmdFind, "Find", "Find", 1, zuIdUndo),
    tool(Button, zuTextEditor::cmdFindNext, "Find Next", "Find Next", 1, zuTextEditor::cmdFind),
    tool(Button, zuTextEditor::cmdReplace, "Replace", "Replace", 1, zuTextEditor::cmdFindNext),
    tool(Spacer, 993, " ", nullptr, 1, zuTextEditor::cmdReplace),
    tool(ToggleButton, cmdTileConsole, "Tile Console",
         "Toggle console on top, files on bottom display", 1, 993),
    tool(Spacer, 992, " ", nullptr, 1, cmdTileConsole),
    tool(Button, 148, "Tool 1", "Run Tool1", 1, 992),
    tool(Button, 149, "Tool 2", "Run Tool2", 1, 148),
    tool(Spacer, 991, " ", nullptr, 1, 149),
    tool(Button, 111, "MAKE", "make all C++ / Compile Java", 0, 991),
    tool(Button, cmdStartDebugger, "Debug", "Start debugger", 1, 111),
    tool(Button, 138, "Run", "Run current program", 1, cmdStartDebugger),
    {},
};

const StatusSpec zudbTables::defaultStatusBar[] = {
    {" Tavo ", 4005, NoBorder, 1, 0},
    {"1/1          .", zudbPositionField, 0, 1, 0},
    {"Command........", zudbModeField, 0, 1, 0},
    {"                                                    ", zudbMessageField, NoBorder, 1, 0},
    {nullptr, 0, 0, 0, 0},
};

// Starts with an empty line for AppendText to extend.
zudbTranscript::zudbTranscript(zuTextEdParent* parent) : zuTextEditor(parent) {
    AddLine("");
}

void zudbTranscript::AppendText(std::string_view text) {
    int last = LastLine();
    std::string line(LineText(last), static_cast<size_t>(LineLength(last)));
    // The text is not split at the limit but moves whole to a new line. Were maxLine 1000, a line
    // of 990 would still take 10 characters, while 11 would leave it at 990 and open the next
    // line.
    if (line.size() + text.size() > static_cast<size_t>(maxLine)) {
        // A typed command that outgrows a line goes on in the next.
        AddLine(std::string(text).c_str());
        return;
    }
    line.append(text);
    SetLineText(last, line.data(), static_cast<int>(line.size()));
}

void zudbTranscript::NewLine() {
    AddLine("");
}

// An empty last line stays as it is, so erasing never reaches back into the line above.
void zudbTranscript::EraseLastChar() {
    int last = LastLine();
    int len = LineLength(last);
    if (len > 0) SetLineText(last, LineText(last), len - 1);
}

int zudbTranscript::VisibleColumns() const {
    return VisibleCols() > 0 ? VisibleCols() : 80;
}

void zudbTranscript::RoundDone() {
    MoveToFileEnd();
    DrawRowsFrom(1);
}

// The order of construction matters. The transcript is made inside the session's initialiser
// because the session takes a reference to it, and zuCmdWindow already exists then to be its
// parent. Its pointer lives in zudbTranscriptHolder, the first base, so the transcript is
// destroyed after the session and after zuCmdWindow.
zudbCmdWindow::zudbCmdWindow(zudbIde& i, BreakpointTable& breakpoints, int c, int r)
    : zuCmdWindow(title), ide(i),
      session(*(transcript = std::make_unique<zudbTranscript>(this)), *this, breakpoints),
      columns(c), rows(r) {
    // One bad size replaces both: 120 columns by 0 rows becomes 80 by 10.
    if (columns <= 0 || rows <= 0) {
        columns = 80;
        rows = 10;
    }
}

// Covers a window destroyed without passing through ReleaseFrameChild. After a normal close
// endSession runs here a second time, so it has to bear being repeated.
zudbCmdWindow::~zudbCmdWindow() {
    timer.Stop();
    session.endSession();
}

void zudbCmdWindow::Build(const zudbTables& tables) {
    // One default table serves all windows that bring none of their own; a table from the caller
    // is wrapped in an object the window keeps in statusTable.
    static const zuStatusBarTable defaultStatus(zudbTables::defaultStatusBar);
    AddPane(new zuMenuPane(tables.menuBar ? tables.menuBar : zudbTables::defaultMenuBar));
    AddPane(new zuCommandPane(tables.toolBar ? tables.toolBar : zudbTables::defaultToolBar));
    if (tables.statusBar) {
        statusTable = std::make_unique<zuStatusBarTable>(tables.statusBar);
        AddPane(new zuCommandPane(statusTable->Rows(), zuPaneStatusBar));
    } else {
        AddPane(new zuCommandPane(defaultStatus.Rows(), zuPaneStatusBar));
    }
    SetString(zudbModeField, "   Debug   ");
    SetString(zudbMessageField, blanks(28).c_str());
    SetString(zudbPositionField, blanks(8).c_str());
    view = new zuTextGridCanvas(*transcript);
    AddPane(view);
    transcript->SetGridSize(rows, columns);
    // Each tick comes back through DispatchCommand as cmdPollDebugger. The timer starts here
    // whether or not a session follows.
    timer.Start(DebugSession::pollMillis);
}

void zudbCmdWindow::KeyIn(unsigned key, int shift) {
    // The session has first claim on a key; the scrolling below sees what it declines.
    if (session.KeyIn(key)) return;
    // The transcript only scrolls and moves its cursor; its text is the session's.
    switch (key) {
    case 0xFF52:
        transcript->MoveLines(-1, 1);
        break;
    case 0xFF54:
        transcript->MoveLines(1, 1);
        break;
    case 0xFF55:
        // At least one line, so that the key still moves while the editor reports no visible rows.
        transcript->MoveLines(-std::max(1, transcript->VisibleRows()), 1);
        break;
    case 0xFF56:
        transcript->MoveLines(std::max(1, transcript->VisibleRows()), 1);
        break;
    case 0xFF50:
        transcript->GoToLine(1);
        break;
    case 0xFF57:
        transcript->MoveToFileEnd();
        break;
    default:
        zuCmdWindow::KeyIn(key, shift);
        break;
    }
}

int zudbCmdWindow::DispatchCommand(int id, int value, int kind) {
    if (id == cmdPollDebugger) {
        // A poll that arrives after the close is swallowed: it neither reaches the ended session
        // nor goes on to another window.
        if (!closed) session.pollDebugger();
        return 1;
    }
    if (id == cmdTileConsole) {
        ide.tileConsole(value);
        return 1;
    }
    zuWindow* target = ide.commandWindow();
    // The test against this keeps a command from being dispatched to this same window without end.
    if (target && target != this) return target->DispatchCommand(id, value, kind);
    return zuCmdWindow::DispatchCommand(id, value, kind);
}

void zudbCmdWindow::sessionStarted(DebuggerKind kind) {
    // Each kind has one palette, made at its first session and shown again for later ones. Any
    // kind but debuggerGdb gets the jdb palette.
    std::unique_ptr<debugPalette>& palette = kind == debuggerGdb ? gdbPalette : jdbPalette;
    if (!palette) {
        zuApp* app = CurrentApp();
        plat::Window frame = app ? app->Frame() : plat::Window{};
        // The palettes belong to this window, which keeps the captured pointer valid. A press goes
        // to the IDE and not straight to the session.
        auto press = [this](int id) { ide.debugCommand(id); };
        if (kind == debuggerGdb)
            palette = std::make_unique<gdbDialog>(frame, press);
        else
            palette = std::make_unique<jdbDialog>(frame, press);
    }
    palette->Show(nullptr);
    PlacePalette(*palette);
}

// A palette put away with its close box comes back where it first stood.
void zudbCmdWindow::ShowPalettes() {
    // A palette still on screen is passed over, so it keeps the place the user gave it.
    for (debugPalette* palette : {gdbPalette.get(), jdbPalette.get()})
        if (palette && !palette->IsShown()) {
            palette->Show(nullptr);
            PlacePalette(*palette);
        }
}

// Near the window's top right corner, but never off the frame's left or top edge.
void zudbCmdWindow::PlacePalette(debugPalette& palette) {
    int x = 0, y = 0, w = 0, h = 0;
    GetPosition(x, y, w, h);
    // A window at 200, 50 and 800 wide puts the palette at 900, 80. One at -500, 10 and 300 wide
    // would give -300, which becomes 0.
    palette.SetPosition(std::max(0, x + w - 100), std::max(0, y + 30));
}

void zudbCmdWindow::ReleaseFrameChild() {
    if (!closed) {
        // Set before the teardown, so that a second call does no more than the base class part and
        // late polls are ignored. The timer stops before the session ends, and the IDE is told
        // last, when session and palettes are gone.
        closed = true;
        timer.Stop();
        session.endSession();
        gdbPalette.reset();
        jdbPalette.reset();
        ide.debuggerClosed();
    }
    zuCmdWindow::ReleaseFrameChild();
}

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the subtraction would wrap around for a string shorter
    // than tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// td32 is a program of its own: started and left alone.
void startBorlandDebugger(zudbIde& ide, const DebugStartRequest& r) {
    std::string line = r.ccPath.empty() ? "td32" : buildpaths::join(r.ccPath, "bin/td32");
    // The path and the program are quoted to stay one word each when runCommand splits the line;
    // the arguments go in as they are, so they can be several words.
    line = plat::quoteWord(line) + " ";
    if (!r.arguments.empty()) line += r.arguments + " ";
    line += plat::quoteWord(r.program);
    // With wait false runCommand returns as soon as the program is started, and 99 is its value
    // for a failed start. How td32 ends is not seen here.
    if (runCommand(line.c_str(), nullptr, nullptr, false, false) == 99)
        ide.consoleMessage("Unable to start the debugger: " + line);
}

} // namespace

void useJavaLayout(DebugStartRequest& r, const JavaLayout& layout, const std::string& classPath) {
    r.program = layout.sourcePath;
    r.folder = layout.runFolder;
    r.sourceRoots = {buildpaths::absolute(layout.sourceRoot, layout.folder)};
    if (JavaRunSettings::isSet(classPath)) {
        // A path of "lib/a.jar;classes" is passed as ".:lib/a.jar:classes", quoted as one word and
        // placed before the arguments already in the request.
        std::string path = classPath;
        std::replace(path.begin(), path.end(), ';', ':');
        std::string option = "-classpath " + plat::quoteWord(".:" + path);
        r.arguments = r.arguments.empty() ? option : option + " " + r.arguments;
    }
}

// A null result does not mean failure: it is also returned when the existing window was raised or
// td32 was started. The caller must not take it as a sign that no debugger window exists.
zudbCmdWindow* StartDebugger(zudbIde& ide, BreakpointTable& breakpoints, zudbCmdWindow* existing,
                             DebugStartRequest r, const zudbTables& tables) {
    if (existing) {
        existing->ShowPalettes();
        existing->Raise();
        return nullptr;
    }
    if (r.debugger.empty()) {
        ide.notice("No Debugger", "Sorry, no debugger available for this environment");
        return nullptr;
    }
    // Asked before the Borland branch, so that td32 gets a program too. The answer is written into
    // r.program, and a refusal ends the start.
    if (r.program.empty() && !ide.askProgram(r.program)) return nullptr;
    if (r.borland) {
        startBorlandDebugger(ide, r);
        return nullptr;
    }
    DebugLaunch launch;
    launch.command = r.debugger;
    bool java = endsWith(r.program, ".java");
    // With "gdb" requested, "Main.java" is run under plain "jdb". A command already recognised as
    // jdb is kept as written, including any path in it.
    if (java && debuggerKindOf(r.debugger) != debuggerJdb) launch.command = "jdb";
    if (!r.arguments.empty()) launch.command += " " + r.arguments;
    // jdb debugs a class: a Java source stands for the class it declares.
    launch.program = java ? jdbClassFor(r.program) : plat::quoteWord(r.program);
    launch.folder = r.folder;
    launch.sourceRoots = r.sourceRoots;
    // The window is registered before Build adds its panes, and the session starts after Build,
    // when the transcript has its canvas and grid size.
    auto* window = new zudbCmdWindow(ide, breakpoints);
    if (zuApp* app = CurrentApp()) app->RegisterWindow(window, zudbCmdWindow::title, 0, 0, nullptr);
    window->Build(tables);
    window->Session().startSession(launch);
    window->Raise();
    return window;
}
