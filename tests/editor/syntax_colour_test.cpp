// Syntax colouring: language detection, every language's rules on its fixture, the colour
// schemes, the breakpoint and current-line overlays, and scanners that stop at the line's end.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/zuedColorize.h"
#include "editor/zuedDebugMarks.h"
#include "editor/zuedTextEditor.h"
#include "zu/textedit/zuTextGridText.h"

namespace {

// TAVO_FIXTURES is a macro that has to be defined when this is compiled; it names the folder that
// holds the fixtures.
const std::string fixtures = std::string(TAVO_FIXTURES) + "/syntax/";

// An editor on a grid of cols x rows cells, as a source window holds it.
class ColourTest : public testing::Test {
protected:
    void SetUp() override {
        zuTextEditor::SetSettings(zuTextEdSettings{});
        zuedTextEditor::SetLanguagePrefs({});
        // The marks are one object shared by the editors, like the static settings above, so they
        // are reset before a test and again after it.
        zuedTheDebugMarks() = zuedDebugMarks{};
        Size(64, 14);
    }
    // A breakpoint callback set by a test would otherwise stay in the shared marks and be asked
    // while later tests draw.
    void TearDown() override {
        zuedTheDebugMarks() = zuedDebugMarks{};
        zuedTextEditor::SetLanguagePrefs({});
    }
    // A cell is 8 pixels wide and 16 high, and the margin is added on both sides. The 64 x 14 grid
    // of SetUp is thus 512 x 224 pixels plus margins. The metrics are set first, so that the
    // resize is worked out with these cells.
    void Size(int cols, int rows) {
        ed.SetFontMetrics(16, 8);
        ed.Resize(2 * zuTextCanvasPane::margin + cols * 8,
                  2 * zuTextCanvasPane::margin + rows * 16);
    }
    // Opens the fixture as the window does: read, detect the language, draw.
    void Open(const std::string& name) {
        std::string path = fixtures + name;
        // A failed ASSERT leaves only this helper. The calling test goes on and compares a grid
        // that was not drawn from the fixture.
        ASSERT_EQ(ed.ReadSourceFile(path.c_str(), 0), 1) << path;
        // Detection comes after the read and before the drawing, since the file type decides which
        // colourer the repaint uses.
        ed.DetectFileType(path.c_str(), 0);
        ed.Repaint();
    }
    // Sets the language directly, without a path. The source path of an earlier DetectFileType
    // therefore stays, which the breakpoint test relies on.
    void Show(int fileType, const std::vector<std::string>& lines) {
        ed.ResetBuffer();
        for (const std::string& l : lines)
            ed.AddLine(l.c_str());
        ed.state.fileType = fileType;
        ed.DisplayFromLine(1, 1);
    }
    // With true the text carries the attribute marks, such as {10:int}, that the expected rows are
    // written in.
    std::string Grid() { return zuTextGridText(ed, true); }
    // One row of the marked grid (0-based).
    std::string Row(int row) {
        // Takes the text of the whole grid and reads it line by line up to the wanted row, so a
        // test that needs several rows draws no conclusions from an earlier state.
        std::istringstream in(Grid());
        std::string line;
        for (int r = 0; r <= row; ++r)
            std::getline(in, line);
        return line;
    }

    zuedTextEditor ed;
};

TEST_F(ColourTest, TheLanguageComesFromTheExtensionsAnywhereInThePath) {
    // Capitals count like small letters, as INDEX.HTM and old.FOR show. "dir.c/readme.txt" is type
    // 1 because the ".c" is found in the folder's name, while ".txt" and a name without an
    // extension give 0.
    struct Case {
        const char* path;
        int fileType;
    } cases[] = {
        {"main.cpp", 1},  {"x.h", 1},       {"dir.c/readme.txt", 1},
        {"page.html", 2}, {"INDEX.HTM", 2}, {"A.java", 3},
        {"run.pl", 8},    {"calc.f90", 9},  {"old.FOR", 9},
        {"paper.tex", 4}, {"Makefile", 0},  {"notes.txt", 0},
        {"/src/a.cc", 1}, {"lib.hpp", 1},   {"x.f", 9},
        {"", 0},
    };
    for (const Case& c : cases) {
        ed.DetectFileType(c.path, 0);
        EXPECT_EQ(ed.state.fileType, c.fileType) << c.path;
        // The path is kept as it was given, also when it is empty or its language is not known.
        EXPECT_EQ(ed.SourcePath(), c.path);
    }
}

TEST_F(ColourTest, AutoIndentFollowsThePreferenceForSourceLanguagesOnly) {
    zuedTextEditor::SetLanguagePrefs({.autoIndent = 1, .colorScheme = 0});
    for (const char* path : {"a.c", "A.java", "run.pl", "calc.f"}) {
        // Set to the opposite of what is expected, here and in the next loop, so that the check
        // can pass only if the call really writes the member.
        ed.state.autoIndent = 0;
        ed.DetectFileType(path, 0);
        EXPECT_EQ(ed.state.autoIndent, 1) << path;
    }
    for (const char* path : {"page.html", "paper.tex", "Makefile"}) {
        // Markup, TeX and plain text switch the indent off even though the preference is on.
        ed.state.autoIndent = 1;
        ed.DetectFileType(path, 0);
        EXPECT_EQ(ed.state.autoIndent, 0) << path;
    }
    zuedTextEditor::SetLanguagePrefs({});
    ed.DetectFileType("a.c", 0);
    EXPECT_EQ(ed.state.autoIndent, 0);
}

TEST_F(ColourTest, ReadOnlyComesFromTheCallerButATextInViewModeStaysReadOnly) {
    ed.state.changeCount = 3;
    ed.DetectFileType("a.c", 1);
    EXPECT_EQ(ed.state.readOnly, 1);
    ed.DetectFileType("a.c", 0);
    EXPECT_EQ(ed.state.readOnly, 0);
    EXPECT_EQ(ed.state.changeCount, 3); // the other members stay
    // From here the caller's 0 no longer counts: a text that was only partly or inexactly read
    // must not become editable because its language is detected again.
    ed.viewOnly = 1;
    ed.DetectFileType("a.c", 0);
    EXPECT_EQ(ed.state.readOnly, 1);
}

// Each fixture holds every rule of its language; the grid shows each character's attribute
// ({10: keyword, {40: string and number, {E0: comment, {90: operator, {B0: preprocessor).
struct FixtureCase {
    const char* file;
    // The number of lines in the fixture. The grid is made just as high, so the expected text has
    // no empty rows at its end.
    int rows;
    // Written as raw strings, so that the backslashes and quotes, which many of the rules are
    // about, stand as they are drawn.
    const char* grid;
} const fixtureCases[] = {
    {"colours.c", 12, R"~({B0:#include} {90:<}stdio.h{90:>}
{B0:#define} LIMIT {40:0x1F}
{E0:/* A block comment}
 {E0:* continued on a line that starts with a star}
{E0: */}
{10:static} {10:const} {10:char}{90:*} names{90:[]} {90:=} {90:{}{40:"tab\t"}{90:,} {40:"quote \" inside"}{90:,} {40:"ends in \\"}{90:};}
{10:int} main{90:(}{10:int} argc{90:,} {10:char}{90:**} argv{90:)} {90:{}
    {10:char} c {90:=} {90:'}x{90:';}  {E0:// a character constant}
    {10:double} ratio {90:=} {40:1.5} {90:*} argc{90:;} {E0:/* inline */} {10:int} n {90:=} a.b{90:;}
    {10:std}{90:::}{10:string} s {90:=} {40:"ends with a backslash\}
    {10:if} {90:(}argc {90:>} LIMIT{90:)} {10:return} {90:-}{40:1}{90:;}
{90:}}
)~"},
    {"colours.java", 9, R"~({10:import} java.util.List{90:;}
{E0:/**}
 {E0:* A documented class.}
{E0: */}
{10:public} {10:class} Hello {10:extends} Object {10:implements} Runnable {90:{}
    {10:private} {10:static} {10:final} {10:String} GREETING {90:=} {40:"Hello, \"world\""}{90:;}
    {E0:// #not a preprocessor line}
    {10:public} {10:void} run{90:()} {90:{} {10:int} n {90:=} {40:42}{90:;} {10:if} {90:(}n {90:>=} {40:0x10}{90:)} System.out.println{90:(}GREETING{90:);} {90:}}
{90:}}
)~"},
    {"colours.pl", 6, R"~({E0:#!/usr/bin/perl}
{10:use} strict{90:;}
{10:my} $name {90:=} {40:"world\n"}{90:;}   {E0:# a comment}
{10:if} {90:(}$name {90:eq} {40:"x"} {90:||} $name {90:ne} {40:"y"}{90:)} {90:{} {10:print} {40:"hi $name"}{90:;} {90:}}
{10:my} @parts {90:=} {10:split}{90:(/,/,} $line{90:);} {10:my} $n {90:=} {40:12} {90:*} {40:3}{90:;}
{10:sub} greet {90:{} {10:return} {40:"Hello "} . shift{90:;} {90:}}
)~"},
    {"colours.f", 12, R"~({E0:C     A comment line that reads like code: IF (A .EQ. 1) THEN}
      {10:PROGRAM} HELLO
      {10:INTEGER} N
      {10:REAL} X
      X {90:=} {40:1.5E3} {90:+} {40:.25}
      {10:IF} {90:(}N {90:.EQ.} {40:1}{90:)} {10:THEN}
         {10:PRINT} {90:*,} {40:'Hello, world'}
      {10:ELSE} {10:IF} {90:(}X {90:.GT.} {40:2.0D0} {90:.AND.} {10:.TRUE.}{90:)} {10:THEN}
         {10:WRITE} {90:(}{40:6}{90:,} {40:100}{90:)} {40:'unclosed}
      {10:END} {10:IF}
{E0:*     Also a comment}
      {10:END}
)~"},
    {"colours.html", 9, R"~({10:<html>}
{10:<head><title>}Colours {40:&}amp; tags{10:</title></head>}
{10:<body} bgcolor={40:"#FFFFFF"}{10:>}
{10:<p>}Some {10:<b>}bold{10:</b>} text and a b that is not a tag, {40:42} things.{10:</p>}
{10:<fieldset><legend>}Both spellings{10:</legend></fieldset>}
{10:<filedset>}old{10:</filedset>}
{10:<a} href={40:"x.html"}{10:>}a link{10:</a>} {10:<} b not a tag
{10:<span} title={40:"ends in \}
{10:</body></html>}
)~"},
    {"colours.tex", 8, R"~({10:\documentclass}{90:[}{40:12}pt{90:]{}article{90:}}
{E0:% A comment line}
{10:\begin}{90:{}document{90:}}
Some text with {40:3.14} and {40:\%} a percent, {40:\{} braces {40:\}}.
{10:\section}{90:{}Intro{90:}} text {E0:% trailing comment}
{10:\textbf}{90:{}bold{90:}} and {40:\\}
A backslash at the end {40:\}
{10:\end}{90:{}document{90:}}
)~"},
};

TEST_F(ColourTest, EachLanguageColoursItsFixture) {
    for (const FixtureCase& c : fixtureCases) {
        SCOPED_TRACE(c.file);
        // 90 columns, because the fixtures have lines wider than the 64 of SetUp: the run() line
        // in Java has 82 characters and would be cut off.
        Size(90, c.rows);
        Open(c.file);
        EXPECT_EQ(Grid(), c.grid);
    }
}

// A '*' line is a comment line when a "*/" follows within 199 lines before any "//" or "/*".
TEST_F(ColourTest, AStarLineLooksAtMostTheNext199LinesForTheCommentsEnd) {
    struct Case {
        int fillers;     // plain lines between the '*' line and the line holding "*/"
        const char* end; // the line after them
        const char* row; // how the '*' line shows
    } cases[] = {
        {0, "   */", "  {E0:* a b}"},
        {198, "*/", "  {E0:* a b}"},
        {199, "*/", "  {90:*} a b"},
        {3, "x = 1; /* another */", "  {90:*} a b"},
        {3, "// a line comment */", "  {90:*} a b"},
        {2, "int y;", "  {90:*} a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fillers);
        std::vector<std::string> lines{"/* begin", "  * a b"};
        lines.insert(lines.end(), size_t(c.fillers), "x");
        lines.push_back(c.end);
        Show(zuedCpp, lines);
        EXPECT_EQ(Row(1), c.row);
    }
    // Perl has no block comments: its '*' lines are code.
    Show(zuedPerl, {"  * a b", "*/"});
    EXPECT_EQ(Row(0), "  {90:*} a b");
    // The look-ahead stops at the last line.
    Show(zuedJava, {"x", " * a b"});
    EXPECT_EQ(Row(1), " {90:*} a b");
}

TEST_F(ColourTest, TheCommentEndColoursTheLineUpToIt) {
    Show(zuedCpp, {"int a; \"s\" */ int b;", "x */* y"});
    EXPECT_EQ(Row(0), "{E0:int a; \"s\" */} {10:int} b{90:;}");
    // "*/*" is no end: the '*' is an operator and a comment begins.
    EXPECT_EQ(Row(1), "x {90:*}{E0:/* y}");
}

TEST_F(ColourTest, EachSchemeGivesItsColoursAndBackground) {
    struct Case {
        int scheme;
        // In schemes 2 and 3 plain text has an attribute of its own, 70, so blanks and names are
        // marked as well. In the others plain text shows without a mark.
        const char* row;
        int background;
    } cases[] = {
        {0, "{10:int} x {90:=} {40:1}{90:;} {E0:// c}", 0xFFFFFF},
        {1, "{10:int} x {90:=} {40:1}{90:;} {E0:// c}", 0xF0F0F0},
        {2, "{60:int}{70: x }{30:=}{70: }{40:1}{30:;}{70: }{20:// c}", 0x141478},
        {3, "{60:int}{70: x }{30:=}{70: }{40:1}{30:;}{70: }{20:// c}", 0x141414},
        {4, "{10:int} x {D0:=} {40:1}{D0:;} {E0:// c}", 0xFAF5DC},
        {5, "{10:int} x {90:=} {40:1}{90:;} {E0:// c}", 0xBEF0C8},
        {6, "{10:int} x {90:=} {40:1}{90:;} {E0:// c}", 0xFFFFFF},
        {-1, "{10:int} x {90:=} {40:1}{90:;} {E0:// c}", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        Show(zuedCpp, {"int x = 1; // c", "#define X"});
        // Changed after the text was drawn, so the expected colours can only come from
        // ApplyColorScheme() and not from the drawing in Show().
        zuedTextEditor::SetLanguagePrefs({.autoIndent = 0, .colorScheme = c.scheme});
        ed.ApplyColorScheme();
        // A number outside 0 to 5 falls back to scheme 0; 6 and -1 stand for the two sides.
        EXPECT_EQ(ed.ColorScheme(), c.scheme >= 0 && c.scheme <= 5 ? c.scheme : 0);
        EXPECT_EQ(ed.BackgroundColor(), c.background);
        // Applying the scheme draws the view again in its colours.
        EXPECT_EQ(Row(0), c.row);
    }
    // The preprocessor colour differs between the dark schemes.
    EXPECT_EQ(Row(1), "{B0:#define} X");
    zuedTextEditor::SetLanguagePrefs({.autoIndent = 0, .colorScheme = 2});
    ed.ApplyColorScheme();
    // The text is still the one from the last case of the loop. Only the scheme has changed, and
    // with it the attribute of the preprocessor word, 50 here and E0 in the next scheme.
    EXPECT_EQ(Row(1), "{50:#define}{70: X}");
    zuedTextEditor::SetLanguagePrefs({.autoIndent = 0, .colorScheme = 3});
    ed.ApplyColorScheme();
    EXPECT_EQ(Row(1), "{E0:#define}{70: X}");
}

TEST_F(ColourTest, BreakpointAndCurrentLineArePaintedOverEverything) {
    // Gives the editor the path that the marks are compared with. The Show() below replaces the
    // text and sets the language again but leaves the path.
    ed.DetectFileType("/p/main.c", 0);
    Show(zuedCpp, {"int a = 1;", "int b = 2;", "int c = 3;", "int d = 4;"});
    zuedTheDebugMarks().hasBreakpoint = [](const std::string& file, int line) {
        return file == "/p/main.c" && (line == 2 || line == 3);
    };
    zuedTheDebugMarks().currentFile = "/p/main.c";
    zuedTheDebugMarks().currentLine = 3;
    // The highlight runs over lines 1 and 2: the breakpoint line keeps its colour.
    ed.SetSelection(1, 4, 2, 5);
    ed.Repaint();
    EXPECT_EQ(Grid(), "{10:int} [a = 1;]\n"
                      "{64:int b = 2;}\n"
                      "{44:int c = 3;}\n"
                      "{10:int} d {90:=} {40:4}{90:;}\n"
                      "\n\n\n\n\n\n\n\n\n\n");
    // Another file's current line is not this window's.
    zuedTheDebugMarks().currentFile = "/p/other.c";
    ed.ClearSelection();
    ed.Repaint();
    // With the current line in another file, the breakpoint that it had covered shows again.
    EXPECT_EQ(Row(2), "{64:int c = 3;}");
    EXPECT_EQ(Row(0), "{10:int} a {90:=} {40:1}{90:;}");
}

TEST_F(ColourTest, TheMessageWindowMarksLinesByTheirFirstCharacter) {
    // The first character that is not a blank decides, and the blanks before it stay unmarked. '>'
    // and '!' colour the line from themselves on, while '+' and '*' get B0 and only what follows
    // takes 10 or 40.
    Show(zuedMessages, {"> make -f Makefile.zu", "  ! main.c:3:5: error: x", "+ continued",
                        "* more", "plain", "   > indented"});
    EXPECT_EQ(Grid(), "{10:> make -f Makefile.zu}\n"
                      "  {40:! main.c:3:5: error: x}\n"
                      "{B0:+}{10: continued}\n"
                      "{B0:*}{40: more}\n"
                      "plain\n"
                      "   {10:> indented}\n"
                      "\n\n\n\n\n\n\n\n");
    // Only the type is changed; the repaint colours the same lines again. Both message types treat
    // the '!' line alike, and as plain text it has no marks.
    ed.state.fileType = zuedBorlandMessages;
    ed.Repaint();
    EXPECT_EQ(Row(1), "  {40:! main.c:3:5: error: x}");
    ed.state.fileType = zuedPlainText;
    ed.Repaint();
    EXPECT_EQ(Row(1), "  ! main.c:3:5: error: x");
}

// The colourers are given the line as an array of exactly its characters, with nothing after
// it: reading past the end is caught by the address checker.
TEST_F(ColourTest, EveryScannerStopsAtTheEndOfItsLine) {
    // The texts break off where a scanner would like to look one character further: after a
    // backslash in a string, after a '/' that might begin a comment, or in ".EQ" before its
    // closing dot. The '/' is then an operator and the ".EQ" stays plain, while an open string or
    // comment runs to the end.
    struct Case {
        int fileType;
        const char* text;
        const char* attrs; // one letter a character: p plain k keyword s string c comment o op
    } cases[] = {
        {zuedCpp, "s = \"ab\\", "ppopssss"},
        {zuedCpp, "\"\\", "ss"},
        {zuedJava, "x\"a\\\\", "pssss"},
        {zuedPerl, "\"\\", "ss"},
        {zuedCpp, "/*", "cc"},
        {zuedCpp, "a /", "ppo"},
        {zuedCpp, "*", "o"},
        {zuedHtml, "<a t=\"x\\", "kkpppsss"},
        {zuedHtml, "\"", "s"},
        {zuedFortran, "  X = 'open", "ppppopsssss"},
        {zuedFortran, " A .EQ", "pppppp"},
        {zuedFortran, " .5e", "psss"},
        {zuedTeX, "end \\", "pppps"},
        {zuedTeX, "\\end", "kkkk"},
        {zuedMessages, "+", "r"},
    };
    const zuedColorScheme& scheme = zuedSchemeAt(0);
    auto letter = [&](char a) {
        // Indexed by colour class, so the letters must stand in the order of zuedColorClass; 'r'
        // is the sixth class, used here for the '+' of a message. A class added there needs a
        // letter here, or the loop would read past this string.
        const char* names = "pkscor";
        for (int k = 0; k < zuedColorClassCount; ++k)
            if (a == scheme.attrs[k]) return names[k];
        return '?';
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        size_t len = std::strlen(c.text);
        // Allocated with exactly len characters and without a terminator. One character more would
        // hide a read past the end.
        auto text = std::make_unique<char[]>(len);
        auto attrs = std::make_unique<char[]>(len);
        std::memcpy(text.get(), c.text, len);
        zuedLineColors colors{text.get(), int(len), attrs.get(), scheme};
        // The characters start as plain, so those a scanner leaves alone have the scheme's plain
        // attribute and come out as 'p'.
        colors.Set(0, int(len), zuedColorClass::plain);
        zuedColorLine(c.fileType, colors, ed, 1);
        std::string got;
        for (size_t i = 0; i < len; ++i)
            got += letter(attrs[i]);
        EXPECT_EQ(got, c.attrs);
    }
}

TEST_F(ColourTest, ALineShorterThanTheFirstVisibleColumnShowsNothing) {
    Size(20, 4);
    // The first line has 64 characters and the view 20 columns, so going to its end scrolls the
    // view sideways. The second has only 3 and then lies wholly to the left of what is visible.
    Show(zuedCpp, {std::string(60, 'x') + " int", "int"});
    ed.MoveToLineEnd(1);
    ASSERT_GT(ed.HorizontalOffset(), 4);
    EXPECT_EQ(Row(1), "");
    // The keyword at the end of the long line is still recognised although the view begins in the
    // middle of that line.
    EXPECT_NE(Row(0).find("{10:int}"), std::string::npos);
    // The hook itself, handed exactly the characters of a short line.
    auto text = std::make_unique<char[]>(4);
    // Four bytes, as the terminator is copied too: PaintLine gets no length.
    std::memcpy(text.get(), "int", 4);
    // No EXPECT follows. The 50 lies far beyond the 3 characters of the text, and the test is that
    // the call returns without reading outside the array.
    ed.PaintLine(text.get(), 50, -1, -1, 2);
}

} // namespace
