// Cutting byte streams into lines: line ends, long lines, NUL bytes, any chunking of the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os/LineSplitter.h"

namespace {

using namespace std::string_literals;

// Keeps every line and checks what the splitter promises about each.
struct Collect : plat::LineSink {
    std::vector<std::string> lines;
    size_t refuseAt = SIZE_MAX; // refuses the line with this index
    bool line(const char* text, size_t len) override {
        EXPECT_EQ(text[len], '\0');
        EXPECT_EQ(std::strcspn(text, "\r\n"), len);
        if (lines.size() == refuseAt) return false;
        lines.emplace_back(text, len);
        return true;
    }
};

// Pieces of 5 and the smallest buffer, so that every boundary case happens on short input.
constexpr size_t piece = 5;

struct Outcome {
    std::vector<std::string> lines;
    long long split = 0;
    long long nuls = 0;
    bool ok = true;
};

// Feeds input in reads of at most readSize bytes, as a file would arrive.
Outcome Split(const std::string& input, size_t readSize, char standIn = '#',
              size_t capacity = 0, size_t longest = piece) {
    plat::LineSplitter splitter(capacity, longest, standIn);
    Collect sink;
    Outcome run;
    size_t at = 0;
    while (run.ok && at < input.size()) {
        size_t room = 0;
        char* space = splitter.space(room);
        EXPECT_GE(room, 1u);
        size_t n = std::min({room, readSize, input.size() - at});
        std::memcpy(space, input.data() + at, n);
        at += n;
        run.ok = splitter.take(n, sink);
    }
    if (run.ok) run.ok = splitter.finish(sink);
    run.lines = sink.lines;
    run.split = splitter.splitLines();
    run.nuls = splitter.nulBytes();
    return run;
}

struct Case {
    std::string input;
    std::vector<std::string> lines;
    long long split;
};

const std::vector<Case> cases = {
    {"", {}, 0},
    {"\n", {""}, 0},
    {"a", {"a"}, 0},
    {"a\nb\n", {"a", "b"}, 0},
    {"a\r\nb\r\n", {"a", "b"}, 0},
    {"a\rb\rc", {"a", "b", "c"}, 0},
    {"a\r\r\nb", {"a", "", "b"}, 0},
    {"\r\n\r\n", {"", ""}, 0},
    {"a\n\n", {"a", ""}, 0},
    {"a\r", {"a"}, 0},
    {"a\n\rb\r\n\nc", {"a", "", "b", "", "c"}, 0},
    {"abcde\n", {"abcde"}, 0},
    {"abcdef\n", {"abcde", "f"}, 1},
    {"abcdefghij\nx", {"abcde", "fghij", "x"}, 1},
    {"abcdefghijk\r\nabcdef", {"abcde", "fghij", "k", "abcde", "f"}, 2},
    {std::string(23, 'x') + "\ny", {"xxxxx", "xxxxx", "xxxxx", "xxxxx", "xxx", "y"}, 1},
    {"a\0b\n\0\nc"s, {"a#b", "#", "c"}, 0},
    // A UTF-8 character across a cut goes whole into the next piece.
    {"abcd\xC3\xA9xy\n", {"abcd", "\xC3\xA9xy"}, 1},
    {"abc\xE2\x82\xACz", {"abc", "\xE2\x82\xACz"}, 1},
    {"ab\xF0\x9F\x98\x80", {"ab", "\xF0\x9F\x98\x80"}, 1},
    {"a\xF0\x9F\x98\x80xyz", {"a\xF0\x9F\x98\x80", "xyz"}, 1},
    {"abcd\xC3\xA9\xC3\xA9\xC3\xA9", {"abcd", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}, 1},
    // Bytes that are no UTF-8 character are cut where the piece ends.
    {"abcde\xE9", {"abcde", "\xE9"}, 1},
    {"\x80\x80\x80\x80\x80\x80", {"\x80\x80\x80\x80\x80", "\x80"}, 1},
    {"abcd\xF9\x80", {"abcd\xF9", "\x80"}, 1},
};

TEST(LineSplitter, CutsLinesAlikeForEveryChunking) {
    for (const Case& c : cases) {
        for (size_t readSize : {1, 2, 3, 4, 7, 1000}) {
            SCOPED_TRACE("input \"" + c.input + "\" read " + std::to_string(readSize));
            Outcome run = Split(c.input, readSize);
            EXPECT_TRUE(run.ok);
            EXPECT_EQ(run.lines, c.lines);
            EXPECT_EQ(run.split, c.split);
        }
    }
}

// The lines of a text cut the plain way, a byte at a time.
std::vector<std::string> PlainLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Lines of every length around the scan's 64-byte steps, with all three ends, read through
// buffers small and large, so that ends fall at every place in a step and across reads.
TEST(LineSplitter, FindsEveryEndWhereverItFallsInTheScan) {
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245 + 12345, seed >> 16; };
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        text.append(next() % 150, static_cast<char>('a' + next() % 26));
        const char* ends[] = {"\n", "\r\n", "\r"};
        text += ends[next() % 3];
    }
    text += "last";
    for (size_t capacity : {0, 100, 4096}) {
        for (size_t readSize : {1, 63, 64, 65, 1000, 100000}) {
            SCOPED_TRACE("capacity " + std::to_string(capacity) + " read " +
                         std::to_string(readSize));
            Outcome run = Split(text, readSize, '#', capacity, 2000);
            EXPECT_TRUE(run.ok);
            EXPECT_EQ(run.lines, PlainLines(text));
        }
    }
}

TEST(LineSplitter, CountsAndReplacesNulBytes) {
    Outcome run = Split("\0a\0\0\n"s, 2, '\x1a');
    EXPECT_EQ(run.lines, std::vector<std::string>{"\x1a"
                                                  "a\x1a\x1a"});
    EXPECT_EQ(run.nuls, 3);
}

TEST(LineSplitter, WithoutStandInStopsAtTheFirstNul) {
    plat::LineSplitter splitter(0, piece, 0);
    Collect sink;
    size_t room = 0;
    char* space = splitter.space(room);
    std::memcpy(space, "ab\nc\0d\n", 7);
    EXPECT_FALSE(splitter.take(7, sink));
    EXPECT_TRUE(splitter.stoppedAtNul());
    EXPECT_FALSE(splitter.finish(sink));
    EXPECT_TRUE(sink.lines.empty());
}

TEST(LineSplitter, StopsWhenTheSinkRefuses) {
    plat::LineSplitter splitter(0, piece, '#');
    Collect sink;
    sink.refuseAt = 1;
    size_t room = 0;
    char* space = splitter.space(room);
    std::memcpy(space, "a\nb\nc\n", 6);
    EXPECT_FALSE(splitter.take(6, sink));
    EXPECT_FALSE(splitter.stoppedAtNul());
    EXPECT_EQ(sink.lines, std::vector<std::string>{"a"});
}

} // namespace
