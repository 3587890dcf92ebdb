// The six colour schemes: an attribute byte per colour class and a background colour each.
#include "editor/zuedColorScheme.h"

namespace {

// Attribute bytes: the high four bits pick the text colour (1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 yellow, 7 white, 9 dark blue, 11 dark cyan, 13 dark magenta, 14 dark yellow);
// 0 is the view's own text colour. Classes in order: plain, keyword, string and number,
// comment, operator, preprocessor.
const zuedColorScheme schemes[zuedColorSchemeCount] = {
    {"Standard", {0x00, 0x10, 0x40, char(0xE0), char(0x90), char(0xB0)}, 255, 255, 255},
    {"Gray", {0x00, 0x10, 0x40, char(0xE0), char(0x90), char(0xB0)}, 240, 240, 240},
    {"Dark Blue", {0x70, 0x60, 0x40, 0x20, 0x30, 0x50}, 20, 20, 120},
    {"Midnight", {0x70, 0x60, 0x40, 0x20, 0x30, char(0xE0)}, 20, 20, 20},
    {"Parchment", {0x00, 0x10, 0x40, char(0xE0), char(0xD0), char(0xB0)}, 250, 245, 220},
    {"Pale Green", {0x00, 0x10, 0x40, char(0xE0), char(0x90), char(0xB0)}, 190, 240, 200},
};

} // namespace

const zuedColorScheme& zuedSchemeAt(int index) {
    return schemes[index >= 0 && index < zuedColorSchemeCount ? index : 0];
}
