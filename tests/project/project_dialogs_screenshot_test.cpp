// Pictures of the project dialogs as a user sees them, every page, written to the test output
// folder for a person to look at; the test checks that each picture was written.
#include "DialogScript.h"
#include "project/CppProjectDialog.h"
#include "project/JavaProjectDialog.h"
#include "project/NewProjectDialog.h"

namespace {

using dlgtest::DialogTest;
using dlgtest::Steps;

class ProjectDialogPictures : public DialogTest {
protected:
    // Shows each page in turn and takes its picture, then cancels.
    Steps Pages(const std::vector<std::pair<int, std::string>>& tabs) {
        Steps steps;
        for (const auto& [tab, name] : tabs) {
            steps.push_back([this, tab] { Click(tab); });
            steps.push_back([this, name] { Shot(name); });
        }
        steps.push_back([this] { Key(plat::Key::Esc); });
        return steps;
    }
};

TEST_F(ProjectDialogPictures, TheNewProjectDialog) {
    CppProject p;
    Script({[&] { Type("demo"); },
            [&] {
                Shot("new_project.png");
                Key(plat::Key::Esc);
            }});
    EXPECT_FALSE(NewCppProject(p, 1, {}));
}

TEST_F(ProjectDialogPictures, EveryPageOfTheCppProjectEditor) {
    CppProject p;
    dlgtest::fillSampleProject(p);
    Script(Pages({{pdNamesTab, "cpp_names.png"},
                  {pdFilesTab, "cpp_files.png"},
                  {pdPathsTab, "cpp_paths.png"},
                  {pdLibrariesTab, "cpp_libraries.png"},
                  {pdDefinesTab, "cpp_defines.png"},
                  {pdAdvancedTab, "cpp_advanced.png"}}));
    EXPECT_FALSE(EditCppProject(p, "/p/demo.tpj", {}));
}

TEST_F(ProjectDialogPictures, EveryPageOfTheJavaProjectEditor) {
    JavaProject p;
    p.reset("Hello", JavaProject::consoleApplication);
    p.compilerOptions.append("-g");
    Script(Pages({{jdMainTab, "java_main.png"},
                  {jdFilesTab, "java_files.png"},
                  {jdCompilerTab, "java_compiler.png"},
                  {jdInterpreterTab, "java_interpreter.png"},
                  {jdDebuggerTab, "java_debugger.png"}}));
    EXPECT_FALSE(EditJavaProject(p, {}));
}

} // namespace
