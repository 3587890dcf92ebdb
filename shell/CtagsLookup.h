// Generating the tags file with ctags, and looking names up in it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ToolHost.h"

struct tavoPrefs;

// The options the tags file is written with: line numbers (the form the look-up reads), into
// "tags", through the folders named, with C and C++ prototypes and extern declarations too.
extern const char* const ctagsOptions;

// The ctags arguments: the open C/C++ project's when it has some, else the preference.
std::string CtagsArguments(const tavoPrefs& prefs, const std::string& projectArgs);
// The words ctags is started with for these arguments, matched in folder.
std::vector<std::string> CtagsCommand(const std::string& args, const std::string& folder);

// The kind name shown for a kind letter in a window of the language code (1 C/C++, 3 Java;
// any other shows the letter).
std::string TagKindName(char letter, int language);

// The console line for one line of a tags file when it defines word: "  ! file:line:", then,
// when the line has a kind, a TAB, the kind's name and the line's further fields. Empty for a
// line that does not define the word or does not have the form name TAB file TAB number;"
std::optional<std::string> TagMessage(std::string_view line, std::string_view word, int language);
// Every definition of word in a tags file's text, in file order.
std::vector<std::string> TagMessages(std::string_view tagsText, std::string_view word,
                                     int language);

// Lists every definition of word from the host folder's "tags" on the console, in the gcc
// message form, for a window of the language code. An empty word or one starting with a blank
// does nothing.
void LookupTag(const std::string& word, int language, ToolHost& host);
