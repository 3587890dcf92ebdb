// The Zu demo run headless from a replay: typing, a search and a replace through the real
// dialogs, saving, tiling two windows, and what the saved file, the dump and the screen show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "platform/draw/Surface.h"
#include "ScratchFiles.h"

namespace {

namespace fs = std::filesystem;

class ZuDemoTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zu-demo-e2e-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write("a.txt", "alpha one\nalpha two\n");
        Write("b.txt", "other file\r\nbeta\r\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) { return testfiles::ReadBytes(dir / name); }
    // The demo's exit status with the replay text given; -1 when it did not exit normally.
    // `limits` go before the program in its shell (ulimit commands).
    int Run(const std::string& replay, const std::string& screenshot = "",
            const std::string& files = "a.txt b.txt", const std::string& limits = "") {
        Write("replay.txt", replay);
        std::string cmd = "cd '" + dir.string() + "' && " + limits + "timeout 120 '" + ZU_DEMO +
                          "' --headless --replay replay.txt";
        if (!screenshot.empty()) cmd += " --screenshot " + screenshot;
        cmd += " " + files + " >demo.log 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The demo started with `args` and the environment changed by `env` (env's arguments);
    // its exit status, with what it printed in demo.log.
    int Start(const std::string& env, const std::string& args) {
        std::string cmd = "cd '" + dir.string() + "' && timeout 20 env " + env + " '" + ZU_DEMO +
                          "' " + args + " >demo.log 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
};

// Long runs of white along the middle row are the editor windows' text areas.
int wideWhiteRuns(const plat::Surface& s) {
    int runs = 0, length = 0, y = s.height() / 2;
    for (int x = 0; x <= s.width(); ++x) {
        bool white = x < s.width() && (s.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        if (white) {
            ++length;
            continue;
        }
        if (length > s.width() / 3) ++runs;
        length = 0;
    }
    return runs;
}

TEST_F(ZuDemoTest, TypesFindsReplacesSavesAndTilesThroughTheUserInterface) {
    // b.txt opened last is the active window. The Find dialog opens with its pattern field
    // focused and selected; Tab moves from the pattern to the replacement in Find/Replace.
    const char* replay = "@menu 32160\n"
                         "@cursor 2 5\n"
                         " world one world two\n"
                         "@cursor 1 1\n"
                         "@menu 10011\n"
                         "world<CR>\n"
                         "X\n"
                         "@cursor 1 1\n"
                         "@menu 10028\n"
                         "world<Tab>earth<CR>\n"
                         "@menu 32103\n"
                         "@dump saved.dump\n"
                         "<Home>unsaved \n"
                         "@menu 32161\n"
                         "@dump final.dump\n";
    ASSERT_EQ(Run(replay, "screen.png"), 0) << Read("demo.log");
    // The save wrote LF line ends in place of the file's CR LF; what came after it stayed out.
    EXPECT_EQ(Read("b.txt"), "other file\nbeta X one earth two\n");
    EXPECT_EQ(Read("saved.dump"), "other file\nbeta X one earth two\n@cursor 2 17\n");
    EXPECT_EQ(Read("final.dump"), "other file\nunsaved beta X one earth two\n@cursor 2 9\n");
    EXPECT_EQ(Read("a.txt"), "alpha one\nalpha two\n");

    plat::Surface s;
    ASSERT_EQ(plat::Surface::readPng((dir / "screen.png").string(), s), 1);
    EXPECT_GT(s.width(), 400);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            colours.insert(s.pixel(x, y));
    EXPECT_GE(colours.size(), 6u);
    // Tiled, the two windows stand side by side; cascaded, one covers most of the other.
    EXPECT_EQ(wideWhiteRuns(s), 2);
}

TEST_F(ZuDemoTest, ReplaceAllByEnterOrSpaceReplacesEveryOccurrenceAndClosesTheDialog) {
    // From the new text, eight Tabs reach "Replace All "; the save after it must reach the
    // window, not a dialog left open.
    for (const char* press : {"<CR>", " "}) {
        Write("c.txt", "alpha one\nbeta alpha\nalpha\n");
        std::string replay =
            std::string("@menu 10028\n"
                        "alpha<Tab>omega<Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab>") +
            press + "\n@menu 32103\n";
        ASSERT_EQ(Run(replay, "", "c.txt"), 0) << Read("demo.log");
        EXPECT_EQ(Read("c.txt"), "omega one\nbeta omega\nomega\n") << press;
    }
}

TEST_F(ZuDemoTest, SaveAsWritesUnderTheNewNameAndLeavesTheOldFile) {
    // The name field starts with the window's name; the new file is created after asking.
    const char* replay = "new<CR>\n"
                         "@menu 32104\n"
                         "<End><BS><BS><BS><BS><BS>c.txt<CR>\n"
                         "<CR>\n"
                         "more\n"
                         "@menu 32103\n";
    ASSERT_EQ(Run(replay, "", "b.txt"), 0) << Read("demo.log");
    EXPECT_EQ(Read("c.txt"), "new\nmoreother file\nbeta\n");
    EXPECT_EQ(Read("b.txt"), "other file\r\nbeta\r\n");
}

TEST_F(ZuDemoTest, AFailedSaveIsToldAndTheTextCanStillBeSavedElsewhere) {
    const char* replay = "kept\n"
                         "@menu 32103\n"
                         "<CR>\n"
                         "@menu 32104\n"
                         "<End><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS>c.txt<CR>\n"
                         "<CR>\n";
    ASSERT_EQ(Run(replay, "", "gone/c.txt"), 0) << Read("demo.log");
    EXPECT_NE(Read("demo.log").find("Cannot save gone/c.txt"), std::string::npos)
        << Read("demo.log");
    EXPECT_FALSE(fs::exists(dir / "gone"));
    EXPECT_EQ(Read("c.txt"), "kept\n");
}

TEST_F(ZuDemoTest, ASaveOverTheFileSizeLimitFailsCleanlyAndKeepsTheText) {
    // 8 KiB of text under a 4 KiB limit: the write fails instead of ending the program.
    std::string big;
    for (int i = 0; i < 200; ++i)
        big += "line of forty characters or so, padded.\n";
    Write("big.txt", big);
    const char* replay = "x\n"
                         "@menu 32103\n"
                         "<CR>\n"
                         "@dump kept.dump\n";
    ASSERT_EQ(Run(replay, "", "big.txt", "ulimit -f 4 && "), 0) << Read("demo.log");
    EXPECT_EQ(Read("big.txt"), big);
    EXPECT_NE(Read("demo.log").find("Cannot save big.txt"), std::string::npos) << Read("demo.log");
    EXPECT_EQ(Read("kept.dump").substr(0, 5), "xline");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"a.txt", "b.txt", "big.txt", "demo.log", "kept.dump",
                                            "replay.txt"}));
}

TEST_F(ZuDemoTest, AFileNotReadWholeIsNeverSavedOverButCanBeSavedElsewhere) {
    Write("nul.bin", std::string("ab\0cd\nsecond\n", 13));
    const char* replay = "x\n"
                         "@menu 32103\n"
                         "<CR>\n"
                         "@menu 32104\n"
                         "<End><BS><BS><BS><BS><BS><BS><BS>c.txt<CR>\n"
                         "<CR>\n";
    ASSERT_EQ(Run(replay, "", "nul.bin"), 0) << Read("demo.log");
    EXPECT_EQ(Read("nul.bin"), std::string("ab\0cd\nsecond\n", 13));
    EXPECT_NE(Read("demo.log").find("Cannot save nul.bin: it was not read whole"),
              std::string::npos)
        << Read("demo.log");
    EXPECT_EQ(Read("c.txt"), "xab\nsecond\n");
}

TEST_F(ZuDemoTest, ADialogLeftOpenAtTheEndDoesNotKeepTheProgram) {
    ASSERT_EQ(Run("@menu 10028\nworld\n"), 0) << Read("demo.log");
    EXPECT_EQ(Read("b.txt"), "other file\r\nbeta\r\n");
}

TEST_F(ZuDemoTest, HelpPrintsUsageAndWithoutADisplayTheProgramSaysSo) {
    EXPECT_EQ(Start("-u DISPLAY", "--help"), 0);
    EXPECT_NE(Read("demo.log").find("usage: zu_demo"), std::string::npos) << Read("demo.log");
    EXPECT_FALSE(fs::exists(dir / "--help"));
    EXPECT_EQ(Start("", "--bogus a.txt"), 2);
    EXPECT_NE(Read("demo.log").find("unknown option --bogus"), std::string::npos)
        << Read("demo.log");
    EXPECT_EQ(Start("-u DISPLAY", "a.txt"), 1);
    EXPECT_NE(Read("demo.log").find("no X display"), std::string::npos) << Read("demo.log");
    EXPECT_NE(Read("demo.log").find("--headless"), std::string::npos) << Read("demo.log");
    EXPECT_EQ(Read("a.txt"), "alpha one\nalpha two\n");
}

TEST_F(ZuDemoTest, AFaultyReplayIsReportedAndChangesNothing) {
    EXPECT_EQ(Run("typed\n@nonsense 3\n"), 2);
    EXPECT_NE(Read("demo.log").find("line 2"), std::string::npos) << Read("demo.log");
    EXPECT_EQ(Read("b.txt"), "other file\r\nbeta\r\n");
}

TEST_F(ZuDemoTest, AScreenshotShowsTheDialogOverTheFrameWhereItStands) {
    ASSERT_EQ(Run("@menu 10011\n@screenshot dialog.png\n<Esc>\n@screenshot closed.png\n"), 0)
        << Read("demo.log");
    plat::Surface open, closed;
    ASSERT_EQ(plat::Surface::readPng((dir / "dialog.png").string(), open), 1);
    ASSERT_EQ(plat::Surface::readPng((dir / "closed.png").string(), closed), 1);
    ASSERT_EQ(open.width(), closed.width());
    ASSERT_EQ(open.height(), closed.height());
    // The Find dialog covers a block in the middle of the frame: the two pictures differ there
    // only, apart from the caret, which the editor shows again at its first cell (Line 1 Col 1
    // of the window at the left edge) when the dialog has gone.
    plat::Rect changed;
    int count = 0;
    const int caretColumns = 12;
    for (int y = 0; y < open.height(); ++y)
        for (int x = caretColumns; x < open.width(); ++x)
            if (open.pixel(x, y) != closed.pixel(x, y)) {
                changed = count++ ? changed.unite(plat::Rect::fromSize(x, y, 1, 1))
                                  : plat::Rect::fromSize(x, y, 1, 1);
            }
    EXPECT_GT(changed.width(), 150);
    EXPECT_GT(changed.height(), 60);
    EXPECT_LT(changed.width(), open.width() / 2);
    EXPECT_LE(std::abs(changed.left + changed.right - open.width()), 2);
    EXPECT_LE(std::abs(changed.top + changed.bottom - open.height()), 2);
}

} // namespace
