// Real files for the tests that need them: a scratch folder removed afterwards, and whole files
// read, written and listed.
#pragma once
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace testfiles {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& data, int mode = 0644) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
    ::chmod(path.c_str(), static_cast<mode_t>(mode));
}

// The permission bits of a file, or -1 when it is not there.
inline int ModeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// The names in a folder.
inline std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename());
    return names;
}

// Runs f with the size of the files this process writes limited to `bytes`, so that a write
// past it really fails (with EFBIG, not the signal), for root too. False when the limit could
// not be set, and f did not run.
template <class F> bool WithFileSizeLimit(rlim_t bytes, F f) {
    struct rlimit was;
    if (::getrlimit(RLIMIT_FSIZE, &was) != 0) return false;
    struct rlimit small = was;
    small.rlim_cur = bytes;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    bool limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    if (limited) f();
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldHandler);
    return limited;
}

// A fresh folder of its own under the system's temporary folder (path is empty when none could
// be made), removed with all it holds at the end, also when a test made it read-only.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "tavo-test") {
        std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(name.data())) path = name;
    }
    ~ScratchFolder() {
        if (path.empty()) return;
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string operator/(const std::string& name) const { return file(name); }

    std::string path;
};

} // namespace testfiles
