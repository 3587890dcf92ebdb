// File-name helpers of the runners.
#include "process/BuildPaths.h"

#include "platform/os/Process.h"

namespace buildpaths {

std::string absolute(const std::string& name, const std::string& folder) {
    if (!name.empty() && name[0] == '/') return name;
    std::string rest = name;
    // "././a.c" loses both prefixes and becomes "a.c". The size test leaves a bare "./" as it is,
    // and "../" is not resolved.
    while (rest.size() > 2 && rest.compare(0, 2, "./") == 0)
        rest.erase(0, 2);
    return join(folder.empty() ? plat::currentFolder() : folder, rest);
}

std::string folderOf(const std::string& name) {
    size_t slash = name.rfind('/');
    if (slash == std::string::npos) return ".";
    // Cutting at index 0 would give an empty string, which join takes to mean no folder at all.
    if (slash == 0) return "/";
    return name.substr(0, slash);
}

std::string nameOf(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty() || (!name.empty() && name[0] == '/')) return name;
    if (name.empty()) return folder;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string programWord(const std::string& name) {
    // A slash anywhere in the name already keeps a PATH search from happening, so "bin/test"
    // passes unchanged.
    if (name.empty() || name.find('/') != std::string::npos) return name;
    return "./" + name;
}

} // namespace buildpaths
