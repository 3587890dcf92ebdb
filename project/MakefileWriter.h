// Lays out the makefile of a C/C++ project: GNU make with the gcc family, or Borland make.
#pragma once
#include <string>
#include <vector>

#include "project/CppProject.h"

class DependencySource;

// Works on its own copy of the project, so that what the user does while the compiler runs
// (events are handled between two sources) cannot change the list being walked.
class MakefileWriter {
public:
    MakefileWriter(const CppProject& project, const std::string& ccPath);

    // Reports every name the makefile could not hold and every two sources that would make
    // the same object file. True when there is none.
    bool namesAreWritable(MessageSink* sink) const;
    // The whole makefile; stamp is the time and date for its header. The gcc dialect asks deps
    // for each compiled source's rule.
    std::string text(const std::string& stamp, DependencySource& deps);
    // The compiler's dependency lines, in source order.
    const std::vector<std::string>& dependencyLines() const { return depLines; }
    // The host asked for the generation to stop; the text is then unfinished.
    bool wasStopped() const { return stopped; }

private:
    // A source's rule as the compiler gave it, or empty when its analysis failed.
    struct Rule {
        std::string source;
        std::vector<std::string> lines;
    };

    void put(const std::string& line);
    void header(const std::string& stamp);
    void gccDefines();
    void borlandDefines();
    void sharedVariables();
    void folderBlock(const char* name, const char* flag, const StringSlots& dirs);
    void continuedList(const std::string& head, const std::vector<std::string>& items);
    void targets();
    void gccLinkRule();
    void gccSourceRules(DependencySource& deps);
    void gccCompiledRule(const Rule& rule);
    bool stopWanted();
    void borlandLinkRule();
    void borlandLibraryRule();
    void borlandProgramRule();
    void borlandSourceRules();
    std::string recipeFor(const std::string& source) const;
    std::string sourceName(const std::string& source) const;
    std::string objectName(const std::string& source) const;
    std::string dirSep() const { return borland ? "\\" : "/"; }
    std::string nameOf(const std::string& name) const;

    CppProject p;
    std::string ccPath;
    bool borland;
    std::string out;
    std::vector<std::string> depLines;
    std::string resources; // the Borland resource objects, for the link's response file
    bool stopped = false;
};
