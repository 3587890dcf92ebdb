// Projects made and edited through their dialogs, then built for real: a C project from the
// new-project dialog and the editor built by make and gcc and run, and a Java project given a
// class path and a source folder compiled by javac and run.
#include <unistd.h>

#include "DialogScript.h"
#include "ProjectTestSupport.h"
#include "process/BuildSettings.h"
#include "process/ChildProcess.h"
#include "process/JavaRunSettings.h"
#include "process/JavaRunner.h"
#include "process/ProcessFixture.h"
#include "project/CppProjectDialog.h"
#include "project/JavaProjectDialog.h"
#include "project/NewProjectDialog.h"

namespace {

using dlgtest::DialogTest;
using namespace projtest;

// Drives the new-project and project-editing dialogs with scripted clicks and keys, then hands the
// edited project objects to real command-line tools in a temporary folder. The C test takes one
// project through creation, editing, saving and reading back before make builds it. The Java test
// turns its edited project into run settings, from which JavaRunner makes the javac command. Each
// script is set before the dialog call it drives.
class ProjectDialogsBuildTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // gtest skips the test body after a fatal failure here, so no test works without a folder.
        ASSERT_FALSE(dir.path.empty());
    }
    // Runs a command in the project's folder; its output goes to out.
    int run(const std::string& commandLine, std::string& out) {
        return runIn(dir.path, commandLine, out);
    }
    // Fills the prompt opened by the step before it and accepts it with Enter.
    void Answer(const std::string& text) {
        Type(text);
        Key(plat::Key::Enter);
    }
    TempFolder dir;
};

TEST_F(ProjectDialogsBuildTest, ACProjectMadeInTheDialogsBuildsAndRuns) {
    // Multiplying by argc keeps the argument of cbrt unknown to the compiler, so the program
    // really needs the math library added in the dialog.
    writeFile(dir / "src/main.c", "#include <math.h>\n#include <stdio.h>\n#include \"util.h\"\n"
                                  "int main(int argc, char** argv) {\n    (void)argv;\n"
                                  "    printf(\"%d %.1f\\n\", scaled(2), cbrt(27.0 * argc));\n"
                                  "    return 0;\n}\n");
    writeFile(dir / "src/util.h", "int scaled(int x);\n");
    // SCALE is defined in none of the sources, so this compiles only if the define entered in the
    // dialog reaches gcc.
    writeFile(dir / "src/util.c", "#include \"util.h\"\nint scaled(int x) { return x * SCALE; }\n");
    std::string file = dir / "calc.tpj";
    CppProject p;
    RecordingSink sink;
    p.messageWindow = &sink;

    Script({[&] {
        Click(npCOnly);
        Click(npConsole);
        Click(npDebug);
        Click(npTarget);
        Type("calc");
        Click(zuIdOk);
    }});
    ASSERT_TRUE(NewCppProject(p, 1, {}));

    Script({
        [&] { Click(pdFilesTab); },
        [&] { Click(pdAddSource); },
        [&] { Answer("src/main.c"); },
        [&] { Answer("util.c"); },
        [&] { Key(plat::Key::Esc); },
        [&] { Click(pdLibrariesTab); },
        [&] { Click(pdAddLibrary); },
        [&] { Answer("m"); },
        [&] { Click(pdDefinesTab); },
        [&] { Click(pdAddDefine); },
        [&] { Answer("-DSCALE=21"); },
        [&] { Click(pdUseDefine); },
        [&] { Click(zuIdOk); },
    });
    ASSERT_TRUE(EditCppProject(p, file, {}));
    // The second answer was typed as util.c but is stored under ./src, so it is taken relative to
    // the folder of the file added before it.
    EXPECT_EQ(p.sourceFiles.items(), (std::vector<std::string>{"./src/main.c", "./src/util.c"}));
    // No step enters an include folder; it comes along with the added sources.
    EXPECT_EQ(p.includeDirs.items(), std::vector<std::string>{"./src"});
    ASSERT_TRUE(p.changed);

    ASSERT_EQ(p.writeProjectFile(file), 1) << sink.all();
    // Saving the project also writes the makefile, which the make command below relies on.
    ASSERT_TRUE(sink.hasPrefix("Makefile.zu (")) << sink.all();
    // A fresh object proves that the values come from the file and not from p.
    CppProject read;
    ASSERT_EQ(read.readProjectFile(file), 1);
    EXPECT_EQ(read.libraryFiles.items(), std::vector<std::string>{"m"});
    EXPECT_EQ(read.defines.items(), std::vector<std::string>{"-DSCALE=21"});

    std::string out;
    ASSERT_EQ(run("make -f " + p.makefilePath(file), out), 0) << out;
    ASSERT_EQ(run("./calc", out), 0) << out;
    // Run without arguments, argc is 1: scaled(2) is 2 * 21 = 42 and cbrt(27.0 * 1) is 3.0.
    EXPECT_EQ(out, "42 3.0\n");
}

TEST_F(ProjectDialogsBuildTest, AJavaProjectGivenAClassPathAndASourceFolderCompiles) {
    writeFile(dir / "libs/util/Greeter.java",
              "package util;\npublic class Greeter {\n"
              "    public static String hello() { return \"hello from the class path\"; }\n}\n");
    std::string out;
    // The source is deleted right after this, so Main can only be compiled against the class file
    // found through the class path.
    ASSERT_EQ(run("javac libs/util/Greeter.java", out), 0) << out;
    ::unlink((dir / "libs/util/Greeter.java").c_str());
    writeFile(dir / "src/Main.java", "import util.Greeter;\npublic class Main {\n"
                                     "    public static void main(String[] args) {\n"
                                     "        System.out.println(Greeter.hello());\n    }\n}\n");

    JavaProject p;
    p.reset("Main", JavaProject::consoleApplication);
    const std::string libs = dir / "libs";
    Script({[&] { Retype(jdClassPath, libs); }, [&] { Click(jdFilesTab); },
            [&] { Retype(jdSourceDir, "src"); }, [&] { Click(zuIdOk); }});
    bool changed = false;
    ASSERT_TRUE(EditJavaProject(p, {}, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(p.classPath, libs);
    EXPECT_EQ(p.sourceDir, "src");

    proctest::RecordingSink sink;
    proctest::FakeHost host;
    BuildSettings settings;
    JavaRunner runner(sink, settings, host);
    JavaRunSettings java = javaRunSettingsOf(p);
    // The name passed has no src in it although Main.java lies there, so the compile succeeds only
    // if the command takes the source folder into account.
    std::string command = runner.compilerCommand(java, dir / "Main.java");
    ASSERT_EQ(run(command, out), 0) << command << "\n" << out;
    EXPECT_TRUE(std::filesystem::exists(dir / "src/Main.class")) << command;
    // Both folders are relative to the project's folder, where run starts the command: src holds
    // Main.class and libs holds util/Greeter.class.
    ASSERT_EQ(run("java -cp src:libs Main", out), 0) << out;
    EXPECT_EQ(out, "hello from the class path\n");
}

} // namespace
