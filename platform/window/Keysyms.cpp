// Turning X keysyms and modifier states into the library's key codes.
#include "platform/window/Keysyms.h"

#include "platform/window/Text1252.h"

namespace plat {

namespace {

// Keysyms of the keys that the library names with codes of its own.
constexpr unsigned long ksTab = 0xFF09, ksLeftTab = 0xFE20, ksReturn = 0xFF0D;
constexpr unsigned long ksBackSpace = 0xFF08, ksEscape = 0xFF1B;
constexpr unsigned long ksHome = 0xFF50, ksEnd = 0xFF57, ksInsert = 0xFF63, ksDelete = 0xFFFF;
constexpr unsigned long ksKpEnter = 0xFF8D, ksKpHome = 0xFF95, ksKpEnd = 0xFF9C;
constexpr unsigned long ksKpInsert = 0xFF9E, ksKpDelete = 0xFF9F;
constexpr unsigned long ksF1 = 0xFFBE, ksF16 = 0xFFCD, ksEuro = 0x20AC;
constexpr unsigned long ksKp0 = 0xFFB0, ksKp9 = 0xFFB9, ksUnicode = 0x01000000;

// The library's code of a named key; 0 when the key has no name there.
unsigned namedCode(unsigned long ks) {
    if (ks >= ksHome && ks <= ksEnd) return unsigned(ks);
    if (ks >= ksKpHome && ks <= ksKpEnd) return unsigned(ks);
    if (ks >= ksF1 && ks <= ksF16) return unsigned(Key::F1 + (ks - ksF1));
    switch (ks) {
    case ksInsert:
        return Key::Insert;
    case ksDelete:
        return Key::Delete;
    case ksKpInsert:
        return Key::KeypadInsert;
    case ksKpDelete:
        return Key::KeypadDelete;
    case ksKpEnter:
        return Key::KeypadEnter;
    default:
        return 0;
    }
}

// The character a keysym types (Windows-1252, or Unicode above it); -1 when it types none.
int charCode(unsigned long ks) {
    switch (ks) {
    case ksReturn:
        return 13;
    case ksTab:
        return 9;
    case ksBackSpace:
        return 8;
    case ksEscape:
        return 27;
    case 0xFFAA:
        return '*';
    case 0xFFAB:
        return '+';
    case 0xFFAD:
        return '-';
    case 0xFFAE:
        return '.';
    case 0xFFAF:
        return '/';
    case 0xFF80:
        return ' ';
    case 0xFFBD:
        return '=';
    case ksEuro:
        return 0x80;
    default:
        break;
    }
    if (ks >= ksKp0 && ks <= ksKp9) return int('0' + (ks - ksKp0));
    if ((ks >= 0x20 && ks <= 0x7E) || (ks >= 0xA0 && ks <= 0xFF)) return int(ks);
    if ((ks & 0xFF000000) == ksUnicode) return typedCharCode(ks & 0x00FFFFFF);
    return -1;
}

// Control with a letter or one of [ \ ] types the control characters 1-29, as terminals and
// the original system do; with other keys Control changes nothing.
int controlChar(int c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    if (c >= 'A' && c <= ']') return c - '@';
    return c;
}

} // namespace

KeyInput translateKey(unsigned long keysym, unsigned mods) {
    KeyInput k;
    k.mods = mods;
    if (keysym == ksLeftTab || (keysym == ksTab && (mods & Mod::Shift))) {
        k.kind = KeyInput::Named;
        k.code = Key::ShiftTab;
        k.mods |= Mod::Shift;
        return k;
    }
    if (unsigned named = namedCode(keysym)) {
        k.kind = KeyInput::Named;
        k.code = named;
        return k;
    }
    int c = charCode(keysym);
    if (c < 0) return KeyInput{};
    k.kind = KeyInput::Typed;
    k.code = unsigned(mods & Mod::Control ? controlChar(c) : c);
    return k;
}

} // namespace plat
