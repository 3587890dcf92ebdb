// Splitting and joining the file names that the runners put into command lines.
#pragma once
#include <string>

namespace buildpaths {

// The name made absolute against folder (the IDE's working folder when empty).
std::string absolute(const std::string& name, const std::string& folder = std::string());
// Everything before the last '/', or "/" for a name in the root; "." when there is no '/'.
std::string folderOf(const std::string& name);
// The part after the last '/'.
std::string nameOf(const std::string& name);
// folder and name joined by one '/'; an absolute name stands alone.
std::string join(const std::string& folder, const std::string& name);

// The word that starts a built program: "./name" for a name without a folder, so that a
// program called "test" is the project's own and not the one on PATH.
std::string programWord(const std::string& name);

} // namespace buildpaths
