// The preference, tool and help dialogs: filled from the preferences, stored back on OK only.
#include <gtest/gtest.h>

#include "shell/tavoPrefDialogs.h"
#include "shell/tavoPrefs.h"
#include "zu/ScriptedDialogHost.h"
#include "zu/dialog/zuUtil.h"

namespace {

// Everything the preferences file would hold, to see that nothing else changed.
std::string Everything(const tavoPrefs& p) {
    // PreferencesText needs somewhere to report refused values, and this comparison ignores them.
    // The folder is the same "/" on each call, so two results can differ only through the
    // preferences.
    std::string refused;
    return PreferencesText(p, "/", refused);
}

TEST(PrefDialogs, CancelChangesNothing) {
    ScriptedDialogHost host;
    tavoPrefs prefs;
    // A value other than Standard, so that checking 1015 in the reply below would be a visible
    // change if it were stored.
    prefs.emulation = 2;
    const std::string before = Everything(prefs);
    // One reply serves all four dialogs: it mixes number and text changes for the controls of each
    // of them. The result is Cancel, so none may reach the preferences.
    ScriptedReply changeAll{zuIdCancel,
                            {{1004, 3}, {1015, 1}, {1033, -30}, {1057, 0}},
                            {{1036, "/h"}, {1040, "/cc"}, {8890, "x=y"}, {8908, "a=b.htm"}}};
    // Each dialog shown uses up one reply, so four are queued for the four calls below.
    for (int k = 0; k < 4; ++k)
        host.Push(changeAll);
    EXPECT_FALSE(EditorPreferencesDialog(prefs).ok);
    EXPECT_FALSE(TavoPreferencesDialog(prefs).ok);
    EXPECT_FALSE(ToolDefinitionsDialog(prefs).ok);
    EXPECT_FALSE(HelpDefinitionsDialog(prefs).ok);
    EXPECT_EQ(Everything(prefs), before);
    EXPECT_TRUE(host.notices.empty());
    EXPECT_EQ(host.Titles(),
              (std::vector<std::string>{"Editor Preferences", "Tavo Preferences",
                                        "Tool Command Definitions", "Help File Definitions"}));
    EXPECT_EQ(host.shown[0].message, "Set Editor Preferences");
    EXPECT_EQ(host.shown[3].message, "Edit Help File Names");
}

TEST(PrefDialogs, EditorPreferencesFillAndStore) {
    ScriptedDialogHost host;
    tavoPrefs prefs;
    prefs.emulation = 7; // no set of its own: shown as Standard
    prefs.eolType = 3;
    prefs.colorScheme = 4;
    // The reply sets each radio by itself, so the old choice is cleared along with setting the new
    // one. Clearing 1024 without checking another leaves the end-of-line group with no choice at
    // all, and 0 columns tests the lower limit.
    host.Push(ScriptedReply{zuIdOk,
                            {{1006, 10},
                             {1004, 4},
                             {1027, 0},
                             {1008, 72},
                             {1010, 30},
                             {1012, 0},
                             {1015, 0},
                             {1017, 1},
                             {1024, 0},
                             {1025, 1},
                             {1030, 1},
                             {1029, 2}},
                            {}});
    PrefsChange change = EditorPreferencesDialog(prefs);
    // These are the values the dialog was filled with, before the reply changed anything.
    const zuDialogValues& given = host.shown[0].given;
    // Emulation 7 has no radio, so Standard is the one shown as checked. End-of-line type 3 checks
    // 1024 and leaves 1022 clear.
    EXPECT_EQ(given.values.at(1015), 1);
    EXPECT_EQ(given.values.at(1024), 1);
    EXPECT_EQ(given.values.at(1022), 0);
    EXPECT_EQ(given.values.at(1029), 4);
    EXPECT_EQ(given.values.at(1004), 8);
    ASSERT_TRUE(change.ok);
    EXPECT_TRUE(change.editorLook);
    EXPECT_TRUE(change.autoSave);
    EXPECT_EQ(prefs.autoSaveMinutes, 10);
    EXPECT_EQ(prefs.tabSpacing, 4);
    EXPECT_EQ(prefs.braceIndent, 0);
    EXPECT_EQ(prefs.textWrap, 72);
    EXPECT_EQ(prefs.defaultRows, 30);
    EXPECT_EQ(prefs.defaultCols, 1) << "a window keeps at least one column";
    EXPECT_EQ(prefs.emulation, 2);
    EXPECT_EQ(prefs.eolType, 3) << "no end-of-line radio checked keeps the setting";
    EXPECT_EQ(prefs.makeBackup, 1);
    EXPECT_EQ(prefs.autoIndent, 1);
    EXPECT_EQ(prefs.colorScheme, 2);

    // Nothing checked among the command sets gives the generic one; an unchanged look says so.
    host.Push(ScriptedReply{zuIdOk, {{1017, 0}}, {}});
    // The reply only clears 1017, the radio that emulation 2 had checked. The other fields come
    // back as they were filled, so neither change flag may be set.
    PrefsChange again = EditorPreferencesDialog(prefs);
    EXPECT_EQ(prefs.emulation, 0);
    EXPECT_FALSE(again.editorLook || again.autoSave);
}

TEST(PrefDialogs, TavoPreferencesNoticeOnlyForTheCompilerRoot) {
    ScriptedDialogHost host;
    tavoPrefs prefs;
    prefs.compiler = 4;
    // Compiler 4 is shown by radio 1059, which is cleared here while 1058 is checked to give
    // compiler 2. The path field 1040 is left alone, so no notice is due.
    host.Push(ScriptedReply{zuIdOk,
                            {{1059, 0}, {1058, 1}, {1053, 1}, {1054, 1}, {1033, -30}},
                            {{1036, "/usr/share/doc"}, {1050, "gmake"}, {1052, "-R src"}}});
    PrefsChange change = TavoPreferencesDialog(prefs);
    EXPECT_EQ(host.shown[0].given.values.at(1059), 1);
    EXPECT_TRUE(change.ok && change.tileSize);
    EXPECT_FALSE(change.compilerPath);
    EXPECT_TRUE(host.notices.empty()) << "changing only the compiler radio gives no notice";
    EXPECT_EQ(prefs.compiler, 2);
    EXPECT_EQ(prefs.helpPath, "/usr/share/doc");
    EXPECT_EQ(prefs.makeProgram, "gmake");
    EXPECT_EQ(prefs.ctagsDefault, "-R src");
    EXPECT_EQ(prefs.ctagsAuto, 1);
    EXPECT_EQ(prefs.reopenFiles, 1);
    EXPECT_EQ(prefs.tileSize, -30);

    // Clears the only checked compiler radio, changes the compiler path and gives a shell path of
    // 300 characters, so one OK covers a fallback, a notice and a refusal.
    host.Push(
        ScriptedReply{zuIdOk, {{1058, 0}}, {{1040, "/opt/gcc"}, {1044, std::string(300, 's')}}});
    // Saved before the dialog runs, because the refused path must leave exactly this value in
    // place.
    std::string shell = prefs.shellProgram;
    EXPECT_TRUE(TavoPreferencesDialog(prefs).compilerPath);
    EXPECT_EQ(prefs.ccPath, "/opt/gcc");
    EXPECT_EQ(prefs.compiler, 1) << "no compiler radio checked gives MinGW";
    EXPECT_EQ(prefs.shellProgram, shell) << "an over-long path is refused, never cut";
    // One OK gives two notices here, and the compiler note must be the later one. The assertion
    // also guards the index used next.
    ASSERT_EQ(host.notices.size(), 2u);
    EXPECT_EQ(host.notices[1].second, "Note: You have changed the compiler path.\nPlease rebuild "
                                      "your Makefiles (Project->Rebuild Makefile).");
}

TEST(PrefDialogs, ToolAndHelpDefinitions) {
    ScriptedDialogHost host;
    tavoPrefs prefs;
    // Field 8892 is slot (8892 - 8890) / 2 = 1. Its 262 characters are one more than a tool
    // definition may have.
    host.Push(ScriptedReply{zuIdOk, {}, {{8904, "Count=wc -l %f"}, {8892, std::string(262, 't')}}});
    PrefsChange tools = ToolDefinitionsDialog(prefs);
    EXPECT_EQ(host.shown[0].given.texts.at(8890), defaultTools[0]);
    EXPECT_TRUE(tools.ok && tools.menus);
    EXPECT_EQ(prefs.GetTool(7), "Count=wc -l %f");
    // Unlike an over-long path, which leaves the old value, an over-long definition is replaced by
    // this message. The other slots are still stored.
    EXPECT_EQ(prefs.GetTool(1), "String too long - try again");
    EXPECT_EQ(prefs.GetTool(0), defaultTools[0]);

    // Copied so that the loop below can show that the entries not edited kept their texts.
    tavoPrefs before = prefs;
    // Field 8920 is entry (8920 - 8908) / 2 = 6, and 70 characters are above the 62 that a help
    // definition may have.
    host.Push(ScriptedReply{
        zuIdOk, {}, {{8926, "Man=/usr/share/doc/x.html"}, {8920, std::string(70, 'h')}}});
    EXPECT_TRUE(HelpDefinitionsDialog(prefs).menus);
    EXPECT_EQ(prefs.GetHelpEntry(9), "Man=/usr/share/doc/x.html") << "Help File 9 is entry 9";
    EXPECT_EQ(prefs.GetHelpEntry(6), "String too long - try again");
    // Leaves out 6 and 9, the two entries the reply changed.
    for (int n : {0, 1, 2, 3, 4, 5, 7, 8})
        EXPECT_EQ(prefs.GetHelpEntry(n), before.GetHelpEntry(n)) << n;
}

TEST(PrefDialogs, TablesHoldThePartsOfEachDialog) {
    // The brace spinner offers 0 and 2, the tile spinner steps by 5 within -70..70.
    const CommandObject& braces = editorPrefsTable[FindCmdRow(1027, editorPrefsTable)];
    // For a spinner, items points to three ints: lowest value, highest value and step.
    const int* b = static_cast<const int*>(braces.items);
    EXPECT_EQ((std::vector<int>{b[0], b[1], b[2]}), (std::vector<int>{0, 2, 2}));
    const CommandObject& tile = tavoPrefsTable[FindCmdRow(1033, tavoPrefsTable)];
    const int* t = static_cast<const int*>(tile.items);
    EXPECT_EQ((std::vector<int>{t[0], t[1], t[2]}), (std::vector<int>{-70, 70, 5}));
    // Controls 1018 and 1019 are in the table but not sensitive, so they cannot be chosen.
    EXPECT_EQ(editorPrefsTable[FindCmdRow(1018, editorPrefsTable)].sensitive, 0);
    EXPECT_EQ(editorPrefsTable[FindCmdRow(1019, editorPrefsTable)].sensitive, 0);
    // Steps of 2 from 8890 to 8904 make eight fields, one for each of the tool slots 0 to 7. The
    // help loop below covers ten, for entries 0 to 9.
    for (int id = 8890; id <= 8904; id += 2)
        EXPECT_GE(FindCmdRow(id, toolsTable), 0) << id;
    for (int id = 8908; id <= 8926; id += 2)
        EXPECT_GE(FindCmdRow(id, helpTable), 0) << id;
    // Row 0 counts as found, so the test is for 0 or more.
    EXPECT_GE(FindCmdRow(800, aboutTable), 0);
}

} // namespace
