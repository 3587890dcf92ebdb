// What the project dialog tests share: the dialog script, a sample project and pictures of the
// dialogs.
#pragma once
#include <filesystem>
#include <string>

#include "project/CppProject.h"
#include "tests/DialogScript.h"

namespace dlgtest {

// A project with an entry or two in every list, as the editor tests and pictures use it.
inline void fillSampleProject(CppProject& p) {
    p.targetFile = "demo";
    for (const char* s : {"main.cpp", "./src/a.c"})
        p.sourceFiles.append(s);
    p.includeDirs.append("./src");
    p.libraryDirs.append("/opt/lib");
    for (const char* l : {"m", "pthread"})
        p.libraryFiles.append(l);
    p.definesPool.append("-DA=1");
    p.definesPool.append("-DB");
    p.defines.append("-DB");
    p.userMakefileOptions.append("CFLAGS2 = -x");
    p.userTargets.append("extra:");
}

// The shared dialog script, with pictures written to the test output folder.
class DialogTest : public DialogScript {
protected:
    // Writes the innermost dialog as a user sees it into the test output folder.
    void Shot(const std::string& name) {
        std::filesystem::path out = std::filesystem::path(TAVO_TEST_OUTPUT) / "dialogs";
        std::filesystem::create_directories(out);
        ASSERT_EQ(hb->writePng(Top()->Handle(), (out / name).string()), 1) << name;
    }
};

} // namespace dlgtest
