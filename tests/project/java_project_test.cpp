// The Java project: defaults, the file's exact layout, reading it back, Windows files, and
// damaged files that are reported and never written back.
#include <gtest/gtest.h>

#include <cerrno>

#include "ProjectTestSupport.h"
#include "platform/os/Files.h"
#include "project/JavaProject.h"

namespace {

using namespace projtest;
using Items = std::vector<std::string>;

// Checks JavaProject mainly through its file text: what is written must equal java_project.golden,
// and what is read must give the fields back. The function below builds the sample behind that
// golden text, so a change to the sample or the layout needs a matching golden file. In the
// fixture, project holds the sample and other receives what is read, and both report to one sink.
// Damaged texts are made by replacing pieces of the golden one. A project remembers that its file
// was read as damaged until it is reset, so in those tests the read has to come before the write.
void fillSample(JavaProject& p) {
    p.reset("Hello", JavaProject::consoleApplication);
    p.compiler = "";
    p.compilerOptions.append("-g");
    p.debuggerOptions.append("-sourcepath src");
    p.classPath = "lib/a.jar:.";
    p.sourceDir = "src";
    p.classDir = "classes";
    p.javaSourceFiles.append("Hello.java");
    p.javaSourceFiles.append("");
    p.javaSourceFiles.append("Util.java");
}

// Compares field by field with EXPECT, so a failed run lists every difference and not just the
// first.
void expectSameFields(const JavaProject& a, const JavaProject& b) {
    EXPECT_EQ(a.compiler, b.compiler);
    EXPECT_EQ(a.compilerOptionsPool, b.compilerOptionsPool);
    EXPECT_EQ(a.compilerOptions, b.compilerOptions);
    EXPECT_EQ(a.interpreter, b.interpreter);
    EXPECT_EQ(a.interpreterOptionsPool, b.interpreterOptionsPool);
    EXPECT_EQ(a.interpreterOptions, b.interpreterOptions);
    EXPECT_EQ(a.debugger, b.debugger);
    EXPECT_EQ(a.debuggerOptionsPool, b.debuggerOptionsPool);
    EXPECT_EQ(a.debuggerOptions, b.debuggerOptions);
    EXPECT_EQ(a.classPath, b.classPath);
    EXPECT_EQ(a.appletHtml, b.appletHtml);
    EXPECT_EQ(a.topJavaFile, b.topJavaFile);
    EXPECT_EQ(a.sourceDir, b.sourceDir);
    EXPECT_EQ(a.javaSourceFiles, b.javaSourceFiles);
    EXPECT_EQ(a.classDir, b.classDir);
}

class JavaProjectTest : public ProjectFileTest {
protected:
    void SetUp() override {
        ProjectFileTest::SetUp();
        project.messageWindow = &sink;
        other.messageWindow = &sink;
        fillSample(project);
    }
    int readText(const std::string& text) {
        // The name serves for the messages: the warnings checked below begin with "test.tpj".
        return other.readJavaProjectText(text.data(), text.size(), "test.tpj");
    }

    JavaProject project, other;
};

TEST_F(JavaProjectTest, ResetDefaultsForEachKind) {
    JavaProject p;
    EXPECT_EQ(p.topJavaFile, "<none>");
    p.reset("Hello", JavaProject::consoleApplication);
    EXPECT_EQ(p.compiler, "javac");
    EXPECT_EQ(p.interpreter, "java");
    EXPECT_EQ(p.debugger, "jdb");
    EXPECT_EQ(p.topJavaFile, "Hello");
    EXPECT_EQ(p.sourceDir, ".");
    for (const JavaText* t : {&p.classPath, &p.appletHtml, &p.classDir})
        EXPECT_EQ(*t, "<none>");
    EXPECT_EQ(p.compilerOptionsPool.count(), 6);
    EXPECT_EQ(p.compilerOptionsPool.at(1), "-g:none (No Debugging Info)");
    EXPECT_EQ(p.interpreterOptionsPool.items(), (Items{"-verbose (more output)"}));
    // The capacity that the reading of 130 sources runs into further down.
    EXPECT_EQ(p.compilerOptions.capacity(), 128);

    p.reset("Demo", JavaProject::applet);
    EXPECT_EQ(p.appletHtml, "Demo.html");
    EXPECT_EQ(p.interpreter, "appletviewer");
    EXPECT_EQ(p.debugger, "appletviewer -debug");
    // Linux has no "javaw": a windowed application runs under java.
    p.reset("Win", JavaProject::windowedApplication);
    EXPECT_EQ(p.interpreter, "java");

    EXPECT_TRUE(JavaProject::isSet(p.compiler));
    EXPECT_FALSE(JavaProject::isSet(p.classPath));
    p.classPath = "";
    EXPECT_FALSE(JavaProject::isSet(p.classPath));
}

TEST_F(JavaProjectTest, SourcesDebuggerCommandAndBoundedTexts) {
    EXPECT_TRUE(other.addJavaSourceFile("/j/src/A.java"));
    // Refused because only the name without its folder is kept, and A.java is already listed; two
    // sources of one name in different folders cannot both be in a project.
    EXPECT_FALSE(other.addJavaSourceFile("/x/A.java"));
    EXPECT_FALSE(other.addJavaSourceFile(""));
    // A backslash separates folders as well, so a Windows path is reduced to B.java.
    EXPECT_TRUE(other.addJavaSourceFile("C:\\j\\B.java"));
    EXPECT_EQ(other.javaSourceFiles.items(), (Items{"A.java", "B.java"}));
    EXPECT_EQ(project.debuggerCommand(), "jdb -sourcepath src");
    // A text longer than its buffer is cut, never written past it.
    other.classPath = std::string(400, 'c');
    EXPECT_EQ(other.classPath.size(), 255u);
}

TEST_F(JavaProjectTest, WritesTheLayoutAndReadsItBack) {
    // The name is given without an extension, and the file becomes Hello.tpj. With false the
    // project keeps its contents after the write, which the comparison at the end relies on.
    ASSERT_EQ(project.writeJavaProjectFile(dir / "Hello", false), 1);
    std::string text = readFile(dir / "Hello.tpj");
    EXPECT_EQ(maskStamps(text), fixture("java_project.golden"));
    EXPECT_TRUE(JavaProject::isJavaProjectFile(dir / "Hello.tpj"));
    ASSERT_EQ(other.readJavaProjectFile(dir / "Hello.tpj"), 1);
    // An empty text is stored as "<none>", which is what reading gives.
    project.compiler = "<none>";
    expectSameFields(project, other);
}

TEST_F(JavaProjectTest, ReadsAWindowsFileAndAdaptsItToLinux) {
    ASSERT_EQ(readText(fixture("windows_java.tpj")), 1);
    EXPECT_EQ(other.compiler, "javac");
    EXPECT_EQ(other.interpreter, "java -Xmx64m");
    // Class path entries are separated by a colon on Linux and by a semicolon on Windows; the
    // folder below likewise comes out with a slash.
    EXPECT_EQ(other.classPath, "lib/a.jar:.");
    EXPECT_EQ(other.sourceDir, "src/main");
    // A value is found after empty lines and lines that begin with a blank.
    EXPECT_EQ(other.topJavaFile, "Hello");
    // The empty entry between the two names is kept, so the positions in the list survive reading.
    EXPECT_EQ(other.javaSourceFiles.items(), (Items{"Hello.java", "", "Util.java"}));
}

TEST_F(JavaProjectTest, WritingKeepsEveryValueReadable) {
    // The reader passes over lines that begin with a blank, so the value would be lost if it were
    // written with its two leading blanks.
    project.classDir = "  out";
    // Written as it is, this entry would end the list early. It is left out with a warning, and
    // -deprecation after it still comes back.
    project.compilerOptions.append("//%compiler-opts-end");
    project.compilerOptions.append("   -deprecation");
    project.interpreterOptions.append(std::string(300, 'i'));
    ASSERT_EQ(readText(project.fileText()), 1);
    EXPECT_EQ(other.classDir, "out");
    EXPECT_EQ(other.compilerOptions.items(), (Items{"-g", "-deprecation"}));
    // Of the 300 characters 255 return, the longest line that a file may hold.
    EXPECT_EQ(other.interpreterOptions.at(0).size(), 255u);
    EXPECT_TRUE(sink.hasPrefix("WARNING - list entries that equal"));

    std::string many;
    // Two more than the 128 the list holds. S128.java and S129.java are dropped, and the class
    // folder checked below shows that reading goes on properly after the surplus entries.
    for (int i = 0; i < 130; ++i)
        many += "S" + std::to_string(i) + ".java\n";
    std::string text = replaced(fixture("java_project.golden"), "Hello.java\n\nUtil.java\n", many);
    ASSERT_EQ(readText(text), 1);
    EXPECT_EQ(other.javaSourceFiles.count(), 128);
    EXPECT_EQ(other.classDir, "classes");
    EXPECT_TRUE(sink.hasPrefix("WARNING - test.tpj: only the first 128 entries"));
}

TEST_F(JavaProjectTest, DamagedFilesAreInvalidAndNeverWrittenBack) {
    const std::string g = fixture("java_project.golden");
    struct Case {
        const char* what;
        std::string text;
    };
    // Each piece of damage lies after the interpreter's name and before the class folder, which is
    // what the two field checks in the loop depend on. The long line has 256 characters, one too
    // many. The string with the NUL is built with its length of 3, since it would otherwise end
    // after the "j".
    const Case cases[] = {
        {"a title missing", replaced(g, "//% Section 5 - DEBUGGER\n", "")},
        {"an end marker missing", replaced(g, "//%interp-opts-end\n", "")},
        {"a line over 255 characters", replaced(g, "lib/a.jar:.", std::string(256, 'x'))},
        {"a NUL byte", replaced(g, "jdb", std::string("j\0b", 3))},
        {"cut short", g.substr(0, g.find("//% Section 12"))},
    };
    for (const Case& c : cases) {
        const std::string name = dir / "broken.tpj";
        writeFile(name, c.text);
        // The kind is told from the first line, which none of the cases touches, so a damaged file
        // is still known as a Java project.
        EXPECT_TRUE(JavaProject::isJavaProjectFile(name)) << c.what;
        EXPECT_EQ(other.readJavaProjectFile(name), 0) << c.what;
        // What came before the damage stays; what came after stays empty.
        EXPECT_EQ(other.interpreter, "java") << c.what;
        EXPECT_TRUE(other.classDir.empty()) << c.what;
        // Clears the messages of the read and of earlier cases, so the error found below must come
        // from this write.
        sink.lines.clear();
        EXPECT_EQ(other.writeJavaProjectFile(name, true), 0) << c.what;
        // The refusal must leave the damaged file byte for byte as it was, so that it can still be
        // repaired by hand.
        EXPECT_EQ(readFile(name), c.text) << c.what;
        EXPECT_TRUE(sink.hasPrefix("ERROR - cannot write " + name + ": it is a damaged")) << c.what;
        // Closing reset the project all the same.
        EXPECT_EQ(other.topJavaFile, "<none>");
    }
    // Saved under another name, the project is written.
    writeFile(dir / "broken.tpj", cases[0].text);
    // Read again because the last pass of the loop reset the project; without this the save below
    // would not start from a damaged one.
    ASSERT_EQ(other.readJavaProjectFile(dir / "broken.tpj"), 0);
    EXPECT_EQ(other.writeJavaProjectFile(dir / "copy.tpj", false), 1);
}

TEST_F(JavaProjectTest, KindTestLooksAtTheFirstLineOnly) {
    // The line only has to begin with "//Java"; the text after it is free. The next file has the
    // mark on its second line, and the third has 300 blanks in front of it.
    writeFile(dir / "a.tpj", "//Java project of old\n//% Section 1 - PROJECT OPTIONS\n");
    writeFile(dir / "b.tpj", "//====\n//Java\n");
    writeFile(dir / "c.tpj", std::string(300, ' ') + "//Java\n");
    EXPECT_TRUE(JavaProject::isJavaProjectFile(dir / "a.tpj"));
    EXPECT_FALSE(JavaProject::isJavaProjectFile(dir / "b.tpj"));
    EXPECT_FALSE(JavaProject::isJavaProjectFile(dir / "c.tpj"));
    EXPECT_FALSE(JavaProject::isJavaProjectFile(dir / "missing.tpj"));
    // A folder gives a plain false, as a missing file does.
    EXPECT_FALSE(JavaProject::isJavaProjectFile(dir.path));
}

TEST_F(JavaProjectTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    const std::string name = dir / "Hello.tpj";
    writeFile(name, "old\n");
    // Makes the write step fail with EIO, whose system text "Input/output error" has to appear in
    // the message.
    plat::injectFileFault(plat::FileStep::write, EIO);
    EXPECT_EQ(project.writeJavaProjectFile(name, false), 0);
    EXPECT_TRUE(sink.has("ERROR - cannot write " + name + ": Input/output error"));
    // The old text survives a failure in the middle of saving, so the new text must not be written
    // straight over the existing file.
    EXPECT_EQ(readFile(name), "old\n");
    EXPECT_EQ(other.readJavaProjectFile(dir / "missing.tpj"), 0);
}

} // namespace
