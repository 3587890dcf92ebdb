// The C/C++ project: sources, libraries, paths, defines, flags and make options.
#pragma once
#include <string>
#include <vector>

#include "project/NewProjectChoices.h"
#include "project/StringSlots.h"

class DependencySource;
class MessageSink;
class ProjectHost;
class ProjectLineReader;

// One object lives for the whole run and is reused after reset for every C/C++ project opened
// or created. Relative paths in it are relative to the folder of the project file, whose path
// the application holds and passes in. A project whose compilerName is "BCC32" is a Borland
// project; every other name is the gcc family.
class CppProject {
public:
    CppProject();

    // Empties everything, then sets the defaults of a new project; `changed` becomes false.
    void reset();
    // Sets the fields from the new-project choices, on a project that has just been reset.
    void applyNewProjectChoices(const NewProjectChoices& choices);

    // Each adds one entry unless it is empty, already present or the list is full; true when
    // it was added (and `changed` set). A source outside the project's folder also adds its
    // folder as an include folder.
    bool addSourceFile(const std::string& path, const std::string& projectFile);
    bool addIncludeDir(const std::string& path);
    bool addLibraryFile(const std::string& path);

    bool isBorland() const { return compilerName == "BCC32"; }
    // '/' becomes '\' in a Borland project, '\' becomes '/' in any other.
    std::string fixSeparators(const std::string& path) const;
    // The folder of `to` seen from the folder of `from` (both file paths): ".", "./sub",
    // "../lib" and so on; `to`'s folder unchanged when the two have nothing in common.
    std::string makeRelativePath(const std::string& from, const std::string& to) const;

    // Fills the project from a project file. 1 when it is a valid C/C++ project file. 0 when it
    // cannot be read (the project is untouched) or is not valid (what was read before the fault
    // stays; `changed` is cleared so that nothing is written back over the file). Reading never
    // runs anything and never writes the makefile.
    int readProjectFile(const std::string& path);
    // The same over the bytes of a file already in memory; fileName is used in messages.
    int readProjectText(const char* data, size_t len, const std::string& fileName);

    // When `changed`: writes the project file at nameForWriting(path), replacing the old one
    // only once the new one is complete, then the makefile, and clears `changed`. A failure is
    // reported as "ERROR - cannot write <file>: <reason>" and leaves `changed` set. 1 when the
    // project file is saved (or nothing had changed), 0 when it is not.
    int writeProjectFile(const std::string& path);
    // The text writeProjectFile writes. Values and entries are first made writable: line
    // breaks taken out, leading blanks of list entries taken off, over-long texts cut, so that
    // reading the file gives back exactly what the project holds.
    std::string fileText();
    // ".tpj" is added when the last component of path holds no '.'. The IDE keeps this name.
    static std::string nameForWriting(const std::string& path);

    // Generates the makefile for the project file's folder. 1 when it is written and
    // "... - Makefile saved." shown; 0 when it is refused or cannot be written, with the reason
    // in the message window.
    int writeMakefile(const std::string& projectFile);
    // The absolute name of the makefile of the project stored at projectFile.
    std::string makefilePath(const std::string& projectFile) const;
    // Whether the makefile is missing or not newer than the project file; the IDE regenerates
    // it then, on Make or Rebuild Makefile only.
    bool makefileNeedsRebuild(const std::string& projectFile) const;
    // True while writeMakefile runs; a second generation is refused meanwhile.
    bool busy() const { return generating; }

    // Stored in the project file, in file order.
    std::string ctagsArgs;
    std::string debugSwitches;
    std::string makefileName;
    StringSlots userMakefileOptions{256};
    std::string homeZu;
    std::string targetFile;
    StringSlots sourceFiles{1000};
    std::string compilerName;
    StringSlots includeDirs{128};
    StringSlots libraryDirs{128};
    StringSlots definesPool{256};
    StringSlots defines{256};
    std::string cFlags;
    std::string linkerFlags;
    std::string srcDir;
    std::string objDir;
    std::string binDir;
    StringSlots userTargets{1000};
    StringSlots libraryFiles{256};

    // Not stored: the compiler's dependency lines of the last generation (as many as it
    // printed), section 1 as read, and whether the project differs from its file.
    std::vector<std::string> dependencyLines;
    StringSlots projectOptionLines{128};
    bool changed = false;

    // Set by the application: where messages go, whom to ask, and the Borland compiler root.
    MessageSink* messageWindow = nullptr;
    ProjectHost* host = nullptr;
    std::string ccPath;
    // What gives the header dependencies of each source; null means the real compiler, run in
    // the project's folder.
    DependencySource* dependencySource = nullptr;

private:
    void clearFields();
    void report(const std::string& line) const;
    void normaliseForWriting();
    void fixPathSeparators();
    int readLines(ProjectLineReader& in, const std::string& fileName);
    int generateMakefile(const std::string& projectFile);

    bool generating = false;
};
