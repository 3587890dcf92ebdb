// The Java runner driving javac and java on a program of two classes in a package.
#include <gtest/gtest.h>

#include "process/BuildSettings.h"
#include "process/ChildProcess.h"
#include "process/JavaRunSettings.h"
#include "process/JavaRunner.h"
#include "process/ProcessFixture.h"
#include "process/ProgramLauncher.h"
#include "shell/ErrorLine.h"

namespace {

using proctest::FakeHost;
using proctest::pollUntilIdle;
using proctest::RecordingSink;
using proctest::TempFolder;
using proctest::writeFile;

// Runs the program where the console would, and keeps what it prints.
class CapturingLauncher : public ProgramLauncher {
public:
    // Returns after the program has ended or the wait has run out, so a test can look at the
    // output straight after runJava. A failed start is passed back as false.
    bool runInConsole(const std::vector<std::string>& argv, const std::string& folder) override {
        std::string line;
        for (const std::string& w : argv)
            line += (line.empty() ? "" : " ") + w;
        ChildProcess p;
        ChildOptions in;
        in.folder = folder;
        in.cLocale = false;
        if (!p.start(line.c_str(), in)) return false;
        // Appended, so a second run in one test would add to the text of the first.
        output += proctest::drainToEnd(p, 30000);
        return true;
    }
    std::string output;
};

class JavaIntegrationTest : public ::testing::Test {
protected:
    // Lays out package app below src, which makes src the root from which the classes are named.
    // Main calls Helper, so compiling Main alone also brings in Helper.java through the source
    // path.
    void SetUp() override {
        std::filesystem::create_directories(dir.file("src/app"));
        writeFile(dir.file("src/app/Main.java"),
                  "package app;\n\npublic class Main {\n"
                  "    public static void main(String[] args) {\n"
                  "        System.out.println(Helper.greeting(args.length));\n    }\n}\n");
        writeHelper("return \"Hello from app.Helper, \" + n + \" arguments\";");
        // The runner takes its top Java file from the makefile setting.
        settings.makefileName = dir.file("src/app/Main.java");
    }
    void writeHelper(const std::string& body) {
        writeFile(dir.file("src/app/Helper.java"),
                  "package app;\n\nclass Helper {\n    static String greeting(int n) {\n        " +
                      body + "\n    }\n}\n");
    }

    TempFolder dir;
    BuildSettings settings;
    JavaRunSettings project;
    RecordingSink sink;
    FakeHost host;
    CapturingLauncher launcher;
    // Comes last because it is built from the members above, the launcher by address.
    JavaRunner runner{sink, settings, host, &launcher};
};

TEST_F(JavaIntegrationTest, CompilesThePackageAndRunsIt) {
    // The 1 means that the compiler was started. Its result is known once polling has brought the
    // runner to idle.
    ASSERT_EQ(runner.compileJava(project), 1);
    ASSERT_TRUE(pollUntilIdle(runner, 120000));
    EXPECT_EQ(sink.last(), "---- Java finished ----") << sink.lines.size();
    // Without a class folder javac puts the class files beside their sources.
    EXPECT_TRUE(std::filesystem::exists(dir.file("src/app/Main.class")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("src/app/Helper.class")));
    EXPECT_EQ(runner.runJava(project), 1);
    EXPECT_EQ(launcher.output, "Hello from app.Helper, 0 arguments\n");
}

TEST_F(JavaIntegrationTest, ClassFolderAndAClassPathWrittenOnWindows) {
    project.classDir = "classes";
    // The semicolon is the Windows separator and must reach java as a colon. Neither entry exists,
    // which java tolerates in a class path.
    project.classPath = "lib;extra.jar";
    ASSERT_EQ(runner.compileJava(project), 1);
    ASSERT_TRUE(pollUntilIdle(runner, 120000));
    EXPECT_EQ(sink.last(), "---- Java finished ----");
    // The class folder is taken from the package root, here src, and the package folder follows
    // below it.
    EXPECT_TRUE(std::filesystem::exists(dir.file("src/classes/app/Helper.class")));
    // javaw is the Windows interpreter without a console, so plain java is run in its place, as
    // the echoed command shows.
    project.interpreter = "javaw";
    EXPECT_EQ(runner.runJava(project), 1);
    EXPECT_TRUE(sink.has("java -cp .:lib:extra.jar app.Main"));
    EXPECT_EQ(launcher.output, "Hello from app.Helper, 0 arguments\n");
}

TEST_F(JavaIntegrationTest, ASyntaxErrorGivesANavigableLine) {
    writeHelper("return \"missing semicolon\"");
    ASSERT_EQ(runner.compileJava(project), 1);
    ASSERT_TRUE(pollUntilIdle(runner, 120000));
    std::string error;
    // Keeps the last matching line. With none found, error stays empty and the ASSERT below
    // reports it.
    for (const std::string& l : sink.lines)
        if (l.find(": error: ") != std::string::npos) error = l;
    ErrorLocation at;
    ASSERT_TRUE(ParseErrorLine(error, sink.language, at)) << error;
    // The file javac found through the source path is named absolutely, so it opens from
    // any folder.
    EXPECT_EQ(at.file, dir.file("src/app/Helper.java"));
    EXPECT_EQ(ErrorFileName(settings.makefileName, at.file), at.file);
    EXPECT_EQ(at.line, 5);
    EXPECT_NE(error.find("';' expected"), std::string::npos) << error;
    EXPECT_EQ(sink.last(), "---- Java had errors. Right click error line to open file.");
}

} // namespace
