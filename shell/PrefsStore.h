// The preferences file: where it lives, and reading and writing its key=value lines.
#pragma once
#include "platform/os/AtomicFile.h"

#include <climits>
#include <string>
#include <string_view>
#include <unordered_map>

// One store serves one read or one write. Reading takes the whole file at once: lines of any
// length, LF or CR LF ends, lines starting with '[' and lines without '=' skipped; the first
// line with a key gives its value. Writing builds a new file beside the old one and puts it in
// place on CloseWrite, so a failed save never costs the file that was there.
class PrefsStore {
public:
    // The longest path the store builds; a longer one is refused, never cut.
    static constexpr size_t maxPath = PATH_MAX - 1;

    // <config>/<folder>/<name>.ini, where <config> is $APPDATA when set, else
    // $XDG_CONFIG_HOME, else $HOME/.config; a variable that is empty or holds a relative path
    // counts as not set. Empty when none is set or the path would be longer than maxPath.
    static std::string FilePath(const std::string& name, const std::string& folder);

    // Opens the file of FilePath(name, folder); false when it cannot be read. The section line
    // is not compared on reading.
    bool OpenForRead(const std::string& name, const std::string& sectionLine,
                     const std::string& folder);
    // The same for a path given whole: false unless it is a regular file that can be read.
    bool OpenFileForRead(const std::string& path);
    // Takes the lines of a file's text as if it had been read.
    void ReadText(std::string_view text);
    // The value of key (case and blanks count); false when no line has the key.
    bool GetText(const std::string& key, std::string& dest) const;
    // The value as an integer: an optional '-', then the digits up to the first non-digit (none
    // gives 0), clamped to the int range. False when no line has the key.
    bool GetInt(const std::string& key, int& out) const;
    void CloseRead();

    // Starts writing the file of FilePath(name, folder): creates its folders (mode 0700), and
    // writes the section line first. False, with ErrorText() set, when that fails.
    bool OpenForWrite(const std::string& name, const std::string& sectionLine,
                      const std::string& folder);
    bool OpenFileForWrite(const std::string& path, const std::string& sectionLine);
    // Starts a text in memory only: the puts collect in Text(), and CloseWrite has nothing to
    // put in place.
    void StartText(const std::string& sectionLine);
    // Appends key=value. False, and nothing written, when the text holds a CR or LF (it would
    // break the line form) or no write is open.
    bool PutText(const std::string& key, const std::string& text);
    bool PutInt(const std::string& key, int value);
    // Writes the text to the new file (mode 0600) and puts it in place of the old. False, with
    // ErrorText() set, when any step failed; the old file is then as it was.
    bool CloseWrite();
    // What has been put so far, section line first.
    const std::string& Text() const { return text; }

    // What went wrong with the last open or write, naming the file.
    const std::string& ErrorText() const { return error; }
    const std::string& Path() const { return path; }

private:
    bool Fail(const std::string& what, int err);

    std::string path;
    std::string error;
    std::unordered_map<std::string, std::string> values;
    plat::AtomicFile out;
    bool toFile = false;
    bool writing = false;
    std::string text;
};
