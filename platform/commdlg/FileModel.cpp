// The file dialog's folder model: filters, the folder listing and the rules for accepting a name.
#include "platform/commdlg/FileDialog.h"

#include "platform/os/Process.h"

#include <algorithm>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

namespace plat {

namespace {

// Decides what a file dialog lists and which names it accepts, without touching a window. Filter
// texts are split into pattern lists, and paths are made absolute by normalize before the file
// system is asked about them. The model keeps the current folder, the filter and a typed pattern,
// and refresh rebuilds the entries from these, so it runs after each change to them. Typed text
// goes through accept and choose to finish, which stores the answer. A question stops on the way
// with the path in pending_, until confirm takes it up.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Keeps empty parts and returns at least one: "a;;b" gives "a", "", "b", and an empty text gives
// one empty part. Callers drop the blanks themselves.
std::vector<std::string> splitOn(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// " *.c ; ;*.h" gives "*.c" and "*.h"; a list of blanks gives an empty vector, which callers take
// as no filter.
std::vector<std::string> patternsOf(const std::string& list) {
    std::vector<std::string> out;
    for (const std::string& p : splitOn(list, ';')) {
        std::string t = trim(p);
        if (!t.empty()) out.push_back(t);
    }
    return out;
}

// Guarantees at least one filter, which lets passes() index the list without checking for an empty
// one.
std::vector<FileFilter> orDefault(std::vector<FileFilter> filters) {
    if (filters.empty()) filters.push_back({"All files (*)", {"*"}});
    return filters;
}

// stat follows symbolic links, so a link to a folder counts as a folder.
bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// False whenever stat fails, which includes a dangling link or a path whose folders may not be
// searched.
bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Only '*' and '?' count. A typed "a[1].c" is therefore a plain name here, although fnmatch gives
// brackets a meaning in filters.
bool hasWildcard(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

// Makes path absolute against base and resolves "." and ".." by name, the way a user reads them.
std::string normalize(const std::string& path, const std::string& base) {
    // An absolute path ignores base. "../b/./c" against "/home/a" gives "/home/b/c". A ".." at the
    // root is dropped, and the result has no final slash unless it is "/" itself.
    std::string full = !path.empty() && path[0] == '/' ? path : base + "/" + path;
    std::vector<std::string> parts;
    for (const std::string& p : splitOn(full, '/')) {
        if (p.empty() || p == ".") continue;
        if (p == "..") {
            if (!parts.empty()) parts.pop_back();
        } else {
            parts.push_back(p);
        }
    }
    std::string out;
    for (const std::string& p : parts)
        out += "/" + p;
    return out.empty() ? "/" : out;
}

// "/a/b" gives "/a" and "/a" gives "/". A final slash counts as a separator, so "/a/b/" gives
// "/a/b"; accept() uses this for folder-only answers.
std::string parentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

// Empty for a path that ends in a slash.
std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::vector<FileFilter> parseFilters(const std::string& text) {
    std::vector<FileFilter> out;
    std::vector<std::string> fields = splitOn(text, '|');
    // No '|' at all means a bare pattern list, which serves as its own description.
    if (fields.size() == 1) {
        std::vector<std::string> pats = patternsOf(fields[0]);
        if (!pats.empty()) out.push_back({trim(fields[0]), pats});
        return orDefault(out);
    }
    // Fields are taken in twos. In "C|*.c|X" the last field has no partner and is ignored; a pair
    // without patterns is skipped, and one without a description shows its pattern text.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        std::vector<std::string> pats = patternsOf(fields[i + 1]);
        if (pats.empty()) continue;
        std::string desc = trim(fields[i]);
        out.push_back({desc.empty() ? trim(fields[i + 1]) : desc, pats});
    }
    return orDefault(out);
}

std::vector<FileFilter> filtersFromPatterns(const std::vector<std::string>& patterns) {
    std::vector<FileFilter> out;
    for (const std::string& p : patterns) {
        std::vector<std::string> pats = patternsOf(p);
        if (!pats.empty()) out.push_back({trim(p), pats});
    }
    return orDefault(out);
}

bool filterMatches(const FileFilter& filter, const std::string& name) {
    for (const std::string& p : filter.patterns) {
        // "*.*" stands for every file, dotted or not, as users of such lists expect.
        if (p == "*" || p == "*.*") return true;
        // Without flags fnmatch is case-sensitive and lets '*' match a leading dot, so hidden
        // names have to be kept out by refresh().
        if (fnmatch(p.c_str(), name.c_str(), 0) == 0) return true;
    }
    return false;
}

// The base folder must be absolute before the initial name is resolved against it. With base
// "/home/a" and name "src/main.c", the dialog starts in "/home/a/src" showing "main.c". If that
// folder is missing, the base stays but the name still loses its folder part. A base that is not a
// folder falls back to "/".
FileDialogModel::FileDialogModel(const FileDialogOptions& options) : options_(options) {
    options_.filters = orDefault(options_.filters);
    int n = int(options_.filters.size());
    filterIndex_ = options.filterIndex >= 0 && options.filterIndex < n ? options.filterIndex : 0;
    std::string base = options_.initialFolder.empty() ? currentFolder() : options_.initialFolder;
    if (base.empty()) base = "/";
    base = normalize(base, "/");
    std::string name = options_.initialName;
    if (name.find('/') != std::string::npos) {
        std::string full = normalize(name, base);
        if (isFolder(parentOf(full))) base = parentOf(full);
        name = baseName(full);
    }
    initialText_ = name;
    if (!isFolder(base)) base = "/";
    folder_ = base;
    refresh();
}

int FileDialogModel::setFolder(const std::string& path) {
    std::string full = normalize(path, folder_);
    // Opening the folder first proves it can be read, so a failure leaves the current folder and
    // listing as they were.
    DIR* dir = opendir(full.c_str());
    if (!dir) return 0;
    closedir(dir);
    folder_ = full;
    refresh();
    return 1;
}

int FileDialogModel::up() {
    if (folder_ == "/") return 0;
    return setFolder(parentOf(folder_));
}

int FileDialogModel::setFilterIndex(int index) {
    if (index < 0 || index >= int(options_.filters.size())) return 0;
    filterIndex_ = index;
    // Must go before refresh(), because a typed pattern takes precedence over the chosen filter in
    // passes().
    typedPattern_.clear();
    refresh();
    return 1;
}

// A typed pattern is split like a filter, so "*.c;*.h" works in the name field as well.
bool FileDialogModel::passes(const std::string& name) const {
    if (!typedPattern_.empty())
        return filterMatches({typedPattern_, patternsOf(typedPattern_)}, name);
    return filterMatches(options_.filters[size_t(filterIndex_)], name);
}

// A folder that cannot be opened gives no error, just a listing with at most "..". The old entries
// are replaced at the end, which invalidates pointers into entries().
void FileDialogModel::refresh() {
    std::vector<FileEntry> folders, files;
    if (DIR* dir = opendir(folder_.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            if (name[0] == '.' && !options_.showHidden) continue;
            // The full path is needed because the entry's bare name would be looked up in the
            // process's working folder. Folders are listed whatever the filter says, so the user
            // can still move through them.
            if (isFolder(folder_ + "/" + name))
                folders.push_back({name, true});
            else if (!options_.folderOnly && passes(name))
                files.push_back({name, false});
        }
        closedir(dir);
    }
    // Compares bytes, so "Z" sorts before "a".
    auto byName = [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    entries_.clear();
    if (folder_ != "/") entries_.push_back({"..", true});
    entries_.insert(entries_.end(), folders.begin(), folders.end());
    entries_.insert(entries_.end(), files.begin(), files.end());
}

FileAccept FileDialogModel::accept(const std::string& text) {
    std::string t = trim(text);
    // Drops a question left unanswered, so a later confirm() cannot choose its old path.
    pending_.clear();
    // For a folder-only dialog, empty text means the current folder. The added slash makes
    // finish() keep all of it: "/home/a/" becomes "/home/a".
    if (t.empty()) return options_.folderOnly ? finish(folder_ + "/") : FileAccept::Empty;
    if (hasWildcard(baseName(t))) {
        std::string dir =
            t.find('/') != std::string::npos ? parentOf(normalize(t, folder_)) : folder_;
        if (!isFolder(dir)) return FileAccept::FolderNotFound;
        typedPattern_ = baseName(t);
        folder_ = dir;
        refresh();
        return FileAccept::OpenedFolder;
    }
    std::string full = normalize(t, folder_);
    if (isFolder(full)) return setFolder(full) ? FileAccept::OpenedFolder : FileAccept::NotFound;
    return choose(full);
}

// The order of the tests sets their priority: the folder of the name first, then folder-only
// answers, then the file itself. For a missing file, mustExist wins over createPrompt, so no
// question is asked about a name that would be refused.
FileAccept FileDialogModel::choose(const std::string& full) {
    if (!isFolder(parentOf(full)))
        return options_.pathMustExist || options_.folderOnly ? FileAccept::FolderNotFound
                                                             : finish(full);
    if (options_.folderOnly) return finish(full);
    if (exists(full)) {
        if (!options_.save || !options_.overwritePrompt) return finish(full);
        pending_ = full;
        return FileAccept::AskOverwrite;
    }
    if (options_.mustExist) return FileAccept::NotFound;
    if (!options_.createPrompt) return finish(full);
    pending_ = full;
    return FileAccept::AskCreate;
}

FileAccept FileDialogModel::confirm(bool yes) {
    // Copied because the member is cleared next. Clearing it means each question can be answered
    // once; another call gives Declined.
    std::string full = pending_;
    pending_.clear();
    if (full.empty() || !yes) return FileAccept::Declined;
    return finish(full);
}

FileAccept FileDialogModel::finish(const std::string& full) {
    // A folder-only answer is the folder the name lies in, without the final separator.
    path_ = options_.folderOnly ? parentOf(full) : full;
    return FileAccept::Chosen;
}

// A file goes through accept(), so a double click meets the same checks and questions as a typed
// name. A folder that cannot be opened gives NotFound and the listing stays.
FileAccept FileDialogModel::activate(const FileEntry& entry) {
    if (entry.name == "..") return up() ? FileAccept::OpenedFolder : FileAccept::Declined;
    if (entry.folder)
        return setFolder(folder_ + "/" + entry.name) ? FileAccept::OpenedFolder
                                                     : FileAccept::NotFound;
    return accept(entry.name);
}

} // namespace plat
