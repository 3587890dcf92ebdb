// The library's key codes, modifier bits and mouse button bits, as the window system reports them.
#pragma once

namespace plat {

// Key codes. Characters arrive as their codes (Ctrl+letter as 1..26); keys without a character
// have codes of their own, several of which differ from the X keysyms of the same keys.
namespace Key {
enum : unsigned {
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Esc = 27,
    Delete = 0x7F,
    ShiftTab = 0xFF09,
    KeypadEnter = 0xFF0D,
    Home = 0xFF50,
    Left = 0xFF51,
    Up = 0xFF52,
    Right = 0xFF53,
    Down = 0xFF54,
    PageUp = 0xFF55,
    PageDown = 0xFF56,
    End = 0xFF57,
    Insert = 0xFF58,
    KeypadDelete = 0xFF7F,
    KeypadHome = 0xFF95, // the keypad aliases 0xFF95..0xFF9C and 0xFF9E keep their keysyms
    KeypadInsert = 0xFF9E,
    F1 = 0xFFC1, // F1..F16 are 0xFFC1..0xFFD0
    F16 = 0xFFD0,
};
} // namespace Key

// Modifier bits of key and mouse messages. Shift and Control have the values the library's
// key translation uses; Alt is ours, for menu mnemonics.
namespace Mod {
enum : unsigned {
    Shift = 1,
    Control = 4,
    Alt = 8,
};
} // namespace Mod

// Mouse buttons held, as a bit set in mouse messages: bit 0 for button 1 (left), bit 1 for
// button 2 (middle), bit 2 for button 3 (right).
namespace Button {
enum : unsigned {
    Left = 1,
    Middle = 2,
    Right = 4,
};
// The bit of button number n (1..3); 0 for any other number.
constexpr unsigned bit(int n) {
    return n >= 1 && n <= 3 ? 1u << (n - 1) : 0u;
}
} // namespace Button

// Whether a key code names a key without a character (a cursor key, a function key, ...).
constexpr bool isNamedKey(unsigned code) {
    return code == Key::Delete || code >= 0xFF00;
}

} // namespace plat
