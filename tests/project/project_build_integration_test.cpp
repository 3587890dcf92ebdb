// A C/C++ project built for real: the makefile generated with gcc's own dependency rules, GNU
// make building it, rebuilding exactly what a changed header touches, and a regenerated
// makefile after a header is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProjectTestSupport.h"
#include "process/ChildProcess.h"
#include "project/CppProject.h"

namespace {

using namespace projtest;

// util.c is compiled as C, so its header is included inside extern "C"; without that the C++
// caller would look for a mangled name and the link would fail.
const char* const mainWithUtilHeader = R"(#include <cstdio>
#include "greet.h"
#include "calc.h"
extern "C" {
#include "util.h"
}
int main() { std::printf("%s %d %d\n", greeting(), add(2, 3), twice(21)); }
)";

// Declares twice() itself instead of including util.h, so the program prints the same line once
// that header is deleted.
const char* const mainWithoutUtilHeader = R"(#include <cstdio>
#include "greet.h"
#include "calc.h"
extern "C" int twice(int);
int main() { std::printf("%s %d %d\n", greeting(), add(2, 3), twice(21)); }
)";

class ProjectBuildTest : public ProjectFileTest {
protected:
    // Only the message window is set. The dependency source stays as the project comes, so the
    // real compiler is run for the dependency rules.
    void SetUp() override {
        ProjectFileTest::SetUp();
        writeFile(dir / "main.cpp", mainWithUtilHeader);
        writeFile(dir / "greet.h", "const char* greeting();\n");
        writeFile(dir / "greet.cpp", "#include \"greet.h\"\nconst char* greeting() { return "
                                     "\"hello\"; }\n");
        writeFile(dir / "lib/calc.h", "int add(int a, int b);\n");
        writeFile(dir / "lib/calc.cpp", "#include \"calc.h\"\nint add(int a, int b) { return a + "
                                        "b; }\n");
        writeFile(dir / "lib/util.h", "int twice(int);\n");
        writeFile(dir / "lib/util.c", "#include \"util.h\"\nint twice(int x) { return 2 * x; }\n");
        project.messageWindow = &sink;
        projectFile = dir / "demo.tpj";
        // Sources are added by full path and stored relative to the project file's folder, as the
        // build commands show with lib/util.c.
        for (const char* src : {"main.cpp", "greet.cpp", "lib/calc.cpp", "lib/util.c"})
            ASSERT_TRUE(project.addSourceFile(dir / src, projectFile));
        project.targetFile = "demo";
        // A library named by its file links as -l:libm.a.
        project.addLibraryFile("/usr/lib/libm.a");
    }
    // Runs a command in the project's folder; its output goes to out.
    int run(const std::string& commandLine, std::string& out) {
        return runIn(dir.path, commandLine, out);
    }
    // The makefile is named by its path, but make runs in the project's folder, because the
    // relative names in the rules are resolved from there.
    int make(std::string& out) { return run("make -f " + project.makefilePath(projectFile), out); }
    void expectProgramWorks() {
        std::string out;
        ASSERT_EQ(run("./demo", out), 0) << out;
        // greeting() gives "hello", add(2, 3) gives 5 and twice(21) gives 42, so each of the three
        // other sources must be linked in.
        EXPECT_EQ(out, "hello 5 42\n");
    }
    void setTime(const std::string& name, time_t t) {
        // The nanoseconds are zero, so whole-second comparisons with timeOf() are exact.
        struct timespec times[2] = {{t, 0}, {t, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir / name).c_str(), times, 0), 0) << name;
    }
    time_t timeOf(const std::string& name) {
        struct stat st;
        // A missing file counts as time 0, so a check for a later time fails instead of passing by
        // chance.
        return ::stat((dir / name).c_str(), &st) == 0 ? st.st_mtime : 0;
    }

    CppProject project;
    std::string projectFile;
};

TEST_F(ProjectBuildTest, BuildsRebuildsWhatAHeaderTouchesAndSurvivesAHeaderGoing) {
    // Two sources come from lib, yet the folder is listed once.
    EXPECT_EQ(project.includeDirs.items(), (std::vector<std::string>{"./lib"}));
    project.changed = true;
    // Writing the project file also generates the makefile; there is no separate call before the
    // first make.
    ASSERT_EQ(project.writeProjectFile(projectFile), 1);
    ASSERT_TRUE(sink.hasPrefix("Makefile.zu (")) << sink.all();
    std::string out;
    ASSERT_EQ(make(out), 0) << out;
    expectProgramWorks();
    // The C source went to gcc, the C++ ones to g++.
    EXPECT_NE(out.find("gcc -O -I./lib -c -o util.o lib/util.c"), std::string::npos) << out;
    EXPECT_NE(out.find("g++ -O -I./lib -c -o calc.o lib/calc.cpp"), std::string::npos) << out;
    EXPECT_NE(out.find(" -l:libm.a"), std::string::npos) << out;

    // Everything older than the objects, then lib/calc.h changed after them.
    const time_t base = ::time(nullptr) - 1000;
    const char* sources[] = {"main.cpp",   "greet.cpp",  "greet.h",  "lib/calc.cpp", "lib/calc.h",
                             "lib/util.c", "lib/util.h", "demo.tpj", "Makefile.zu"};
    for (const char* s : sources)
        setTime(s, base);
    for (const char* o : {"main.o", "greet.o", "calc.o", "util.o", "demo"})
        setTime(o, base + 100);
    setTime("lib/calc.h", base + 200);
    ASSERT_EQ(make(out), 0) << out;
    // main.cpp and calc.cpp include calc.h, so their objects are rebuilt and demo is linked again.
    // The other two must keep exactly base + 100, which shows that they were not touched.
    EXPECT_GT(timeOf("main.o"), base + 100);
    EXPECT_GT(timeOf("calc.o"), base + 100);
    EXPECT_EQ(timeOf("greet.o"), base + 100);
    EXPECT_EQ(timeOf("util.o"), base + 100);
    EXPECT_GT(timeOf("demo"), base + 100);
    expectProgramWorks();

    // The header and its includes go: the old rules name a file that is no more.
    ASSERT_EQ(::unlink((dir / "lib/util.h").c_str()), 0);
    writeFile(dir / "main.cpp", mainWithoutUtilHeader);
    writeFile(dir / "lib/util.c", "int twice(int x) { return 2 * x; }\n");
    // The old rules still list lib/util.h as a prerequisite, so make stops before compiling,
    // although no source includes it any more.
    EXPECT_NE(make(out), 0);
    EXPECT_NE(out.find("No rule to make target"), std::string::npos) << out;
    ASSERT_EQ(project.writeMakefile(projectFile), 1) << sink.all();
    ASSERT_EQ(make(out), 0) << out;
    expectProgramWorks();
}

TEST_F(ProjectBuildTest, AMissingHeaderIsReportedAndItsSourceStillBuiltByMake) {
    writeFile(dir / "greet.cpp", "#include \"nowhere.h\"\nconst char* greeting() { return 0; }\n");
    // A failed analysis is reported, but the makefile is still written and the result is still 1.
    ASSERT_EQ(project.writeMakefile(projectFile), 1);
    const std::vector<std::string>& l = sink.lines;
    auto at = std::find(l.begin(), l.end(), "g++ -I./lib -O -MM greet.cpp");
    ASSERT_NE(at, l.end()) << sink.all();
    // Guards at[1] below: the compiler's message is expected directly after the line echoing its
    // command.
    ASSERT_LT(at + 1, l.end());
    EXPECT_NE(at[1].find("greet.cpp:1:10: fatal error: nowhere.h: No such file or directory"),
              std::string::npos)
        << sink.all();
    EXPECT_TRUE(sink.has("* Build of Makefile failed! Possible causes include:"));
    std::string text = readFile(dir / "Makefile.zu");
    // The rule names only greet.cpp, so make does start the compiler, and the user sees the real
    // error again from the build.
    EXPECT_NE(text.find("\n$(oDir)/greet.o: greet.cpp\n\t$(CC) $(C_FLAGS)"), std::string::npos);
    std::string out;
    EXPECT_NE(make(out), 0);
    EXPECT_NE(out.find("greet.cpp:1:10: fatal error: nowhere.h"), std::string::npos) << out;
}

} // namespace
