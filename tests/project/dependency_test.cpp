// The compiler's dependency analysis: the command line, the capture files in our private
// folder, the lines collected and the report of a failed run. Small shell scripts stand in for
// the compiler here; the real gcc runs in the integration tests.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

#include "ProjectTestSupport.h"
#include "platform/os/PrivateFolder.h"
#include "project/CompilerDependencies.h"
#include "project/CppProject.h"

namespace {

using namespace projtest;
using Lines = std::vector<std::string>;

// Exercises CompilerDependencies with real child processes and compares three results: the return
// value, the lines collected and the messages that reach sink. A test writes a shell script named
// cc into its temporary folder, passes it to dependencies() as the compiler and then looks for
// capture files left behind. A StoppingHost joins in where the wait itself is tested, and the last
// two tests come in through CppProject::writeMakefile to see what the makefile makes of a stopped
// or failed run. The lines below close the report of an ordinary failure, after the command and
// the compiler's own messages.
const Lines failureTail = {
    "* Build of Makefile failed! Possible causes include:",
    "  1. Missing header or source files or include paths.",
    "  2. Changing directory structure or moving files.",
    "  3. Moving the Tavo project file to a new directory.",
    "--------------",
};

class DependencyTest : public ProjectFileTest {
protected:
    // Runs the script as the compiler; true when it gave a rule.
    bool run(const std::string& script, Lines& lines) {
        writeScript(dir / "cc", script);
        CompilerDependencies deps(dir.path, &sink);
        return deps.dependencies("main.cpp", dir / "cc -MM main.cpp", lines);
    }
    // The first name is also looked for in the project folder, so a capture written beside the
    // sources fails the test as well.
    void expectNoCaptureFiles() {
        const std::string& scratch = plat::privateFolder();
        EXPECT_FALSE(fs::exists(scratch + "/tavotmp0.ttm"));
        EXPECT_FALSE(fs::exists(scratch + "/tavotmp1.ttm"));
        EXPECT_FALSE(fs::exists(dir / "tavotmp0.ttm"));
    }
};

TEST_F(DependencyTest, CommandLineCarriesFoldersFlagsAndDefines) {
    CppProject p;
    p.homeZu = "/opt/zu";
    p.cFlags = "-O2";
    // The second folder shows that the text before $(HOMEZU) goes too: "x$(HOMEZU)/include" with
    // homeZu "/opt/zu" becomes "/opt/zu/include". $(BCCROOT) is passed on as it stands, backslash
    // included.
    for (const char* d : {"./sub", "x$(HOMEZU)/include", "$(BCCROOT)\\include"})
        p.includeDirs.append(d);
    p.defines.append("-DUSE_ZU_DLL");
    p.defines.append("-DLEVEL=2");
    // The leading "=" of the source name is dropped, and the name is quoted because it holds a
    // blank.
    EXPECT_EQ(CompilerDependencies::commandFor(p, "=my main.cpp", "g++"),
              "g++ -I./sub -I/opt/zu/include -I$(BCCROOT)\\include -O2 -DUSE_ZU_DLL -DLEVEL=2 -MM "
              "\"my main.cpp\"");
}

TEST_F(DependencyTest, CollectsTheRuleInTheProjectFolderSkippingEmptyLines) {
    Lines lines = {"earlier"};
    // printf turns this into a line ending in a backslash, an empty line, "  main.h" with a
    // carriage return, and another empty line. The two empty lines and the carriage return must
    // go, the leading blanks must stay, and "earlier" shows that the lines are appended rather
    // than replaced.
    ASSERT_TRUE(run("pwd > where\nprintf 'main.o: main.cpp \\\\\\n\\n  main.h\\r\\n\\n'\n", lines));
    EXPECT_EQ(lines, (Lines{"earlier", "main.o: main.cpp \\", "  main.h"}));
    EXPECT_EQ(readFile(dir / "where"), dir.path + "\n");
    EXPECT_TRUE(sink.lines.empty());
    expectNoCaptureFiles();

    struct stat st;
    const std::string& scratch = plat::privateFolder();
    // lstat does not follow a symbolic link, so a link standing in the folder's place would fail
    // the directory check below.
    ASSERT_EQ(::lstat(scratch.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(DependencyTest, TakesEveryLineHoweverMany) {
    Lines lines;
    // The counter runs from 0 to 12999, so the last line has to be h12999.h; a fixed limit on the
    // lines collected would show in the count or in that last line.
    ASSERT_TRUE(
        run("i=0\nwhile [ $i -lt 13000 ]; do echo \" h$i.h \\\\\"; i=$((i+1)); done\n", lines));
    ASSERT_EQ(lines.size(), 13000u);
    EXPECT_EQ(lines.back(), " h12999.h \\");
}

TEST_F(DependencyTest, AFailedRunReportsTheCommandTheMessagesAndTheCauses) {
    Lines lines;
    // The script also prints a rule before it exits with 1. The exit status decides: the partial
    // rule is not handed over, and only the text from standard error goes into the report.
    EXPECT_FALSE(run("echo 'main.cpp:1:10: fatal error: x.h: No such file or directory' >&2\n"
                     "echo 'compilation terminated.' >&2\necho 'partial: rule'\nexit 1\n",
                     lines));
    EXPECT_TRUE(lines.empty());
    Lines expect = {dir / "cc -MM main.cpp",
                    "main.cpp:1:10: fatal error: x.h: No such file or directory",
                    "compilation terminated."};
    expect.insert(expect.end(), failureTail.begin(), failureTail.end());
    EXPECT_EQ(sink.lines, expect);
    expectNoCaptureFiles();
}

TEST_F(DependencyTest, ACompilerThatCannotStartIsAFailedRun) {
    CompilerDependencies deps(dir.path, &sink);
    Lines lines;
    EXPECT_FALSE(deps.dependencies("a.c", "no-such-compiler-anywhere -MM a.c", lines));
    // No compiler ran, so nothing stands between the command and the list of causes.
    Lines expect = {"no-such-compiler-anywhere -MM a.c"};
    expect.insert(expect.end(), failureTail.begin(), failureTail.end());
    EXPECT_EQ(sink.lines, expect);
    expectNoCaptureFiles();
}

// Counts the rounds of events it is given and asks for a stop after `stopAfter` of them.
class StoppingHost : public ScriptedHost {
public:
    // The default of -1 never asks for a stop, which leaves the time limit as the thing that ends
    // a hanging run; with 10, the answer is yes from the tenth round on.
    bool StopRequested() override { return stopAfter >= 0 && eventRounds >= stopAfter; }
    int stopAfter = -1;
};

bool processGone(const std::string& pidFile) {
    std::string text = readFile(pidFile);
    // Signal 0 delivers nothing and just tells whether the process exists. A killed child that
    // nobody has waited for still exists, so this also needs the child to be reaped. An empty pid
    // file gives false, so a script that never started cannot pass as one that was stopped.
    return !text.empty() && ::kill(std::stoi(text), 0) != 0;
}

TEST_F(DependencyTest, ACompilerThatHangsIsStoppedWhileTheWindowKeepsAnswering) {
    // exec keeps the shell's process number for sleep, so the number in the pid file is that of
    // the process that hangs.
    writeScript(dir / "cc", "echo $$ > pid\nexec sleep 4\n");
    StoppingHost host;
    CompilerDependencies deps(dir.path, &sink, &host);
    deps.timeLimitSeconds = 1;
    Lines lines;
    EXPECT_FALSE(deps.dependencies("main.cpp", dir / "cc -MM main.cpp", lines));
    // A timeout has its own message and is not followed by the list of causes in failureTail.
    EXPECT_EQ(sink.lines, (Lines{dir / "cc -MM main.cpp",
                                 "ERROR - the compiler " + dir / "cc" +
                                     " hung: it had not finished after 1 s and was stopped."}));
    // The limit is one second, so more than ten rounds of events means the host was served during
    // the wait and not just before and after it.
    EXPECT_GT(host.eventRounds, 10);
    EXPECT_TRUE(processGone(dir / "pid"));
    expectNoCaptureFiles();
}

TEST_F(DependencyTest, ACompilerThatPrintsTooMuchIsStoppedAndItsSourceGetsThePlainRule) {
    // 3000000 bytes are nearly three times the limit of 1 << 20, that is 1048576 bytes, which the
    // message gives as 1 MB.
    writeScript(dir / "cc", "yes 'main.o: main.cpp \\' | head -c 3000000\n");
    CompilerDependencies deps(dir.path, &sink);
    deps.outputLimitBytes = 1 << 20;
    Lines lines;
    EXPECT_FALSE(deps.dependencies("main.cpp", dir / "cc -MM main.cpp", lines));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(sink.lines, (Lines{dir / "cc -MM main.cpp",
                                 "WARNING - the compiler " + dir / "cc" +
                                     " printed more than 1 MB and was stopped; the source gets "
                                     "the project's plain rule."}));
    expectNoCaptureFiles();
}

TEST_F(DependencyTest, StopWhileTheCompilerRunsEndsItAndWritesNoMakefile) {
    writeScript(dir / "cc", "echo $$ > pid\nexec sleep 4\n");
    StoppingHost host;
    host.stopAfter = 10;
    CppProject p;
    p.messageWindow = &sink;
    p.host = &host;
    p.compilerName = dir / "cc";
    p.sourceFiles.append("a.c");
    p.sourceFiles.append("b.c");
    p.targetFile = "prog";
    EXPECT_EQ(p.writeMakefile(dir / "demo.tpj"), 0);
    EXPECT_TRUE(sink.has("ERROR - cannot write " + dir / "Makefile.zu: its generation was stopped"))
        << sink.all();
    EXPECT_FALSE(fs::exists(dir / "Makefile.zu"));
    EXPECT_TRUE(processGone(dir / "pid"));
    EXPECT_LT(host.eventRounds, 100); // stopped at once, not after the next source's run too
    expectNoCaptureFiles();
}

TEST_F(DependencyTest, MakefileGenerationWithARealChildAsTheCompiler) {
    // The "compiler" prints a rule for a.c, fails on b.cpp, and leaves a trace of each run.
    writeScript(dir / "fakecc", "for last; do :; done\necho \"$last\" >> runs\n"
                                "case \"$last\" in\n"
                                "  a.c) echo 'a.o: a.c a.h' ;;\n"
                                "  *) echo \"$last: broken\" >&2; exit 1 ;;\n"
                                "esac\n");
    CppProject p;
    p.messageWindow = &sink;
    p.compilerName = dir / "fakecc";
    p.sourceFiles.append("a.c");
    p.sourceFiles.append("b.cpp");
    p.targetFile = "prog";
    // A source whose analysis fails does not fail the makefile: the result is still 1, although
    // b.cpp made the compiler exit with 1.
    ASSERT_EQ(p.writeMakefile(dir / "demo.tpj"), 1) << sink.all();
    EXPECT_EQ(readFile(dir / "runs"), "a.c\nb.cpp\n");
    std::string text = readFile(dir / "Makefile.zu");
    // The compiler's target a.o gains the $(oDir)/ prefix and keeps its header; b.o, without a
    // collected rule, depends on its source alone.
    EXPECT_NE(text.find("\n$(oDir)/a.o: a.c a.h\n\t$(CC) "), std::string::npos) << text;
    EXPECT_NE(text.find("\n$(oDir)/b.o: b.cpp\n\t$(CC) "), std::string::npos) << text;
    EXPECT_TRUE(sink.has("b.cpp: broken"));
    EXPECT_TRUE(sink.has(failureTail[0]));
    EXPECT_TRUE(sink.hasPrefix("Makefile.zu ("));
    // The collected lines stay as the compiler printed them, without $(oDir)/, and the plain rule
    // for b.cpp is not among them.
    EXPECT_EQ(p.dependencyLines, (Lines{"a.o: a.c a.h"}));
}

} // namespace
