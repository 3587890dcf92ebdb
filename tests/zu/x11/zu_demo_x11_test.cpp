// The Zu demo on a real X server: the frame maximized, a file opened from the command line typed
// into, searched and replaced through the real dialogs, and saved with the Ctrl+S accelerator.
#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "x11/X11Session.h"

namespace {

using namespace x11test;
namespace fs = std::filesystem;

class ZuDemoX11 : public Session {
protected:
    void SetUp() override {
        Session::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dir = fs::temp_directory_path() / ("zu-demo-x11-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "note.txt", std::ios::binary) << "hello world\nworld two\n";
    }
    void TearDown() override {
        if (!dir.empty()) {
            if (HasFailure()) std::printf("demo output:\n%s\n", Read("demo.log").c_str());
            fs::remove_all(dir);
        }
        Session::TearDown();
    }

    std::string Read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Waits until the file holds the text; its last contents otherwise.
    std::string WaitForFile(const std::string& name, const std::string& text) {
        auto start = Clock::now();
        std::string now = Read(name);
        while (now != text && msSince(start) < 10000) {
            sleepMs(50);
            now = Read(name);
        }
        return now;
    }

    fs::path dir;
};

TEST_F(ZuDemoX11, TypesFindsReplacesAndSavesARealFile) {
    Program demo;
    ASSERT_TRUE(demo.start(server.display, {ZU_DEMO, "note.txt"}, dir.string(),
                           (dir / "demo.log").string()));
    Input input(dpy);
    Window frame = input.waitForWindow("Zu Demo", 30000);
    ASSERT_NE(frame, 0u) << "the demo's frame did not come up";
    // Without a window manager the frame and its dialogs must take the keyboard themselves.
    ASSERT_EQ(input.waitForFocusedWindow("Zu Demo", 10000), frame);

    // Keys typed before the file's window is drawn would go nowhere.
    ASSERT_TRUE(input.waitForWhiteRun(frame, 300, 30000)) << "no text area on the screen";
    // With no window manager to do it, the frame maximizes itself to the screen.
    XWindowAttributes at;
    ASSERT_TRUE(XGetWindowAttributes(dpy, frame, &at));
    EXPECT_EQ(at.width, DisplayWidth(dpy, DefaultScreen(dpy)));
    EXPECT_EQ(at.height, DisplayHeight(dpy, DefaultScreen(dpy)));
    input.type("Say ");
    // Ctrl+F asks for the pattern; the found text is highlighted and typing replaces it.
    input.key(XK_f, {XK_Control_L});
    ASSERT_NE(input.waitForFocusedWindow("Find", 10000), 0u) << "no Find dialog";
    input.type("two");
    input.key(XK_Return);
    ASSERT_TRUE(input.waitForWindowGone("Find", 10000));
    ASSERT_EQ(input.waitForFocusedWindow("Zu Demo", 10000), frame) << "the frame lost the keyboard";
    input.type("2");
    // From the top, Ctrl+A f replaces the first "world" through the Find/Replace dialog.
    input.key(XK_Home, {XK_Control_L});
    input.key(XK_a, {XK_Control_L});
    input.key(XK_f);
    ASSERT_NE(input.waitForFocusedWindow("Find/Replace", 10000), 0u) << "no Find/Replace dialog";
    input.type("world");
    input.key(XK_Tab);
    input.type("earth");
    input.key(XK_Return);
    ASSERT_TRUE(input.waitForWindowGone("Find/Replace", 10000));
    ASSERT_EQ(input.waitForFocusedWindow("Zu Demo", 10000), frame);
    input.key(XK_s, {XK_Control_L});

    EXPECT_EQ(WaitForFile("note.txt", "Say hello earth\nworld 2\n"), "Say hello earth\nworld 2\n");
    EXPECT_TRUE(demo.running()) << "the demo ended on its own";
}

} // namespace
