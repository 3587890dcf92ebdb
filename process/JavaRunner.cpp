// The Java runner: class-file clean-up, the compiler's command line and output, the program.
#include "process/JavaRunner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/os/CommandLine.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "process/BuildPaths.h"
#include "process/BuildSettings.h"
#include "process/JavaLayout.h"
#include "process/JavaRunSettings.h"
#include "process/MessageSink.h"
#include "process/ProgramLauncher.h"
#include "process/RunnerHost.h"

namespace {

// Compiles the top Java file as a polled child process and starts the compiled program as a
// separate run. compileJava deletes old class files, starts the compiler, sets busy and starts the
// host's timer; each poll then moves output to the message window until finish or an abort closes
// the run through endRun. busy ties these together: it refuses a second compile and gates poll.
// Running a program goes from runJava through interpreterCommand to launch and touches neither
// busy nor the timer. Command lines and working folders both come from javaLayoutFor, so they must
// be worked out from the same project and file.
constexpr size_t javaLineLimit = 999;

// A class path as Linux's tools read it: a project written on Windows separates entries by ';'.
std::string classPathOf(const JavaRunSettings& p) {
    std::string cp = JavaRunSettings::isSet(p.classPath) ? p.classPath : std::string();
    std::replace(cp.begin(), cp.end(), ';', ':');
    return cp;
}

std::string withClassPath(const std::string& first, const JavaRunSettings& p) {
    std::string cp = classPathOf(p);
    // No ':' is added for an empty path, because Java reads an empty entry as the current folder.
    // With first "." and "a.jar;b.jar" the result is ".:a.jar:b.jar".
    return cp.empty() ? first : first + ":" + cp;
}

bool endsWith(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    // The length test must come first: for a shorter string s.size() - n would wrap round and
    // compare would throw.
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool isApplet(const JavaRunSettings& p) {
    return JavaRunSettings::isSet(p.appletHtml);
}

// The old windowed interpreter is the plain one here.
std::string interpreterOf(const JavaRunSettings& p) {
    return p.interpreter == "javaw" ? std::string("java") : p.interpreter;
}

} // namespace

JavaRunner::JavaRunner(MessageSink& sink, BuildSettings& s, RunnerHost& h, ProgramLauncher* l)
    : messageWindow(sink), settings(s), host(h), launcher(l),
      output(BuildOutput::Marking::always, javaLineLimit) {}

JavaRunner::~JavaRunner() {
    // Stops the ticks of a compile still under way, so that the timer does not call poll on a
    // destroyed runner.
    if (busy) host.stopTimer();
}

std::string JavaRunner::compilerCommand(const JavaRunSettings& p, const std::string& file) const {
    JavaLayout l = javaLayoutFor(p, file, std::string());
    std::string line = plat::quoteWord(p.compiler);
    // The class folder leads the class path, so classes compiled earlier are found there. With
    // classDir "out" and class path "a.jar" this gives "out:a.jar", and -d below names the same
    // "out".
    line += " -classpath " + plat::quoteWord(withClassPath(p.classDirSet() ? p.classDir : ".", p));
    for (const std::string& option : p.compilerOptions)
        line += " " + option;
    // Without -d, javac writes each class file beside its source.
    if (p.classDirSet()) line += " -d " + plat::quoteWord(p.classDir);
    line += " -sourcepath " + plat::quoteWord(l.sourceRoot);
    return line + " " + plat::quoteWord(l.source);
}

int JavaRunner::compileJava(const JavaRunSettings& p) {
    if (settings.makefileName.empty()) {
        messageWindow.Notice("No Java File specified. Use Select Makefile or Open Project first.");
        return 0;
    }
    // Tested before anything is deleted or reset: a second call must not remove class files the
    // running compiler is writing, nor reuse its process and output.
    if (busy) {
        messageWindow.AddMessage("The Java compiler is already running.");
        return 0;
    }
    host.showMessageWindow(true);
    messageWindow.SetMessageLanguage(5);
    JavaLayout l = javaLayoutFor(p, settings.makefileName, std::string());
    std::string line = compilerCommand(p, settings.makefileName);
    // Has to precede process.start, or it could delete classes javac has just written.
    removeOldClasses(l.classFolder);
    messageWindow.AddMessage("Running Java compiler, please wait...");
    messageWindow.AddMessage(line);
    output.reset();
    // stopJava sets this flag even when nothing runs; left set, it would kill the new compiler on
    // its first tick.
    abortRequested = false;
    ChildOptions options;
    options.folder = l.folder;
    // On failure busy is still false and the timer has not been started, so only the message
    // window needs to be put back.
    if (!process.start(line.c_str(), options)) {
        messageWindow.AddMessage("Unable to create java compiler process....");
        messageWindow.AddMessage(line);
        host.showMessageWindow(false);
        return -1;
    }
    busy = true;
    host.startTimer(pollMillis);
    return 1;
}

void JavaRunner::removeOldClasses(const std::string& folder) {
    // Deleted here, before javac starts, and only regular files directly in the folder whose
    // names end in ".class": no shell, no recursion, and nothing a link leads to.
    std::vector<std::string> names;
    // A folder that cannot be listed ends the clean-up without a message, and the compile goes on.
    if (!plat::regularFilesIn(folder, names)) return;
    for (const std::string& name : names) {
        // Nested classes such as "Main$Inner.class" match too, as do classes built from other
        // sources in this folder.
        if (!endsWith(name, ".class")) continue;
        std::string path = buildpaths::join(folder, name);
        if (!plat::removeFile(path))
            messageWindow.AddMessage("Unable to delete " + path + ": " + std::strerror(errno));
    }
}

void JavaRunner::poll() {
    // inPoll turns away a nested call, should the host let events run while a line is being shown.
    if (inPoll || !busy) return;
    inPoll = true;
    output.drain(process, messageWindow, tickBytes, std::chrono::milliseconds(tickMillis));
    // Checked before isRunning, so a stop that meets a compiler already ended is still reported as
    // aborted.
    if (abortRequested) {
        process.kill(99);
        abortRequested = false;
        messageWindow.AddMessage("---- Java Aborted ----");
        endRun();
    } else if (!process.isRunning()) {
        finish();
    }
    inPoll = false;
}

void JavaRunner::finish() {
    // Collects what was still in the pipe when the end was seen; it must come before endRun
    // releases the output.
    output.drainAfterEnd(process, messageWindow);
    // A signal adds its own line; the closing line below depends on exitCode alone.
    if (process.exitSignal != 0) {
        messageWindow.AddMessage("The Java compiler was ended by signal " +
                                 std::to_string(process.exitSignal) + " (" +
                                 strsignal(process.exitSignal) + ").");
    }
    if (process.exitCode != 0)
        messageWindow.AddMessage("---- Java had errors. Right click error line to open file.");
    else
        messageWindow.AddMessage("---- Java finished ----");
    endRun();
}

void JavaRunner::endRun() {
    host.stopTimer();
    process.releaseOutput();
    // Lets the next compileJava start and makes outputFd() answer -1.
    busy = false;
    host.showMessageWindow(false);
}

std::string JavaRunner::interpreterCommand(const JavaRunSettings& p,
                                           const std::string& file) const {
    std::string line = isApplet(p) ? "appletviewer" : plat::quoteWord(interpreterOf(p));
    // "." and relative class path entries are read from the folder the program starts in, which is
    // why runJava passes runFolder to launch.
    if (!isApplet(p)) line += " -cp " + plat::quoteWord(withClassPath(".", p));
    for (const std::string& option : p.interpreterOptions)
        line += " " + option;
    // The viewer gets the page's bare name because it starts in the folder worked out for that
    // page; java gets the full class name, such as "com.acme.App" for App.java in package
    // com.acme.
    std::string name = isApplet(p) ? buildpaths::nameOf(p.appletHtml)
                                   : javaLayoutFor(p, file, std::string()).className;
    return line + " " + plat::quoteWord(name);
}

int JavaRunner::runJava(const JavaRunSettings& p) {
    bool current = settings.makefileName.find(".java") != std::string::npos;
    return runJava(p, current ? settings.makefileName : p.topJavaFile);
}

int JavaRunner::runJava(const JavaRunSettings& p, const std::string& file) {
    std::string line = interpreterCommand(p, file);
    // An applet page is found beside the classes, where the viewer runs.
    JavaLayout l = javaLayoutFor(p, isApplet(p) ? p.appletHtml : file, std::string());
    messageWindow.AddMessage("Starting Java interpreter...");
    messageWindow.AddMessage(line);
    // Compares the mapped name, so "javaw" counts as "java" here.
    bool console = !isApplet(p) && interpreterOf(p) == "java";
    bool started = launch(line, l.runFolder, console);
    if (!started) {
        std::string program = isApplet(p) ? std::string("appletviewer") : interpreterOf(p);
        messageWindow.AddMessage("Unable to start " + program + ".");
    }
    messageWindow.AddMessage("--------");
    return started ? 1 : 0;
}

bool JavaRunner::launch(const std::string& line, const std::string& folder, bool console) {
    // The console launcher takes separate words, so the line is split again; the quoting done in
    // interpreterCommand keeps a name with blanks in one piece.
    if (console && launcher)
        return launcher->runInConsole(plat::splitCommandLine(line, folder), folder);
    ChildOptions options;
    options.folder = folder;
    // The user's program runs in the user's environment, not in the parsers' locale.
    options.cLocale = false;
    return runCommandWith(line.c_str(), nullptr, nullptr, false, options) == 0;
}
