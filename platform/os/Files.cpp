// File services on POSIX.
#include "platform/os/Files.h"

#include <sys/stat.h>

namespace plat {

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace plat
