// Reading gdb's stop annotations and jdb's stop lines; the names of sources in debugger
// commands.
#include "process/DebuggerOutput.h"

#include <cctype>

#include <fstream>

#include "process/BuildPaths.h"
#include "process/JavaClassAt.h"
#include "process/JavaSource.h"

namespace {

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// A line number of at most nine digits, so that no text can overflow it; 0 when there is none.
int lineNumber(std::string_view digits) {
    if (!allDigits(digits) || digits.size() > 9) return 0;
    int n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

// The part of a jdb stop line after the thread, which comes in quotes in jdb 17 and may hold
// commas in its name.
std::string_view afterThread(std::string_view rest) {
    size_t comma;
    if (!rest.empty() && rest[0] == '"') {
        size_t close = rest.find('"', 1);
        if (close == std::string_view::npos) return {};
        comma = rest.find(',', close);
    } else {
        comma = rest.find(',');
    }
    if (comma == std::string_view::npos) return {};
    rest.remove_prefix(comma + 1);
    while (!rest.empty() && rest[0] == ' ')
        rest.remove_prefix(1);
    return rest;
}

// "1,203" -> 1203; the digits end at a blank or the end.
int groupedNumber(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c == ',') continue;
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        digits += c;
    }
    return lineNumber(digits);
}

// A source's text for finding the class around a line; a file too big for a source is not read.
std::string sourceText(const std::string& path) {
    constexpr std::streamoff limit = 64 << 20;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || size > limit) return {};
    std::string text(static_cast<size_t>(size), '\0');
    in.seekg(0);
    in.read(text.data(), size);
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

} // namespace

DebuggerKind debuggerKindOf(std::string_view command) {
    size_t start = command.find_first_not_of(" \t");
    if (start == std::string_view::npos) return debuggerUnsupported;
    command.remove_prefix(start);
    std::string name =
        buildpaths::nameOf(std::string(command.substr(0, command.find_first_of(" \t"))));
    if (name.find("gdb") != std::string::npos) return debuggerGdb;
    if (name == "jdb" || name.find("appletviewer") != std::string::npos) return debuggerJdb;
    return debuggerUnsupported;
}

bool parseGdbStop(std::string_view text, DebugStop& stop) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    // The last four fields, from the end: address, position word, character, line.
    std::string_view fields[4];
    for (auto& field : fields) {
        size_t colon = text.rfind(':');
        if (colon == std::string_view::npos) return false;
        field = text.substr(colon + 1);
        text = text.substr(0, colon);
    }
    std::string_view address = fields[0], word = fields[1];
    if (!address.starts_with("0x") || word.empty() || !allDigits(fields[2])) return false;
    for (char c : word)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    int line = lineNumber(fields[3]);
    if (line < 1 || text.empty()) return false;
    stop.file = std::string(text);
    stop.line = line;
    stop.className.clear();
    return true;
}

bool parseJdbStop(std::string_view line, DebugStop& stop) {
    std::string_view rest;
    for (std::string_view head : {"Breakpoint hit: ", "Step completed: "})
        if (line.starts_with(head)) rest = line.substr(head.size());
    // A stop after breakpoints that could not be set comes without a head.
    if (line.starts_with("\"thread=")) rest = line;
    if (rest.empty()) return false;
    rest = afterThread(rest);
    // The method as jdb names it: the class, a '.', the method, "()".
    size_t paren = rest.find('(');
    if (paren == std::string_view::npos) return false;
    std::string_view method = rest.substr(0, paren);
    size_t dot = method.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    std::string_view className = method.substr(0, dot);
    std::string_view outer = className.substr(0, className.find('$'));
    std::string file(outer);
    for (char& c : file)
        if (c == '.') c = '/';
    stop.file = file + ".java";
    stop.className = std::string(className);
    stop.line = 1;
    size_t at = rest.find("line=", paren);
    if (at != std::string_view::npos) {
        int n = groupedNumber(rest.substr(at + 5));
        if (n > 0) stop.line = n;
    }
    return true;
}

std::string jdbShortName(std::string_view name) {
    if (name.size() >= 5 && name[name.size() - 5] == '.') name.remove_suffix(5);
    return std::string(name);
}

std::string jdbClassFor(const std::string& path, int line) {
    std::string text = sourceText(path);
    std::string name = javaClassAtLine(text, line);
    if (name.empty()) name = jdbShortName(buildpaths::nameOf(path));
    std::string package = javaPackageIn(text);
    return package.empty() ? name : package + "." + name;
}

bool debuggerTextSafe(std::string_view text) {
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) return false;
    }
    return true;
}

std::string breakpointText(DebuggerKind kind, bool set, const std::string& file, int line) {
    std::string name = buildpaths::nameOf(file);
    if (name.empty() || !debuggerTextSafe(file) || kind == debuggerUnsupported) return {};
    if (kind == debuggerJdb) name = jdbClassFor(file, line);
    const char* verb = !set ? "clear " : kind == debuggerGdb ? "break " : "stop at ";
    return verb + name + ":" + std::to_string(line) + "\n";
}
