// The program entry: the argument vector and "-zuDebug".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/Loop.h"
#include "zu/app/zuApp.h"

namespace {

// The tests hand zuApp::RunProgram an argument vector through runWith, and recordArgs, set as the
// start routine, copies what reaches it into seen for the checks. seen is shared between runs and
// overwritten by the next one.
std::vector<std::string> seen;

int recordArgs(int argc, char** argv) {
    seen.assign(argv, argv + argc);
    // The 7 that the tests assert thus also proves that the vector still ends in a null pointer
    // after arguments were taken out.
    return argv[argc] == nullptr ? 7 : 1; // non-zero: no loop runs
}

int runWith(std::vector<std::string> args) {
    zuApp app("Entry");
    app.SetStartRoutine(recordArgs);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return app.RunProgram(int(args.size()), argv.data());
}

} // namespace

TEST(AppEntry, ArgumentsPassAsTheSystemGivesThem) {
    ASSERT_EQ(runWith({"prog", "--headless", "a b.c", "d"}), 7);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].front(), '/'); // the program's own path
    EXPECT_EQ(seen[1], "a b.c");
    EXPECT_EQ(seen[2], "d");
}

TEST(AppEntry, ZuDebugIsTakenOutWithItsLetters) {
    ASSERT_EQ(runWith({"prog", "--headless", "x", "-zuDebug", "mSz3", "y"}), 7);
    // The program's path depends on the machine, so seen[0] is compared with itself.
    EXPECT_EQ(seen, (std::vector<std::string>{seen[0], "x", "y"}));
    EXPECT_EQ(zuDebugMask(), 0x04u | 0x01u | (0x20u << 8));
    ASSERT_EQ(runWith({"prog", "--headless", "x", "-zuDebug"}), 7);
    EXPECT_EQ(seen, (std::vector<std::string>{seen[0], "x"}));
}

TEST(AppEntry, AtMost48ArgumentsFollowTheProgram) {
    std::vector<std::string> args{"prog", "--headless"};
    for (int i = 0; i < 60; ++i)
        args.push_back(std::to_string(i));
    ASSERT_EQ(runWith(args), 7);
    // The program plus 48 arguments: "0" to "47" get through, "48" to "59" are dropped.
    ASSERT_EQ(seen.size(), 49u);
    EXPECT_EQ(seen.back(), "47");
}
