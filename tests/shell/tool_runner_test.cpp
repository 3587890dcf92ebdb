// Running user tools: capture into the console, the capture files, waiting, stopping, reloading.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "ToolTestHost.h"
#include "platform/os/PrivateFolder.h"
#include "process/ProgramLauncher.h"
#include "shell/ToolRunner.h"
#include "shell/tavoPrefs.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

using shelltest::readFile;
using shelltest::writeFile;

class ToolRunner : public shelltest::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        host.context.folder = dir;
    }
    shelltest::ToolTestHost host;
};

// The default grep tool over names that a shell would split, glob or run: each hit reaches the
// console behind "  ! ", in the form a right-click opens.
TEST_F(ToolRunner, GrepToolCapturesHitsFromHostileNames) {
    writeFile(path("a b.c"), "int needle;\n");
    writeFile(path("x;rm -rf ~.c"), "no\nneedle here\n");
    writeFile(path("-f.c"), "needle\n");
    writeFile(path("$(id).h"), "// needle\n");
    host.replies = {"needle"};
    ASSERT_TRUE(RunTool(defaultTools[0], host));
    EXPECT_EQ(host.prompts, std::vector<std::string>{"Enter grep search pattern"});
    EXPECT_EQ(host.savedAll, 1);
    EXPECT_EQ(host.console.language, 5);
    EXPECT_EQ(host.console.lines,
              (std::vector<std::string>{"grep ? *.c* *.h Tool: grep -Hn needle *.c* *.h",
                                        "  ! ./-f.c:1:needle", "  ! a b.c:1:int needle;",
                                        "  ! x;rm -rf ~.c:2:needle here", "  ! $(id).h:1:// needle",
                                        "----------"}));
    EXPECT_FALSE(shelltest::fs::exists(plat::privateFolder() + "/tavotmp0.ttm"));
    EXPECT_FALSE(shelltest::fs::exists(plat::privateFolder() + "/tavotmp1.ttm"));
}

TEST_F(ToolRunner, ErrorsAndExitCodes) {
    host.context.fileName = path("none");
    ASSERT_TRUE(RunTool("Miss=grep -Hn nothing-here %>%f", host));
    EXPECT_EQ(host.console.lines.back(), "Tool returned error code");
    EXPECT_NE(host.console.lines[1].find("No such file"), std::string::npos)
        << "the error output is captured too: " << host.console.lines[1];
    host.console.lines.clear();
    ASSERT_TRUE(RunTool("Gone=no-such-program-tavo %.", host));
    EXPECT_EQ(host.console.lines.back(), "Tool returned error code");
    EXPECT_NE(host.console.lines[1].find("Unable to start no-such-program-tavo"),
              std::string::npos);
}

TEST_F(ToolRunner, RefusalsRunNothing) {
    EXPECT_FALSE(RunTool("Ask=touch made %?", host)) << "the question is cancelled";
    EXPECT_FALSE(RunTool("File=touch %f made", host));
    EXPECT_EQ(host.console.notices, std::vector<std::string>{noticeNeedsFile});
    host.context.fileName = path("f.c");
    host.saveWorks = false;
    EXPECT_FALSE(RunTool("Save=touch made %!%f", host));
    EXPECT_EQ(host.console.notices.back(), "Unable to save file, tool command aborted.");
    EXPECT_FALSE(shelltest::fs::exists(path("made")));
    EXPECT_EQ(host.reloaded, 0);
}

// Standard input is /dev/null: a tool that reads it ends at once instead of freezing the IDE.
TEST_F(ToolRunner, ToolReadingInputGetsNothing) {
    ASSERT_TRUE(RunTool("Cat=cat %>", host));
    EXPECT_EQ(host.console.lines, (std::vector<std::string>{"Cat Tool: cat ", "----------"}));
}

// A filter that changes the file is waited for: the reload sees what it wrote.
TEST_F(ToolRunner, FilterToolReloadsAfterItEnds) {
    writeFile(path("slow.sh"), "sleep 0.3; echo changed > \"$1\"\n");
    writeFile(path("a b.c"), "old\n");
    host.context.fileName = path("a b.c");
    std::string seen;
    host.onReload = [&] { seen = readFile(path("a b.c")); };
    ASSERT_TRUE(RunTool("Filter=sh slow.sh %f %!", host));
    EXPECT_EQ(host.saved, 1);
    EXPECT_EQ(host.reloaded, 1);
    EXPECT_EQ(seen, "changed\n");
}

// A long tool says that it runs, keeps the IDE's events going, and Stop Make ends it.
TEST_F(ToolRunner, LongToolShowsItRunsAndStops) {
    EXPECT_FALSE(StopRunningTool()) << "nothing runs";
    auto start = std::chrono::steady_clock::now();
    host.whileRunning = [&] {
        if (host.eventRounds == 5) {
            EXPECT_FALSE(RunTool("Again=true %.", host)) << "one waited tool at a time";
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(1300)) {
            EXPECT_TRUE(StopRunningTool());
        }
    };
    ASSERT_TRUE(RunTool("Sleep=sleep 30 %.", host));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(host.console.Has("---- Sleep Tool is running. Build->Stop Make stops it."));
    EXPECT_TRUE(host.console.Has("---- Tool stopped."));
    EXPECT_EQ(host.console.lines.back(), "Tool returned error code");
    EXPECT_EQ(host.console.notices,
              std::vector<std::string>{"A tool is still running. Build->Stop Make stops it."});
}

// The capture files are made anew in the private folder: a link planted under a name is
// replaced, and what it points at is never written.
TEST_F(ToolRunner, CaptureNeverWritesThroughALink) {
    writeFile(path("victim"), "keep\n");
    std::string planted = plat::privateFolder() + "/tavotmp0.ttm";
    ASSERT_FALSE(plat::privateFolder().empty());
    ASSERT_EQ(::symlink(path("victim").c_str(), planted.c_str()), 0);
    ASSERT_TRUE(RunTool("Echo=echo out %>", host));
    EXPECT_EQ(readFile(path("victim")), "keep\n");
    EXPECT_TRUE(host.console.Has("> out"));
    EXPECT_FALSE(shelltest::fs::exists(planted));
}

struct RecordingLauncher : ProgramLauncher {
    bool runInConsole(const std::vector<std::string>& argv, const std::string& folder) override {
        runs.push_back(argv);
        where = folder;
        return true;
    }
    std::vector<std::vector<std::string>> runs;
    std::string where;
};

struct TerminalHost : shelltest::ToolTestHost {
    ProgramLauncher* Launcher() override { return launcher; }
    ProgramLauncher* launcher = nullptr;
};

// %: hands the words to the terminal launcher; without a terminal the tool fails visibly.
TEST_F(ToolRunner, TerminalToolsGoToTheLauncher) {
    TerminalHost term;
    term.context = host.context;
    term.context.fileName = "a b.c";
    EXPECT_TRUE(RunTool("Edit=vi %f %:", term));
    EXPECT_EQ(term.console.lines.back(), "Tool returned error code");
    RecordingLauncher launcher;
    term.launcher = &launcher;
    term.console.lines.clear();
    EXPECT_TRUE(RunTool("Edit=vi %f %:", term));
    EXPECT_EQ(launcher.runs, (std::vector<std::vector<std::string>>{{"vi", "a b.c"}}));
    EXPECT_EQ(launcher.where, dir);
    EXPECT_EQ(term.console.lines, std::vector<std::string>{"Edit Tool: vi a b.c "});
}

// A tool that is not waited for runs on while RunTool has returned.
TEST_F(ToolRunner, UnwaitedToolRunsDetached) {
    writeFile(path("later.sh"), "sleep 1; echo done > made\n");
    ASSERT_TRUE(RunTool("Later=sh later.sh", host));
    EXPECT_FALSE(shelltest::fs::exists(path("made")));
    for (int i = 0; i < 1000 && !shelltest::fs::exists(path("made")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(shelltest::fs::exists(path("made")));
    EXPECT_EQ(host.console.lines, std::vector<std::string>{"Later Tool: sh later.sh"});
}

TEST_F(ToolRunner, CopyOutputFileSplitsLongLines) {
    writeFile(path("out"), std::string(2500, 'x') + "\r\nlast");
    CopyOutputFile(path("out"), "> ", host);
    ASSERT_EQ(host.console.lines.size(), 4u);
    EXPECT_EQ(host.console.lines[0], "> " + std::string(999, 'x'));
    EXPECT_EQ(host.console.lines[2], "> " + std::string(502, 'x'));
    EXPECT_EQ(host.console.lines[3], "> last");
    EXPECT_FALSE(shelltest::fs::exists(path("out")));
    CopyOutputFile(path("missing"), "> ", host);
    EXPECT_EQ(host.console.lines.size(), 4u);
}

} // namespace
