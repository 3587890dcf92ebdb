// Real ctags over a multi-folder C tree and a Java package, then look-ups in what it wrote.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "ToolTestHost.h"
#include "platform/os/Process.h"
#include "process/RunnerHost.h"
#include "shell/CtagsLookup.h"
#include "shell/CtagsRunner.h"
#include "shell/ErrorLine.h"

#include <chrono>
#include <sstream>
#include <thread>

namespace {

using Lines = std::vector<std::string>;
using shelltest::writeFile;

// Runs the installed ctags on small source trees and checks that look-ups in the resulting tags
// file name the right file, line and kind. Generate runs the command directly and waits, while the
// last test goes through CtagsRunner and polls it as a timer would. Lookup reads the tags file
// that the latest run left in the scratch folder, so a run has to come first. ExpectLeadsTo closes
// the circle by opening the place that a message names.
class CtagsReal : public shelltest::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        host.context.folder = dir;
    }
    // Runs ctags as Generate ctags does, but waits for it.
    void Generate(const std::string& args) {
        plat::SpawnRequest req;
        req.folder = dir;
        req.argv = CtagsCommand(args, dir);
        req.cLocale = true;
        int pid = 0, status = 0;
        ASSERT_EQ(plat::spawnProcess(req, pid), 0) << "ctags (universal-ctags) must be installed";
        ASSERT_TRUE(plat::waitForExit(pid, status));
        ASSERT_EQ(plat::exitCodeOf(status), 0u);
    }
    Lines Lookup(const std::string& word, int language) {
        // Lines of earlier look-ups would otherwise be mixed into the result.
        host.console.lines.clear();
        LookupTag(word, language, host);
        // Leaves out the heading with the symbol's name. LookupTag writes no heading for an empty
        // word, so word must not be empty.
        return Lines(host.console.lines.begin() + 1, host.console.lines.end());
    }
    // A right-click on the line reads the file and line it names: that line defines word.
    void ExpectLeadsTo(const std::string& message, const std::string& word) {
        ErrorLocation at;
        // 5 is the message language that LookupTag sets on the console, so the line is parsed as
        // the console would parse it.
        ASSERT_TRUE(ParseErrorLine(message, 5, at)) << message;
        std::istringstream text(shelltest::readFile(path(at.file)));
        std::string line;
        // Reading as many lines as the number says leaves the named one in line: for 3, the third
        // read is the last.
        for (int n = 0; n < at.line; ++n)
            std::getline(text, line);
        EXPECT_NE(line.find(word), std::string::npos) << message << " -> " << line;
    }
    shelltest::ToolTestHost host;
};

TEST_F(CtagsReal, CTreeInFolders) {
    shelltest::fs::create_directories(path("src/util"));
    shelltest::fs::create_directories(path("include"));
    writeFile(path("include/calc.h"), "#ifndef CALC_H\n#define CALC_H\n\n#define CALC_MAX 100\n"
                                      "struct calc_state {\n    int total;\n};\n"
                                      "int calc_add(int a, int b);\n#endif\n");
    writeFile(path("src/util/calc.c"), "#include \"calc.h\"\n\nint calc_add(int a, int b)\n"
                                       "{\n    return a + b;\n}\n");
    writeFile(path("src/main.c"),
              "#include \"calc.h\"\nint main(void) { return calc_add(1, 2); }\n");
    // The top folder holds nothing but folders, so the matches below show that ctags goes down
    // into them.
    Generate("*");
    // The declaration and the definition are both listed, in the order of the tags file.
    EXPECT_EQ(Lookup("calc_add", 1),
              (Lines{"  ! include/calc.h:8:\tprototype\ttyperef:typename:int",
                     "  ! src/util/calc.c:3:\tfunc\ttyperef:typename:int"}));
    EXPECT_EQ(Lookup("calc_state", 1), Lines{"  ! include/calc.h:5:\tstruct"});
    EXPECT_EQ(Lookup("CALC_MAX", 1), Lines{"  ! include/calc.h:4:\tdefines"});
    // This is only the start of some tag names, which is not enough for a match.
    EXPECT_EQ(Lookup("calc", 1), Lines{"  ! Symbol not found in ctags file."});
    // Each message, including the one for main, must lead to a line that contains the word.
    for (const char* word : {"calc_add", "calc_state", "CALC_MAX", "main"})
        for (const std::string& message : Lookup(word, 1))
            ExpectLeadsTo(message, word);
    // The header of a real tags file names the folder it ran in, in lines of any length.
    std::string text = shelltest::readFile(path("tags"));
    EXPECT_NE(text.find("!_TAG_PROC_CWD"), std::string::npos);
}

TEST_F(CtagsReal, JavaPackage) {
    shelltest::fs::create_directories(path("shapes"));
    writeFile(path("shapes/Circle.java"), "package shapes;\n\npublic class Circle {\n"
                                          "    private double radius;\n\n"
                                          "    public double area() {\n"
                                          "        return Math.PI * radius * radius;\n    }\n}\n");
    Generate("shapes");
    Lines cls = Lookup("Circle", 3);
    ASSERT_EQ(cls.size(), 1u);
    // Cuts at the second TAB to compare place and kind only; further fields from ctags are left
    // out.
    EXPECT_EQ(cls[0].substr(0, cls[0].find('\t', cls[0].find('\t') + 1)),
              "  ! shapes/Circle.java:3:\tclass");
    Lines area = Lookup("area", 3);
    ASSERT_EQ(area.size(), 1u);
    // A match at position 0 means that the message starts with this text, whatever fields follow.
    EXPECT_EQ(area[0].rfind("  ! shapes/Circle.java:6:\tmethod", 0), 0u) << area[0];
    Lines radius = Lookup("radius", 3);
    ASSERT_EQ(radius.size(), 1u);
    EXPECT_EQ(radius[0].rfind("  ! shapes/Circle.java:4:\tfield", 0), 0u) << radius[0];
}

// The host's timer, ticked by the test.
struct TickedHost : RunnerHost {
    // No real timer runs: the flag only shows whether the runner wants one, and the test calls
    // poll itself.
    void startTimer(int) override { on = true; }
    void stopTimer() override { on = false; }
    bool on = false;
};

// Generate ctags as the IDE starts it: the tags file is written and nothing but the command
// line and the dashes is said; a bad argument is told in ctags' own words.
TEST_F(CtagsReal, GenerateIsSilentWhenCtagsWorksAndTellsWhatCtagsSaidWhenItFails) {
    writeFile(path("calc.c"), "int calc_add(int a, int b) { return a + b; }\n");
    // The working case comes last because its tags file is needed by the look-up after the loop.
    struct Case {
        const char* args;
        Lines told;
    } cases[] = {{"--bogus *.c",
                  {"  ! ctags failed with exit code 1", "  ! ctags: Unknown option: --bogus"}},
                 {"*.c", {}}};
    for (const Case& c : cases) {
        // A file left by an earlier run would make the check for its existence meaningless.
        shelltest::fs::remove(path("tags"));
        shelltest::RecordingConsole console;
        TickedHost timer;
        CtagsRunner runner(console, timer);
        ASSERT_TRUE(runner.generate(c.args, dir)) << "ctags (universal-ctags) must be installed";
        // Gives up after 10000 rounds of at least 2 ms, about 20 seconds, so a hanging ctags fails
        // the test instead of blocking it.
        for (int i = 0; i < 10000 && runner.isBusy(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            runner.poll();
        }
        ASSERT_FALSE(runner.isBusy()) << c.args;
        // The runner has to stop its timer once the command has ended.
        EXPECT_FALSE(timer.on) << c.args;
        // The first two lines are the command line and the dashes, which appear in both cases.
        EXPECT_EQ(Lines(console.lines.begin() + 2, console.lines.end()), c.told) << c.args;
        // The tags file must exist exactly when no failure is told.
        EXPECT_EQ(shelltest::fs::exists(path("tags")), c.told.empty()) << c.args;
    }
    EXPECT_EQ(Lookup("calc_add", 1), Lines{"  ! calc.c:1:\tfunc\ttyperef:typename:int"});
}

} // namespace
