// Reading a file name and line number out of a compiler message in the console.
#include "shell/ErrorLine.h"

#include <algorithm>
#include <climits>

namespace {

// Program output in the console starts with "  ! " when it may name a place in a file; the
// make runner puts "> " before the lines that hold no ": ".
constexpr std::string_view markedPrefix = "  ! ";
constexpr std::string_view plainPrefix = "> ";
constexpr size_t maxPathLength = PATH_MAX - 1;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An optional '-', then the digits up to the first other character, clamped to the int range;
// no digits gives 0.
int LineNumber(std::string_view text) {
    size_t i = 0;
    bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    long long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) value = INT_MAX + 1LL;
    }
    if (negative) return value > INT_MAX ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// A file written from the folder it is in: "./a.c", or ".\a.c" from a Windows compiler.
std::string_view DropDotFolder(std::string_view name) {
    if (name.size() >= 2 && name[0] == '.' && (name[1] == '/' || name[1] == '\\'))
        name.remove_prefix(2);
    return name;
}

// gcc names the files that included the one a message is about on lines of their own:
// "In file included from a.h:1," and then "                 from w.c:2:". The place is what
// follows "from". Empty when the text is not such a line.
std::string_view IncludedFrom(std::string_view text) {
    constexpr std::string_view first = "In file included from ";
    constexpr std::string_view next = "from ";
    if (text.starts_with(first)) return text.substr(first.size());
    size_t blanks = text.find_first_not_of(' ');
    if (blanks == 0 || blanks == std::string_view::npos) return {};
    text.remove_prefix(blanks);
    return text.starts_with(next) ? text.substr(next.size()) : std::string_view();
}

// Where the file name of "file:line:column: text" ends: at the first ':' followed by a digit,
// so that a name holding a ':' (a Windows drive, for one) stays whole; but when ": " comes
// first the message names no line ("w.c: In function 'main':") and the name ends there.
size_t FileNameEnd(std::string_view text) {
    size_t first = text.find(':');
    for (size_t i = first; i != std::string_view::npos && i + 1 < text.size();
         i = text.find(':', i + 1)) {
        if (IsDigit(text[i + 1])) return i;
        if (text[i + 1] == ' ') break;
    }
    return first;
}

// What follows "file:" when no line number does: gcc's "file: In function ...:" and
// "file: At top level:" lines (and the other " In " lines) name the file alone; so do the
// linker's "l.c:(.text+0x5): undefined reference". Any other "word: text" is a program talking
// about itself ("cc1: fatal error: ...", "/usr/bin/ld: ...", javac's "Note: ..."), not a place.
bool NamesFileAlone(std::string_view rest) {
    if (rest.empty()) return false;
    if (rest[0] != ' ') return true;
    return rest.starts_with(" In ") || rest.starts_with(" At ");
}

bool ParseGccForm(std::string_view text, bool marked, ErrorLocation& out) {
    std::string_view included = IncludedFrom(text);
    if (!included.empty())
        text = included;
    else if (!marked)
        return false;
    text = DropDotFolder(text);
    size_t colon = FileNameEnd(text);
    if (colon == std::string_view::npos || colon == 0) return false;
    // A name never starts with a blank: such lines are javac's "  symbol: ..." notes and the
    // source lines gcc quotes under a message ("    7 |     return missing: 1;").
    if (text[0] == ' ' || text[0] == '\t') return false;
    std::string_view rest = text.substr(colon + 1);
    bool numbered = !rest.empty() &&
                    (IsDigit(rest[0]) || (rest.size() > 1 && rest[0] == '-' && IsDigit(rest[1])));
    if (!numbered && !NamesFileAlone(rest)) return false;
    out.file.assign(text.substr(0, colon));
    out.line = numbered ? LineNumber(rest) : 0;
    return true;
}

// "Error E2451 hello.cpp 12: Undefined symbol 'x'": the line number is the word before the first
// ": ", the file name the word before that.
bool ParseBorlandForm(std::string_view text, ErrorLocation& out) {
    size_t colon = text.find(": ");
    if (colon == std::string_view::npos || colon == 0) return false;
    size_t numberBlank = text.rfind(' ', colon - 1);
    if (numberBlank == std::string_view::npos || numberBlank == 0) return false;
    size_t fileBlank = text.rfind(' ', numberBlank - 1);
    size_t fileStart = fileBlank == std::string_view::npos ? 0 : fileBlank + 1;
    std::string_view file = DropDotFolder(text.substr(fileStart, numberBlank - fileStart));
    if (file.empty()) return false;
    out.file.assign(file);
    out.line = LineNumber(text.substr(numberBlank + 1, colon - numberBlank - 1));
    return true;
}

} // namespace

bool ParseErrorLine(std::string_view line, int fileType, ErrorLocation& out) {
    bool marked = line.size() > 2 && line[2] == '!';
    if (!marked && !line.starts_with(plainPrefix)) return false;
    std::string_view text =
        line.substr(marked ? std::min(line.size(), markedPrefix.size()) : plainPrefix.size());
    if (fileType == borlandMessages) return marked && ParseBorlandForm(text, out);
    return ParseGccForm(text, marked, out);
}

std::string ErrorFileName(std::string_view makefileName, std::string_view file) {
    if (file.empty()) return {};
    std::string name(file);
    for (char& c : name)
        if (c == '\\') c = '/';
    std::string full;
    if (name[0] != '/') {
        size_t slash = makefileName.rfind('/');
        if (slash != std::string_view::npos) full.assign(makefileName.substr(0, slash + 1));
    }
    if (full.size() + name.size() > maxPathLength) return {};
    return full + name;
}
