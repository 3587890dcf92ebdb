// Reads a message-window line the way error-line navigation does for the gcc and Java form.
#pragma once
#include <cstdlib>
#include <string>

namespace proctest {

struct Navigable {
    bool ok = false;
    std::string file;
    int line = 0;
};

// The line must read "  ! " and then file:line: text; a leading "./" is skipped.
inline Navigable navigable(const std::string& text) {
    Navigable n;
    if (text.size() < 5 || text.compare(0, 4, "  ! ") != 0) return n;
    size_t start = text.compare(4, 2, "./") == 0 ? 6 : 4;
    size_t colon = text.find(':', start);
    if (colon == std::string::npos) return n;
    size_t next = text.find(':', colon + 1);
    if (next == std::string::npos) return n;
    n.file = text.substr(start, colon - start);
    n.line = std::atoi(text.substr(colon + 1, next - colon - 1).c_str());
    n.ok = !n.file.empty() && n.line > 0;
    return n;
}

} // namespace proctest
