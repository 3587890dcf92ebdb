// What the IDE does for the debugger: the debugger window's questions and reports (stops shown
// in the source windows with the current-line mark), the debugger commands' host, and the
// breakpoint marks of the source editors.
#pragma once
#include <string>

#include "process/DebugCommand.h"
#include "process/zudbCmdWindow.h"

class tavoApp;
class tavoCmdWindow;

class tavoDebugger : public zudbIde, public DebugCommandHost {
public:
    // Shows the application's breakpoints in every source editor and lets the editors move them.
    explicit tavoDebugger(tavoApp& app);
    ~tavoDebugger() override;
    tavoDebugger(const tavoDebugger&) = delete;
    tavoDebugger& operator=(const tavoDebugger&) = delete;

    // Start Debugger (Shift+F5): every window saved, then the program, debugger and arguments
    // chosen from the makefile, the project and the preferences.
    void StartFromMenu();
    void Start(const DebugStartRequest& request);
    // The debugger command id on the window whose file, cursor line and highlight it refers to.
    int Command(tavoCmdWindow* window, int id);
    // What Start Debugger runs for the open project or the chosen makefile now.
    DebugStartRequest RequestForProject() const;
    // The IDE window the debugger's commands refer to: the most recently active window other
    // than the console, else the console.
    tavoCmdWindow* TargetWindow() const;

    // zudbIde
    void showStop(const std::string& file, int line) override;
    void sourceNotFound(const DebugStop& stop) override;
    void consoleMessage(const std::string& text) override;
    void debugCommand(int id) override;
    zuWindow* commandWindow() override;
    void tileConsole(int value) override;
    void debuggerClosed() override;
    bool askProgram(std::string& program) override;
    void notice(const std::string& title, const std::string& text) override;

    // DebugCommandHost
    DebugSession* session() override;
    void closeDebugger() override;
    bool unsavedChanges() override;
    void saveAll() override;
    void beep() override;

private:
    void SetCurrentLine(tavoCmdWindow* window, int line);
    tavoCmdWindow* WindowForStop(const std::string& file);

    tavoApp& app;
};
