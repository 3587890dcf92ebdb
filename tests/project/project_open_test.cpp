// Opening a project file: the kind is told by the first line, a bad file is reported, and
// opening never runs a program or writes a file.
#include <gtest/gtest.h>

#include "ProjectTestSupport.h"
#include "project/CppProject.h"
#include "project/JavaProject.h"
#include "project/ProjectOpen.h"

namespace {

using namespace projtest;

class ProjectOpenTest : public ProjectFileTest {
protected:
    void SetUp() override {
        ProjectFileTest::SetUp();
        cpp.messageWindow = &sink;
        java.messageWindow = &sink;
    }
    ProjectKind open(const std::string& name) { return openProjectFile(name, cpp, java, &sink); }
    // A C/C++ project file named name, written by the project itself.
    void writeCppProject(const std::string& name, const std::string& compiler) {
        CppProject p;
        p.compilerName = compiler;
        p.sourceFiles.append("main.cpp");
        p.targetFile = "prog";
        writeFile(name, p.fileText());
    }

    CppProject cpp;
    JavaProject java;
};

TEST_F(ProjectOpenTest, EachKindGoesToItsProjectAndBadFilesAreReported) {
    writeCppProject(dir / "c.tpj", "g++");
    EXPECT_EQ(open(dir / "c.tpj"), ProjectKind::cpp);
    EXPECT_EQ(cpp.targetFile, "prog");

    JavaProject j;
    j.reset("Hello", JavaProject::consoleApplication);
    ASSERT_EQ(j.writeJavaProjectFile(dir / "j.tpj", false), 1);
    EXPECT_EQ(open(dir / "j.tpj"), ProjectKind::java);
    EXPECT_EQ(java.topJavaFile, "Hello");
    EXPECT_TRUE(sink.lines.empty());

    writeFile(dir / "junk.tpj", "\x01\x02 not a project\n");
    // The first line decides: this one is read as a Java project, and is not one.
    writeFile(dir / "javahead.tpj", "//Java\n" + readFile(dir / "c.tpj"));
    const std::vector<std::string> report = {"ERROR - Invalid Tavo Project file.", "-----"};
    for (const char* bad : {"missing.tpj", "junk.tpj", "javahead.tpj"}) {
        sink.lines.clear();
        EXPECT_EQ(open(dir / bad), ProjectKind::none) << bad;
        EXPECT_EQ(sink.lines, report) << bad;
    }
}

TEST_F(ProjectOpenTest, OpeningNeverRunsTheCompilerNamedInTheFile) {
    const std::string marker = dir / "compiler-ran";
    writeScript(dir / "cc", "touch '" + marker + "'\necho 'main.o: main.cpp'\n");
    writeCppProject(dir / "p.tpj", dir / "cc");
    EXPECT_EQ(open(dir / "p.tpj"), ProjectKind::cpp);
    EXPECT_TRUE(cpp.makefileNeedsRebuild(dir / "p.tpj"));
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_FALSE(fs::exists(dir / "Makefile.zu"));

    // Only an explicit generation runs it.
    EXPECT_EQ(cpp.writeMakefile(dir / "p.tpj"), 1) << sink.all();
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_FALSE(cpp.makefileNeedsRebuild(dir / "p.tpj"));
}

} // namespace
