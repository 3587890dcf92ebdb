// Reads replay files into actions and applies them to a target.
#include "zu/app/zuReplay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>

namespace {

// Turns replay text into a list of actions and plays that list on a target. A file is read whole,
// split into lines, and each line becomes keys or, after '@', a directive looked up in a table
// that also gives its argument names and ranges. Parsing finishes before the caller gets any
// action, so a mistake in the last line means nothing is handed over. Error texts grow on the way
// out: the argument's fault, then the line number, then the path.
struct Argument {
    const char* name;
    long long min, max;
};

// A row needs required <= count <= 3, because args and the action's a, b and c have three places.
// When takesFile is set, the two counts and args are not consulted.
struct Directive {
    const char* name;
    zuReplayAction::Kind kind;
    int required;   // arguments that must be there
    int count;      // arguments allowed; a missing optional one takes the value 1
    bool takesFile; // the rest of the line is a file name
    Argument args[3];
};

// Upper bound for arguments that PlayOne narrows to int, so that the cast loses nothing.
constexpr long long intMax = INT_MAX;
const Argument x{"X", 0, intMax}, y{"Y", 0, intMax}, button{"BUTTON", 1, 3};
const Argument row{"ROW", 0, intMax}, col{"COL", 0, intMax};
const Argument line{"LINE", 1, intMax}, column{"COL", 1, intMax};

const Directive directives[] = {
    {"wait", zuReplayAction::Wait, 1, 1, false, {{"MS", 0, LLONG_MAX}}},
    {"click", zuReplayAction::Click, 2, 3, false, {x, y, button}},
    {"rclick", zuReplayAction::RightClick, 2, 2, false, {x, y}},
    {"cell", zuReplayAction::Cell, 2, 3, false, {row, col, button}},
    {"cursor", zuReplayAction::Cursor, 2, 2, false, {line, column}},
    {"menu", zuReplayAction::Menu, 1, 1, false, {{"ID", 0, intMax}}},
    {"emulation", zuReplayAction::Emulation, 1, 1, false, {{"N", 0, 2}}},
    {"dump", zuReplayAction::Dump, 0, 0, true, {}},
    {"screenshot", zuReplayAction::Screenshot, 0, 0, true, {}},
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Runs of blanks separate words and never yield empty ones: " 10  20 " gives "10" and "20".
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        size_t start = i;
        while (i < text.size() && !IsBlank(text[i]))
            ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Only the ends are cut, so a file name may contain blanks.
std::string Trimmed(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Reads one numeric argument; false with error set when it is not a whole number in range.
bool Number(const std::string& word, const Directive& d, const Argument& arg, long long& value,
            std::string& error) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    std::string what = std::string("@") + d.name + " " + arg.name;
    // The whole word must be used up: "12x" stops at the 'x' and "+5" is not accepted at all. A
    // number too big for long long still ends at the word's end, so it passes on to the range
    // test.
    if (ec == std::errc::invalid_argument || ptr != end)
        return error = what + " is not a whole number: '" + word + "'", false;
    // On overflow from_chars leaves value as it was, which could lie within the range, so the
    // error code has to be tested as well.
    if (ec == std::errc::result_out_of_range || value < arg.min || value > arg.max) {
        // A limit that is just the type's maximum is shown as open: LINE reads "1 or more", BUTTON
        // reads "1..3".
        std::string range = arg.max == LLONG_MAX || arg.max == intMax
                                ? std::to_string(arg.min) + " or more"
                                : std::to_string(arg.min) + ".." + std::to_string(arg.max);
        return error = what + " is out of range (" + range + "): " + word, false;
    }
    return true;
}

// Needs action.kind set beforehand, since the check on the ending depends on it.
bool FileArgument(const Directive& d, const std::string& rest, zuReplayAction& action,
                  std::string& error) {
    action.file = Trimmed(rest);
    if (action.file.empty()) return error = std::string("@") + d.name + " needs a FILE", false;
    // At least five characters, so ".png" alone is refused and size() - 4 cannot wrap below zero.
    // The comparison is case-sensitive.
    if (action.kind == zuReplayAction::Screenshot &&
        (action.file.size() < 5 || action.file.compare(action.file.size() - 4, 4, ".png") != 0))
        return error = "@screenshot needs a file name ending in .png: '" + action.file + "'", false;
    return true;
}

bool NumberArguments(const Directive& d, const std::string& rest, zuReplayAction& action,
                     std::string& error) {
    std::vector<std::string> words = Words(rest);
    // The number of words given is also the index of the first missing one: "@click 5" has one
    // word, so args[1] names "Y".
    if (static_cast<int>(words.size()) < d.required)
        return error = std::string("@") + d.name + " needs " + d.args[words.size()].name, false;
    if (static_cast<int>(words.size()) > d.count)
        return error = std::string("@") + d.name + " takes at most " + std::to_string(d.count) +
                       (d.count == 1 ? " argument" : " arguments"),
               false;
    long long* values[] = {&action.a, &action.b, &action.c};
    // Each place starts as 1 and is overwritten when its word exists, so "@click 10 20" gives a =
    // 10, b = 20, c = 1. Places beyond count keep the action's 0.
    for (int i = 0; i < d.count; ++i) {
        *values[i] = 1;
        if (i < static_cast<int>(words.size()) &&
            !Number(words[i], d, d.args[i], *values[i], error))
            return false;
    }
    return true;
}

// One line after its '@'.
bool ParseDirective(const std::string& body, zuReplayAction& action, std::string& error) {
    // The name runs up to the first blank, so "@ click" has an empty name and is refused.
    size_t nameEnd = 0;
    while (nameEnd < body.size() && !IsBlank(body[nameEnd]))
        ++nameEnd;
    std::string name = body.substr(0, nameEnd);
    if (name.empty()) return error = "a directive name must follow '@'", false;
    for (const Directive& d : directives) {
        if (name != d.name) continue;
        action.kind = d.kind;
        // Still starts with the blank after the name; both argument readers drop it.
        std::string rest = body.substr(nameEnd);
        return d.takesFile ? FileArgument(d, rest, action, error)
                           : NumberArguments(d, rest, action, error);
    }
    // A long word is shown cut, so that the message stays one readable line.
    constexpr size_t shownName = 64;
    if (name.size() > shownName) name = name.substr(0, shownName) + "...";
    return error = "unknown directive '@" + name + "'", false;
}

// One line without its line end; false with error set on bad input, true with keep false for
// lines that give no action.
bool ParseLine(const std::string& line, zuReplayAction& action, bool& keep, std::string& error) {
    // Only the first character decides. An indented '#' or '@' is typed as keys, and so is a line
    // of blanks. The line end itself types nothing: Enter has to be written as <CR>.
    keep = !line.empty() && line[0] != '#';
    if (!keep) return true;
    if (line[0] == '@') return ParseDirective(line.substr(1), action, error);
    std::string bad;
    if (zuParseKeys(line, action.keys, &bad)) return true;
    return error = "unknown key name in '" + bad + "'", false;
}

} // namespace

bool zuReadReplay(const std::string& text, std::vector<zuReplayAction>& out, std::string& error) {
    // Each line takes at least one character, so this bound also keeps lineNumber from
    // overflowing.
    if (text.size() > static_cast<size_t>(INT_MAX))
        return error = "the replay text is too large", false;
    std::vector<zuReplayAction> actions;
    int lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Drops one CR before the line end: in "a\r\n" end is 2 and stop is 1, leaving "a".
        size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
        // Counts comments and empty lines too, so that messages match the file's own numbering.
        ++lineNumber;
        zuReplayAction action;
        action.line = lineNumber;
        bool keep = false;
        std::string why;
        if (!ParseLine(text.substr(start, stop - start), action, keep, why))
            return error = "line " + std::to_string(lineNumber) + ": " + why, false;
        if (keep) actions.push_back(std::move(action));
        // Without a final LF this goes one past the size, which ends the loop; after a final LF no
        // extra empty line is read.
        start = end + 1;
    }
    // Replaced only once every line has parsed, so a failure leaves the caller's list intact.
    out = std::move(actions);
    return true;
}

namespace {

// Reads a whole regular file of at most zuMaxReplayFileSize bytes.
bool ReadSmallFile(const std::string& path, std::string& text, std::string& error) {
    // Without O_NONBLOCK opening a FIFO would wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return error = "cannot open " + path + ": " + std::strerror(errno), false;
    struct stat st;
    // Asks the open descriptor instead of the path, so the checks apply to the very file that is
    // read.
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok)
        error = "cannot read " + path + ": " + std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        ok = false, error = path + " is not a regular file";
    else if (st.st_size > zuMaxReplayFileSize)
        ok = false, error = path + " is larger than 16 MB";
    char buffer[65536];
    while (ok) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        // The message is built before close, which may change errno.
        if (n < 0) ok = false, error = "cannot read " + path + ": " + std::strerror(errno);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // The file may have grown since it was measured.
        if (static_cast<long long>(text.size()) > zuMaxReplayFileSize)
            ok = false, error = path + " is larger than 16 MB";
    }
    ::close(fd);
    return ok;
}

} // namespace

bool zuReadReplayFile(const std::string& path, std::vector<zuReplayAction>& out,
                      std::string& error) {
    std::string text;
    if (!ReadSmallFile(path, text, error)) return false;
    if (zuReadReplay(text, out, error)) return true;
    // Only parse errors get the path here; those of ReadSmallFile already contain it.
    error = path + ": " + error;
    return false;
}

zuReplayTarget::~zuReplayTarget() = default;

namespace {

// Parsed arguments fit an int except for a wait, which is why Wait receives a.a itself and not x.
void PlayOne(const zuReplayAction& a, zuReplayTarget& target) {
    int x = static_cast<int>(a.a), y = static_cast<int>(a.b), z = static_cast<int>(a.c);
    switch (a.kind) {
    case zuReplayAction::Keys:
        // The keys of a line follow each other directly: "ab<CR>" makes three Key calls before the
        // single AfterItem.
        for (const zuKeyStroke& k : a.keys)
            target.Key(k);
        break;
    case zuReplayAction::Wait:
        target.Wait(a.a);
        break;
    case zuReplayAction::Click:
        target.Click(x, y, z);
        break;
    case zuReplayAction::RightClick:
        target.RightClick(x, y);
        break;
    case zuReplayAction::Cell:
        target.Cell(x, y, z);
        break;
    case zuReplayAction::Cursor:
        target.Cursor(x, y);
        break;
    case zuReplayAction::Menu:
        target.Menu(x);
        break;
    case zuReplayAction::Dump:
        target.Dump(a.file);
        break;
    case zuReplayAction::Screenshot:
        target.Screenshot(a.file);
        break;
    case zuReplayAction::Emulation:
        target.Emulation(x);
        break;
    }
}

} // namespace

// The target's calls return nothing, so no action can report a failure here to stop the ones after
// it.
void zuPlayReplay(const std::vector<zuReplayAction>& actions, zuReplayTarget& target) {
    for (const zuReplayAction& a : actions) {
        PlayOne(a, target);
        target.AfterItem();
    }
}
