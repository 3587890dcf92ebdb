// Compiling the top-level Java file with the project's compiler, and running the program.
#pragma once
#include <string>

#include "process/BuildOutput.h"
#include "process/ChildProcess.h"

class MessageSink;
class ProgramLauncher;
class RunnerHost;
struct BuildSettings;
struct JavaRunSettings;

// The compiler runs as a child drained by the host's timer, like make; every line it prints
// keeps the "  ! " prefix. The program runs detached: the IDE keeps no hold on it.
class JavaRunner {
public:
    // launcher may be null: "java" then runs without a terminal of its own.
    JavaRunner(MessageSink& messageWindow, BuildSettings& settings, RunnerHost& host,
               ProgramLauncher* launcher = nullptr);
    ~JavaRunner();
    JavaRunner(const JavaRunner&) = delete;
    JavaRunner& operator=(const JavaRunner&) = delete;

    // Compiles the IDE's current Java file (settings.makefileName, ".java" added when its name
    // holds none). 1 when the compiler started, 0 when nothing was started (no file, or a
    // compile still running), -1 when the compiler cannot be started.
    int compileJava(const JavaRunSettings& project);
    // The timer's tick; the host may call it early when outputFd() is readable.
    void poll();
    // Ends a running compile on the next tick.
    void stopJava() { abortRequested = true; }

    // Starts the interpreter (or the applet viewer) on the compiled top class of file, detached.
    // 1 when it started, 0 when it could not.
    int runJava(const JavaRunSettings& project, const std::string& file);
    // The same with the file Run project uses: the current Java file when the makefile name
    // holds ".java", otherwise the project's top file.
    int runJava(const JavaRunSettings& project);

    // The command lines compileJava and runJava start for this project and file.
    std::string compilerCommand(const JavaRunSettings& project, const std::string& file) const;
    std::string interpreterCommand(const JavaRunSettings& project, const std::string& file) const;

    bool isBusy() const { return busy; }
    int outputFd() const { return busy ? process.outputFd() : -1; }

    static constexpr size_t tickBytes = 4 * 1024 * 1024;
    static constexpr int tickMillis = 20;
    static constexpr int pollMillis = 300;

    ChildProcess process;
    bool abortRequested = false;

private:
    void removeOldClasses(const std::string& folder);
    void finish();
    void endRun();
    bool launch(const std::string& line, const std::string& folder, bool console);

    MessageSink& messageWindow;
    BuildSettings& settings;
    RunnerHost& host;
    ProgramLauncher* launcher;
    BuildOutput output;
    bool busy = false;
    bool inPoll = false;
};
