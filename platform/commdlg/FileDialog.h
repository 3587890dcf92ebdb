// The open and save file dialogs, and the folder model that decides what they list and accept.
#pragma once

#include "platform/window/Message.h"

#include <string>
#include <vector>

namespace plat {

// One entry of the "Files of type" list: what the user reads, and the patterns it lets through.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns; // shell patterns such as "*.c"; "*" shows everything
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// Reads a filter list. Entries are separated by '|' in pairs, "C files (*.c)|*.c;*.h", or stand
// alone as a bare pattern list, "*.c;*.h", which is then also its description. Blank patterns
// are dropped; a list with no usable entry gives the one entry "All files (*)" | "*".
std::vector<FileFilter> parseFilters(const std::string& text);
// The same from a list of pattern texts, each its own entry (the way Zu hands its filters over).
std::vector<FileFilter> filtersFromPatterns(const std::vector<std::string>& patterns);
// Whether the file name (no folder) matches one of the filter's patterns.
bool filterMatches(const FileFilter& filter, const std::string& name);

// What the dialog asks of the chosen name.
struct FileDialogOptions {
    std::string title;
    std::string initialName;   // a name, or a path whose folder becomes the initial folder
    std::string initialFolder; // empty: the working folder
    std::vector<FileFilter> filters;
    int filterIndex = 0; // 0-based; out of range is taken as 0
    bool save = false;
    bool mustExist = false;       // the file must exist (open)
    bool pathMustExist = true;    // the folder of the name must exist
    bool overwritePrompt = false; // ask before an existing file is chosen (save)
    bool createPrompt = false;    // ask before a missing file is chosen
    bool folderOnly = false;      // the folder of the chosen name is the answer
    bool showHidden = false;
};

struct FileEntry {
    std::string name;
    bool folder = false;
    friend bool operator==(const FileEntry&, const FileEntry&) = default;
};

// What pressing Enter (or OK) with some text in the name field leads to.
enum class FileAccept {
    OpenedFolder,   // the text named a folder (or a pattern): the list shows it, nothing chosen
    Chosen,         // path() holds the answer
    AskOverwrite,   // the file exists; confirm(true) chooses it
    AskCreate,      // the file does not exist; confirm(true) chooses it
    Declined,       // a question was answered no, or there was none: the dialog stays as it is
    NotFound,       // the file must exist and does not
    FolderNotFound, // the folder part of the text does not exist
    Empty           // nothing typed
};

// The folder, the filtered listing and the acceptance rules of a file dialog, without any window.
class FileDialogModel {
public:
    explicit FileDialogModel(const FileDialogOptions& options);

    const std::string& folder() const { return folder_; }
    // Goes to a folder (absolute, or relative to the current one); 0 when it cannot be read.
    int setFolder(const std::string& path);
    // Goes to the parent folder; 0 at the root.
    int up();
    // Folders first (".." at the top below the root), then files passing the filter; each group
    // sorted by name. Names starting with '.' are left out unless showHidden is set.
    const std::vector<FileEntry>& entries() const { return entries_; }
    void refresh();

    // Never empty: a dialog without filters gets the one "All files (*)".
    const std::vector<FileFilter>& filters() const { return options_.filters; }
    int filterIndex() const { return filterIndex_; }
    int setFilterIndex(int index);

    // The text of the name field: the initial name without its folder at first.
    const std::string& initialText() const { return initialText_; }
    // Handles Enter with this text in the name field (see FileAccept). A text holding '*' or
    // '?' filters the listing by itself until another filter is chosen.
    FileAccept accept(const std::string& text);
    // Answers an AskOverwrite or AskCreate question: yes chooses the file, no keeps the dialog.
    FileAccept confirm(bool yes);
    // Handles a double click or Enter on an entry of the listing.
    FileAccept activate(const FileEntry& entry);
    // The full path an AskOverwrite or AskCreate question is about.
    const std::string& pendingPath() const { return pending_; }
    // The answer after Chosen (the folder of the name when folderOnly is set).
    const std::string& path() const { return path_; }

private:
    FileAccept choose(const std::string& full);
    FileAccept finish(const std::string& full);
    bool passes(const std::string& name) const;

    FileDialogOptions options_;
    std::string folder_;
    std::string initialText_;
    int filterIndex_ = 0;
    std::string typedPattern_; // a pattern typed into the name field, until the filter changes
    std::vector<FileEntry> entries_;
    std::string pending_;
    std::string path_;
};

// The dialogs. They run modally over owner (which may be none) and answer 1 with path set to
// the chosen file (or folder), and 0 when cancelled, with path left as it was. The chosen filter
// index is written back to options.filterIndex.
int openFileDialog(Window owner, FileDialogOptions& options, std::string& path);
int saveFileDialog(Window owner, FileDialogOptions& options, std::string& path);

} // namespace plat
