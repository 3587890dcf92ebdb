// Backup copies on Linux: an exclusive new file, copy_file_range, and a rename over the name.
#include "platform/os/BackupCopy.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/os/Files.h"

namespace plat {

namespace {

// The most one call copies; the kernel takes any size up to this.
constexpr size_t kernelChunk = size_t(1) << 30;
constexpr size_t userChunk = size_t(1) << 20;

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
    Descriptor out(createExclusiveIn(folder.fd, base, temp));
    if (out.fd < 0) return errno;
    int err = fillAndRename(in.fd, st, folder.fd, temp, out.fd, base);
    if (err != 0) ::unlinkat(folder.fd, temp.c_str(), 0);
    return err;
}

BackgroundCopy::~BackgroundCopy() {
    finish();
}

void BackgroundCopy::start(const std::string& source, const std::string& target) {
    finish();
    from = source;
    to = target;
    begun = true;
    try {
        worker = std::thread([this] { result = backupCopy(from, to); });
    } catch (const std::system_error&) {
        result = backupCopy(from, to);
    }
}

int BackgroundCopy::finish() {
    if (worker.joinable()) worker.join();
    int r = begun ? result : 0;
    begun = false;
    result = 0;
    return r;
}

bool syncFile(const std::string& path) {
    Descriptor f(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st;
    return f.fd >= 0 && ::fstat(f.fd, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(f.fd) == 0;
}

} // namespace plat
