// Turning X keysyms and modifier states into the library's key codes.
#pragma once

#include "platform/window/Keys.h"

namespace plat {

// What one key press means to the library: a key without a character (cursor keys, Insert,
// Delete, the function keys, Shift+Tab, keypad Enter), delivered as a key-down, or a typed
// character. Keys that mean nothing to it (Shift alone, Print, ...) are dropped.
struct KeyInput {
    enum Kind { Dropped, Named, Typed };
    Kind kind = Dropped;
    unsigned code = 0; // Key:: code, or the character (Ctrl+letter 1..26, Windows-1252)
    unsigned mods = 0; // Mod:: bits as they were held
};

// Translates a keysym (as the keyboard map gives it for the Shift state) with the Mod bits held.
KeyInput translateKey(unsigned long keysym, unsigned mods);

} // namespace plat
