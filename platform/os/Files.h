// File services of the operating system that the library and the IDE use.
#pragma once
#include <cstddef>
#include <string>

namespace plat {

// Whether path names a regular file that exists.
bool isRegularFile(const std::string& path);
// Whether anything (a file, a folder, a dangling symbolic link) has this name.
bool fileExists(const std::string& path);
// Removes a name; false when it could not be removed.
bool removeFile(const std::string& path);
// Renames from over to; false when it could not be renamed.
bool renameFile(const std::string& from, const std::string& to);

// What tells one file from another, whatever names lead to it.
struct FileId {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileId&) const = default;
};
// The identity of the file that path leads to; false when there is none.
bool fileIdOf(const std::string& path, FileId& id);

// Follows the symbolic links that path's last component leads through and returns the name of
// the file at the end, which need not exist. Empty for a loop of links.
std::string linkTarget(const std::string& path);

// A regular file open for reading in large chunks.
class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Opens path. False, with error() set, when it does not exist, cannot be opened or is not a
    // regular file; a FIFO is refused without waiting for a writer.
    bool open(const std::string& path);
    // Reads up to n bytes into buf: the count read, 0 at the end of the file, -1 on a read
    // error (error() tells which).
    long read(char* buf, size_t n);
    // Goes back to the first byte; false when that fails.
    bool rewind();
    void close();
    bool isOpen() const { return fd >= 0; }
    int error() const { return err; }
    FileId id() const { return fileId; }
    // The permission bits of the file.
    int mode() const { return fileMode; }
    // The file's size in bytes when it was opened.
    long long size() const { return fileSize; }

private:
    int fd = -1;
    int err = 0;
    int fileMode = 0;
    long long fileSize = 0;
    FileId fileId;
};

// Creates a new file in the open folder, under a name made of base (shortened to fit) and a
// random end, exclusively: nothing had the name before, and a link under it makes the create
// fail instead of being followed. The descriptor, open for writing, with `name` set; -1 with
// errno set when none can be made.
int createExclusiveIn(int folderFd, const std::string& base, std::string& name);

// Copies the bytes of from into to, which gets from's permissions; to is replaced as a whole
// or not at all (see AtomicFile). False when anything failed.
bool copyFile(const std::string& from, const std::string& to);

// The steps of reading and saving files at which a test can make the system fail.
enum class FileStep { read, create, write, sync, close, rename };
// Makes the step fail with errno err, after letting `skip` calls of it succeed first. One
// fault is pending at a time; it is used up when it fires. Tests use it to reach failure
// paths that a process running as root cannot provoke through permissions.
void injectFileFault(FileStep step, int err, int skip = 0);
void clearFileFaults();
// The errno that an injected fault sets for this step now, or 0 when none fires.
int takeFileFault(FileStep step);

} // namespace plat
