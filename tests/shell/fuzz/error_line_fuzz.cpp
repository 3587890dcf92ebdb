// Feeds arbitrary console lines to the compiler-message parser and the message wrapping. Neither
// may crash or hang; a place found must come from the line, and wrapping loses nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "shell/ErrorLine.h"
#include "shell/MessageWrap.h"

namespace {

// Aborting is what makes the fuzzer keep the input as a failure; a message and a plain return
// would pass unnoticed.
void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "error line fuzz: %s\n", what);
    std::abort();
}

void fuzzParse(std::string_view line, int fileType) {
    ErrorLocation loc;
    if (!ParseErrorLine(line, fileType, loc)) return;
    require(!loc.file.empty(), "an empty file name");
    require(line.find(loc.file) != std::string_view::npos, "a file name not in the line");
    // The raw line doubles as the makefile's path, so the folder part is arbitrary as well.
    std::string full = ErrorFileName(line, loc.file);
    // Only the part after the last separator is compared, because separators before it may be
    // rewritten. An empty result is allowed: it is the refusal of a name that is too long.
    require(full.empty() || full.ends_with(loc.file.substr(loc.file.find_last_of("/\\") + 1)),
            "a full name that lost the file");
}

void fuzzWrap(std::string_view text, int width) {
    std::vector<std::string> lines = WrapMessage(text, width);
    size_t w = static_cast<size_t>(std::max(width, minMessageWidth));
    std::string joined = lines.at(0);
    for (size_t i = 1; i < lines.size(); ++i) {
        require(lines[i].size() <= w, "a continuation wider than the console");
        // A continuation starts with "+ " or with a lead of three characters, which is not part of
        // the message.
        joined += lines[i].substr(lines[i].starts_with("+ ") ? 2 : 3);
    }
    require(lines.size() == 1 || lines[0].size() == w - 1, "a first piece of the wrong width");
    size_t end = text.find_last_not_of(" \t\r\n");
    require(joined == text.substr(0, end == std::string_view::npos ? 0 : end + 1),
            "wrapping lost or repeated text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzzParse(text, data[0] & 1 ? borlandMessages : 5);
    // Byte values 0 to 255 give widths from -16 to 239, so zero and negative widths are tried too.
    fuzzWrap(text, static_cast<int>(data[0]) - 16);
    return 0;
}
