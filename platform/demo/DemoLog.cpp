// The demo's record of the input it receives, one line an event, for the X11 smoke test.
#include "platform/demo/DemoLog.h"

#include <cstdio>

namespace demo {

namespace {
std::FILE* out = nullptr;
}

bool openLog(const std::string& path) {
    if (path.empty()) return true;
    out = std::fopen(path.c_str(), "w");
    return out != nullptr;
}

void logLine(std::string_view line) {
    if (!out) return;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

std::string escaped(std::string_view bytes) {
    std::string s;
    for (unsigned char c : bytes) {
        if (c >= 32 && c < 127 && c != '\\') {
            s += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            s += hex;
        }
    }
    return s;
}

} // namespace demo
