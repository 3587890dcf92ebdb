// The header dependencies of one source, as the real compiler prints them with -MM.
#pragma once
#include <string>
#include <vector>

#include "project/DependencySource.h"

class CppProject;
class MessageSink;
class ProjectHost;

// Runs the compiler in the project's folder and waits for it, within a time and an output
// limit, with the window's events handled meanwhile. Its standard output and error output go to the
// capture files "tavotmp0.ttm" and "tavotmp1.ttm" in the process's private folder, where no other
// user can plant or read them; both are gone after every run.
class CompilerDependencies : public DependencySource {
public:
    // host, when given, handles the window's events while the compiler runs and may stop it.
    CompilerDependencies(const std::string& projectFolder, MessageSink* sink,
                         ProjectHost* host = nullptr);

    bool dependencies(const std::string& source, const std::string& commandLine,
                      std::vector<std::string>& lines) override;

    // The compiler's command line for source: the include folders (with $(HOMEZU) replaced,
    // since the compiler knows no make variables), the flags and the defines, as the makefile
    // compiles with them, then -MM and the source.
    static std::string commandFor(const CppProject& project, const std::string& source,
                                  const std::string& compiler);

    // A compiler that runs longer is taken to hang and ended; one that prints more is ended
    // and its source gets the project's plain rule.
    int timeLimitSeconds = 60;
    long long outputLimitBytes = 16ll << 20;

private:
    bool keepWaiting();
    void reportLimit(int end, const std::string& commandLine);
    void reportFailure(const std::string& commandLine, const std::string& errorFile);
    void report(const std::string& line);

    std::string folder;
    MessageSink* sink;
    ProjectHost* host;
};
