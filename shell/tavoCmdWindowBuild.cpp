// The IDE window's Build menu: make (F7) or the Java compiler, the three cleans, a make target
// asked for, and Stop Make; saving every window first.

#include "process/JavaRunSettings.h"
#include "project/BuildFolders.h"
#include "shell/tavoApp.h"
#include "shell/tavoCmdWindow.h"
#include "shell/tavoIds.h"
#include "shell/tavoProject.h"
#include "zu/dialog/zuStdDialogs.h"

tavoWindowBuild::tavoWindowBuild() {
    tavoProjectState& p = TheProject();
    host = std::make_unique<tavoRunnerHost>([this] { runner->poll(); },
                                            [this] { return runner->outputFd(); });
    runner = std::make_unique<MakeRunner>(p.sink, p.settings, *host);
}

tavoWindowBuild::~tavoWindowBuild() {
    runner.reset();
    host.reset();
}

tavoWindowBuild& tavoCmdWindow::WindowBuild() {
    if (!build) build = std::make_shared<tavoWindowBuild>();
    return *build;
}

int tavoCmdWindow::BuildCommand(int id) {
    switch (id) {
    case cmdMake:
        StartBuild(id, "");
        return 1;
    case cmdMakeClean:
        StartBuild(id, "clean");
        return 1;
    case cmdMakeCleanObj:
        StartBuild(id, "cleanobjs");
        return 1;
    case cmdMakeCleanBin:
        StartBuild(id, "cleanbin");
        return 1;
    case cmdMakeTarget:
        MakeTarget();
        return 1;
    case cmdStopMake:
        StopAllBuilds();
        return 1;
    default:
        return -1;
    }
}

// Every window is saved before a build; one whose save fails (or is cancelled) stops it, so
// that make never builds a text other than the one on the screen.
bool tavoCmdWindow::SaveAllForBuild() {
    tavoApp* app = TheTavoApp();
    for (tavoCmdWindow* w : app->IdeWindows()) {
        if (w->console || w->Editor().state.changeCount <= 0) continue;
        if (!w->SaveFile(false)) {
            std::string name = w->fileName.empty() ? std::string("a new file") : w->fileName;
            TheProject().sink.AddMessage("---- Make stopped: " + name +
                                         " could not be saved, so nothing was built.");
            return false;
        }
    }
    return true;
}

void tavoCmdWindow::StartBuild(int id, const std::string& target) {
    tavoApp* app = TheTavoApp();
    tavoProjectState& p = TheProject();
    // A build still running keeps its output: the new one is refused before anything is
    // cleared.
    if (WindowBuild().runner->isBusy() || p.javaRunner->isBusy()) {
        p.sink.AddMessage("A build is still running. Use Stop Make to end it first.");
        return;
    }
    if (app->consoleWindow) app->consoleWindow->ClearMessages();
    if (!SaveAllForBuild()) return;
    if (id == cmdMake && app->prefs.ctagsAuto) DispatchCommand(cmdGenerateCtags, 1, kindButton);
    p.SyncSettingsIn();
    bool java =
        app->makefileName.find(".java") != std::string::npos || p.projectKind == projectJava;
    if (id == cmdMake && java) {
        p.javaRunner->compileJava(javaRunSettingsOf(p.javaProject));
        return;
    }
    if (p.projectKind == projectCpp) {
        // The makefile is made here, on the user's build, when the project is newer than it;
        // never by merely opening a project.
        CppProject& cpp = p.cppProject;
        if (cpp.makefileNeedsRebuild(p.projectFileName) && !cpp.writeMakefile(p.projectFileName)) {
            p.sink.AddMessage("---- Make stopped: the makefile could not be written.");
            return;
        }
        if (id != cmdMakeClean && id != cmdMakeCleanObj && id != cmdMakeCleanBin &&
            !createBuildFolders(cpp, p.projectFileName, &p.sink)) {
            p.sink.AddMessage("---- Make stopped: the project's folders could not be made.");
            return;
        }
    }
    WindowBuild().runner->runMake(target);
    p.SyncSettingsOut();
}

void tavoCmdWindow::MakeTarget() {
    tavoApp* app = TheTavoApp();
    tavoProjectState& p = TheProject();
    char answer[80] = "";
    zuReplyDialog dialog(app->Frame(), "Reply");
    if (dialog.Reply("Enter make target", answer, int(sizeof answer), p.lastMakeTarget.c_str()) !=
        zuIdOk)
        return;
    p.lastMakeTarget = answer;
    StartBuild(cmdMakeTarget, p.lastMakeTarget);
}

// Every running make and Java compile stops, whichever window started it.
void tavoCmdWindow::StopAllBuilds() {
    tavoApp* app = TheTavoApp();
    for (tavoCmdWindow* w : app->IdeWindows())
        if (w->build && w->build->runner->isBusy()) w->build->runner->stopMake();
    tavoProjectState& p = TheProject();
    if (p.javaRunner->isBusy()) p.javaRunner->stopJava();
}
