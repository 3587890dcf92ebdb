// A source editor tells the breakpoint list about every line inserted or deleted, as the line
// after which they came or went, whichever operation changed the text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/zuedDebugMarks.h"
#include "editor/zuedTextEditor.h"

namespace {

// Ten numbered lines are loaded into an editor, one edit is run on it, and the shifts it reports
// are compared with the expected list. The reports arrive through a callback set in the object
// that zuedTheDebugMarks() returns, which outlives any one test, so it is reset around each use.
// The last test counts the reports of an editor that was given no file.
struct Shift {
    std::string file;
    int after, delta;
    bool operator==(const Shift&) const = default;
};

// GoogleTest finds this through the namespace of Shift and prints a failed comparison as
// "/p/main.c after 4 by 1" rather than as raw bytes.
std::ostream& operator<<(std::ostream& o, const Shift& s) {
    return o << s.file << " after " << s.after << " by " << s.delta;
}

// An empty expected list is a check too: the edit must report nothing.
struct ShiftCase {
    const char* what;
    std::function<void(zuedTextEditor&)> edit;
    std::vector<Shift> expected;
};

class BreakpointShiftTest : public testing::TestWithParam<ShiftCase> {
protected:
    void SetUp() override {
        zuedTheDebugMarks() = zuedDebugMarks{};
        // The callback keeps a pointer to this fixture, so it must not stay installed once the
        // fixture is gone.
        zuedTheDebugMarks().shiftBreakpoints = [this](const std::string& f, int after, int d) {
            shifts.push_back({f, after, d});
        };
        for (int i = 1; i <= 10; ++i)
            ed.AddLine(("line " + std::to_string(i)).c_str());
        // The file is named only after the ten lines are in. Text without a file reports nothing,
        // so shifts is still empty when the edit under test begins.
        ed.DetectFileType("/p/main.c", 0);
    }
    // Runs before the members are destroyed, so nothing can call back into a dead fixture.
    void TearDown() override { zuedTheDebugMarks() = zuedDebugMarks{}; }

    zuedTextEditor ed;
    std::vector<Shift> shifts;
};

TEST_P(BreakpointShiftTest, NamesTheLineBeforeTheChange) {
    GetParam().edit(ed);
    // The whole list counts, in order: two reports of -1 would not pass for one of -2.
    EXPECT_EQ(shifts, GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, BreakpointShiftTest,
    testing::Values(ShiftCase{"Enter at the end of line 4",
                              [](zuedTextEditor& e) {
                                  e.GoToLine(4);
                                  e.MoveToLineEnd(1);
                                  e.InsertChar('\n', 0);
                              },
                              {{"/p/main.c", 4, 1}}},
                    // InsertLine and DeleteLineRange tell the engine's marks the first line itself.
                    ShiftCase{"a line inserted before line 5",
                              [](zuedTextEditor& e) { e.InsertLine("new", 5, 0); },
                              {{"/p/main.c", 4, 1}}},
                    ShiftCase{"lines 3 to 4 deleted",
                              [](zuedTextEditor& e) { e.DeleteLineRange(3, 4); },
                              {{"/p/main.c", 2, -2}}},
                    ShiftCase{"two lines deleted from line 7",
                              [](zuedTextEditor& e) {
                                  e.GoToLine(7);
                                  e.DeleteLines(2, 0);
                              },
                              {{"/p/main.c", 6, -2}}},
                    ShiftCase{"line 6 joined to line 5",
                              [](zuedTextEditor& e) {
                                  e.GoToLine(5);
                                  e.MoveToLineEnd(1);
                                  e.DeleteChars(1, 0, 0);
                              },
                              {{"/p/main.c", 5, -1}}},
                    // The text of the line moves down, and its breakpoint with it.
                    ShiftCase{"Enter at the start of line 4",
                              [](zuedTextEditor& e) {
                                  e.GoToLine(4);
                                  e.InsertChar('\n', 0);
                              },
                              {{"/p/main.c", 3, 1}}},
                    // An empty line 3 joined to the next is line 3 gone: the next line's text
                    // moves up.
                    ShiftCase{"an empty line joined to the next",
                              [](zuedTextEditor& e) {
                                  e.InsertLine("", 3, 0);
                                  e.GoToLine(3);
                                  e.DeleteChars(1, 0, 0);
                              },
                              {{"/p/main.c", 2, 1}, {"/p/main.c", 2, -1}}},
                    ShiftCase{
                        "a character typed", [](zuedTextEditor& e) { e.InsertChar('x', 0); }, {}}));

// The console and new windows have no file: nothing to move.
TEST(BreakpointShift, TextWithoutAFileMovesNothing) {
    int calls = 0;
    zuedTheDebugMarks().shiftBreakpoints = [&](const std::string&, int, int) { ++calls; };
    zuedTextEditor ed;
    ed.AddLine("one");
    ed.InsertLine("zero", 1, 0);
    ed.DeleteLineRange(1, 1);
    EXPECT_EQ(calls, 0);
    // Drops the callback while calls, which it holds by reference, still exists.
    zuedTheDebugMarks() = zuedDebugMarks{};
}

} // namespace
