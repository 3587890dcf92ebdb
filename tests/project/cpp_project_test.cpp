// The C/C++ project model: reset defaults, the add operations, relative paths, new projects.
#include <gtest/gtest.h>

#include <cstdlib>

#include "project/CppProject.h"

namespace {

using Items = std::vector<std::string>;

TEST(CppProject, ResetGivesTheDefaultsAndTheZuRootFromTheEnvironment) {
    ::setenv("HOMEZU", "/opt/zu", 1);
    CppProject p;
    // Gives reset something to clear; on a fresh project the checks for an empty list and a false
    // flag would prove little.
    p.sourceFiles.append("x.cpp");
    p.changed = true;
    p.reset();
    EXPECT_EQ(p.ctagsArgs, "*");
    EXPECT_EQ(p.debugSwitches, "");
    EXPECT_EQ(p.makefileName, "Makefile.zu");
    EXPECT_EQ(p.homeZu, "/opt/zu");
    EXPECT_EQ(p.compilerName, "g++");
    EXPECT_EQ(p.cFlags, "-O");
    EXPECT_EQ(p.linkerFlags, ""); // Linux's gcc refuses -mwindows
    EXPECT_EQ(p.srcDir, ".");
    EXPECT_EQ(p.objDir, ".");
    EXPECT_EQ(p.binDir, ".");
    EXPECT_EQ(p.sourceFiles.count(), 0);
    EXPECT_FALSE(p.changed);
    EXPECT_EQ(p.sourceFiles.capacity(), 1000);
    EXPECT_EQ(p.userTargets.capacity(), 1000);
    EXPECT_EQ(p.includeDirs.capacity(), 128);
    EXPECT_EQ(p.defines.capacity(), 256);

    // The null pointer stands for a variable that isn't set, which setenv can't express. Both
    // cases must fall back to the built-in folder. The type is spelled out because a string
    // literal and nullptr don't deduce to one element type.
    for (const char* empty : std::initializer_list<const char*>{"", nullptr}) {
        if (empty)
            ::setenv("HOMEZU", empty, 1);
        else
            ::unsetenv("HOMEZU");
        // The environment is looked up at each reset, so the new value takes effect only after
        // this call.
        p.reset();
        EXPECT_EQ(p.homeZu, "/usr/local/zu");
    }
}

TEST(CppProject, AddSourceFileStoresRelativeEntriesAndTheirFolders) {
    CppProject p;
    const std::string project = "/p/demo.tpj";
    // Entries are relative to the project file's folder, here /p. A file directly in it is stored
    // as the bare name and adds no include folder. /p/sub/util.c becomes "./sub/util.c" and adds
    // "./sub", while /q/x.cpp goes one level up and becomes "../q/x.cpp".
    EXPECT_TRUE(p.addSourceFile("/p/main.cpp", project));
    EXPECT_TRUE(p.addSourceFile("/p/sub/util.c", project));
    EXPECT_FALSE(p.addSourceFile("/p/sub/util.c", project));
    EXPECT_TRUE(p.addSourceFile("/q/x.cpp", project));
    EXPECT_TRUE(p.addSourceFile("/p/sub/deeper/y.cpp", project));
    EXPECT_FALSE(p.addSourceFile("", project));
    EXPECT_EQ(p.sourceFiles.items(),
              (Items{"main.cpp", "./sub/util.c", "../q/x.cpp", "./sub/deeper/y.cpp"}));
    EXPECT_EQ(p.includeDirs.items(), (Items{"./sub", "../q", "./sub/deeper"}));
    EXPECT_TRUE(p.changed);

    CppProject borland;
    // The compiler name decides the path style, so it has to be set before files are added: with
    // BCC32 both the entry and its folder get backslashes.
    borland.compilerName = "BCC32";
    EXPECT_TRUE(borland.addSourceFile("/q/x.cpp", project));
    EXPECT_EQ(borland.sourceFiles.at(0), "..\\q\\x.cpp");
    EXPECT_EQ(borland.includeDirs.at(0), "..\\q");
}

TEST(CppProject, AddIncludeAndLibraryRefuseEmptyAndRepeatedEntries) {
    CppProject p;
    EXPECT_TRUE(p.addLibraryFile("/libs/libfoo.a"));
    // Library files are stored without their folder, so this is the same "libfoo.a" as the one
    // above and is refused as a repeat.
    EXPECT_FALSE(p.addLibraryFile("/other/libfoo.a"));
    EXPECT_FALSE(p.addLibraryFile(""));
    EXPECT_EQ(p.libraryFiles.items(), (Items{"libfoo.a"}));
    // Backslashes become slashes before the comparison, which is why "inc/sub" in the next line
    // counts as already present.
    EXPECT_TRUE(p.addIncludeDir("inc\\sub"));
    EXPECT_FALSE(p.addIncludeDir("inc/sub"));
    EXPECT_EQ(p.includeDirs.items(), (Items{"inc/sub"}));
    p.changed = false;
    // One folder is already in the list, and 127 more fill it to its capacity of 128. The next one
    // is refused instead of pushing out an older entry.
    for (int i = 1; i < 128; ++i)
        p.addIncludeDir("d" + std::to_string(i));
    EXPECT_FALSE(p.addIncludeDir("one-too-many"));
    EXPECT_EQ(p.includeDirs.count(), 128);
}

TEST(CppProject, MakeRelativePathBetweenFolders) {
    struct Case {
        const char* from;
        const char* to;
        const char* expect;
    };
    // Both arguments are files, and the result leads from the first one's folder to the second
    // one's. From /p/src/a to /p/lib the shared part is /p, so two levels up and then lib give
    // "../../lib". Whole folder names are compared: "abc" and "abd" share two letters but no
    // folder. Without any folder in the first path the result has no "./" in front.
    const Case cases[] = {
        {"/p/demo.tpj", "/p/main.cpp", "."},
        {"/p/demo.tpj", "/p/sub/a.c", "./sub"},
        {"/p/src/demo.tpj", "/p/demo.cpp", ".."},
        {"/p/src/a/demo.tpj", "/p/x.cpp", "../.."},
        {"/p/src/demo.tpj", "/p/lib/x.cpp", "../lib"},
        {"/p/src/a/demo.tpj", "/p/lib/x.cpp", "../../lib"},
        {"/home/u/p/demo.tpj", "/usr/lib/x.cpp", "../../../usr/lib"},
        {"abc/x.tpj", "abd/y.cpp", "../abd"},
        {"demo.tpj", "sub/y.cpp", "sub"},
        {"demo.tpj", "main.cpp", "."},
    };
    CppProject p;
    for (const Case& c : cases)
        EXPECT_EQ(p.makeRelativePath(c.from, c.to), c.expect) << c.from << " -> " << c.to;
}

TEST(CppProject, NewGccProjectsGetLinuxDefaults) {
    CppProject p;
    NewProjectChoices c;
    c.cOnly = true;
    c.debug = true;
    c.targetName = "hello";
    p.applyNewProjectChoices(c);
    EXPECT_EQ(p.compilerName, "gcc");
    EXPECT_EQ(p.cFlags, "-g");
    EXPECT_EQ(p.linkerFlags, "");
    EXPECT_EQ(p.debugSwitches, "-nw");
    // No Zu library was chosen, so the root is cleared instead of keeping the default that reset
    // would give.
    EXPECT_EQ(p.homeZu, "");
    EXPECT_EQ(p.targetFile, "hello");
    EXPECT_TRUE(p.changed);

    // A release GUI program with the Zu shared library under "Cygwin": no -mwindows, no
    // -mno-cygwin, no Windows entry point, which Linux's gcc would all refuse.
    ::setenv("HOMEZU", "/opt/zu", 1);
    CppProject q;
    NewProjectChoices g;
    g.build = NewProjectChoices::guiApplication;
    g.compiler = NewProjectChoices::cygwin;
    g.noCygwin = true;
    g.zuDll = true;
    g.openGL = true;
    g.targetName = "app";
    q.applyNewProjectChoices(g);
    EXPECT_EQ(q.compilerName, "g++");
    EXPECT_EQ(q.linkerFlags, "-s");
    EXPECT_EQ(q.homeZu, "/opt/zu");
    // The order matters to a linker that searches libraries from left to right: GLU uses GL and so
    // has to come before it.
    EXPECT_EQ(q.libraryFiles.items(), (Items{"libZuDLL", "libGLU", "libGL"}));
    EXPECT_EQ(q.defines.items(), (Items{"-DUSE_ZU_DLL"}));
    // A chosen definition is entered in the pool as well as in the active defines.
    EXPECT_EQ(q.definesPool.items(), (Items{"-DUSE_ZU_DLL"}));
    EXPECT_EQ(q.includeDirs.items(), (Items{"$(HOMEZU)/include"}));

    CppProject s;
    // Copies the GUI, compiler and OpenGL choices and exchanges only the shared Zu library for the
    // static one. With OpenGL on, that brings libZugl in addition to libZu.
    NewProjectChoices st = g;
    st.zuDll = false;
    st.zuStatic = true;
    s.applyNewProjectChoices(st);
    EXPECT_EQ(s.libraryFiles.items(), (Items{"libZu", "libZugl", "libGLU", "libGL"}));
    EXPECT_EQ(s.libraryDirs.items(), (Items{"$(HOMEZU)/lib"}));
}

TEST(CppProject, NewBorlandProjectsKeepTheirOwnSettings) {
    CppProject p;
    NewProjectChoices c;
    c.compiler = NewProjectChoices::borland;
    c.targetName = "out/demo.exe";
    p.applyNewProjectChoices(c);
    EXPECT_EQ(p.compilerName, "BCC32");
    EXPECT_EQ(p.cFlags, "-q -O1 -v-");
    EXPECT_EQ(p.linkerFlags, "-v- -Tpe -ap -c");
    EXPECT_EQ(p.libraryFiles.items(), (Items{"import32", "$(BCC32RTLIB)"}));
    // The target name is converted to backslashes too, as paths are for this compiler.
    EXPECT_EQ(p.targetFile, "out\\demo.exe");
    EXPECT_EQ(p.debugSwitches, "-jp");
    EXPECT_EQ(p.homeZu, "");
    EXPECT_EQ(p.libraryDirs.items(), (Items{"$(BCCROOT)\\lib", "$(BCCROOT)\\lib\\psdk"}));
    EXPECT_EQ(p.defines.items(), (Items{"-D_WINVER=0x0400", "-D_WIN32_WINNT=0x0400"}));
    EXPECT_EQ(p.userTargets.count(), 6);
    EXPECT_EQ(p.userTargets.at(5), "BCC32STARTUP = c0x32.obj");

    CppProject gui;
    // Starts from the console choices above. Debug turns "-v-" into "-v" in both flag sets and
    // drops "-O1", and the GUI build turns "-ap" into "-aa".
    NewProjectChoices g = c;
    g.build = NewProjectChoices::guiApplication;
    g.debug = true;
    g.zuStatic = true;
    gui.applyNewProjectChoices(g);
    EXPECT_EQ(gui.cFlags, "-q -v");
    EXPECT_EQ(gui.linkerFlags, "-v -Tpe -aa -c");
    // With a Zu library the root is the compiler's own folder, given as a make variable and not
    // taken from HOMEZU.
    EXPECT_EQ(gui.homeZu, "$(BCCROOT)");
    EXPECT_EQ(gui.libraryFiles.items(),
              (Items{"import32", "$(BCC32RTLIB)", "zuguibcc", "comctl32"}));

    CppProject lib;
    NewProjectChoices l = c;
    l.build = NewProjectChoices::staticLibrary;
    lib.applyNewProjectChoices(l);
    EXPECT_EQ(lib.linkerFlags, "-v-");
    EXPECT_EQ(lib.libraryFiles.count(), 0);
    // One line fewer than the console program, which has six and ends with the startup object. A
    // static library isn't linked into a program, so it also gets no libraries and none of the
    // linker's target switches.
    EXPECT_EQ(lib.userTargets.count(), 5);
}

} // namespace
