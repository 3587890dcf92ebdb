// The debugger's commands in the IDE: breakpoints on the cursor line of named source windows,
// moved by the editor and shown by the painter; the places where the program stopped opened in
// one window per file, marked as the current line, and a closed window forgotten.
#include <gtest/gtest.h>

#include <filesystem>

#include "IdeFixture.h"
#include "editor/zuedDebugMarks.h"
#include "shell/tavoDebugger.h"

namespace {

std::string Lines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

class DebugCommandsTest : public IdeTest {
protected:
    bool Marked(tavoCmdWindow* w, int line) {
        const zuedDebugMarks& m = zuedTheDebugMarks();
        return m.hasBreakpoint && m.hasBreakpoint(w->Editor().SourcePath(), line);
    }
};

TEST_F(DebugCommandsTest, BreakpointsGoOnTheCursorLineOfNamedWindowsAndMoveWithTheText) {
    shelltest::writeFile(path("a.c"), Lines(10));
    Start({"a.c"});
    tavoCmdWindow* w = Files().at(0);
    w->Editor().GoToLine(4);
    w->DispatchCommand(cmdSetBreakpoint, 1, kindButton);
    EXPECT_TRUE(app->breakpoints.hasBreakpoint(path("a.c"), 4));
    EXPECT_TRUE(Marked(w, 4));
    // A line typed above it moves it down with its text.
    w->Editor().GoToLine(1);
    w->Editor().MoveToLineEnd(1);
    w->KeyIn(13, 0);
    EXPECT_TRUE(Marked(w, 5));
    EXPECT_FALSE(Marked(w, 4));
    w->Editor().GoToLine(5);
    w->DispatchCommand(cmdDeleteBreakpoint, 1, kindButton);
    EXPECT_TRUE(app->breakpoints.empty());

    // Neither the console nor a window without a file holds one.
    app->consoleWindow->DispatchCommand(cmdSetBreakpoint, 1, kindButton);
    w->DispatchCommand(cmdNew, 1, kindButton);
    ASSERT_EQ(Files().size(), 2u);
    Files().at(1)->DispatchCommand(cmdSetBreakpoint, 1, kindButton);
    EXPECT_TRUE(app->breakpoints.empty());
    EXPECT_TRUE(NoticeTexts().empty());
}

TEST_F(DebugCommandsTest, StopsShareOneWindowPerFileAndAClosedWindowIsForgotten) {
    shelltest::writeFile(path("b.c"), Lines(20));
    std::filesystem::create_symlink(path("b.c"), path("link.c"));
    Start();
    tavoDebugger debugger(*app);
    debugger.showStop(path("b.c"), 3);
    ASSERT_EQ(Files().size(), 1u);
    tavoCmdWindow* w = Files()[0];
    EXPECT_EQ(w->Editor().CurLine(), 3);
    EXPECT_EQ(zuedTheDebugMarks().currentFile, w->Editor().SourcePath());
    EXPECT_EQ(zuedTheDebugMarks().currentLine, 3);
    // Another name of the same file is the same window.
    debugger.showStop(path("link.c"), 7);
    EXPECT_EQ(Files().size(), 1u);
    EXPECT_EQ(w->Editor().CurLine(), 7);
    EXPECT_EQ(zuedTheDebugMarks().currentLine, 7);

    app->CloseWindow(w);
    app->ProcessPendingEvents();
    ASSERT_TRUE(Files().empty());
    debugger.showStop(path("b.c"), 2);
    ASSERT_EQ(Files().size(), 1u);
    EXPECT_EQ(Files()[0]->Editor().CurLine(), 2);
    // The session's end takes the mark away.
    debugger.debuggerClosed();
    EXPECT_TRUE(zuedTheDebugMarks().currentFile.empty());
}

// A source the debugger names but the IDE cannot find is asked for; Cancel opens nothing.
TEST_F(DebugCommandsTest, ASourceNotFoundIsAskedForByItsName) {
    std::filesystem::create_directories(path("elsewhere"));
    shelltest::writeFile(path("elsewhere/Big.java"), Lines(30));
    Start();
    tavoDebugger debugger(*app);
    DebugStop stop;
    stop.file = "demo/app/Big.java";
    stop.line = 12;
    debugger.sourceNotFound(stop);
    EXPECT_TRUE(Files().empty());
    names.push_back(path("elsewhere/Big.java"));
    debugger.sourceNotFound(stop);
    ASSERT_EQ(Files().size(), 1u);
    EXPECT_EQ(Files()[0]->FileName(), path("elsewhere/Big.java"));
    EXPECT_EQ(Files()[0]->Editor().CurLine(), 12);
    EXPECT_EQ(zuedTheDebugMarks().currentLine, 12);
}

} // namespace
