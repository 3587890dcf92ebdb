// The preference dialogs shown for real through the headless backend: every kind of control
// changed by injected input, OK storing and Cancel restoring, and a screenshot of each dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dialog/Dialog.h"
#include "platform/window/Window.h"
#include "shell/tavoPrefDialogs.h"
#include "shell/tavoPrefs.h"
#include "tests/DialogScript.h"
#include "zu/dialog/zuDialog.h"
#include "zu/dialog/zuModalDialogHost.h"

namespace {

// Where the screenshots go: a folder beside the test program's working folder.
const std::string shots = "dialog_screenshots";

class ShownDialogs : public dlgtest::DialogScript {
protected:
    void SetUp() override {
        DialogScript::SetUp();
        // The host is a member of the fixture, so the pointer registered here stays valid for the
        // whole test body.
        zuSetDialogHost(&host);
        std::filesystem::create_directories(shots);
    }
    // The up or down arrow of a spinner.
    void Spin(int id, bool up) {
        plat::Window bar = Item(id);
        plat::Rect r = plat::clientRect(bar);
        // Clicks in the bar's own client coordinates, centred across: 2 pixels from the top for
        // up, 3 short of the height for down.
        ClickAt(bar, {r.width() / 2, up ? 2 : r.height() - 3});
    }
    void Shot(const std::string& name) { WritePng(Current(), shots + "/" + name + ".png"); }

    zuModalDialogHost host;
};

TEST_F(ShownDialogs, EditorPreferences) {
    tavoPrefs prefs;
    // The steps run while the dialog call below is showing its window, so they must be queued
    // before that call. Opening the colour list and sending its keys are separate steps, so the
    // list is open when the keys arrive.
    Script({[&] { Shot("editor_preferences"); },
            [&] {
                Spin(1004, true);  // tab spacing 8 -> 9
                Spin(1006, false); // auto save 5 -> 4
                Spin(1027, false); // braces 2 -> 0
                Click(1017);       // Vi
                Click(1023);       // LF only
                Click(1025);       // backup
                Click(1030);       // autoindent
                Click(1029);       // the colour schemes drop down; Down picks the next
            },
            [&] {
                // Down moves the list to scheme 1 and Enter takes it. The dialog itself stays
                // open, as the next step still has to click OK.
                hb->injectKey(plat::Key::Down);
                hb->injectKey(plat::Key::Enter);
            },
            [&] { Click(zuIdOk); }});
    PrefsChange change = EditorPreferencesDialog(prefs);
    ASSERT_TRUE(change.ok);
    EXPECT_TRUE(change.editorLook && change.autoSave);
    EXPECT_EQ(prefs.tabSpacing, 9);
    EXPECT_EQ(prefs.autoSaveMinutes, 4);
    EXPECT_EQ(prefs.braceIndent, 0);
    // The radios map to numbers by position: 1015 is emulation 0, so 1017 is 2. In the same way
    // 1022 is end-of-line type 1, so 1023 is 2.
    EXPECT_EQ(prefs.emulation, 2);
    EXPECT_EQ(prefs.eolType, 2);
    EXPECT_EQ(prefs.makeBackup, 1);
    EXPECT_EQ(prefs.autoIndent, 1);
    EXPECT_EQ(prefs.colorScheme, 1);

    // The same changes, then Esc: nothing is kept.
    tavoPrefs before = prefs;
    // After the first round the emulation is 2 and backup is on, so all three actions are real
    // changes: spacing would become 10, emulation 0 and backup 0. Esc must drop them all.
    Script({[&] {
                Spin(1004, true);
                Click(1015);
                Click(1025);
            },
            [&] { hb->injectKey(plat::Key::Esc); }});
    EXPECT_FALSE(EditorPreferencesDialog(prefs).ok);
    EXPECT_EQ(prefs.tabSpacing, before.tabSpacing);
    EXPECT_EQ(prefs.emulation, before.emulation);
    EXPECT_EQ(prefs.makeBackup, before.makeBackup);
}

TEST_F(ShownDialogs, TavoPreferences) {
    tavoPrefs prefs;
    // Gives the shell field a known starting text of 5 characters, the length handed to RetypeEnd
    // below.
    prefs.shellProgram = "xterm";
    Script({[&] { Shot("tavo_preferences"); },
            [&] {
                RetypeEnd(1036, 0, "/usr/share/doc");
                RetypeEnd(1044, 5, "uxterm");
                RetypeEnd(1052, 1, "-R src");
                Click(1053);
                Spin(1033, true); // 30 -> 35
                Click(1058);      // Cygwin
            },
            [&] { Click(zuIdOk); }});
    PrefsChange change = TavoPreferencesDialog(prefs);
    ASSERT_TRUE(change.ok);
    EXPECT_EQ(prefs.helpPath, "/usr/share/doc");
    EXPECT_EQ(prefs.shellProgram, "uxterm");
    EXPECT_EQ(prefs.ctagsDefault, "-R src");
    EXPECT_EQ(prefs.ctagsAuto, 1);
    EXPECT_EQ(prefs.tileSize, 35);
    EXPECT_EQ(prefs.compiler, 2);
    // The compiler radio was changed but the compiler's folder was not, and only the folder raises
    // this flag.
    EXPECT_FALSE(change.compilerPath);
}

TEST_F(ShownDialogs, ToolAndHelpDefinitions) {
    tavoPrefs prefs;
    // The tool fields run from 8890 in steps of 2, so 8904 is slot (8904 - 8890) / 2 = 7. Its old
    // text is "None", hence the 4. Enter then closes the dialog as OK does.
    Script({[&] { Shot("tool_definitions"); }, [&] { RetypeEnd(8904, 4, "Count lines=wc -l %f"); },
            [&] { hb->injectKey(plat::Key::Enter); }});
    ASSERT_TRUE(ToolDefinitionsDialog(prefs).menus);
    EXPECT_EQ(prefs.GetTool(7), "Count lines=wc -l %f");
    EXPECT_EQ(prefs.GetTool(0), defaultTools[0]);

    Script({[&] { Shot("help_definitions"); },
            [&] { RetypeEnd(8926, 4, "Man=/usr/share/doc/index.html"); },
            [&] { hb->injectKey(plat::Key::Enter); }});
    ASSERT_TRUE(HelpDefinitionsDialog(prefs).menus);
    // Help fields start at 8908, so 8926 is entry (8926 - 8908) / 2 = 9.
    EXPECT_EQ(prefs.GetHelpEntry(9), "Man=/usr/share/doc/index.html");
}

TEST_F(ShownDialogs, AboutAndFont) {
    // The text has to be read inside the script, because the dialog is gone once AboutDialog
    // returns. The result is kept here and checked afterwards.
    bool shown = false;
    Script({[&] {
                shown = plat::dialogItemText(Current(), 801) == "Tavo - 2.00-b2/03Mar03";
                Shot("about");
            },
            [&] { hb->injectKey(plat::Key::Enter); }});
    AboutDialog();
    EXPECT_TRUE(shown);
    EXPECT_EQ(zuModalDialog::Current(), nullptr);

    tavoPrefs prefs;
    // Takes the picture from the active window rather than from Current(), which Shot uses.
    Script({[&] { WritePng(plat::activeWindow(), shots + "/select_font.png"); },
            [&] { hb->injectKey(plat::Key::Esc); }});
    EXPECT_FALSE(EditorFontDialog(prefs, {}).ok);
    EXPECT_EQ(prefs.fontText, "");
    // Enter accepts the font as first offered. The stored text must be filled in even though the
    // preferences held none before.
    Script({[&] { hb->injectKey(plat::Key::Enter); }});
    PrefsChange font = EditorFontDialog(prefs, {});
    ASSERT_TRUE(font.ok && font.font);
    EXPECT_FALSE(prefs.fontText.empty());
}

} // namespace
