// The object and target folders of a project, made before its build.
#include "project/BuildFolders.h"

#include <algorithm>
#include <filesystem>

#include "process/MessageSink.h"
#include "project/CppProject.h"
#include "project/ProjectPaths.h"

namespace fs = std::filesystem;

namespace {

// The path with its deepest existing part resolved (links and ".." too).
fs::path resolved(const fs::path& p) {
    // weakly_canonical accepts a path whose last parts do not exist yet. If it fails, the path is
    // tidied by its text alone, with links left unresolved.
    std::error_code ec;
    fs::path r = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : r;
}

bool inside(const fs::path& path, const fs::path& folder) {
    std::string home = resolved(folder).string(), there = resolved(path).string();
    // The closing slash keeps a sibling from matching: with the folder /w/app, /w/app2/obj does
    // not begin with "/w/app/". The first comparison below lets the folder itself count as inside.
    if (!home.empty() && home.back() != '/') home += '/';
    return there + "/" == home || there.compare(0, home.size(), home) == 0;
}

int makeFolder(const char* kind, std::string dir, const std::string& projectFolder,
               MessageSink* sink) {
    auto say = [sink](const std::string& line) {
        if (sink) sink->AddMessage(line);
    };
    std::replace(dir.begin(), dir.end(), '\\', '/');
    // Nothing to make counts as success.
    if (dir.empty() || dir.find("$(") != std::string::npos) return 1;
    fs::path path = fs::path(resolveIn(projectFolder, dir)).lexically_normal();
    std::error_code ec;
    // An existing folder is accepted wherever it lies; the test for the project's folder applies
    // to creating one.
    if (fs::is_directory(path, ec)) return 1;
    if (fs::exists(path, ec)) {
        say("ERROR - the " + std::string(kind) + " " + path.string() + " is not a folder.");
        return 0;
    }
    if (!inside(path, projectFolder)) {
        say("ERROR - the " + std::string(kind) + " " + path.string() +
            " does not exist and lies outside the project's folder; it was not created.");
        return 0;
    }
    // A false result without an error means no folder had to be made, so ec decides.
    if (!fs::create_directories(path, ec) && ec) {
        say("ERROR - cannot create the " + std::string(kind) + " " + path.string() + ": " +
            ec.message());
        return 0;
    }
    say("Created the " + std::string(kind) + " " + path.string() + ".");
    return 1;
}

} // namespace

int createBuildFolders(const CppProject& project, const std::string& projectFile,
                       MessageSink* sink) {
    std::string folder = absoluteFolderOf(projectFile);
    int ok = makeFolder("object folder", project.objDir, folder, sink);
    // makeFolder stands before ok, so the target folder is tried, and its trouble reported, even
    // when the object folder failed.
    return makeFolder("target folder", project.binDir, folder, sink) && ok;
}
