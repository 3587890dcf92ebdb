// Making the object and target folders a project builds into, before make runs.
#pragma once
#include <string>

class CppProject;
class MessageSink;

// Creates the project's object folder and target folder when they are missing, saying so in the
// message window; only inside the folder of projectFile, never elsewhere. A folder that names a
// make variable is left to make. 0 when a folder is missing and was not or could not be made
// (the reason reported), else 1.
int createBuildFolders(const CppProject& project, const std::string& projectFile,
                       MessageSink* sink);
