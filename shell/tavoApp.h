// The IDE's application object: start-up from the command line, the console, the window
// registry, exit with its save prompts, auto-save, dropped files and recovery copies.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "process/BreakpointTable.h"
#include "shell/tavoPrefs.h"
#include "zu/app/zuApp.h"
#include "zu/app/zuTimer.h"
#include "zu/draw/zuDrawTools.h"

class tavoCmdWindow;
class tavoDebugger;
class zudbCmdWindow;
struct DebugStartRequest;

class tavoApp : public zuApp {
public:
    static constexpr const char* appName = "Tavo - 2.00-b2/03Mar03";

    tavoApp();
    ~tavoApp() override;

    // The start routine: the options, the preferences, the console and the files of the
    // command line. Always 0.
    int StartUp(int argc, char** argv);

    bool CloseWindow(zuWindow* window) override;
    void Exit() override;
    zuWindow* RegisterWindow(zuWindow* window, const char* title, int cols, int rows,
                             zuAppWinInfo* winInfo) override;
    void OpenDroppedFile(const char* path) override;

    // A new file window, registered and shown; none when it could not be made.
    tavoCmdWindow* NewFileWindow();
    // The IDE windows, newest first; the console among them.
    std::vector<tavoCmdWindow*> IdeWindows() const;
    // The active IDE window: the active MDI child, else the newest.
    tavoCmdWindow* ActiveIdeWindow() const;

    // Preferences.
    bool ReadPreferences();
    // Writes the file; false, with a notice naming the file (unless quiet), when it cannot be
    // written.
    bool SavePreferences(bool quiet = false);
    // Copies the tab, wrap and brace settings into the editor engine.
    void ApplyEditorSettings();
    void SetAutoSave(int minutes);
    // Saves every changed named file window, unless a dialog is open or the IDE is exiting.
    void AutoSaveTick();
    // The makefile (or main Java file) that Build and Run use: a relative name is taken in the
    // project's folder (else the working folder), which becomes its folder; "" stays empty. A
    // name longer than 261 characters is refused with a message. Every window is told.
    void SetMakefileName(const std::string& name);
    // The debugger's commands (tavoDebugCommands.cpp): Start Debugger and the commands 168 to
    // 192 on the window whose file and cursor line they refer to.
    int DebugCommand(tavoCmdWindow* window, int id);
    // Opens the debugger window on the request's program (nothing when one is open).
    void StartDebugger(tavoCmdWindow* window, const DebugStartRequest& request);

    // The path of the preferences file now.
    std::string PreferencesPath() const;

    // Writes each changed window's text beside its file as "<name>.tavo-recover" (never over
    // an existing file) and notes where they went for the next start. The paths written.
    std::vector<std::string> WriteRecoveryCopies();
    // Preferences and recovery copies, for a display lost or a signal to end; then quits.
    void EmergencyExit();
    // Exit without the save prompts (a replay's end): preferences written, nothing saved.
    void ExitWithoutPrompts();

    tavoPrefs prefs;
    tavoCmdWindow* consoleWindow = nullptr;
    // The debugger window while a debugger runs, and the breakpoints of every source file.
    zudbCmdWindow* debugWindow = nullptr;
    BreakpointTable breakpoints;
    zuFont editorFont{1, 10};
    std::string makefileName;
    std::string prefsName = "Tavo";
    bool exiting = false;
    // Where the preferences file lives; empty takes the standard place for prefsName.
    std::string prefsPathOverride;

private:
    void FirstPass(int argc, char** argv);
    void CreateConsole();
    void SecondPass(int argc, char** argv);
    void OpenCommandLineFile(const std::string& path);
    void ReportRecoveredCopies();
    std::string RecoveryListPath() const;

    std::unique_ptr<zuTimer> autoSaveTimer;
    std::unique_ptr<tavoDebugger> debugger;
};

// The one IDE application; null before it is made.
tavoApp* TheTavoApp();
