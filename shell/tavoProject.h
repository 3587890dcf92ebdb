// The open project of the IDE: its file and kind, the one C/C++ and the one Java project, the
// build settings every runner reads, the menu states, and the console as the projects' and
// runners' message window.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "process/BuildSettings.h"
#include "process/JavaRunner.h"
#include "process/MakeRunner.h"
#include "process/MessageSink.h"
#include "process/RunnerHost.h"
#include "project/CppProject.h"
#include "project/JavaProject.h"
#include "project/ProjectHost.h"
#include "shell/CtagsRunner.h"

class tavoApp;
class tavoCmdWindow;
class tavoTerminal;

enum tavoProjectKind { projectNone = 100, projectCpp = 101, projectJava = 102 };

// The rows of the menu-state table: which project and build commands are enabled.
enum class tavoMenuState { start, cppProject, javaProject, notValid, makefileChosen, javaChosen };
void tavoSetMenuState(tavoMenuState state);

// The longest project file, makefile and program name the IDE keeps: longer ones are refused,
// never cut.
constexpr size_t tavoMaxPath = 261;

// What the project and runner code report through: lines in the console, notices, questions.
class tavoConsoleSink : public MessageSink, public ProjectHost {
public:
    void AddMessage(const std::string& line) override;
    void ClearMessages() override;
    void SetMessageLanguage(int language) override;
    void Notice(const std::string& text) override;
    bool MayReplaceFile(const std::string& file) override;
    void ProcessPendingEvents() override;
    void ProjectBusy(bool busy) override;

    // While held, lines are kept and then appended at once by Flush: a runner's tick may bring
    // thousands of lines, most of which the console's trimming would drop again.
    void Hold() { held = true; }
    void Flush();

private:
    bool held = false;
    std::vector<std::string> pending;
};

// A runner's timer and the watch on its output: output is shown as soon as it arrives, and the
// 300 ms tick sees the program's end. poll is the runner's own tick; outputFd says what to watch.
class tavoRunnerHost : public RunnerHost {
public:
    tavoRunnerHost(std::function<void()> poll, std::function<int()> outputFd);
    ~tavoRunnerHost() override;
    void startTimer(int periodMs) override;
    void stopTimer() override;
    void showMessageWindow(bool running) override;

private:
    void Tick();
    void FollowOutput();

    std::function<void()> poll;
    std::function<int()> outputFd;
    unsigned timer = 0;
    unsigned watch = 0;
    int watchedFd = -1;
};

// The process-wide project state. Made with the first call for an application and dropped
// with it.
struct tavoProjectState {
    tavoProjectState();
    ~tavoProjectState();

    std::string projectFileName; // "" when none is open
    int projectKind = projectNone;
    CppProject cppProject;
    JavaProject javaProject;
    // The Java project as it was read or last written, to write it back only when it changed.
    std::string javaSaved;
    std::string lastMakeTarget;
    BuildSettings settings;
    tavoConsoleSink sink;
    std::unique_ptr<tavoRunnerHost> javaHost;
    std::unique_ptr<JavaRunner> javaRunner;
    std::unique_ptr<tavoRunnerHost> ctagsHost;
    std::unique_ptr<CtagsRunner> ctagsRunner;
    std::unique_ptr<tavoTerminal> terminal;

    // The folder of the project file ("" without a project).
    std::string ProjectFolder() const;
    // The Java project's top file in its folder, ".java" added when its name has none, as the
    // IDE's makefile name: the title, the menus and the runners all tell a Java file by it.
    std::string JavaMainFile() const;
    // Makes the project's folder the working folder; nothing without a project.
    void ChangeToProjectFolder() const;
    // Writes the open project back (the C/C++ one when changed, the Java one when it differs
    // from its file), then sets the kind to none. The name stays until it is replaced.
    void WriteBack();
    // Writes the Java project now; true when written.
    bool WriteJava();
    // Takes the Java project as it is now as the text of its file.
    void RememberJava();
    // The preferences and the makefile name the runners read, copied in; and what a runner
    // changed (the make program) copied back.
    void SyncSettingsIn();
    void SyncSettingsOut();
};

// A window's make runner with its timer and output watch.
struct tavoWindowBuild {
    tavoWindowBuild();
    ~tavoWindowBuild();
    std::unique_ptr<tavoRunnerHost> host;
    std::unique_ptr<MakeRunner> runner;
};

tavoProjectState& TheProject();
// Drops the state of the application that is ending.
void tavoDropProject();

// Whether a debugger session runs now (F5 then goes to the debugger).
bool tavoDebuggerRunning();

// The console's title: the project, the makefile or main Java file, or "Tavo Console".
std::string tavoConsoleTitle();

// The user's answers: 1 Yes, 0 No, -1 Cancel; a file name (false for Cancel), the name given
// holding the initial one. Tests answer them through tavoSetUserAnswers.
int tavoAskYesNo(const std::string& question);
bool tavoAskFile(const char* prompt, const char** filters, std::string& name, bool save);

// name made absolute against folder (the working folder when folder is empty).
std::string tavoResolveIn(const std::string& folder, const std::string& name);
// Whether path lies inside folder (both absolute; links in existing parts resolved).
bool tavoInsideFolder(const std::string& path, const std::string& folder);
