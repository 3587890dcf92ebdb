// A file that replaces another as a whole or not at all, on POSIX.
#include "platform/os/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/Files.h"

namespace plat {

namespace {

// The new file's name is the target's with a dot before and a random end after it; a long
// name is shortened so that the temporary name still fits the file system's limit.
constexpr size_t maxTempBase = 200;

int processUmask() {
    mode_t old = ::umask(022);
    ::umask(old);
    return static_cast<int>(old);
}

// Makes the rename itself durable; a folder that cannot be synced still holds the new file.
void syncFolder(const std::string& folder) {
    int d = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return;
    ::fsync(d);
    ::close(d);
}

void splitPath(const std::string& path, std::string& folder, std::string& base) {
    size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    base = slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::fail(int e) {
    err = e;
    discard();
    return false;
}

bool AtomicFile::begin(const std::string& path, int mode) {
    discard();
    err = 0;
    if (path.empty()) return fail(ENOENT);
    targetPath = linkTarget(path);
    if (targetPath.empty()) return fail(ELOOP);
    std::string folder, base;
    splitPath(targetPath, folder, base);
    if (base.empty()) return fail(EISDIR);

    struct stat st;
    bool exists = ::lstat(targetPath.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return fail(errno);
    // Devices, FIFOs and folders are never replaced by a regular file.
    if (exists && !S_ISREG(st.st_mode)) return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    // A file the user may not write stays protected, although the rename would get past it.
    if (exists && ::faccessat(AT_FDCWD, targetPath.c_str(), W_OK, AT_EACCESS) != 0)
        return fail(errno);

    finalMode = mode >= 0 ? mode
                : exists  ? static_cast<int>(st.st_mode & 07777)
                          : 0666 & ~processUmask();
    std::string name =
        folder + (folder.back() == '/' ? "." : "/.") + base.substr(0, maxTempBase) + ".XXXXXX";
    if (int e = takeFileFault(FileStep::create)) return fail(e);
    int f = ::mkostemp(name.data(), O_CLOEXEC);
    if (f < 0) return fail(errno);
    fd = f;
    tempPath = name;
    // The owner and group are kept where the system allows it; elsewhere the file becomes the
    // saving user's, as any new file would.
    if (exists) {
        int kept = ::fchown(fd, st.st_uid, st.st_gid);
        (void)kept;
    }
    return true;
}

bool AtomicFile::write(const char* data, size_t len) {
    if (fd < 0) return false;
    while (len > 0) {
        if (int e = takeFileFault(FileStep::write)) return fail(e);
        ssize_t n = ::write(fd, data, len);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing is a full disk by another name.
        if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
        data += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFile::commit() {
    if (fd < 0) return false;
    if (int e = takeFileFault(FileStep::sync)) return fail(e);
    if (::fsync(fd) != 0) return fail(errno);
    if (::fchmod(fd, static_cast<mode_t>(finalMode)) != 0) return fail(errno);
    int f = fd;
    fd = -1;
    int e = takeFileFault(FileStep::close);
    if (::close(f) != 0 && e == 0) e = errno;
    if (e != 0) return fail(e);
    if (int re = takeFileFault(FileStep::rename)) return fail(re);
    if (std::rename(tempPath.c_str(), targetPath.c_str()) != 0) return fail(errno);
    tempPath.clear();
    std::string folder, base;
    splitPath(targetPath, folder, base);
    syncFolder(folder);
    return true;
}

void AtomicFile::discard() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    tempPath.clear();
}

} // namespace plat
