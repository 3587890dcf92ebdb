// How project names are turned into makefile text: objects, escapes, switches, checks.
#pragma once
#include <string>

class StringSlots;

namespace makenames {

// The entry without a leading '='.
std::string skipLeadingEquals(const std::string& source);
// The file-name part of the source with its last extension replaced by ext (appended when it
// has none). In a Borland project a resource script (".rc" in any case) gives ".res".
std::string objectNameFor(const std::string& source, const std::string& ext, bool borland);
// The extension after the last '.' of the file-name part, or "" when there is none.
std::string extensionOf(const std::string& name);
// A resource script: its extension is "rc" in any letter case.
bool isResource(const std::string& source);
// A C source in a "g++" project, which is compiled by gcc: its own extension is ".c".
bool isCSourceUnderGpp(const std::string& source, const std::string& compilerName);
// A target built by ar: its extension is ".a" or ".lib" in any letter case.
bool isLibraryTarget(const std::string& target);

// Every '/' becomes '\'.
std::string toBackslashes(const std::string& text);
// Wraps a text that holds a blank in double quotes.
std::string quoteIfBlank(const std::string& text);
// Every backslash followed by 't' becomes a TAB, so users can type recipe lines.
std::string expandTabs(const std::string& line);
// A file name as GNU make reads it literally: '#' as "\#" and '$' as "$$".
std::string escapeName(const std::string& name);
// A folder as GNU make reads it: '#' as "\#"; a '$' stays, since $(HOMEZU) and the like are
// meant to be expanded.
std::string escapeComment(const std::string& text);
// The -l switches of the libraries, separated by blanks: "libZu" links as -lZu, "glu32" as
// -lglu32, and a file name with an extension such as libm.a as -l:libm.a.
std::string libraryLinkSwitches(const StringSlots& libraryFiles);

// What a name may hold beyond letters, digits, ". _ - + , @ ~ /" and the bytes 128-255, which
// make and the shell that runs its recipes both read as they are.
struct NameRules {
    // A ':': in a Borland project, whose paths hold drive letters, and in names that stand in
    // no rule.
    bool allowColon = false;
    // A '\': the separator of a Borland project, whose make runs no POSIX shell.
    bool allowBackslash = false;
    // Make variable references "$(NAME)", in folders such as "$(HOMEZU)/include", which are
    // meant to be expanded (their values are names checked in turn).
    bool allowVariables = false;
};
// The rules the makefile writer applies to a name: whether it stands in a rule's targets or
// prerequisites (where a ':' would end it) and whether it is a folder (which may name make
// variables such as $(HOMEZU)).
NameRules writerRules(bool borland, bool inRule, bool folder);
// What in a name stops a makefile from naming it as that one file ("a blank", "'$'", ...), or
// "" when nothing does.
std::string badNameReason(const std::string& name, const NameRules& rules);
// The same with only a ':' allowed, or not.
std::string badNameReason(const std::string& name, bool allowColon);
// The name as make keeps it: without the "./" in front, which make drops.
std::string makeKeeps(const std::string& name);
// Whether a program given the name as make keeps it would take it for an option.
bool startsLikeOption(const std::string& name);
// Such a name as "./name", which no program takes for an option; other names as they are.
std::string asWord(const std::string& name);

} // namespace makenames
