// Find, replace and bracket matching of the text editor, and the dialogs that lead to them.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "ScriptedDialogHost.h"
#include "zu/textedit/zuFindDialogs.h"

namespace {

// An editor that keeps its messages for the tests to read and opens up two protected members.
// Status and error messages go into one list, so their order is kept, and errors are told apart by
// the "error: " in front.
class FindEditor : public zuTextEditor {
public:
    using zuTextEditor::zuTextEditor;
    void StatusMessage(const char* msg) override { messages.push_back(msg); }
    void ErrorMessage(const char* msg) override {
        messages.push_back(std::string("error: ") + msg);
    }
    int Skipped() const { return replaceSkipped; }
    // The store's next allocations succeed up to this number of line blocks and then fail, which
    // lets a test run out of memory at a chosen step.
    void FailAfter(long blocks) { store.FailAfter(blocks); }
    // Gives an empty string when nothing was reported, so a test can compare without checking the
    // list first.
    std::string LastMessage() const { return messages.empty() ? "" : messages.back(); }
    std::vector<std::string> messages;
};

class FindTest : public testing::Test {
protected:
    void SetUp() override {
        // The settings and the find state are static and shared by all editors. Without this reset
        // a pattern or option left by one test would change the next one.
        zuTextEditor::SetSettings(zuTextEdSettings{});
        zuTextEditor::FindState() = zuFindState{};
        ed.SetFontMetrics(16, 8);
        // The canvas holds exactly 40 columns of 8 pixels and 10 rows of 16 inside its margins.
        // The tests on scrolling depend on those 10 rows.
        ed.Resize(2 * zuTextCanvasPane::margin + 40 * 8, 2 * zuTextCanvasPane::margin + 10 * 16);
        ed.EnterFocus();
    }
    void FindAtStart(int v) {
        // Works on a copy of the current settings, so the other options keep their values.
        zuTextEdSettings s = zuTextEditor::Settings();
        s.findAtStart = v;
        zuTextEditor::SetSettings(s);
    }
    void LoadLines(const std::vector<std::string>& lines) {
        ed.ResetBuffer();
        for (const std::string& l : lines)
            ed.AddLine(l.c_str());
        // Puts the view and the cursor back at the start, since the tests reuse one editor for
        // many texts.
        ed.DisplayFromLine(1, 1);
    }
    std::string Cursor() {
        return std::to_string(ed.CurLine()) + ":" + std::to_string(ed.CursorOffset());
    }
    // The highlight on one line as "line:begin-end" ("end" through the newline), or "none".
    std::string Highlight() {
        if (!ed.HasSelection()) return "none";
        int bl, bp, el, ep;
        // The end position is -1 when the highlight runs through the newline of its last line.
        ed.SelectionRange(bl, bp, el, ep);
        std::string end = ep == -1 ? "end" : std::to_string(ep);
        // An end on another line carries its own line number, so a highlight from 1:1 to 2:1 reads
        // "1:1-2:1".
        if (el != bl) end = std::to_string(el) + ":" + end;
        return std::to_string(bl) + ":" + std::to_string(bp) + "-" + end;
    }

    ScriptedDialogHost host;
    // Must be declared before the editor, which is given its address when it is constructed.
    RecordingParent parent;
    FindEditor ed{&parent};
};

} // namespace

// ---- Searching

TEST_F(FindTest, ForwardSearchFindsTheRightOccurrence) {
    // The cursor and the highlight are checked apart because findAtStart moves only the cursor: a
    // match at 0-2 leaves it at 2 when the option is off, while the highlight spans the match
    // either way.
    struct Case {
        const char* what;
        std::vector<std::string> text;
        int line, pos;
        const char* pattern;
        // With findAtStart on, the search begins one past the cursor, or repeating it would find
        // the same match again. In "ab xab ab" from 0 it therefore passes over the match at 0 and
        // takes the one at 4. Ignoring case covers only the ASCII letters: "\xE4X" matches "\xE4x"
        // at 3 but not "\xC4x" at 0.
        int caseSensitive, atStart;
        const char* cursor;
        const char* highlight;
    } cases[] = {
        {"at the cursor", {"ab xab ab"}, 1, 0, "ab", 1, 0, "1:2", "1:0-2"},
        {"past the cursor with findAtStart", {"ab xab ab"}, 1, 0, "ab", 1, 1, "1:4", "1:4-6"},
        {"on a later line", {"none", "here", "x needle"}, 1, 2, "needle", 1, 0, "3:8", "3:2-8"},
        {"capitals without case", {"a WORD"}, 1, 0, "word", 0, 0, "1:6", "1:2-6"},
        {"capitals with case", {"a WORD word"}, 1, 0, "word", 1, 0, "1:11", "1:7-11"},
        {"a pattern in capitals", {"a word"}, 1, 0, "WORD", 0, 1, "1:2", "1:2-6"},
        {"the upper half as it is", {"\xC4x \xE4x"}, 1, 0, "\xE4X", 0, 0, "1:5", "1:3-5"},
        {"a pattern taking the newline", {"ab", "c"}, 1, 0, "ab\n", 1, 0, "2:0", "1:0-end"},
    };
    for (const Case& c : cases) {
        LoadLines(c.text);
        FindAtStart(c.atStart);
        Place(ed, c.line, c.pos);
        EXPECT_EQ(ed.Find(c.pattern, c.caseSensitive, 1, 0), 1) << c.what;
        EXPECT_EQ(Cursor(), c.cursor) << c.what;
        // A pattern that ends in a newline highlights through the line end, and the cursor after
        // it is at the start of the next line.
        EXPECT_EQ(Highlight(), c.highlight) << c.what;
    }
}

TEST_F(FindTest, BackwardSearchLooksOnlyBeforeTheCursor) {
    // A match counts as before the cursor only if it also ends there. From 4 in "ab ab ab" the one
    // at 3-5 reaches too far, so the one at 0 is taken. Of overlapping matches the rightmost wins:
    // "aaaa" from 4 gives 2-4.
    struct Case {
        const char* what;
        std::vector<std::string> text;
        int line, pos;
        const char* pattern;
        int atStart;
        int result;
        const char* cursor;
        const char* highlight;
    } cases[] = {
        {"not right of the cursor", {"ab ab ab"}, 1, 4, "ab", 1, 1, "1:0", "1:0-2"},
        {"ending at the cursor", {"xxab"}, 1, 4, "ab", 1, 1, "1:2", "1:2-4"},
        {"ending at the cursor, cursor after", {"xxab"}, 1, 4, "ab", 0, 1, "1:4", "1:2-4"},
        {"last of an earlier line", {"ab ab", "x"}, 2, 1, "ab", 1, 1, "1:3", "1:3-5"},
        {"overlapping", {"aaaa"}, 1, 4, "aa", 1, 1, "1:2", "1:2-4"},
        {"line 1 not past the cursor", {"x ab"}, 1, 1, "ab", 1, 0, "1:1", "none"},
    };
    for (const Case& c : cases) {
        LoadLines(c.text);
        FindAtStart(c.atStart);
        Place(ed, c.line, c.pos);
        EXPECT_EQ(ed.Find(c.pattern, 1, 0, 0), c.result) << c.what;
        // With findAtStart off the cursor can end where it began: in "xxab" from 4 the match ends
        // at 4, so only the highlight shows that something was found.
        EXPECT_EQ(Cursor(), c.cursor) << c.what;
        EXPECT_EQ(Highlight(), c.highlight) << c.what;
    }
}

// Repeating a search visits every occurrence once, in order, and then stays put.
TEST_F(FindTest, RepeatedSearchWalksThroughEveryOccurrence) {
    struct Case {
        // With findAtStart the forward walk has two stops, not three, because the match under the
        // starting cursor is passed over. Backward without it, the match just found still ends at
        // the cursor, and the next search must get past it to reach 1:5 and then 1:2.
        int forward, atStart;
        int line, pos;
        std::vector<std::string> cursors;
    } cases[] = {
        {1, 0, 1, 0, {"1:2", "1:5", "2:4"}},
        {1, 1, 1, 0, {"1:3", "2:2"}},
        {0, 0, 2, 4, {"2:4", "1:5", "1:2"}},
        {0, 1, 2, 4, {"2:2", "1:3", "1:0"}},
    };
    for (const Case& c : cases) {
        LoadLines({"ab ab", "x ab"});
        FindAtStart(c.atStart);
        Place(ed, c.line, c.pos);
        zuTextEditor::FindState().findPattern = "ab";
        // The Find Next command takes no pattern or direction of its own and reads both from the
        // shared find state.
        zuTextEditor::FindState().findForward = c.forward;
        std::vector<std::string> seen;
        // The limit of 10 ends the loop if a search should keep finding the same match. The text
        // holds only three.
        while (ed.EditCommand(zuTextEditor::cmdFindNext, 0) == 1 && seen.size() < 10)
            seen.push_back(Cursor());
        EXPECT_EQ(seen, c.cursors) << "forward " << c.forward << " findAtStart " << c.atStart;
        EXPECT_EQ(Cursor(), c.cursors.back());
        EXPECT_EQ(ed.LastMessage(), " Pattern Not Found");
    }
}

// The cursor never moves on a failed search, not even at the text's ends.
TEST_F(FindTest, AFailedSearchLeavesTheCursorAndHighlight) {
    struct Case {
        // The places include both ends of the text in both directions, where a search that begins
        // one past the cursor has nowhere to go.
        int line, pos, forward, atStart;
    } cases[] = {{2, 3, 1, 1}, {2, 3, 1, 0}, {1, 0, 0, 0},
                 {1, 0, 0, 1}, {1, 2, 1, 1}, {2, 1, 0, 0}};
    for (const Case& c : cases) {
        LoadLines({"abc", "def"});
        FindAtStart(c.atStart);
        Place(ed, c.line, c.pos);
        // Sets a highlight that has nothing to do with the cursor, so the checks below can tell
        // whether the failed search touched either of them.
        ed.SetSelection(1, 1, 2, 1);
        // The list grows from case to case, and the check below wants exactly one message.
        ed.messages.clear();
        EXPECT_EQ(ed.Find("zz", 1, c.forward, 0), 0);
        EXPECT_EQ(Cursor(), std::to_string(c.line) + ":" + std::to_string(c.pos));
        EXPECT_EQ(Highlight(), "1:1-2:1");
        EXPECT_EQ(ed.messages, std::vector<std::string>{" Pattern Not Found"});
    }
}

TEST_F(FindTest, EmptyPatternsAndTextsFindNothing) {
    LoadLines({"abc"});
    Place(ed, 1, 1);
    EXPECT_EQ(ed.Find("", 1, 1, 0), 0);
    EXPECT_EQ(ed.Find(nullptr, 1, 0, 0), 0);
    // The find state still has no pattern, so Find Next has nothing to look for and fails like an
    // empty pattern.
    EXPECT_EQ(ed.EditCommand(zuTextEditor::cmdFindNext, 0), 0);
    EXPECT_EQ(Cursor(), "1:1");
    ed.ResetBuffer();
    EXPECT_EQ(ed.Find("a", 1, 1, 0), 0);
}

TEST_F(FindTest, PatternsAreCutToALine) {
    std::string longer(2500, 'x');
    // A line holds at most 1999 characters. The pattern of 2500 is cut to that length, and so it
    // matches this full line.
    LoadLines({std::string(1999, 'x')});
    EXPECT_EQ(ed.Find(longer.c_str(), 1, 1, 0), 1);
    EXPECT_EQ(zuTextEditor::FindState().findPattern.size(), 1999u);
}

TEST_F(FindTest, ASuccessfulFindDiscardsTheUndoRecordAndAFailedOneKeepsIt) {
    LoadLines({"one two", "three"});
    Place(ed, 1, 0);
    // This deletion makes the undo record that the two searches below are tested against.
    ed.DeleteChars(1, 1, 1);
    ASSERT_TRUE(ed.HasUndo());
    EXPECT_EQ(ed.Find("nothing", 1, 1, 0), 0);
    EXPECT_TRUE(ed.HasUndo());
    EXPECT_EQ(ed.Find("three", 1, 1, 0), 1);
    EXPECT_FALSE(ed.HasUndo());
}

TEST_F(FindTest, AFarMatchIsCentredAndANearOneFollowed) {
    std::vector<std::string> lines(60, "filler");
    lines[3] = "near";
    lines[40] = "far";
    LoadLines(lines);
    EXPECT_EQ(ed.Find("near", 1, 1, 0), 1);
    EXPECT_EQ(ed.CursorScreenRow(), 4);
    EXPECT_EQ(ed.Find("far", 1, 1, 0), 1);
    EXPECT_EQ(ed.CurLine(), 41);
    EXPECT_EQ(ed.CursorScreenRow(), 5);
    // The found text is shown highlighted on the cursor's row.
    std::string grid = zuTextGridText(ed, true);
    EXPECT_NE(grid.find("[far]"), std::string::npos) << grid;
}

// "Entire File" runs over the whole text whatever the cursor's place: forward from the first
// character, backward from the last; a Find Next after it goes on from the match.
TEST_F(FindTest, EntireFileSearchesTheWholeText) {
    for (int atStart : {0, 1}) {
        FindAtStart(atStart);
        LoadLines({"cat one", "dog", "cat two"});
        Place(ed, 2, 1);
        EXPECT_EQ(ed.Find("cat", 1, 1, 1), 1) << atStart;
        EXPECT_EQ(ed.CurLine(), 1) << atStart;
        EXPECT_EQ(ed.FindNext(1, 1, 1), 1) << atStart;
        EXPECT_EQ(ed.CurLine(), 3) << atStart;
        Place(ed, 2, 1);
        EXPECT_EQ(ed.Find("cat", 1, 0, 1), 1) << atStart;
        EXPECT_EQ(ed.CurLine(), 3) << atStart;
        Place(ed, 2, 1);
        EXPECT_EQ(ed.FindReplace("cat", "cow", 1, 1, 1, 0, 1), 1) << atStart;
        EXPECT_EQ(Text(ed), "cow one\ndog\ncow two") << atStart;
        Place(ed, 3, 0);
        EXPECT_EQ(ed.FindReplace("cow", "ox", 1, 0, 1, 0, 1), 1) << atStart;
        EXPECT_EQ(Text(ed), "ox one\ndog\nox two") << atStart;
    }
}

TEST_F(FindTest, ViewModeSearchesButDoesNotReplace) {
    LoadLines({"cat cat"});
    ed.state.readOnly = 1;
    EXPECT_EQ(ed.Find("cat", 1, 1, 0), 1);
    Place(ed, 1, 0);
    EXPECT_EQ(ed.FindReplace("cat", "dog", 1, 1, 0, 0, 1), 0);
    // Replacing a single match is refused as well as replacing all of them, and no question is put
    // to the user.
    EXPECT_EQ(ed.FindReplace("cat", "dog", 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(Text(ed), "cat cat");
    EXPECT_TRUE(host.shown.empty());
}

// ---- Replacing

TEST_F(FindTest, ReplaceAllReplacesEveryOccurrenceOnce) {
    // The text put in is not searched again, in either direction. Otherwise replacing "a" by "aa"
    // would never end; here "a a" and "a" give three replacements.
    struct Case {
        const char* what;
        std::vector<std::string> text;
        int line, pos;
        const char* pattern;
        const char* replacement;
        // Unlike a plain find, a replacement with findAtStart on also takes a match right at the
        // cursor: "aaaa" from 0 gives 4 replacements, not 3.
        int forward, atStart, caseSensitive;
        // A pattern ending in a newline joins lines. With "b\n" replaced by "B", the lines "ab",
        // "cb" and "d" become the one line "aBcBd".
        const char* expected;
        int count;
    } cases[] = {
        {"adjacent, findAtStart", {"aaaa"}, 1, 0, "a", "b", 1, 1, 1, "bbbb", 4},
        {"adjacent", {"aaaa"}, 1, 0, "a", "b", 1, 0, 1, "bbbb", 4},
        {"adjacent backward", {"aaaa"}, 1, 4, "a", "b", 0, 0, 1, "bbbb", 4},
        {"adjacent backward, findAtStart", {"aaaa"}, 1, 4, "a", "b", 0, 1, 1, "bbbb", 4},
        {"holding the pattern", {"a a", "a"}, 1, 0, "a", "aa", 1, 0, 1, "aa aa\naa", 3},
        {"holding the pattern, findAtStart", {"a a"}, 1, 0, "a", "xa", 1, 1, 1, "xa xa", 2},
        {"holding the pattern backward", {"a a", "a"}, 2, 1, "a", "aa", 0, 0, 1, "aa aa\naa", 3},
        {"from the cursor on", {"x1 x2", "x3"}, 1, 3, "x", "y", 1, 0, 1, "x1 y2\ny3", 2},
        {"up to the cursor", {"x1 x2", "x3"}, 1, 3, "x", "y", 0, 0, 1, "y1 x2\nx3", 1},
        {"without case", {"Foo foo FOO"}, 1, 0, "foo", "bar", 1, 0, 0, "bar bar bar", 3},
        {"by nothing", {"a-b-c"}, 1, 0, "-", "", 1, 0, 1, "abc", 2},
        {"by line feeds", {"a-b-c"}, 1, 0, "-", "\n", 1, 0, 1, "a\nb\nc", 2},
        {"by line feeds backward", {"a-b-c"}, 1, 5, "-", "<\n>", 0, 0, 1, "a<\n>b<\n>c", 2},
        {"a line end", {"ab", "cb", "d"}, 1, 0, "b\n", "B", 1, 0, 1, "aBcBd", 2},
        {"CR LF as one line feed", {"a-b"}, 1, 0, "-", "\r\n", 1, 0, 1, "a\nb", 1},
    };
    for (const Case& c : cases) {
        LoadLines(c.text);
        FindAtStart(c.atStart);
        Place(ed, c.line, c.pos);
        EXPECT_EQ(ed.FindReplace(c.pattern, c.replacement, c.caseSensitive, c.forward, 0, 0, 1), 1)
            << c.what;
        EXPECT_EQ(Text(ed), c.expected) << c.what;
        EXPECT_EQ(ed.ReplacedCount(), c.count) << c.what;
        // Painting has to be on again however the run went, or later edits would not reach the
        // screen.
        EXPECT_EQ(ed.state.painting, 1) << c.what;
    }
}

TEST_F(FindTest, ReplaceAllReportsAndRedrawsAtTheEnd) {
    LoadLines({"one cat", "two cats", "three"});
    EXPECT_EQ(ed.FindReplace("cat", "dog", 1, 1, 0, 0, 1), 1);
    EXPECT_EQ(ed.LastMessage(), "Replaced 2 occurrences");
    // A search that may only match at position 0 tests how the grid begins, so the rows below the
    // text do not matter.
    EXPECT_EQ(zuTextGridText(ed, false).rfind("one dog\ntwo dogs\nthree\n", 0), 0u);
    EXPECT_EQ(parent.labels[zuIdUndo], "Undo Replace");
    EXPECT_TRUE(parent.sensitive[zuIdUndo]);
    EXPECT_EQ(ed.Undo(), 1);
    EXPECT_EQ(Text(ed), "one dog\ntwo cats\nthree");

    Place(ed, 1, 0);
    EXPECT_EQ(ed.FindReplace("bird", "dog", 1, 1, 0, 0, 1), 0);
    // The count belongs to the latest run, so the 2 from before must be gone even though this run
    // found nothing.
    EXPECT_EQ(ed.ReplacedCount(), 0);
    EXPECT_EQ(ed.LastMessage(), " Pattern Not Found");
    EXPECT_EQ(Cursor(), "1:0");
    EXPECT_EQ(ed.FindReplace("", "dog", 1, 1, 0, 0, 1), 0);
    EXPECT_EQ(Text(ed), "one dog\ntwo cats\nthree");
}

// A replacement that would push its line past 1999 characters is left out whole.
TEST_F(FindTest, AReplacementThatWouldOverflowItsLineIsSkipped) {
    std::string full(1990, '.');
    LoadLines({"a", full + "a", "a"});
    EXPECT_EQ(ed.FindReplace("a", "0123456789AB", 1, 1, 0, 0, 1), 1);
    EXPECT_EQ(ed.ReplacedCount(), 2);
    EXPECT_EQ(ed.Skipped(), 1);
    EXPECT_EQ(Text(ed), "0123456789AB\n" + full + "a\n0123456789AB");
    EXPECT_NE(ed.LastMessage().find("1 left alone"), std::string::npos) << ed.LastMessage();

    // With a line feed in the replacement each of its pieces is measured on its own line.
    LoadLines({full + "ab"});
    // The line feed comes first, so the long line keeps its 1990 characters and the 12 new ones
    // start a line with the "b".
    EXPECT_EQ(ed.FindReplace("a", "\n0123456789AB", 1, 1, 0, 0, 1), 1);
    EXPECT_EQ(Text(ed), full + "\n0123456789ABb");
    LoadLines({full + "ab"});
    // Now the 12 characters stay on the long line, which would make 2002. The only match is
    // skipped, so nothing was replaced and the result is 0.
    EXPECT_EQ(ed.FindReplace("a", "0123456789AB\n", 1, 1, 0, 0, 1), 0);
    EXPECT_EQ(ed.Skipped(), 1);
    EXPECT_EQ(Text(ed), full + "ab");
}

// When memory runs out the run ends with what it made, where it used to look for the same match
// for ever: each case runs in a child process that an alarm ends if it hangs.
TEST_F(FindTest, ReplaceAllStopsWhenMemoryRunsOut) {
    struct Case {
        const char* what;
        int line, pos, forward, atStart, confirm;
        const char* replacement;
        long blocks; // line blocks the store may still allocate
        // A plain replacement takes one block and one with a line feed two. Three blocks therefore
        // pay for one line feed, 3 / 2 = 1, and the second, which fails halfway, must leave no
        // trace in the text.
        const char* expected;
    } cases[] = {
        {"forward", 1, 0, 1, 0, 0, "bb", 2, "bb bb a a"},
        {"forward, findAtStart", 1, 0, 1, 1, 0, "bb", 2, "bb bb a a"},
        {"backward", 1, 7, 0, 0, 0, "bb", 2, "a a bb bb"},
        {"by line feeds", 1, 0, 1, 0, 0, "\n", 2, "\n a a a"},
        {"by line feeds, memory gone halfway", 1, 0, 1, 0, 0, "\n", 3, "\n a a a"},
        {"after Yes/All", 1, 0, 1, 0, 1, "bb", 2, "bb bb a a"},
        {"memory gone already", 1, 0, 1, 0, 0, "bb", 0, "a a a a"},
    };
    for (const Case& c : cases) {
        // The child works on its own copy of the fixture, so no case sees the text, replies or
        // memory limit of another. Its verdict comes back only as the exit code, with the details
        // printed to stderr. If the alarm ends it, it dies by a signal and does not exit with 0.
        EXPECT_EXIT(
            {
                alarm(10);
                host.Push(zuTEConfirm::YesAll);
                LoadLines({"a a a a"});
                FindAtStart(c.atStart);
                Place(ed, c.line, c.pos);
                ed.FailAfter(c.blocks);
                int result = ed.FindReplace("a", c.replacement, 1, c.forward, 0, c.confirm, 1);
                int made = c.blocks / (c.replacement[0] == '\n' ? 2 : 1);
                std::string want = "error: Out of memory: replaced " + std::to_string(made) +
                                   " occurrence" + (made == 1 ? "" : "s") + ", then stopped";
                bool right = result == 0 && Text(ed) == c.expected && ed.ReplacedCount() == made &&
                             ed.LastMessage() == want && ed.state.painting == 1;
                if (!right)
                    std::fprintf(stderr, "result %d, text \"%s\", count %d, message \"%s\"\n",
                                 result, Text(ed).c_str(), ed.ReplacedCount(),
                                 ed.LastMessage().c_str());
                std::_Exit(right ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << c.what;
    }
}

TEST_F(FindTest, ConfirmedReplaceFollowsTheAnswers) {
    struct Case {
        const char* what;
        // The codes are the button ids of the confirm table: 800 Yes, 801 Yes/Next, 802 No, 803
        // No/Next, 804 Stop and 805 Yes/All.
        std::vector<int> answers;
        // When replacing all, plain Yes and No go on to the next match. Otherwise each of them
        // ends the run after one question.
        int all;
        const char* expected;
        // The result tells that a match was found, not that the text changed: refusing the only
        // question also gives 1.
        int result;
    } cases[] = {
        {"yes/next twice, then stop", {801, 801, 804}, 0, "b b a a", 1},
        {"yes replaces one and ends", {800}, 0, "b a a a", 1},
        {"no ends", {802}, 0, "a a a a", 1},
        {"no/next goes on", {803, 801, 803, 801}, 0, "a b a b", 1},
        {"yes/all replaces the rest", {803, 805}, 0, "a b b b", 1},
        {"no goes on when replacing all", {802, 800, 802, 800}, 1, "a b a b", 1},
        {"closing the question stops", {801, zuIdCancel}, 1, "b a a a", 1},
    };
    for (const Case& c : cases) {
        LoadLines({"a a a a"});
        Place(ed, 1, 0);
        // The questions are counted for each case, so those of the case before must go.
        host.shown.clear();
        for (int answer : c.answers)
            host.Push(answer);
        EXPECT_EQ(ed.FindReplace("a", "b", 1, 1, 0, 1, c.all), c.result) << c.what;
        EXPECT_EQ(Text(ed), c.expected) << c.what;
        // As many questions as answers, with no reply left over, means that the run stopped asking
        // at the right moment. After 805 the rest is replaced without a question.
        EXPECT_EQ(host.shown.size(), c.answers.size()) << c.what;
        EXPECT_TRUE(host.replies.empty()) << c.what;
        EXPECT_EQ(ed.state.painting, 1) << c.what;
        // Keeps an unused answer of a failed case from being taken by the next one.
        host.replies.clear();
    }
    for (const std::string& title : host.Titles())
        EXPECT_EQ(title, "Replace?");
}

TEST_F(FindTest, ConfirmedReplaceShowsTheMatchAndUndoRestoresTheLastLine) {
    LoadLines({"x cat", "cat and cat", "end"});
    Place(ed, 1, 0);
    host.Push(801);
    host.Push(801);
    host.Push(804);
    std::vector<std::string> highlights;
    // Runs while the question is up, so it records what the user sees highlighted when asked to
    // decide.
    host.onShow = [&](const ScriptedDialogHost::Shown&) { highlights.push_back(Highlight()); };
    EXPECT_EQ(ed.FindReplace("cat", "dog", 1, 1, 0, 1, 0), 1);
    EXPECT_EQ(highlights, (std::vector<std::string>{"1:2-5", "2:0-3", "2:8-11"}));
    EXPECT_EQ(Text(ed), "x dog\ndog and cat\nend");
    EXPECT_EQ(zuTextGridText(ed, false).rfind(Text(ed) + "\n", 0), 0u);
    EXPECT_EQ(parent.labels[zuIdUndo], "Undo Replace");
    EXPECT_EQ(ed.Undo(), 1);
    EXPECT_EQ(Text(ed), "x dog\ncat and cat\nend");
}

// Undo after a replacement that changed the number of lines gives back the text exactly.
TEST_F(FindTest, UndoAfterAReplacementAcrossLines) {
    // The three cases change the line structure in different ways. "2\n2\n2" turns three lines
    // into five, and "2" for "two\n" makes two lines, "one 2three" and "four". "E\nE" for "e\n"
    // keeps three lines but moves the break, giving "threE" and "Efour".
    struct Case {
        const char* pattern;
        const char* replacement;
    } cases[] = {{"two", "2\n2\n2"}, {"two\n", "2"}, {"e\n", "E\nE"}};
    for (const Case& c : cases) {
        LoadLines({"one two", "three", "four"});
        Place(ed, 1, 0);
        // A plain Yes replaces one match and ends the run, so a single undo can restore the whole
        // text.
        host.Push(800);
        EXPECT_EQ(ed.FindReplace(c.pattern, c.replacement, 1, 1, 0, 1, 0), 1) << c.pattern;
        EXPECT_NE(Text(ed), "one two\nthree\nfour") << c.pattern;
        // The screen shows the new lines too.
        EXPECT_EQ(zuTextGridText(ed, false).rfind(Text(ed) + "\n", 0), 0u) << c.pattern;
        EXPECT_EQ(ed.Undo(), 1) << c.pattern;
        EXPECT_EQ(Text(ed), "one two\nthree\nfour") << c.pattern;
    }
}

// ---- The dialogs

TEST_F(FindTest, TheFindDialogShowsAndStoresTheFindState) {
    LoadLines({"alpha Beta beta"});
    // A reference to the shared state, so the checks below read what each dialog has just stored.
    zuFindState& fs = zuTextEditor::FindState();
    // The reply gives the closing button, then the values and the texts to set in the dialog. What
    // it does not mention stays as the dialog was given it.
    host.Push(ScriptedReply{zuIdOk, {{zuFindCaseSensitive, 1}}, {{zuFindText, "beta"}}});
    EXPECT_EQ(ed.EditCommand(zuTextEditor::cmdFind, 0), 1);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "Find");
    EXPECT_EQ(host.shown[0].table, zuFindDialog::table);
    // With no pattern stored the text field is left as the table has it.
    EXPECT_EQ(host.shown[0].given.texts.count(zuFindText), 0u);
    EXPECT_EQ(host.shown[0].given.values.at(zuFindFromCursor), 1);
    EXPECT_EQ(host.shown[0].given.values.at(zuFindForward), 1);
    EXPECT_EQ(fs.findPattern, "beta");
    EXPECT_EQ(fs.findCaseSensitive, 1);
    // With case on, "Beta" at 6 is passed over and "beta" at 11 is found.
    EXPECT_EQ(Highlight(), "1:11-15");

    host.Push(ScriptedReply{zuIdCancel, {{zuFindBackward, 1}}, {{zuFindText, "zzz"}}});
    EXPECT_EQ(ed.EditCommand(zuTextEditor::cmdFind, 0), 0);
    EXPECT_EQ(host.shown[1].given.texts.at(zuFindText), "beta");
    EXPECT_EQ(host.shown[1].given.values.at(zuFindCaseSensitive), 1);
    // Cancel stores nothing: the pattern "zzz" and the backward direction entered above are
    // dropped, though the dialog had been filled from the state.
    EXPECT_EQ(fs.findPattern, "beta");
    EXPECT_EQ(fs.findForward, 1);

    // Backward from after the match just found, without case, finds the word before it.
    host.Push(ScriptedReply{zuIdOk, {{zuFindBackward, 1}, {zuFindCaseSensitive, 0}}, {}});
    EXPECT_EQ(ed.EditCommand(zuTextEditor::cmdFind, 0), 1);
    EXPECT_EQ(fs.findForward, 0);
    // The cursor is at 15, right after the match at 11-15. That match is not found a second time,
    // and the search goes on to "Beta".
    EXPECT_EQ(Highlight(), "1:6-10");

    // Backward over the entire file starts after the last character again.
    host.Push(ScriptedReply{zuIdOk, {{zuFindEntireFile, 1}}, {}});
    EXPECT_EQ(ed.EditCommand(zuTextEditor::cmdFind, 0), 1);
    EXPECT_EQ(fs.findEntireFile, 1);
    // The record holds what the dialog was given before the reply was applied, so the entire file
    // is still off here, while backward is on from the search before.
    EXPECT_EQ(host.shown[3].given.values.at(zuFindEntireFile), 0);
    EXPECT_EQ(host.shown[3].given.values.at(zuFindBackward), 1);
    EXPECT_EQ(Highlight(), "1:11-15");
}

TEST_F(FindTest, TheReplaceDialogRunsTheReplacementItWasClosedFor) {
    zuFindState& fs = zuTextEditor::FindState();
    struct Case {
        // The closing button decides how much is replaced: OK does the next match only, Replace
        // All does them all, and the choice is stored in replaceAll.
        int closingId;
        const char* expected;
        int replaceAll;
    } cases[] = {{zuIdOk, "dog cat cat", 0}, {zuIdReplaceAll, "dog dog dog", 1}};
    for (const Case& c : cases) {
        LoadLines({"cat cat cat"});
        host.Push(ScriptedReply{c.closingId, {}, {{zuFindText, "cat"}, {zuFindNewText, "dog"}}});
        EXPECT_EQ(ed.EditCommand(zuTextEditor::cmdReplace, 0), 1);
        EXPECT_EQ(host.shown.back().title, "Find/Replace");
        EXPECT_EQ(Text(ed), c.expected);
        EXPECT_EQ(fs.replaceText, "dog");
        EXPECT_EQ(fs.replaceAll, c.replaceAll);
    }
    // The last dialog was opened for the second case, so its new text comes from what the first
    // case had stored.
    EXPECT_EQ(host.shown.back().given.texts.at(zuFindNewText), "dog");

    host.Push(ScriptedReply{zuIdCancel, {{zuFindConfirm, 1}}, {{zuFindNewText, "cow"}}});
    EXPECT_EQ(ed.EditCommand(zuTextEditor::cmdReplace, 0), 0);
    EXPECT_EQ(fs.replaceText, "dog");
    EXPECT_EQ(fs.replaceConfirm, 0);
    EXPECT_EQ(Text(ed), "dog dog dog");
}

// The tables: every row refers only to rows above it, radio buttons are grouped by their
// frame, and the texts the user reads are exactly these.
TEST_F(FindTest, TheDialogTablesHoldTheirItems) {
    struct Item {
        int id;
        int kind;
        const char* title;
        const char* tip;
    };
    // Checks one table in two passes: first the references between rows, then the kind, title and
    // tip of each expected item.
    auto check = [](const CommandObject* table, const std::vector<Item>& items) {
        std::vector<int> ids;
        for (const CommandObject* row = table; row->kind != CmdKind::EndOfTable; ++row) {
            // A reference of 0 means none. Any other must name an id already collected, so a row
            // can be placed from those before it.
            for (int ref : {row->frame, row->rightOf, row->below})
                EXPECT_TRUE(!ref || std::find(ids.begin(), ids.end(), ref) != ids.end()) << row->id;
            ids.push_back(row->id);
        }
        for (const Item& item : items) {
            int i = 0;
            // If the id is missing the search stops at the end row, whose kind then fails the
            // check below. That failure leaves only this lambda, so the other tables are still
            // checked.
            while (table[i].kind != CmdKind::EndOfTable && table[i].id != item.id)
                ++i;
            ASSERT_EQ(table[i].kind, item.kind) << item.id;
            EXPECT_STREQ(table[i].title, item.title);
            // A row without a tip holds a null pointer, which is treated as an empty text.
            EXPECT_STREQ(table[i].tip ? table[i].tip : "", item.tip);
        }
    };
    using namespace CmdKind;
    std::vector<Item> find = {
        {zuFindText, TextIn, "", ""},
        {zuFindFromCursor, RadioButton, "From Cursor", ""},
        {zuFindEntireFile, RadioButton, "Entire File", ""},
        {zuFindForward, RadioButton, "Forward", ""},
        {zuFindBackward, RadioButton, "Backward", ""},
        {zuFindCaseSensitive, CheckBox, "Case Sensitive", ""},
        {zuFindRangeFrame, Frame, "Search Range", ""},
        {zuFindDirectionFrame, Frame, "Search Direction", ""},
        {zuFindOptionsFrame, Frame, "Options", ""},
        {zuFindLabel, Label, "Text to find", ""},
    };
    // Copied before the rows for replacing are added, so both dialogs are checked against the same
    // ten common items. Their OK buttons share an id but not a title.
    std::vector<Item> findOnly = find;
    findOnly.push_back({zuIdOk, Button, "  Find  ", ""});
    findOnly.push_back({zuIdCancel, Button, " Cancel ", ""});
    check(zuFindDialog::table, findOnly);
    find.push_back({zuFindNewLabel, Label, "    New Text", ""});
    find.push_back({zuFindNewText, TextIn, "", ""});
    find.push_back({zuFindConfirm, CheckBox, "Confirm replace", ""});
    find.push_back({zuIdOk, Button, "Replace Next", ""});
    find.push_back({zuIdReplaceAll, Button, "Replace All ", ""});
    find.push_back({zuIdCancel, Button, "   Cancel   ", ""});
    check(zuReplaceDialog::table, find);
    check(zuTEConfirm::table, {{800, Button, "Yes", "Replace this instance"},
                               {801, Button, "Yes/Next", "Replace this instance, go on to next"},
                               {802, Button, " No", "Don't replace"},
                               {803, Button, " No/Next", "Don't replace, go on to next"},
                               {804, Button, "Stop", "Stop Replace"},
                               {805, Button, "Yes/All", "Replace All"}});
    for (const CommandObject* t : {zuFindDialog::table, zuReplaceDialog::table}) {
        for (int i = 0; t[i].kind; ++i) {
            int id = t[i].id;
            // Only the four radio buttons get a fixed frame here. For other rows the value is the
            // row's own frame, so the check below passes for them.
            int frame = id == zuFindFromCursor || id == zuFindEntireFile ? zuFindRangeFrame
                        : id == zuFindForward || id == zuFindBackward    ? zuFindDirectionFrame
                                                                         : t[i].frame;
            EXPECT_EQ(t[i].frame, frame) << id;
            // The default button must be the OK one, and no other row may carry the attribute.
            EXPECT_EQ((t[i].attrs & CmdAttr::DefaultButton) != 0, id == zuIdOk) << id;
        }
    }
}

// ---- Brackets

TEST_F(FindTest, MatchParenFindsThePartner) {
    // Three of these lines put the partner 4505 steps away, past what a count of 1 walks.
    std::string wide(1500, 'x');
    struct Case {
        const char* what;
        std::vector<std::string> text;
        // The count stretches how far the walk may go. The partner 4505 steps away is not reached
        // with 1 but is with 2.
        int line, pos, count;
        int result;
        // Offsets count from 0: in "f(a[i], b);" the round brackets are at 1 and 9 and the square
        // ones at 3 and 5. Where no partner is found, the expected cursor is the starting place.
        const char* cursor;
    } cases[] = {
        {"a call holding an index", {"f(a[i], b);"}, 1, 1, 1, 1, "1:9"},
        {"a closing bracket", {"f(a[i], b);"}, 1, 5, 1, 1, "1:3"},
        {"braces over lines", {"{", "  { x; }", "}"}, 1, 0, 1, 1, "3:0"},
        {"back over lines", {"{", "  { x; }", "}"}, 3, 0, 1, 1, "1:0"},
        {"no partner", {"a)"}, 1, 1, 1, 0, "1:1"},
        {"no partner over lines", {"(", "", "x"}, 1, 0, 1, 0, "1:0"},
        {"not a bracket", {"abc"}, 1, 1, 1, 0, "1:1"},
        {"a partner out of reach", {"(", wide, wide, wide, ")"}, 1, 0, 1, 0, "1:0"},
        {"in reach with a count", {"(", wide, wide, wide, ")"}, 1, 0, 2, 1, "5:0"},
        // A count this large would take hours if the walk went on at the end of the text.
        {"a huge count", {"(", "x"}, 1, 0, 2000000000, 0, "1:0"},
    };
    for (const Case& c : cases) {
        LoadLines(c.text);
        Place(ed, c.line, c.pos);
        // Pairs inside are counted on the way. From the first "{" the depth goes to 2 at the inner
        // one, back to 1 at its "}" and to 0 at 3:0, which is the partner.
        EXPECT_EQ(ed.MatchParen(c.count), c.result) << c.what;
        EXPECT_EQ(Cursor(), c.cursor) << c.what;
        EXPECT_EQ(ed.state.painting, 1) << c.what;
    }
}

TEST_F(FindTest, MatchParenOverLinesSaysItIsScanningAndShowsTheResult) {
    LoadLines({"if (a &&", "    b) {", "}"});
    Place(ed, 1, 3);
    // A highlight unrelated to the brackets, there to show that a successful match drops it.
    ed.SetSelection(1, 0, 1, 2);
    EXPECT_EQ(ed.EditCommand(zuTextEditor::cmdMatchParen, 1), 1);
    EXPECT_EQ(Cursor(), "2:5");
    EXPECT_FALSE(ed.HasSelection());
    // The only message is the notice of the scan, and finding the partner adds none.
    EXPECT_EQ(ed.messages, std::vector<std::string>{"Scanning for matching paren"});
    EXPECT_EQ(ed.CaretRow(), 1);
    EXPECT_EQ(ed.CaretCol(), 5);
}
