// The IDE window's Project menu: opening a project, closing it, saving it under a new name,
// rebuilding and selecting the makefile, opening all its sources; and the routing of the
// project, build, run and debug commands.
#include <unistd.h>

#include "platform/os/Files.h"
#include "process/BuildPaths.h"
#include "project/CppProjectDialog.h"
#include "project/JavaProjectDialog.h"
#include "project/MakefileNames.h"
#include "project/NewProjectDialog.h"
#include "shell/tavoApp.h"
#include "shell/tavoCmdWindow.h"
#include "shell/tavoIds.h"
#include "shell/tavoProject.h"
#include "zu/dialog/zuDialogHost.h"

namespace {

// Each list ends in nullptr, and one entry can hold several patterns parted by semicolons.
const char* projectFilters[] = {"*.tpj", "*", nullptr};
const char* saveAsFilters[] = {"*.tpj", "*.c;*.C;*.cpp;*.cxx;*.h;*.hxx", "*.java;*.htm;*.html", "*",
                               nullptr};
const char* cppFilters[] = {"*.tpj", "*.c;*.C;*.cpp;*.cxx;*.h;*.hxx", "*", nullptr};
const char* javaFilters[] = {"*.tpj", "*.java;*.htm;*.html", "*", nullptr};
const char* makefileFilters[] = {"Make*;make*;Make*.*;make*.*;*.java", "*.java", "*", nullptr};

// The three tests here run before the switch in ProjectCommand, so an id added to one of them
// never reaches a case there.
bool IsBuildCommand(int id) {
    return id == cmdMake || id == cmdMakeClean || id == cmdMakeCleanObj || id == cmdMakeCleanBin ||
           id == cmdMakeTarget || id == cmdStopMake;
}

bool IsRunCommand(int id) {
    return id == cmdRunProject || id == cmdRunWithArgs || id == cmdRunShell;
}

// Ids are matched as a range: a command numbered between cmdDebugFirst and cmdDebugLast goes to
// the debugger, whatever it is meant for.
bool IsDebugCommand(int id) {
    return id == cmdStartDebugger || (id >= cmdDebugFirst && id <= cmdDebugLast);
}

} // namespace

// A result of -1 means the id was not handled here, or that there is no application object. The
// dialog commands return 1 even when the user cancels, while cmdRebuildMakefile hands back the
// result of the write, or 0 when no C/C++ project is open.
int tavoCmdWindow::ProjectCommand(int id, int value, int kind) {
    (void)value, (void)kind;
    tavoApp* app = TheTavoApp();
    if (!app) return -1;
    if (IsBuildCommand(id)) return BuildCommand(id);
    if (IsRunCommand(id)) return RunMenuCommand(id);
    // This window goes along because the debugger takes the file name, cursor line and highlighted
    // text for its commands from it.
    if (IsDebugCommand(id)) return app->DebugCommand(this, id);
    tavoProjectState& p = TheProject();
    switch (id) {
    case cmdProjectOpen:
        OpenProjectWithDialog();
        return 1;
    case cmdNewCppProject:
    case cmdNewGenericProject:
        NewCppProject();
        return 1;
    case cmdProjectEdit:
        EditProject();
        return 1;
    case cmdNewJavaApplet:
    case cmdNewJavaWindowedApp:
    case cmdNewJavaConsoleApp:
        NewJavaProject(id);
        return 1;
    case cmdProjectClose:
        CloseProject();
        return 1;
    case cmdProjectSaveAs:
        SaveProjectAs();
        return 1;
    case cmdRebuildMakefile:
        if (p.projectKind == projectCpp) return p.cppProject.writeMakefile(p.projectFileName);
        return 0;
    case cmdSelectMakefile:
        SelectMakefile();
        return 1;
    case cmdOpenAll:
        OpenAll();
        return 1;
    case cmdMakefileChanged:
        MakefileChanged();
        return 1;
    default:
        return -1;
    }
}

// ---- Opening

void tavoCmdWindow::OpenProject(const std::string& given) {
    tavoApp* app = TheTavoApp();
    if (given.empty() || !app) return;
    tavoProjectState& p = TheProject();
    std::string path = tavoAbsolutePath(given);
    // This test comes before any project state is touched, so a path that is too long leaves the
    // open project as it is. A path of exactly tavoMaxPath characters still passes.
    if (path.size() > tavoMaxPath) {
        p.sink.AddMessage("ERROR - the project file name " + path + " is longer than " +
                          std::to_string(tavoMaxPath) + " characters; it was not opened.");
        return;
    }
    // From here on the former project's name is gone: a failure below ends with no project open,
    // not with the earlier one.
    p.projectFileName = path;
    bool java = JavaProject::isJavaProjectFile(path);
    bool ok = java ? p.javaProject.readJavaProjectFile(path) == 1
                   : p.cppProject.readProjectFile(path) == 1;
    std::string folder = p.ProjectFolder();
    std::string makefile = java ? p.JavaMainFile() : p.cppProject.makefilePath(path);
    // The makefile's place is known only once the project file has been read. A makefile outside
    // the folder counts as a failed read, so the console shows this message and then the general
    // one below.
    if (ok && !java && !tavoInsideFolder(makefile, folder)) {
        p.sink.AddMessage("ERROR - the project's makefile " + makefile +
                          " lies outside the project's folder " + folder + ".");
        ok = false;
    }
    if (!ok) {
        // What could not be read is no open project: nothing of it is written back later.
        p.sink.AddMessage("ERROR - Invalid Tavo Project file.");
        p.sink.AddMessage("-----");
        p.cppProject.reset();
        p.javaProject.reset(JavaProject::none, 0);
        p.projectFileName.clear();
        p.projectKind = projectNone;
        tavoSetMenuState(tavoMenuState::notValid);
        app->SetMakefileName("");
        return;
    }
    p.projectKind = java ? projectJava : projectCpp;
    if (java) p.RememberJava();
    app->SetMakefileName(makefile);
    p.ChangeToProjectFolder();
    tavoSetMenuState(java ? tavoMenuState::javaProject : tavoMenuState::cppProject);
}

void tavoCmdWindow::OpenProjectWithDialog() {
    std::string name;
    if (!tavoAskFile("Select a project file", projectFilters, name, false)) return;
    // The write-back has to come before OpenProject, which reads the new file into the same
    // project objects and so replaces the open project's values. It comes after the dialog so that
    // Cancel writes nothing.
    TheProject().WriteBack();
    OpenProject(name);
    tavoApp* app = TheTavoApp();
    if (app && app->prefs.ctagsAuto) DispatchCommand(cmdGenerateCtags, 1, kindButton);
}

// The new project is made and edited apart from the open one: cancelling either dialog leaves
// everything as it was, with nothing written.
void tavoCmdWindow::NewCppProject() {
    tavoApp* app = TheTavoApp();
    tavoProjectState& p = TheProject();
    std::string name;
    if (!AskNewProjectName("New C/C++ Project file", cppFilters, name)) return;
    CppProject fresh = p.cppProject;
    fresh.reset();
    // The leading :: is needed, since the member function of the same name hides the free one that
    // shows the dialog. The second dialog opens only when the first was accepted.
    if (!::NewCppProject(fresh, app->prefs.compiler, app->Frame()) ||
        !EditCppProject(fresh, name, app->Frame()))
        return;
    // The old project is written while its name and contents are still in place; after the
    // assignments below they would be lost.
    p.WriteBack();
    p.cppProject = fresh;
    p.projectFileName = name;
    p.projectKind = projectCpp;
    tavoSetMenuState(tavoMenuState::cppProject);
    p.cppProject.writeProjectFile(name);
    app->SetMakefileName(p.cppProject.makefilePath(name));
    p.ChangeToProjectFolder();
}

// The kind is the menu command's own id, handed on unchanged to JavaProject::reset, so the
// cmdNewJava ids serve as project kinds too.
void tavoCmdWindow::NewJavaProject(int kind) {
    tavoApp* app = TheTavoApp();
    tavoProjectState& p = TheProject();
    std::string name;
    if (!AskNewProjectName("New Java Project file", javaFilters, name)) return;
    std::string stem = buildpaths::nameOf(name);
    // Only the last extension is cut: "Clock.tpj" gives "Clock", and "Clock.v2.tpj" gives
    // "Clock.v2".
    stem = stem.substr(0, stem.rfind('.'));
    JavaProject fresh = p.javaProject;
    fresh.reset(stem, kind);
    if (!EditJavaProject(fresh, app->Frame())) return;
    p.WriteBack();
    p.javaProject = fresh;
    p.projectFileName = name;
    // WriteJava is given no name, so projectFileName must already hold the new one.
    if (!p.WriteJava()) {
        p.projectFileName.clear();
        p.javaProject.reset(JavaProject::none, 0);
        return;
    }
    p.projectKind = projectJava;
    app->SetMakefileName(p.JavaMainFile());
    p.ChangeToProjectFolder();
    tavoSetMenuState(tavoMenuState::javaProject);
}

bool tavoCmdWindow::AskNewProjectName(const char* prompt, const char** filters, std::string& name) {
    if (!tavoAskFile(prompt, filters, name, true)) return false;
    // Both kinds of project file get ".tpj" the same way.
    name = CppProject::nameForWriting(name);
    // The length is measured after the extension is added, since that is the name the file will
    // get.
    if (name.size() <= tavoMaxPath) return true;
    TheProject().sink.AddMessage("ERROR - the project file name " + name + " is too long.");
    return false;
}

// The editor works on a copy: Cancel leaves the project and its file as they were.
void tavoCmdWindow::EditProject() {
    tavoApp* app = TheTavoApp();
    tavoProjectState& p = TheProject();
    if (p.projectFileName.empty()) return;
    p.ChangeToProjectFolder();
    if (p.projectKind == projectCpp) {
        if (!EditCppProject(p.cppProject, p.projectFileName, app->Frame())) return;
        // An accepted dialog without a change writes nothing, but the makefile name is still set
        // again.
        if (p.cppProject.changed) p.cppProject.writeProjectFile(p.projectFileName);
        app->SetMakefileName(p.cppProject.makefilePath(p.projectFileName));
    } else if (p.projectKind == projectJava) {
        // The Java editor reports a change through this flag, where the C/C++ project carries its
        // own changed member.
        bool changed = false;
        if (!EditJavaProject(p.javaProject, app->Frame(), &changed)) return;
        if (changed) p.WriteJava();
        app->SetMakefileName(p.JavaMainFile());
    }
}

// ---- Closing and saving

void tavoCmdWindow::CloseProject() {
    tavoApp* app = TheTavoApp();
    tavoProjectState& p = TheProject();
    p.ChangeToProjectFolder();
    // Writing back must come before the resets and before the name is cleared, or the project's
    // last changes would be gone.
    p.WriteBack();
    p.cppProject.reset();
    p.javaProject.reset(JavaProject::none, 0);
    p.projectFileName.clear();
    p.projectKind = projectNone;
    app->SetMakefileName("");
    tavoSetMenuState(tavoMenuState::start);
}

void tavoCmdWindow::SaveProjectAs() {
    tavoApp* app = TheTavoApp();
    tavoProjectState& p = TheProject();
    if (p.projectKind == projectNone) return;
    p.ChangeToProjectFolder();
    std::string name = p.projectFileName;
    if (!tavoAskFile("Save Project as", saveAsFilters, name, true)) return;
    name = CppProject::nameForWriting(name);
    if (name.size() > tavoMaxPath) {
        p.sink.AddMessage("ERROR - the project file name " + name +
                          " is too long; the project "
                          "was not saved.");
        return;
    }
    // The name is switched before the write because WriteJava takes none. The old one is kept so
    // that a failed write leaves the project under its former file.
    std::string old = p.projectFileName;
    p.projectFileName = name;
    bool saved;
    if (p.projectKind == projectCpp) {
        p.cppProject.changed = true;
        saved = p.cppProject.writeProjectFile(name) == 1;
    } else {
        saved = p.WriteJava();
    }
    if (!saved) {
        p.projectFileName = old;
        return;
    }
    // The C/C++ makefile path is worked out from the project file's name, so a new name can mean
    // another makefile.
    app->SetMakefileName(p.projectKind == projectCpp ? p.cppProject.makefilePath(name)
                                                     : p.JavaMainFile());
}

// ---- Makefiles

void tavoCmdWindow::SelectMakefile() {
    tavoApp* app = TheTavoApp();
    std::string name = "Makefile";
    if (!tavoAskFile("Select Makefile (C++) or main .java file (Java)", makefileFilters, name,
                     false))
        return;
    // Closing comes first because CloseProject sets the makefile name to empty; in the other order
    // the chosen name would be wiped. Cancel has already returned, with the project still open.
    CloseProject();
    app->SetMakefileName(name);
}

void tavoCmdWindow::MakefileChanged() {
    tavoApp* app = TheTavoApp();
    if (console) SetTitle(tavoConsoleTitle().c_str());
    // Without a makefile the menu state stays as it is, so the state set by CloseProject is not
    // replaced here.
    if (app->makefileName.empty()) return;
    // A name holding ".java" stands for a main Java file: "Clock.java" gives javaChosen,
    // "Makefile" gives makefileChosen.
    bool java = app->makefileName.find(".java") != std::string::npos;
    tavoSetMenuState(java ? tavoMenuState::javaChosen : tavoMenuState::makefileChosen);
}

// ---- Open All

void tavoCmdWindow::OpenAll() {
    tavoProjectState& p = TheProject();
    // Two steps build each path: srcDir is taken in the project's folder, then the entry in that.
    // With the folder /p, srcDir "src" and the entry "main.cpp", the window gets /p/src/main.cpp.
    std::string folder = tavoResolveIn(p.ProjectFolder(), p.cppProject.srcDir);
    for (const std::string& entry : p.cppProject.sourceFiles.items()) {
        std::string name = tavoResolveIn(folder, makenames::skipLeadingEquals(entry));
        // The first file that gets no window ends the loop; the windows opened before it stay, and
        // the later entries are not tried.
        if (!OpenInWindowOfItsOwn(name)) return;
    }
}
