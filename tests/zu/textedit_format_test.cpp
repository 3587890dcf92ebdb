// Tests of the editor's auto-indent, paragraph filling and code beautifier.
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "EditorFixture.h"

namespace {

using Lines = std::vector<std::string>;

// The settings belong to zuTextEditor as a whole and not to one editor, so a test that changes
// them would also change the tests after it; SetUp keeps a copy and TearDown puts it back. A test
// calls Set and Load, then an editing call on `ed`, and compares Text() with the lines it wants.
class FormatTest : public ::testing::Test {
protected:
    void SetUp() override { saved = zuTextEditor::Settings(); }
    void TearDown() override { zuTextEditor::SetSettings(saved); }

    // Loads the text and puts the cursor at the start of `line`.
    void Load(const Lines& lines, int line = 1) {
        // One test may load several texts into the same editor. AddLine appends, so the old lines
        // have to go first.
        ed.ResetBuffer();
        for (const std::string& l : lines)
            ed.AddLine(l.c_str());
        ed.DisplayFromLine(line, 0);
    }
    Lines Text() {
        Lines out;
        // GetLine copies up to the given number of characters and puts a zero byte after them, so
        // the buffer has to be one byte larger than the limit passed to it.
        std::vector<char> buf(zuTextEditor::maxLine + 2);
        for (int n = 1; n <= ed.LastLine(); ++n) {
            int len = ed.GetLine(buf.data(), zuTextEditor::maxLine + 1, n);
            out.emplace_back(buf.data(), static_cast<size_t>(len));
        }
        return out;
    }
    // Changes two fields of the current settings and keeps the rest. A call without the second
    // argument also sets the brace indentation to 2, whatever it was before.
    static void Set(int wrapLimit, int braceIndent = 2) {
        zuTextEdSettings s = zuTextEditor::Settings();
        s.wrapLimit = wrapLimit;
        s.braceIndent = braceIndent;
        zuTextEditor::SetSettings(s);
    }

    zuTextEditor ed;
    zuTextEdSettings saved;
};

// The display width of a line with Tabs at every 8 columns.
int Width(const std::string& line) {
    // `col` is the 1-based column of the next character, hence the final minus one. A Tab moves to
    // the column after the next multiple of 8: in "a\tb" the columns go 1, 2, 9, 10, so the width
    // is 9. Column 8 needs its own branch, because a Tab there takes a single column and the
    // general formula would give 17.
    int col = 1;
    for (char c : line)
        col = c == '\t' ? (col % 8 == 0 ? col + 1 : (col / 8 + 1) * 8 + 1) : col + 1;
    return col - 1;
}

// Gathers the words of all lines in order and drops blanks and line breaks, so a text compares
// equal before and after filling if no word was lost, changed or moved.
std::vector<std::string> Words(const Lines& lines) {
    std::vector<std::string> words;
    for (const std::string& l : lines) {
        std::istringstream in(l);
        for (std::string w; in >> w;)
            words.push_back(w);
    }
    return words;
}

// ---- Auto-indent

TEST_F(FormatTest, EnterCopiesTheIndentationOfTheLineAbove) {
    Load({"\t  foo"});
    ed.state.autoIndent = 1;
    ed.MoveToLineEnd(1);
    EXPECT_EQ(ed.TypeChar('\n', 0), 1);
    EXPECT_EQ(Text(), (Lines{"\t  foo", "\t  "}));
    EXPECT_EQ(ed.CurLine(), 2);
    // The offset counts characters and not columns: the Tab and two blanks are 3, though they
    // cover 10 columns.
    EXPECT_EQ(ed.CursorOffset(), 3);
}

TEST_F(FormatTest, IndentationIsInsertedInOvertypeMode) {
    Load({"    abcdef"});
    ed.state.autoIndent = 1;
    ed.state.insertMode = 0;
    // Six characters in, the cursor stands between "ab" and "cdef". Four blanks typed over the new
    // line instead of inserted would wipe out "cdef".
    ed.MoveChars(6, 1);
    ed.TypeChar('\n', 0);
    EXPECT_EQ(Text(), (Lines{"    ab", "    cdef"}));
    EXPECT_EQ(ed.CursorOffset(), 4);
}

TEST_F(FormatTest, NoIndentationWithoutAutoIndentOrLineAbove) {
    Load({"    foo"});
    ed.MoveToLineEnd(1);
    ed.TypeChar('\n', 0);
    EXPECT_EQ(Text(), (Lines{"    foo", ""}));

    ed.state.autoIndent = 1;
    Load({"bar"});
    EXPECT_EQ(ed.CopyIndent(), 1);
    EXPECT_EQ(Text(), (Lines{"bar"}));
}

TEST_F(FormatTest, IndentationThatDoesNotFitIsRefusedWhole) {
    std::string above = "        x";
    // A line holds at most 1999 characters. Eight blanks and 1992 letters make 2000, one too many,
    // and no part of the indentation may be left behind. With 1991 letters, further down, the sum
    // is exactly 1999 and fits.
    Load({above, std::string(1992, 'y')}, 2);
    ed.state.autoIndent = 1;
    EXPECT_EQ(ed.CopyIndent(), 0);
    EXPECT_EQ(Text()[1], std::string(1992, 'y'));

    Load({above, std::string(1991, 'y')}, 2);
    EXPECT_EQ(ed.CopyIndent(), 1);
    EXPECT_EQ(Text()[1], std::string(8, ' ') + std::string(1991, 'y'));
}

TEST_F(FormatTest, ReadOnlyRefusesIndentation) {
    Load({"    foo", "bar"}, 2);
    ed.state.autoIndent = 1;
    ed.state.readOnly = 1;
    // The line above has four blanks to copy, so it is the read-only state that keeps "bar"
    // unchanged.
    EXPECT_EQ(ed.EditCommand(10014, 0), 0);
    EXPECT_EQ(Text(), (Lines{"    foo", "bar"}));
}

// ---- Filling

struct FillCase {
    // Becomes part of the test's name, where googletest accepts letters, digits and underscores
    // and wants no name twice.
    const char* name;
    // Greatest display width of a filled line. With 20, "aaaa bbbb cccc dddd" is 19 wide and
    // stays, as " eeee" would make it 24. Tabs count by columns: "a\tbbbb cccc dddd" has 16
    // characters but is 22 wide, so "dddd" moves down. A margin of 0 is refused; 1 succeeds
    // without a change.
    int wrapLimit;
    // Passed to FormatText as the number of lines to work on. It may exceed the lines there are:
    // the run ends at the last line, which is not filled itself. The empty line that ends the
    // other texts keeps their words off that last line.
    int count;
    Lines text;
    // 0 stands for a refusal that leaves the text as it was. "ab", a blank and 1997 letters would
    // make 2000 characters, over the limit of 1999. With 1996 letters the join fits and the margin
    // then splits the line again, so the text looks untouched but the result is 1.
    int result;
    // A break at a blank removes the blank, but a word with punctuation inside moves down whole
    // and leaves it behind, as in "one ". A joined line can break again: with a margin of 12, "one
    // two" and "three four five" would make 23 characters and end as "one two", "three four" and
    // "five".
    Lines expected;
};

// googletest finds this overload through the type of its argument, so it has to be in the
// namespace of FillCase. A failure then shows the name instead of raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const FillCase fillCases[] = {
    {"SixWordsBreakAtBlanks", 20, 5, {"aaaa bbbb cccc dddd eeee ffff", ""}, 1,
     {"aaaa bbbb cccc dddd", "eeee ffff", ""}},
    {"ShortLinesJoinWithOneBlank", 20, 1, {"one two", "three four", ""}, 1,
     {"one two three four", ""}},
    {"JoinedLineThatOverflowsBreaksAgain", 12, 3, {"one two", "three four five", ""}, 1,
     {"one two", "three four", "five", ""}},
    {"TabsCountToTheirStop", 20, 1, {"a\tbbbb cccc dddd", ""}, 1, {"a\tbbbb cccc", "dddd", ""}},
    {"LineThatFitsExactlyStays", 9, 1, {"aaaa bbbb", "cc", ""}, 1, {"aaaa bbbb", "cc", ""}},
    {"PunctuatedWordMovesDownWhole", 12, 1, {"one two,three,four", ""}, 1,
     {"one ", "two,three,four", ""}},
    {"LongPlainWordGetsItsOwnLine", 10, 1, {"abcdefghijklmnop rest", ""}, 1,
     {"abcdefghijklmnop", "rest", ""}},
    {"WordLongerThanTheMarginFails", 10, 1, {"see-the-very-long-compound rest", ""}, 0,
     {"see-the-very-long-compound rest", ""}},
    {"LastLineIsNeverFilled", 20, 3, {"aaaa bbbb cccc dddd eeee ffff"}, 1,
     {"aaaa bbbb cccc dddd eeee ffff"}},
    {"MarginOfOneDoesNothing", 1, 3, {"aa bb", "cc", ""}, 1, {"aa bb", "cc", ""}},
    {"NoMarginRefuses", 0, 3, {"aa bb", "cc", ""}, 0, {"aa bb", "cc", ""}},
    {"JoinWithoutRoomForTheBlankIsRefused", 20, 1, {"ab", std::string(1997, 'x'), ""}, 0,
     {"ab", std::string(1997, 'x'), ""}},
    {"JoinWithRoomSplitsBackAtTheMargin", 20, 1, {"ab", std::string(1996, 'x'), ""}, 1,
     {"ab", std::string(1996, 'x'), ""}},
};
// clang-format on

class FillCases : public FormatTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillCases, InInsertAndOvertypeMode) {
    const FillCase& c = GetParam();
    // Joining and breaking must give the same lines in both typing modes. The text is loaded again
    // in each pass, because the first pass has already filled it.
    for (int insert : {1, 0}) {
        Set(c.wrapLimit);
        Load(c.text);
        ed.state.insertMode = insert;
        EXPECT_EQ(ed.FormatText(c.count), c.result) << "insert mode " << insert;
        EXPECT_EQ(Text(), c.expected) << "insert mode " << insert;
    }
}

INSTANTIATE_TEST_SUITE_P(Fill, FillCases, ::testing::ValuesIn(fillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatTest, BreakLinesAreNeitherJoinedNorFilled) {
    // A margin of 40 has room for "alpha beta", the break line and "gamma" together, so it is the
    // kind of line, not its width, that keeps them apart.
    Set(40);
    for (const char* brk : {"", " indented", "\ttabbed", ".dot command", "<p>para", "<P class=x>",
                            "<LI>item", "<h2>Title", "<table>"}) {
        Lines text{"alpha beta", brk, "gamma", ""};
        Load(text);
        EXPECT_EQ(ed.FormatText(4), 1) << brk;
        EXPECT_EQ(Text(), text) << brk;
    }
}

TEST_F(FormatTest, OneLineAtATimeLeavesTheCursorOnTheNext) {
    Set(20);
    Load({"aaaa bbbb cccc dddd eeee ffff", "", "x"});
    ASSERT_EQ(ed.FormatText(1), 1);
    EXPECT_EQ(ed.CurLine(), 2);
    EXPECT_EQ(ed.CursorOffset(), 0);
}

TEST_F(FormatTest, FillClearsTheUndoRecordAndTheHighlight) {
    Set(20);
    Load({"abc def", "ghi", ""});
    ed.DeleteChars(1, 1, 1);
    // Without an undo record at this point, the check after the fill would prove nothing.
    ASSERT_TRUE(ed.HasUndo());
    ed.SetSelection(1, 0, 1, 2);
    ed.FormatText(1);
    EXPECT_FALSE(ed.HasUndo());
    EXPECT_FALSE(ed.HasSelection());
}

TEST_F(FormatTest, FillRefusesReadOnlyAndEmptyText) {
    Set(20);
    Load({"aa", "bb", ""});
    ed.state.readOnly = 1;
    EXPECT_EQ(ed.FormatText(3), 0);
    EXPECT_EQ(Text(), (Lines{"aa", "bb", ""}));
    // Taken back so that the refusal below comes from the empty text and not from the read-only
    // state.
    ed.state.readOnly = 0;
    ed.ResetBuffer();
    EXPECT_EQ(ed.FormatText(3), 0);
}

// A large filled text keeps every word in order, no line passes the margin, and no line could
// have taken the first word of the line after it.
TEST_F(FormatTest, FilledParagraphsAreFullAndKeepEveryWord) {
    // The fixed seed and plain remainders, instead of a library distribution, give the same text
    // on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    Lines text;
    for (int p = 0; p < 60; ++p) {
        int lines = 1 + static_cast<int>(rng() % 8);
        for (int l = 0; l < lines; ++l) {
            std::string line;
            int words = 1 + static_cast<int>(rng() % 14);
            for (int w = 0; w < words; ++w) {
                // At most seven letters, so that each word fits the narrowest margin of 10 and the
                // width check below can hold.
                size_t len = 1 + rng() % 7;
                char letter = static_cast<char>('a' + rng() % 26);
                // The blank goes between words and not in front of the first, since an indented
                // line is a break line and would not be joined.
                line += (w ? " " : "") + std::string(len, letter);
            }
            text.push_back(line);
        }
        // Ends the paragraph. After the last paragraph it also serves as the last line, which
        // filling leaves alone.
        text.push_back("");
    }
    // Margins of 1998 come from any larger setting.
    for (int wrap : {10, 23, 80, 5000}) {
        Set(wrap);
        // Read back instead of using `wrap`, because SetSettings clamps 5000 to 1998.
        int limit = zuTextEditor::Settings().wrapLimit;
        Load(text);
        ASSERT_EQ(ed.FormatText(1 << 20), 1) << wrap;
        EXPECT_EQ(ed.state.painting, 1);
        Lines out = Text();
        EXPECT_EQ(Words(out), Words(text)) << wrap;
        for (size_t n = 0; n < out.size(); ++n) {
            EXPECT_LE(Width(out[n]), limit) << wrap << " line " << n + 1;
            // The last line of a paragraph may be short, as there is no word below that it could
            // have taken.
            if (n + 1 == out.size() || out[n].empty() || out[n + 1].empty()) continue;
            size_t next = out[n + 1].find(' ');
            size_t first = next == std::string::npos ? out[n + 1].size() : next;
            // The line, a blank and the first word below it must be over the margin. With a margin
            // of 10, "aaa bbbb" above "cc" passes, as 8 + 1 + 2 = 11. Characters stand for columns
            // here because the text has no Tabs.
            EXPECT_GT(out[n].size() + 1 + first, static_cast<size_t>(limit))
                << wrap << " line " << n + 1;
        }
    }
}

// ---- The beautifier

struct IndentCase {
    const char* name;
    // Blanks by which a brace stands in from its statement. With 2, a "{" below an `if` at 4 goes
    // to 6, and a "}" below a body at 8 goes back to 6. With 0 the "{" stays at 4.
    int braceIndent;
    // The rows start with "f()" and end with "}" because the beautifier leaves the first two lines
    // and the last line alone.
    Lines text; // the line to re-indent is the one before the last
    // The body of an `if` at 4 goes to 8, written as a Tab. The statement after that body returns
    // to 4, or stays at 8 if the `if` opened a block. A brace in a character literal or a comment
    // opens none, so " bar();" after the body of `if (c == '{')` gets four blanks.
    std::string expected;
};

void PrintTo(const IndentCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const IndentCase indentCases[] = {
    {"BodyOfIfIsOneTab", 2, {"f()", "    if (x)", "  y = 1;", "}"}, "\ty = 1;"},
    {"BodyOfBraceIsSixBlanks", 2, {"f()", "    {", " y = 1;", "}"}, "      y = 1;"},
    {"BraceBelowTabBodyIsSixBlanks", 2, {"f()", "    if (x) {", "\tfoo();", "  }", "}"}, "      }"},
    {"ElseBelowBraceGoesBackByBraceIndent", 2, {"f()", "      }", "  else", "}"}, "    else"},
    {"BraceAfterIf", 2, {"f()", "    if (x)", " {", "}"}, "      {"},
    {"BraceAfterIfWithoutBraceIndent", 0, {"f()", "    if (x)", "\t{", "}"}, "    {"},
    {"CaseBelowSwitch", 2, {"f()", "    switch (x) {", "  case 1:", "}"}, "    case 1:"},
    {"BodyOfCase", 2, {"f()", "    case 1:", "  foo();", "}"}, "\tfoo();"},
    {"AfterOneStatementBody", 2, {"f()", "    if (x)", "\tfoo();", " bar();", "}"},
     "    bar();"},
    {"InsideBlockStays", 2, {"f()", "    if (x) {", "\tfoo();", " bar();", "}"}, "\tbar();"},
    {"BraceLiteralOpensNoBlock", 2, {"f()", "    if (c == '{')", "\tfoo();", " bar();", "}"},
     "    bar();"},
    {"BraceInCommentOpensNoBlock", 2, {"f()", "    if (x) // {", "\tfoo();", " bar();", "}"},
     "    bar();"},
    {"BodyOfBraceElse", 2, {"f()", "    } else", " foo();", "}"}, "\tfoo();"},
    {"PreprocessorAndEmptyLinesAreSkipped", 2, {"f()", "    if (x)", "#ifdef A", "", " y;", "}"},
     "\ty;"},
    {"NoIndentLeftOfTheMargin", 2, {"f()", "   }", " case 1:", "}"}, "case 1:"},
    {"BlankLineBecomesEmpty", 2, {"f()", "    x;", "   \t ", "}"}, ""},
};
// clang-format on

class IndentCases : public FormatTest, public ::testing::WithParamInterface<IndentCase> {};

TEST_P(IndentCases, OneLine) {
    const IndentCase& c = GetParam();
    Set(0, c.braceIndent);
    // Line numbers start at 1: in a text of four lines the tested line is number 3, at index 2 of
    // the vector.
    int line = static_cast<int>(c.text.size()) - 1;
    Load(c.text, line);
    EXPECT_EQ(ed.BeautifyLines(1), 1);
    Lines want = c.text;
    want[static_cast<size_t>(line) - 1] = c.expected;
    EXPECT_EQ(Text(), want);
}

INSTANTIATE_TEST_SUITE_P(Beautify, IndentCases, ::testing::ValuesIn(indentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatTest, BeautifiesABlockInTwoBraceStyles) {
    Set(0, 0);
    Load({"void f()", "{", "    int a = 0;", " if (a) {", " a = 1;", " } else {", " a = 2;", " }",
          " while (a)", " a--;", " return;", "}"},
         4);
    EXPECT_EQ(ed.BeautifyLines(20), 1);
    EXPECT_EQ(Text(),
              (Lines{"void f()", "{", "    int a = 0;", "    if (a) {", "\ta = 1;", "    } else {",
                     "\ta = 2;", "    }", "    while (a)", "\ta--;", "    return;", "}"}));
    EXPECT_EQ(ed.state.painting, 1);
    // The "}" in column one ends the run with count to spare. It is also the last line, so the
    // cursor stays on it.
    EXPECT_EQ(ed.CurLine(), 12);

    Set(0, 2);
    // Here the braces have a level of their own: "{" at 6, the body at 8, "}" at 6 again and
    // `return` back at 4.
    Load(
        {"void f()", "{", "    int a = 0;", "  if (a)", "  {", "  a = 1;", "  }", "  return;", "}"},
        4);
    EXPECT_EQ(ed.BeautifyLines(20), 1);
    EXPECT_EQ(Text(), (Lines{"void f()", "{", "    int a = 0;", "    if (a)", "      {", "\ta = 1;",
                             "      }", "    return;", "}"}));
}

TEST_F(FormatTest, BeautifyStopsAtTheFirstLineInColumnOne) {
    Set(0, 2);
    Load({"f()", "    if (a)", " b;", "c;", "   d;", "}"}, 3);
    EXPECT_EQ(ed.BeautifyLines(10), 1);
    EXPECT_EQ(Text(), (Lines{"f()", "    if (a)", "\tb;", "c;", "   d;", "}"}));
    // The cursor passes the "c;" that ended the run. The count of 10 would have reached "   d;",
    // which keeps its three blanks.
    EXPECT_EQ(ed.CurLine(), 5);
}

TEST_F(FormatTest, BeautifyStopsBelowCodeThatIsNotIndented) {
    Set(0, 2);
    // Neither no blanks nor two are enough for a line to serve as the reference. The call still
    // succeeds, but it goes down one line instead of three.
    for (const char* ref : {"if (x)", "  if (x)"}) {
        Lines text{"f()", ref, " y;", " z;", "}"};
        Load(text, 3);
        EXPECT_EQ(ed.BeautifyLines(3), 1) << ref;
        EXPECT_EQ(Text(), text) << ref;
        EXPECT_EQ(ed.CurLine(), 4) << ref;
    }
}

TEST_F(FormatTest, BeautifyLeavesTheLastLineAndTheFirstTwo) {
    Set(0, 2);
    Lines text{" a;", "    b;", " c;"};
    Load(text, 3);
    // Starting on the last line is a refusal, while a run that starts higher and ends there
    // succeeds, even if it changed nothing.
    EXPECT_EQ(ed.BeautifyLines(1), 0);
    Load(text, 1);
    EXPECT_EQ(ed.BeautifyLines(5), 1);
    EXPECT_EQ(Text(), text);
    // A last line without a reference ends the run, however large the count.
    Load({" a", " b"}, 1);
    EXPECT_EQ(ed.BeautifyLines(1 << 30), 1);
    EXPECT_EQ(ed.CurLine(), 2);
}

TEST_F(FormatTest, ALineWithoutRoomForItsIndentationKeepsIt) {
    Set(0, 2);
    // The brace at 4 asks for 6 blanks, and 6 + 1998 = 2004 is over the limit of 1999. The single
    // blank already there must survive the refusal.
    Lines text{"f()", "    {", " " + std::string(1998, 'y'), "}"};
    Load(text, 3);
    EXPECT_EQ(ed.BeautifyLines(1), 0);
    // Compared inside EXPECT_TRUE so that a failure does not print lines of 1999 characters.
    EXPECT_TRUE(Text() == text);
}

TEST_F(FormatTest, BeautifyRefusesReadOnly) {
    Set(0, 2);
    Lines text{"f()", "    if (x)", " y;", "}"};
    Load(text, 3);
    ed.state.readOnly = 1;
    EXPECT_EQ(ed.BeautifyLines(1), 0);
    EXPECT_EQ(Text(), text);
}

TEST_F(FormatTest, BeautifyInsertsInOvertypeMode) {
    Set(0, 2);
    Load({"f()", "    if (x)", " y;", "}"}, 3);
    ed.state.insertMode = 0;
    ed.BeautifyLines(1);
    // A Tab typed over the line would have replaced a character of it; "y;" has to stay complete
    // behind the Tab.
    EXPECT_EQ(Text()[2], "\ty;");
}

// ---- The view after a run of line edits

using FormatViewTest = EditorTest;

TEST_F(FormatViewTest, TheViewShowsTheResultWithTheCursorOnTheNextLine) {
    zuTextEdSettings s = zuTextEditor::Settings();
    s.wrapLimit = 20;
    zuTextEditor::SetSettings(s);
    SizeGrid(30, 4);
    Load(ed, {"aaaa bbbb cccc dddd eeee ffff", "", "x"});
    ed.FormatText(1);
    // The bar marks the cursor, at the start of the line that the break has made.
    EXPECT_EQ(Grid(), "aaaa bbbb cccc dddd\n|eeee ffff\n\nx\n");

    Load(ed, {"f()", "    if (x)", " y;", "}"});
    Place(ed, 3, 0);
    ed.BeautifyLines(1);
    // The Tab in front of "y;" is drawn as eight blanks, and the cursor has moved on to the
    // closing brace.
    EXPECT_EQ(Grid(), "f()\n    if (x)\n        y;\n|}\n");
}

} // namespace
