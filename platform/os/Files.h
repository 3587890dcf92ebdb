// File services of the operating system that the library and the IDE use.
#pragma once
#include <string>

namespace plat {

// Whether path names a regular file that exists.
bool isRegularFile(const std::string& path);

} // namespace plat
