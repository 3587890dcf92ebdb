// The dialog gallery run headless: a picture of every dialog, each showing more than a blank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "platform/draw/Surface.h"

namespace {

namespace fs = std::filesystem;

TEST(DialogGallery, PicturesEveryDialog) {
    fs::path out = fs::temp_directory_path() / ("dialog-gallery-" + std::to_string(getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    std::string cmd = std::string("'") + PLATFORM_DEMO + "' --dialogs --headless --screenshot '" +
                      out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* name : {"controls", "message", "open", "save", "font", "print"}) {
        plat::Surface s;
        ASSERT_EQ(plat::Surface::readPng((out / (std::string(name) + ".png")).string(), s), 1)
            << name;
        EXPECT_GT(s.width(), 100) << name;
        EXPECT_GT(s.height(), 60) << name;
        // A dialog with its frame, caption, text and controls uses several colours; a blank or
        // one-colour picture means nothing was drawn.
        std::set<std::uint32_t> colours;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) colours.insert(s.pixel(x, y));
        EXPECT_GE(colours.size(), 4u) << name;
    }
    fs::remove_all(out);
}

} // namespace
