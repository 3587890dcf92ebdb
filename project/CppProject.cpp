// The C/C++ project model: reset, the add operations and relative paths.
#include "project/CppProject.h"

#include <cstdlib>

#include "process/MessageSink.h"

namespace {

// Where the Zu library is looked for when HOMEZU does not say.
constexpr const char* defaultHomeZu = "/usr/local/zu";

std::string homeZuDefault() {
    // A variable that is set but empty counts as not set.
    const char* env = std::getenv("HOMEZU");
    return env && *env ? std::string(env) : std::string(defaultHomeZu);
}

// The text after the last of the given separators.
std::string fileNamePart(const std::string& path, const char* separators) {
    size_t cut = path.find_last_of(separators);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Empty parts are kept, so "/a/b" gives "", "a" and "b". The leading empty part lets two absolute
// paths share at least their root.
std::vector<std::string> components(const std::string& dir, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = dir.find(sep, start);
        parts.push_back(dir.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string joinFrom(const std::vector<std::string>& parts, size_t from, char sep) {
    std::string out;
    for (size_t i = from; i < parts.size(); ++i) {
        if (i > from) out += sep;
        out += parts[i];
    }
    return out;
}

} // namespace

CppProject::CppProject() {
    reset();
}

// The window, host, ccPath and dependency source pointers are left alone: the application sets
// them once and they outlive each project.
void CppProject::clearFields() {
    for (std::string* s : {&ctagsArgs, &debugSwitches, &makefileName, &homeZu, &targetFile,
                           &compilerName, &cFlags, &linkerFlags, &srcDir, &objDir, &binDir})
        s->clear();
    for (StringSlots* l :
         {&userMakefileOptions, &sourceFiles, &includeDirs, &libraryDirs, &definesPool, &defines,
          &userTargets, &libraryFiles, &projectOptionLines})
        l->clearAll();
    dependencyLines.clear();
}

void CppProject::reset() {
    // Clearing has to come before the defaults, which it would otherwise wipe out again.
    clearFields();
    ctagsArgs = "*";
    makefileName = "Makefile.zu";
    homeZu = homeZuDefault();
    compilerName = "g++";
    cFlags = "-O";
    // Linux's gcc has no -mwindows: a new project links with no extra flags.
    linkerFlags = "";
    srcDir = ".";
    objDir = ".";
    binDir = ".";
    changed = false;
}

void CppProject::report(const std::string& line) const {
    if (messageWindow) messageWindow->AddMessage(line);
}

// The direction follows compilerName as it is at the moment of the call: under "g++", "src\a.cpp"
// becomes "src/a.cpp".
std::string CppProject::fixSeparators(const std::string& path) const {
    std::string out = path;
    char from = isBorland() ? '/' : '\\';
    char to = isBorland() ? '\\' : '/';
    for (char& c : out)
        if (c == from) c = to;
    return out;
}

// Works on the text alone and never looks at the disk. From "/home/p/app.tpj" to "/home/lib/b.cpp"
// the parts "" and "home" are common, one step up remains, and the result is "../lib".
std::string CppProject::makeRelativePath(const std::string& from, const std::string& to) const {
    char sep = isBorland() ? '\\' : '/';
    // The folder part of a file path; a name without one lies in the current folder. A ':' is
    // an ordinary character of a Linux file name, so only the separators cut.
    auto folderOf = [&](const std::string& path) {
        std::string p = fixSeparators(path);
        size_t cut = p.rfind(sep);
        return cut == std::string::npos ? std::string(".") + sep : p.substr(0, cut);
    };
    std::string a = folderOf(from), b = folderOf(to);
    if (a == b) return ".";
    // A folder is empty when the file lies directly in the root. Different first characters mean,
    // for one, an absolute path against a relative one, between which no steps can be counted.
    if (a.empty() || b.empty() || a[0] != b[0]) return b;
    std::vector<std::string> fa = components(a, sep), fb = components(b, sep);
    size_t common = 0;
    while (common < fa.size() && common < fb.size() && fa[common] == fb[common])
        ++common;
    // Each part of the starting folder beyond the common ones costs one "..".
    size_t up = fa.size() - common;
    std::string rest = joinFrom(fb, common, sep);
    if (up == 0) return rest.empty() ? std::string(".") : std::string(".") + sep + rest;
    std::string steps = "..";
    for (size_t i = 1; i < up; ++i)
        steps += "/..";
    return rest.empty() ? steps : steps + sep + rest;
}

bool CppProject::addSourceFile(const std::string& path, const std::string& projectFile) {
    if (path.empty()) return false;
    std::string rel = makeRelativePath(projectFile, path);
    std::string name = fileNamePart(path, "\\/");
    // A source beside the project file is stored by its bare name, others with their folder, as in
    // "./src/a.cpp". The joint is always '/', so fixSeparators runs over the joined text.
    std::string entry = fixSeparators(rel == "." ? name : rel + "/" + name);
    if (sourceFiles.contains(entry) || sourceFiles.append(entry) < 0) return false;
    // Reached only for a newly added source. The result is ignored, since the folder is often
    // there already from another source.
    if (rel != ".") addIncludeDir(rel);
    changed = true;
    return true;
}

bool CppProject::addIncludeDir(const std::string& path) {
    if (path.empty()) return false;
    // Converting before the duplicate check makes "a\b" and "a/b" the same entry.
    std::string entry = fixSeparators(path);
    if (includeDirs.contains(entry) || includeDirs.append(entry) < 0) return false;
    changed = true;
    return true;
}

bool CppProject::addLibraryFile(const std::string& path) {
    if (path.empty()) return false;
    // Only the name is kept, so "/usr/lib/libm.a" is stored as "libm.a" and the same name from
    // another folder is a duplicate. A path ending in a separator leaves nothing and is refused.
    std::string entry = fileNamePart(path, "\\/:");
    if (entry.empty() || libraryFiles.contains(entry) || libraryFiles.append(entry) < 0)
        return false;
    changed = true;
    return true;
}
