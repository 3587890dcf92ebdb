// The console's trimming and wrapping of messages.
#include "shell/MessageWrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// The text the lines were made from: the first line, then each continuation without its prefix.
std::string Rejoin(const std::vector<std::string>& lines, size_t prefixLength) {
    // Needs at least one line. WrapMessage meets that even for an empty message, which comes back
    // as one empty line.
    std::string s = lines[0];
    for (size_t i = 1; i < lines.size(); ++i)
        s += lines[i].substr(prefixLength);
    return s;
}

// The character at index i is 'a' + i % 26, so a piece lost or repeated by the wrapping changes
// the rejoined text. Only index 0 differs, because the first character selects the continuation
// prefix.
std::string Numbered(size_t n, char first) {
    std::string s(1, first);
    while (s.size() < n)
        s += static_cast<char>('a' + s.size() % 26);
    return s;
}

TEST(MessageWrap, ShortMessagesAreOneTrimmedLine) {
    EXPECT_EQ(WrapMessage("", 80), std::vector<std::string>{""});
    EXPECT_EQ(WrapMessage("  ! a.c:1: error \t\r\n", 80),
              std::vector<std::string>{"  ! a.c:1: error"});
    std::string eighty(80, 'x');
    // Trimming comes before the width check: 83 characters shrink to 80 and need no second line.
    EXPECT_EQ(WrapMessage(eighty + "   ", 80), std::vector<std::string>{eighty});
}

TEST(MessageWrap, LongMessagesContinueWithTheirPrefix) {
    struct Case {
        char first;
        const char* prefix;
    };
    for (Case c : {Case{'x', "*  "}, Case{'>', "+ "}}) {
        std::string text = Numbered(200, c.first);
        std::vector<std::string> lines = WrapMessage(text, 80);
        // With "*  " the 200 characters split as 79 + 77 + 44, and with "+ " as 79 + 78 + 43.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0].size(), 79u);
        for (size_t i = 1; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].starts_with(c.prefix)) << lines[i];
            EXPECT_LE(lines[i].size(), 80u);
            if (i + 1 < lines.size()) {
                EXPECT_EQ(lines[i].size(), 80u);
            }
        }
        EXPECT_EQ(Rejoin(lines, std::strlen(c.prefix)), text);
    }
}

TEST(MessageWrap, NarrowConsolesStillEndAndLoseNothing) {
    std::string text = Numbered(100, 'q');
    for (int width : {-5, 0, 1, 3, 7, 8, 9}) {
        std::vector<std::string> lines = WrapMessage(text, width);
        // The maximum is taken while still signed, since -5 cast to size_t would be huge. Widths
        // below minMessageWidth are raised to it.
        size_t w = static_cast<size_t>(std::max(width, minMessageWidth));
        for (const std::string& line : lines)
            EXPECT_LE(line.size(), w) << width;
        EXPECT_EQ(Rejoin(lines, 3), text) << width;
    }
}

} // namespace
