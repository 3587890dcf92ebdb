// Generate ctags with small scripts standing in for ctags: what the console is told when ctags
// cannot start or fails, and that the IDE never waits for it.
#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

#include "ShellTestSupport.h"
#include "ToolTestHost.h"
#include "process/RunnerHost.h"
#include "shell/CtagsLookup.h"
#include "shell/CtagsRunner.h"

namespace {

using Lines = std::vector<std::string>;
using shelltest::fs::exists;

// Records the timer the runner asks for; the tests tick it themselves.
class TimerHost : public RunnerHost {
public:
    void startTimer(int periodMs) override {
        on = true;
        period = periodMs;
    }
    void stopTimer() override { on = false; }
    void showMessageWindow(bool running) override {
        EXPECT_FALSE(running);
        ++raised;
    }
    bool on = false;
    int period = 0;
    int raised = 0;
};

// A bin folder holds the stand-in called ctags; PATH is that folder, then the system's folders
// for the commands the scripts use.
class CtagsRunnerTest : public shelltest::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        shelltest::fs::create_directory(path("bin"));
        searchPath = std::make_unique<shelltest::ScopedEnv>(
            "PATH", (path("bin") + ":/usr/bin:/bin").c_str());
    }
    void TearDown() override {
        searchPath.reset();
        ScratchFolder::TearDown();
    }
    void FakeCtags(const std::string& body, mode_t mode = 0755) {
        shelltest::writeFile(path("bin/ctags"), "#!/bin/sh\n" + body);
        ::chmod(path("bin/ctags").c_str(), mode);
    }
    // Ticks the timer as the host would until ctags has ended; false when it never does.
    bool TickUntilDone() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (runner.isBusy() && std::chrono::steady_clock::now() < end) {
            runner.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !runner.isBusy() && !host.on;
    }
    // The console lines after the echoed command line and "------".
    Lines Reported() const {
        const Lines& all = console.lines;
        return all.size() > 2 ? Lines(all.begin() + 2, all.end()) : Lines{};
    }

    std::unique_ptr<shelltest::ScopedEnv> searchPath;
    shelltest::RecordingConsole console;
    TimerHost host;
    CtagsRunner runner{console, host};
};

TEST_F(CtagsRunnerTest, ACtagsThatCannotStartIsToldWithTheReason) {
    struct Case {
        const char* what;
        bool present;
        mode_t mode;
        const char* reason;
    } cases[] = {{"not on PATH", false, 0, "No such file or directory"},
                 {"not executable", true, 0644, "Permission denied"}};
    for (const Case& c : cases) {
        console.lines.clear();
        shelltest::ScopedEnv onlyBin("PATH", path("bin").c_str());
        if (c.present) FakeCtags("exit 0\n", c.mode);
        EXPECT_FALSE(runner.generate("*.c", dir)) << c.what;
        EXPECT_EQ(console.lines, (Lines{std::string("ctags ") + ctagsOptions + " *.c", "------",
                                        std::string("  ! Unable to start ctags: ") + c.reason}))
            << c.what;
        EXPECT_FALSE(runner.isBusy()) << c.what;
        EXPECT_FALSE(host.on) << c.what;
    }
    EXPECT_EQ(host.raised, 2) << "the console comes forward";
}

// ctags runs in the folder with the words of the arguments; the IDE goes on at once.
TEST_F(CtagsRunnerTest, TheCommandLineAndDashesComeAtOnceAndSuccessTellsNothingMore) {
    // It waits for the test's go before it writes the tags file, and warns on its way.
    FakeCtags("while [ ! -e go ]; do sleep 0.01; done\n"
              "echo 'ctags: Warning: cannot open input file \"x.c\"' >&2\n"
              "printf '%s\\n' \"$*\" > tags\n");
    ASSERT_TRUE(runner.generate("\"a b.c\" x.c", dir));
    EXPECT_EQ(console.lines,
              (Lines{std::string("ctags ") + ctagsOptions + " \"a b.c\" x.c", "------"}));
    EXPECT_TRUE(runner.isBusy());
    EXPECT_TRUE(host.on);
    EXPECT_EQ(host.period, CtagsRunner::pollMillis);
    runner.poll();
    EXPECT_TRUE(runner.isBusy());
    shelltest::writeFile(path("go"), "");
    ASSERT_TRUE(TickUntilDone());
    EXPECT_EQ(Reported(), Lines{}) << "a warning with exit code 0 is not a failure";
    EXPECT_EQ(host.raised, 0) << "a ctags that worked leaves the windows as they are";
    EXPECT_EQ(shelltest::readFile(path("tags")), std::string(ctagsOptions) + " a b.c x.c\n");
}

TEST_F(CtagsRunnerTest, AFailureIsToldWithTheStartOfTheErrorOutput) {
    const std::string longLine(1000, 'w');
    std::string eAcutes;
    for (int i = 0; i < 200; ++i)
        eAcutes += "\xC3\xA9";
    struct Case {
        const char* what;
        std::string script;
        Lines told;
    } cases[] = {
        {"bad option",
         "echo 'ctags: Unknown option: --bogus' >&2\nexit 1\n",
         {"  ! ctags failed with exit code 1", "  ! ctags: Unknown option: --bogus"}},
        {"nothing said", "exit 3\n", {"  ! ctags failed with exit code 3"}},
        {"ended by a signal",
         "echo dying >&2\nkill -KILL $$\n",
         {"  ! ctags was ended by signal 9 (Killed)", "  ! dying"}},
        // Blank lines are passed over, a long line is cut, and past five lines the rest is left
        // out; its standard output is not error output.
        {"much output",
         "echo on stdout\nfor i in 1 2 3 4 5 6 7; do echo \"line $i\" >&2; echo ' ' >&2; done\n"
         "echo " +
             longLine + " >&2\nexit 2\n",
         {"  ! ctags failed with exit code 2", "  ! line 1", "  ! line 2", "  ! line 3",
          "  ! line 4", "  ! line 5", "  ! (the rest of its error output is left out)"}},
        {"one long line",
         "echo " + longLine + " >&2\nexit 1\n",
         {"  ! ctags failed with exit code 1",
          "  ! " + longLine.substr(0, CtagsRunner::shownLength)}},
        // A name of two-byte characters is cut before the character the limit falls in.
        {"cut between characters",
         "echo w" + eAcutes + " >&2\nexit 1\n",
         {"  ! ctags failed with exit code 1",
          "  ! w" + eAcutes.substr(0, CtagsRunner::shownLength - 2)}},
    };
    for (const Case& c : cases) {
        console.lines.clear();
        FakeCtags(c.script);
        ASSERT_TRUE(runner.generate("*", dir)) << c.what;
        ASSERT_TRUE(TickUntilDone()) << c.what;
        EXPECT_EQ(Reported(), c.told) << c.what;
    }
    EXPECT_EQ(host.raised, int(std::size(cases))) << "the console comes forward";
}

// Both would write the same tags file: the first is ended, and only the second is heard of.
TEST_F(CtagsRunnerTest, ASecondStartEndsTheFirstWithoutAWord) {
    FakeCtags("echo $$ > pid\nwhile [ ! -e go ]; do sleep 0.01; done\necho done > tags\n");
    ASSERT_TRUE(runner.generate("*", dir));
    for (int i = 0; i < 2000 && shelltest::readFile(path("pid")).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    int first = std::stoi(shelltest::readFile(path("pid")));
    console.lines.clear();
    FakeCtags("echo 'ctags: cannot open tag file' >&2\nexit 1\n");
    ASSERT_TRUE(runner.generate("*", dir));
    ASSERT_TRUE(TickUntilDone());
    EXPECT_EQ(Reported(),
              (Lines{"  ! ctags failed with exit code 1", "  ! ctags: cannot open tag file"}));
    // The ticks reap the first: no process of its id is left, not even a zombie.
    for (int i = 0; i < 2000 && ::kill(first, 0) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runner.poll();
    }
    EXPECT_NE(::kill(first, 0), 0) << "the first ctags is still there";
    shelltest::writeFile(path("go"), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(exists(path("tags"))) << "the first ctags was left running";
}

// The IDE may end while ctags writes the tags file: ctags finishes it all the same.
TEST_F(CtagsRunnerTest, ACtagsStillRunningWhenTheIdeEndsFinishesItsFile) {
    FakeCtags("while [ ! -e go ]; do sleep 0.01; done\necho 'a warning' >&2\necho done > tags\n");
    {
        TimerHost ownHost;
        CtagsRunner ending(console, ownHost);
        ASSERT_TRUE(ending.generate("*", dir));
        EXPECT_TRUE(ownHost.on);
    }
    shelltest::writeFile(path("go"), "");
    // The file is made before it is written: wait for what it holds, not for the name.
    for (int i = 0; i < 2000 && shelltest::readFile(path("tags")) != "done\n"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(shelltest::readFile(path("tags")), "done\n");
}

} // namespace
