// The make runner with small shell scripts standing in for make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "process/BuildSettings.h"
#include "process/MakeRunner.h"
#include "process/ProcessFixture.h"

namespace {

using proctest::FakeHost;
using proctest::pollUntilIdle;
using proctest::RecordingSink;
using proctest::TempFolder;
using proctest::writeFile;

// A folder with a makefile (run by "sh -f <makefile> [target]", so a script plays make) and a
// bin folder put first on PATH for the tests that need a program called make.
class MakeRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        settings.compilerFamily = BuildSettings::cygwin; // no start-up pause
        settings.makeProgram = "sh";
        settings.makefileName = dir.file("Makefile.zu");
        std::filesystem::create_directory(dir.file("bin"));
    }
    void TearDown() override { ::setenv("PATH", oldPath.c_str(), 1); }

    void script(const std::string& body) { writeFile(settings.makefileName, body); }
    // Puts a program of this name on PATH that runs the makefile as a script.
    void fakeMake(const std::string& name) {
        writeFile(dir.file("bin/" + name), "#!/bin/sh\nshift\nexec /bin/sh \"$@\"\n", true);
        ::setenv("PATH", (dir.file("bin") + ":" + oldPath).c_str(), 1);
    }
    // The lines after the echoed command line.
    std::vector<std::string> output() const {
        return std::vector<std::string>(sink.lines.begin() + 1, sink.lines.end());
    }

    // The ticks after a Stop Make go on only until the killed make has been reaped: then no
    // process of that id is left, not even a zombie, and the timer is off.
    void expectReapedOnTheTicks(int pid) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (host.timerOn && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            runner.poll();
        }
        EXPECT_FALSE(host.timerOn);
        EXPECT_NE(::kill(pid, 0), 0) << "process " << pid << " is still there";
        EXPECT_EQ(errno, ESRCH);
    }

    TempFolder dir;
    std::string oldPath;
    BuildSettings settings;
    RecordingSink sink;
    FakeHost host;
    MakeRunner runner{sink, settings, host};
};

TEST_F(MakeRunnerTest, MarksLinesAndClosesWithFinished) {
    script("echo 'g++ -c main.cpp'\n"
           "echo 'main.cpp:12: error: x undeclared' >&2\n"
           "printf 'crlf line\\r\\n'\n"
           "echo 'time: 12:00'\n");
    EXPECT_EQ(runner.runMake(), 1);
    EXPECT_EQ(sink.lines[0], "sh -f " + settings.makefileName);
    EXPECT_EQ(sink.language, 5);
    EXPECT_TRUE(host.timerOn);
    EXPECT_EQ(host.period, 300);
    ASSERT_TRUE(pollUntilIdle(runner));
    EXPECT_EQ(output(), (std::vector<std::string>{
                            "> g++ -c main.cpp", "  ! main.cpp:12: error: x undeclared",
                            "> crlf line", "  ! time: 12:00", "---- Make finished ----"}));
    EXPECT_FALSE(host.timerOn);
    EXPECT_EQ(host.shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(runner.outputFd(), -1);
}

TEST_F(MakeRunnerTest, ALastLineWithoutLineEndIsShownBeforeTheEnd) {
    script("echo first\nprintf 'main.c:3: no newline'\nexit 2\n");
    runner.runMake();
    ASSERT_TRUE(pollUntilIdle(runner));
    EXPECT_EQ(output(), (std::vector<std::string>{
                            "> first", "  ! main.c:3: no newline",
                            "---- Make had errors. Right click error line to open file."}));
}

TEST_F(MakeRunnerTest, OutputJustBeforeTheEndIsNeverLost) {
    // Many lines written right before exit: each tick may see the end before the pipe is
    // empty, so the drain after the end must pick up the rest.
    script("i=0; while [ $i -lt 3000 ]; do echo \"line $i\"; i=$((i+1)); done\n");
    runner.runMake();
    ASSERT_TRUE(pollUntilIdle(runner));
    ASSERT_EQ(sink.lines.size(), 1u + 3000u + 1u);
    EXPECT_EQ(sink.lines[3000], "> line 2999");
}

TEST_F(MakeRunnerTest, ALongLineIsCutAt2000Characters) {
    script("printf '%2500s\\n' '' | tr ' ' x\n");
    runner.runMake();
    ASSERT_TRUE(pollUntilIdle(runner));
    ASSERT_EQ(sink.lines.size(), 4u);
    EXPECT_EQ(sink.lines[1], "> " + std::string(1996, 'x'));
    EXPECT_EQ(sink.lines[2], "> " + std::string(504, 'x'));
}

TEST_F(MakeRunnerTest, ATargetAndABlankInTheMakefileName) {
    std::filesystem::create_directory(dir.file("my project"));
    settings.makefileName = dir.file("my project/Makefile.zu");
    script("echo \"target=$1\"\npwd\n");
    runner.runMake("clean");
    EXPECT_EQ(sink.lines[0], "sh -f \"" + settings.makefileName + "\" clean");
    ASSERT_TRUE(pollUntilIdle(runner));
    // make runs in the makefile's folder.
    EXPECT_EQ(output(), (std::vector<std::string>{"> target=clean", "> " + dir.file("my project"),
                                                  "---- Make finished ----"}));
}

TEST_F(MakeRunnerTest, AFolderNamedLikeAPatternIsTheFolderMakeRuns) {
    // "p[12]" would match the folder p1 if the name were globbed.
    for (const char* folder : {"p[12]", "p1"})
        std::filesystem::create_directory(dir.file(folder));
    writeFile(dir.file("p1/Makefile.zu"), "echo wrong makefile\n");
    settings.makefileName = dir.file("p[12]/Makefile.zu");
    script("echo right makefile\n");
    runner.runMake();
    ASSERT_TRUE(pollUntilIdle(runner));
    EXPECT_EQ(output(), (std::vector<std::string>{"> right makefile", "---- Make finished ----"}));
}

TEST_F(MakeRunnerTest, ARelativeMakefileNameBecomesAbsoluteAndBackslashesTurn) {
    std::filesystem::create_directory(dir.file("sub"));
    settings.makefileName = dir.file("sub\\Makefile.zu");
    EXPECT_EQ(runner.commandLine("make", ""), "make -f " + dir.file("sub/Makefile.zu"));
    runner.startMake("true");
    EXPECT_EQ(settings.makefileName, dir.file("sub/Makefile.zu"));
    pollUntilIdle(runner);
    std::string here = std::filesystem::current_path();
    settings.makefileName = "Makefile.zu";
    EXPECT_EQ(runner.commandLine("make", "all"), "make -f " + here + "/Makefile.zu all");
}

TEST_F(MakeRunnerTest, BorlandTakesMakeFromTheCompilerRootAndTheFileRightAfterF) {
    settings.compilerFamily = BuildSettings::borland;
    settings.ccPath = "/opt/bcc55";
    settings.makefileName = "/p/Makefile.zu";
    EXPECT_EQ(runner.runMake(), -1);
    EXPECT_EQ(sink.lines[0], "/opt/bcc55/bin/make -f/p/Makefile.zu");
    EXPECT_EQ(sink.language, 6);
    // The Borland path keeps its backslashes: they are only separators for the gcc families.
    settings.makefileName = "/p/a\\b.mak";
    EXPECT_EQ(runner.commandLine("make", ""), "make -f/p/a\\b.mak");
}

TEST_F(MakeRunnerTest, NoMakefileGivesTheNoticeAndStartsNothing) {
    settings.makefileName.clear();
    EXPECT_EQ(runner.runMake(), 0);
    EXPECT_EQ(sink.notices,
              (std::vector<std::string>{
                  "No Makefile specified. Use Select Makefile or Open Project first."}));
    EXPECT_FALSE(runner.isBusy());
    EXPECT_FALSE(host.timerOn);
}

TEST_F(MakeRunnerTest, TheOtherMakeNameIsTriedOnceAndKept) {
    fakeMake("make");
    script("echo built\n");
    settings.makeProgram = "mingw32-make";
    EXPECT_EQ(runner.startMake("mingw32-make"), -1);
    sink.lines.clear();
    settings.compilerFamily = BuildSettings::cygwin;
    EXPECT_EQ(runner.runMake(), 1);
    std::string cmd = " -f " + settings.makefileName;
    EXPECT_EQ(sink.lines,
              (std::vector<std::string>{
                  "mingw32-make" + cmd, "Unable to create make process....", "mingw32-make" + cmd,
                  "Unable to make, trying alternate name for make tool.", "make" + cmd,
                  "Make program automatically changed to \"make\"."}));
    EXPECT_EQ(settings.makeProgram, "make");
    ASSERT_TRUE(pollUntilIdle(runner));
    EXPECT_EQ(sink.last(), "---- Make finished ----");
}

TEST_F(MakeRunnerTest, WhenNoMakeStartsTheRunnerSaysSo) {
    ::setenv("PATH", dir.file("bin").c_str(), 1);
    settings.makeProgram = "make";
    EXPECT_EQ(runner.runMake(), -1);
    EXPECT_EQ(sink.last(), "Unable to create make process, can't find \"make\" tool.");
    // Only the MinGW family has another name for "make".
    EXPECT_EQ(std::count(sink.lines.begin(), sink.lines.end(),
                         "Unable to make, trying alternate name for make tool."),
              0);
    EXPECT_EQ(settings.makeProgram, "make");
    EXPECT_FALSE(runner.isBusy());
}

TEST_F(MakeRunnerTest, MinGWWaitsForTheTimerNotInASleepAndThenTriesItsOtherName) {
    fakeMake("mingw32-make");
    ::setenv("PATH", dir.file("bin").c_str(), 1);
    script("echo via-mingw\n");
    settings.compilerFamily = BuildSettings::mingw;
    settings.makeProgram = "make";
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(runner.runMake(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(300));
    EXPECT_TRUE(runner.isBusy());
    EXPECT_FALSE(runner.process.running);
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_EQ(host.timerStarts, std::vector<int>{600});
    runner.poll(); // the pause is over
    EXPECT_EQ(host.timerStarts, (std::vector<int>{600, 300}));
    EXPECT_EQ(settings.makeProgram, "mingw32-make");
    ASSERT_TRUE(pollUntilIdle(runner));
    EXPECT_TRUE(sink.has("> via-mingw"));
}

TEST_F(MakeRunnerTest, StopDuringTheMinGWPauseStartsNothing) {
    settings.compilerFamily = BuildSettings::mingw;
    runner.runMake();
    runner.stopMake();
    runner.poll();
    EXPECT_EQ(sink.lines, std::vector<std::string>{"---- Make Aborted ----"});
    EXPECT_FALSE(runner.isBusy());
    EXPECT_FALSE(host.timerOn);
}

TEST_F(MakeRunnerTest, AStoppedMakeIsReapedOnTheNextTicksAndLeavesNoZombie) {
    script("sleep 100\n");
    runner.runMake();
    int pid = static_cast<int>(runner.process.processId);
    runner.stopMake();
    runner.poll();
    EXPECT_EQ(sink.last(), "---- Make Aborted ----");
    EXPECT_FALSE(runner.isBusy());
    expectReapedOnTheTicks(pid);
}

TEST_F(MakeRunnerTest, StopMakeIsSeenWhileMakeFloodsItsPipe) {
    // Without a bound on one tick this child would keep the first poll busy for ever.
    script("trap '' TERM\nyes 'flooding output line'\n");
    runner.runMake();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (sink.lines.size() < 100000 && std::chrono::steady_clock::now() < end)
        runner.poll();
    EXPECT_TRUE(runner.isBusy());
    EXPECT_GE(sink.lines.size(), 100000u);
    runner.stopMake();
    runner.poll();
    EXPECT_EQ(sink.last(), "---- Make Aborted ----");
    EXPECT_FALSE(runner.isBusy());
    EXPECT_FALSE(runner.process.running);
    EXPECT_EQ(runner.process.exitCode, 99u);
    expectReapedOnTheTicks(static_cast<int>(runner.process.processId));
}

TEST_F(MakeRunnerTest, AMakeKilledByASignalHadErrors) {
    script("echo before\nkill -KILL $$\n");
    runner.runMake();
    ASSERT_TRUE(pollUntilIdle(runner));
    EXPECT_EQ(runner.process.exitCode, 137u);
    EXPECT_EQ(output(), (std::vector<std::string>{
                            "> before", "Make was ended by signal 9 (Killed), exit code 137.",
                            "---- Make had errors. Right click error line to open file."}));
}

TEST_F(MakeRunnerTest, ASecondMakeWhileOneRunsIsRefused) {
    script("sleep 2\n");
    EXPECT_EQ(runner.runMake(), 1);
    int pid = static_cast<int>(runner.process.processId);
    EXPECT_GE(runner.outputFd(), 0);
    EXPECT_EQ(runner.runMake("clean"), 0);
    EXPECT_EQ(sink.last(), "Make is already running. Use Stop Make to end it first.");
    EXPECT_EQ(static_cast<int>(runner.process.processId), pid);
    runner.stopMake();
    runner.poll();
    EXPECT_EQ(runner.runMake(), 1); // once it has ended, the next one starts
    runner.stopMake();
    runner.poll();
}

TEST_F(MakeRunnerTest, ARepeatedTickInsideATickDoesNothing) {
    // A host that dispatches events inside poll() could call it again; only the outer call
    // drains, and a poll with nothing running is harmless.
    runner.poll();
    script("echo once\n");
    runner.runMake();
    ASSERT_TRUE(pollUntilIdle(runner));
    runner.poll();
    EXPECT_EQ(std::count(sink.lines.begin(), sink.lines.end(), "---- Make finished ----"), 1);
}

} // namespace
