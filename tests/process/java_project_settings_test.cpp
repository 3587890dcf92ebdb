// The Java runner reading a real Java project: its "<none>" markers and its lists.
#include <gtest/gtest.h>

#include "process/BuildSettings.h"
#include "process/JavaRunSettings.h"
#include "process/JavaRunner.h"
#include "process/ProcessFixture.h"
#include "project/JavaProject.h"

namespace {

TEST(JavaProjectSettings, ANewProjectGivesThePlainCommandLines) {
    JavaProject project;
    project.reset("Hello", JavaProject::consoleApplication);
    JavaRunSettings s = javaRunSettingsOf(project);
    EXPECT_FALSE(s.classDirSet());
    EXPECT_FALSE(s.sourceDirSet());
    proctest::RecordingSink sink;
    proctest::FakeHost host;
    BuildSettings settings;
    JavaRunner runner(sink, settings, host);
    EXPECT_EQ(runner.compilerCommand(s, "/p/Hello"), "javac -classpath . -sourcepath . Hello.java");
    EXPECT_EQ(runner.interpreterCommand(s, "/p/Hello"), "java -cp . Hello");

    // A windowed application names "javaw"; a class path may come from Windows.
    project.reset("Hello", JavaProject::windowedApplication);
    project.classPath = "lib;x.jar";
    project.compilerOptions.append("-g");
    s = javaRunSettingsOf(project);
    EXPECT_EQ(runner.interpreterCommand(s, "/p/Hello"), "java -cp .:lib:x.jar Hello");
    EXPECT_EQ(runner.compilerCommand(s, "/p/Hello"),
              "javac -classpath .:lib:x.jar -g -sourcepath . Hello.java");
}

} // namespace
