// Running the compiler's dependency analysis of one source.
#include "project/CompilerDependencies.h"

#include <cerrno>
#include <cstring>

#include "platform/os/CommandLine.h"
#include "platform/os/Files.h"
#include "platform/os/PrivateFolder.h"
#include "process/ChildProcess.h"
#include "process/MessageSink.h"
#include "project/CppProject.h"
#include "project/MakefileNames.h"
#include "project/ProjectHost.h"
#include "project/ProjectLineReader.h"

namespace {

// A compiler's line is never near this long; the bound only keeps a runaway output in check.
constexpr size_t longestLine = 1 << 20;

const char* const failureLines[] = {
    "* Build of Makefile failed! Possible causes include:",
    "  1. Missing header or source files or include paths.",
    "  2. Changing directory structure or moving files.",
    "  3. Moving the Tavo project file to a new directory.",
    "--------------",
};

// Names go in as literal words: whatever they hold, the splitter gives them back as they are
// and never globs them.
std::string includeSwitch(const CppProject& p, const std::string& dir) {
    // The slash is part of the search, but only the nine characters of "$(HOMEZU)" are skipped, so
    // it stays as the joint: "$(HOMEZU)/include" with homeZu "/usr/local/zu" becomes
    // "-I/usr/local/zu/include".
    size_t at = dir.find("$(HOMEZU)/");
    if (at == std::string::npos) return " " + plat::quoteWord("-I" + dir);
    return " " + plat::quoteWord("-I" + p.homeZu + dir.substr(at + std::strlen("$(HOMEZU)")));
}

// Every line of the file, or false when it cannot be read whole.
bool readLines(const std::string& path, std::vector<std::string>& lines) {
    plat::FileReader file;
    if (!file.open(path)) return false;
    ProjectLineReader in(file, longestLine);
    std::string line;
    while (in.next(line))
        lines.push_back(line);
    // False can come with lines partly filled: what was read before the damage stays in, and
    // reportFailure still shows it.
    return !in.damaged();
}

} // namespace

CompilerDependencies::CompilerDependencies(const std::string& projectFolder, MessageSink* s,
                                           ProjectHost* h)
    : folder(projectFolder), sink(s), host(h) {}

bool CompilerDependencies::keepWaiting() {
    if (!host) return true;
    // Events are handled before the question is asked, so a stop requested during them already
    // counts in this call.
    host->ProcessPendingEvents();
    return !host->StopRequested();
}

std::string CompilerDependencies::commandFor(const CppProject& p, const std::string& source,
                                             const std::string& compiler) {
    std::string cmd = compiler;
    for (const std::string& dir : p.includeDirs.items())
        cmd += includeSwitch(p, dir);
    // Flags and defines go in unquoted, since one text may hold several words: "-O -Wall" has to
    // reach the compiler as two.
    cmd += " " + p.cFlags;
    // The defines decide which headers a source includes, as they do when it is compiled.
    for (const std::string& d : p.defines.items())
        cmd += " " + d;
    return cmd + " -MM " + plat::quoteWord(makenames::asWord(makenames::skipLeadingEquals(source)));
}

void CompilerDependencies::report(const std::string& line) {
    if (sink) sink->AddMessage(line);
}

// The source's name is not needed here, as the command line already holds it. lines is added to
// only on success; after a failure it is as the caller passed it.
bool CompilerDependencies::dependencies(const std::string&, const std::string& commandLine,
                                        std::vector<std::string>& lines) {
    const std::string& scratch = plat::privateFolder();
    if (scratch.empty()) {
        report(commandLine);
        report("ERROR - no private folder for the compiler's output: " +
               std::string(std::strerror(errno)));
        return false;
    }
    std::string out = scratch + "/tavotmp0.ttm", err = scratch + "/tavotmp1.ttm";
    // The names are the same for every run, so leftovers go first; otherwise old error messages
    // could be shown as this run's when the compiler never starts.
    plat::removeFile(out);
    plat::removeFile(err);
    ChildOptions options;
    options.folder = folder;
    RunLimits limits{timeLimitSeconds, outputLimitBytes, [this] { return keepWaiting(); }};
    RunOutcome run =
        runCommandWatched(commandLine.c_str(), out.c_str(), err.c_str(), options, limits);
    std::vector<std::string> got;
    // The output is read only after a normal exit with code 0. Output that cannot be read whole
    // makes the run a failure too, so no partial dependency list is passed on.
    bool ok = run.end == RunOutcome::exited && run.exitCode == 0 && readLines(out, got);
    // The error file has to stay a little longer: reportFailure reads it and then removes it
    // itself.
    plat::removeFile(out);
    if (run.end == RunOutcome::timedOut || run.end == RunOutcome::tooMuchOutput ||
        run.end == RunOutcome::stopped) {
        plat::removeFile(err);
        reportLimit(run.end, commandLine);
        return false;
    }
    if (!ok) {
        reportFailure(commandLine, err);
        return false;
    }
    plat::removeFile(err);
    for (std::string& line : got)
        if (!line.empty()) lines.push_back(std::move(line));
    return true;
}

void CompilerDependencies::reportLimit(int end, const std::string& commandLine) {
    if (end == RunOutcome::stopped) return; // the generation as a whole says so
    // The compiler is the text up to the first blank: "g++ -O -MM a.cpp" gives "g++". Without a
    // blank, find returns npos and the whole line is taken.
    std::string compiler = commandLine.substr(0, commandLine.find(' '));
    report(commandLine);
    if (end == RunOutcome::timedOut)
        report("ERROR - the compiler " + compiler + " hung: it had not finished after " +
               std::to_string(timeLimitSeconds) + " s and was stopped.");
    else
        report("WARNING - the compiler " + compiler + " printed more than " +
               std::to_string(outputLimitBytes >> 20) +
               " MB and was stopped; the source gets the project's plain rule.");
}

void CompilerDependencies::reportFailure(const std::string& commandLine,
                                         const std::string& errorFile) {
    report(commandLine);
    std::vector<std::string> messages;
    // Messages cut short by damage are still worth showing. A readable but empty file gets the
    // list of causes as well; one that cannot be opened leaves just the command line.
    if (readLines(errorFile, messages) || !messages.empty()) {
        for (const std::string& m : messages)
            report(m);
        for (const char* l : failureLines)
            report(l);
    }
    plat::removeFile(errorFile);
}
