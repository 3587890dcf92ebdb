// The IDE run headless from replays, as a user would drive it: typing, find and replace through
// the real dialogs, saving, the Vi command set, closing with the prompt, Exit writing the
// preferences that the next start reads, and the screen with the console tiled over two files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "TavoFixture.h"
#include "platform/draw/Surface.h"

namespace {

namespace fs = std::filesystem;

class TavoE2E : public TavoFixture {
protected:
    TavoE2E() : TavoFixture("tavo-e2e-") {}
    void SetUp() override {
        TavoFixture::SetUp();
        Write("cfg/Tavo/Tavo.ini", "[Tavo Preferences]\nAutoSave=0\n");
        Write("a.c", "int main(void)\n{\n    return 0;\n}\n");
        Write("b.txt", "hello world\nworld two\n");
    }
    // The exit status of tavo with the replay; -1 when it did not exit normally.
    int Run(const std::string& replay, const std::string& files = "a.c b.txt",
            const std::string& screenshot = "") {
        std::string args = screenshot.empty() ? files : "--screenshot " + screenshot + " " + files;
        return RunTavo(replay, args, 120);
    }
};

TEST_F(TavoE2E, TwoFilesTypedSearchedReplacedAndSaved) {
    ASSERT_EQ(Run("@window b.txt\n"
                  "Say \n"
                  // Find "two" through the dialog; typing replaces the found text.
                  "@menu 10011\n"
                  "two<CR>\n"
                  "2\n"
                  "<C-Home>\n"
                  "@menu 10028\n"
                  "world<Tab>earth<CR>\n"
                  "@menu 32103\n"
                  "@window a.c\n"
                  "<Down><Down><End><Left> /* done */\n"
                  "@menu 32103\n"
                  "@dump " +
                  Path("a.dump") + "\n"),
              0);
    EXPECT_EQ(Read("b.txt"), "Say hello earth\nworld 2\n");
    EXPECT_EQ(Read("a.c"), "int main(void)\n{\n    return 0 /* done */;\n}\n");
    EXPECT_EQ(Read("a.dump"), "int main(void)\n{\n    return 0 /* done */;\n}\n@cursor 3 24\n");
}

TEST_F(TavoE2E, AWindowSwitchedToViEdits) {
    ASSERT_EQ(Run("@window a.c\n"
                  "@emulation 2\n"
                  "jjwdwiexit <Esc>\n"
                  "ddp\n"
                  "@menu 32103\n"),
              0);
    EXPECT_EQ(Read("a.c"), "int main(void)\n{\n}\n    exit 0;\n");
}

TEST_F(TavoE2E, ClosingAChangedWindowAsksAndEachAnswerHolds) {
    // Cancel keeps the window; No closes it unsaved; Yes saves before closing.
    ASSERT_EQ(Run("@window a.c\n"
                  "x\n"
                  "@menu 32109\n"
                  "<Esc>\n"
                  "@dump " +
                  Path("kept.dump") +
                  "\n"
                  "@menu 32109\n"
                  "<Tab><CR>\n"
                  "@window b.txt\n"
                  "y\n"
                  "@menu 32109\n"
                  "<CR>\n"
                  "@dump " +
                  Path("console.dump") + "\n"),
              0);
    EXPECT_EQ(Read("kept.dump").substr(0, 5), "xint ");
    EXPECT_EQ(Read("a.c"), "int main(void)\n{\n    return 0;\n}\n");
    EXPECT_EQ(Read("b.txt"), "yhello world\nworld two\n");
    EXPECT_EQ(Read("console.dump").substr(0, 25), "--------- Tavo ---------\n");
}

TEST_F(TavoE2E, ExitWritesThePreferencesThatTheNextStartReads) {
    Write("cfg/Tavo/Tavo.ini",
          "[Tavo Preferences]\nAutoSave=0\nTabSpacing=4\nEmulation=2\nreopenFiles=1\n");
    ASSERT_EQ(Run("@menu 32108\n", "a.c"), 0);
    std::string prefs = Read("cfg/Tavo/Tavo.ini");
    EXPECT_NE(prefs.find("TabSpacing=4\n"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("Emulation=2\n"), std::string::npos);
    EXPECT_NE(prefs.find("FileName0=" + Path("a.c") + "\n"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("Font="), std::string::npos);

    // The next start reopens a.c with the Vi set: "x" deletes instead of typing.
    ASSERT_EQ(Run("@window a.c\nx\n@dump " + Path("again.dump") + "\n", ""), 0);
    EXPECT_EQ(Read("again.dump").substr(0, 15), "nt main(void)\n{");
}

TEST_F(TavoE2E, AFailingDirectiveEndsWithCodeThree) {
    EXPECT_EQ(Run("@window no-such-window\n"), 3);
    EXPECT_NE(Read("tavo.log").find("line 1"), std::string::npos);
    EXPECT_EQ(Run("@until never printed 1\n"), 3);
    EXPECT_NE(Read("tavo.log").find("never printed"), std::string::npos);
    EXPECT_EQ(Run("ok\n@bogus 1\n"), 3);
    EXPECT_NE(Read("tavo.log").find("line 2"), std::string::npos) << Read("tavo.log");
}

TEST_F(TavoE2E, TheRightButtonOfASourceWindowOpensItsPopUpMenu) {
    ASSERT_EQ(Run("@window a.c\n"
                  "<S-Right><S-Right><S-Right>\n"
                  "@rclick 10 8\n"
                  // &Copy, then paste at the end of the line.
                  "c\n"
                  "<End> <C-v>\n"
                  "@dump " +
                  Path("popup.dump") + "\n"),
              0);
    EXPECT_EQ(Read("popup.dump").substr(0, 20), "int main(void) int\n{");
}

// A press on the cursor's own cell highlights the word there, which typing replaces.
TEST_F(TavoE2E, APressOnTheCursorCellSelectsTheWord) {
    ASSERT_EQ(
        Run("@window a.c\n@cursor 1 5\n@cursorcell\nstart\n@dump " + Path("cell.dump") + "\n"), 0);
    EXPECT_EQ(Read("cell.dump").substr(0, 16), "int start(void)\n");
}

TEST_F(TavoE2E, HelpNamesTheOptions) {
    std::string cmd = std::string("'") + TAVO + "' --help >" + Path("help.txt") + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* option : {"--headless", "--replay", "--screenshot", "-p=NAME", "-es"})
        EXPECT_NE(Read("help.txt").find(option), std::string::npos) << option;
}

// Long runs of white along a row are text areas of windows.
int WhiteRunsOnRow(const plat::Surface& s, int y) {
    int runs = 0, length = 0;
    for (int x = 0; x <= s.width(); ++x) {
        bool white = x < s.width() && (s.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        if (white) {
            ++length;
        } else {
            if (length > 150) ++runs;
            length = 0;
        }
    }
    return runs;
}

TEST_F(TavoE2E, TheConsoleTiledOverTwoSourceWindows) {
    std::string shot = Path("tiled.png");
    ASSERT_EQ(Run("@menu 147\n", "a.c b.txt", shot), 0);
    plat::Surface s;
    ASSERT_TRUE(plat::Surface::readPng(shot, s)) << "no screenshot";
    // The console spans the top band, the file windows the band below it, each as wide as the
    // frame.
    EXPECT_EQ(WhiteRunsOnRow(s, s.height() * 20 / 100), 1);
    EXPECT_EQ(WhiteRunsOnRow(s, s.height() * 70 / 100), 1);
    if (const char* keep = std::getenv("TAVO_SCREENSHOTS"))
        fs::copy_file(shot, fs::path(keep) / "tavo-tiled.png",
                      fs::copy_options::overwrite_existing);
}

} // namespace
