// The pattern search inside a line, checked against a plain search of every start.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "zu/textedit/zuTextSearch.h"

namespace {

// Ignoring case covers ASCII letters and no others: from 128 up, bytes must be identical, so
// "\xC4" and "\xE4" differ in both modes. The casts come first because a negative char would slip
// past the test for 128, and std::tolower is undefined for such values.
bool SameByte(char a, char b, bool caseSensitive) {
    unsigned char x = static_cast<unsigned char>(a), y = static_cast<unsigned char>(b);
    if (caseSensitive || x >= 128 || y >= 128) return x == y;
    return std::tolower(x) == std::tolower(y);
}

bool MatchesAt(const std::string& text, size_t s, const std::string& pat, bool caseSensitive) {
    // Checked before the loop, which would otherwise read past the end of the text.
    if (s + pat.size() > text.size()) return false;
    for (size_t i = 0; i < pat.size(); ++i)
        if (!SameByte(text[s + i], pat[i], caseSensitive)) return false;
    return true;
}

// Returns the 0-based start of the first match that begins at `from` or later and ends by `end`,
// or -1. In "xabab" with from 2 and end 5, "ab" is found at 3; with end 4 it no longer fits and
// the result is -1.
int PlainFirst(const std::string& text, int from, int end, const std::string& pat, bool cs) {
    std::string part = text.substr(0, static_cast<size_t>(end));
    for (int s = from; s + static_cast<int>(pat.size()) <= end; ++s)
        if (MatchesAt(part, static_cast<size_t>(s), pat, cs)) return s;
    return -1;
}

int PlainLast(const std::string& text, int end, const std::string& pat, bool cs) {
    std::string part = text.substr(0, static_cast<size_t>(end));
    // The last start that fits is tried first. The size is cast to int so that a pattern longer
    // than `end` gives a negative start and skips the loop; an unsigned difference would wrap to a
    // huge number.
    for (int s = end - static_cast<int>(pat.size()); s >= 0; --s)
        if (MatchesAt(part, static_cast<size_t>(s), pat, cs)) return s;
    return -1;
}

// Every start and every end of the line, both directions, against the plain search. The line
// is copied into a block of its own size, so that a read past its end is caught by the
// address checker.
void ExpectAsPlain(const std::string& line, const std::string& pat, bool cs) {
    std::vector<char> block(line.begin(), line.end());
    // data() of an empty vector may be null, so an empty line is passed as a literal instead.
    const char* text = block.empty() ? "" : block.data();
    zuTextSearch search(pat, cs);
    int n = static_cast<int>(line.size());
    // Runs up to and including n, where no text is left to search; the loop over `end` likewise
    // includes 0.
    for (int from = 0; from <= n; ++from)
        ASSERT_EQ(search.First(text, from, n), PlainFirst(line, from, n, pat, cs))
            << "first from " << from << " of \"" << pat << "\" in \"" << line << "\" case " << cs;
    for (int end = 0; end <= n; ++end)
        ASSERT_EQ(search.Last(text, end), PlainLast(line, end, pat, cs))
            << "last by " << end << " of \"" << pat << "\" in \"" << line << "\" case " << cs;
}

} // namespace

TEST(TextSearchTest, FindsWhatAPlainSearchFinds) {
    // Each of the nine copies holds "end_zq;", which agrees with the pattern "end_zqxjv" for six
    // characters and then fails, so the search meets many near matches.
    std::string longLine;
    for (int i = 0; i < 9; ++i)
        longLine += "int end_of_line = end_zq; ";
    struct Case {
        const char* what;
        std::string line;
        // The characters "@[`{" stand right beside the ASCII letters. '[' and '{' differ in the
        // same single bit as a capital and its small letter, so a search that folds case by that
        // bit alone would take them for equal.
        std::string pattern;
    } cases[] = {
        {"one character", "a.b.a.b.a.b.a.b.a.b.a.b.a.b.a.b.a.b.a.\n", "a"},
        {"at the start and the end", "ab-------------------------------ab", "ab"},
        {"overlapping", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "aaa"},
        {"repeated first letters", "aaaab aaab aab ab aaaaaaaaaaaaaaaaaaab", "aaab"},
        {"the whole line", "static int x;", "static int x;"},
        {"longer than the line", "short", "short and more"},
        {"the line end", "ends here\n", "here\n"},
        {"a frequent first letter", longLine, "end_zqxjv"},
        {"a frequent first letter, present", longLine + "end_zqxjv", "end_zqxjv"},
        {"capitals", "Find FIND find fInD finder", "find"},
        {"a pattern in capitals", "xx word WORD Word wOrD", "WORD"},
        {"the upper half", "\xC4x \xE4x \xC4X \xE4X", "\xE4X"},
        {"letters beside capitals", "@[`{ AZ az @[`{ AZ az @[`{ AZ az @[`{ aZ Za", "[`"},
        {"the ends of the alphabet", "@[`{ AZ az @[`{ AZ az @[`{ AZ az @[`{ aZ Za", "za"},
        {"blanks", "\t  \t    x = 1;        y", "    "},
        {"short line, long pattern", "abcdefghij", "cdefghi"},
    };
    for (const Case& c : cases)
        for (bool cs : {true, false}) {
            SCOPED_TRACE(c.what);
            ExpectAsPlain(c.line, c.pattern, cs);
        }
}

// Random lines over a few letters meet every arrangement of candidates in and across blocks.
TEST(TextSearchTest, RandomLinesFindWhatAPlainSearchFinds) {
    std::mt19937 random(20);
    const std::string letters = "aAbB \n";
    const char* patterns[] = {"a", "ab", "aA", "ba b", "aaaa", "B\n", "abba", "aAbBaAbBaAbBaAbBa"};
    for (int round = 0; round < 300; ++round) {
        std::string line;
        // The length is drawn once, from 0 to 69, so some lines are empty and some are shorter
        // than the longest pattern of 17 characters.
        for (int n = static_cast<int>(random() % 70); n > 0; --n)
            line += letters[random() % letters.size()];
        for (const char* p : patterns)
            for (bool cs : {true, false})
                ExpectAsPlain(line, p, cs);
    }
}
