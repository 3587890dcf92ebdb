// The encoding of a source file: UTF-8 when its bytes are valid UTF-8 and hold a multi-byte
// character, Windows-1252 otherwise; the file is written back in the bytes it was read in, and
// edits keep its characters whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFiles.h"
#include "editor/zuedTextEditor.h"
#include "zu/app/zuClipboard.h"
#include "zu/textedit/zuTextEncoding.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace testfiles;

struct Editor : zuedTextEditor {
    std::vector<std::string> status;
    void StatusMessage(const char* msg) override { status.push_back(msg); }
};

class SourceEncoding : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.path.empty());
        zuTextEditor::SetSettings(zuTextEdSettings{});
        zuedTextEditor::SetSourcePrefs(zuedSourcePrefs{});
    }
    std::string Path(const char* name) { return scratch.file(name); }
    // Reads bytes as a file into the editor and returns the encoding it chose.
    zuTextEncoding Read(const std::string& bytes) {
        WriteBytes(Path("in.c"), bytes);
        EXPECT_EQ(ed.ReadSourceFile(Path("in.c").c_str(), 0), 1);
        return ed.Encoding();
    }
    std::string Saved() {
        EXPECT_EQ(ed.WriteSourceFile(Path("out.c").c_str()), 1);
        return ReadBytes(Path("out.c"));
    }
    ScratchFolder scratch{"tavo-encoding"};
    Editor ed;
};

constexpr auto utf8 = zuTextEncoding::utf8;
constexpr auto cp1252 = zuTextEncoding::windows1252;

TEST_F(SourceEncoding, ChoosesByTheBytesAndSavesThemUnchanged) {
    struct Case {
        const char* what;
        std::string bytes;
        zuTextEncoding want;
    } cases[] = {
        {"2-, 3- and 4-byte characters",
         "/* caf\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E */\nint x;\n", utf8},
        {"a wide character and a combining mark", "// \xE6\x97\xA5 e\xCC\x81\n", utf8},
        {"Latin-1 byte E9", "/* caf\xE9 */\nint x;\n", cp1252},
        {"one invalid sequence among valid ones", "// \xC3\xA9\n// \xC3(\n", cp1252},
        {"an overlong form", "// \xC0\xAF \xC3\xA9\n", cp1252},
        {"a surrogate", "// \xED\xA0\x80 \xC3\xA9\n", cp1252},
        {"a sequence cut by the end of the file", "// \xC3\xA9 \xE2\x82", cp1252},
        {"a sequence cut by a line end", "// \xE2\x82\n\xAC\n", cp1252},
        {"ASCII only", "int main() { return 0; }\n", cp1252},
        {"no bytes at all (a new text)", "", utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.bytes), c.want);
        std::string want = c.bytes;
        if (!want.empty() && want.back() != '\n') want += '\n'; // every saved line ends
        EXPECT_EQ(Saved(), want);
    }
}

// The file is read a mebibyte at a time; a character across the seam is still one.
TEST_F(SourceEncoding, ACharacterAcrossTheReadSeamIsSeen) {
    std::string line(99, 'x');
    line += '\n';
    std::string bytes;
    while (bytes.size() < (1u << 20) - 1)
        bytes += line;
    bytes.resize((1u << 20) - 1);
    bytes += "\xC3\xA9\n";
    EXPECT_EQ(Read(bytes), utf8);
    bytes.back() = '\xA9', bytes += '\n'; // a stray continuation byte after it
    EXPECT_EQ(Read(bytes), cp1252);
}

TEST_F(SourceEncoding, EditsAroundUtf8CharactersSaveWholeCharacters) {
    Read("// d\xC3\xA9j\xC3\xA0 vu\n");
    ed.MoveChars(4, 1); // before the é
    EXPECT_EQ(ed.CursorColumn(), 5);
    ed.MoveChars(1, 1); // over it, not into it
    EXPECT_EQ(ed.CursorOffset(), 6);
    EXPECT_EQ(ed.CursorColumn(), 6);
    ed.DeleteChars(-1, 1, 1); // the é goes whole
    ed.InsertChar(zuUnicodeKey + 0xE8, 1);
    ed.MoveChars(1, 1);
    ed.DeleteChars(1, 1, 1); // and the à
    ed.TypeChar(0xE9, 0);    // a Windows-1252 key code becomes its UTF-8 form
    EXPECT_EQ(Saved(), "// d\xC3\xA8j\xC3\xA9 vu\n");
}

TEST_F(SourceEncoding, AWindows1252TextKeepsItsBytesAndRefusesWhatItCannotHold) {
    Read("caf\xE9\n");
    ed.MoveToLineEnd(1);
    EXPECT_EQ(ed.CursorColumn(), 5);
    ed.TypeChar(zuUnicodeKey + 0xE9, 0); // é has a Windows-1252 form: E9
    ed.TypeChar(0x80, 0);                // the euro sign's key code is its byte
    EXPECT_EQ(ed.TypeChar(zuUnicodeKey + 0x65E5, 0), 0);
    ASSERT_FALSE(ed.status.empty());
    EXPECT_NE(ed.status.back().find("Windows-1252"), std::string::npos);
    EXPECT_EQ(Saved(), "caf\xE9\xE9\x80\n");
}

TEST_F(SourceEncoding, ACharacterThatWouldNotFitTheLineWholeIsRefused) {
    Read("\xC3\xA9" + std::string(1996, 'a') + "\n"); // 1998 bytes
    ed.MoveToLineEnd(1);
    EXPECT_EQ(ed.InsertChar(zuUnicodeKey + 0xE9, 1), 0);
    EXPECT_EQ(ed.LineLength(1), 1998);
    EXPECT_EQ(ed.InsertChar('a', 1), 1);
    EXPECT_EQ(ed.LineLength(1), 1999);
}

// Other programs get the clipboard in UTF-8 from either kind of text; a Windows-1252 text
// takes a pasted text only when the code page holds all of it.
TEST_F(SourceEncoding, TheClipboardCarriesUtf8BothWays) {
    zuMemoryClipboard clip;
    zuSetClipboard(&clip);
    Read("// \xE6\x97\xA5 \xC3\xA9\n");
    ed.SelectAtCursor(3);
    ed.CopySelection();
    std::string got;
    ASSERT_TRUE(clip.ClipboardGetUtf8(got));
    EXPECT_EQ(got, "// \xE6\x97\xA5 \xC3\xA9");
    Read("caf\xE9\n");
    ed.SelectAtCursor(3);
    ed.CopySelection();
    ASSERT_TRUE(clip.ClipboardGetUtf8(got));
    EXPECT_EQ(got, "caf\xC3\xA9");
    ed.MoveToLineEnd(1);
    clip.ClipboardSetUtf8("\xE2\x82\xAC\xE6\x97\xA5");
    EXPECT_EQ(ed.PasteClipboard(), 0); // the CJK character has no Windows-1252 form
    EXPECT_FALSE(ed.status.empty());
    clip.ClipboardSetUtf8("\xE2\x82\xAC\xC3\xA8");
    EXPECT_EQ(ed.PasteClipboard(), 1);
    EXPECT_EQ(Saved(), "caf\xE9\x80\xE8\n");
    Read("x\xC3\xA9\n");
    ed.MoveToLineEnd(1);
    clip.ClipboardSetUtf8("\xE2\x82\xAC\xE6\x97\xA5");
    EXPECT_EQ(ed.PasteClipboard(), 1);
    EXPECT_EQ(Saved(), "x\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5\n");
    zuSetClipboard(nullptr);
}

TEST(Utf8Detector, PiecesOfAnySizeGiveTheVerdictOfTheWhole) {
    const std::string texts[] = {
        "plain ASCII that runs past sixteen bytes, twice over",
        "sixteen bytes of ASCII then \xE6\x97\xA5\xE6\x9C\xAC and more",
        "\xF0\x9D\x84\x9E at the start, \xF4\x8F\xBF\xBF the last code point",
        "\xF4\x90\x80\x80 beyond it",
        "bad \xFF byte",
        "a lone \x80 continuation",
    };
    for (const std::string& t : texts) {
        zuUtf8::Detector whole;
        whole.Feed(t.data(), t.size());
        for (size_t step : {1u, 3u, 7u}) {
            zuUtf8::Detector pieces;
            for (size_t i = 0; i < t.size(); i += step)
                pieces.Feed(t.data() + i, std::min(step, t.size() - i));
            EXPECT_EQ(pieces.Result(), whole.Result()) << t << " in pieces of " << step;
        }
    }
    zuUtf8::Detector d;
    d.Feed(texts[2].data(), texts[2].size());
    EXPECT_EQ(d.Result(), utf8);
    zuUtf8::Detector beyond;
    beyond.Feed(texts[3].data(), texts[3].size());
    EXPECT_EQ(beyond.Result(), cp1252);
}

TEST(Utf8Steps, WidthsFollowTheCharacter) {
    EXPECT_EQ(zuUtf8::Width(U'a'), 1);
    EXPECT_EQ(zuUtf8::Width(U'\u00E9'), 1);
    EXPECT_EQ(zuUtf8::Width(U'\u65E5'), 2); // CJK
    EXPECT_EQ(zuUtf8::Width(U'\u0301'), 0); // combining acute
    EXPECT_EQ(zuUtf8::Width(U'\U0001D11E'), 1);
    EXPECT_EQ(zuUtf8::Width(U'\U0001F600'), 2); // emoji
}

} // namespace
