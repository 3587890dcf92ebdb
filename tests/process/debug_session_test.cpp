// The debugger session over small stand-in debuggers: the transcript, stop reports, typed
// commands, refused texts, and the end of the session and of what it started.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/stat.h>

#include "DebugFixture.h"
#include "ProcessFixture.h"
#include "editor/zuedDebugMarks.h"
#include "editor/zuedTextEditor.h"
#include "process/BreakpointTable.h"

using namespace proctest;

namespace {

// A stand-in for gdb: answers each command line with "got: LINE", and "next" with a stop
// annotation for demo.c at line 12, split in two writes that come apart in time.
const char* fakeGdb = R"(#!/bin/sh
printf '(gdb) '
while IFS= read -r cmd; do
  case "$cmd" in
    next) printf '\032\032%s/demo.c:12:1' "$DIR"; sleep 0.3; printf '81:beg:0x401000\n(gdb) ' ;;
    quit) exit 0 ;;
    missing) printf '\032\032/nonexistent/x.c:5:1:beg:0x1\n' ;;
    twice) printf '\032\032%s/demo.c:3:1:beg:0x1\n\032\032%s/demo.c:4:1:beg:0x1\n' "$DIR" "$DIR" ;;
    spawn) setsid sleep 1000 & echo "child $!" ;;
    long) echo 'aaaaaaaaaabbbbbbbbbbccccccccccdddddddddd' ;;
    flood) seq 1 100000; exit 0 ;;
    *) echo "got: $cmd"; printf '(gdb) ' ;;
  esac
done
)";

// The session is declared last because it is built on the transcript, host and breakpoint table.
// Members are built in order of declaration and destroyed in reverse, so those three outlive it.
class DebugSessionTest : public testing::Test {
protected:
    // The script prints its stop reports with $DIR in front of demo.c. The debugger inherits the
    // variable from this process, so it has to be set before a session starts.
    void SetUp() override {
        writeFile(tmp.file("demo.c"), "int main;\n");
        writeFile(tmp.file("fakegdb"), fakeGdb, true);
        ::setenv("DIR", tmp.path.c_str(), 1);
    }
    // The marks are shared by the whole process, and one test stores a callback in them that
    // captures its fixture. Without this reset the callback would outlive that fixture.
    void TearDown() override { zuedTheDebugMarks() = zuedDebugMarks{}; }
    DebugLaunch launch(const std::string& program = "prog") {
        DebugLaunch l;
        l.command = tmp.file("fakegdb");
        l.program = program;
        l.folder = tmp.path;
        return l;
    }
    bool start() { return session.startSession(launch()); }

    TempFolder tmp;
    LinesTranscript transcript;
    RecordingDebugHost host;
    BreakpointTable breakpoints;
    DebugSession session{transcript, host, breakpoints};
};

} // namespace

TEST_F(DebugSessionTest, StartShowsCommandLineAndSendsSetupAndBreakpoints) {
    // Added before the start, so the debugger can learn of it only if startSession sends the
    // table's entries along with the setup.
    breakpoints.addBreakpoint(tmp.file("demo.c"), 20);
    ASSERT_TRUE(start());
    EXPECT_EQ(transcript.lines[0], tmp.file("fakegdb") + " -q -f prog");
    EXPECT_EQ(transcript.lines[1], "--- Debugger running---");
    EXPECT_EQ(transcript.lines[2], " ");
    // The command is a file called fakegdb, yet it is taken for gdb: the kind is judged from the
    // name, not from an exact match.
    EXPECT_EQ(host.started, std::vector<DebuggerKind>{debuggerGdb});
    EXPECT_TRUE(host.timerOn);
    EXPECT_EQ(host.period, 300);
    ASSERT_TRUE(pollUntil(session, [&] { return transcript.has("got: break demo.c:20"); }));
    EXPECT_TRUE(transcript.has("got: set confirm off"));
    // Setup commands are sent without being shown. If they were shown, the text would stand here
    // twice, once as sent and once in the answer.
    EXPECT_EQ(transcript.count("set confirm off"), 1); // the echo
}

TEST_F(DebugSessionTest, StopAnnotationSplitAcrossRoundsIsReportedOnce) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(session.sendDebuggerCommand("next\n", true));
    ASSERT_TRUE(pollUntil(session, [&] { return !host.stops.empty(); }));
    EXPECT_EQ(host.stops, std::vector<std::string>{tmp.file("demo.c") + ":12"});
    EXPECT_TRUE(transcript.has(tmp.file("demo.c") + ":12:181:beg:0x401000"));
}

TEST_F(DebugSessionTest, TypedCommandIsSentOnceAndShownOnce) {
    ASSERT_TRUE(start());
    // Types "nexx", takes back the last x with Backspace (8), adds t and sends "next" with Enter
    // (13). The script reports a stop only for exactly "next", so the stop seen below proves the
    // corrected text was sent.
    for (char c : std::string("nexx"))
        EXPECT_TRUE(session.KeyIn(static_cast<unsigned char>(c)));
    EXPECT_TRUE(session.KeyIn(8));
    EXPECT_TRUE(session.KeyIn('t'));
    EXPECT_EQ(session.typed(), "next");
    EXPECT_TRUE(session.KeyIn(13));
    EXPECT_EQ(session.typed(), "");
    EXPECT_FALSE(session.KeyIn(0xFF52)); // Up goes to the pane
    ASSERT_TRUE(pollUntil(session, [&] { return !host.stops.empty(); }));
    int shown = 0;
    for (const std::string& l : transcript.lines)
        if (l.find("next") != std::string::npos) ++shown;
    // The typed letters already stand in the transcript, so sending the line must not echo it
    // again.
    EXPECT_EQ(shown, 1);
    // Backspace with nothing typed never eats the debugger's output.
    std::string before = transcript.lines.back();
    session.KeyIn(8);
    EXPECT_EQ(transcript.lines.back(), before);
}

TEST_F(DebugSessionTest, TypedCommandStopsAtItsLimit) {
    ASSERT_TRUE(start());
    // 300 keys are more than the limit allows; those beyond it are dropped and do not push out
    // earlier ones or send the line.
    for (int i = 0; i < 300; ++i)
        session.KeyIn('x');
    EXPECT_EQ(session.typed().size(), DebugSession::typedLimit);
}

TEST_F(DebugSessionTest, LongOutputLineContinuesWithPlus) {
    // At 15 columns the prompt "(gdb) " leaves room for 9 of the 40 letters. Each further line
    // spends 2 columns on " +" and holds 13 letters, so the pieces are 9, 13, 13 and 5.
    transcript.width = 15;
    ASSERT_TRUE(start());
    session.sendDebuggerCommand("long\n", false);
    ASSERT_TRUE(pollUntil(session, [&] { return transcript.has("dddd"); }));
    auto at = std::find(transcript.lines.begin(), transcript.lines.end(), "(gdb) aaaaaaaaa");
    ASSERT_NE(at, transcript.lines.end());
    EXPECT_EQ(at[1], " +abbbbbbbbbbcc");
    EXPECT_EQ(at[2], " +ccccccccddddd");
    EXPECT_EQ(at[3], " +ddddd");
}

TEST_F(DebugSessionTest, ControlCharactersInCommandRefused) {
    ASSERT_TRUE(start());
    // The line end at the close is part of every command; it is the one in the middle that makes
    // this a refusal. Nothing is sent, not even the part before it.
    EXPECT_FALSE(session.sendDebuggerCommand("print n\nshell rm -rf ~\n", true));
    EXPECT_TRUE(transcript.has("Not sent: the command holds a line break"));
    // The debugger answers in order, so once "got: ping" is here, an answer to anything sent
    // earlier would be here too. Only then do the two checks for missing text mean something.
    session.sendDebuggerCommand("ping\n", false);
    ASSERT_TRUE(pollUntil(session, [&] { return transcript.has("got: ping"); }));
    EXPECT_FALSE(transcript.has("got: shell"));
    EXPECT_FALSE(transcript.has("got: print n"));
}

TEST_F(DebugSessionTest, UnsupportedAndMissingDebuggers) {
    DebugLaunch l = launch();
    // Refused by name before any process is started, with the reason going to the host's console.
    l.command = "lldb";
    EXPECT_FALSE(session.startSession(l));
    EXPECT_FALSE(session.running());
    ASSERT_EQ(host.console.size(), 1u);
    EXPECT_NE(host.console[0].find("\"lldb\" is not one the IDE can drive"), std::string::npos);
    // This name passes as gdb, so the attempt gets as far as starting the program and fails there.
    // That failure is written to the transcript together with the system's error text.
    l.command = tmp.file("nogdb");
    EXPECT_FALSE(session.startSession(l));
    EXPECT_TRUE(transcript.has("CreateProcess Fails...."));
    EXPECT_TRUE(transcript.has("No such file or directory"));
    EXPECT_FALSE(host.timerOn);
}

TEST_F(DebugSessionTest, DebuggerKilledFromOutsideIsReported) {
    ASSERT_TRUE(start());
    ::kill(static_cast<int>(session.process.processId), SIGKILL);
    // Nobody tells the session about the kill; it finds out while polling. It then reports the
    // end, stops the timer and gives up its output descriptor, which reads as -1 from there on.
    ASSERT_TRUE(pollUntil(session, [&] { return !session.running(); }));
    EXPECT_TRUE(transcript.has("---- The debugger has ended (killed by signal 9"));
    ASSERT_EQ(host.console.size(), 1u);
    EXPECT_FALSE(host.timerOn);
    EXPECT_EQ(session.outputFd(), -1);
    session.pollDebugger(); // nothing more happens
    EXPECT_FALSE(session.sendDebuggerCommand("next\n", true));
}

TEST_F(DebugSessionTest, EndKillsProcessGroupsStartedBelowTheDebugger) {
    ASSERT_TRUE(start());
    // setsid puts the sleeping child in a session and process group of its own, so a signal to the
    // debugger's group alone would not reach it. The script prints the child's process id for the
    // test to watch.
    session.sendDebuggerCommand("spawn\n", false);
    ASSERT_TRUE(pollUntil(session, [&] { return transcript.has("child "); }));
    int child = 0;
    for (const std::string& l : transcript.lines)
        if (l.find("child ") != std::string::npos)
            child = std::stoi(l.substr(l.find("child ") + 6));
    ASSERT_GT(child, 0);
    // The child must be seen alive first; otherwise the check at the end would also pass if it had
    // never run.
    ASSERT_FALSE(processGone(child));
    session.endSession();
    EXPECT_FALSE(session.running());
    EXPECT_FALSE(host.timerOn);
    // Waits up to 200 times 10 ms, about two seconds, as a killed process need not be gone the
    // moment endSession returns.
    for (int i = 0; i < 200 && !processGone(child); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(processGone(child));
    session.pollDebugger(); // an ended session reads nothing more
}

TEST_F(DebugSessionTest, FloodOfOutputLosesNoLine) {
    ASSERT_TRUE(start());
    // The script prints 100,000 lines and exits at once, so the process can be over while much of
    // its output still waits to be read. The session has to drain that before it reports the end.
    session.sendDebuggerCommand("flood\n", false);
    auto longest = std::chrono::steady_clock::duration::zero();
    // The condition polls by itself so that it can time a single round. The longest time is only
    // printed at the end; no limit is checked.
    ASSERT_TRUE(pollUntil(session, [&] {
        auto t = std::chrono::steady_clock::now();
        session.pollDebugger();
        longest = std::max(longest, std::chrono::steady_clock::now() - t);
        return !session.running() && transcript.has("---- The debugger has ended");
    }));
    // Everything the debugger printed before it ended comes before the line that says so.
    EXPECT_EQ(transcript.lines[transcript.lines.size() - 2],
              "---- The debugger has ended (exit code 0) ----");
    int expected = 1;
    for (std::string l : transcript.lines) {
        // The prompt has no line end, so the first number follows it on the same line and appears
        // as "(gdb) 1".
        if (l.rfind("(gdb) ", 0) == 0) l.erase(0, 6);
        // The digit check keeps std::stoi away from lines without a number, on which it would
        // throw. expected moves on only when the next number in sequence turns up, so it reaches
        // 100001 only if 1 to 100000 all came, in order.
        if (!l.empty() && std::isdigit(static_cast<unsigned char>(l[0])) &&
            std::stoi(l) == expected)
            ++expected;
    }
    EXPECT_EQ(expected, 100001);
    std::printf("longest round with 100,000 lines waiting: %lld ms\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
}

TEST_F(DebugSessionTest, StopInSourceThatIsNotThere) {
    ASSERT_TRUE(start());
    session.sendDebuggerCommand("missing\n", false);
    ASSERT_TRUE(pollUntil(session, [&] { return !host.missing.empty(); }));
    // An annotation naming a file that does not exist goes to the host as missing source, with its
    // line number, and is not also reported as a stop.
    EXPECT_EQ(host.missing, std::vector<std::string>{"/nonexistent/x.c:5"});
    EXPECT_TRUE(host.stops.empty());
}

// A host that does what an IDE's event processing may do while it opens the source: poll
// again, or close the debugger window.
class ReentrantHost : public RecordingDebugHost {
public:
    // The depth is raised before polling again and lowered at the end, so a stop shown from inside
    // this call would push maxDepth to 2. The stop is recorded first, because endSession may run
    // before the call returns.
    void showStop(const std::string& file, int line) override {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        RecordingDebugHost::showStop(file, line);
        session->pollDebugger();
        if (endInside) session->endSession();
        --depth;
    }
    DebugSession* session = nullptr;
    bool endInside = false;
    int depth = 0, maxDepth = 0;
};

TEST_F(DebugSessionTest, StopReportNeverReentersAndMayEndTheSession) {
    ReentrantHost reentrant;
    // The fixture's own session is bound to the plain recording host, so this test needs one of
    // its own. The host's pointer back to it must be set before the first stop arrives.
    DebugSession s(transcript, reentrant, breakpoints);
    reentrant.session = &s;
    ASSERT_TRUE(s.startSession(launch()));
    s.sendDebuggerCommand("twice\n", false);
    ASSERT_TRUE(pollUntil(s, [&] { return !reentrant.stops.empty(); }));
    // Both stops came in one round: only where the program is now is shown, once.
    EXPECT_EQ(reentrant.stops, std::vector<std::string>{tmp.file("demo.c") + ":4"});
    EXPECT_EQ(reentrant.maxDepth, 1);
    // From here the host ends the session from inside its own stop report. pollDebugger is still
    // running at that point and has to finish cleanly on a session that is no longer there to read
    // from.
    reentrant.endInside = true;
    s.sendDebuggerCommand("next\n", false);
    ASSERT_TRUE(pollUntil(s, [&] { return reentrant.stops.size() == 2; }));
    EXPECT_FALSE(s.running());
    s.pollDebugger();
    EXPECT_EQ(reentrant.stops.size(), 2u);
}

// A source window tells the breakpoint table about the lines that come and go, as the IDE wires
// it: breakpoints stay on their text, and the debugger gets the moved line.
TEST_F(DebugSessionTest, BreakpointsFollowTypedLinesToTheDebugger) {
    // The editor knows nothing of the breakpoint table; it reports lines added or removed through
    // this callback, giving the file, the line after which things move, and by how much.
    zuedTheDebugMarks().shiftBreakpoints = [this](const std::string& file, int after, int by) {
        breakpoints.shiftBreakpoints(file, after, by);
    };
    zuedTextEditor ed;
    for (int i = 1; i <= 30; ++i)
        ed.AddLine(("line " + std::to_string(i)).c_str());
    ed.DetectFileType(tmp.file("demo.c").c_str(), 0);
    breakpoints.addBreakpoint(tmp.file("demo.c"), 20);
    ed.GoToLine(19);
    ed.MoveToLineEnd(1);
    for (int i = 0; i < 3; ++i)
        ed.InsertChar('\n', 0); // three new lines above line 20
    EXPECT_EQ(std::string(ed.LineText(23), ed.LineLength(23)), "line 20");
    // The session starts only after the edit, so the breakpoint it sends must already carry the
    // new number, 23.
    ASSERT_TRUE(start());
    ASSERT_TRUE(pollUntil(session, [&] { return transcript.has("got: break demo.c:23"); }));
    ed.GoToLine(21);
    ed.DeleteLines(2, 0); // two of them again
    EXPECT_EQ(breakpoints.all(),
              (std::vector<std::pair<std::string, int>>{{tmp.file("demo.c"), 21}}));
    ed.InsertLine("above", 21, 0);
    EXPECT_EQ(breakpoints.all(),
              (std::vector<std::pair<std::string, int>>{{tmp.file("demo.c"), 22}}));
    ed.GoToLine(22);
    ed.DeleteLines(1, 0); // the line itself
    EXPECT_TRUE(breakpoints.empty());
}
