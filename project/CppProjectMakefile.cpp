// Generating a project's makefile: the checks first, then the text, then the safe write.
#include <sys/stat.h>

#include "process/MessageSink.h"
#include "project/CompilerDependencies.h"
#include "project/CppProject.h"
#include "project/MakefileGuard.h"
#include "project/MakefileNames.h"
#include "project/MakefileWriter.h"
#include "project/ProjectHost.h"
#include "project/ProjectPaths.h"
#include "project/ProjectSave.h"

// Produces the makefile that belongs to a project file and tells when it is out of date.
// writeMakefile bars nested runs and brackets the work with busy notices to the host;
// generateMakefile then checks names and target, builds the text and saves it. The save comes
// last, so a refused or stopped run returns 0 before reaching it. Both the age test and the
// generator take the target from makefilePath.
std::string CppProject::makefilePath(const std::string& projectFile) const {
    return resolveIn(absoluteFolderOf(projectFile), makefileName);
}

bool CppProject::makefileNeedsRebuild(const std::string& projectFile) const {
    struct stat project, made;
    if (::stat(projectFile.c_str(), &project) != 0) return true;
    if (::stat(makefilePath(projectFile).c_str(), &made) != 0) return true;
    const timespec &a = project.st_mtim, &b = made.st_mtim;
    // Equal times count as out of date: with the project at 100 s 500 ns, a makefile of the same
    // time gives true and one at 100 s 501 ns gives false.
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec >= b.tv_nsec);
}

int CppProject::writeMakefile(const std::string& projectFile) {
    // A nested call returns here without touching the flag, which stays set until the outer run
    // ends.
    if (generating) {
        report("ERROR - a makefile is being generated already.");
        return 0;
    }
    generating = true;
    if (host) host->ProjectBusy(true);
    int done = generateMakefile(projectFile);
    generating = false;
    if (host) host->ProjectBusy(false);
    return done;
}

int CppProject::generateMakefile(const std::string& projectFile) {
    std::string target = makefilePath(projectFile);
    if (isBorland()) {
        // Borland's tools want '\'; these fields keep it, and the next save stores it so.
        for (std::string* s : {&homeZu, &objDir, &binDir, &cFlags})
            *s = makenames::toBackslashes(*s);
    }
    MakefileWriter writer(*this, ccPath);
    if (!writer.namesAreWritable(messageWindow)) {
        report(cannotWrite(target, "the project names files a makefile cannot hold"));
        return 0;
    }
    MakefileGuard guard(*this, projectFile);
    if (!guard.mayWrite(target, host)) {
        report(cannotWrite(target, guard.reason()));
        return 0;
    }
    report(isBorland() ? "Building Borland Makefile..."
                       : "Building Makefile -- Running compiler to generate dependencies...");
    CompilerDependencies compiler(absoluteFolderOf(projectFile), messageWindow, host);
    std::string text =
        writer.text(localTimeAndDate(), dependencySource ? *dependencySource : compiler);
    // Stored ahead of the stop test, so a stopped run updates it too.
    dependencyLines = writer.dependencyLines();
    if (writer.wasStopped()) {
        report(cannotWrite(target, "its generation was stopped"));
        return 0;
    }
    if (!saveWholeFileAt(guard.folder(), guard.name(), target, text, messageWindow)) return 0;
    report(makefileName + " (" + localTimeAndDate() + ") - Makefile saved.");
    return 1;
}
