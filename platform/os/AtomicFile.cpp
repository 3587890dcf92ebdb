// A file that replaces another as a whole or not at all, on POSIX.
#include "platform/os/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/Files.h"

namespace plat {

namespace {

int processUmask() {
    mode_t old = ::umask(022);
    ::umask(old);
    return static_cast<int>(old);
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
    std::string resolved = linkTarget(path);
    if (resolved.empty()) return fail(ELOOP);
    std::string folder, base;
    splitPath(resolved, folder, base);
    if (base.empty()) return fail(EISDIR);
    int f = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (f < 0) return fail(errno);
    return start(f, base, resolved, mode);
}

bool AtomicFile::beginAt(int folder, const std::string& name, int mode) {
    discard();
    err = 0;
    if (name.empty() || name.find('/') != std::string::npos) return fail(EINVAL);
    int f = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (f < 0) return fail(errno);
    return start(f, name, name, mode);
}

// Takes over the folder's descriptor; everything from here on is relative to it, so the
// folder the checks saw is the folder written in, whatever happens to its name meanwhile.
bool AtomicFile::start(int folder, const std::string& base, const std::string& shown, int mode) {
    folderFd = folder;
    targetName = base;
    targetPath = shown;
    struct stat st;
    bool exists = ::fstatat(folderFd, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return fail(errno);
    // A link under the name (planted after the caller looked) is replaced, never followed.
    if (exists && S_ISLNK(st.st_mode)) exists = false;
    // Devices, FIFOs and folders are never replaced by a regular file.
    if (exists && !S_ISREG(st.st_mode)) return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    // A file the user may not write stays protected, although the rename would get past it.
    if (exists && ::faccessat(folderFd, base.c_str(), W_OK, AT_EACCESS) != 0) return fail(errno);

    finalMode = mode >= 0 ? mode
                : exists  ? static_cast<int>(st.st_mode & 07777)
                          : 0666 & ~processUmask();
    fd = createExclusiveIn(folderFd, base, tempName);
    if (fd < 0) return fail(errno);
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
    if (::renameat(folderFd, tempName.c_str(), folderFd, targetName.c_str()) != 0)
        return fail(errno);
    tempName.clear();
    // Makes the rename itself durable; a folder that cannot be synced still holds the file.
    ::fsync(folderFd);
    discard();
    return true;
}

void AtomicFile::discard() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!tempName.empty()) ::unlinkat(folderFd, tempName.c_str(), 0);
    tempName.clear();
    if (folderFd >= 0) ::close(folderFd);
    folderFd = -1;
}

} // namespace plat
