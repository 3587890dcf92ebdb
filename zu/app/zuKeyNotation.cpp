// Parses the replay key notation.
#include "zu/app/zuKeyNotation.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "zu/textedit/zuTextEdCmdInterp.h"

namespace {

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

bool zuParseKeys(const std::string& line, std::vector<zuKeyStroke>& keys) {
    for (size_t i = 0; i < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        size_t close = c == '<' ? line.find('>', i + 1) : std::string::npos;
        if (close != std::string::npos) {
            zuKeyStroke k;
            if (ParseName(line.substr(i + 1, close - i - 1), k)) {
                keys.push_back(k);
                i = close;
                continue;
            }
            std::string name = line.substr(i + 1, close - i - 1);
            // "<" followed by something that looks like a key name is a mistake worth reporting.
            if (!name.empty() && std::isalpha(static_cast<unsigned char>(name[0])) &&
                name.find(' ') == std::string::npos)
                return false;
        }
        keys.push_back({c, 0});
    }
    return true;
}
