// The command-line splitter: words, quotes, wildcards, and the folder they are matched in.
#include <gtest/gtest.h>

#include "platform/os/CommandLine.h"
#include "process/ProcessFixture.h"

namespace {

using Words = std::vector<std::string>;

// One row of the table below: a command line and the exact words it must split into. The words are
// compared as a whole vector, so a missing, extra or reordered word fails the row.
struct SplitCase {
    const char* line;
    Words words;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

// No folder is passed here, so a row must not depend on which files happen to lie around. That is
// why its wildcards are either quoted or a lone '['.
TEST_P(SplitTest, WordsComeOutAsWritten) {
    EXPECT_EQ(plat::splitCommandLine(GetParam().line), GetParam().words);
}

// A blank line gives no words at all, while a quoted "" gives one empty word. Quotes join with the
// text they touch: -f"/a b/M" is the single word -f/a b/M. An unclosed quote runs to the end of
// the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitTest,
    ::testing::Values(SplitCase{"make -f Makefile.zu", {"make", "-f", "Makefile.zu"}},
                      SplitCase{"  gcc \t -c   a.c  ", {"gcc", "-c", "a.c"}}, SplitCase{"", {}},
                      SplitCase{"   \t ", {}},
                      SplitCase{"make -f \"/my dir/Makefile.zu\"",
                                {"make", "-f", "/my dir/Makefile.zu"}},
                      SplitCase{"bcc -f\"/a b/M\" all", {"bcc", "-f/a b/M", "all"}},
                      SplitCase{"x \"\" y", {"x", "", "y"}},
                      SplitCase{"x \"unclosed quote", {"x", "unclosed quote"}},
                      SplitCase{"copy a\\b c:\\d", {"copy", "a\\b", "c:\\d"}},
                      SplitCase{"echo \"*.nomatch\" [", {"echo", "*.nomatch", "["}}));

TEST(SplitGlob, ExpandsArgumentsInTheFolderAndKeepsWhatMatchesNothing) {
    proctest::TempFolder dir;
    // b.c is written before a.c, yet a.c is expected first: matches come out sorted, not in the
    // order the files were made.
    proctest::writeFile(dir.file("b.c"), "");
    proctest::writeFile(dir.file("a.c"), "");
    proctest::writeFile(dir.file("a.h"), "");
    EXPECT_EQ(plat::splitCommandLine("gcc *.c *.x", dir.path), (Words{"gcc", "a.c", "b.c", "*.x"}));
    EXPECT_EQ(plat::splitCommandLine("ls ?.h", dir.path), (Words{"ls", "a.h"}));
    // An absolute pattern is matched where it points, whatever the folder.
    EXPECT_EQ(plat::splitCommandLine("ls " + dir.path + "/[b].c", "/"),
              (Words{"ls", dir.path + "/b.c"}));
}

TEST(SplitGlob, QuotedWildcardsAndTheProgramAreLiteral) {
    proctest::TempFolder dir;
    proctest::writeFile(dir.file("a1.c"), "");
    // Both a1.c and a[1].c exist, so the two readings of the same text can be told apart. As a
    // pattern a[1].c matches only a1.c; quoted, it names the file with the brackets.
    proctest::writeFile(dir.file("a[1].c"), "");
    proctest::writeFile(dir.file("x*"), "");
    EXPECT_EQ(plat::splitCommandLine("rm \"a[1].c\"", dir.path), (Words{"rm", "a[1].c"}));
    EXPECT_EQ(plat::splitCommandLine("rm a[1].c", dir.path), (Words{"rm", "a1.c"}));
    // A word partly quoted: the quoted '[' is literal, the bare '*' still expands.
    EXPECT_EQ(plat::splitCommandLine("rm \"a[1]\"*", dir.path), (Words{"rm", "a[1].c"}));
    EXPECT_EQ(plat::splitCommandLine("x* x*", dir.path), (Words{"x*", "x*"}));
}

TEST(SplitGlob, FolderHoldingWildcardsIsMatchedLiterally) {
    proctest::TempFolder top;
    // Read as a pattern, p[1] would lead to the folder p1 and find n.c. Getting m.c shows that
    // only the argument is a pattern, never the folder it is matched in.
    std::string odd = top.file("p[1]");
    std::filesystem::create_directory(odd);
    proctest::writeFile(odd + "/m.c", "");
    std::filesystem::create_directory(top.file("p1"));
    proctest::writeFile(top.file("p1/n.c"), "");
    EXPECT_EQ(plat::splitCommandLine("cc *.c", odd), (Words{"cc", "m.c"}));
}

TEST(QuoteWord, HostileWordsComeBackExactlyAndAreNeverGlobbed) {
    proctest::TempFolder dir;
    // These names are bait: unquoted, p[12] would turn into p1, a?.c into a1.c, and *.c into a1.c
    // and x.c.
    for (const char* name : {"p1", "a1.c", "ab", "x.c", "a\\b"})
        proctest::writeFile(dir.file(name), "");
    EXPECT_EQ(plat::quoteWord("a.c"), "a.c");
    EXPECT_EQ(plat::quoteWord("my file.c"), "\"my file.c\"");
    EXPECT_EQ(plat::quoteWord("a\"b"), "\"a\\\"b\"");
    const char* const words[] = {"a b",    "tab\there", "",     "plain", "p[12]",  "a?.c",
                                 "*.c",    "a\"b",      "\"",   "\"\"",  "a\\b",   "\\",
                                 "a\\\"b", "end\\",     "\\\"", "[ab]",  "-o x.c", "a\\*"};
    // Each word makes the round trip twice, once as an argument and once as the program, because
    // the splitter expands wildcards only in arguments.
    for (const char* w : words) {
        EXPECT_EQ(plat::splitCommandLine("p " + plat::quoteWord(w), dir.path), (Words{"p", w}))
            << plat::quoteWord(w);
        EXPECT_EQ(plat::splitCommandLine(plat::quoteWord(w) + " x", dir.path), (Words{w, "x"}));
    }
    // A backslash keeps a quote only inside quotes; outside, backslashes are ordinary.
    EXPECT_EQ(plat::splitCommandLine("p \"a\\\"b\" c\\d \"e\\f\""),
              (Words{"p", "a\"b", "c\\d", "e\\f"}));
}

} // namespace
