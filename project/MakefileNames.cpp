// Makefile names: objects, escapes, switches and the characters a makefile cannot hold.
#include "project/MakefileNames.h"

#include <cctype>
#include <cstring>

#include "project/StringSlots.h"

namespace makenames {

namespace {

// Both separators count in either make dialect: "src\a/b.c" gives "b.c". A path that ends in a
// separator gives an empty name.
std::string fileNamePart(const std::string& path) {
    size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower() is undefined for negative values,
    // which a plain char above 127 may have.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Inserted text is not scanned again, so '$' can safely become "$$" without growing further.
std::string replaceAll(const std::string& text, char what, const char* with) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c == what)
            out += with;
        else
            out += c;
    return out;
}

} // namespace

// Only one '=' is removed: "==a.c" gives "=a.c".
std::string skipLeadingEquals(const std::string& source) {
    return !source.empty() && source[0] == '=' ? source.substr(1) : source;
}

std::string extensionOf(const std::string& name) {
    std::string base = fileNamePart(name);
    // Searching only the file-name part keeps a dot in a folder from counting: "v1.2/readme" has
    // no extension.
    size_t dot = base.rfind('.');
    return dot == std::string::npos ? std::string() : base.substr(dot + 1);
}

// The folder is dropped and only the last extension replaced: "=src/a.b.cpp" with ".o" gives
// "a.b.o". Sources of the same name in different folders therefore share one object name.
std::string objectNameFor(const std::string& source, const std::string& ext, bool borland) {
    std::string base = fileNamePart(skipLeadingEquals(source));
    size_t dot = base.rfind('.');
    std::string stem = dot == std::string::npos ? base : base.substr(0, dot);
    return stem + (borland && isResource(source) ? std::string(".res") : ext);
}

bool isResource(const std::string& source) {
    return lower(extensionOf(source)) == "rc";
}

bool isCSourceUnderGpp(const std::string& source, const std::string& compilerName) {
    // Linux's gcc takes ".C" for C++, so only ".c" is a C source.
    return compilerName == "g++" && extensionOf(source) == "c";
}

bool isLibraryTarget(const std::string& target) {
    std::string ext = lower(extensionOf(target));
    return ext == "a" || ext == "lib";
}

std::string toBackslashes(const std::string& text) {
    return replaceAll(text, '/', "\\");
}

std::string quoteIfBlank(const std::string& text) {
    return text.find(' ') == std::string::npos ? text : "\"" + text + "\"";
}

std::string expandTabs(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        // The bound on i + 1 lets a backslash at the very end through as it is. There is no escape
        // for the pair itself: a backslash before "\t" is copied and the TAB still follows.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 't') {
            out += '\t';
            ++i;
        } else {
            out += line[i];
        }
    }
    return out;
}

std::string escapeName(const std::string& name) {
    // The two replacements do not touch each other's output, so "a#$b" becomes "a\#$$b".
    return replaceAll(escapeComment(name), '$', "$$");
}

std::string escapeComment(const std::string& text) {
    return replaceAll(text, '#', "\\#");
}

std::string libraryLinkSwitches(const StringSlots& libraryFiles) {
    std::string out;
    for (const std::string& entry : libraryFiles.items()) {
        // The folder of an entry is dropped, so the linker has to find the library through its
        // search folders.
        std::string name = fileNamePart(entry);
        if (!out.empty()) out += ' ';
        // The dot is tested before the "lib" prefix, because -l: wants the exact file name:
        // "libm.a" must keep its "lib". The size test below keeps a library named just "lib" from
        // becoming a bare "-l".
        if (name.find('.') != std::string::npos)
            out += "-l:" + name;
        else if (name.size() > 3 && name.compare(0, 3, "lib") == 0)
            out += "-l" + name.substr(3);
        else
            out += "-l" + name;
    }
    return out;
}

namespace {

// Characters that make and the shell of its recipes both take as they are, anywhere in a word.
bool isPlainNameChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c >= 0x80 || std::strchr("._-+,@~/", c) != nullptr;
}

std::string describe(unsigned char c) {
    // The TAB has to be caught here, before the control character test that would also match it.
    if (c == ' ' || c == '\t') return "a blank";
    if (c < 0x20 || c == 0x7f) return "a control character";
    if (c == '"' || c == '\'') return "a quote";
    if (c == '`') return "a backquote";
    return std::string("'") + static_cast<char>(c) + "'";
}

// The length of a make variable reference "$(NAME)" at i, or 0 when none stands there.
size_t variableAt(const std::string& name, size_t i) {
    // For "$(HOMEZU)/include" at 0, j stops at 8 on the ')' and the length is 9. An empty "$()" or
    // a reference that is not closed gives 0.
    if (name.compare(i, 2, "$(") != 0) return 0;
    size_t j = i + 2;
    while (j < name.size() && (std::isalnum(static_cast<unsigned char>(name[j])) || name[j] == '_'))
        ++j;
    return j > i + 2 && j < name.size() && name[j] == ')' ? j + 1 - i : 0;
}

} // namespace

// Reports the first offending character only. An empty name has none and gives "", so callers must
// check for emptiness themselves.
std::string badNameReason(const std::string& name, const NameRules& rules) {
    // The shell would read a home folder there, in $< and $@ as make hands them over.
    if (makeKeeps(name).starts_with('~')) return "a '~' at its start";
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (rules.allowVariables) {
            if (size_t n = variableAt(name, i)) {
                // The loop's own ++i adds the last step: a reference of 9 characters at 0 sets i
                // to 8, and the scan resumes at 9.
                i += n - 1;
                continue;
            }
        }
        if (isPlainNameChar(c) || (c == ':' && rules.allowColon) ||
            (c == '\\' && rules.allowBackslash))
            continue;
        return describe(c);
    }
    return "";
}

NameRules writerRules(bool borland, bool inRule, bool folder) {
    // The values follow the field order of NameRules: colon, backslash, variables. Outside
    // Borland, a ':' passes only where the name stands in no rule.
    return NameRules{borland || !inRule, borland, folder};
}

std::string badNameReason(const std::string& name, bool allowColon) {
    return badNameReason(name, NameRules{allowColon, false, false});
}

std::string makeKeeps(const std::string& name) {
    size_t from = 0;
    // Repeated prefixes and extra slashes go as well: ".//./a" gives "a". "../a" is left alone, as
    // its first two characters are "..".
    while (name.compare(from, 2, "./") == 0) {
        from += 2;
        while (from < name.size() && name[from] == '/')
            ++from;
    }
    return name.substr(from);
}

bool startsLikeOption(const std::string& name) {
    // Tested on the name as make keeps it, because "./-x.c" reaches the program as "-x.c".
    return makeKeeps(name).starts_with('-');
}

std::string asWord(const std::string& name) {
    // The prefix is put on the stripped name, so "-x.c" and ".//-x.c" both give "./-x.c".
    return startsLikeOption(name) ? "./" + makeKeeps(name) : name;
}

} // namespace makenames
