// The debugger window headless: its bars and status texts, the palettes' buttons and tips, the
// session it hosts, and its close.
#include <gtest/gtest.h>

#include "../zu/AppFixture.h"
#include "DebugFixture.h"
#include "ProcessFixture.h"
#include "platform/dialog/Dialog.h"
#include "platform/window/Loop.h"
#include "process/BreakpointTable.h"
#include "process/DebugCommand.h"
#include "process/DebugPalettes.h"
#include "process/zudbCmdWindow.h"
#include "zu/dialog/zuCmd.h"

using namespace proctest;

namespace {

// Stands in for the IDE behind the debugger window and keeps what it is told: stops, console
// texts, notices, the ids of pressed palette buttons, and how often the window reported its
// closing.
class Ide : public zudbIde {
public:
    void showStop(const std::string& file, int line) override {
        stops.push_back(file + ":" + std::to_string(line));
    }
    void consoleMessage(const std::string& text) override { console.push_back(text); }
    void debugCommand(int id) override { pressed.push_back(id); }
    void debuggerClosed() override { ++closed; }
    void notice(const std::string& title, const std::string& text) override {
        notices.push_back(title + ": " + text);
    }
    std::vector<std::string> stops, console, notices;
    std::vector<int> pressed;
    int closed = 0;
};

struct PaletteRow {
    int id;
    std::string title, tip;
    // Lets whole lists of rows be compared with ==, so one check covers ids, titles and tips
    // together.
    bool operator==(const PaletteRow&) const = default;
};

std::vector<PaletteRow> buttonsOf(const debugPalette& p) {
    std::vector<PaletteRow> rows;
    // Only real buttons count; other items of the palette are skipped. Sorting by id frees the
    // expected tables from the order in which the buttons are laid out.
    for (zuCmd* c : p.Items())
        if (c->Kind() == CmdKind::Button) rows.push_back({c->Id(), c->Row().title, c->Row().tip});
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.id < b.id; });
    return rows;
}

class DebugWindowTest : public AppTest {
protected:
    zudbCmdWindow* start(const std::string& debuggerName, const std::string& program = "prog") {
        writeFile(tmp.file(debuggerName), echoDebugger, true);
        DebugStartRequest r;
        r.debugger = tmp.file(debuggerName);
        r.program = program;
        r.folder = tmp.path;
        return StartDebugger(ide, breakpoints, nullptr, r);
    }
    std::string field(zuWindow* w, int id) {
        // The buffer starts zeroed, so a field that cannot be read fails the check and still gives
        // an empty string, not stray bytes.
        char buf[128] = {};
        EXPECT_TRUE(w->GetString(id, buf, sizeof buf)) << id;
        return buf;
    }
    std::string firstLine(zudbCmdWindow* w) {
        // The text is taken with its length, so nothing here relies on a closing zero. Lines are
        // counted from 1.
        return std::string(w->Transcript().LineText(1), w->Transcript().LineLength(1));
    }
    bool transcriptHas(zudbCmdWindow* w, const std::string& text) {
        zudbTranscript& t = w->Transcript();
        for (int n = 1; n <= t.LastLine(); ++n)
            if (std::string(t.LineText(n), t.LineLength(n)).find(text) != std::string::npos)
                return true;
        return false;
    }
    bool pollUntil(zudbCmdWindow* w, const std::string& text) {
        // Sends the poll command itself instead of waiting for the window's timer, so the test
        // needs no event loop. It gives up after 2000 rounds of 2 ms, at least four seconds.
        for (int i = 0; i < 2000 && !transcriptHas(w, text); ++i) {
            w->DispatchCommand(cmdPollDebugger, 0, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return transcriptHas(w, text);
    }

    TempFolder tmp;
    Ide ide;
    BreakpointTable breakpoints;
};

} // namespace

TEST_F(DebugWindowTest, WindowHasBarsStatusTextsAndTheGdbPalette) {
    zudbCmdWindow* w = start("gdb");
    ASSERT_NE(w, nullptr);
    char title[64] = {};
    w->GetTitle(title, sizeof title);
    EXPECT_STREQ(title, "Debug info");
    EXPECT_NE(w->MenuPane(), nullptr);
    EXPECT_EQ(field(w, zudbModeField), "   Debug   ");
    // Empty status fields hold blanks to their full width, 28 for the message and 8 for the
    // position, not empty strings.
    EXPECT_EQ(field(w, zudbMessageField), std::string(28, ' '));
    EXPECT_EQ(field(w, zudbPositionField), std::string(8, ' '));
    EXPECT_GE(w->Transcript().VisibleCols(), 80);
    EXPECT_TRUE(w->PollTimer().Running());
    EXPECT_EQ(w->PollTimer().Period(), 300);
    ASSERT_NE(w->GdbPalette(), nullptr);
    // A window makes only the palette of its own debugger kind; the other pointer stays null.
    EXPECT_EQ(w->JdbPalette(), nullptr);
    EXPECT_TRUE(w->GdbPalette()->IsShown());
    EXPECT_EQ(w->GdbPalette()->TitleText(), "gdb");
    // Titles and tips are compared letter by letter, including the blanks that pad each title to
    // six characters.
    std::vector<PaletteRow> want = {
        {168, " Until", "Execute until reach line greater than currennt"},
        {169, " Next ", "Step over current line to Next line"},
        {170, " Step ", "Step into current line"},
        {172, " Set  ", "Set breakpoint at current line"},
        {173, "Delete", "Delete breakpoint at current line"},
        {175, " Stack", "Show call backtrack of stack"},
        {176, " Print", "Print value of highlighted expression"},
        {177, "Print*", "Print *(value) of highlighted expression"},
        {178, "Locals", "Show local variabales"},
        {179, " Show ", "Show current preakpoints"},
        {180, "DelAll", "Delete all breakpoints"},
        {181, " Cont ", "Continue execution from current point"},
        {182, " Kill ", "Kill execution of program being debugged"},
        {183, "  Up  ", "Move Up Stack Frame"},
        {184, " Down ", "Move Down Stack Frame"},
        {185, "  RUN ", "Run Program (debug)"},
        {186, " Args ", "Print arguments to current function"},
        {188, " Help ", "Show gdb's help"},
    };
    EXPECT_EQ(buttonsOf(*w->GdbPalette()), want);
    // A palette button does not talk to the debugger: its id goes to the IDE's debugCommand, which
    // decides what to send.
    w->GdbPalette()->HandleCommand(cmdDebugNext, 0, 0);
    EXPECT_EQ(ide.pressed, std::vector<int>{cmdDebugNext});
    EXPECT_TRUE(pollUntil(w, "got: set confirm off"));
}

TEST_F(DebugWindowTest, JdbPaletteAndJavaSourcesNeverRunGdb) {
    writeFile(tmp.file("Demo.java"), "public class Demo {}\n");
    zudbCmdWindow* w = start("jdb", tmp.file("Demo.java"));
    ASSERT_NE(w, nullptr);
    // jdb is given a class, not a file, so the path of Demo.java turns into "Demo" on the command
    // line.
    EXPECT_EQ(firstLine(w), tmp.file("jdb") + " Demo");
    ASSERT_NE(w->JdbPalette(), nullptr);
    EXPECT_EQ(w->JdbPalette()->TitleText(), "Java jdb");
    // The locals button has id 189 here, not 178 as in the gdb palette, and 190 to 192 exist only
    // for jdb. The gdb buttons for until, print*, kill and arguments are absent.
    std::vector<PaletteRow> want = {
        {169, " Next ", "Step over current line to Next line"},
        {170, " Step ", "Step into current line"},
        {172, " Set  ", "Set breakpoint at current line"},
        {173, "Delete", "Delete breakpoint at current line"},
        {175, " Stack", "Show stack"},
        {176, " Print", "Print value of highlighted expression"},
        {179, " Show ", "Show current preakpoints"},
        {180, "DelAll", "Delete all breakpoints"},
        {181, " Cont ", "Continue execution from current point"},
        {183, "  Up  ", "Move Up a Thread's Stack"},
        {184, " Down ", "Move Down a Thread's Stack"},
        {185, "  RUN ", "Run Program (debug)"},
        {188, " Help ", "Show jdb's help"},
        {189, "Locals", "Show local variabales"},
        {190, " Class", "Show defined classes"},
        {191, "StepUp", "Step out of current method"},
        {192, "Memory", "Show Java Memory usage"},
    };
    EXPECT_EQ(buttonsOf(*w->JdbPalette()), want);
    // A debugger preference of gdb still debugs a Java source with jdb.
    app->CloseWindow(w);
    DebugStartRequest r;
    r.debugger = "gdb";
    r.program = tmp.file("Demo.java");
    r.folder = tmp.path;
    zudbCmdWindow* j = StartDebugger(ide, breakpoints, nullptr, r);
    ASSERT_NE(j, nullptr);
    // The .java program outweighs the chosen debugger: "gdb" was asked for, but the command line
    // shown is that of jdb.
    EXPECT_EQ(firstLine(j), "jdb Demo");
    app->CloseWindow(j);
}

// The palette has no Cancel button; its close box (and Esc) still put it away, and Start
// Debugger shows it again.
TEST_F(DebugWindowTest, ThePalettesCloseBoxPutsItAway) {
    zudbCmdWindow* w = start("gdb");
    ASSERT_NE(w->GdbPalette(), nullptr);
    // Kept to show later that the same palette object comes back rather than a new one.
    debugPalette* palette = w->GdbPalette();
    // Delivers the Cancel command directly to the palette, as its close box would. The platform
    // window is destroyed, but the palette object stays, and the IDE hears of no button press.
    plat::sendMessage(palette->Handle(), plat::Msg::Command, plat::DlgId::Cancel,
                      plat::notifyClicked);
    EXPECT_FALSE(palette->IsShown());
    EXPECT_FALSE(plat::isWindow(palette->Handle()));
    EXPECT_TRUE(ide.pressed.empty());
    // Start Debugger while the window is open starts nothing but brings the palette back.
    DebugStartRequest r;
    r.debugger = tmp.file("gdb");
    r.program = "prog";
    // Passing the open window makes this a request to show what is there. Null means that no new
    // window was made, not that the call failed.
    EXPECT_EQ(StartDebugger(ide, breakpoints, w, r), nullptr);
    EXPECT_EQ(w->GdbPalette(), palette);
    EXPECT_TRUE(palette->IsShown());
    // The old platform window was destroyed, so being shown again means that the palette has made
    // itself a new one.
    EXPECT_TRUE(plat::isWindow(palette->Handle()));
}

TEST_F(DebugWindowTest, TypedKeysReachTheDebugger) {
    zudbCmdWindow* w = start("gdb");
    // The keys go to the window, not to the session, so this covers the way from the window's
    // KeyIn to the debugger and back into the transcript.
    for (char c : std::string("next"))
        w->KeyIn(static_cast<unsigned char>(c), 0);
    w->KeyIn(13, 0);
    EXPECT_TRUE(pollUntil(w, "got: next"));
    w->KeyIn(0xFF52, 0); // the cursor moves; the text stays
    EXPECT_TRUE(transcriptHas(w, "got: next"));
}

TEST_F(DebugWindowTest, ClosingEndsTheSessionAndStopsPolling) {
    zudbCmdWindow* w = start("gdb");
    ASSERT_TRUE(w->Session().running());
    // The test goes on asking w about its state, so it counts on the window object outliving
    // CloseWindow.
    app->CloseWindow(w);
    EXPECT_FALSE(w->Session().running());
    EXPECT_EQ(ide.closed, 1);
    EXPECT_EQ(w->GdbPalette(), nullptr);
    EXPECT_FALSE(w->PollTimer().Running());
    int lines = w->Transcript().LastLine();
    // A poll command may still arrive after the close; it must add nothing to the transcript.
    w->DispatchCommand(cmdPollDebugger, 0, 0);
    EXPECT_EQ(w->Transcript().LastLine(), lines);
}

TEST_F(DebugWindowTest, StartDebuggerRefusals) {
    DebugStartRequest r;
    r.program = "prog";
    // With no debugger named, the user gets a notice and no window is made.
    EXPECT_EQ(StartDebugger(ide, breakpoints, nullptr, r), nullptr);
    EXPECT_EQ(ide.notices, std::vector<std::string>{
                               "No Debugger: Sorry, no debugger available for this environment"});
    // An unsupported debugger is handled differently: the window does open, but without a running
    // session, and the reason goes to the console.
    r.debugger = "lldb";
    zudbCmdWindow* w = StartDebugger(ide, breakpoints, nullptr, r);
    ASSERT_NE(w, nullptr); // the window stays to say why
    EXPECT_FALSE(w->Session().running());
    ASSERT_EQ(ide.console.size(), 1u);
    EXPECT_EQ(StartDebugger(ide, breakpoints, w, r), nullptr); // one debugger window at a time
    // A supported name again, so that the empty program is the only reason left to refuse. This
    // refusal adds nothing to the console, as the count of two at the end shows.
    r.debugger = "gdb";
    r.program.clear();
    app->CloseWindow(w);
    EXPECT_EQ(StartDebugger(ide, breakpoints, nullptr, r), nullptr); // no program given
    // Borland's td32 is absent here: said like any program that cannot start.
    r.program = "prog";
    // The borland flag wins over the debugger name, which is still "gdb": the command tried is
    // "td32 prog". No debugger window is made for it, so the failure is told on the console.
    r.borland = true;
    EXPECT_EQ(StartDebugger(ide, breakpoints, nullptr, r), nullptr);
    ASSERT_EQ(ide.console.size(), 2u);
    EXPECT_EQ(ide.console[1], "Unable to start the debugger: td32 prog");
}
