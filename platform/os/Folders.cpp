// Folder listing on POSIX.
#include "platform/os/Folders.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace plat {

bool regularFilesIn(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    int dfd = ::dirfd(dir);
    while (dirent* e = ::readdir(dir)) {
        struct stat st;
        // lstat through the folder's descriptor: a link is judged as a link, and a folder
        // renamed meanwhile cannot send us into another.
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            names.emplace_back(e->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return true;
}

} // namespace plat
