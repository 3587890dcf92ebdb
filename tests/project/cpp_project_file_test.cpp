// The C/C++ project file: its exact layout, reading it back, Windows files, damaged files,
// and saves that fail.
#include <gtest/gtest.h>

#include <cerrno>

#include "ProjectTestSupport.h"
#include "platform/os/Files.h"
#include "project/CppProject.h"

namespace {

using namespace projtest;
using Items = std::vector<std::string>;

// The project the golden file shows.
void fillSample(CppProject& p) {
    // Resetting first empties the lists, so the appends below can't pile up on older entries. What
    // isn't set here, such as the makefile name, the compiler and the source and binary folders,
    // keeps its reset default, and the golden file depends on those defaults too.
    p.reset();
    p.ctagsArgs = "-R *";
    p.debugSwitches = "-nw";
    p.userMakefileOptions.append("CFLAGS2 = -x");
    p.homeZu = "/opt/zu";
    p.targetFile = "demo";
    p.sourceFiles.append("main.cpp");
    p.sourceFiles.append("./sub/util.c");
    p.includeDirs.append("./sub");
    p.definesPool.append("-DA");
    p.definesPool.append("-DB=2");
    // Only one of the two pool entries is also a define, so a reader or writer that mixed up the
    // two lists would be caught.
    p.defines.append("-DB=2");
    p.cFlags = "-O -Wall";
    p.linkerFlags = "-s";
    p.objDir = "obj";
    p.userTargets.append("run:");
    // This is a backslash followed by the letter t, two characters and not a tab. The Windows test
    // checks that the same pair survives reading.
    p.userTargets.append("\\t./demo");
    p.libraryFiles.append("libm.a");
}

// Compares the project's data and leaves out the changed flag, the message window and the
// dependency source. The checks don't stop at the first mismatch, so one run lists all the fields
// that differ. A new stored field has to be added here, or the round-trip tests won't notice its
// loss.
void expectSameFields(const CppProject& a, const CppProject& b) {
    EXPECT_EQ(a.ctagsArgs, b.ctagsArgs);
    EXPECT_EQ(a.debugSwitches, b.debugSwitches);
    EXPECT_EQ(a.makefileName, b.makefileName);
    EXPECT_EQ(a.userMakefileOptions, b.userMakefileOptions);
    EXPECT_EQ(a.homeZu, b.homeZu);
    EXPECT_EQ(a.targetFile, b.targetFile);
    EXPECT_EQ(a.sourceFiles, b.sourceFiles);
    EXPECT_EQ(a.compilerName, b.compilerName);
    EXPECT_EQ(a.includeDirs, b.includeDirs);
    EXPECT_EQ(a.libraryDirs, b.libraryDirs);
    EXPECT_EQ(a.definesPool, b.definesPool);
    EXPECT_EQ(a.defines, b.defines);
    EXPECT_EQ(a.cFlags, b.cFlags);
    EXPECT_EQ(a.linkerFlags, b.linkerFlags);
    EXPECT_EQ(a.srcDir, b.srcDir);
    EXPECT_EQ(a.objDir, b.objDir);
    EXPECT_EQ(a.binDir, b.binDir);
    EXPECT_EQ(a.userTargets, b.userTargets);
    EXPECT_EQ(a.libraryFiles, b.libraryFiles);
}

class CppProjectFileTest : public ProjectFileTest {
protected:
    void SetUp() override {
        ProjectFileTest::SetUp();
        // Both projects report to the same sink, so a test that counts messages, or repeats a
        // check in a loop, has to clear the sink before each pass.
        for (CppProject* p : {&project, &other}) {
            p->messageWindow = &sink;
            p->dependencySource = &deps;
        }
        fillSample(project);
        // Assigning the fields directly doesn't mark the project as changed, and reset cleared the
        // flag. Without this line writeProjectFile would report success and write nothing.
        project.changed = true;
    }
    // Parses the text into `other` without touching the disk. The length is passed along, so a NUL
    // byte in the middle reaches the parser, and "test.tpj" is the name that shows up in its
    // warnings.
    int readText(const std::string& text) {
        return other.readProjectText(text.data(), text.size(), "test.tpj");
    }
    std::string golden() { return fixture("cpp_project.golden"); }

    FakeDependencies deps;
    CppProject project, other;
};

TEST_F(CppProjectFileTest, WritesEverySectionExactlyAndAddsTheExtension) {
    ASSERT_EQ(project.writeProjectFile(dir / "demo"), 1);
    EXPECT_EQ(maskStamps(readFile(dir / "demo.tpj")), golden());
    EXPECT_FALSE(project.changed);
    // Saving also made the makefile.
    EXPECT_TRUE(sink.hasPrefix("Makefile.zu ("));
    EXPECT_TRUE(fs::exists(dir / "Makefile.zu"));

    EXPECT_EQ(CppProject::nameForWriting("/w/demo"), "/w/demo.tpj");
    // The dot in "work.d" belongs to a folder, so the name still counts as having no extension. An
    // extension of the file itself, even a different one as in the next line, is kept.
    EXPECT_EQ(CppProject::nameForWriting("/w/work.d/demo"), "/w/work.d/demo.tpj");
    EXPECT_EQ(CppProject::nameForWriting("/w/demo.prj"), "/w/demo.prj");
}

TEST_F(CppProjectFileTest, ReadsBackWhatItWroteFieldByField) {
    ASSERT_EQ(project.writeProjectFile(dir / "demo.tpj"), 1);
    // Set by hand so that the check after the read means something: a successful read keeps the
    // flag, while a damaged file clears it.
    other.changed = true;
    ASSERT_EQ(other.readProjectFile(dir / "demo.tpj"), 1);
    expectSameFields(project, other);
    EXPECT_TRUE(other.changed); // reading leaves it alone

    // Empty options write no option lines and read back empty, not as the defaults.
    project.ctagsArgs.clear();
    // `other` still holds "-R *" and "-nw" from the first read, so finding both empty at the end
    // also shows that reading replaces old values even when the option lines are absent.
    project.debugSwitches.clear();
    project.changed = true;
    std::string text = project.fileText();
    EXPECT_NE(text.find("//% Section 1 - PROJECT OPTIONS\n//%end-proj-opts\n"), std::string::npos);
    ASSERT_EQ(readText(text), 1);
    EXPECT_EQ(other.ctagsArgs, "");
    EXPECT_EQ(other.debugSwitches, "");
}

TEST_F(CppProjectFileTest, ReadsAFileWrittenOnWindows) {
    ASSERT_EQ(readText(fixture("windows_project.tpj")), 1);
    EXPECT_EQ(other.sourceFiles.items(), (Items{"main.cpp", "./sub/util.c"}));
    EXPECT_EQ(other.includeDirs.items(), (Items{"./sub"}));
    EXPECT_EQ(other.homeZu, "C:/zu");
    EXPECT_EQ(other.cFlags, "-O -Wall");
    EXPECT_EQ(other.ctagsArgs, "-R *");
    // User lines are make text, not paths: their backslashes stay.
    EXPECT_EQ(other.userTargets.items(), (Items{"run:", "\\t./demo"}));
    // A file from before the library files existed is valid without them.
    EXPECT_EQ(other.libraryFiles.count(), 0);
}

// Cuts the golden text at the first line equal to `at` (that line and everything after go).
std::string cutAt(const std::string& text, const std::string& at) {
    // The newlines on both sides make this match whole lines only, and the + 1 keeps the newline
    // that ends the line before. Cutting "a\nb\nc\n" at "b" finds position 1 and returns "a\n".
    // The very first line can't be matched, and a line that isn't found gives an empty text, since
    // npos + 1 wraps to 0.
    size_t pos = text.find("\n" + at + "\n");
    return text.substr(0, pos + 1);
}

TEST_F(CppProjectFileTest, DamagedFilesAreInvalidAndLeaveAConsistentProject) {
    const std::string g = golden();
    const std::string bin = "//% Section 15 - BIN DIRECTORY\n";
    std::string junk;
    // A fixed formula instead of random numbers, so that a failure can be repeated. The bytes run
    // through all values from 0 to 250, NUL and line ends among them, starting with 0 and 138.
    for (int i = 0; i < 5000; ++i)
        junk += static_cast<char>((i * 7919) % 251);
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text differs from a valid file by one kind of damage. The swap goes through "Section X"
    // so that two equal HOMEZU titles never exist at once. The NUL entry gives its length of 8
    // because a plain literal would end at the NUL.
    const Case cases[] = {
        {"empty", ""},
        {"binary junk", junk},
        {"cut inside the source list", cutAt(g, "./sub/util.c")},
        {"cut before the user targets", cutAt(g, "//% Section 16 - USER TARGETS")},
        {"a value missing at the end", g.substr(0, g.find(bin) + bin.size())},
        {"a title missing", replaced(g, "//% Section 7  - COMPILER NAME\n", "")},
        {"a title with one blank less", replaced(g, "Section 8  -", "Section 8 -")},
        {"an end marker missing", replaced(g, "//%end-include-dirs\n", "")},
        {"sections swapped", replaced(replaced(g, "Section 4 - HOMEZU", "Section X"),
                                      "Section 2 - MAKEFILE", "Section 4 - HOMEZU")},
        {"a line over 4095 characters", replaced(g, "-O -Wall", std::string(4096, 'x'))},
        {"a NUL byte", replaced(g, "main.cpp", std::string("ma\0n.cpp", 8))},
    };
    for (const Case& c : cases) {
        // Starts as true so that the check below proves the failed read cleared it. That cleared
        // flag is what keeps a later save from overwriting the damaged file.
        other.changed = true;
        EXPECT_EQ(readText(c.text), 0) << c.what;
        EXPECT_FALSE(other.changed) << c.what;
        EXPECT_LE(other.sourceFiles.count(), other.sourceFiles.capacity()) << c.what;
    }
    // Right at the limit is still a line.
    EXPECT_EQ(readText(replaced(g, "-O -Wall", std::string(4095, 'x'))), 1);
    EXPECT_EQ(other.cFlags.size(), 4095u);
}

TEST_F(CppProjectFileTest, NonDotSourceFolderIsRejectedWithItsNotice) {
    // An empty value is refused just like a named folder: only a single dot is accepted.
    for (const char* src : {"src", ""}) {
        sink.notices.clear();
        std::string text =
            replaced(golden(), "SRC DIRECTORY\n.\n", std::string("SRC DIRECTORY\n") + src + "\n");
        EXPECT_EQ(readText(text), 0) << src;
        // Stops the test here if there is no notice, because the next line reads the first one.
        // The 45 is the length of the expected beginning.
        ASSERT_EQ(sink.notices.size(), 1u);
        EXPECT_EQ(sink.notices[0].substr(0, 45), "This Tavo project file contains a non-'.' Src");
    }
}

TEST_F(CppProjectFileTest, LibrarySwitchesInTheLinkerFlagsOnlyWarn) {
    struct Case {
        const char* flags;
        bool notice;
    };
    // Only a word that begins with -l counts as a library switch. "-static-libgcc" has "-l" in its
    // middle and "-Wl,--as-needed" has an l after another letter, so neither brings a notice.
    for (Case c : {Case{"-s -lm", true}, Case{"-lgdi32", true}, Case{"-static-libgcc -s", false},
                   Case{"-Wl,--as-needed", false}}) {
        sink.notices.clear();
        // The read succeeds in all four cases and the flags are stored unchanged; the notice is
        // the only difference.
        EXPECT_EQ(
            readText(replaced(golden(), "FLAGS\n-s\n", std::string("FLAGS\n") + c.flags + "\n")), 1)
            << c.flags;
        EXPECT_EQ(sink.notices.size(), c.notice ? 1u : 0u) << c.flags;
        EXPECT_EQ(other.linkerFlags, c.flags);
    }
}

TEST_F(CppProjectFileTest, OddButValidFiles) {
    const std::string g = golden();
    // A hand-edited entry with a leading blank is no entry; text between sections is skipped;
    // a repeated section is text between sections.
    std::string text = replaced(g, "main.cpp\n", " foo.cpp\nmain.cpp\n");
    // The inserted block is a complete second source section placed after the real one. Its x.c
    // must not join the list, and the compiler section behind it must still be found.
    text = replaced(text, "//% Section 7",
                    "some words\n//% Section 6  - SOURCE FILES\nx.c\n"
                    "//%end-srcfiles\n//% Section 7");
    ASSERT_EQ(readText(text), 1);
    EXPECT_EQ(other.sourceFiles.items(), (Items{"main.cpp", "./sub/util.c"}));
    EXPECT_EQ(other.compilerName, "g++");

    // Prefixes count at the start of a line only.
    text = replaced(g, "debugSwitches:-nw", "debugSwitches:-x ctags:y");
    // The debug switches now contain "ctags:" in mid-line. Searching the whole line for that
    // prefix would replace the ctags arguments with "y".
    ASSERT_EQ(readText(text), 1);
    EXPECT_EQ(other.ctagsArgs, "-R *");
    EXPECT_EQ(other.debugSwitches, "-x ctags:y");
}

TEST_F(CppProjectFileTest, SurplusEntriesAreDroppedAndReportedWithoutSpillingOver) {
    std::string pool;
    // 300 definitions against room for 256, and below 1005 sources against room for 1000, so 44
    // and 5 entries have to go.
    for (int i = 0; i < 300; ++i)
        pool += "-DP" + std::to_string(i) + "\n";
    std::string sources;
    for (int i = 0; i < 1005; ++i)
        sources += "s" + std::to_string(i) + ".c\n";
    // The search text includes the pool's end marker because "-DB=2" also stands in the defines
    // section, which has to stay as it is.
    std::string text =
        replaced(golden(), "-DA\n-DB=2\n//%end-defs-pool", pool + "//%end-defs-pool");
    text = replaced(text, "main.cpp\n./sub/util.c\n", sources);
    ASSERT_EQ(readText(text), 1);
    EXPECT_EQ(other.definesPool.count(), 256);
    // The defines after the pool's end are the defines, not the pool's surplus.
    EXPECT_EQ(other.defines.items(), (Items{"-DB=2"}));
    EXPECT_EQ(other.sourceFiles.count(), 1000);
    // The first entries are the ones kept, so the last slot holds s999.c. The compiler name
    // checked next shows that the reader skipped the surplus and found the following section.
    EXPECT_EQ(other.sourceFiles.at(999), "s999.c");
    EXPECT_EQ(other.compilerName, "g++");
    EXPECT_TRUE(
        sink.hasPrefix("WARNING - test.tpj: only the first 256 entries of \"//% Section 10"));
    EXPECT_TRUE(
        sink.hasPrefix("WARNING - test.tpj: only the first 1000 entries of \"//% Section 6"));
}

TEST_F(CppProjectFileTest, WritingMakesEveryValueReadableAgain) {
    // Four values the line format can't hold as they are: a line break inside a value, leading
    // blanks, an entry equal to its section's end marker, which would end the list early, and a
    // text over the length limit.
    project.cFlags = "-O\r\n-g";
    project.userTargets.append("   padded:");
    project.sourceFiles.append("//%end-srcfiles");
    project.linkerFlags = std::string(5000, 'L');
    // Producing the text also corrects the project itself, which is why the checks below look at
    // its fields. Memory and file then agree, and the comparison at the end can demand equal
    // fields.
    std::string text = project.fileText();
    EXPECT_EQ(project.cFlags, "-O-g");
    EXPECT_EQ(project.userTargets.items().back(), "padded:");
    EXPECT_EQ(project.sourceFiles.items(), (Items{"main.cpp", "./sub/util.c"}));
    EXPECT_EQ(project.linkerFlags.size(), 4095u);
    EXPECT_TRUE(sink.hasPrefix("WARNING - the entry \"//%end-srcfiles\""));
    EXPECT_TRUE(sink.hasPrefix("WARNING - texts longer than 4095 characters"));
    ASSERT_EQ(readText(text), 1);
    expectSameFields(project, other);
}

TEST_F(CppProjectFileTest, ANameIsNeverStoredAsAnotherName) {
    // "ab.c" and "a.c" may well exist: the entries that would turn into them are left out.
    for (const char* name : {"a\nb.c", " a.c", "a\rb.c"})
        project.sourceFiles.append(name);
    project.includeDirs.append(" inc");
    project.targetFile = "de\nmo";
    std::string text = project.fileText();
    EXPECT_EQ(project.sourceFiles.items(), (Items{"main.cpp", "./sub/util.c"}));
    EXPECT_EQ(project.includeDirs.items(), (Items{"./sub"}));
    for (const char* name : {"a\nb.c", " a.c", "a\rb.c", " inc"})
        EXPECT_TRUE(sink.has("WARNING - the entry \"" + std::string(name) +
                             "\" cannot be kept in a project file."))
            << name;
    // The target stays as it is, for the makefile to refuse, and is stored empty.
    EXPECT_EQ(project.targetFile, "de\nmo");
    EXPECT_TRUE(sink.has("WARNING - the name \"de\nmo\" cannot be kept in a project file."));
    ASSERT_EQ(readText(text), 1);
    EXPECT_EQ(other.targetFile, "");
    EXPECT_EQ(other.sourceFiles.items(), project.sourceFiles.items());
}

TEST_F(CppProjectFileTest, UnreadableFilesLeaveTheProjectUntouched) {
    // Starting from a filled copy makes any lost field visible. Unlike a damaged file, one that
    // can't be read at all, whether missing or a folder, changes none of the fields.
    other = project;
    EXPECT_EQ(other.readProjectFile(dir / "missing.tpj"), 0);
    EXPECT_EQ(other.readProjectFile(dir.path), 0);
    expectSameFields(project, other);
}

TEST_F(CppProjectFileTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    const std::string name = dir / "demo.tpj";
    writeFile(name, "old contents\n");
    for (plat::FileStep step :
         {plat::FileStep::write, plat::FileStep::sync, plat::FileStep::rename}) {
        // Cleared on each pass, or the error from an earlier step would satisfy the check for this
        // one.
        sink.lines.clear();
        plat::injectFileFault(step, ENOSPC);
        EXPECT_EQ(project.writeProjectFile(name), 0);
        EXPECT_TRUE(sink.has("ERROR - cannot write " + name + ": No space left on device"))
            << sink.all();
        // The flag has to stay set, or the next attempt would take the project as saved and skip
        // it. The makefile isn't made either, since that follows only a successful save.
        EXPECT_TRUE(project.changed);
        EXPECT_FALSE(sink.hasPrefix("Makefile.zu ("));
        EXPECT_EQ(readFile(name), "old contents\n");
    }
    // The target folder doesn't exist, so this save fails without an injected fault. Only the
    // start of the message is checked, up to where the system's reason begins.
    EXPECT_EQ(project.writeProjectFile(dir / "no-such-folder/demo.tpj"), 0);
    EXPECT_TRUE(sink.hasPrefix("ERROR - cannot write " + dir.path + "/no-such-folder/demo.tpj: "));
}

TEST_F(CppProjectFileTest, SavingTwiceWithoutAChangeWritesOnce) {
    const std::string name = dir / "demo.tpj";
    ASSERT_EQ(project.writeProjectFile(name), 1);
    // The hand edit works as a marker. The first save cleared the changed flag, so the second
    // returns 1 without writing, and the marker survives.
    writeFile(name, "edited by hand\n");
    EXPECT_EQ(project.writeProjectFile(name), 1);
    EXPECT_EQ(readFile(name), "edited by hand\n");
}

TEST_F(CppProjectFileTest, ADamagedFileIsNeverWrittenBack) {
    const std::string name = dir / "broken.tpj";
    writeFile(name, cutAt(golden(), "//% Section 9 - LIBRARY DIRECTORIES"));
    // The project counts as changed before the read, so a save would normally write. The failed
    // read clears the flag, and the save then returns 1 while leaving the cut file alone and
    // making no makefile.
    other.changed = true;
    EXPECT_EQ(other.readProjectFile(name), 0);
    EXPECT_EQ(other.writeProjectFile(name), 1);
    EXPECT_EQ(readFile(name), cutAt(golden(), "//% Section 9 - LIBRARY DIRECTORIES"));
    EXPECT_FALSE(fs::exists(dir / "Makefile.zu"));
}

} // namespace
