// The new C/C++ project dialog: language, target, kind of build and compiler of a new project.
#pragma once
#include <string>

#include "project/NewProjectChoices.h"
#include "project/ProjectEditorDialog.h"

class CppProject;

// Item ids of the new-project dialog.
enum CNewProjItem {
    npTypeLabel = 1500,
    npBuildFrame = 1501,
    npCompilerFrame = 1502,
    npReleaseFrame = 1503,
    npCompilerLabel = 1504,
    npTargetLabel = 1505,
    npTarget = 1506,
    npBuildLabel = 1507,
    npReleaseLabel = 1508,
    npCOnly = 1509,
    npCpp = 1510,
    npConsole = 1511,
    npGui = 1512,
    npStaticLibrary = 1513,
    npMinGW = 1515,
    npCygwin = 1516,
    npBorland = 1517,
    npOtherCompiler = 1518,
    npRelease = 1519,
    npDebug = 1520,
    npGuiSpacer = 1521,
    npCygwinSpacer = 1523,
    npZuStatic = 1525,
    npZuDll = 1526,
    npOpenGL = 1529,
    npNoCygwin = 1531,
};

class CNewProjMDlg : public ProjectEditorDialog {
public:
    static constexpr const char* title = "New C/C++ Project";
    static const CommandObject table[];
    // The most characters a target name holds.
    static constexpr int targetLimit = 261;

    // compilerFamily is the application's preference: 2 Cygwin, 4 Borland, else MinGW.
    CNewProjMDlg(CppProject& project, int compilerFamily, plat::Window parent);
    void Shown() override;
    using zuModalDialog::ShowModal;
    // Shows the dialog. On OK the project gets the defaults of the choices and the answer is
    // true; Cancel changes nothing.
    bool ShowModal(const char* message = "Create New C/C++ Project");
    // The choices as the controls stand.
    NewProjectChoices Choices();

protected:
    bool Acceptable() override;
    void Act(int id, int value) override;

private:
    CppProject& project;
    int compilerFamily;
};

// The whole making of a new C/C++ project to be stored at projectFile: reset, this dialog, then
// the project editor. True when both were confirmed: the project holds the new settings and is
// `changed`, for the IDE to write. False when either was cancelled: the project is reset again
// and there is nothing to write.
bool CreateCppProject(CppProject& project, const std::string& projectFile, int compilerFamily,
                      plat::Window owner);

// Runs the dialog on a project that has just been reset; true when OK filled it in (and set
// `changed`), false when it was cancelled and the project is as it was.
bool NewCppProject(CppProject& project, int compilerFamily, plat::Window owner);
