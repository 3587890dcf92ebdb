// The preferences file: where it lives, and reading and writing its key=value lines.
#include "shell/PrefsStore.h"

#include "platform/os/Files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

// The folder under which the IDE keeps its settings; empty when the environment names none.
std::string ConfigFolder() {
    for (const char* var : {"APPDATA", "XDG_CONFIG_HOME"}) {
        const char* value = std::getenv(var);
        if (value && *value) return value;
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config";
    return {};
}

// Makes every missing folder on the way to the file at path; an existing one is no error.
bool MakeParentFolders(const std::string& path, int& err) {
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
template <typename Fn> void ForEachLine(const std::string& text, Fn fn) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t len = end - start;
        if (len > 0 && text[end - 1] == '\r') --len;
        fn(std::string_view(text).substr(start, len));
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
    CloseRead();
    path = filePath;
    plat::FileReader file;
    if (path.empty() || !file.open(path)) return Fail("Unable to read", file.error());
    std::string text;
    char buf[65536];
    long n;
    while ((n = file.read(buf, sizeof buf)) > 0)
        text.append(buf, static_cast<size_t>(n));
    if (n < 0) return Fail("Unable to read", file.error());
    ForEachLine(text, [this](std::string_view line) {
        size_t eq = line.find('=');
        if (line.empty() || line[0] == '[' || eq == std::string_view::npos) return;
        // The first line with a key gives its value, as a scan from the top would find it.
        values.emplace(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
    });
    reading = true;
    return true;
}

bool PrefsStore::GetText(const std::string& key, std::string& dest) const {
    auto it = values.find(key);
    if (it == values.end()) return false;
    dest = it->second;
    return true;
}

bool PrefsStore::GetInt(const std::string& key, int& out) const {
    std::string text;
    if (!GetText(key, text)) return false;
    bool negative = !text.empty() && text[0] == '-';
    long long value = 0;
    for (size_t i = negative ? 1 : 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), maxInt + 1LL);
    if (negative) value = -value;
    out = static_cast<int>(std::clamp(value, -maxInt - 1LL, static_cast<long long>(maxInt)));
    return true;
}

void PrefsStore::CloseRead() {
    values.clear();
    reading = false;
}

bool PrefsStore::OpenForWrite(const std::string& name, const std::string& sectionLine,
                              const std::string& folder) {
    return OpenFileForWrite(FilePath(name, folder), sectionLine);
}

bool PrefsStore::OpenFileForWrite(const std::string& filePath, const std::string& sectionLine) {
    out.discard();
    writing = false;
    path = filePath;
    int err = 0;
    if (path.empty()) return Fail("No place for the preferences file", ENAMETOOLONG);
    if (!MakeParentFolders(path, err)) return Fail("Unable to make the folder of", err);
    if (!out.begin(path, 0600)) return Fail("Unable to write", out.error());
    writing = true;
    std::string first = sectionLine + "\n";
    out.write(first.data(), first.size());
    return true;
}

bool PrefsStore::PutText(const std::string& key, const std::string& text) {
    if (!writing || text.find_first_of("\r\n") != std::string::npos) return false;
    std::string line = key + "=" + text + "\n";
    return out.write(line.data(), line.size());
}

bool PrefsStore::PutInt(const std::string& key, int value) {
    return PutText(key, std::to_string(value));
}

bool PrefsStore::CloseWrite() {
    if (!writing) return false;
    writing = false;
    if (!out.commit()) return Fail("Unable to write", out.error());
    return true;
}

bool PrefsStore::Fail(const std::string& what, int err) {
    error = what + " " + (path.empty() ? std::string("the preferences file") : path);
    if (err) error += std::string(": ") + std::strerror(err);
    return false;
}
