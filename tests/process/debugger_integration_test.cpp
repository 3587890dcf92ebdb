// The debugger session driving the real gdb and jdb: stops at breakpoints, Next and Cont, the
// program's output, and nothing left running after the end.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "../zu/AppFixture.h"
#include "DebugFixture.h"
#include "ProcessFixture.h"
#include "platform/os/CommandLine.h"
#include "process/BreakpointTable.h"
#include "process/DebugCommand.h"
#include "process/DebugPalettes.h"
#include "process/JavaLayout.h"
#include "process/JavaRunSettings.h"
#include "process/RunnerHost.h"
#include "process/zudbCmdWindow.h"

using namespace proctest;

namespace {

const char* demoC = R"(#include <stdio.h>

static int square(int x) {
    int y = x * x;
    return y;
}

int main(void) {
    int total = 0;
    for (int i = 0; i < 3; i++) {
        total += square(i);
        printf("i=%d total=%d\n", i, total);
        fflush(stdout);
    }
    puts("done");
    return 0;
}
)";

// Polls up to 300 times with 10 ms between tries, about three seconds, since processes may take a
// moment to vanish after the end. With an empty group list the debugger alone is awaited.
bool allGone(const std::vector<ProcessGroupMark>& groups, int debugger) {
    for (int i = 0; i < 300; ++i) {
        bool any = !processGone(debugger);
        for (const ProcessGroupMark& g : groups)
            any = any || !processGone(g.pgid);
        if (!any) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Gives each test a freshly compiled demo program and a started gdb session that has not yet run
// it. The ASSERTs in SetUp keep a test body from running when gcc or the start fails.
class GdbTest : public testing::Test {
protected:
    void SetUp() override {
        src = tmp.file("demo.c");
        writeFile(src, demoC);
        // -g supplies the line table and -O0 keeps the statements in source order, without which
        // the stops at 11 and 12 would not be dependable.
        std::string cmd = "gcc -g -O0 -o " + tmp.file("demo") + " " + src;
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        breakpoints.addBreakpoint(src, 11);
        DebugLaunch l;
        l.command = "gdb";
        l.program = plat::quoteWord(tmp.file("demo"));
        l.folder = tmp.path;
        ASSERT_TRUE(session.startSession(l));
    }
    // Sends the command and waits for the next stop report.
    std::string stopAfter(const std::string& command) {
        // Earlier stops stay in the list, so a new one shows as growth beyond this count. The
        // count has to be taken before the command goes out.
        size_t before = host.stops.size();
        session.sendDebuggerCommand(command + "\n", true);
        if (!pollUntil(
                session, [&] { return host.stops.size() > before; }, 30000))
            return "no stop";
        return host.stops.back();
    }

    TempFolder tmp;
    std::string src;
    LinesTranscript transcript;
    RecordingDebugHost host;
    BreakpointTable breakpoints;
    // Declared last, so it is built after the objects it works with and destroyed before them and
    // before the folder holding the program.
    DebugSession session{transcript, host, breakpoints};
};

} // namespace

TEST_F(GdbTest, StopsAtBreakpointThenNextAndCont) {
    EXPECT_EQ(stopAfter("run"), src + ":11");
    EXPECT_EQ(stopAfter("next"), src + ":12");
    EXPECT_EQ(stopAfter("continue"), src + ":11");
    EXPECT_TRUE(transcript.has("i=0 total=0"));
    EXPECT_TRUE(transcript.has("break demo.c:11"));
    std::vector<ProcessGroupMark> groups =
        processGroupsBelow(static_cast<int>(session.process.processId));
    ASSERT_FALSE(groups.empty()); // the program, in a group of its own
    int gdb = static_cast<int>(session.process.processId);
    session.endSession();
    EXPECT_TRUE(allGone(groups, gdb));
}

TEST_F(GdbTest, KilledGdbEndsTheProgramAndTheSessionSaysSo) {
    ASSERT_EQ(stopAfter("run"), src + ":11");
    // The groups are found by walking down from gdb, so they must be collected while it lives.
    // After the kill its children have another parent and could no longer be found from its id.
    std::vector<ProcessGroupMark> groups =
        processGroupsBelow(static_cast<int>(session.process.processId));
    int gdb = static_cast<int>(session.process.processId);
    ::kill(gdb, SIGKILL);
    ASSERT_TRUE(pollUntil(session, [&] { return !session.running(); }));
    EXPECT_TRUE(transcript.has("---- The debugger has ended (killed by signal 9"));
    EXPECT_TRUE(allGone(groups, gdb));
}

namespace {

std::string bigJava() {
    std::string s = "package demo.app;\n\npublic class Big {\n    static int work(int n) {\n"
                    "        int s = 0;\n";
    for (int line = 6; line < 1200; ++line)
        s += "        s += " + std::to_string(line) + ";\n";
    s += "        return s;\n    }\n    public static void main(String[] args) {\n"
         "        int r = work(3);\n        System.out.println(\"r=\" + r);\n"
         "        new Outer().run();\n    }\n}\n";
    return s;
}

const char* outerJava = R"(package demo.app;

public class Outer {
    class Inner {
        int twice(int v) {
            int w = v * 2;
            return w;
        }
    }

    void run() {
        Inner in = new Inner();
        System.out.println("twice=" + in.twice(21));
    }
}
)";

} // namespace

TEST(JdbTest, StopsInPackageClassPastLine1000AndInNestedClass) {
    TempFolder tmp;
    std::filesystem::create_directories(tmp.file("src/demo/app"));
    std::string big = tmp.file("src/demo/app/Big.java"),
                outer = tmp.file("src/demo/app/Outer.java");
    writeFile(big, bigJava());
    writeFile(outer, outerJava);
    std::string cmd = "javac -g -d " + tmp.file("classes") + " " + big + " " + outer;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    LinesTranscript transcript;
    RecordingDebugHost host;
    BreakpointTable breakpoints;
    breakpoints.addBreakpoint(big, 1203);
    breakpoints.addBreakpoint(outer, 6);
    DebugSession session(transcript, host, breakpoints);
    DebugLaunch l;
    l.command = "jdb";
    // The relative paths hold because the session's folder is the temporary folder.
    l.program = "-classpath classes -sourcepath src demo.app.Big";
    l.folder = tmp.path;
    l.sourceRoots = {tmp.file("src")};
    ASSERT_TRUE(session.startSession(l));
    // Checked before any polling, so startSession itself must have put the breakpoint commands in
    // the transcript.
    EXPECT_TRUE(transcript.has("stop at demo.app.Big:1203"));
    EXPECT_TRUE(transcript.has("stop at demo.app.Outer$Inner:6"));
    session.sendDebuggerCommand("run\n", true);
    ASSERT_TRUE(pollUntil(
        session, [&] { return !host.stops.empty(); }, 60000));
    EXPECT_EQ(host.stops.back(), big + ":1203");
    session.sendDebuggerCommand("cont\n", true);
    // The first stop is still in the list, so the second is awaited by count and not by the list
    // being non-empty.
    ASSERT_TRUE(pollUntil(
        session, [&] { return host.stops.size() > 1; }, 60000));
    EXPECT_EQ(host.stops.back(), outer + ":6");
    EXPECT_TRUE(transcript.has("r="));
    int jdb = static_cast<int>(session.process.processId);
    session.endSession();
    EXPECT_TRUE(allGone({}, jdb));
}

namespace {

// Stands in for the IDE and keeps stops as "file:line". A debug command is merely noted and
// nothing is sent to the debugger, so a test that presses a button must send the command itself.
class RecordingIde : public zudbIde {
public:
    void showStop(const std::string& file, int line) override {
        stops.push_back(file + ":" + std::to_string(line));
    }
    void debugCommand(int id) override { pressed.push_back(id); }
    void notice(const std::string&, const std::string&) override {}
    std::vector<std::string> stops;
    std::vector<int> pressed;
};

class DebugWindowRun : public AppTest {
protected:
    // Dispatches the poll command by hand, up to 15000 times with 2 ms between, so at least 30
    // seconds pass before it gives up. n is the total since the test began, not the number of
    // further stops.
    bool waitForStops(zudbCmdWindow* w, size_t n) {
        for (int i = 0; i < 15000 && ide.stops.size() < n; ++i) {
            w->DispatchCommand(cmdPollDebugger, 0, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return ide.stops.size() >= n;
    }
    TempFolder tmp;
    RecordingIde ide;
    BreakpointTable breakpoints;
};

} // namespace

TEST_F(DebugWindowRun, JavaProjectThroughStartDebugger) {
    std::filesystem::create_directories(tmp.file("src/demo/app"));
    std::string big = tmp.file("src/demo/app/Big.java");
    writeFile(big, bigJava());
    writeFile(tmp.file("src/demo/app/Outer.java"), outerJava);
    // Big.java alone is named. Outer is compiled too because Big uses it and javac finds it
    // through the source path.
    std::string cmd =
        "javac -g -d " + tmp.file("classes") + " -sourcepath " + tmp.file("src") + " " + big;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    JavaRunSettings project;
    project.sourceDir = "src";
    project.classDir = "classes";
    DebugStartRequest r;
    r.debugger = "jdb";
    // The request names just the debugger until here. The layout is worked out from the top file's
    // path below the source folder, with "src" and "classes" taken from the project.
    useJavaLayout(r, javaLayoutFor(project, "demo/app/Big.java", tmp.path), "");
    breakpoints.addBreakpoint(big, 1204);
    zudbCmdWindow* w = StartDebugger(ide, breakpoints, nullptr, r);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Session().running());
    w->Session().sendDebuggerCommand("run\n", true);
    ASSERT_TRUE(waitForStops(w, 1));
    EXPECT_EQ(ide.stops[0], big + ":1204");
    app->CloseWindow(w);
}

TEST_F(DebugWindowRun, GdbSessionInTheWindowWithScreenshot) {
    std::string src = tmp.file("demo.c");
    writeFile(src, demoC);
    ASSERT_EQ(std::system(("gcc -g -O0 -o " + tmp.file("demo") + " " + src).c_str()), 0);
    breakpoints.addBreakpoint(src, 11);
    DebugStartRequest r;
    r.debugger = "gdb";
    r.program = tmp.file("demo");
    zudbCmdWindow* w = StartDebugger(ide, breakpoints, nullptr, r);
    ASSERT_NE(w, nullptr);
    w->Session().sendDebuggerCommand("run\n", true);
    ASSERT_TRUE(waitForStops(w, 1));
    EXPECT_EQ(ide.stops[0], src + ":11");
    w->GdbPalette()->HandleCommand(cmdDebugNext, 0, 0); // the palette asks the IDE...
    EXPECT_EQ(ide.pressed, std::vector<int>{cmdDebugNext});
    w->Session().sendDebuggerCommand("next\n", true); // ...which sends Next
    ASSERT_TRUE(waitForStops(w, 2));
    EXPECT_EQ(ide.stops[1], src + ":12");
    app->ProcessPendingEvents();
    // What the user sees, for the record: the window with its transcript, and the palette.
    std::filesystem::path out = std::filesystem::path(TAVO_TEST_OUTPUT) / "debugger";
    std::filesystem::create_directories(out);
    EXPECT_EQ(hb->writePng(app->Frame(), (out / "debug_gdb_session.png").string()), 1);
    EXPECT_EQ(hb->writePng(w->GdbPalette()->Handle(), (out / "debug_gdb_palette.png").string()), 1);
    app->CloseWindow(w);
    EXPECT_FALSE(w->Session().running());
}
