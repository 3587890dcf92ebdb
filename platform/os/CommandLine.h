// The one splitter that turns a command line into the words a program is started with.
#pragma once
#include <string>
#include <vector>

namespace plat {

// Splits on blanks and tabs; double quotes group blanks into a word and are dropped ("" is an
// empty word). Inside double quotes a backslash keeps a following '"' or '\'; any other
// backslash stays as it is. An argument word holding '*', '?' or '[' outside quotes is replaced
// by the names it matches, sorted, and kept as it is when nothing matches; what stands inside
// quotes is matched literally. Relative patterns are matched in `folder` (the IDE's working
// folder when empty). The first word, the program, is never expanded.
std::vector<std::string> splitCommandLine(const std::string& line,
                                          const std::string& folder = std::string());

// The word as it must stand in a command line to come back whole from splitCommandLine, never
// globbed: in double quotes, with '"' and '\' behind a backslash, when it is empty or holds a
// blank, a tab, a quote or a wildcard. Backslashes alone need no quotes: outside them they are
// ordinary characters.
std::string quoteWord(const std::string& word);

} // namespace plat
