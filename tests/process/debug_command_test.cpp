// The debugger commands of the menus and palettes over a stand-in debugger: what each sends,
// breakpoints, refused prints, changed files.
#include <gtest/gtest.h>

#include "DebugFixture.h"
#include "ProcessFixture.h"
#include "process/BreakpointTable.h"
#include "process/DebugCommand.h"

using namespace proctest;

namespace {

// A host that only counts and records. Two calls also change what later commands see:
// closeDebugger leaves no session, and saveAll clears the changed flag, so a repeated command is
// no longer held back.
class Host : public DebugCommandHost {
public:
    DebugSession* session() override { return live; }
    void closeDebugger() override {
        ++closes;
        live = nullptr;
    }
    bool unsavedChanges() override { return changed; }
    void saveAll() override {
        ++saves;
        changed = false;
    }
    void notice(const std::string& title, const std::string& text) override {
        notices.push_back(title + ": " + text);
    }
    void beep() override { ++beeps; }

    DebugSession* live = nullptr;
    bool changed = false;
    int closes = 0, saves = 0, beeps = 0;
    std::vector<std::string> notices;
};

class DebugCommandTest : public testing::Test {
protected:
    // Starts a stand-in debugger called name (its base name tells the kind).
    void startDebugger(const std::string& name) {
        writeFile(tmp.file(name), echoDebugger, true);
        // Only the command is set; program and folder keep their defaults, as the echoing script
        // needs neither.
        DebugLaunch l;
        l.command = tmp.file(name);
        // A failed ASSERT leaves only this helper, not the test that called it. host.live then
        // stays null and the following commands act as if no debugger were there.
        ASSERT_TRUE(session.startSession(l));
        host.live = &session;
        // Drops the start-up lines, such as the command line, so that echoed() begins with the
        // first command the test sends.
        transcript.lines = {""};
    }
    // Builds a fresh target for each command and hands back what DebugCommand returns: the tests
    // read 1 as carried out and 0 as refused. The callback counts requests to redraw the source.
    int run(int id, const std::string& file = "/p/main.c", int line = 10,
            const std::string& highlighted = "") {
        DebugCommandTarget t{file, line, highlighted, [this] { ++repaints; }};
        return DebugCommand(host, breakpoints, t, id);
    }
    // The texts sent with echo since the debugger started, in order.
    std::vector<std::string> echoed() const {
        std::vector<std::string> out;
        // Lines beginning with "got: " are the debugger's answers and arrive at no fixed time;
        // leaving them out makes the result depend only on what was sent.
        for (const std::string& l : transcript.lines)
            if (!l.empty() && l.rfind("got: ", 0) != 0) out.push_back(l);
        return out;
    }

    TempFolder tmp;
    LinesTranscript transcript;
    RecordingDebugHost debugHost;
    BreakpointTable breakpoints;
    DebugSession session{transcript, debugHost, breakpoints};
    Host host;
    int repaints = 0;
};

} // namespace

TEST_F(DebugCommandTest, GdbCommandsAndBreakpoints) {
    startDebugger("gdb");
    for (int id : {cmdDebugNext, cmdDebugStep, cmdDebugStack, cmdDebugLocals, cmdDebugContinue,
                   cmdDebugKill, cmdDebugUp, cmdDebugDown, cmdDebugRun, cmdDebugArgs, cmdDebugHelp,
                   cmdDebugUntil, cmdShowBreakpoints, cmdSetBreakpoint, cmdDeleteBreakpoint,
                   cmdJdbLocals, cmdJdbClasses, cmdDeleteAllBreakpoints})
        run(id, "/p/main.c", 7);
    EXPECT_EQ(echoed(), (std::vector<std::string>{
                            "next", "step", "bt", "info locals", "continue", "kill", "up", "down",
                            "run", "info args", "help", "until main.c:7", "info breakpoints",
                            "break main.c:7", "clear main.c:7", "delete breakpoints"}));
    // One repaint each for set, delete and delete all, the three commands here that set or remove
    // breakpoints.
    EXPECT_EQ(repaints, 3);
    // The checks above see only the echo in the transcript; this answer proves that the text also
    // reached the debugger process.
    ASSERT_TRUE(pollUntil(session, [&] { return transcript.has("got: until main.c:7"); }));
}

TEST_F(DebugCommandTest, JdbCommandsAndBreakpoints) {
    writeFile(tmp.file("Demo.java"), "public class Demo {\n}\n");
    startDebugger("jdb");
    std::string demo = tmp.file("Demo.java");
    run(cmdSetBreakpoint, demo, 10);
    run(cmdSetBreakpoint, demo, 12);
    for (int id : {cmdDebugStack, cmdDebugContinue, cmdDebugKill, cmdJdbLocals, cmdJdbClasses,
                   cmdJdbStepUp, cmdJdbMemory, cmdShowBreakpoints, cmdDebugUp, cmdDebugArgs,
                   cmdDebugUntil, cmdDebugPrintStar})
        run(id, demo, 10, "x");
    // Where gdb gets a single "delete breakpoints", jdb gets one "clear" for each table entry. The
    // bare "clear" before them comes from cmdShowBreakpoints, since jdb lists its breakpoints that
    // way.
    run(cmdDeleteAllBreakpoints, demo);
    EXPECT_EQ(echoed(),
              (std::vector<std::string>{"stop at Demo:10", "stop at Demo:12", "where", "cont",
                                        "suspend", "locals", "classes", "step up", "memory",
                                        "clear", "clear Demo:10", "clear Demo:12"}));
    EXPECT_TRUE(breakpoints.empty());
    // Commands without a jdb counterpart, such as cmdDebugArgs and cmdDebugUntil, are passed over
    // in silence; the beep comes only from cmdDebugBeep.
    EXPECT_EQ(host.beeps, 0);
    run(cmdDebugBeep);
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(DebugCommandTest, PrintTakesOneHighlightedExpression) {
    startDebugger("gdb");
    EXPECT_EQ(run(cmdDebugPrint), 0);
    // 81 characters are too many for one expression and get the same notice as no highlight at
    // all.
    EXPECT_EQ(run(cmdDebugPrint, "/p/main.c", 1, std::string(81, 'x')), 0);
    // Sent as it stands, this text would reach the debugger as two lines, the second a command of
    // its own. It is refused with its own notice.
    EXPECT_EQ(run(cmdDebugPrint, "/p/main.c", 1, "n\nshell rm -rf ~"), 0);
    ASSERT_EQ(host.notices.size(), 3u);
    EXPECT_EQ(host.notices[0], "Notice: Highlight variable to inspect first!");
    EXPECT_EQ(host.notices[1], host.notices[0]);
    EXPECT_NE(host.notices[2].find("line break"), std::string::npos);
    EXPECT_TRUE(echoed().empty());
    EXPECT_EQ(run(cmdDebugPrint, "/p/main.c", 1, "total"), 1);
    EXPECT_EQ(run(cmdDebugPrintStar, "/p/main.c", 1, "p"), 1);
    EXPECT_EQ(echoed(), (std::vector<std::string>{"print total", "print *p"}));
}

TEST_F(DebugCommandTest, ChangedFilesStopTheCommandOnce) {
    startDebugger("gdb");
    // The first command saves the files, tells the user and sends nothing, since the running
    // program no longer matches its source. Saving clears the flag, so the same command goes
    // through the second time.
    host.changed = true;
    EXPECT_EQ(run(cmdDebugNext), 0);
    EXPECT_EQ(host.saves, 1);
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].rfind("Files changed!: Your source files have changed.", 0), 0u);
    EXPECT_TRUE(echoed().empty());
    EXPECT_EQ(run(cmdDebugNext), 1);
    EXPECT_EQ(echoed(), std::vector<std::string>{"next"});
}

TEST_F(DebugCommandTest, WithoutDebuggerOnlyTheTableChanges) {
    EXPECT_EQ(run(cmdSetBreakpoint, "/p/main.c", 10), 1);
    EXPECT_TRUE(breakpoints.hasBreakpoint("/p/main.c", 10));
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(run(cmdSetBreakpoint, "", 10), 0); // a window without a file
    EXPECT_EQ(host.beeps, 1);
    // Stepping and cmdStartDebugger both return 0 and beep here; with the beep for the missing
    // file name that makes three.
    EXPECT_EQ(run(cmdDebugNext), 0);
    EXPECT_EQ(run(cmdStartDebugger), 0);
    EXPECT_EQ(host.beeps, 3);
    EXPECT_EQ(run(cmdDeleteBreakpoint, "/p/main.c", 10), 1);
    EXPECT_TRUE(breakpoints.empty());
}

TEST_F(DebugCommandTest, QuitClosesTheDebuggerWindow) {
    startDebugger("gdb");
    EXPECT_EQ(run(cmdQuitDebugger), 1);
    // The command asks the host to close the window and does not end the session itself, so the
    // host's counter is what shows it.
    EXPECT_EQ(host.closes, 1);
}
