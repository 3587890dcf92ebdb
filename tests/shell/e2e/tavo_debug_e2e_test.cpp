// The debugger through the whole IDE, headless, with the real make, gcc, gdb, javac and jdb: a
// project built with -g, a breakpoint set in the editor and moved by lines typed above it, Start
// Debugger, the stop shown in the source window with its current-line mark, Next, Cont, Up and
// Down moving the mark, and quit leaving no process behind; a Java project stopping in a nested
// class of a package. The screenshots stay in e2e-screens.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "ProjectTexts.h"
#include "TavoFixture.h"
#include "platform/draw/Surface.h"

namespace {

namespace fs = std::filesystem;

// Line 6 holds the breakpoint; three lines typed above line 1 move it to 9.
const char* const mainSource = R"(#include <stdio.h>
#include <unistd.h>

int square(int x)
{
    int result = x * x;
    return result;
}

int main(void)
{
    FILE* f = fopen("pids.txt", "w");
    fprintf(f, "%d %d\n", (int)getpid(), (int)getppid());
    fclose(f);
    int total = 0;
    for (int i = 1; i <= 3; i++)
        total += square(i);
    printf("total %d\n", total);
    return 0;
}
)";

// Line 6 is in the nested class, line 18 in the top class; the program notes its own process
// and its parent, jdb.
const char* const helloJava = R"(package com.acme;

public class Hello {
    static class Twice {
        int of(int x) {
            int y = x * 2;
            return y;
        }
    }

    public static void main(String[] a) throws Exception {
        ProcessHandle me = ProcessHandle.current();
        try (java.io.PrintWriter w = new java.io.PrintWriter("pids.txt")) {
            w.println(me.pid() + " " + me.parent().get().pid());
        }
        int total = 0;
        for (int i = 1; i <= 3; i++)
            total += new Twice().of(i);
        System.out.println("total " + total);
    }
}
)";

// The rows of a screenshot painted in a mark's colour: a breakpoint's yellow or the current
// line's red, told from text of those colours by runs far longer than a glyph.
struct Band {
    int top = -1, bottom = -1;
    bool found() const { return top >= 0; }
    int height() const { return bottom - top + 1; }
};

enum class Mark { breakpoint, current };

bool IsMarkPixel(uint32_t p, Mark m) {
    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (m == Mark::breakpoint) return r > 200 && g > 200 && b < 80;
    return r > 200 && g < 80 && b < 80;
}

Band BandOf(const std::string& png, Mark m) {
    plat::Surface s;
    Band band;
    if (!plat::Surface::readPng(png, s)) return band;
    for (int y = 0; y < s.height(); ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < s.width(); ++x) {
            run = IsMarkPixel(s.pixel(x, y), m) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest < 60) continue;
        if (!band.found()) band.top = y;
        band.bottom = y;
    }
    return band;
}

bool ProcessGone(int pid) {
    for (int i = 0; i < 100; ++i) {
        if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
        // A zombie waiting for its new parent counts as ended.
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string all((std::istreambuf_iterator<char>(stat)), {});
        if (all.find(") Z ") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

class TavoDebugE2E : public TavoFixture {
protected:
    TavoDebugE2E() : TavoFixture("tavo-debug-e2e-") {}
    void SetUp() override {
        TavoFixture::SetUp();
        Write("cfg/Tavo/Tavo.ini", "[Tavo Preferences]\nAutoSave=0\nCompiler=2\n");
    }
    int Run(const std::string& replay, const std::string& args) {
        return RunTavo(replay, args, 180);
    }
    // The cursor line of a dump, which is the line the stop went to.
    int DumpLine(const std::string& name) {
        std::string d = Read(name);
        size_t at = d.rfind("@cursor ");
        return at == std::string::npos ? -1 : std::atoi(d.c_str() + at + 8);
    }
};

TEST_F(TavoDebugE2E, GdbStopsAtTheEditorsBreakpointAndTheMarkFollows) {
    Write("src/main.c", mainSource);
    Write("demo.tpj", CppProjectText("Makefile.zu", "demo", {"./src/main.c"}, {}, "obj", "bin"));
    std::string bp = Shot("debug-breakpoint.png"), stop = Shot("debug-stop.png"),
                next = Shot("debug-next.png"), cont = Shot("debug-cont.png"),
                quit = Shot("debug-quit.png");
    ASSERT_EQ(Run("@menu 147\n"
                  "@menu 106\n"
                  "@window src/main.c\n"
                  "@cursor 6 1\n"
                  "@menu 172\n"
                  // Three lines typed above it: the breakpoint moves to line 9 with its text.
                  "@cursor 1 1\n"
                  "// one<CR>// two<CR>// three<CR>\n"
                  "@screenshot " +
                      bp +
                      "\n"
                      // F7 saves the file and builds it with -g.
                      "<F7>\n"
                      "@until ---- Make finished ---- 60\n"
                      "<S-F5>\n"
                      "@until file src/main.c, line 9. 30\n"
                      "@menu 185\n"
                      "@until Breakpoint 1, square (x=1) 30\n"
                      "@untilline 9 30\n"
                      "@wait 600\n"
                      "@dump " +
                      Path("stop.dump") + "\n@screenshot " + stop +
                      "\n"
                      "@menu 169\n"
                      "@until main.c:10: 30\n"
                      "@untilline 10 30\n"
                      "@wait 600\n"
                      "@dump " +
                      Path("next.dump") + "\n@screenshot " + next +
                      "\n"
                      "@menu 181\n"
                      "@until Breakpoint 1, square (x=2) 30\n"
                      "@untilline 9 30\n"
                      "@wait 600\n"
                      "@dump " +
                      Path("cont.dump") + "\n@screenshot " + cont +
                      "\n"
                      "@menu 183\n"
                      "@until main.c:20: 30\n"
                      "@untilline 20 30\n"
                      "@wait 600\n"
                      "@dump " +
                      Path("up.dump") +
                      "\n"
                      "@menu 184\n"
                      "@until #0  square 30\n"
                      "@untilline 9 30\n"
                      "@wait 600\n"
                      "@dump " +
                      Path("down.dump") +
                      "\n"
                      "@menu 171\n"
                      "@wait 300\n"
                      "@screenshot " +
                      quit + "\n",
                  "demo.tpj"),
              0);
    EXPECT_EQ(Read("src/main.c"), "// one\n// two\n// three\n" + std::string(mainSource));
    EXPECT_EQ(DumpLine("stop.dump"), 9);
    EXPECT_EQ(DumpLine("next.dump"), 10);
    EXPECT_EQ(DumpLine("cont.dump"), 9);
    EXPECT_EQ(DumpLine("up.dump"), 20);
    EXPECT_EQ(DumpLine("down.dump"), 9);

    // The breakpoint's line is yellow until the program stops on it, which paints it red; after
    // Next the red line is the one below the yellow; after quit only the yellow stays.
    Band yellow = BandOf(bp, Mark::breakpoint);
    EXPECT_TRUE(yellow.found());
    EXPECT_FALSE(BandOf(bp, Mark::current).found());
    EXPECT_TRUE(BandOf(stop, Mark::current).found());
    EXPECT_FALSE(BandOf(stop, Mark::breakpoint).found());
    Band nextYellow = BandOf(next, Mark::breakpoint), nextRed = BandOf(next, Mark::current);
    ASSERT_TRUE(nextYellow.found() && nextRed.found());
    EXPECT_EQ(nextRed.top, nextYellow.top + nextYellow.height());
    EXPECT_TRUE(BandOf(cont, Mark::current).found());
    EXPECT_FALSE(BandOf(cont, Mark::breakpoint).found());
    EXPECT_TRUE(BandOf(quit, Mark::breakpoint).found());
    EXPECT_FALSE(BandOf(quit, Mark::current).found());

    // The program (stopped at its breakpoint when quit came) and gdb are gone.
    std::istringstream pids(Read("pids.txt"));
    int program = 0, debugger = 0;
    ASSERT_TRUE(pids >> program >> debugger) << Read("pids.txt");
    EXPECT_TRUE(ProcessGone(program));
    EXPECT_TRUE(ProcessGone(debugger));
}

TEST_F(TavoDebugE2E, JdbStopsInAPackagesNestedClassAndInItsTopClass) {
    Write("src/com/acme/Hello.java", helloJava);
    Write("hello.tpj", JavaProjectText("src/com/acme/Hello.java"));
    std::string stop = Shot("debug-jdb-stop.png");
    ASSERT_EQ(Run("@menu 147\n"
                  "@window Hello.java\n"
                  "@cursor 6 1\n"
                  "@menu 172\n"
                  "@cursor 18 1\n"
                  "@menu 172\n"
                  "<F7>\n"
                  "@until ---- Java finished ---- 120\n"
                  "<S-F5>\n"
                  "@until Debugger running 30\n"
                  "@menu 185\n"
                  "@until Breakpoint hit: \"thread=main\", com.acme.Hello.main(), line=18 60\n"
                  "@wait 600\n"
                  "@dump " +
                      Path("top.dump") +
                      "\n"
                      "@menu 181\n"
                      "@until com.acme.Hello$Twice.of(), line=6 30\n"
                      "@wait 600\n"
                      "@dump " +
                      Path("nested.dump") + "\n@screenshot " + stop +
                      "\n"
                      "@menu 169\n"
                      "@until line=7 30\n"
                      "@wait 600\n"
                      "@dump " +
                      Path("next.dump") +
                      "\n"
                      "@menu 171\n"
                      "@wait 300\n",
                  "hello.tpj src/com/acme/Hello.java"),
              0);
    EXPECT_EQ(DumpLine("top.dump"), 18);
    EXPECT_EQ(DumpLine("nested.dump"), 6);
    EXPECT_EQ(DumpLine("next.dump"), 7);
    EXPECT_TRUE(BandOf(stop, Mark::current).found());
    // jdb runs where java would, at the root of the class files: the program's note is there.
    std::string note = Read("src/pids.txt");
    std::istringstream pids(note);
    int program = 0, debugger = 0;
    ASSERT_TRUE(pids >> program >> debugger) << note;
    EXPECT_TRUE(ProcessGone(program));
    EXPECT_TRUE(ProcessGone(debugger));
}

} // namespace
