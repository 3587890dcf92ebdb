// Folder and file names of a project on disk.
#pragma once
#include <string>

// The folder that holds file, made absolute against the working folder.
std::string absoluteFolderOf(const std::string& file);
// name as it is when absolute, else inside folder.
std::string resolveIn(const std::string& folder, const std::string& name);
