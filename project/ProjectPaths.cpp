// Folder and file names of a project on disk.
#include "project/ProjectPaths.h"

#include <climits>
#include <unistd.h>
#include <vector>

namespace {

// Builds absolute names by joining text, asking the system only for the working folder and falling
// back to "." if that fails. With /home/u as working folder, "src/a.c" gives /home/u/src.
std::string workingFolder() {
    std::vector<char> buf(PATH_MAX + 1);
    return ::getcwd(buf.data(), buf.size()) ? std::string(buf.data()) : std::string(".");
}

} // namespace

std::string absoluteFolderOf(const std::string& file) {
    size_t slash = file.rfind('/');
    std::string folder = slash == std::string::npos ? "."
                         : slash == 0               ? "/"
                                                    : file.substr(0, slash);
    if (folder[0] == '/') return folder;
    std::string cwd = workingFolder();
    return folder == "." ? cwd : resolveIn(cwd, folder);
}

std::string resolveIn(const std::string& folder, const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    // A folder ending in a slash gets no second one; an empty folder puts the name under the root.
    return folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + name;
}
