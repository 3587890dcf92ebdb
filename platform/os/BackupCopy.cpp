// Backup copies on Linux: an exclusive new file, copy_file_range, and a rename over the name.
#include "platform/os/BackupCopy.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/os/Files.h"

namespace plat {

namespace {

// The most one call copies; the kernel takes any size up to this.
constexpr size_t kernelChunk = size_t(1) << 30;
constexpr size_t userChunk = size_t(1) << 20;
// The temporary name keeps this much of the backup's own name, to stay under the file system's
// limit on a name.
constexpr size_t maxTempBase = 200;

class Descriptor {
public:
    explicit Descriptor(int f = -1) : fd(f) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

// The three ways to copy, fastest first: the kernel's file-to-file copy (not offered between
// some file systems), the kernel's file-to-descriptor copy, and reading and writing here.
enum class Method { copyRange, sendFile, readWrite };

ssize_t copyStep(Method m, int in, int out, std::vector<char>& buf) {
    switch (m) {
    case Method::copyRange:
        return ::copy_file_range(in, nullptr, out, nullptr, kernelChunk, 0);
    case Method::sendFile:
        return ::sendfile(out, in, nullptr, kernelChunk);
    case Method::readWrite:
        break;
    }
    buf.resize(userChunk);
    ssize_t got = ::read(in, buf.data(), buf.size());
    for (ssize_t put = 0; got > 0 && put < got;) {
        ssize_t n = ::write(out, buf.data() + put, static_cast<size_t>(got - put));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? -1 : (errno = ENOSPC, -1);
        put += n;
    }
    return got;
}

// Errors that mean "this method is not offered for these files", as long as nothing has been
// copied yet; then the next method is tried.
bool notOffered(int err) {
    return err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == EBADF;
}

// Copies everything from in to out. 0 when done, else the errno.
int copyAll(int in, int out) {
    std::vector<char> buf;
    Method m = Method::copyRange;
    bool copied = false;
    for (;;) {
        if (int e = takeFileFault(FileStep::write)) return e;
        ssize_t n = copyStep(m, in, out, buf);
        if (n == 0) return 0;
        if (n > 0) {
            copied = true;
            continue;
        }
        if (errno == EINTR) continue;
        if (copied || !notOffered(errno) || m == Method::readWrite) return errno;
        m = m == Method::copyRange ? Method::sendFile : Method::readWrite;
    }
}

std::string tempName(const std::string& base) {
    static std::mt19937_64 random{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = "." + base.substr(0, maxTempBase) + ".";
    for (int i = 0; i < 6; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name;
}

// A new file in the folder that nothing had this name before: a link planted under the name
// makes the create fail instead of being followed. -1 with errno set when none can be made.
int createExclusive(int folder, std::string& name, const std::string& base) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (int e = takeFileFault(FileStep::create)) {
            errno = e;
            return -1;
        }
        name = tempName(base);
        int fd = ::openat(folder, name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void splitPath(const std::string& path, std::string& folder, std::string& base) {
    size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    base = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Fills the new file and renames it over base, all inside the one folder.
int fillAndRename(int in, const struct stat& st, int folder, const std::string& temp, int out,
                  const std::string& base) {
    if (int e = copyAll(in, out)) return e;
    if (::fchmod(out, st.st_mode & 07777) != 0) return errno;
    if (int e = takeFileFault(FileStep::rename)) return e;
    if (::renameat(folder, temp.c_str(), folder, base.c_str()) != 0) return errno;
    return 0;
}

} // namespace

int backupCopy(const std::string& from, const std::string& to) {
    // Non-blocking, so that a FIFO is refused at once rather than waited on.
    Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (in.fd < 0) return errno;
    struct stat st;
    if (::fstat(in.fd, &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::fcntl(in.fd, F_SETFL, ::fcntl(in.fd, F_GETFL) & ~O_NONBLOCK);
    std::string folderName, base, temp;
    splitPath(to, folderName, base);
    if (base.empty()) return EISDIR;
    Descriptor folder(::open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0) return errno;
    Descriptor out(createExclusive(folder.fd, temp, base));
    if (out.fd < 0) return errno;
    int err = fillAndRename(in.fd, st, folder.fd, temp, out.fd, base);
    if (err != 0) ::unlinkat(folder.fd, temp.c_str(), 0);
    return err;
}

bool syncFile(const std::string& path) {
    Descriptor f(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st;
    return f.fd >= 0 && ::fstat(f.fd, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(f.fd) == 0;
}

} // namespace plat
