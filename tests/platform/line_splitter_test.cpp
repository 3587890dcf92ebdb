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
Outcome Split(const std::string& input, size_t readSize, char standIn = '#') {
    plat::LineSplitter splitter(0, piece, standIn);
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
