// Parses the replay key notation.
#include "zu/app/zuKeyNotation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "zu/textedit/zuTextEdCmdInterp.h"
#include "zu/textedit/zuTextEncoding.h"

namespace {

// The longest name the notation knows is "C-S-PageDown"; a longer bracketed text is no key.
constexpr size_t longestName = 16;

struct NamedKey {
    const char* name;
    unsigned code;
};

const NamedKey namedKeys[] = {
    {"Esc", zuKeyEsc},           {"CR", zuKeyEnter},      {"Tab", zuKeyTab},
    {"BS", zuKeyBackspace},      {"Del", zuKeyDelete},    {"Up", zuKeyUp},
    {"Down", zuKeyDown},         {"Left", zuKeyLeft},     {"Right", zuKeyRight},
    {"Home", zuKeyHome},         {"End", zuKeyEnd},       {"PageUp", zuKeyPageUp},
    {"PageDown", zuKeyPageDown}, {"Insert", zuKeyInsert},
};

bool NamedCode(const std::string& name, unsigned& code) {
    for (const NamedKey& k : namedKeys)
        if (name == k.name) {
            code = k.code;
            return true;
        }
    if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 16 && name.compare(1, std::string::npos, std::to_string(n)) == 0) {
            code = zuKeyF1 + static_cast<unsigned>(n - 1);
            return true;
        }
    }
    return false;
}

// One bracketed name without its brackets.
bool ParseName(std::string name, zuKeyStroke& out) {
    if (name == "lt") {
        out = {'<', 0};
        return true;
    }
    // <U+00E9>: a typed Unicode character, as the keyboard of a UTF-8 input method gives it.
    if (name.size() > 2 && name.rfind("U+", 0) == 0 &&
        name.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos &&
        name.size() <= 8) {
        unsigned long cp = std::strtoul(name.c_str() + 2, nullptr, 16);
        if (cp == 0 || cp > 0x10FFFF) return false;
        out = {static_cast<unsigned>(zuUnicodeKey + cp), 0};
        return true;
    }
    int shift = 0;
    bool control = false;
    if (name.rfind("C-", 0) == 0) {
        control = true;
        name.erase(0, 2);
    }
    if (name.rfind("S-", 0) == 0) {
        shift = zuShift;
        name.erase(0, 2);
    }
    if (control && !shift && name.size() == 1 &&
        std::isalpha(static_cast<unsigned char>(name[0]))) {
        // Ctrl with a letter arrives as its control character, the Control bit dropped.
        out = {static_cast<unsigned>(std::tolower(static_cast<unsigned char>(name[0])) - 'a' + 1),
               0};
        return true;
    }
    unsigned code;
    if (!NamedCode(name, code)) return false;
    if (code == zuKeyTab && shift) code = zuKeyShiftTab;
    // Control characters carry the Shift bit only.
    if (code < 32) control = false;
    out = {code, shift | (control ? zuControl : 0)};
    return true;
}

} // namespace

bool zuParseKeys(const std::string& line, std::vector<zuKeyStroke>& keys, std::string* bad) {
    // The next '>' and the next blank are looked up once per stretch of the line, so a line full
    // of '<' costs time in proportion to its length.
    size_t close = 0, blank = 0;
    bool closeKnown = false, blankKnown = false;
    for (size_t i = 0; i < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '<') {
            if (!closeKnown || close <= i) close = line.find('>', i + 1), closeKnown = true;
            if (close != std::string::npos) {
                size_t length = close - i - 1;
                zuKeyStroke k;
                if (length <= longestName && ParseName(line.substr(i + 1, length), k)) {
                    keys.push_back(k);
                    i = close;
                    continue;
                }
                if (!blankKnown || blank <= i) blank = line.find(' ', i + 1), blankKnown = true;
                // "<" followed by something that looks like a key name is a mistake to report.
                if (length > 0 && std::isalpha(static_cast<unsigned char>(line[i + 1])) &&
                    blank > close) {
                    if (bad) *bad = line.substr(i, std::min<size_t>(length + 2, 2 * longestName));
                    return false;
                }
            }
        }
        keys.push_back({c, 0});
    }
    return true;
}
