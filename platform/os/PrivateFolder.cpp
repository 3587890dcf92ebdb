// The process's private scratch folder.
#include "platform/os/PrivateFolder.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

std::string made;

void removeAtExit() {
    if (!made.empty()) ::rmdir(made.c_str());
}

// $XDG_RUNTIME_DIR is used only when it is a real folder (not a link) owned by us and closed
// to others, as the login manager makes it.
std::string base() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    struct stat st;
    if (xdg && xdg[0] == '/' && ::lstat(xdg, &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == ::geteuid() && (st.st_mode & 077) == 0)
        return xdg;
    return "/tmp";
}

std::string makeFolder() {
    std::string name = base() + "/tavo-XXXXXX";
    // mkdtemp creates the folder with mode 0700 and fails rather than reuse any existing name.
    if (!::mkdtemp(name.data())) return "";
    static bool registered = false;
    if (!registered) registered = std::atexit(removeAtExit) == 0;
    return name;
}

// A folder that has vanished since (a clean-up of /tmp, say) is made anew.
bool stillOurs(const std::string& folder) {
    struct stat st;
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

} // namespace

const std::string& privateFolder() {
    if (made.empty() || !stillOurs(made)) made = makeFolder();
    return made;
}

} // namespace plat
