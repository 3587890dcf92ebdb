// Reading the entries of a folder.
#pragma once
#include <string>
#include <vector>

namespace plat {

// The names (not paths) of the regular files directly in folder, sorted; symbolic links,
// folders and other kinds of entries are left out. False (errno set) when the folder cannot
// be read.
bool regularFilesIn(const std::string& folder, std::vector<std::string>& names);

} // namespace plat
