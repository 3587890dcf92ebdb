// Breakpoints per file: matched by real path, moved with inserted and deleted lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include "ProcessFixture.h"
#include "process/BreakpointTable.h"

namespace {

std::vector<int> linesOf(BreakpointTable& t, const std::string& file) {
    std::vector<int> out;
    for (auto& [name, line] : t.all())
        if (name == t.realName(file)) out.push_back(line);
    return out;
}

} // namespace

TEST(BreakpointTable, AddRemoveClear) {
    BreakpointTable t;
    EXPECT_TRUE(t.empty());
    EXPECT_TRUE(t.addBreakpoint("/p/main.c", 10));
    EXPECT_TRUE(t.addBreakpoint("/p/main.c", 20));
    EXPECT_TRUE(t.addBreakpoint("/p/main.c", 10)); // twice is allowed
    EXPECT_TRUE(t.addBreakpoint("/p/util.c", 5));
    EXPECT_TRUE(t.hasBreakpoint("/p/main.c", 20));
    EXPECT_FALSE(t.hasBreakpoint("/p/util.c", 20));
    EXPECT_FALSE(t.hasBreakpoint("/p/Main.c", 10)); // names are compared exactly
    EXPECT_TRUE(t.removeBreakpoint("/p/main.c", 10));
    EXPECT_EQ(linesOf(t, "/p/main.c"), (std::vector<int>{20, 10}));
    EXPECT_FALSE(t.removeBreakpoint("/p/main.c", 99));
    EXPECT_FALSE(t.removeBreakpoint("/p/none.c", 10));
    t.clearBreakpoints();
    EXPECT_TRUE(t.empty());
    EXPECT_FALSE(t.hasBreakpoint("/p/main.c", 20));
    EXPECT_EQ(t.entries().size(), 2u); // the files stay known
}

TEST(BreakpointTable, WindowWithoutFileNameHoldsNone) {
    BreakpointTable t;
    EXPECT_FALSE(t.addBreakpoint("", 3));
    EXPECT_FALSE(t.hasBreakpoint("", 3));
    EXPECT_TRUE(t.empty());
    EXPECT_FALSE(t.addBreakpoint("/p/a.c", 0));
    EXPECT_FALSE(t.addBreakpoint("/p/a.c", -1)); // the free-slot marker is never a line
}

TEST(BreakpointTable, ThirtyTwoPerFile) {
    BreakpointTable t;
    for (int i = 1; i <= 32; ++i)
        ASSERT_TRUE(t.addBreakpoint("/p/a.c", i));
    EXPECT_FALSE(t.addBreakpoint("/p/a.c", 33));
    EXPECT_TRUE(t.addBreakpoint("/p/b.c", 33));
    EXPECT_TRUE(t.removeBreakpoint("/p/a.c", 1));
    EXPECT_TRUE(t.addBreakpoint("/p/a.c", 33));
}

TEST(BreakpointTable, RealPathsMatch) {
    proctest::TempFolder tmp;
    proctest::writeFile(tmp.file("main.c"), "int main;\n");
    ASSERT_EQ(::symlink(tmp.file("main.c").c_str(), tmp.file("link.c").c_str()), 0);
    BreakpointTable t;
    ASSERT_TRUE(t.addBreakpoint(tmp.path + "/./main.c", 4));
    EXPECT_TRUE(t.hasBreakpoint(tmp.file("main.c"), 4));
    EXPECT_TRUE(t.hasBreakpoint(tmp.file("link.c"), 4));
    EXPECT_TRUE(t.hasBreakpoint(tmp.path + "//main.c", 4));
    t.shiftBreakpoints(tmp.file("link.c"), 1, 2);
    EXPECT_TRUE(t.hasBreakpoint(tmp.file("main.c"), 6));
}

TEST(BreakpointTable, FollowsInsertedAndDeletedLines) {
    struct Case {
        int after, delta;
        std::vector<int> want; // from breakpoints at 5, 10, 20
    };
    const Case cases[] = {
        {19, 3, {5, 10, 23}}, // three lines above line 20
        {9, 3, {5, 13, 23}},  // above line 10: both below move
        {20, 3, {5, 10, 20}}, // below the last: nothing moves
        {6, -3, {5, 7, 17}},  // lines 7-9 deleted: 10 moves up to 7
        {8, -3, {5, 17}},     // lines 9-11 deleted: the breakpoint on 10 goes
        {0, -5, {5, 15}},     // lines 1-5: the one on 5 goes, never becoming -1
        {0, -100, {}},        // everything deleted
        {4, -1, {9, 19}},     // line 5 deleted
    };
    for (const Case& c : cases) {
        BreakpointTable t;
        for (int l : {5, 10, 20})
            t.addBreakpoint("/p/a.c", l);
        t.shiftBreakpoints("/p/a.c", c.after, c.delta);
        std::vector<int> got = linesOf(t, "/p/a.c");
        EXPECT_EQ(got, c.want) << c.after << " " << c.delta;
        for (int l : got)
            EXPECT_GE(l, 1);
    }
    // Inserting three lines and deleting them again puts the breakpoint back.
    BreakpointTable t;
    t.addBreakpoint("/p/a.c", 10);
    t.shiftBreakpoints("/p/a.c", 7, 3);
    EXPECT_TRUE(t.hasBreakpoint("/p/a.c", 13));
    t.shiftBreakpoints("/p/a.c", 7, -3);
    EXPECT_TRUE(t.hasBreakpoint("/p/a.c", 10));
    // Another file's breakpoints stay where they are.
    t.addBreakpoint("/p/b.c", 10);
    t.shiftBreakpoints("/p/a.c", 1, 5);
    EXPECT_TRUE(t.hasBreakpoint("/p/b.c", 10));
}
