// The preferences file: where it lives, and reading and writing its key=value lines.
#include "shell/PrefsStore.h"

#include "platform/os/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

// The folder under which the IDE keeps its settings; empty when the environment names none. A
// relative folder is passed over: it would move whenever the working directory does.
std::string ConfigFolder() {
    // The order is the precedence: the first variable with an absolute value wins, and HOME is
    // asked only when neither has one.
    for (const char* var : {"APPDATA", "XDG_CONFIG_HOME"}) {
        const char* value = std::getenv(var);
        if (value && *value == '/') return value;
    }
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.config";
    return {};
}

// Makes every missing folder on the way to the file at path; an existing one is no error.
bool MakeParentFolders(const std::string& path, int& err) {
    // The search starts at 1 to skip the root's own slash. Each pass makes the path up to the next
    // slash, parents first, and what follows the last slash, the file name, is never made. For
    // /home/u/.config the folders tried are /home and /home/u.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            err = errno;
            return false;
        }
    }
    return true;
}

// The file's lines split at LF, a CR before the LF dropped.
template <typename Fn> void ForEachLine(std::string_view text, Fn fn) {
    // "a=1\r\nb=2" gives "a=1" (end 4, len cut from 4 to 3), then "b=2", whose missing LF is
    // replaced by the end of the text. A final LF adds no empty line.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t len = end - start;
        if (len > 0 && text[end - 1] == '\r') --len;
        fn(text.substr(start, len));
        start = end + 1;
    }
}

} // namespace

std::string PrefsStore::FilePath(const std::string& name, const std::string& folder) {
    std::string config = ConfigFolder();
    if (config.empty()) return {};
    std::string path = config + "/" + folder + "/" + name + ".ini";
    return path.size() > maxPath ? std::string() : path;
}

bool PrefsStore::OpenForRead(const std::string& name, const std::string&,
                             const std::string& folder) {
    return OpenFileForRead(FilePath(name, folder));
}

bool PrefsStore::OpenFileForRead(const std::string& filePath) {
    // Old values go first, so a failed open leaves none from an earlier file.
    CloseRead();
    // Set before anything can fail, because Fail names the file from this member.
    path = filePath;
    plat::FileReader file;
    if (path.empty() || !file.open(path)) return Fail("Unable to read", file.error());
    std::string contents;
    char buf[65536];
    long n;
    while ((n = file.read(buf, sizeof buf)) > 0)
        contents.append(buf, static_cast<size_t>(n));
    // A read that breaks off midway is dropped whole; values are filled only from a complete file.
    if (n < 0) return Fail("Unable to read", file.error());
    ReadText(contents);
    return true;
}

void PrefsStore::ReadText(std::string_view contents) {
    values.clear();
    ForEachLine(contents, [this](std::string_view line) {
        size_t eq = line.find('=');
        // The empty test must precede line[0]. Only the first '=' splits, so "a=b=c" is key "a"
        // with value "b=c".
        if (line.empty() || line[0] == '[' || eq == std::string_view::npos) return;
        // The first line with a key gives its value, as a scan from the top would find it.
        values.emplace(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
    });
}

bool PrefsStore::GetText(const std::string& key, std::string& dest) const {
    auto it = values.find(key);
    // dest stays untouched here, so a caller can preset its default.
    if (it == values.end()) return false;
    dest = it->second;
    return true;
}

bool PrefsStore::GetInt(const std::string& key, int& out) const {
    std::string text;
    if (!GetText(key, text)) return false;
    bool negative = !text.empty() && text[0] == '-';
    long long value = 0;
    // Capping at INT_MAX + 1 in each step keeps long digit strings from overflowing, yet leaves
    // room for INT_MIN: "-2147483648" reaches 2147483648 and is negated exactly, while the same
    // digits without '-' are clamped to 2147483647.
    for (size_t i = negative ? 1 : 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), INT_MAX + 1LL);
    if (negative) value = -value;
    out = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    return true;
}

void PrefsStore::CloseRead() {
    values.clear();
}

bool PrefsStore::OpenForWrite(const std::string& name, const std::string& sectionLine,
                              const std::string& folder) {
    return OpenFileForWrite(FilePath(name, folder), sectionLine);
}

bool PrefsStore::OpenFileForWrite(const std::string& filePath, const std::string& sectionLine) {
    // Drops a write left unfinished. With both flags down, a failed open makes later puts and
    // CloseWrite return false.
    out.discard();
    toFile = writing = false;
    path = filePath;
    int err = 0;
    if (path.empty()) return Fail("No place for the preferences file", ENAMETOOLONG);
    if (!MakeParentFolders(path, err)) return Fail("Unable to make the folder of", err);
    if (!out.begin(path, 0600)) return Fail("Unable to write", out.error());
    StartText(sectionLine);
    // Must follow StartText, which clears toFile; otherwise CloseWrite would put nothing in place.
    toFile = true;
    return true;
}

void PrefsStore::StartText(const std::string& sectionLine) {
    text = sectionLine + "\n";
    writing = true;
    toFile = false;
}

bool PrefsStore::PutText(const std::string& key, const std::string& value) {
    if (!writing || value.find_first_of("\r\n") != std::string::npos) return false;
    // The value may hold '=', but the key must not, since ReadText ends the key at the first one.
    text += key + "=" + value + "\n";
    return true;
}

bool PrefsStore::PutInt(const std::string& key, int value) {
    return PutText(key, std::to_string(value));
}

bool PrefsStore::CloseWrite() {
    // Taken before the flags are cleared. They go down whatever the outcome, so a second
    // CloseWrite returns false, as does closing a memory-only text; Text() keeps its contents.
    bool wasWriting = writing && toFile;
    writing = toFile = false;
    if (!wasWriting) return false;
    // The commit is reached only when the whole text was written.
    if (!out.write(text.data(), text.size()) || !out.commit()) {
        // Takes the error before discard can change it.
        Fail("Unable to write", out.error());
        out.discard();
        return false;
    }
    return true;
}

// Returns false so that callers can fail in one statement. An err of 0 leaves the reason out.
// Success never clears the message, so it is meaningful only after a false result.
bool PrefsStore::Fail(const std::string& what, int err) {
    error = what + " " + (path.empty() ? std::string("the preferences file") : path);
    if (err) error += std::string(": ") + std::strerror(err);
    return false;
}
