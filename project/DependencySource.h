// Where the makefile generator gets the header dependencies of one source.
#pragma once
#include <string>
#include <vector>

// The real one runs the compiler (CompilerDependencies); a stand-in serves measurements.
class DependencySource {
public:
    virtual ~DependencySource() = default;
    // Runs commandLine, the compiler's dependency analysis of source, and appends the rule
    // lines it printed to lines, leaving out empty ones. True when the compiler gave its rule;
    // false when it failed, after the failure has been reported.
    virtual bool dependencies(const std::string& source, const std::string& commandLine,
                              std::vector<std::string>& lines) = 0;
};
