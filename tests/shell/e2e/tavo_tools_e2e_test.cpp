// The Tools, Help, ctags and preference commands through the whole IDE, headless, with the
// real grep and ctags: grep hits in files with awkward names opened from the console, a name
// looked up in the tags file Generate ctags wrote, and each preference dialog changed by keys.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "TavoFixture.h"
#include "platform/draw/Surface.h"

namespace {

namespace fs = std::filesystem;

class TavoToolsE2E : public TavoFixture {
protected:
    TavoToolsE2E() : TavoFixture("tavo-tools-e2e-") {}
    void SetUp() override {
        TavoFixture::SetUp();
        Write("cfg/Tavo/Tavo.ini", "[Tavo Preferences]\nAutoSave=0\n");
    }
    // The exit status of tavo with the replay; -1 when it did not exit normally.
    // env: assignments put before the program, such as a PATH of the test's own.
    int Run(const std::string& replay, const std::string& files = "", const std::string& env = "") {
        return RunTavo(replay, files, 120, env);
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

// The names a shell would split, expand or run: grep gets each as one file name, and each hit
// opens its own file at its line.
TEST_F(TavoToolsE2E, GrepFromTheToolsMenuListsHitsThatOpenAtTheirLines) {
    const char* const names[] = {"a b.c", "x;rm -rf ~.c", "$(id).c", "-n.c"};
    for (int i = 0; i < 4; ++i)
        Write(names[i],
              std::string(size_t(i + 1), '\n') + "int needle" + std::to_string(i) + ";\n");
    // grep ends with 2 when one of its patterns names no file.
    Write("calc.h", "int none;\n");
    // Tool 2 is an empty slot: its tool bar button runs nothing.
    std::string replay = "@menu 149\n@menu 148\nneedle<CR>\n@until ---------- 30\n";
    for (int i = 0; i < 4; ++i)
        replay += "@window Tavo Console\n<C-Home>\n@menu 10011\nneedle" + std::to_string(i) +
                  "<CR>\n@cursorcell 3\n@dump " + Path("hit" + std::to_string(i) + ".dump") + "\n";
    replay += "@window Tavo Console\n@dump " + Path("console.dump") + "\n";
    ASSERT_EQ(Run(replay), 0);
    std::string console = Read("console.dump");
    EXPECT_TRUE(Has(console, "grep ? *.c* *.h Tool: grep -Hn needle *.c* *.h")) << console;
    EXPECT_FALSE(Has(console, "None Tool")) << console;
    EXPECT_TRUE(Has(console, "  ! a b.c:2:int needle0;\n")) << console;
    EXPECT_TRUE(Has(console, "  ! x;rm -rf ~.c:3:int needle1;\n")) << console;
    EXPECT_TRUE(Has(console, "  ! $(id).c:4:int needle2;\n")) << console;
    // A file whose name starts with '-' reaches grep as ./-n.c, never as an option.
    EXPECT_TRUE(Has(console, "  ! ./-n.c:5:int needle3;\n")) << console;
    EXPECT_TRUE(Has(console, "\n----------\n")) << console;
    // Each dump is of the file's own window, its cursor on the hit's line.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Read("hit" + std::to_string(i) + ".dump"),
                  Read(names[i]) + "@cursor " + std::to_string(i + 2) + " 1\n")
            << names[i];
}

// Generate ctags does not wait for ctags: the tags file is waited for before the second start,
// which opens main.c where the first ran (a file named at start-up makes its folder the
// working one).
TEST_F(TavoToolsE2E, GenerateCtagsThenLookUpAHighlightedName) {
    Write("lib/calc.h", "#define CALC_MAX 100\nstruct calc_state {\n    int total;\n};\n"
                        "int calc_add(int a, int b);\n");
    Write("lib/calc.c", "#include \"calc.h\"\n\nint calc_add(int a, int b)\n{\n"
                        "    return a + b;\n}\n");
    Write("main.c", "#include \"calc.h\"\nint main(void)\n{\n"
                    "    struct calc_state s = {calc_add(1, CALC_MAX)};\n"
                    "    return s.total;\n}\n");
    ASSERT_EQ(Run("@menu 120\n@dump " + Path("generate.dump") + "\n"), 0);
    EXPECT_TRUE(Has(Read("generate.dump"), "ctags -n -f tags --recurse=yes"))
        << Read("generate.dump");
    for (int i = 0; i < 200 && !Has(Read("tags"), "calc_state\t"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(Has(Read("tags"), "calc_add\t")) << Read("tags");

    // calc_add highlighted and looked up from the pop-up menu; the struct and the macro by the
    // word at the cursor; then the function's definition opened from its console line.
    ASSERT_EQ(Run("@window main.c\n@cursor 4 29\n@cursorcell\n@cursorcell 3\nl\n"
                  "@window main.c\n@cursor 4 13\n@menu 121\n"
                  "@window main.c\n@cursor 4 43\n@menu 121\n"
                  "@window Tavo Console\n@dump " +
                      Path("lookup.dump") +
                      "\n<C-Home>\n@menu 10011\nlib/calc.c:<CR>\n@cursorcell 3\n@dump " +
                      Path("definition.dump") + "\n",
                  "main.c"),
              0);
    std::string console = Read("lookup.dump");
    EXPECT_TRUE(Has(console, "> Symbol: calc_add\n")) << console;
    EXPECT_TRUE(Has(console, "  ! lib/calc.c:3:\tfunc")) << console;
    EXPECT_TRUE(Has(console, "  ! lib/calc.h:5:\tprototype")) << console;
    EXPECT_TRUE(Has(console, "> Symbol: calc_state\n  ! lib/calc.h:2:\tstruct")) << console;
    EXPECT_TRUE(Has(console, "> Symbol: CALC_MAX\n  ! lib/calc.h:1:\tdefines")) << console;
    std::string definition = Read("definition.dump");
    EXPECT_TRUE(Has(definition, "int calc_add(int a, int b)\n{\n")) << definition;
    EXPECT_TRUE(Has(definition, "\n@cursor 3 1\n")) << definition;
}

// A ctags that fails is heard of in the console while the IDE goes on, and the look-up that
// follows still says that there is no tags file.
TEST_F(TavoToolsE2E, GenerateCtagsTellsWhenCtagsFails) {
    Write("main.c", "int main(void) { return 0; }\n");
    Write("bin/ctags",
          "#!/bin/sh\necho \"ctags: cannot open tag file : Read-only file system\" >&2\n"
          "exit 1\n");
    fs::permissions(Path("bin/ctags"), fs::perms::owner_all);
    ASSERT_EQ(Run("@menu 120\n@until ctags failed with exit code 1 20\n@window main.c\n@menu 121\n"
                  "@window Tavo Console\n@dump " +
                      Path("console.dump") + "\n",
                  "main.c", "PATH='" + Path("bin") + ":'\"$PATH\" "),
              0);
    std::string console = Read("console.dump");
    EXPECT_TRUE(Has(console, "------\n  ! ctags failed with exit code 1\n"
                             "  ! ctags: cannot open tag file : Read-only file system\n"))
        << console;
    EXPECT_TRUE(Has(console, "> Symbol: int\n  ! No tags file found.")) << console;
}

// Tab reaches each control in table order from the default button; a field reached by Tab is
// selected, so typing replaces it.
TEST_F(TavoToolsE2E, EditorPreferencesApplyOnOkAndCancelRestores) {
    Write("a.c", "int main(void)\n{\n\treturn 0;\n}\n");
    std::string dialog = Shot("editor-preferences.png");
    std::string applied = Shot("editor-preferences-applied.png");
    ASSERT_EQ(Run("@window a.c\n@menu 144\n"
                  // Tab spacing 4; Vi (checked with a blank); the third colour scheme.
                  "<Tab><Tab>4<Tab>\n"
                  "<Tab><Tab><Tab><Tab><Tab><Tab> \n"
                  "<Tab><Tab><Tab><Tab><Tab><Tab><Down><Down>\n"
                  "@screenshot " +
                      dialog + "\n<CR>\n@cursor 3 1\n<End>\n@dump " + Path("ok.dump") +
                      "\n@screenshot " + applied +
                      "\n"
                      // Changed and cancelled: the tab spacing stays 4.
                      "@menu 144\n<Tab><Tab>2<Tab><Esc>\n@cursor 3 1\n<End>\n@dump " +
                      Path("cancel.dump") + "\n@menu 32108\n",
                  "a.c"),
              0);
    // The tab shows 4 columns wide: the line's end is column 1 + 4 + 9.
    EXPECT_TRUE(Has(Read("ok.dump"), "\n@cursor 3 14\n")) << Read("ok.dump");
    EXPECT_TRUE(Has(Read("cancel.dump"), "\n@cursor 3 14\n")) << Read("cancel.dump");
    // The window's text area takes the Dark Blue scheme's background.
    plat::Surface s;
    ASSERT_TRUE(plat::Surface::readPng(applied, s));
    EXPECT_NE(s.pixel(s.width() / 3, s.height() * 2 / 3) & 0xFFFFFF, 0xFFFFFFu);
    std::string prefs = Read("cfg/Tavo/Tavo.ini");
    for (const char* line : {"TabSpacing=4\n", "ColorScheme=2\n", "Emulation=2\n"})
        EXPECT_TRUE(Has(prefs, line)) << line << prefs;

    // A window opened from now on has the Vi set: "x" deletes.
    ASSERT_EQ(Run("@window a.c\nx\n@dump " + Path("vi.dump") + "\n", "a.c"), 0);
    EXPECT_EQ(Read("vi.dump").substr(0, 14), "nt main(void)\n");
}

TEST_F(TavoToolsE2E, TavoPreferencesToolsAndHelpDefinitionsReachTheirUse) {
    Write("a.c", "one\ntwo\n");
    Write("readme.txt", "help\n");
    // A viewer that notes what it was asked to show.
    Write("bin/xdg-open", "#!/bin/sh\necho \"$@\" >\"" + Path("shown.txt") + "\"\n");
    fs::permissions(dir / "bin/xdg-open", fs::perms::owner_all);
    std::string tavoShot = Shot("tavo-preferences.png"), toolsShot = Shot("tool-definitions.png");
    std::string helpShot = Shot("help-definitions.png"), aboutShot = Shot("about.png");
    ASSERT_EQ(Run("@window a.c\n"
                  // The first field has the focus. The make program and the console's tile size.
                  "@menu 145\n<Tab><Tab><Tab><Tab>gmake<Tab><Tab><Tab><Tab>50<Tab>\n"
                  "@screenshot " +
                      tavoShot +
                      "\n<CR>\n"
                      // Cancelled: the ctags arguments stay.
                      "@menu 145\n<Tab><Tab><Tab><Tab><Tab>-R<Esc>\n"
                      // Tool 2 counts the window's lines; help entry 1 is the readme.
                      "@menu 146\n<Tab>Lines=wc -l %>%f\n@screenshot " +
                      toolsShot +
                      "\n<CR>\n@menu 149\n"
                      "@menu 166\n<Tab>Readme=readme.txt\n@screenshot " +
                      helpShot +
                      "\n<CR>\n@menu 157\n"
                      "@menu 143\n@screenshot " +
                      aboutShot + "\n<CR>\n@window Tavo Console\n@dump " + Path("console.dump") +
                      "\n@menu 32108\n",
                  "a.c", "PATH='" + Path("bin") + ":'\"$PATH\" "),
              0);
    std::string console = Read("console.dump");
    // The window's long path wraps in the console: its start is checked.
    EXPECT_TRUE(Has(console, "Lines Tool: wc -l " + dir.string().substr(0, 20))) << console;
    EXPECT_TRUE(Has(console, "\n> 2 " + dir.string().substr(0, 20))) << console;
    for (int i = 0; i < 100 && Read("shown.txt").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Read("shown.txt"), "readme.txt\n");
    std::string prefs = Read("cfg/Tavo/Tavo.ini");
    for (const char* line : {"MakeProg=gmake\n", "tileSize=50\n", "ctagsDefault=*\n",
                             "Tool2=Lines=wc -l %>%f\n", "Help1=Readme=readme.txt\n"})
        EXPECT_TRUE(Has(prefs, line)) << line << prefs;
    for (const std::string& shot : {tavoShot, toolsShot, helpShot, aboutShot})
        EXPECT_TRUE(fs::exists(shot)) << shot;
}

TEST_F(TavoToolsE2E, TheFontDialogChangesTheFontAndCancelKeepsIt) {
    Write("a.c", "int main(void)\n{\n}\n");
    auto fontLine = [this] {
        std::string prefs = Read("cfg/Tavo/Tavo.ini");
        size_t at = prefs.find("\nFont=");
        return at == std::string::npos ? std::string()
                                       : prefs.substr(at, prefs.find('\n', at + 1) - at);
    };
    ASSERT_EQ(Run("@menu 32108\n", "a.c"), 0);
    std::string before = fontLine();
    ASSERT_FALSE(before.empty());
    std::string shot = Shot("font-16.png");
    // The size field follows the face list; OK, then a change cancelled.
    ASSERT_EQ(Run("@window a.c\n@menu 32007\n<Tab>16<CR>\n@screenshot " + shot +
                      "\n@menu 32007\n<Tab>22<Esc>\n@menu 32108\n",
                  "a.c"),
              0);
    std::string after = fontLine();
    EXPECT_NE(after, before);
    // Size 16 alone writes the same line: the cancelled 22 changed nothing.
    ASSERT_EQ(Run("@window a.c\n@menu 32007\n<Tab>16<CR>\n@menu 32108\n", "a.c"), 0);
    EXPECT_EQ(fontLine(), after);
    EXPECT_TRUE(fs::exists(shot));
}

// The first row from `from` down whose middle is the navy of an active window's title bar.
int TitleBarRow(const plat::Surface& s, int from) {
    for (int y = from; y < s.height(); ++y)
        if (s.colorAt(s.width() / 2, y) == 0x000080u) return y;
    return -1;
}

TEST_F(TavoToolsE2E, ANewTileSizeReTilesTheConsoleAtOnce) {
    Write("a.c", "int main(void)\n{\n}\n");
    std::string shot = Shot("tile-60.png");
    // Tile size is the ninth control from the first field.
    ASSERT_EQ(Run("@window a.c\n@menu 147\n@menu 145\n<Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab>60"
                  "<Tab><CR>\n@screenshot " +
                      shot + "\n",
                  "a.c"),
              0);
    plat::Surface s;
    ASSERT_TRUE(plat::Surface::readPng(shot, s));
    // The file window starts below 60 per cent of the frame, not below 30.
    int row = TitleBarRow(s, s.height() / 5);
    EXPECT_GT(row, s.height() * 55 / 100);
    EXPECT_LT(row, s.height() * 70 / 100);
}

} // namespace
