// How a message becomes console lines: trailing blanks trimmed, long text wrapped.
#include "shell/MessageWrap.h"

#include <algorithm>

std::vector<std::string> WrapMessage(std::string_view text, int width) {
    size_t w = static_cast<size_t>(std::max(width, minMessageWidth));
    size_t end = text.find_last_not_of(" \t\r\n");
    std::string_view s = text.substr(0, end == std::string_view::npos ? 0 : end + 1);
    if (s.size() <= w) return {std::string(s)};

    std::vector<std::string> lines{std::string(s.substr(0, w - 1))};
    std::string_view prefix = s[0] == '>' ? "+ " : "*  ";
    // Every piece but the last takes w - prefix characters of the text, at least five, so the
    // text is used up.
    size_t room = w - prefix.size();
    for (size_t k = w - 1; k < s.size(); k += room)
        lines.push_back(std::string(prefix).append(s.substr(k, room)));
    return lines;
}
