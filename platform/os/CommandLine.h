// The one splitter that turns a command line into the words a program is started with.
#pragma once
#include <string>
#include <vector>

namespace plat {

// Splits on blanks and tabs; double quotes group blanks into a word and are dropped ("" is an
// empty word). There is no other escape, so backslashes stay as they are. An argument word
// holding '*', '?' or '[' outside quotes is replaced by the names it matches, sorted, and kept
// as it is when nothing matches; relative patterns are matched in `folder` (the IDE's working
// folder when empty). The first word, the program, is never expanded.
std::vector<std::string> splitCommandLine(const std::string& line,
                                          const std::string& folder = std::string());

// The word as it must stand in a command line to come back whole from splitCommandLine:
// in double quotes when it holds a blank or a tab, or is empty.
std::string quoteWord(const std::string& word);

} // namespace plat
