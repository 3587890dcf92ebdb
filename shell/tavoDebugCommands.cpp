// The debugger's commands: Start Debugger (Shift+F5) with the program chosen from the project,
// the breakpoints of the source windows, the debugger window's commands and palettes, and the
// places where the program stopped shown in the source windows.
#include <algorithm>

#include "editor/zuedDebugMarks.h"
#include "platform/mdi/Mdi.h"
#include "platform/window/Window.h"
#include "process/BuildPaths.h"
#include "process/JavaLayout.h"
#include "process/JavaRunSettings.h"
#include "shell/tavoApp.h"
#include "shell/tavoCmdTables.h"
#include "shell/tavoCmdWindow.h"
#include "shell/tavoDebugger.h"
#include "shell/tavoIds.h"
#include "shell/tavoProject.h"
#include "shell/tavoTerminal.h"
#include "shell/zuRunDialog.h"
#include "zu/dialog/zuDialogHost.h"
#include "zu/window/zuWindowState.h"

namespace {

// The compiler family whose debugger is td32.
constexpr int borlandFamily = 4;
// The longest highlighted text taken for Print; longer highlights are refused as none.
constexpr int highlightLimit = 256;

bool Holds(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::string Highlighted(tavoEditor& editor) {
    char buf[highlightLimit];
    return editor.GetSelectionText(buf, highlightLimit) ? std::string(buf) : std::string();
}

// The window the current-line mark was last drawn in, so that it is drawn again without it.
tavoCmdWindow* markedWindow = nullptr;

bool IsWindowOf(tavoApp& app, const tavoCmdWindow* w) {
    std::vector<tavoCmdWindow*> all = app.IdeWindows();
    return w && std::find(all.begin(), all.end(), w) != all.end();
}

} // namespace

bool tavoDebuggerRunning() {
    tavoApp* app = TheTavoApp();
    return app && app->debugWindow && app->debugWindow->Session().running();
}

int tavoApp::DebugCommand(tavoCmdWindow* window, int id) {
    if (!debugger) debugger = std::make_unique<tavoDebugger>(*this);
    if (id == cmdStartDebugger) {
        debugger->StartFromMenu();
        return 1;
    }
    return debugger->Command(window, id);
}

void tavoApp::StartDebugger(tavoCmdWindow*, const DebugStartRequest& request) {
    if (!debugger) debugger = std::make_unique<tavoDebugger>(*this);
    debugger->Start(request);
}

// ---- The host

tavoDebugger::tavoDebugger(tavoApp& a) : app(a) {
    zuedDebugMarks& marks = zuedTheDebugMarks();
    BreakpointTable& table = app.breakpoints;
    marks.hasBreakpoint = [&table](const std::string& file, int line) {
        return table.hasBreakpoint(file, line);
    };
    marks.shiftBreakpoints = [&table](const std::string& file, int after, int delta) {
        table.shiftBreakpoints(file, after, delta);
    };
}

tavoDebugger::~tavoDebugger() {
    zuedDebugMarks& marks = zuedTheDebugMarks();
    marks.hasBreakpoint = nullptr;
    marks.shiftBreakpoints = nullptr;
    marks.currentFile.clear();
    markedWindow = nullptr;
}

void tavoDebugger::StartFromMenu() {
    saveAll();
    Start(RequestForProject());
}

void tavoDebugger::Start(const DebugStartRequest& request) {
    zudbTables tables;
    tables.menuBar = tavoMenuBar();
    tables.toolBar = tavoToolBar();
    zudbCmdWindow* w = ::StartDebugger(*this, app.breakpoints, app.debugWindow, request, tables);
    if (!w) return;
    app.debugWindow = w;
    if (app.prefs.tileState && app.consoleWindow)
        app.consoleWindow->DispatchCommand(cmdTileConsole, 1, kindButton);
    w->Raise();
}

// A Java file chosen as the makefile, a Java project's top file (or its applet page for the
// applet viewer), or the C/C++ project's program; the project's debugger switches in every case.
DebugStartRequest tavoDebugger::RequestForProject() const {
    tavoProjectState& p = TheProject();
    DebugStartRequest r;
    r.arguments = p.cppProject.debugSwitches;
    r.borland = app.prefs.compiler == borlandFamily;
    r.ccPath = app.prefs.ccPath;
    r.debugger = app.prefs.debuggerProgram;
    JavaRunSettings java = javaRunSettingsOf(p.javaProject);
    std::string javaFile;
    if (Holds(app.makefileName, ".java")) {
        javaFile = app.makefileName;
    } else if (p.projectKind == projectJava) {
        r.debugger = p.javaProject.debuggerCommand();
        if (Holds(r.debugger, "appletviewer"))
            r.program = java.appletHtml;
        else
            javaFile = java.topJavaFile;
    } else if (!p.cppProject.targetFile.empty()) {
        std::string name = p.cppProject.targetFile;
        if (!p.cppProject.binDir.empty()) name = buildpaths::join(p.cppProject.binDir, name);
        // A '\' from a project file written on Windows is a separator.
        std::replace(name.begin(), name.end(), '\\', '/');
        r.program = tavoResolveIn(p.ProjectFolder(), name);
        r.folder = p.ProjectFolder();
    }
    if (!javaFile.empty()) useJavaLayout(r, javaLayoutFor(java, javaFile, ""), java.classPath);
    return r;
}

int tavoDebugger::Command(tavoCmdWindow* window, int id) {
    DebugCommandTarget target;
    if (window && !window->IsConsole()) {
        tavoEditor& ed = window->Editor();
        target.fileName = window->FileName();
        target.cursorLine = ed.CurLine();
        target.highlighted = Highlighted(ed);
        target.repaint = [&ed] { ed.Repaint(); };
    }
    return ::DebugCommand(*this, app.breakpoints, target, id);
}

tavoCmdWindow* tavoDebugger::TargetWindow() const {
    std::vector<tavoCmdWindow*> all = app.IdeWindows();
    auto fileWindow = [&](const zuWindow* w) -> tavoCmdWindow* {
        for (tavoCmdWindow* ide : all)
            if (ide == w && ide != app.consoleWindow) return ide;
        return nullptr;
    };
    plat::Window active = plat::mdiActiveChild(app.MdiClient());
    for (tavoCmdWindow* w : all)
        if (w->Handle() == active && w != app.consoleWindow) return w;
    for (const zuWindow* w : zuWindowState::Get().activated)
        if (tavoCmdWindow* ide = fileWindow(w)) return ide;
    if (tavoCmdWindow* ide = fileWindow(markedWindow)) return ide;
    for (tavoCmdWindow* w : all)
        if (w != app.consoleWindow) return w;
    return app.consoleWindow;
}

// ---- Stops

tavoCmdWindow* tavoDebugger::WindowForStop(const std::string& file) {
    if (tavoCmdWindow* w = tavoCmdWindow::FindWindowForFile(file)) return w;
    tavoCmdWindow* w = app.NewFileWindow();
    if (!w) return nullptr;
    if (!w->OpenFile(file, 0, false)) {
        consoleMessage("The debugger stopped in " + file + ", which cannot be opened.");
        app.zuApp::CloseWindow(w);
        return nullptr;
    }
    // The user may close the new window while it paints.
    app.ProcessPendingEvents();
    return IsWindowOf(app, w) ? w : nullptr;
}

void tavoDebugger::showStop(const std::string& file, int line) {
    tavoCmdWindow* w = WindowForStop(file);
    if (!w) return;
    tavoEditor& ed = w->Editor();
    ed.GoToLine(line);
    SetCurrentLine(w, line);
    ed.CenterScreen();
    // The transcript stays in view behind the source, which the user reads next.
    if (app.debugWindow) app.debugWindow->Raise();
    w->Raise();
}

void tavoDebugger::SetCurrentLine(tavoCmdWindow* window, int line) {
    zuedDebugMarks& marks = zuedTheDebugMarks();
    tavoCmdWindow* old = IsWindowOf(app, markedWindow) ? markedWindow : nullptr;
    marks.currentFile = window ? window->Editor().SourcePath() : std::string();
    marks.currentLine = window ? line : 0;
    markedWindow = window;
    if (old && old != window) old->Editor().Repaint();
    if (window) window->Editor().Repaint();
}

// The user may know where the source is; Cancel leaves everything as it was.
void tavoDebugger::sourceNotFound(const DebugStop& stop) {
    static const char* filters[] = {"*", nullptr};
    std::string name = buildpaths::nameOf(stop.file);
    if (name.empty() || !tavoAskFile("Debug: Open Source File", filters, name, false)) return;
    name = tavoAbsolutePath(name);
    if (!tavoReadableFile(name)) {
        consoleMessage("Unable to open " + name + ".");
        return;
    }
    showStop(name, stop.line);
}

void tavoDebugger::consoleMessage(const std::string& text) {
    TheProject().sink.AddMessage(text);
}

void tavoDebugger::debugCommand(int id) {
    app.DebugCommand(TargetWindow(), id);
}

zuWindow* tavoDebugger::commandWindow() {
    return TargetWindow();
}

void tavoDebugger::tileConsole(int value) {
    if (app.consoleWindow) app.consoleWindow->DispatchCommand(cmdTileConsole, value, kindButton);
}

void tavoDebugger::debuggerClosed() {
    app.debugWindow = nullptr;
    SetCurrentLine(nullptr, 0);
    if (app.prefs.tileState && app.consoleWindow && !app.exiting)
        app.consoleWindow->DispatchCommand(cmdTileConsole, 1, kindButton);
}

bool tavoDebugger::askProgram(std::string& program) {
    tavoProjectState& p = TheProject();
    std::string folder = p.ProjectFolder().empty() ? tavoResolveIn("", ".") : p.ProjectFolder();
    zuRunDialog dialog(app.Frame(), p.sink, *p.terminal, folder);
    std::string chosen;
    if (dialog.AskProgramToDebug(program, chosen) == zuIdCancel || chosen.empty()) return false;
    // A relative name is the program in the project's folder, where the debugger runs.
    std::string inFolder = tavoResolveIn(folder, chosen);
    program = tavoReadableFile(inFolder) ? inFolder : chosen;
    return true;
}

void tavoDebugger::notice(const std::string& title, const std::string& text) {
    zuTheDialogHost().Notice(title.c_str(), text.c_str());
}

// ---- The commands' host

DebugSession* tavoDebugger::session() {
    return app.debugWindow ? &app.debugWindow->Session() : nullptr;
}

void tavoDebugger::closeDebugger() {
    if (app.debugWindow) app.CloseWindow(app.debugWindow);
}

// Only named files count: a new window's text cannot be remade into the program, and saving it
// would ask for a name every time the debugger is used.
bool tavoDebugger::unsavedChanges() {
    for (tavoCmdWindow* w : app.IdeWindows())
        if (w != app.consoleWindow && !w->FileName().empty() && w->Editor().state.changeCount > 0)
            return true;
    return false;
}

void tavoDebugger::saveAll() {
    for (tavoCmdWindow* w : app.IdeWindows())
        if (w != app.consoleWindow) w->DispatchCommand(cmdSave, 1, kindButton);
}

void tavoDebugger::beep() {
    plat::beep();
}
