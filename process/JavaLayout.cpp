// Working out the folders and names of a Java compile and run.
#include "process/JavaLayout.h"

#include <algorithm>

#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "process/BuildPaths.h"
#include "process/JavaRunSettings.h"
#include "process/JavaSource.h"

namespace {

using namespace buildpaths;

// folder without its trailing components tail ("/p/src/com/x" less "com/x" is "/p/src"), or
// empty when it does not end with them.
std::string withoutTail(const std::string& folder, const std::string& tail) {
    if (tail.empty() || folder.size() <= tail.size() + 1) return std::string();
    size_t at = folder.size() - tail.size();
    if (folder.compare(at, tail.size(), tail) != 0 || folder[at - 1] != '/') return std::string();
    return at == 1 ? "/" : folder.substr(0, at - 1);
}

std::string withJava(const std::string& file) {
    return file.find(".java") == std::string::npos ? file + ".java" : file;
}

std::string className(const std::string& sourceName, const std::string& package) {
    std::string base = sourceName.substr(0, sourceName.find(".java"));
    return package.empty() ? base : package + "." + base;
}

// The source as the top file names it: next to the file, or in sourceDir beside it. A top
// file named with folders ("app/Main") may also be a path under sourceDir.
void findSource(const JavaRunSettings& p, const std::string& file, const std::string& work,
                JavaLayout& l) {
    std::string abs = absolute(file, work);
    l.folder = folderOf(abs);
    l.source = p.sourceDirSet() ? join(p.sourceDir, nameOf(abs)) : nameOf(abs);
    l.sourceRoot = p.sourceDirSet() ? p.sourceDir : ".";
    l.sourcePath = absolute(l.source, l.folder);
    bool underSourceDir = p.sourceDirSet() && file[0] != '/' && file.find('/') != std::string::npos;
    if (underSourceDir && !plat::isRegularFile(l.sourcePath)) {
        std::string other = join(p.sourceDir, file);
        if (plat::isRegularFile(absolute(other, work))) {
            l.folder = work;
            l.sourcePath = absolute(other, work);
            l.source = l.sourcePath;
            l.sourceRoot = absolute(p.sourceDir, work);
        }
    }
}

} // namespace

JavaLayout javaLayoutFor(const JavaRunSettings& p, const std::string& file,
                         const std::string& workFolder) {
    JavaLayout l;
    std::string work = workFolder.empty() ? plat::currentFolder() : workFolder;
    findSource(p, withJava(file), work, l);
    l.packageName = javaPackageOf(l.sourcePath);
    std::string tail = l.packageName;
    std::replace(tail.begin(), tail.end(), '.', '/');
    std::string sourceFolder = folderOf(l.sourcePath);
    std::string root = withoutTail(sourceFolder, tail);
    // Without a source folder of its own, the package's root becomes the folder javac runs in.
    if (!root.empty() && !p.sourceDirSet()) {
        l.folder = root;
        l.source = l.sourcePath;
        l.sourceRoot = root;
    }
    l.className = className(nameOf(l.sourcePath), l.packageName);
    if (p.classDirSet()) {
        std::string classRoot = absolute(p.classDir, l.folder);
        l.classFolder = join(classRoot, tail);
        l.runFolder = classRoot;
    } else {
        l.classFolder = sourceFolder;
        l.runFolder = root.empty() ? sourceFolder : root;
    }
    return l;
}
