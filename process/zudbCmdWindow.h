// The debugger window: the transcript of a debugger session with the IDE's menus and bars, its
// palette of commands, and StartDebugger, which opens it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "process/DebugCommand.h"
#include "process/DebugSession.h"
#include "zu/app/zuTimer.h"
#include "zu/tables/MenuTable.h"
#include "zu/tables/StatusTable.h"
#include "zu/textedit/zuTextEditor.h"
#include "zu/window/zuWindow.h"

class BreakpointTable;
class debugPalette;
class zuTextGridCanvas;

// The status fields of the window, as the IDE windows have them.
enum zudbField { zudbPositionField = 4001, zudbModeField = 4002, zudbMessageField = 4004 };

// What the IDE does for the debugger window.
class zudbIde {
public:
    virtual ~zudbIde() = default;
    // The program stopped at the line of the source file (an absolute name): open or find its
    // window, go to the line, make it the current debug location (the old one repainted), centre
    // it, and bring the windows forward. Never called from inside itself.
    virtual void showStop(const std::string& file, int line) = 0;
    // The stop names a source that is not there (jdb: relative to the source roots): the IDE
    // may ask for it with the "Debug: Open Source File" dialog.
    virtual void sourceNotFound(const DebugStop&) {}
    // A line for the console.
    virtual void consoleMessage(const std::string&) {}
    // A palette button was pressed: DebugCommand on the most recently active IDE window.
    virtual void debugCommand(int id) = 0;
    // Where the window's other commands go: the most recently active IDE window other than the
    // console, else the console; none leaves them to the window itself.
    virtual zuWindow* commandWindow() { return nullptr; }
    // "Tile Console" was toggled in this window's tool bar.
    virtual void tileConsole(int) {}
    // The window is closing: debugWindow becomes none, the current debug location is cleared.
    virtual void debuggerClosed() {}
    // StartDebugger's questions and notices.
    virtual bool askProgram(std::string&) { return false; }
    virtual void notice(const std::string& title, const std::string& text) = 0;
};

// The window's tables; the IDE gives its own windows' menu bar, tool bar and status bar, so that
// the debugger window offers the same items. A null table takes the window's own.
struct zudbTables {
    const MenuSpec* menuBar = nullptr;
    const CommandObject* toolBar = nullptr;
    const StatusSpec* statusBar = nullptr;
    static const MenuSpec defaultMenuBar[];
    static const CommandObject defaultToolBar[];
    static const StatusSpec defaultStatusBar[];
};

// The transcript pane: the session's text, drawn once per round of output.
class zudbTranscript : public zuTextEditor, public DebugTranscript {
public:
    zudbTranscript(zuTextEdParent* parent);
    void AppendText(std::string_view text) override;
    void NewLine() override;
    void EraseLastChar() override;
    int VisibleColumns() const override;
    void RoundDone() override;
};

struct zudbTranscriptHolder {
    std::unique_ptr<zudbTranscript> transcript;
};

class zudbCmdWindow : private zudbTranscriptHolder, public zuCmdWindow, private DebugHost {
public:
    static constexpr const char* title = "Debug info";
    zudbCmdWindow(zudbIde& ide, BreakpointTable& breakpoints, int columns = 80, int rows = 8);
    ~zudbCmdWindow() override;

    // Adds the menu bar, the tool bar, the status bar (with its debugger texts) and the
    // transcript, once the window is registered.
    void Build(const zudbTables& tables = zudbTables());

    void KeyIn(unsigned key, int shift) override;
    int DispatchCommand(int id, int value, int kind) override;
    // The window closes: the session ends (quit, then everything the debugger started), the
    // palettes go, the IDE forgets the window.
    void ReleaseFrameChild() override;

    DebugSession& Session() { return session; }
    zudbTranscript& Transcript() { return *transcript; }
    debugPalette* GdbPalette() const { return gdbPalette.get(); }
    debugPalette* JdbPalette() const { return jdbPalette.get(); }
    // Shows again the palettes of this window that were put away.
    void ShowPalettes();
    zuTimer& PollTimer() { return timer; }

private:
    class dbAuxTimer : public zuTimer {
    public:
        explicit dbAuxTimer(zudbCmdWindow& w) : window(w) {}
        void TimerTick() override { window.DispatchCommand(cmdPollDebugger, 0, 0); }

    private:
        zudbCmdWindow& window;
    };

    void startTimer(int periodMs) override { timer.Start(periodMs); }
    void stopTimer() override { timer.Stop(); }
    void showStop(const std::string& file, int line) override { ide.showStop(file, line); }
    void sourceNotFound(const DebugStop& s) override { ide.sourceNotFound(s); }
    void consoleMessage(const std::string& text) override { ide.consoleMessage(text); }
    void sessionStarted(DebuggerKind kind) override;
    void PlacePalette(debugPalette& palette);

    zudbIde& ide;
    DebugSession session;
    dbAuxTimer timer{*this};
    zuTextGridCanvas* view = nullptr;
    std::unique_ptr<debugPalette> gdbPalette, jdbPalette;
    std::unique_ptr<zuStatusBarTable> statusTable;
    int columns, rows;
    bool closed = false;
};

// What Start Debugger runs.
struct DebugStartRequest {
    std::string program;   // the program, or the Java source or class; empty: asked for
    std::string debugger;  // the debugger command
    std::string arguments; // the project's debugger switches
    // The Borland family runs its own debugger td32 as a program of its own.
    bool borland = false;
    std::string ccPath;
    // For jdb: where it runs and where its stop reports are looked up (see DebugLaunch).
    std::string folder;
    std::vector<std::string> sourceRoots;
};

struct JavaLayout;
// Fills the request for the top source of a Java program: jdb runs where java runs it (the root
// of the class files), the program is the source (which stands for the class it declares), and
// stop reports are looked up under the source root. A class path set in the project goes to jdb
// with "." before it.
void useJavaLayout(DebugStartRequest& request, const JavaLayout& layout,
                   const std::string& classPath);

// Start Debugger. When a debugger window exists it comes forward with its palette; the "No
// Debugger" notice for an empty debugger; td32 for Borland (a console line when it cannot
// start); otherwise the debugger window, registered with the application, and its session. A
// Java source is debugged with jdb, whatever debugger the request names. The window, or none.
zudbCmdWindow* StartDebugger(zudbIde& ide, BreakpointTable& breakpoints, zudbCmdWindow* existing,
                             DebugStartRequest request, const zudbTables& tables = zudbTables());
