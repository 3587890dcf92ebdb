// Many console messages at once, as a build floods them: the console ends exactly as if each had
// been appended by AppendMessage, but the lines its trimming would drop again are never added.
#include <algorithm>

#include "shell/MessageWrap.h"
#include "shell/tavoCmdWindow.h"

namespace {

// The console keeps at most this many lines; past it the oldest half goes (as AppendMessage).
constexpr size_t maxConsoleLines = 1000;
constexpr size_t trimmedLines = 500;

} // namespace

size_t tavoWrappedLineCount(std::string_view text, int width) {
    size_t w = static_cast<size_t>(std::max(width, minMessageWidth));
    size_t end = text.find_last_not_of(" \t\r\n");
    size_t n = end == std::string_view::npos ? 0 : end + 1;
    if (n <= w) return 1;
    size_t room = w - (text[0] == '>' ? 2 : 3);
    return 1 + (n - (w - 1) + room - 1) / room;
}

bool tavoCmdWindow::AppendMessages(const std::vector<std::string>& messages) {
    zuTextEditor& ed = *editor;
    // How many lines the console would hold before each message, trims included; the last trim
    // decides which lines stay.
    size_t count = size_t(std::max(ed.LastLine(), 0)), added = 0;
    size_t lastTrim = messages.size(), addedBeforeTrim = 0, keptAtTrim = 0;
    std::vector<size_t> lines(messages.size());
    for (size_t i = 0; i < messages.size(); ++i) {
        if (count > maxConsoleLines) {
            count -= trimmedLines;
            lastTrim = i, addedBeforeTrim = added, keptAtTrim = count;
        }
        lines[i] = tavoWrappedLineCount(messages[i], consoleCols);
        count += lines[i];
        added += lines[i];
    }
    // Without a trim that reaches past the old lines, appending one by one costs little; so
    // does a message long enough to leave more than a full console after its trim.
    bool ok = true;
    if (lastTrim == messages.size() || keptAtTrim > addedBeforeTrim ||
        keptAtTrim > maxConsoleLines) {
        for (const std::string& m : messages)
            ok = AppendMessage(m) && ok;
        return ok;
    }
    // The console right after the last trim: the last keptAtTrim lines of the messages before
    // it, the old lines all gone.
    size_t first = lastTrim, gathered = 0;
    while (first > 0 && gathered < keptAtTrim)
        gathered += lines[--first];
    ed.state.readOnly = 0;
    ed.ResetBuffer();
    size_t skip = gathered - keptAtTrim;
    for (size_t i = first; i < lastTrim && ok; ++i)
        for (const std::string& piece : WrapMessage(messages[i], consoleCols)) {
            if (skip > 0) {
                --skip;
                continue;
            }
            if (!(ok = editor->AddLineString(piece))) break;
        }
    ed.state.readOnly = 1;
    for (size_t i = lastTrim; i < messages.size() && ok; ++i)
        ok = AppendMessage(messages[i]);
    return ok;
}
