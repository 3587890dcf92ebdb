// The IDE window's run commands: Run project (F5) and Run with arguments through the run dialog
// (or the Java interpreter), and the OS shell in the project's folder.
#include <algorithm>

#include "process/BuildPaths.h"
#include "process/JavaRunSettings.h"
#include "shell/tavoApp.h"
#include "shell/tavoCmdWindow.h"
#include "shell/tavoIds.h"
#include "shell/tavoProject.h"
#include "shell/tavoTerminal.h"
#include "shell/zuRunDialog.h"

namespace {

// The debugger's run command, sent by F5 while a debugger runs.
constexpr int debugRunCommand = 185;

// The project's program: binDir and targetFile as a command word, "./name" for a name without
// a folder so that a program called "test" is the project's own. "" with a message when the
// name would not fit.
bool ProjectProgram(tavoProjectState& p, std::string& program) {
    program.clear();
    if (p.projectKind != projectCpp) return true;
    const CppProject& cpp = p.cppProject;
    std::string name = cpp.targetFile;
    if (name.empty()) return true;
    if (!cpp.binDir.empty()) name = buildpaths::join(cpp.binDir, name);
    // A '\' from a project file written on Windows is a separator.
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.size() > tavoMaxPath) {
        p.sink.AddMessage("ERROR - the program name " + name + " is longer than " +
                          std::to_string(tavoMaxPath) + " characters; nothing was run.");
        return false;
    }
    program = buildpaths::programWord(name);
    return true;
}

} // namespace

int tavoCmdWindow::RunMenuCommand(int id) {
    if (id == cmdRunShell)
        RunShell();
    else
        RunProject(id == cmdRunWithArgs);
    return 1;
}

void tavoCmdWindow::RunProject(bool withArgs) {
    tavoApp* app = TheTavoApp();
    tavoProjectState& p = TheProject();
    p.ChangeToProjectFolder();
    if (!withArgs) {
        for (tavoCmdWindow* w : app->IdeWindows())
            if (!w->console) w->DispatchCommand(cmdSave, 1, kindButton);
        if (tavoDebuggerRunning()) {
            app->DebugCommand(this, debugRunCommand);
            return;
        }
        p.SyncSettingsIn();
        if (app->makefileName.find(".java") != std::string::npos || p.projectKind == projectJava) {
            p.javaRunner->runJava(javaRunSettingsOf(p.javaProject));
            return;
        }
    }
    std::string program;
    if (!ProjectProgram(p, program)) return;
    std::string folder = p.ProjectFolder().empty() ? tavoResolveIn("", ".") : p.ProjectFolder();
    zuRunDialog dialog(app->Frame(), p.sink, *p.terminal, folder);
    dialog.RunProgramDialog(program);
}

void tavoCmdWindow::RunShell() {
    tavoProjectState& p = TheProject();
    p.ChangeToProjectFolder();
    std::string folder = tavoResolveIn("", ".");
    if (!p.terminal->openShell(folder))
        p.sink.AddMessage("Unable to open the OS shell: " + p.terminal->Error() + ".");
}
