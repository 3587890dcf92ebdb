// A generator of large, deterministic C sources for the benchmarks.
#pragma once
#include <string>

namespace bench {

// The token that stands once on every tenth line (lines 5, 15, 25, ...) and nowhere else, so
// that replacing it in a text of a million lines makes 100,000 replacements.
inline constexpr const char* markedToken = "counter_x";
// What the benchmarks replace the token with; it never occurs in a fresh text either.
inline constexpr const char* otherToken = "counter_y";
// Patterns that never occur in the text, in either case. The second starts with a letter that
// C is full of, so that a search must look closely at many places.
inline constexpr const char* absentPattern = "zqxjv_absent";
inline constexpr const char* absentCommonStart = "end_zqxjv";
// An absent pattern that starts with the text's most frequent byte, the blank.
inline constexpr const char* absentBlankStart = " zqxjv";

struct CSourceStats {
    long long bytes = 0;
    int lines = 0;
    int tokens = 0;  // occurrences of markedToken
    bool ok = false; // written whole, with the token where it belongs and no absent pattern
};

// How many lines of a text of `lines` lines carry the token.
int MarkedLines(int lines);

// Writes `lines` lines of C (functions, comments, braces, tab and blank indentation, lines of
// about 60 characters on average) to path. The same count always gives the same bytes.
CSourceStats WriteCSource(const std::string& path, int lines);

} // namespace bench
