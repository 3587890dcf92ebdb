// The X11 backend's key translation and its text conversions, checked without a display.
#include <gtest/gtest.h>

#include <string>

#include "platform/window/Keysyms.h"
#include "platform/window/Text1252.h"

namespace {

using plat::KeyInput;
using plat::translateKey;

struct KeyCase {
    unsigned long keysym;
    bool shift, control;
    KeyInput::Kind kind;
    unsigned code, mods;
};

constexpr KeyInput::Kind N = KeyInput::Named, C = KeyInput::Typed, X = KeyInput::Dropped;

// Every row of the keysym table, with the modifier rules that go with it.
constexpr KeyCase keyCases[] = {
    {0xFF50, false, false, N, 0xFF50, 0}, // Home
    {0xFF51, false, false, N, 0xFF51, 0}, // Left
    {0xFF54, true, false, N, 0xFF54, 1},  // Shift+Down
    {0xFF57, false, true, N, 0xFF57, 4},  // Ctrl+End keeps Control
    {0xFF63, false, false, N, 0xFF58, 0}, // Insert
    {0xFFFF, false, false, N, 0x7F, 0},   // Delete
    {0xFFBE, false, false, N, 0xFFC1, 0}, // F1
    {0xFFC4, true, true, N, 0xFFC7, 5},   // Ctrl+Shift+F7
    {0xFFCD, false, false, N, 0xFFD0, 0}, // F16
    {0xFFCE, false, false, X, 0, 0},      // F17 has no code
    {0xFE20, true, false, N, 0xFF09, 1},  // ISO_Left_Tab
    {0xFF09, true, false, N, 0xFF09, 1},  // Shift+Tab
    {0xFF09, false, false, C, 9, 0},      // Tab
    {0xFF8D, false, false, N, 0xFF0D, 0}, // KP_Enter
    {0xFF0D, false, false, C, 13, 0},     // Return
    {0xFF9F, false, false, N, 0xFF7F, 0}, // KP_Delete
    {0xFF95, false, false, N, 0xFF95, 0}, // KP_Home
    {0xFF9C, false, false, N, 0xFF9C, 0}, // KP_End
    {0xFF9E, false, false, N, 0xFF9E, 0}, // KP_Insert
    {0xFF1B, false, false, C, 27, 0},     // Escape
    {0xFF08, false, false, C, 8, 0},      // BackSpace
    {'x', false, true, C, 24, 4},         // Ctrl+X: 24, Control still reported
    {'A', true, true, C, 1, 5},           // Ctrl+Shift+A: 1
    {'[', false, true, C, 27, 4},         // Ctrl+[
    {'5', false, true, C, '5', 4},        // Control on a digit changes nothing
    {'a', false, false, C, 'a', 0},
    {'A', true, false, C, 'A', 1},
    {0xE9, false, false, C, 0xE9, 0},           // eacute
    {0x20AC, false, false, C, 0x80, 0},         // EuroSign
    {0x1000153, false, false, C, 0x9C, 0},      // U+0153 oe
    {0x1000416, false, false, C, 0x1000416, 0}, // a Cyrillic letter: no byte, so its Unicode code
    {0x1000001, false, false, X, 0, 0},         // a control character types nothing
    {0xFFB7, false, false, C, '7', 0},          // KP_7
    {0xFFE1, true, false, X, 0, 0},             // Shift alone
    {0xFF61, false, false, X, 0, 0},            // Print
};

TEST(X11Keys, TranslatesTheKeysymTable) {
    for (const KeyCase& c : keyCases) {
        unsigned mods = (c.shift ? unsigned(plat::Mod::Shift) : 0u) |
                        (c.control ? unsigned(plat::Mod::Control) : 0u);
        KeyInput k = translateKey(c.keysym, mods);
        SCOPED_TRACE(testing::Message() << std::hex << "keysym 0x" << c.keysym);
        EXPECT_EQ(k.kind, c.kind);
        if (c.kind == X) continue;
        EXPECT_EQ(k.code, c.code);
        EXPECT_EQ(k.mods, c.mods);
    }
}

TEST(X11Keys, AltTravelsWithTheKeyForMnemonics) {
    KeyInput k = translateKey('f', plat::Mod::Alt);
    EXPECT_EQ(k.kind, KeyInput::Typed);
    EXPECT_EQ(k.code, unsigned('f'));
    EXPECT_EQ(k.mods, unsigned(plat::Mod::Alt));
}

TEST(X11Text, Cp1252AndUtf8RoundTripEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(plat::cp1252FromUtf8(plat::utf8FromCp1252(all)), all);
    EXPECT_EQ(plat::utf8FromCp1252("\x80 \xe9"), "\xe2\x82\xac \xc3\xa9");
}

TEST(X11Text, BadOrForeignUtf8BecomesQuestionMarks) {
    struct {
        std::string in, out;
    } cases[] = {
        {"caf\xc3\xa9", "caf\xe9"},
        {"\xd0\x96x", "?x"},         // a Cyrillic letter the code page lacks
        {"\xf0\x9f\x98\x80!", "?!"}, // a four-byte character
        {"a\xc3", "a?"},             // truncated sequence
        {"\xc0\xaf", "??"},          // overlong form
        {"\xed\xa0\x80z", "???z"},   // a surrogate
        {"\xff\xfe", "??"},
    };
    for (auto& c : cases)
        EXPECT_EQ(plat::cp1252FromUtf8(c.in), c.out) << c.in;
}

TEST(X11Text, Latin1KeepsItsOwnBytesOnly) {
    EXPECT_EQ(plat::latin1FromCp1252("a\x80\xe9"), "a?\xe9");
    EXPECT_EQ(plat::cp1252FromLatin1("\x85\xff"), "?\xff");
}

} // namespace

namespace {

TEST(X11Text, UriListGivesLocalFileNamesOnly) {
    std::string list = "# from a file manager\r\n"
                       "file:///home/u/a%20b.c\r\n"
                       "file://localhost/tmp/x.h\r\n"
                       "file:/etc/motd\r\n"
                       "http://example.com/y\r\n"
                       "file://otherhost/z\r\n"
                       "file:///bad%2\r\n"
                       "file:///nul%00here\r\n"
                       "file:relative\r\n"
                       "\r\n"
                       "file:///last"; // no line end after the last entry
    std::vector<std::string> want = {"/home/u/a b.c", "/tmp/x.h", "/etc/motd", "/last"};
    EXPECT_EQ(plat::pathsFromUriList(list), want);
    EXPECT_TRUE(plat::pathsFromUriList("").empty());
}

} // namespace

// What an input method composes travels as Windows-1252 codes where the code page has the
// character, as Unicode ones where not, so a UTF-8 text can take every character typed.
TEST(TypedText, CharactersTravelAsTheirCodes) {
    std::vector<int> want = {0xE9, 0x80, int(plat::unicodeCharBase) + 0x436,
                             int(plat::unicodeCharBase) + 0x1D11E, 0xFF};
    EXPECT_EQ(plat::typedCharCodes("\xC3\xA9\xE2\x82\xAC\xD0\xB6\x01\xF0\x9D\x84\x9E\xFF"), want);
}
