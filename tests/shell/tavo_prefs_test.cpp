// The IDE's preferences: their defaults, the rules for each key on reading, and a whole round
// trip through the file.
#include "shell/tavoPrefs.h"

#include "ShellTestSupport.h"
#include "platform/os/Files.h"

#include <climits>
#include <sys/stat.h>

namespace {

using namespace shelltest;

class TavoPrefsTest : public ScratchFolder {
protected:
    // Writes the section line and the given keys to a real file, then reads it into the caller's
    // object. Values already in that object stay visible to the read, which is how the tests tell
    // a reset key from a kept one.
    PrefsReadResult Read(const std::string& body, tavoPrefs& prefs) {
        writeFile(path("Tavo.ini"), "[Tavo Preferences]\n" + body);
        return ReadPreferences(path("Tavo.ini"), prefs);
    }
};

TEST_F(TavoPrefsTest, ASectionLineAloneGivesTheDefaults) {
    tavoPrefs prefs;
    PrefsReadResult r = Read("", prefs);
    EXPECT_TRUE(r.found);
    // With no Font line fontRead stays false, which lets a caller tell a missing font from one
    // that was read.
    EXPECT_FALSE(r.fontRead);
    EXPECT_EQ(r.currentDir, "");
    EXPECT_EQ(prefs.compiler, 1);
    EXPECT_EQ(prefs.autoSaveMinutes, 5);
    EXPECT_EQ(prefs.eolType, 1);
    EXPECT_EQ(prefs.makeProgram, "make");
    EXPECT_EQ(prefs.debuggerProgram, "gdb");
    EXPECT_EQ(prefs.GetTool(0), defaultTools[0]);
    EXPECT_TRUE(prefs.GetTool(0).starts_with("grep ? *.c* *.h=grep -Hn %*%>"));
    // Only slot 0 has a tool by default. The others hold the word "None", not an empty string.
    for (int i = 1; i < tavoPrefs::toolCount; ++i)
        EXPECT_EQ(prefs.GetTool(i), "None");
    EXPECT_EQ(prefs.GetHelpEntry(2), "Java=index.html");
    EXPECT_EQ(prefs.GetHelpEntry(4), "None");
    EXPECT_EQ(prefs.GetHelpEntry(5), "None");
}

TEST_F(TavoPrefsTest, NoFileIsReportedAndChangesNothing) {
    tavoPrefs prefs;
    prefs.compiler = 4;
    // A missing file differs from a file with missing keys: the latter would reset compiler to 1,
    // but here the 4 must stay.
    EXPECT_FALSE(ReadPreferences(path("missing.ini"), prefs).found);
    EXPECT_EQ(prefs.compiler, 4);
}

TEST_F(TavoPrefsTest, MissingKeysResetOrKeepAsEachKeySays) {
    tavoPrefs prefs;
    // Each value differs from the default, so a reset cannot be mistaken for a kept value.
    prefs.compiler = 4, prefs.autoSaveMinutes = 9, prefs.emulation = 2, prefs.eolType = 3;
    prefs.tabSpacing = 3, prefs.textWrap = 70, prefs.tileSize = 40, prefs.helpPath = "/h";
    prefs.fontText = "kept";
    // An empty value acts like a missing key for these lines: the font is kept, while the tool and
    // help entries go back to their defaults. Tool keys count from 1, so Tool2 is slot 1, but help
    // keys count from 0, so Help1 is entry 1.
    Read("Font=\nTool2=\nHelp1=\nFileName0=\n", prefs);
    EXPECT_EQ(prefs.compiler, 1);
    EXPECT_EQ(prefs.autoSaveMinutes, 5);
    EXPECT_EQ(prefs.emulation, 0);
    EXPECT_EQ(prefs.eolType, 1);
    // From here on the keys keep what the object held, unlike the four above, which fall back to
    // their defaults.
    EXPECT_EQ(prefs.tabSpacing, 3);
    EXPECT_EQ(prefs.textWrap, 70);
    EXPECT_EQ(prefs.tileSize, 40);
    EXPECT_EQ(prefs.helpPath, "/h");
    EXPECT_EQ(prefs.fontText, "kept");
    EXPECT_EQ(prefs.GetTool(1), "None");
    EXPECT_EQ(prefs.GetHelpEntry(1), "Zu GUI=zurefman/zurefman.htm");
}

TEST_F(TavoPrefsTest, ValuesAreCheckedAsTheyAreRead) {
    // The pointer to member lets one table check different fields. Limits differ by key: minutes
    // are held between 0 and maxAutoSaveMinutes, rows have a minimum of 1 and columns a maximum of
    // 1000, while tab spacing stops only at INT_MAX.
    struct Case {
        const char* body;
        int tavoPrefs::*member;
        int value;
    } cases[] = {
        {"AutoSave=abc\n", &tavoPrefs::autoSaveMinutes, 0},
        {"AutoSave=-5\n", &tavoPrefs::autoSaveMinutes, 0},
        {"AutoSave=99999999\n", &tavoPrefs::autoSaveMinutes, tavoPrefs::maxAutoSaveMinutes},
        {"AutoSave=99999999999999999999\n", &tavoPrefs::autoSaveMinutes,
         tavoPrefs::maxAutoSaveMinutes},
        {"tileSize=-30\n", &tavoPrefs::tileSize, -30},
        {"DefaultRows=0\n", &tavoPrefs::defaultRows, 1},
        {"DefaultCols=2000000000\n", &tavoPrefs::defaultCols, 1000},
        {"TabSpacing=99999999999\n", &tavoPrefs::tabSpacing, INT_MAX},
    };
    for (const Case& c : cases) {
        // A new object for each case, so a value from the case before cannot hide a key that was
        // not read.
        tavoPrefs prefs;
        Read(c.body, prefs);
        EXPECT_EQ(prefs.*c.member, c.value) << c.body;
    }
    // Auto-save's timer period in milliseconds stays an int.
    EXPECT_LE(static_cast<long long>(tavoPrefs::maxAutoSaveMinutes) * 60000, INT_MAX);
}

TEST_F(TavoPrefsTest, MakeProgramThatIsEmptyOrStartsWithABlankIsMake) {
    // A leading blank rejects the whole value. It is not trimmed to "gmake".
    for (const char* body : {"MakeProg=\n", "MakeProg= gmake\n"}) {
        tavoPrefs prefs;
        prefs.makeProgram = "remake";
        Read(body, prefs);
        EXPECT_EQ(prefs.makeProgram, "make") << body;
    }
    tavoPrefs prefs;
    // Blanks after the first character are allowed, so a program can be given with arguments.
    Read("MakeProg=gmake -j4\n", prefs);
    EXPECT_EQ(prefs.makeProgram, "gmake -j4");
}

TEST_F(TavoPrefsTest, JunkLinesHideNoKeys) {
    tavoPrefs prefs;
    // Blank lines, words without '=', a line of 300000 characters and bytes outside plain text all
    // come before the real keys. None may stop the reading, and the \r at the end of the later
    // lines must not end up in the values.
    std::string body = "\n\njust words\n" + std::string(300000, 'x') + "\n\x01\x02\xff\n" +
                       "HelpPath=/doc\r\nEmulation=2\r\nCurrentDir=/home/u/p\r\n" +
                       "Font=-13;0;0;0;400;0;0;0;0;0;0;0;49;0;100;Courier New\r\n";
    PrefsReadResult r = Read(body, prefs);
    EXPECT_EQ(prefs.helpPath, "/doc");
    EXPECT_EQ(prefs.emulation, 2);
    EXPECT_EQ(r.currentDir, "/home/u/p");
    EXPECT_TRUE(r.fontRead);
    EXPECT_EQ(prefs.fontText, "-13;0;0;0;400;0;0;0;0;0;0;0;49;0;100;Courier New");
}

TEST_F(TavoPrefsTest, DefinitionsTooLongForTheirSlots) {
    // Each text is one character over its limit: 2 + 61 = 63 for help, 2 + 260 = 262 for tools and
    // 1 + 261 = 262 for paths. Dropping the first character with substr(1) gives the longest text
    // that still fits: 62, 261 and 261.
    std::string help63 = "H=" + std::string(61, 'h');
    std::string tool262 = "T=" + std::string(260, 't');
    std::string path262 = "/" + std::string(261, 'p');
    tavoPrefs prefs;
    Read("Help3=" + help63 + "\nHelp4=" + help63.substr(1) + "\nTool1=" + tool262 +
             "\nTool2=" + tool262.substr(1) + "\nFileName0=" + path262 +
             "\nFileName1=" + path262.substr(1) + "\nProjectName=/p/a.tpj\n",
         prefs);
    EXPECT_EQ(prefs.GetHelpEntry(3), "String too long - try again");
    EXPECT_EQ(prefs.GetHelpEntry(4), help63.substr(1));
    EXPECT_EQ(prefs.GetTool(0), "String too long - try again");
    EXPECT_EQ(prefs.GetTool(1), tool262.substr(1));
    // An over-long path leaves its slot empty, while an over-long definition is replaced by the
    // message.
    EXPECT_EQ(prefs.GetRecentFile(0), "");
    EXPECT_EQ(prefs.GetRecentFile(1), path262.substr(1));
    EXPECT_EQ(prefs.GetRecentFile(tavoPrefs::projectSlot), "/p/a.tpj");
    // Indexes outside the slots, on either side, read as empty strings, so callers get no error
    // for them.
    EXPECT_EQ(prefs.GetTool(8), "");
    EXPECT_EQ(prefs.GetHelpEntry(-1), "");
    EXPECT_EQ(prefs.GetRecentFile(11), "");
}

// Unnamed windows leave no empty entry behind, so the files after them are reopened too.
TEST_F(TavoPrefsTest, RecentFilesFillTenSlotsInOrder) {
    tavoPrefs prefs;
    prefs.AddRecentFile("/a.c");
    // Neither this empty name nor the 262-character one below takes a slot, so "/f0" must follow
    // "/a.c" directly.
    prefs.AddRecentFile("");
    prefs.AddRecentFile(std::string(262, 'x'));
    // With "/a.c" in slot 0, nine places are left: "/f0" to "/f8" fill slots 1 to 9, and "/f9" to
    // "/f11" are dropped. The earliest files are the ones kept.
    for (int i = 0; i < 12; ++i)
        prefs.AddRecentFile("/f" + std::to_string(i));
    EXPECT_EQ(prefs.recentCount, 10);
    EXPECT_EQ(prefs.GetRecentFile(0), "/a.c");
    EXPECT_EQ(prefs.GetRecentFile(1), "/f0");
    EXPECT_EQ(prefs.GetRecentFile(9), "/f8");
    // Extra files must not spill past the tenth slot.
    EXPECT_EQ(prefs.GetRecentFile(10), "");
    prefs.ClearRecentFiles();
    EXPECT_EQ(prefs.recentCount, 0);
    EXPECT_EQ(prefs.GetRecentFile(0), "");
}

TEST_F(TavoPrefsTest, EverythingWrittenIsReadBack) {
    tavoPrefs out;
    out.helpPath = "/usr/share/doc", out.javaPath = "/usr/lib/jvm/docs", out.ccPath = "/opt/gcc";
    // An auto-save of 0 must come back as 0. Reading it as a missing key would give 5.
    out.compiler = 4, out.autoSaveMinutes = 0, out.makeBackup = 1, out.autoIndent = 1;
    out.emulation = 2, out.eolType = 3, out.tabSpacing = 4, out.textWrap = 72;
    out.braceIndent = 4, out.defaultRows = 40, out.defaultCols = 100, out.colorScheme = 1;
    out.fontText = "-13;0;0;0;700;0;0;0;0;0;0;0;49;0;100;Courier New";
    out.shellProgram = "xterm", out.debuggerProgram = "gdb -q", out.makeProgram = "gmake";
    out.ctagsDefault = "*.c *.h", out.ctagsAuto = 1, out.reopenFiles = 1;
    out.tileSize = -30, out.tileState = 1;
    out.SetTool(4, "ls=ls -l %f");
    out.SetHelpEntry(7, "Man=man.html");
    out.AddRecentFile("/home/u/a b.c");
    // The '=' in this name shows that reading splits a line at the first '=' only.
    out.AddRecentFile("/home/u/x=y.c");
    // The project has a slot of its own that is set directly, so it does not go through the
    // counting in AddRecentFile.
    out.SetRecentFile(tavoPrefs::projectSlot, "/home/u/p.tpj");
    std::string file = path("cfg/Tavo/Tavo.ini");
    PrefsWriteResult w = WritePreferences(file, out, "/home/u");
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.error, "");
    EXPECT_TRUE(readFile(file).starts_with("[Tavo Preferences]\nHelpPath=/usr/share/doc\n"));

    // Starts from the defaults, so a key that was not written or not read shows up as a difference
    // from out.
    tavoPrefs in;
    PrefsReadResult r = ReadPreferences(file, in);
    EXPECT_TRUE(r.fontRead);
    EXPECT_EQ(r.currentDir, "/home/u");
    in.recentCount = out.recentCount; // counted by AddRecentFile only, never stored
    // Puts the stored members side by side so that one comparison covers them all. A new
    // preference has to be added to this list, or the round trip will not check it.
    auto fields = [](const tavoPrefs& p) {
        return std::tuple(p.helpPath, p.javaPath, p.ccPath, p.compiler, p.autoSaveMinutes,
                          p.makeBackup, p.autoIndent, p.emulation, p.eolType, p.tabSpacing,
                          p.textWrap, p.braceIndent, p.defaultRows, p.defaultCols, p.colorScheme,
                          p.fontText, p.shellProgram, p.debuggerProgram, p.makeProgram,
                          p.ctagsDefault, p.ctagsAuto, p.reopenFiles, p.tileSize, p.tileState,
                          p.tools, p.helpEntries, p.recentFiles);
    };
    EXPECT_TRUE(fields(in) == fields(out));
}

TEST_F(TavoPrefsTest, ALineBreakInAValueIsRefusedAndNamed) {
    tavoPrefs out;
    out.helpPath = "/doc";
    // The line break would split this entry into two lines of the file. It takes slot 0, so its
    // key is FileName0.
    out.AddRecentFile("/home/u/odd\nname.c");
    out.AddRecentFile("/home/u/b.c");
    std::string file = path("Tavo.ini");
    PrefsWriteResult w = WritePreferences(file, out, "/home/u");
    // One refused value does not fail the write: ok is true while error names the key left out. A
    // caller that looks only at ok would miss the loss.
    ASSERT_TRUE(w.ok);
    EXPECT_NE(w.error.find("FileName0"), std::string::npos) << w.error;
    EXPECT_EQ(readFile(file).find("name.c"), std::string::npos);
    tavoPrefs in;
    ReadPreferences(file, in);
    // Slots follow the number in the key, so the skipped entry stays empty and the next file keeps
    // slot 1 instead of moving up.
    EXPECT_EQ(in.GetRecentFile(0), "");
    EXPECT_EQ(in.GetRecentFile(1), "/home/u/b.c");
    EXPECT_EQ(in.helpPath, "/doc");
}

TEST_F(TavoPrefsTest, AFileThatCannotBeWrittenIsAnErrorAndTheOldOneStays) {
    // A plain file stands where the folder would have to be, so the folder cannot be made and the
    // error must name it.
    writeFile(path("blocker"), "x");
    PrefsWriteResult w = WritePreferences(path("blocker/Tavo/Tavo.ini"), tavoPrefs(), "/");
    EXPECT_FALSE(w.ok);
    EXPECT_NE(w.error.find("blocker/Tavo"), std::string::npos) << w.error;

    std::string file = path("Tavo.ini");
    writeFile(file, "[Tavo Preferences]\nHelpPath=/old\n");
    tavoPrefs prefs;
    prefs.helpPath = "/new";
    // Fails while the new text is being written, as on a full disk. The old file must not have
    // been touched by then.
    plat::injectFileFault(plat::FileStep::write, ENOSPC);
    w = WritePreferences(file, prefs, "/");
    // Cleared before the checks, so that the fault cannot affect later file work.
    plat::clearFileFaults();
    EXPECT_FALSE(w.ok);
    EXPECT_NE(w.error.find(file), std::string::npos) << w.error;
    EXPECT_EQ(readFile(file), "[Tavo Preferences]\nHelpPath=/old\n");
}

TEST_F(TavoPrefsTest, TheShellIsATerminalFoundOnPath) {
    {
        // PATH holds only the scratch folder, so terminals installed on the machine cannot affect
        // the result. "xterm" is the fallback and is returned although it is not in that folder
        // either.
        ScopedEnv pathVar("PATH", dir.c_str());
        EXPECT_EQ(DefaultShellProgram(), "xterm");
        std::string term = path("x-terminal-emulator");
        writeFile(term, "#!/bin/sh\n");
        EXPECT_EQ(DefaultShellProgram(), "xterm"); // not executable yet
        ::chmod(term.c_str(), 0755);
        // Once executable, the program is found and returned by its bare name, not by its full
        // path.
        EXPECT_EQ(DefaultShellProgram(), "x-terminal-emulator");
    }
    // With PATH unset there is nothing to search, and the same fallback applies.
    ScopedEnv pathVar("PATH", nullptr);
    EXPECT_EQ(DefaultShellProgram(), "xterm");
}

} // namespace
