// The character steps of a UTF-8 text and the choice of a text's encoding.
#include "zu/textedit/zuTextEncoding.h"

#include <clocale>
#include <cwchar>
#include <locale.h>
#include <memory>

#include "platform/os/ByteBlocks.h"

namespace zuUtf8 {

namespace {

bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The range the first continuation byte must lie in after a lead byte, so that overlong forms,
// surrogates and code points past U+10FFFF are not valid sequences.
void FirstRange(unsigned char lead, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
}

// Continuation bytes after a lead byte; -1 for a byte that leads no sequence.
int Trailing(unsigned char lead) {
    if (lead < 0x80) return 0;
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return -1;
}

} // namespace

int SequenceLength(const char* text, int len, int i) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    int more = Trailing(p[i]);
    if (more <= 0) return more + 1;
    if (i + more >= len) return 0;
    unsigned char low, high;
    FirstRange(p[i], low, high);
    if (p[i + 1] < low || p[i + 1] > high) return 0;
    for (int k = 2; k <= more; ++k)
        if (!Continuation(p[i + k])) return 0;
    return more + 1;
}

char32_t Decode(const char* text, int len, int i, int& n) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    n = SequenceLength(text, len, i);
    if (n == 0) {
        n = 1;
        return 0xFFFD;
    }
    if (n == 1) return p[i];
    char32_t c = p[i] & (0x7F >> n);
    for (int k = 1; k < n; ++k)
        c = (c << 6) | (p[i + k] & 0x3F);
    return c;
}

namespace {

// One code point on from i, or one back.
int NextCodePoint(const char* text, int len, int i) {
    int n = SequenceLength(text, len, i);
    return i + (n ? n : 1);
}

int PreviousCodePoint(const char* text, int len, int i) {
    // Back over at most three continuation bytes to a lead byte whose sequence ends at i.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    for (int k = 1; k <= 4 && i - k >= 0; ++k) {
        if (Continuation(p[i - k])) continue;
        if (SequenceLength(text, len, i - k) == k) return i - k;
        break;
    }
    return i - 1;
}

// Whether a combining mark (a character of no width) starts at i.
bool MarkAt(const char* text, int len, int i) {
    if (i >= len || static_cast<unsigned char>(text[i]) < 0xCC) return false;
    int n;
    return Width(Decode(text, len, i, n)) == 0;
}

} // namespace

// A letter and the combining marks after it are one character for the cursor.
int Next(const char* text, int len, int i) {
    if (i >= len) return len;
    i = NextCodePoint(text, len, i);
    while (MarkAt(text, len, i))
        i = NextCodePoint(text, len, i);
    return i;
}

int Previous(const char* text, int len, int i) {
    if (i <= 0) return 0;
    i = PreviousCodePoint(text, len, i);
    while (i > 0 && MarkAt(text, len, i))
        i = PreviousCodePoint(text, len, i);
    return i;
}

int CountChars(const char* text, int len, int from, int to) {
    int n = 0;
    for (int i = from; i < to; i = Next(text, len, i))
        ++n;
    return n;
}

int Advance(const char* text, int len, int from, int n) {
    int i = from;
    for (; n > 0 && i < len; --n)
        i = Next(text, len, i);
    return i;
}

namespace {

// wcwidth answers for the character set of the locale in use, so it is asked under a UTF-8
// locale of its own; the Basic Multilingual Plane is asked once and kept (two bits a character).
locale_t Utf8Locale() {
    static locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        if (!l) l = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", locale_t(0));
        return l;
    }();
    return loc;
}

int AskWidth(char32_t c) {
    locale_t loc = Utf8Locale();
    if (!loc) return c >= 0x300 && c < 0x370 ? 0 : 1;
    locale_t was = uselocale(loc);
    int w = wcwidth(static_cast<wchar_t>(c));
    uselocale(was);
    // Characters with no width of their own (controls, unassigned) show the replacement glyph.
    return w < 0 ? 1 : w > 2 ? 2 : w;
}

const unsigned char* BmpWidths() {
    static std::unique_ptr<unsigned char[]> table = [] {
        std::unique_ptr<unsigned char[]> t(new unsigned char[0x10000]);
        for (char32_t c = 0; c < 0x10000; ++c)
            t[c] = static_cast<unsigned char>(AskWidth(c));
        return t;
    }();
    return table.get();
}

} // namespace

int Width(char32_t c) {
    if (c < 0x300) return 1;
    if (c < 0x10000) return BmpWidths()[c];
    return AskWidth(c);
}

void Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// ---- Detector

void Detector::Feed(const char* bytes, size_t n) {
    if (invalid) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < n) {
        // Blocks of ASCII go by whole, once no sequence is open.
        if (need == 0) {
            while (i + 16 <= n) {
                plat::Bytes16 v = plat::loadBytes16(bytes + i);
                if (plat::flagBits(reinterpret_cast<plat::Flags16>(v) < 0)) break;
                i += 16;
            }
        }
        size_t stop = i + 16 < n ? i + 16 : n;
        FeedSlow(p + i, stop - i);
        if (invalid) return;
        i = stop;
    }
}

void Detector::FeedSlow(const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = p[i];
        if (need > 0) {
            if (c < low || c > high) {
                invalid = true;
                return;
            }
            low = 0x80, high = 0xBF;
            --need;
            continue;
        }
        if (c < 0x80) continue;
        int more = Trailing(c);
        if (more < 0) {
            invalid = true;
            return;
        }
        multiByte = true;
        need = more;
        FirstRange(c, low, high);
    }
}

zuTextEncoding Detector::Result() const {
    return !invalid && need == 0 && multiByte ? zuTextEncoding::utf8 : zuTextEncoding::windows1252;
}

} // namespace zuUtf8
