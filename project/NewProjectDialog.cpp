// The new C/C++ project dialog's table and the mapping of its controls to the new-project
// choices.
#include "project/NewProjectDialog.h"

#include "project/CppProject.h"
#include "project/CppProjectDialog.h"
#include "project/ProjectFieldRules.h"

using namespace CmdKind;
using namespace CmdAttr;

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size, tip.
// Each frame comes after the last item of the frame it stands beside, so that it is placed by
// that frame's final size.
const CommandObject CNewProjMDlg::table[] = {
    {Label, npTypeLabel, 0, "Project Type:", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
    {RadioButton, npCpp, 1, "C++/C", nullptr, 0, 1, 0, npTypeLabel, 0, 0,
     "Create a C++ or mixed C++/C language project"},
    {RadioButton, npCOnly, 0, "C Only", nullptr, 0, 1, 0, npCpp, 0, 0,
     "Create a C only language project"},
    {Label, npTargetLabel, 0, "Target name: ", nullptr, 0, 1, 0, 0, npTypeLabel, 0, nullptr},
    {TextIn, npTarget, 0, "", nullptr, 0, 1, 0, npTargetLabel, npTypeLabel, 0,
     "Name of target, e.g., foo.exe, foo.a"},
    {Frame, npBuildFrame, 0, "", nullptr, 0, 1, 0, 0, npTarget, 0, nullptr},
    {Label, npBuildLabel, 0, "Type of build", nullptr, 0, 1, npBuildFrame, 0, 0, 0, nullptr},
    {RadioButton, npConsole, 0, "Console Application", nullptr, 0, 1, npBuildFrame, 0, npBuildLabel,
     0, "Build a console application"},
    {RadioButton, npGui, 1, "GUI Application", nullptr, 0, 1, npBuildFrame, 0, npConsole, 0,
     "Build a GUI application"},
    {Spacer, npGuiSpacer, 0, "  ", nullptr, 0, 1, npBuildFrame, 0, npGui, 0, nullptr},
    {CheckBox, npZuStatic, 0, "Use Zu GUI (static)", nullptr, 0, 1, npBuildFrame, npGuiSpacer,
     npGui, 0, "Build GUI App using static Zu GUI framework lib"},
    {CheckBox, npZuDll, 0, "Use Zu GUI (DLL)", nullptr, 0, 1, npBuildFrame, npGuiSpacer, npZuStatic,
     0, "Build GUI App using DLL Zu GUI framework lib"},
    {CheckBox, npOpenGL, 0, "Use OpenGL", nullptr, 0, 1, npBuildFrame, npGuiSpacer, npZuDll, 0,
     "Build GUI App using OpenGL"},
    {RadioButton, npStaticLibrary, 0, "Static Library", nullptr, 0, 1, npBuildFrame, 0, npOpenGL, 0,
     "Build a static library"},
    {Frame, npReleaseFrame, 0, "", nullptr, 0, 1, 0, npBuildFrame, npTarget, 0, nullptr},
    {Label, npReleaseLabel, 0, "Release/Debug", nullptr, 0, 1, npReleaseFrame, 0, 0, 0, nullptr},
    {RadioButton, npRelease, 1, "Release Version", nullptr, 0, 1, npReleaseFrame, 0, npReleaseLabel,
     0, "Build release version - no debugging"},
    {RadioButton, npDebug, 0, "Debug Version", nullptr, 0, 1, npReleaseFrame, 0, npRelease, 0,
     "Build debug version - include debugging info"},
    {Frame, npCompilerFrame, 0, "", nullptr, 0, 1, 0, npBuildFrame, npReleaseFrame, 0, nullptr},
    {Label, npCompilerLabel, 0, "Compiler", nullptr, 0, 1, npCompilerFrame, 0, 0, 0, nullptr},
    {RadioButton, npMinGW, 1, "MinGW ", nullptr, 0, 1, npCompilerFrame, 0, npCompilerLabel, 0,
     "Using MingGW compiler"},
    {RadioButton, npCygwin, 0, "Cygwin ", nullptr, 0, 1, npCompilerFrame, 0, npMinGW, 0,
     "Using Cygwin environment"},
    {Spacer, npCygwinSpacer, 0, "  ", nullptr, 0, 1, npCompilerFrame, 0, npCygwin, 0, nullptr},
    {CheckBox, npNoCygwin, 0, "-mno-cygwin", nullptr, 0, 1, npCompilerFrame, npCygwinSpacer,
     npCygwin, 0, "Don't use Cygwin DLL"},
    {RadioButton, npBorland, 0, "Borland BCC32 ", nullptr, 0, 1, npCompilerFrame, 0, npNoCygwin, 0,
     "Use Borland BCC32 5.5 Compiler"},
    {RadioButton, npOtherCompiler, 0, "Other compiler", nullptr, 0, 1, npCompilerFrame, 0,
     npBorland, 0, "Using some other compiler (you are on your own!)"},
    {Button, zuIdOk, zuIdOk, "   OK   ", nullptr, DefaultButton, 1, 0, 0, npCompilerFrame, 0,
     nullptr},
    {Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, zuIdOk, npCompilerFrame, 0,
     nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

// The project is held by reference and must outlive the dialog. Nothing is written to it until
// ShowModal() sees the dialog accepted.
CNewProjMDlg::CNewProjMDlg(CppProject& project, int compilerFamily, plat::Window parent)
    : ProjectEditorDialog(parent, title, table), project(project), compilerFamily(compilerFamily) {
    BuildItems();
}

void CNewProjMDlg::Shown() {
    // Families 2 and 4 have their own button; any other number, known or not, selects MinGW.
    int compiler = compilerFamily == 2 ? npCygwin : compilerFamily == 4 ? npBorland : npMinGW;
    SetValue(compiler, 1, zuHow::Value);
    ProjectEditorDialog::Shown();
}

// Each test looks at the box that was just used and acts only when it is now on, so switching one
// off leaves the other alone and both may be off. With the static box on, ticking the DLL box
// clears the static one. This matters because the defaults test the two choices independently and
// would add both libraries.
void CNewProjMDlg::Act(int id, int) {
    // The static Zu library and the Zu DLL exclude each other.
    if (id == npZuStatic && GetValue(npZuStatic)) SetValue(npZuDll, 0, zuHow::Value);
    if (id == npZuDll && GetValue(npZuDll)) SetValue(npZuStatic, 0, zuHow::Value);
}

bool CNewProjMDlg::Acceptable() {
    FieldRules rules;
    // The rules are built anew at each check, so the compiler selected at that moment decides how
    // the name is judged, not the one selected when it was typed.
    rules.borland = GetValue(npBorland) != 0;
    rules.limit = targetLimit;
    // An empty answer means that the name is acceptable; otherwise it is the text to show.
    std::string bad = rules.fieldProblem("Target name", Text(npTarget), FieldUse::RuleName);
    if (bad.empty()) return true;
    // The user is told here because the caller learns only yes or no.
    Tell(bad);
    return false;
}

NewProjectChoices CNewProjMDlg::Choices() {
    NewProjectChoices c;
    c.cOnly = !GetValue(npCpp);
    c.targetName = Text(npTarget);
    // The static library is what remains when neither of the other two buttons is on, so a further
    // build type needs its own test here.
    c.build = GetValue(npConsole) ? NewProjectChoices::consoleApplication
              : GetValue(npGui)   ? NewProjectChoices::guiApplication
                                  : NewProjectChoices::staticLibrary;
    // The three boxes are read whatever the build type. Their libraries are added only for a GUI
    // application, but a ticked Zu box also decides the project's homeZu, even for a console
    // build.
    c.zuStatic = GetValue(npZuStatic) != 0;
    c.zuDll = GetValue(npZuDll) != 0;
    c.openGL = GetValue(npOpenGL) != 0;
    c.debug = GetValue(npDebug) != 0;
    // MinGW is the fallback when no other button is on. applyNewProjectChoices() only separates
    // Borland from the rest, so MinGW, Cygwin and the other compiler all lead to the gcc defaults.
    c.compiler = GetValue(npBorland)         ? NewProjectChoices::borland
                 : GetValue(npCygwin)        ? NewProjectChoices::cygwin
                 : GetValue(npOtherCompiler) ? NewProjectChoices::other
                                             : NewProjectChoices::mingw;
    c.noCygwin = GetValue(npNoCygwin) != 0;
    return c;
}

bool CNewProjMDlg::ShowModal(const char* message) {
    // A cancelled dialog returns before the project is touched.
    if (!Run(message)) return false;
    // The controls are read after Run() has returned, so their values must still be available
    // then. The defaults are appended to the project's lists instead of replacing them, so
    // applying them to a project that already has entries would mix the two. The call also marks
    // the project as changed.
    project.applyNewProjectChoices(Choices());
    return true;
}

// Does not reset the project first; a caller that wants only the new defaults must do so, as
// CreateCppProject() does.
bool NewCppProject(CppProject& project, int compilerFamily, plat::Window owner) {
    CNewProjMDlg dialog(project, compilerFamily, owner);
    return dialog.ShowModal();
}

// Runs the two dialogs in turn: the choices fill the project with defaults, then the editor lets
// the user refine them. The editor opens only when the first dialog was accepted. What the project
// held before is lost in every case, even on Cancel.
bool CreateCppProject(CppProject& project, const std::string& projectFile, int compilerFamily,
                      plat::Window owner) {
    project.reset();
    if (NewCppProject(project, compilerFamily, owner) &&
        EditCppProject(project, projectFile, owner))
        return true;
    // Needed above all when the editor is cancelled: the defaults from the first dialog are
    // already in the project by then and would otherwise stay behind.
    project.reset();
    return false;
}
