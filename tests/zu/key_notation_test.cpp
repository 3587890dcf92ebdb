// The replay key notation.
#include <gtest/gtest.h>

#include "zu/app/zuKeyNotation.h"
#include "zu/textedit/zuTextEdCmdInterp.h"

// Checks that a replay text is parsed into key codes with shift flags, and that unknown names make
// the parse fail.
TEST(KeyNotation, NamesAndCharacters) {
    // Shift counts 1 and control 4, so C-S-End carries 5. A control letter becomes its code from 1
    // to 26 with no flag, in either case. A "<" that opens no name stands for itself.
    struct Case {
        const char* text;
        std::vector<std::pair<unsigned, int>> keys;
    } cases[] = {
        {"ab", {{'a', 0}, {'b', 0}}},
        {"<Esc>3<Down>", {{27, 0}, {'3', 0}, {zuKeyDown, 0}}},
        {"<C-a><C-Z>", {{1, 0}, {26, 0}}},
        {"<S-Up><C-S-End><C-Home>", {{zuKeyUp, 1}, {zuKeyEnd, 5}, {zuKeyHome, 4}}},
        {"<S-Tab><CR><BS><Del>", {{zuKeyShiftTab, 1}, {13, 0}, {8, 0}, {0x7F, 0}}},
        {"<F1><F16><Insert><PageUp><PageDown>",
         {{0xFFC1, 0}, {0xFFD0, 0}, {zuKeyInsert, 0}, {zuKeyPageUp, 0}, {zuKeyPageDown, 0}}},
        {"<lt>x> a<b", {{'<', 0}, {'x', 0}, {'>', 0}, {' ', 0}, {'a', 0}, {'<', 0}, {'b', 0}}},
    };
    for (const Case& c : cases) {
        std::vector<zuKeyStroke> keys;
        ASSERT_TRUE(zuParseKeys(c.text, keys)) << c.text;
        ASSERT_EQ(keys.size(), c.keys.size()) << c.text;
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i].key, c.keys[i].first) << c.text << " key " << i;
            EXPECT_EQ(keys[i].shift, c.keys[i].second) << c.text << " key " << i;
        }
    }
}

TEST(KeyNotation, AnUnknownNameIsReported) {
    std::vector<zuKeyStroke> keys;
    EXPECT_FALSE(zuParseKeys("x<Nope>", keys));
    // F16 is the last function key accepted above, so F17 is the first one past the range.
    EXPECT_FALSE(zuParseKeys("<F17>", keys));
}
