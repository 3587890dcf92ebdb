// The demo's record of the input it receives, one line an event, for the X11 smoke test.
#pragma once

#include <string>
#include <string_view>

namespace demo {

// Opens the log file (empty: no log); false when it cannot be written.
bool openLog(const std::string& path);
// Writes one line and flushes it, so a reader sees it at once.
void logLine(std::string_view line);
// Bytes as they are for printable ASCII, \xHH for the others (and for the backslash).
std::string escaped(std::string_view bytes);

} // namespace demo
