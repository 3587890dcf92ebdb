// A file that replaces another as a whole or not at all.
#pragma once
#include <cstddef>
#include <string>

namespace plat {

// Writing goes to a new file in the same folder as the target, created exclusively; commit()
// flushes it to the disk, gives it the target's permissions and renames it over the target.
// Until then the target is untouched, and any failure removes the new file, so that a full
// disk, a vanished folder or a failed write never costs the file that was there.
//
// When the name is a symbolic link, the file it leads to is replaced and the link stays.
// Renaming replaces the directory entry, so other hard links keep the old contents.
class AtomicFile {
public:
    AtomicFile() = default;
    // An unfinished file is discarded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Starts replacing path. The finished file gets `mode` when it is 0 or more, else the
    // existing file's permissions, or those of a new file under the process's umask.
    // False (error() set) when path is empty, names something other than a regular file,
    // names a file this process may not write, or its folder takes no new file.
    bool begin(const std::string& path, int mode = -1);
    // Starts replacing the entry `name` of the open folder (a name without '/'). The folder is
    // the one the descriptor stands for, whatever becomes of its path, and a symbolic link
    // under the name is replaced, never followed: what a caller checked is what is written.
    bool beginAt(int folderFd, const std::string& name, int mode = -1);
    // Appends len bytes. False once any write has failed; the failure sticks until commit().
    bool write(const char* data, size_t len);
    // Puts the new file in place of the target. False on any failure, with the new file
    // removed and the target as it was.
    bool commit();
    // Removes the unfinished file; the target stays as it was.
    void discard();
    int error() const { return err; }
    // The name that commit() replaces (the end of any symbolic links; for beginAt the name).
    const std::string& target() const { return targetPath; }

private:
    bool fail(int e);
    bool start(int folder, const std::string& base, const std::string& shown, int mode);

    int fd = -1;
    int folderFd = -1;
    int err = 0;
    int finalMode = 0;
    std::string targetPath;
    std::string targetName;
    std::string tempName;
};

} // namespace plat
