// The make runner driving GNU make and gcc on a small C project in two folders.
#include <gtest/gtest.h>

#include "platform/os/Process.h"
#include "process/BuildPaths.h"
#include "process/BuildSettings.h"
#include "process/ChildProcess.h"
#include "process/MakeRunner.h"
#include "process/ProcessFixture.h"
#include "shell/ErrorLine.h"

namespace {

using proctest::FakeHost;
using proctest::pollUntilIdle;
using proctest::RecordingSink;
using proctest::TempFolder;
using proctest::writeFile;

// Builds a small generated project with real make and gcc through MakeRunner and checks the
// messages and the files that result. The fixture writes the makefile and sources into a scratch
// folder and points the settings at them; the runner works from those settings, sends its lines to
// the sink and its timer calls to the host. A test starts a run, ticks the runner until it is
// idle, and then reads the recorded lines. The recipes name src and lib relative to the makefile,
// so they work only if make runs in the makefile's folder.
const char* const makefile = R"(# A small project: a program from sources in two folders.
CC = gcc
C_FLAGS = -O -Wall -Ilib
OBJS = main.o util.o

test: $(OBJS)
	$(CC) -o test $(OBJS)

main.o: src/main.c lib/util.h
	$(CC) $(C_FLAGS) -c src/main.c -o main.o

util.o: lib/util.c lib/util.h
	$(CC) $(C_FLAGS) -c lib/util.c -o util.o

bad.o: src/bad.c
	$(CC) $(C_FLAGS) -c src/bad.c -o bad.o

clean:
	rm -f $(OBJS) bad.o test
)";

class MakeIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.file("project/src"));
        std::filesystem::create_directories(dir.file("project/lib"));
        writeFile(dir.file("project/Makefile.zu"), makefile);
        writeFile(dir.file("project/lib/util.h"), "int add(int a, int b);\n");
        writeFile(dir.file("project/lib/util.c"),
                  "#include \"util.h\"\nint add(int a, int b) { return a + b; }\n");
        writeFile(dir.file("project/src/main.c"),
                  "#include <stdio.h>\n#include \"util.h\"\n"
                  "int main(void) { printf(\"sum=%d\\n\", add(2, 3)); return 0; }\n");
        writeFile(dir.file("project/src/bad.c"), "int main(void) {\n    return x;\n}\n");
        settings.makeProgram = "make";
        settings.makefileName = dir.file("project/Makefile.zu");
    }

    // Runs the built program by its bare name, as the run command does.
    std::string runBuiltProgram(const std::string& name) {
        ChildProcess p;
        ChildOptions in;
        in.folder = dir.file("project");
        if (!p.start(buildpaths::programWord(name).c_str(), in)) return "cannot start";
        return proctest::drainToEnd(p);
    }

    TempFolder dir;
    BuildSettings settings;
    RecordingSink sink;
    FakeHost host;
    // Members are built in the order they are declared, so the runner has to follow the three
    // objects it is given.
    MakeRunner runner{sink, settings, host};
};

TEST_F(MakeIntegrationTest, BuildsTheProgramInTheProjectFolder) {
    std::string before = plat::currentFolder();
    EXPECT_EQ(runner.runMake(), 1); // the MinGW family's pause first
    // This tick ends the pause; until then make has not been started, although runMake has already
    // returned 1.
    runner.poll();
    ASSERT_TRUE(pollUntilIdle(runner, 60000));
    EXPECT_EQ(sink.lines[0], "make -f " + settings.makefileName);
    EXPECT_TRUE(sink.has("> gcc -O -Wall -Ilib -c src/main.c -o main.o"));
    EXPECT_TRUE(sink.has("> gcc -O -Wall -Ilib -c lib/util.c -o util.o"));
    EXPECT_TRUE(sink.has("> gcc -o test main.o util.o"));
    EXPECT_EQ(sink.last(), "---- Make finished ----");
    EXPECT_EQ(plat::currentFolder(), before);
    // "test" is the project's program, not the one on PATH.
    EXPECT_EQ(runBuiltProgram("test"), "sum=5\n");

    // Without this, has() could still find lines of the build when the clean run is checked.
    sink.lines.clear();
    runner.runMake("clean");
    runner.poll();
    ASSERT_TRUE(pollUntilIdle(runner, 60000));
    EXPECT_TRUE(sink.has("> rm -f main.o util.o bad.o test"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("project/test")));
}

TEST_F(MakeIntegrationTest, ACompileErrorGivesANavigableLineAndTheErrorEnd) {
    // This family has no start-up pause, so no extra tick is needed before waiting.
    settings.compilerFamily = BuildSettings::cygwin;
    EXPECT_EQ(runner.runMake("bad.o"), 1);
    ASSERT_TRUE(pollUntilIdle(runner, 60000));
    std::string error;
    for (const std::string& l : sink.lines)
        if (l.find(": error: ") != std::string::npos) error = l;
    // LC_ALL=C: the plain quotes of the C locale, whatever the user's language.
    EXPECT_EQ(error.substr(0, 24), "  ! src/bad.c:2:12: erro") << error;
    EXPECT_NE(error.find("'x' undeclared"), std::string::npos) << error;
    ErrorLocation at;
    ASSERT_TRUE(ParseErrorLine(error, sink.language, at)) << error;
    EXPECT_EQ(at.line, 2);
    // gcc names the file relative to the folder make ran in, so the makefile's path is needed to
    // get the full name back.
    EXPECT_EQ(ErrorFileName(settings.makefileName, at.file), dir.file("project/src/bad.c"));
    EXPECT_TRUE(sink.has("> gcc -O -Wall -Ilib -c src/bad.c -o bad.o"));
    EXPECT_EQ(sink.last(), "---- Make had errors. Right click error line to open file.");
}

} // namespace
