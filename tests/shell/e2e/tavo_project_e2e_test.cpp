// Projects built and run through the whole IDE, headless, with the real make, gcc, javac and
// java: F7 with its output in the console, an error typed in and opened from its console line,
// fixed and built again, F5 running the program, the cleans, a Java project in a package, a
// project whose makefile lies outside its folder, and a hand-written makefile selected.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ProjectTexts.h"
#include "TavoFixture.h"

namespace {

namespace fs = std::filesystem;

const char* const mainSource = R"(#include <stdio.h>
#include "calc.h"

int main(int argc, char** argv)
{
    FILE* f = fopen("ran.txt", "w");
    fprintf(f, "sum %d args %d\n", add(2, 3), argc - 1);
    fclose(f);
    return argv[0] ? 0 : 1;
}
)";

class TavoProjectE2E : public TavoFixture {
protected:
    TavoProjectE2E() : TavoFixture("tavo-proj-e2e-") {}
    void SetUp() override {
        TavoFixture::SetUp();
        WriteFakeTerminal();
        // TavoShell must name the script that WriteFakeTerminal writes: programs started from the
        // IDE then run without a real terminal window, and their output can be read from term.log.
        // The preferences have to be in place before Run starts the IDE.
        Write("cfg/Tavo/Tavo.ini",
              "[Tavo Preferences]\nAutoSave=0\nCompiler=2\nTavoShell=" + Path("fake-term") + "\n");
    }
    // The result is the exit status of the IDE, not that of a build inside it: a replay whose make
    // fails still gives 0. Build results are therefore checked through console dumps and the files
    // left behind.
    int Run(const std::string& replay, const std::string& args) {
        return RunTavo(replay, args, 180);
    }
    // Writes a two-folder C project but no makefile and no obj or bin folder; those are left to
    // the IDE's build. The makefile's path can be changed so that a test can point it elsewhere.
    void MakeCProject(const std::string& makefile = "Makefile.zu") {
        Write("src/main.c", mainSource);
        Write("lib/calc.h", "int add(int a, int b);\n");
        Write("lib/calc.c", "#include \"calc.h\"\nint add(int a, int b) { return a + b; }\n");
        // main.c in src includes calc.h from lib, so the build depends on the "./lib" include
        // folder reaching gcc as -I./lib.
        Write("demo.tpj", CppProjectText(makefile, "demo", {"./src/main.c", "./lib/calc.c"},
                                         {"./lib"}, "obj", "bin"));
    }
};

// One session goes through a good build, a broken one and a repaired one, so each step starts from
// the state the step before it left.
TEST_F(TavoProjectE2E, BuildFixAndRunLoop) {
    MakeCProject();
    std::string failed = Shot("console-failed-build.png");
    std::string fixed = Shot("console-good-build.png");
    ASSERT_EQ(Run("<F7>\n"
                  "@until ---- Make finished ---- 60\n"
                  "@dump " +
                      Path("first.dump") +
                      "\n"
                      // An error typed into main.c, opened from the console's "  ! " line.
                      "@menu 106\n"
                      "@window src/main.c\n"
                      "@cursor 6 1\n"
                      "int x = ;\n"
                      "<F7>\n"
                      "@until ---- Make had errors 60\n"
                      "@screenshot " +
                      failed +
                      "\n"
                      "@window demo.tpj\n"
                      "<C-Home>\n"
                      "@menu 10011\n"
                      "error:<CR>\n"
                      "@cursorcell 3\n"
                      "@dump " +
                      Path("error.dump") +
                      "\n"
                      // Fixed where the cursor landed, built again, and run.
                      "<Del><Del><Del><Del><Del><Del><Del><Del><Del>\n"
                      "<F7>\n"
                      "@until ---- Make finished ---- 60\n"
                      "@screenshot " +
                      fixed +
                      "\n"
                      "@dump " +
                      Path("second.dump") +
                      "\n"
                      "<F5>\n"
                      "<CR>\n"
                      "@until Running: bin/demo 10\n",
                  "demo.tpj"),
              0);
    std::string first = Read("first.dump");
    EXPECT_NE(first.find("Makefile.zu"), std::string::npos) << first;
    // MakeCProject makes no obj folder, so this message can only come from the build creating it.
    EXPECT_NE(first.find("Created the object folder " + Path("obj")), std::string::npos) << first;
    EXPECT_NE(first.find("make -f " + Path("Makefile.zu")), std::string::npos) << first;
    EXPECT_NE(first.find("> gcc -g -Wall -I./lib -c -o obj/main.o src/main.c"), std::string::npos)
        << first;
    // The error opened main.c at its line: the dump is of that window.
    std::string error = Read("error.dump");
    // 19 is the length of the first line with its newline: 18 characters and one more.
    EXPECT_EQ(error.substr(0, 19), "#include <stdio.h>\n") << error;
    EXPECT_NE(error.find("\n@cursor 6 1\n"), std::string::npos) << error;
    std::string second = Read("second.dump");
    EXPECT_EQ(second.find("error"), std::string::npos) << second;
    // Equal to the start text only if the deletes took out exactly what was typed, and the
    // repaired file was saved.
    EXPECT_EQ(Read("src/main.c"), mainSource);
    // The program runs in the terminal on its own and may finish after the IDE has exited, so the
    // file is waited for.
    EXPECT_EQ(WaitForFile("ran.txt", "sum 5 args 0\n"), "sum 5 args 0\n");
    EXPECT_TRUE(fs::exists(failed) && fs::exists(fixed));
}

TEST_F(TavoProjectE2E, RunInConsoleThroughTheWrapperAndMakeClean) {
    MakeCProject();
    // The arguments stay separate words: one with a blank is one argument.
    ASSERT_EQ(Run("<F7>\n"
                  "@until ---- Make finished ---- 60\n"
                  "@menu 137\n"
                  "<End> one \"two words\"<Tab><Tab><Tab><CR>\n"
                  "@until Running in a console 10\n",
                  "demo.tpj"),
              0);
    // The terminal runs the program on its own: Make clean waits until it has, or it would
    // remove the program before the terminal starts it on a busy machine.
    EXPECT_EQ(WaitForFile("ran.txt", "sum 5 args 2\n"), "sum 5 args 2\n");
    // The clean comes first, so that the first make of obj/calc.o has something to build and the
    // second finds it up to date.
    ASSERT_EQ(Run("@menu 114\n"
                  "@until ---- Make finished ---- 60\n"
                  // A make target typed once is offered again: Enter alone takes it.
                  "@menu 117\n"
                  "obj/calc.o<CR>\n"
                  "@until ---- Make finished ---- 60\n"
                  "@menu 117\n"
                  "<CR>\n"
                  "@until ---- Make finished ---- 60\n"
                  "@window demo.tpj\n"
                  "@dump " +
                      Path("target.dump") + "\n",
                  "demo.tpj"),
              0);
    // The second make was given the remembered target.
    EXPECT_NE(Read("target.dump").find("make: 'obj/calc.o' is up to date."), std::string::npos)
        << Read("target.dump");
    // This line is printed after the program has ended, so it can come later than ran.txt. The
    // code is 0 because main returns 0 when argv[0] is set.
    std::string log = WaitForFile("term.log", "---- bin/demo ended with exit code 0.");
    EXPECT_NE(log.find("---- bin/demo ended with exit code 0."), std::string::npos) << log;
    EXPECT_FALSE(Exists("obj/main.o"));
    // Present although the clean ran, since the target typed after it built this one object again;
    // main.o and the program were not rebuilt.
    EXPECT_TRUE(Exists("obj/calc.o"));
    EXPECT_FALSE(Exists("bin/demo"));
}

// Hello calls the package-private Util, so "hello java" appears only when both classes were
// compiled and are found as com.acme.
TEST_F(TavoProjectE2E, AJavaProjectInAPackageCompilesAndRuns) {
    Write("src/com/acme/Hello.java",
          "package com.acme;\npublic class Hello {\n    public static void main(String[] a) {\n"
          "        System.out.println(\"hello \" + Util.name());\n    }\n}\n");
    Write("src/com/acme/Util.java",
          "package com.acme;\nclass Util {\n    static String name() { return \"java\"; }\n}\n");
    std::string tpj = "//Java " + std::string(66, '=') +
                      "\n//@ZU@:Note: Java Project File generated by Tavo: (10:00:00 25 Dec "
                      "2026).\n//CAUTION! Hand edit only if you know what you are doing!\n//" +
                      std::string(71, '=') + "\n\n";
    tpj += "//% Section 1 - COMPILER\njavac\n\n//% Section 2 - COMPILER OPTIONS\n"
           "//%compiler-opts-pool-end\n-g\n//%compiler-opts-end\n\n"
           "//% Section 3 - INTERPRETER\njava\n\n//% Section 4 - INTERPRETER OPTIONS\n"
           "//%interp-opts-pool-end\n//%interp-opts-end\n\n//% Section 5 - DEBUGGER\njdb\n\n"
           "//% Section 6 - DEBUGGER OPTIONS\n//%debug-opts-pool-end\n//%debug-opts-end\n\n"
           "//% Section 7 - CLASSPATH\n<none>\n\n//% Section 8 - APPLET HTML SORUCE\n<none>\n\n"
           "//% Section 9 - TOP LEVEL JAVA FILE\nsrc/com/acme/Hello.java\n\n"
           "//% Section 10 - SOURCE DIRECTORY\n.\n\n//% Section 11 - SOURCE FILES\nHello.java\n"
           "Util.java\n//%src-files-end\n\n//% Section 12 - CLASS DIRECTORY\n<none>\n\n";
    Write("hello.tpj", tpj);
    ASSERT_EQ(Run("<F7>\n"
                  "@until ---- Java finished ---- 120\n"
                  "@dump " +
                      Path("console.dump") +
                      "\n"
                      "<F5>\n"
                      "@until Starting Java interpreter 10\n",
                  "hello.tpj"),
              0);
    EXPECT_TRUE(Exists("src/com/acme/Hello.class")) << Read("console.dump");
    // This program prints to standard output instead of writing a file, so its text is looked for
    // in the terminal's log.
    std::string log = WaitForFile("term.log", "hello java");
    EXPECT_NE(log.find("hello java"), std::string::npos) << log;
    // Nothing changed in the project, so its file was not written back.
    EXPECT_EQ(Read("hello.tpj"), tpj);
}

TEST_F(TavoProjectE2E, AMakefileOutsideTheProjectsFolderIsRefusedAndNothingWritten) {
    MakeCProject("../outside/Makefile.zu");
    // The folder exists before the build, so a missing makefile afterwards shows a refusal and not
    // just a path that could not be written.
    fs::create_directories(dir / "../outside");
    std::string before = Read("demo.tpj");
    ASSERT_EQ(Run("<F7>\n"
                  "<Esc>\n"
                  "@window Console\n"
                  "@dump " +
                      Path("console.dump") + "\n",
                  "demo.tpj"),
              0);
    std::string console = Read("console.dump");
    EXPECT_NE(console.find("ERROR - the project's makefile"), std::string::npos) << console;
    EXPECT_NE(console.find("ERROR - Invalid Tavo Project file."), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "../outside/Makefile.zu"));
    // The refusal comes before the step that creates the object folder in a good build.
    EXPECT_FALSE(Exists("obj"));
    EXPECT_EQ(Read("demo.tpj"), before);
    // This folder lies beside the test's own folder, not in it, so it is removed here.
    fs::remove_all(dir / "../outside");
}

// No project is opened: the file list is empty and the makefile is picked from the menu. The
// console window is then found under the makefile's name, where the project tests use demo.tpj.
TEST_F(TavoProjectE2E, ASelectedHandWrittenMakefileBuilds) {
    Write("hello.c", "int main(void) { return 0; }\n");
    Write("Makefile", "hello: hello.c\n\tgcc -o hello hello.c\n");
    ASSERT_EQ(Run("@menu 119\n"
                  "<CR>\n"
                  "<F7>\n"
                  "@until ---- Make finished ---- 60\n"
                  "@window Makefile\n"
                  "@dump " +
                      Path("console.dump") + "\n",
                  ""),
              0);
    EXPECT_TRUE(Exists("hello")) << Read("console.dump");
    EXPECT_NE(Read("console.dump").find("> gcc -o hello hello.c"), std::string::npos);
}

} // namespace
