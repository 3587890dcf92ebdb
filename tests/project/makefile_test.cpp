// Makefile generation: both layouts exactly, names made safe or refused, rules for every source,
// and the files the write may and may not replace.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "ProjectTestSupport.h"
#include "platform/os/Files.h"
#include "project/CppProject.h"

namespace {

using namespace projtest;

// Every test starts from this one sample, and the golden files and expected command lines depend
// on each value in it. It is called again after SetUp, so the tests rely on reset() clearing
// earlier changes while leaving messageWindow, dependencySource and host in place.
void fillSample(CppProject& p, bool borland) {
    p.reset();
    p.homeZu = "/opt/zu";
    if (borland) {
        p.compilerName = "BCC32";
        p.homeZu = "C:/zu";
        p.ccPath = "C:/Program Files/bcc";
    }
    p.targetFile = "demo";
    // Each name takes its own path: a C++ source, a C source with a leading "./" in a subfolder, a
    // source marked with '=' (the mark is not part of its name), and a resource file that gets no
    // dependency run.
    for (const char* s : {"main.cpp", "./sub/util.c", "=first.cpp", "app.rc"})
        p.sourceFiles.append(s);
    p.includeDirs.append("./sub");
    p.includeDirs.append("$(HOMEZU)/include");
    p.libraryDirs.append("/usr/local/lib");
    p.libraryDirs.append("$(HOMEZU)/lib");
    for (const char* l : {"libZu", "m", "libfoo.a"})
        p.libraryFiles.append(l);
    p.defines.append("-DA=1");
    p.defines.append("-DB");
    p.cFlags = "-O -Wall";
    p.linkerFlags = "-s";
    p.userMakefileOptions.append("CFLAGS2 = -x");
    p.userTargets.append("run:");
    // This holds a backslash and the letter t, not a tab character; the golden files fix what
    // becomes of it in the makefile.
    p.userTargets.append("\\t./demo");
}

class MakefileTest : public ProjectFileTest {
protected:
    void SetUp() override {
        ProjectFileTest::SetUp();
        fillSample(p, false);
        // The project only borrows these objects: tests swap in others that live on their own
        // stack, or a null host.
        p.messageWindow = &sink;
        p.dependencySource = &deps;
        p.host = &host;
        // The project file must really exist, because later tests compare its contents and change
        // its time. Its folder is also where the makefile is expected.
        projectFile = dir / "demo.tpj";
        writeFile(projectFile, "the project file\n");
    }
    // Gives 1 when the makefile was written and 0 when it was refused or the write failed.
    int generate() { return p.writeMakefile(projectFile); }
    std::string makefile() { return readFile(dir / "Makefile.zu"); }
    // The success line must be the last one in the sink. The prefix check goes first so that
    // back() is reached only after a line was found, as back() on an empty vector is undefined.
    bool saved() const {
        return sink.hasPrefix("Makefile.zu (") &&
               sink.lines.back().ends_with(") - Makefile saved.");
    }
    // The generated text as it would be with only the given changes to the sample.
    std::string generateWith(const std::function<void(CppProject&)>& change) {
        // Refilling first keeps the variants independent: a change made by one call never leaks
        // into the next.
        fillSample(p, false);
        change(p);
        sink.lines.clear();
        // This is an EXPECT because ASSERT macros return without a value and cannot stand in a
        // function returning a string. After a failure the test goes on with whatever makefile is
        // on disk.
        EXPECT_EQ(generate(), 1) << sink.all();
        return makefile();
    }

    // Declared before the project, so they are destroyed after it and the pointers it holds stay
    // valid for its whole life.
    FakeDependencies deps;
    ScriptedHost host;
    CppProject p;
    std::string projectFile;
};

TEST_F(MakefileTest, GccLayoutIsExact) {
    ASSERT_EQ(generate(), 1) << sink.all();
    // The makefile carries a time stamp that differs on each run, so it is masked before the exact
    // comparison.
    EXPECT_EQ(maskStamps(makefile()), fixture("gcc_makefile.golden"));
    EXPECT_EQ(sink.lines.front(),
              "Building Makefile -- Running compiler to generate dependencies...");
    EXPECT_TRUE(saved());
    EXPECT_EQ(maskStamps(sink.lines.back()), "Makefile.zu (<stamp>) - Makefile saved.");
    // The compiler follows each source's own name, gets the defines, and never sees a '='.
    EXPECT_EQ(deps.commands,
              (std::vector<std::string>{
                  "g++ -I./sub -I/opt/zu/include -O -Wall -DA=1 -DB -MM main.cpp",
                  "gcc -I./sub -I/opt/zu/include -O -Wall -DA=1 -DB -MM ./sub/util.c",
                  "g++ -I./sub -I/opt/zu/include -O -Wall -DA=1 -DB -MM first.cpp"}));
    // Events are handled before each compiler run, with the project commands greyed meanwhile.
    EXPECT_EQ(host.eventRounds, 3);
    EXPECT_EQ(host.busyCalls, (std::vector<bool>{true, false}));
    // Three analysed sources give two lines each: one naming the object and its source, ending in
    // a backslash, and one naming the header.
    EXPECT_EQ(p.dependencyLines.size(), 6u);
}

TEST_F(MakefileTest, BorlandLayoutIsExactAndItsFoldersKeepBackslashes) {
    fillSample(p, true);
    ASSERT_EQ(generate(), 1) << sink.all();
    EXPECT_EQ(maskStamps(makefile()), fixture("borland_makefile.golden"));
    EXPECT_EQ(sink.lines.front(), "Building Borland Makefile...");
    // The Borland layout is made without asking for dependencies, so the fake must not have been
    // called at all.
    EXPECT_TRUE(deps.commands.empty());
    // The sample gave "C:/zu": generating changes the slashes in the project's own field, not just
    // in the text written.
    EXPECT_EQ(p.homeZu, "C:\\zu");

    // With no compiler folder set, BCCROOT is expected to fall back to a built-in path.
    p.ccPath.clear();
    // A library target switches the link rule to TLIB. Its name keeps the forward slash, unlike
    // the folders, and the upper-case ending still counts as a library.
    p.targetFile = "lib/zu.LIB";
    p.sourceFiles.clearAll();
    // Two sources are the fewest that show both line endings in the response list: a.obj is
    // followed by '&' to continue, while b.obj, the last, is not.
    p.sourceFiles.append("a.cpp");
    p.sourceFiles.append("b.cpp");
    ASSERT_EQ(generate(), 1);
    std::string text = makefile();
    EXPECT_NE(text.find("BCCROOT\t= C:\\borland\\bcc55\n"), std::string::npos);
    EXPECT_NE(text.find("$(Bin)\\lib/zu.LIB : $(EXOBJS)\n  rm -f $<\n  $(TLIB) $< @&&|\n"
                        " +$(oDir)\\a.obj &\n +$(oDir)\\b.obj \n|\n\n"),
              std::string::npos)
        << text;
}

TEST_F(MakefileTest, VariantsOfTheLayout) {
    std::string text = generateWith([](CppProject& q) { q.libraryDirs.clearAll(); });
    // An empty list must leave nothing after the '='. A leftover backslash there would make the
    // next line, incDirs, part of libDirs.
    EXPECT_NE(text.find("\nlibDirs\t=\nincDirs\t=\t-I./sub \\\n"), std::string::npos);

    text = generateWith([](CppProject& q) { q.compilerName = "gcc"; });
    // When the project's compiler is already gcc, no separate C compiler variable is written and
    // util.c is built with $(CC) like the rest.
    EXPECT_EQ(text.find("CCOMP"), std::string::npos);
    EXPECT_NE(text.find("$(oDir)/util.o: ./sub/util.c \\\n util.h\n\t$(CC) $(C_FLAGS)"),
              std::string::npos);

    // On Linux ".C" is C++, as gcc itself takes it.
    text = generateWith([](CppProject& q) { q.sourceFiles.append("legacy.C"); });
    EXPECT_NE(text.find("$(oDir)/legacy.o: legacy.C \\\n legacy.h\n\t$(CC) "), std::string::npos);

    text = generateWith([](CppProject& q) { q.targetFile = "libfoo.A"; });
    // Unlike ".C" for sources, ".A" is matched without regard to case. The old archive is removed
    // first because "ar cr" keeps members already in it, so objects of dropped sources would stay.
    EXPECT_NE(text.find("$(Bin)/libfoo.A: $(EXOBJS)\n\trm -f $(Bin)/libfoo.A\n\tar cr "
                        "$(Bin)/libfoo.A $(EXOBJS)\n\tranlib $(Bin)/libfoo.A\n"),
              std::string::npos);

    // A ':' is harmless outside rules, as in the folders of a project from Windows.
    text = generateWith([](CppProject& q) {
        q.homeZu = "C:/zu";
        q.includeDirs.append("C:/zu/include");
    });
    EXPECT_NE(text.find("\nHOMEZU\t=\tC:/zu\n"), std::string::npos);
    EXPECT_NE(text.find("\t-IC:/zu/include\n"), std::string::npos);

    // A user target starting with "#all" takes the place of the generated link rule. The line
    // itself is still copied, where make reads it as a comment.
    text = generateWith([](CppProject& q) { q.userTargets.replace(0, "#all: my own link rule"); });
    EXPECT_EQ(text.find("$(Bin)/demo: $(EXOBJS)"), std::string::npos);
    EXPECT_NE(text.find("#all: my own link rule\n"), std::string::npos);
}

TEST_F(MakefileTest, NamesThatLookLikeOptionsAreWrittenAsPaths) {
    deps.failing = {"-o.cpp"}; // its rule is then ours
    std::string text = generateWith([](CppProject& q) {
        q.sourceFiles.append("-o.cpp");
        // Repeated "./" prefixes are reduced to a single one, so "././--x.cpp" comes out as
        // "./--x.cpp".
        q.sourceFiles.append("././--x.cpp");
        q.objDir = "-objs";
    });
    EXPECT_NE(text.find("\t./-o.cpp\\\n\t./--x.cpp\n"), std::string::npos) << text;
    // The object needs no "./" of its own, since $(oDir)/ already stands before the dash.
    EXPECT_NE(text.find("\t$(oDir)/-o.o\\\n"), std::string::npos);
    EXPECT_NE(text.find("oDir\t=\t./-objs\n"), std::string::npos);
    // make drops a "./" from $<, so the recipe puts it back.
    EXPECT_NE(text.find("\n$(oDir)/-o.o: ./-o.cpp\n\t$(CC) $(C_FLAGS) $(incDirs) -c -o $@ ./$<\n"),
              std::string::npos);
    // Index 3 is the fourth run: main.cpp, util.c and first.cpp come first, and app.rc, though
    // listed before this source, has no run.
    EXPECT_EQ(deps.commands.at(3), "g++ -I./sub -I/opt/zu/include -O -Wall -DA=1 -DB -MM ./-o.cpp");
}

TEST_F(MakefileTest, NamesAMakefileCannotHoldAreRefusedByName) {
    struct Case {
        std::function<void(CppProject&)> change;
        std::string message;
    };
    // Starts with the quote that closes the name, so a case is the kind of name, the name, this
    // tail and the offending character.
    const std::string tail = "\" cannot be named in a makefile: it holds ";
    // Each case spoils one field of the good sample. A '$' is refused in a source name, but
    // folders may hold a plain reference such as $(HOMEZU); "$(HOME ZU)" with its blank is not
    // one. The last three cases are not about characters: "/" and "//" leave no library name, and
    // main.cpp and other/main.cpp clash because objects drop their source's folder and both become
    // main.o.
    const Case cases[] = {
        {[](CppProject& q) { q.sourceFiles.append("my file.cpp"); },
         "ERROR - the source file \"my file.cpp" + tail + "a blank."},
        {[](CppProject& q) { q.sourceFiles.append("a:b.cpp"); },
         "ERROR - the source file \"a:b.cpp" + tail + "':'."},
        {[](CppProject& q) { q.sourceFiles.append("a;b.cpp"); },
         "ERROR - the source file \"a;b.cpp" + tail + "';'."},
        {[](CppProject& q) { q.sourceFiles.append("100%.cpp"); },
         "ERROR - the source file \"100%.cpp" + tail + "'%'."},
        {[](CppProject& q) { q.sourceFiles.append("it's.cpp"); },
         "ERROR - the source file \"it's.cpp" + tail + "a quote."},
        {[](CppProject& q) { q.objDir = "my objs"; },
         "ERROR - the object folder \"my objs" + tail + "a blank."},
        {[](CppProject& q) { q.binDir = "out\"put"; },
         "ERROR - the target folder \"out\"put" + tail + "a quote."},
        {[](CppProject& q) { q.targetFile = "my prog"; },
         "ERROR - the target file \"my prog" + tail + "a blank."},
        {[](CppProject& q) { q.includeDirs.append("inc;rm -rf x"); },
         "ERROR - the include folder \"inc;rm -rf x" + tail + "';'."},
        {[](CppProject& q) { q.sourceFiles.append("odd#name.cpp"); },
         "ERROR - the source file \"odd#name.cpp" + tail + "'#'."},
        {[](CppProject& q) { q.sourceFiles.append("=a$(X).cpp"); },
         "ERROR - the source file \"a$(X).cpp" + tail + "'$'."},
        {[](CppProject& q) { q.targetFile = "demo`id`"; },
         "ERROR - the target file \"demo`id`" + tail + "a backquote."},
        {[](CppProject& q) { q.libraryDirs.append("$(HOMEZU)/lib;x"); },
         "ERROR - the library folder \"$(HOMEZU)/lib;x" + tail + "';'."},
        {[](CppProject& q) { q.includeDirs.append("$(HOME ZU)"); },
         "ERROR - the include folder \"$(HOME ZU)" + tail + "'$'."},
        {[](CppProject& q) { q.libraryFiles.append("/"); },
         "ERROR - the library file \"/\" names no library: there is no file name after its "
         "last separator."},
        {[](CppProject& q) { q.libraryFiles.append("//"); },
         "ERROR - the library file \"//\" names no library: there is no file name after its "
         "last separator."},
        {[](CppProject& q) { q.sourceFiles.append("other/main.cpp"); },
         "ERROR - the source files main.cpp and other/main.cpp would both make the object "
         "file main.o."},
    };
    for (const Case& c : cases) {
        fillSample(p, false);
        c.change(p);
        sink.lines.clear();
        // The command list and the makefile are cleared for each case, so that the checks below
        // cannot be met or spoilt by what an earlier case left behind.
        deps.commands.clear();
        ::unlink((dir / "Makefile.zu").c_str());
        EXPECT_EQ(generate(), 0) << c.message;
        EXPECT_TRUE(sink.has(c.message)) << sink.all();
        EXPECT_TRUE(sink.has("ERROR - cannot write " + dir.path +
                             "/Makefile.zu: the project names files a makefile cannot hold"));
        EXPECT_FALSE(saved());
        // Names are checked before any compiler is started, so a bad name never reaches a command
        // line.
        EXPECT_TRUE(deps.commands.empty());
        EXPECT_FALSE(fs::exists(dir / "Makefile.zu"));
    }
}

TEST_F(MakefileTest, ASourceWhoseAnalysisFailsStillGetsItsRule) {
    deps.failing = {"./sub/util.c"};
    ASSERT_EQ(generate(), 1);
    std::string text = makefile();
    // The fallback rule names the source alone, with no header line after it, and still picks the
    // C compiler for a ".c" file.
    EXPECT_NE(text.find("\n$(oDir)/util.o: ./sub/util.c\n\t$(CCOMP) $(C_FLAGS) $(incDirs) -c -o $@ "
                        "$<\n"),
              std::string::npos)
        << text;
    // One failed analysis does not stop the run: first.cpp, which comes after util.c, keeps its
    // full rule with its header.
    EXPECT_NE(text.find("\n$(oDir)/first.o: first.cpp \\\n first.h\n"), std::string::npos);
}

TEST_F(MakefileTest, TheWriteStaysInsideTheProjectFolderAndOffOtherFiles) {
    // The source and the folder must exist here, so that their cases meet a real file and a real
    // directory rather than a free name.
    writeFile(dir / "main.cpp", "int main() {}\n");
    fs::create_directories(dir / "sub");
    struct Case {
        const char* makefileName;
        std::string reason;
    };
    // Each name is taken relative to the project's folder, and each must be refused for its own
    // reason. "nowhere" is deliberately not created.
    const Case cases[] = {
        {"../outside.mk", "it lies outside the project's folder"},
        {"demo.tpj", "it is the project file"},
        {"main.cpp", "it is the source file main.cpp"},
        {"sub", "it is not a regular file"},
        {"nowhere/Makefile.zu", "its folder cannot be found"},
    };
    auto cannotWritePrefix = [&](const std::string& name) {
        return "ERROR - cannot write " + dir.path + "/" + name + ": ";
    };
    for (const Case& c : cases) {
        sink.lines.clear();
        p.makefileName = c.makefileName;
        EXPECT_EQ(generate(), 0) << c.makefileName;
        EXPECT_TRUE(sink.hasPrefix(cannotWritePrefix(c.makefileName) + c.reason)) << sink.all();
        EXPECT_FALSE(saved());
    }
    EXPECT_EQ(readFile(dir / "main.cpp"), "int main() {}\n");
    EXPECT_EQ(readFile(projectFile), "the project file\n");
    EXPECT_FALSE(fs::exists(dir.path + "/../outside.mk"));

    // A link that leads out of the folder is judged by where it leads.
    TempFolder elsewhere;
    // The link's target does not exist yet, so the check has to follow the link itself; asking
    // only whether the file exists would find nothing and let the write create it outside.
    ASSERT_EQ(::symlink((elsewhere / "Makefile").c_str(), (dir / "Makefile.zu").c_str()), 0);
    p.makefileName = "Makefile.zu";
    EXPECT_EQ(generate(), 0);
    EXPECT_FALSE(fs::exists(elsewhere / "Makefile"));
    // One inside the folder is fine, and stays a link.
    ::unlink((dir / "Makefile.zu").c_str());
    // The relative target is resolved from the link's own folder, so this leads to
    // dir/sub/real.mk, which the write creates through the link.
    ASSERT_EQ(::symlink("sub/real.mk", (dir / "Makefile.zu").c_str()), 0);
    EXPECT_EQ(generate(), 1) << sink.all();
    EXPECT_TRUE(fs::is_symlink(dir / "Makefile.zu"));
    EXPECT_TRUE(fs::exists(dir / "sub/real.mk"));
}

// Gives the rules as FakeDependencies does, after doing something to the folder once, as
// another user might while the compiler runs.
class MeddlingDependencies : public FakeDependencies {
public:
    bool dependencies(const std::string& source, const std::string& commandLine,
                      std::vector<std::string>& lines) override {
        // The exchange empties the member before the call, so the action runs for the first source
        // only. Run again for the second source, it would fail because the link already exists.
        if (meddle) std::exchange(meddle, nullptr)();
        return FakeDependencies::dependencies(source, commandLine, lines);
    }
    std::function<void()> meddle;
};

TEST_F(MakefileTest, ALinkPlantedWhileTheCompilerRunsCannotRedirectTheWrite) {
    TempFolder elsewhere;
    writeFile(elsewhere / "victim", "precious\n");
    MeddlingDependencies meddler;
    p.dependencySource = &meddler;
    // The makefile's own name becomes a link to a file outside.
    meddler.meddle = [&] {
        // A failed ASSERT inside the lambda leaves only the lambda; the generation around it
        // continues.
        ASSERT_EQ(::symlink((elsewhere / "victim").c_str(), (dir / "Makefile.zu").c_str()), 0);
    };
    // A link that was there from the start is refused, as the test before shows. One that appears
    // during the run is replaced by a regular file instead, so the result is 1 and the victim
    // keeps its text.
    ASSERT_EQ(generate(), 1) << sink.all();
    EXPECT_EQ(readFile(elsewhere / "victim"), "precious\n");
    EXPECT_FALSE(fs::is_symlink(dir / "Makefile.zu"));
    EXPECT_NE(makefile().find("#@ZU@:Note: File automatically generated by"), std::string::npos);

    // The makefile's folder is moved away and a link to the outside put in its place.
    fs::create_directory(dir / "sub");
    p.makefileName = "sub/Makefile.zu";
    // The action has to be set again, since the first generation used it up.
    meddler.meddle = [&] {
        fs::rename(dir / "sub", dir / "sub.old");
        fs::create_directory_symlink(elsewhere.path, dir / "sub");
    };
    ASSERT_EQ(generate(), 1) << sink.all();
    EXPECT_FALSE(fs::exists(elsewhere / "Makefile.zu"));
    // The makefile lands in the folder that was there when the work began, now called sub.old. The
    // write follows the directory itself, not the path that has since come to mean another place.
    EXPECT_TRUE(fs::exists(dir / "sub.old/Makefile.zu"));
    EXPECT_EQ(readFile(elsewhere / "victim"), "precious\n");
}

TEST_F(MakefileTest, AFileWeDidNotMakeIsReplacedOnlyWhenTheUserSaysSo) {
    const std::string name = dir / "Makefile.zu";
    const std::string handMade = "# my own makefile\nall:\n\techo hi\n";
    writeFile(name, handMade);
    host.answer = false;
    EXPECT_EQ(generate(), 0);
    // The user is asked once, with the full path of the file.
    EXPECT_EQ(host.asked, (std::vector<std::string>{name}));
    EXPECT_TRUE(sink.hasPrefix("ERROR - cannot write " + name + ": it is not a makefile"));
    EXPECT_EQ(readFile(name), handMade);

    p.host = nullptr; // nobody to ask: the file stays
    EXPECT_EQ(generate(), 0);
    EXPECT_EQ(readFile(name), handMade);

    p.host = &host;
    host.answer = true;
    EXPECT_EQ(generate(), 1);
    EXPECT_NE(readFile(name), handMade);
    // What we made ourselves is replaced without a question.
    host.asked.clear();
    // The answer is set to no so that an unwanted question would also show as a refused write.
    host.answer = false;
    EXPECT_EQ(generate(), 1);
    EXPECT_TRUE(host.asked.empty());
}

TEST_F(MakefileTest, AFailedWriteKeepsTheOldMakefileAndSaysWhy) {
    ASSERT_EQ(generate(), 1);
    std::string before = makefile();
    sink.lines.clear();
    plat::injectFileFault(plat::FileStep::write, ENOSPC);
    // The extra source makes the new text differ from the old, so the comparison at the end would
    // notice a makefile that had been replaced or partly written.
    p.sourceFiles.append("more.cpp");
    EXPECT_EQ(generate(), 0);
    EXPECT_TRUE(
        sink.has("ERROR - cannot write " + dir.path + "/Makefile.zu: No space left on device"))
        << sink.all();
    EXPECT_FALSE(saved());
    EXPECT_EQ(makefile(), before);
}

// Does what the user might do while the compiler runs: edit the project, generate again.
class MeddlingHost : public ScriptedHost {
public:
    // Called before each compiler run, so the source list is emptied before even the first source
    // is analysed, and a second generation is attempted inside the running one.
    void ProcessPendingEvents() override {
        ScriptedHost::ProcessPendingEvents();
        if (!project) return;
        project->sourceFiles.clearAll();
        nested = project->writeMakefile(projectFile);
    }
    CppProject* project = nullptr;
    std::string projectFile;
    // Stays -1 if no events were handled, which tells "never tried" apart from the 0 of a refused
    // call.
    int nested = -1;
};

TEST_F(MakefileTest, EventsDuringGenerationChangeNothingOfTheRunningWork) {
    MeddlingHost meddler;
    meddler.project = &p;
    meddler.projectFile = projectFile;
    p.host = &meddler;
    ASSERT_EQ(generate(), 1);
    EXPECT_TRUE(p.busy() == false);
    EXPECT_EQ(meddler.nested, 0);
    EXPECT_TRUE(sink.has("ERROR - a makefile is being generated already."));
    std::string text = makefile();
    // All three objects appear although the project's list was cleared before the first run, so
    // the generation must work from its own copy of the sources.
    for (const char* obj : {"$(oDir)/main.o:", "$(oDir)/util.o:", "$(oDir)/first.o:"})
        EXPECT_NE(text.find(obj), std::string::npos) << obj;
}

TEST_F(MakefileTest, StaleMakefilesAreRecognised) {
    // No makefile exists yet, which counts as needing one.
    EXPECT_TRUE(p.makefileNeedsRebuild(projectFile));
    ASSERT_EQ(generate(), 1);
    // UTIME_OMIT leaves the access time alone; only the modification time matters. The first value
    // puts the project file long before the makefile just written, the second ahead of the present
    // clock, so no waiting is needed.
    struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, projectFile.c_str(), times, 0);
    EXPECT_FALSE(p.makefileNeedsRebuild(projectFile));
    times[1] = {2000000000, 0};
    ::utimensat(AT_FDCWD, projectFile.c_str(), times, 0);
    EXPECT_TRUE(p.makefileNeedsRebuild(projectFile));
    EXPECT_EQ(p.makefilePath(projectFile), dir / "Makefile.zu");
}

} // namespace
