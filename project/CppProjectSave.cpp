// Saving a C/C++ project: the project file first, then the makefile made from it.
#include "project/CppProject.h"
#include "project/ProjectSave.h"

int CppProject::writeProjectFile(const std::string& path) {
    if (!changed) return 1;
    std::string name = nameForWriting(path);
    if (!saveWholeFile(name, fileText(), messageWindow)) return 0;
    changed = false;
    writeMakefile(name);
    return 1;
}
