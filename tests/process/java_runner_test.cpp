// Java compile and run: command lines, folders of packages, the class-file clean-up and the
// compiler's output, with scripts standing in for the Java tools.
#include <gtest/gtest.h>

#include <unistd.h>

#include "process/BuildSettings.h"
#include "process/JavaLayout.h"
#include "process/JavaRunSettings.h"
#include "process/JavaRunner.h"
#include "process/JavaSource.h"
#include "process/ProcessFixture.h"
#include "process/ProgramLauncher.h"

namespace {

using proctest::FakeHost;
using proctest::pollUntilIdle;
using proctest::readFile;
using proctest::RecordingSink;
using proctest::TempFolder;
using proctest::writeFile;
using Lines = std::vector<std::string>;

// Checks the command lines JavaRunner builds, the folders it derives from a package, and what
// happens around a compile and a run. The fixture puts its own bin folder at the front of PATH, so
// shell scripts are found by bare name in place of the Java tools. compileJava starts a child
// process, and pollUntilIdle then brings its output to the recording sink. runJava hands java to
// this launcher, which just keeps the words and the folder, while another interpreter is started
// as a real process.
class RecordingLauncher : public ProgramLauncher {
public:
    bool runInConsole(const std::vector<std::string>& a, const std::string& f) override {
        argv = a;
        folder = f;
        return true;
    }
    std::vector<std::string> argv;
    std::string folder;
};

class JavaRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // getenv gives null for an unset variable, and a string cannot be built from null.
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        std::filesystem::create_directory(dir.file("bin"));
        ::setenv("PATH", (dir.file("bin") + ":" + oldPath).c_str(), 1);
        // The top file is named without ".java", and the commands expected below show the ending
        // being added.
        settings.makefileName = dir.file("Hello");
    }
    // PATH belongs to the whole process, so without this later tests would search the removed bin
    // folder first.
    void TearDown() override { ::setenv("PATH", oldPath.c_str(), 1); }

    // A compiler that runs body as a shell script.
    void fakeCompiler(const std::string& body) {
        // The first line lets the system start the file as a program of its own. The bare name set
        // below is enough because bin is in PATH.
        writeFile(dir.file("bin/fakejavac"), "#!/bin/sh\n" + body, true);
        project.compiler = "fakejavac";
    }

    TempFolder dir;
    std::string oldPath;
    BuildSettings settings;
    JavaRunSettings project;
    RecordingSink sink;
    FakeHost host;
    RecordingLauncher launcher;
    // Declared after the objects it is built from, so they exist before it and outlive it.
    JavaRunner runner{sink, settings, host, &launcher};
};

TEST_F(JavaRunnerTest, CompilerCommandLines) {
    std::string hello = dir.file("Hello");
    EXPECT_EQ(runner.compilerCommand(project, hello),
              "javac -classpath . -sourcepath . Hello.java");
    project.classPath = "lib";
    project.compilerOptions = {"-g"};
    project.classDir = "classes";
    project.sourceDir = "src";
    // The class folder takes the place of "." at the head of the class path and is also given as
    // -d, so a new compile sees the classes written earlier.
    EXPECT_EQ(runner.compilerCommand(project, hello),
              "javac -classpath classes:lib -g -d classes -sourcepath src src/Hello.java");
    // A source folder that ends in a slash must not get a second one before the file name.
    project.sourceDir = "src/";
    project.classDir = "<none>";
    project.classPath = "a.jar;lib/b.jar";
    // A top file that already ends in ".java" does not get the ending twice.
    EXPECT_EQ(runner.compilerCommand(project, hello + ".java"),
              "javac -classpath .:a.jar:lib/b.jar -g -sourcepath src/ src/Hello.java");
    // One test of sourceDir everywhere: "." and "<none>" are the top file's own folder.
    for (const char* same : {".", "<none>", ""}) {
        project.sourceDir = same;
        EXPECT_EQ(runner.compilerCommand(project, hello),
                  "javac -classpath .:a.jar:lib/b.jar -g -sourcepath . Hello.java");
    }
}

TEST_F(JavaRunnerTest, InterpreterCommandLines) {
    std::string hello = dir.file("Hello");
    EXPECT_EQ(runner.interpreterCommand(project, hello), "java -cp . Hello");
    project.interpreter = "javaw";
    project.classPath = "lib;x.jar";
    project.interpreterOptions = {"-verbose"};
    EXPECT_EQ(runner.interpreterCommand(project, hello + ".java"),
              "java -cp .:lib:x.jar -verbose Hello");
    project.appletHtml = "Demo.html";
    // An applet page changes the program: appletviewer gets the options and the page, with neither
    // a class path nor a class name.
    EXPECT_EQ(runner.interpreterCommand(project, hello), "appletviewer -verbose Demo.html");
}

// The package is read from the file, past the two comments. Its two parts, com and acme, are taken
// off the end of the file's folder, which leaves src as the root.
TEST_F(JavaRunnerTest, APackagedSourceIsCompiledFromItsRootAndRunByItsFullName) {
    std::filesystem::create_directories(dir.file("src/com/acme"));
    std::string main = dir.file("src/com/acme/Main.java");
    writeFile(main, "/* header */\n// note\npackage com.acme;\npublic class Main {}\n");
    // The file name is absolute, so the folder given as the third argument has no effect.
    JavaLayout l = javaLayoutFor(project, main, "/elsewhere");
    EXPECT_EQ(l.folder, dir.file("src"));
    EXPECT_EQ(l.packageName, "com.acme");
    EXPECT_EQ(l.className, "com.acme.Main");
    EXPECT_EQ(l.classFolder, dir.file("src/com/acme"));
    EXPECT_EQ(l.runFolder, dir.file("src"));
    // Absolute names, so that javac's messages lead back to the files from any folder.
    EXPECT_EQ(runner.compilerCommand(project, main),
              "javac -classpath . -sourcepath " + dir.file("src") + " " + main);
    // The name is the full one and the class path is ".", which works because the program runs in
    // the folder above com.
    EXPECT_EQ(runner.interpreterCommand(project, main), "java -cp . com.acme.Main");
    project.classDir = "classes";
    l = javaLayoutFor(project, main, "/elsewhere");
    EXPECT_EQ(l.classFolder, dir.file("src/classes/com/acme"));
    EXPECT_EQ(l.runFolder, dir.file("src/classes"));
}

// Here the name is relative and has no ending: "app/Main" is looked up below src, giving
// src/app/Main.java. The class folder is taken from the project folder and not from src, so the
// program runs in out.
TEST_F(JavaRunnerTest, ATopFileNamedByItsPackagePathUnderTheSourceFolder) {
    std::filesystem::create_directories(dir.file("src/app"));
    writeFile(dir.file("src/app/Main.java"), "package app;\nclass Main {}\n");
    project.sourceDir = "src";
    project.classDir = "out";
    JavaLayout l = javaLayoutFor(project, "app/Main", dir.path);
    EXPECT_EQ(l.folder, dir.path);
    EXPECT_EQ(l.source, dir.file("src/app/Main.java"));
    EXPECT_EQ(l.sourceRoot, dir.file("src"));
    EXPECT_EQ(l.className, "app.Main");
    EXPECT_EQ(l.runFolder, dir.file("out"));
}

TEST_F(JavaRunnerTest, CleanUpDeletesOnlyRegularClassFilesDirectlyInTheClassFolder) {
    std::string classes = dir.file("classes");
    std::filesystem::create_directories(classes + "/sub");
    // A folder with a class file's name, which must survive because it is not a regular file.
    std::filesystem::create_directories(classes + "/Dir.class");
    for (const char* f : {"A.class", "B.class", "notes.txt", "A.class.bak", "sub/C.class"})
        writeFile(classes + "/" + f, "x");
    writeFile(dir.file("Outside.class"), "keep");
    // A link with a class file's name. Neither the link nor the file it leads to may be deleted.
    ASSERT_EQ(::symlink(dir.file("Outside.class").c_str(), (classes + "/L.class").c_str()), 0);
    // The compiler only lists the folder, so its output shows what was there when it started.
    fakeCompiler("ls " + classes + "\n");
    project.classDir = "classes";
    ASSERT_EQ(runner.compileJava(project), 1);
    ASSERT_TRUE(pollUntilIdle(runner));
    // Gone before the compiler started: its listing no longer holds them.
    EXPECT_FALSE(sink.has("  ! A.class"));
    EXPECT_TRUE(sink.has("  ! A.class.bak"));
    // symlink_status looks at the link itself. Plain exists would follow it and could not tell a
    // missing link from a missing target.
    for (const char* kept : {"notes.txt", "A.class.bak", "sub/C.class", "Dir.class", "L.class"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(classes + "/" + kept)))
            << kept;
    EXPECT_FALSE(std::filesystem::exists(classes + "/A.class"));
    EXPECT_FALSE(std::filesystem::exists(classes + "/B.class"));
    EXPECT_EQ(readFile(dir.file("Outside.class")), "keep");
}

// Covers an indented line, a line too long for one piece, a last line without a newline, and text
// on the error stream.
TEST_F(JavaRunnerTest, CompilerOutputKeepsThePrefixOnEveryLine) {
    fakeCompiler("echo \"Hello.java:5: ';' expected\"\necho '    ^'\n"
                 "printf '%1500s\\n' '' | tr ' ' y\nprintf 'last'\npwd >&2\nexit 1\n");
    EXPECT_EQ(runner.compileJava(project), 1);
    EXPECT_EQ(sink.language, 5);
    EXPECT_EQ(host.period, 300);
    ASSERT_TRUE(pollUntilIdle(runner));
    // The 1500 letters are split into 995 and 505, which with the four-character prefix makes the
    // first piece 999 long. The error stream joins the normal output in order, so the folder from
    // pwd follows "last" on the same line. That also shows the compiler ran in the top file's
    // folder.
    EXPECT_EQ(sink.lines,
              (Lines{"Running Java compiler, please wait...",
                     "fakejavac -classpath . -sourcepath . Hello.java",
                     "  ! Hello.java:5: ';' expected", "  !     ^", "  ! " + std::string(995, 'y'),
                     "  ! " + std::string(505, 'y'), "  ! last" + dir.path,
                     "---- Java had errors. Right click error line to open file."}));
    // The timer that drives the polling must stop with the compiler.
    EXPECT_FALSE(host.timerOn);
}

TEST_F(JavaRunnerTest, AGoodCompileFinishesAndASecondOneMeanwhileIsRefused) {
    // The sleep keeps the first compiler alive long enough for the second call to find it running.
    fakeCompiler("sleep 1\n");
    EXPECT_EQ(runner.compileJava(project), 1);
    EXPECT_EQ(runner.compileJava(project), 0);
    EXPECT_EQ(sink.last(), "The Java compiler is already running.");
    // The descriptor is valid while the compiler runs and is -1 again once the runner is idle.
    EXPECT_GE(runner.outputFd(), 0);
    ASSERT_TRUE(pollUntilIdle(runner));
    EXPECT_EQ(sink.last(), "---- Java finished ----");
    EXPECT_EQ(runner.outputFd(), -1);
}

// The two failures differ: 0 with a notice when no file is set, and -1 with lines in the
// transcript when the compiler cannot be started. After the second the runner must not stay busy,
// or later compiles would be refused.
TEST_F(JavaRunnerTest, NoFileOrNoCompiler) {
    settings.makefileName.clear();
    EXPECT_EQ(runner.compileJava(project), 0);
    EXPECT_EQ(sink.notices,
              Lines{"No Java File specified. Use Select Makefile or Open Project first."});
    settings.makefileName = dir.file("Hello");
    project.compiler = "no-such-javac-tavo";
    EXPECT_EQ(runner.compileJava(project), -1);
    EXPECT_EQ(sink.lines, (Lines{"Running Java compiler, please wait...",
                                 "no-such-javac-tavo -classpath . -sourcepath . Hello.java",
                                 "Unable to create java compiler process....",
                                 "no-such-javac-tavo -classpath . -sourcepath . Hello.java"}));
    EXPECT_FALSE(runner.isBusy());
}

TEST_F(JavaRunnerTest, RunJavaStartsInTheClassFolderThroughTheConsole) {
    project.classDir = "classes";
    project.topJavaFile = "Hello";
    // The launcher starts nothing, so the class folder need not exist. It becomes the working
    // folder, which is why the class path stays ".".
    EXPECT_EQ(runner.runJava(project, dir.file("Hello.java")), 1);
    EXPECT_EQ(launcher.argv, (Lines{"java", "-cp", ".", "Hello"}));
    EXPECT_EQ(launcher.folder, dir.file("classes"));
    EXPECT_EQ(sink.lines, (Lines{"Starting Java interpreter...", "java -cp . Hello", "--------"}));
}

TEST_F(JavaRunnerTest, OtherInterpretersRunDetachedInTheRunFolder) {
    // The script writes its folder and arguments to a file in its working folder, as a detached
    // program's output does not come back to the runner.
    writeFile(dir.file("bin/myjava"), "#!/bin/sh\necho \"$(pwd) $*\" > ran\n", true);
    project.interpreter = "myjava";
    project.sourceDir = "src";
    std::filesystem::create_directory(dir.file("src"));
    // The current file holds no ".java": Run project takes the project's top file.
    project.topJavaFile = dir.file("Hello");
    settings.makefileName = "/nowhere/Other";
    EXPECT_EQ(runner.runJava(project), 1);
    std::string ran = dir.file("src/ran");
    // Waits up to about five seconds. The shell creates the file before echo fills it, so the
    // newline and not the file's existence marks the end.
    for (int i = 0; i < 500 && readFile(ran).find('\n') == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readFile(ran), dir.file("src") + " -cp . Hello\n");
    EXPECT_TRUE(launcher.argv.empty());
    project.interpreter = "no-such-java-tavo";
    EXPECT_EQ(runner.runJava(project), 0);
    EXPECT_TRUE(sink.has("Unable to start no-such-java-tavo."));
}

// An empty package means that no valid declaration was found.
struct PackageCase {
    const char* text;
    const char* package;
};

class JavaPackageTest : public ::testing::TestWithParam<PackageCase> {};

TEST_P(JavaPackageTest, ReadsTheDeclaration) {
    EXPECT_EQ(javaPackageIn(GetParam().text), GetParam().package);
}

// Blanks around the dots are dropped, so "com . acme.x" reads as com.acme.x, and a byte order mark
// and comments may come first. Other code before the declaration rules it out, as the import does.
// A missing semicolon, a trailing dot or an unclosed comment gives an empty name and not a partial
// one.
INSTANTIATE_TEST_SUITE_P(
    Sources, JavaPackageTest,
    ::testing::Values(PackageCase{"package app;", "app"},
                      PackageCase{"\xEF\xBB\xBF// c\n/* d\n*/ package com . acme.x ;",
                                  "com.acme.x"},
                      PackageCase{"import java.util.*;\npackage a;", ""},
                      PackageCase{"packagex a;", ""}, PackageCase{"package a", ""},
                      PackageCase{"package a.;", ""}, PackageCase{"/* never closed", ""},
                      PackageCase{"", ""}, PackageCase{"public class A {}", ""}));

} // namespace
