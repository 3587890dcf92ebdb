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

// What in a name stops a makefile from naming it ("a blank", "':'", ...), or "" when nothing.
// allowColon lets a ':' pass: in a Borland project, whose paths hold drive letters, and in
// names that stand in no rule.
std::string badNameReason(const std::string& name, bool allowColon);

} // namespace makenames
