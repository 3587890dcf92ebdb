// The replay file reader and the player that applies its actions.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "zu/app/zuReplay.h"
#include "zu/textedit/zuTextEdCmdInterp.h"

namespace {

using Kind = zuReplayAction::Kind;

// Parses text that must be valid. A failed read is recorded without stopping the test, so callers
// that index the result assert its size first.
std::vector<zuReplayAction> Read(const std::string& text) {
    std::vector<zuReplayAction> out;
    std::string error;
    EXPECT_TRUE(zuReadReplay(text, out, error)) << text << ": " << error;
    return out;
}

// Counterpart of Read for text that must be rejected. The parsed actions are dropped and just the
// message is handed back.
std::string ErrorOf(const std::string& text) {
    std::vector<zuReplayAction> out;
    std::string error;
    EXPECT_FALSE(zuReadReplay(text, out, error)) << text;
    return error;
}

// Keeps the key codes and drops the shift states, so the lists compared with it say nothing about
// modifiers.
std::vector<unsigned> Codes(const zuReplayAction& a) {
    std::vector<unsigned> codes;
    for (const zuKeyStroke& k : a.keys)
        codes.push_back(k.key);
    return codes;
}

} // namespace

TEST(Replay, EachLineGivesItsAction) {
    // The expected a, b and c hold the arguments in order, and a kind that takes fewer must leave
    // the rest at 0. The button of @click and @cell is the exception: it becomes 1 when left out,
    // so "@click 10 20" gives 10, 20, 1.
    struct Case {
        const char* line;
        Kind kind;
        long long a, b, c;
        const char* file;
    } cases[] = {
        {"@wait 250", Kind::Wait, 250, 0, 0, ""},
        {"@wait 0", Kind::Wait, 0, 0, 0, ""},
        {"@click 10 20", Kind::Click, 10, 20, 1, ""},
        {"@click\t10  20 3 ", Kind::Click, 10, 20, 3, ""},
        {"@rclick 5 6", Kind::RightClick, 5, 6, 0, ""},
        {"@cell 0 7", Kind::Cell, 0, 7, 1, ""},
        {"@cell 3 4 2", Kind::Cell, 3, 4, 2, ""},
        {"@cursor 1 1", Kind::Cursor, 1, 1, 0, ""},
        {"@cursor 2147483647 9", Kind::Cursor, 2147483647, 9, 0, ""},
        {"@menu 30010", Kind::Menu, 30010, 0, 0, ""},
        {"@emulation 2", Kind::Emulation, 2, 0, 0, ""},
        {"@dump out.txt", Kind::Dump, 0, 0, 0, "out.txt"},
        {"@dump  my file.txt  ", Kind::Dump, 0, 0, 0, "my file.txt"},
        {"@screenshot shot.png", Kind::Screenshot, 0, 0, 0, "shot.png"},
    };
    for (const Case& c : cases) {
        std::vector<zuReplayAction> out = Read(c.line);
        ASSERT_EQ(out.size(), 1u) << c.line;
        EXPECT_EQ(out[0].kind, c.kind) << c.line;
        EXPECT_EQ(out[0].a, c.a) << c.line;
        EXPECT_EQ(out[0].b, c.b) << c.line;
        EXPECT_EQ(out[0].c, c.c) << c.line;
        EXPECT_EQ(out[0].file, c.file) << c.line;
        // A directive must carry no keys, since keys belong to typed lines.
        EXPECT_TRUE(out[0].keys.empty()) << c.line;
        EXPECT_EQ(out[0].line, 1) << c.line;
    }
}

TEST(Replay, PlainLinesAreKeysAndCommentsAreSkipped) {
    std::vector<zuReplayAction> out = Read("# a comment\nab<Esc>\n\n @wait 5\n#@wait 9\n<lt>x");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::Keys);
    EXPECT_EQ(out[0].line, 2);
    EXPECT_EQ(Codes(out[0]), (std::vector<unsigned>{'a', 'b', zuKeyEsc}));
    // Only a line that starts with '@' is a directive; with a space first it is typed.
    EXPECT_EQ(out[1].kind, Kind::Keys);
    EXPECT_EQ(out[1].line, 4);
    // The eight keys are the leading space, '@', the four letters of "wait", the second space and
    // '5'.
    EXPECT_EQ(out[1].keys.size(), 8u);
    EXPECT_EQ(out[2].line, 6);
    // The notation <lt> yields a single '<' key, which makes two keys with the 'x'.
    EXPECT_EQ(Codes(out[2]), (std::vector<unsigned>{'<', 'x'}));
}

TEST(Replay, LinesAreTypedAsTheKeyNotationReadsThem) {
    const char* lines[] = {
        "<S-Up><C-S-End><C-a>x",
        "a<b",
        "<<Esc>",
        "<a b>c",
        "<1x>",
        "<>",
        "<<<>>>",
        "x<",
        "<lt>>",
        "<C-S-PageDown><F16>",
        "< Esc>",
        "<this name is long but holds spaces so its bracket is a plain character>",
        "<123456789012345678901234567890123456789012345678901234567890>",
    };
    // The expected keys come from zuParseKeys itself, so this checks that both readers agree,
    // whatever the codes are. The lines mix real key names with brackets that stay plain
    // characters.
    for (const char* line : lines) {
        std::vector<zuKeyStroke> expected;
        ASSERT_TRUE(zuParseKeys(line, expected)) << line;
        std::vector<zuReplayAction> out = Read(line);
        ASSERT_EQ(out.size(), 1u) << line;
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // counter.
        ASSERT_EQ(out[0].keys.size(), expected.size()) << line;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(out[0].keys[i].key, expected[i].key) << line << " key " << i;
            EXPECT_EQ(out[0].keys[i].shift, expected[i].shift) << line << " key " << i;
        }
    }
}

TEST(Replay, CrLfAndLfReadAlike) {
    std::vector<zuReplayAction> lf = Read("ab\n@wait 3\n@dump x.txt\n");
    // The same three lines with CR LF ends. A carriage return left in place would show up as a
    // third key after "ab" or as part of the file name.
    std::vector<zuReplayAction> crlf = Read("ab\r\n@wait 3\r\n@dump x.txt\r\n");
    ASSERT_EQ(lf.size(), 3u);
    ASSERT_EQ(crlf.size(), 3u);
    EXPECT_EQ(Codes(crlf[0]), (std::vector<unsigned>{'a', 'b'}));
    EXPECT_EQ(crlf[1].a, 3);
    EXPECT_EQ(crlf[2].file, "x.txt");
    EXPECT_EQ(crlf[2].line, 3);
    // A line holding nothing but a carriage return counts as blank and gives no action.
    EXPECT_TRUE(Read("\r\n\n\r\n").empty());
}

TEST(Replay, BadLinesNameTheirLineAndFault) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"ok\n@jump 3", "line 2: unknown directive '@jump'"},
        {"@", "line 1: a directive name must follow '@'"},
        {"@ wait 3", "line 1: a directive name must follow '@'"},
        {"@Wait 3", "line 1: unknown directive '@Wait'"},
        {"@wait", "line 1: @wait needs MS"},
        {"@wait -1", "line 1: @wait MS is out of range (0 or more): -1"},
        {"@wait 1.5", "line 1: @wait MS is not a whole number: '1.5'"},
        {"@wait 5ms", "line 1: @wait MS is not a whole number: '5ms'"},
        {"@wait 99999999999999999999",
         "line 1: @wait MS is out of range (0 or more): 99999999999999999999"},
        {"@wait 1 2", "line 1: @wait takes at most 1 argument"},
        {"\n\n@click 1", "line 3: @click needs Y"},
        {"@click x 1", "line 1: @click X is not a whole number: 'x'"},
        {"@click 1 2 4", "line 1: @click BUTTON is out of range (1..3): 4"},
        {"@click 1 2 0", "line 1: @click BUTTON is out of range (1..3): 0"},
        {"@click 1 2 3 4", "line 1: @click takes at most 3 arguments"},
        {"@click 2147483648 0", "line 1: @click X is out of range (0 or more): 2147483648"},
        {"@rclick 1 2 1", "line 1: @rclick takes at most 2 arguments"},
        {"@cell 1 -2", "line 1: @cell COL is out of range (0 or more): -2"},
        {"@cursor 0 1", "line 1: @cursor LINE is out of range (1 or more): 0"},
        {"@menu", "line 1: @menu needs ID"},
        {"@emulation 3", "line 1: @emulation N is out of range (0..2): 3"},
        {"@emulation", "line 1: @emulation needs N"},
        {"@dump   ", "line 1: @dump needs a FILE"},
        {"@screenshot shot.jpg",
         "line 1: @screenshot needs a file name ending in .png: 'shot.jpg'"},
        {"@screenshot", "line 1: @screenshot needs a FILE"},
        {"# fine\r\nab<Nope>cd", "line 2: unknown key name in '<Nope>'"},
        {"<<F17>", "line 1: unknown key name in '<F17>'"},
    };
    // The whole message is compared, so any change of wording in the reader has to be made in the
    // table above too.
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

TEST(Replay, AFailedReadLeavesTheOutputAsItWas) {
    // Starts with one known action so that the failed read has something to spoil.
    std::vector<zuReplayAction> out = Read("@wait 1");
    std::string error;
    // The first line is valid and the second is not. A reader that appended as it went would leave
    // two actions here, and one that cleared the output first would leave none or the value 2.
    EXPECT_FALSE(zuReadReplay("@wait 2\n@bad", out, error));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].a, 1);
}

TEST(Replay, HugeLinesAreRead) {
    // Brackets with no key name inside stay characters however many there are.
    std::string brackets(300000, '<');
    // The second line ends in "<>", an empty bracket that also stays as characters, so it gives
    // 300001 keys against 300000 for the first.
    std::vector<zuReplayAction> out = Read(brackets + "\n" + brackets + ">\n@wait 1");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].keys.size(), brackets.size());
    EXPECT_EQ(out[1].keys.size(), brackets.size() + 1);
    EXPECT_EQ(out[2].line, 3);
    std::string longName = "<" + std::string(300000, 'a') + ">";
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // How the message ends after such a long name is left open.
    EXPECT_EQ(ErrorOf("x\n" + longName).rfind("line 2: unknown key name in '<aaaa", 0), 0u);
    // One mebibyte of plain characters followed by a named key: 1048576 keys and one more for
    // <CR>.
    std::string typed(1 << 20, 'q');
    out = Read(typed + "<CR>");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].keys.size(), typed.size() + 1);
    EXPECT_EQ(out[0].keys.back().key, static_cast<unsigned>(zuKeyEnter));
}

TEST(Replay, FilesAreReadWithTheirLimits) {
    std::string dir = testing::TempDir();
    std::string path = dir + "replay_test_input.txt";
    // Binary mode keeps the CR LF bytes as written. The stream is a temporary, so the file is
    // closed and complete before the next statement reads it.
    std::ofstream(path, std::ios::binary) << "ab\r\n@wait 7\r\n";
    std::vector<zuReplayAction> out;
    std::string error;
    ASSERT_TRUE(zuReadReplayFile(path, out, error)) << error;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].a, 7);

    // Opening the file again replaces its former content.
    std::ofstream(path, std::ios::binary) << "ab\n@wait x\n";
    EXPECT_FALSE(zuReadReplayFile(path, out, error));
    // Errors from a file carry its path in front of the line number that the text reader reports.
    EXPECT_EQ(error, path + ": line 2: @wait MS is not a whole number: 'x'");

    EXPECT_FALSE(zuReadReplayFile(dir + "replay_test_missing.txt", out, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    // The directory itself is given as the input file.
    EXPECT_FALSE(zuReadReplayFile(dir, out, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    std::string fifo = dir + "replay_test_fifo";
    ::unlink(fifo.c_str());
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that did not
    // turn it away would hang the test. The unlink before this removes a leftover of an earlier
    // run, which would make mkfifo fail.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(zuReadReplayFile(fifo, out, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    ::unlink(fifo.c_str());

    // Grows the file to one byte over the limit without writing the data out.
    ASSERT_EQ(::truncate(path.c_str(), zuMaxReplayFileSize + 1), 0);
    EXPECT_FALSE(zuReadReplayFile(path, out, error));
    EXPECT_NE(error.find("larger than 16 MB"), std::string::npos) << error;
    // The two actions of the first, successful read are still there after all the failed ones.
    ASSERT_EQ(out.size(), 2u);
    std::remove(path.c_str());
}

namespace {

// Writes down every call, in order.
class RecordingTarget : public zuReplayTarget {
public:
    // One text per call, kept in a single list so that the order between different kinds of call
    // can be checked as well.
    std::vector<std::string> calls;
    void Key(const zuKeyStroke& k) override {
        calls.push_back("key " + std::to_string(k.key) + " " + std::to_string(k.shift));
    }
    // Records the time and does not sleep, so playing a wait costs the test nothing.
    void Wait(long long ms) override { calls.push_back("wait " + std::to_string(ms)); }
    void Click(int x, int y, int b) override { Note("click", x, y, b); }
    void RightClick(int x, int y) override { Note("rclick", x, y); }
    void Cell(int r, int c, int b) override { Note("cell", r, c, b); }
    void Cursor(int l, int c) override { Note("cursor", l, c); }
    void Menu(int id) override { Note("menu", id); }
    void Dump(const std::string& f) override { calls.push_back("dump " + f); }
    void Screenshot(const std::string& f) override { calls.push_back("screenshot " + f); }
    void Emulation(int n) override { Note("emulation", n); }
    void AfterItem() override { calls.push_back("after"); }

private:
    // A negative value marks an argument that was not given and is left out of the text:
    // Note("menu", 11) writes "menu 11". A real negative argument would vanish in the same way, so
    // the script below uses positive ones.
    void Note(const char* what, int a, int b = -1, int c = -1) {
        std::string s = what;
        for (int v : {a, b, c})
            if (v >= 0) s += " " + std::to_string(v);
        calls.push_back(s);
    }
};

} // namespace

TEST(Replay, PlayingCallsTheTargetInOrderWithAfterItemPerLine) {
    // Covers every kind of action once, with a comment line that must leave no trace in the calls.
    std::vector<zuReplayAction> actions = Read("ab<S-Up>\n# skipped\n@wait 40\n@click 3 4\n"
                                               "@rclick 5 6\n@cell 7 8 2\n@cursor 9 10\n"
                                               "@menu 11\n@dump d.txt\n@screenshot s.png\n"
                                               "@emulation 1\n");
    RecordingTarget target;
    zuPlayReplay(actions, target);
    // The first line types three keys but is followed by one "after", since AfterItem belongs to
    // the line and not to the key. The click shows button 1 although the script names none.
    std::vector<std::string> expected = {
        "key 97 0",
        "key 98 0",
        "key " + std::to_string(zuKeyUp) + " 1",
        "after",
        "wait 40",
        "after",
        "click 3 4 1",
        "after",
        "rclick 5 6",
        "after",
        "cell 7 8 2",
        "after",
        "cursor 9 10",
        "after",
        "menu 11",
        "after",
        "dump d.txt",
        "after",
        "screenshot s.png",
        "after",
        "emulation 1",
        "after",
    };
    EXPECT_EQ(target.calls, expected);
}
