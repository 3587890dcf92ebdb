// Converting the library's Windows-1252 text to and from UTF-8, Latin-1 and Unicode, and reading
// dropped file lists.
#include "platform/window/Text1252.h"

#include <unistd.h>

namespace plat {

namespace {

// The characters of bytes 0x80-0x9F; 0 marks the five bytes the code page leaves unassigned.
constexpr unsigned short high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Writes at most three bytes, so cp must stay below 0x10000. The largest value unicodeFromCp1252
// passes in is 0x2122. The euro sign 0x20AC splits into 0xE2, 0x82, 0xAC.
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is not valid (then
// the caller takes one byte as a bad character and goes on).
size_t decodeUtf8(const std::string& text, size_t i, unsigned long& cp) {
    unsigned char b = text[i];
    // The leading byte alone gives the length: 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4. A
    // continuation byte, or anything from 0xF8 up, gives 0 and is refused.
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > text.size()) return 0;
    // The mask keeps the payload bits of the leading byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four.
    cp = len == 1 ? b : b & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        unsigned char c = text[i + k];
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The least code point each length may carry. A longer form than needed is refused: 0xC0 0x80
    // decodes to 0, which is below 0x80.
    constexpr unsigned long least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes %XX escapes; false for a broken escape or an escaped NUL.
bool percentDecode(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // Both digits must lie inside the text, so "%4" at the end counts as broken. "%41" gives 4
        // * 16 + 1 = 65, the letter A.
        int hi = i + 2 < in.size() ? hexDigit(in[i + 1]) : -1;
        int lo = i + 2 < in.size() ? hexDigit(in[i + 2]) : -1;
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return false;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Passing one byte less than the buffer keeps the last zero in place, so even a cut-off name is
// terminated. On failure the result is empty, and localPathOf then accepts just an empty host or
// localhost.
std::string hostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

// The path part of a file: URI of this machine; empty when it is not one.
std::string localPathOf(const std::string& uri) {
    if (uri.compare(0, 5, "file:") != 0) return {};
    std::string rest = uri.substr(5);
    if (rest.compare(0, 2, "//") == 0) {
        size_t slash = rest.find('/', 2);
        if (slash == std::string::npos) return {};
        std::string host = rest.substr(2, slash - 2);
        if (!host.empty() && host != "localhost" && host != hostName()) return {};
        rest = rest.substr(slash);
    }
    std::string path;
    // Escapes are decoded after the host has been split off, so an escaped slash cannot move the
    // border between host and path. A path that is not absolute is refused.
    if (rest.empty() || rest[0] != '/' || !percentDecode(rest, path)) return {};
    return path;
}

} // namespace

std::vector<std::string> pathsFromUriList(const std::string& list) {
    std::vector<std::string> paths;
    size_t pos = 0;
    while (pos < list.size()) {
        size_t end = list.find('\n', pos);
        if (end == std::string::npos) end = list.size();
        std::string line = list.substr(pos, end - pos);
        pos = end + 1;
        // Lines of a URI list end in CR LF and the split was at LF, so the CR would otherwise
        // become part of the file name.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty() || line[0] == '#' || line.find('\0') != std::string::npos) continue;
        std::string path = localPathOf(line);
        if (!path.empty()) paths.push_back(path);
    }
    return paths;
}

int cp1252FromUnicode(unsigned long codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return int(codePoint);
    // Here the code point is 0x80 to 0x9F. Unassigned positions such as 0x81 map to themselves,
    // the reverse of unicodeFromCp1252. The others go on to the search, which finds nothing
    // because every table entry lies above 0xFF, and end as -1.
    if (codePoint < 0xA0 && high[codePoint - 0x80] == 0) return int(codePoint);
    for (int i = 0; i < 32; ++i)
        if (high[i] != 0 && high[i] == codePoint) return 0x80 + i;
    return -1;
}

int typedCharCode(unsigned long codePoint) {
    if (codePoint < 0x20 || codePoint == 0x7F || codePoint > 0x10FFFF) return -1;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return -1;
    int byte = cp1252FromUnicode(codePoint);
    // The C1 controls of Unicode are no characters to type; their bytes mean others here.
    if (byte >= 0x80 && byte < 0xA0 &&
        unicodeFromCp1252(static_cast<unsigned char>(byte)) != codePoint)
        return -1;
    // The euro sign travels as 0x80. The Cyrillic letter 0x0416, which the code page lacks,
    // travels as 0x01000416, far above any byte value, so the two kinds cannot be confused.
    return byte >= 0 ? byte : int(unicodeCharBase + long(codePoint));
}

std::vector<int> typedCharCodes(const std::string& utf8) {
    std::vector<int> codes;
    for (size_t i = 0; i < utf8.size();) {
        unsigned long cp = 0;
        size_t len = decodeUtf8(utf8, i, cp);
        // Only bytes from 0x80 up can fail to decode, since ASCII is a valid sequence of length 1.
        // So 0xC3 0xA9 and a lone 0xE9 both give the code 0xE9.
        int code = len ? typedCharCode(cp) : static_cast<unsigned char>(utf8[i]);
        // Control characters come back as -1 and are dropped here, line breaks and tabs among
        // them.
        if (code > 0) codes.push_back(code);
        i += len ? len : 1;
    }
    return codes;
}

unsigned long unicodeFromCp1252(unsigned char byte) {
    if (byte < 0x80 || byte >= 0xA0 || high[byte - 0x80] == 0) return byte;
    return high[byte - 0x80];
}

// Runs of ASCII, most of any source text, are copied whole.
std::string utf8FromCp1252(const std::string& text) {
    std::string out;
    // A lower bound only: each byte above ASCII grows to two or three.
    out.reserve(text.size());
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* run = p;
        while (run < end && static_cast<unsigned char>(*run) < 0x80)
            ++run;
        out.append(p, size_t(run - p));
        // The text ended inside an ASCII run, so there is no byte at run to convert.
        if (run == end) break;
        appendUtf8(out, unicodeFromCp1252(static_cast<unsigned char>(*run)));
        p = run + 1;
    }
    return out;
}

std::string cp1252FromUtf8(const std::string& text) {
    std::string out;
    // Enough for the whole result: each turn consumes at least one byte and writes exactly one.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned long cp = 0;
        size_t len = decodeUtf8(text, i, cp);
        int byte = len ? cp1252FromUnicode(cp) : -1;
        out += byte < 0 ? '?' : char(byte);
        i += len ? len : 1;
    }
    return out;
}

std::string latin1FromCp1252(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if ((unsigned char)c >= 0x80 && (unsigned char)c < 0xA0) c = '?';
    return out;
}

std::string cp1252FromLatin1(const std::string& text) {
    // The same 32 byte values differ in both directions and the rest are equal, so one replacement
    // serves both.
    return latin1FromCp1252(text);
}

} // namespace plat
