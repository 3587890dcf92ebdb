// File services on POSIX.
#include "platform/os/Files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/os/AtomicFile.h"

namespace plat {

namespace {

// Thin wrappers over POSIX calls report failure through their result and leave the cause in errno,
// or in a FileReader's own error. A copy streams a FileReader into an AtomicFile, so the target is
// settled only by the final commit. One process-wide pending fault, armed and cleared at the end
// of these functions, is asked for through takeFileFault before a read or a create touches the
// system. When it fires, its errno takes the same way out as a real failure.
struct PendingFault {
    bool active = false;
    FileStep step = FileStep::read;
    int err = 0;
    // Matching calls still to be let through before the fault fires.
    int skip = 0;
} fault;

// Symbolic link chains longer than this are taken for loops, as the kernel does.
constexpr int maxLinkHops = 40;
// A temporary name keeps this much of the name it stands in for, to stay under the file
// system's limit on a name.
constexpr size_t maxTempBase = 200;

// "/a/b" gives "/a", "/a" gives "/" and a bare "a" gives ".", so the result is never empty and
// linkTarget may look at its last character.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

} // namespace

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool renameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// stat follows links, so a link and its target get the same identity. On failure id keeps its old
// value.
bool fileIdOf(const std::string& path, FileId& id) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    id = {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
    return true;
}

// Each hop replaces p by what the link says: with /a/l pointing to b, p becomes /a/b. The walk
// ends at the first name that is not a link or cannot be examined, which is how a missing target
// still gets returned.
std::string linkTarget(const std::string& path) {
    std::string p = path;
    std::vector<char> buf(PATH_MAX + 1);
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        // readlink writes no terminating NUL, so the string is built from the count it returns.
        ssize_t n = ::readlink(p.c_str(), buf.data(), PATH_MAX);
        if (n <= 0) return p;
        std::string link(buf.data(), static_cast<size_t>(n));
        // A relative link is read from the folder that holds the link.
        if (link[0] == '/') {
            p = link;
        } else {
            std::string folder = folderOf(p);
            p = folder + (folder.back() == '/' ? "" : "/") + link;
        }
    }
    errno = ELOOP;
    return std::string();
}

FileReader::~FileReader() {
    close();
}

// Any file held before is closed first, so a failed open leaves the reader closed; mode, size and
// id change only on success.
bool FileReader::open(const std::string& path) {
    close();
    // Non-blocking, so that opening a FIFO does not wait for a writer before it is refused.
    int f = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (f < 0) {
        err = errno;
        return false;
    }
    struct stat st;
    if (::fstat(f, &st) != 0) {
        // Saved before the close, which may overwrite errno.
        err = errno;
        ::close(f);
        return false;
    }
    // The check is made on the descriptor, not the path, so the file judged is the very one that
    // will be read. A folder opens read-only without complaint and is turned away only here.
    if (!S_ISREG(st.st_mode)) {
        err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(f);
        return false;
    }
    ::fcntl(f, F_SETFL, ::fcntl(f, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(f, 0, 0, POSIX_FADV_SEQUENTIAL);
    fd = f;
    err = 0;
    // The mask drops the file type: 0100644 becomes 0644. Set-user-ID, set-group-ID and sticky
    // bits are kept.
    fileMode = static_cast<int>(st.st_mode & 07777);
    fileSize = static_cast<long long>(st.st_size);
    fileId = {static_cast<unsigned long long>(st.st_dev),
              static_cast<unsigned long long>(st.st_ino)};
    return true;
}

long FileReader::read(char* buf, size_t n) {
    if (fd < 0) {
        err = EBADF;
        return -1;
    }
    if (int e = takeFileFault(FileStep::read)) {
        err = e;
        return -1;
    }
    for (;;) {
        ssize_t got = ::read(fd, buf, n);
        if (got >= 0) return static_cast<long>(got);
        // A signal that interrupts the read before any data arrives is no error; the read is tried
        // again.
        if (errno != EINTR) {
            err = errno;
            return -1;
        }
    }
}

bool FileReader::rewind() {
    return fd >= 0 && ::lseek(fd, 0, SEEK_SET) == 0;
}

void FileReader::close() {
    if (fd >= 0) ::close(fd);
    // Marking the descriptor as gone makes a second close, such as the destructor's, do nothing.
    fd = -1;
}

// A base of "notes.txt" yields a name like ".notes.txt.aB3xY9". At most 200 bytes of base, two
// dots and six letters make 208 bytes.
int createExclusiveIn(int folderFd, const std::string& base, std::string& name) {
    static std::mt19937_64 random{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (int e = takeFileFault(FileStep::create)) {
            errno = e;
            return -1;
        }
        name = "." + base.substr(0, maxTempBase) + ".";
        for (int i = 0; i < 6; ++i)
            name += letters[random() % (sizeof letters - 1)];
        int fd = ::openat(folderFd, name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken is worth another attempt; success and other errors go straight
        // back. When all 100 attempts collide, errno is still EEXIST.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The source is opened first, so an unreadable one fails before the target's replacement is begun.
bool copyFile(const std::string& from, const std::string& to) {
    FileReader in;
    if (!in.open(from)) return false;
    AtomicFile out;
    if (!out.begin(to, in.mode())) return false;
    std::vector<char> buf(1 << 20);
    for (;;) {
        long n = in.read(buf.data(), buf.size());
        if (n < 0) return false; // out is discarded when it goes
        if (n == 0) break;
        if (!out.write(buf.data(), static_cast<size_t>(n))) return false;
    }
    return out.commit();
}

void injectFileFault(FileStep step, int err, int skip) {
    fault = {true, step, err, skip};
}

void clearFileFaults() {
    fault = PendingFault();
}

// With skip 2, the first two calls for the step answer 0 and the third answers the error. Calls
// for other steps neither fire the fault nor use up its skips.
int takeFileFault(FileStep step) {
    if (!fault.active || fault.step != step) return 0;
    if (fault.skip > 0) {
        --fault.skip;
        return 0;
    }
    // Disarmed before it is reported, so the next call for the step goes through.
    fault.active = false;
    return fault.err;
}

} // namespace plat
