// The IDE on a real X server: it starts maximized with its console and the file, a key typed
// reaches the file's window with the caret blinking there, Ctrl+S saves, a file dropped from
// another client opens in a window of its own, and the end of the display keeps what was typed.
#include <X11/keysym.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "x11/SelectionReply.h"
#include "x11/X11Session.h"
#include "x11/XdndDrop.h"

namespace {

using namespace x11test;
namespace fs = std::filesystem;

constexpr const char* frameTitle = "Tavo - 2.00-b2/03Mar03";

// Drops files as a file manager does, through XDND.
class DropSource {
public:
    explicit DropSource(Display* d) : dpy(d) {
        win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
        uriList = XInternAtom(dpy, "text/uri-list", False);
    }
    bool drop(Window target, int x, int y, const std::string& uris) {
        offered = uris;
        XEvent finished;
        return xdndDrop(
            dpy, win, target, x, y, uriList, 10000,
            [this](const XSelectionRequestEvent& req) { answer(req); }, finished);
    }

private:
    void answer(const XSelectionRequestEvent& req) {
        bool known = req.target == uriList;
        if (known) putBytes(dpy, req, uriList, offered);
        notifyRequestor(dpy, req, known);
    }

    Display* dpy;
    Window win;
    Atom uriList;
    std::string offered;
};

class TavoX11 : public Session {
protected:
    void SetUp() override {
        Session::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dir = fs::temp_directory_path() / ("tavo-x11-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "cfg/Tavo");
        Write("cfg/Tavo/Tavo.ini", "[Tavo Preferences]\nAutoSave=0\n");
        Write("note.c", "hello world\n");
        Write("dropped.txt", "dropped text\n");
        setenv("XDG_CONFIG_HOME", (dir / "cfg").c_str(), 1);
        unsetenv("APPDATA");
    }
    void TearDown() override {
        if (!dir.empty()) {
            if (HasFailure()) std::printf("tavo output:\n%s\n", Read("tavo.log").c_str());
            fs::remove_all(dir);
        }
        Session::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) { return testfiles::ReadBytes((dir / name).string()); }
    std::string WaitForFile(const std::string& name, const std::string& text) {
        return waitForFileText((dir / name).string(), text);
    }
    // The box around the pixels of the window that change within about the time given;
    // width and height, 0 when nothing changed.
    std::pair<int, int> ChangedBox(Window w, int spanMs) {
        XWindowAttributes at;
        XGetWindowAttributes(dpy, w, &at);
        auto grab = [&] {
            return XGetImage(dpy, w, 0, 0, unsigned(at.width), unsigned(at.height), AllPlanes,
                             ZPixmap);
        };
        XImage* first = grab();
        int left = at.width, right = -1, top = at.height, bottom = -1;
        for (int waited = 0; waited < spanMs && first; waited += 150) {
            sleepMs(150);
            XImage* now = grab();
            if (!now) break;
            for (int y = 0; y < at.height; ++y)
                for (int x = 0; x < at.width; ++x)
                    if (XGetPixel(first, x, y) != XGetPixel(now, x, y)) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            XDestroyImage(now);
        }
        if (first) XDestroyImage(first);
        return right < 0 ? std::pair{0, 0} : std::pair{right - left + 1, bottom - top + 1};
    }
    // Waits until nothing but a caret changes on the window: start-up has drawn everything.
    bool WaitForStill(Window w) {
        auto start = Clock::now();
        while (msSince(start) < 30000)
            if (ChangedBox(w, 600).first <= 4) return true;
        return false;
    }

    fs::path dir;
};

TEST_F(TavoX11, TypesSavesAndOpensADroppedFile) {
    Program tavo;
    ASSERT_TRUE(
        tavo.start(server.display, {TAVO, "note.c"}, dir.string(), (dir / "tavo.log").string()));
    Input input(dpy);
    Window frame = input.waitForWindow(frameTitle, 30000);
    ASSERT_NE(frame, 0u) << "the IDE's frame did not come up";
    ASSERT_EQ(input.waitForFocusedWindow(frameTitle, 10000), frame);
    ASSERT_TRUE(input.waitForWhiteRun(frame, 300, 30000)) << "no text area on the screen";
    ASSERT_TRUE(WaitForStill(frame)) << "the screen never settled";
    XWindowAttributes at;
    ASSERT_TRUE(XGetWindowAttributes(dpy, frame, &at));
    EXPECT_EQ(at.width, DisplayWidth(dpy, DefaultScreen(dpy)));

    input.type("Say ");
    ASSERT_TRUE(WaitForStill(frame));
    // The caret is a thin bar that blinks where the typing goes.
    auto [w, h] = ChangedBox(frame, 1800);
    EXPECT_GT(h, 8) << "no caret blinks in the window";
    EXPECT_LE(w, 4) << "more than the caret changes on the screen";
    input.key(XK_s, {XK_Control_L});
    EXPECT_EQ(WaitForFile("note.c", "Say hello world\n"), "Say hello world\n");

    DropSource source(dpy);
    ASSERT_TRUE(source.drop(frame, at.width / 2, at.height / 2,
                            "file://" + (dir / "dropped.txt").string() + "\r\n"))
        << "the frame did not take the drop";
    // The dropped file's window comes up active: typed keys go into it and Ctrl+S saves it.
    ASSERT_TRUE(WaitForStill(frame));
    input.type("My ");
    input.key(XK_s, {XK_Control_L});
    EXPECT_EQ(WaitForFile("dropped.txt", "My dropped text\n"), "My dropped text\n");
    EXPECT_TRUE(tavo.running());
}

// A display that goes away (the session ends) must not cost what was typed.
TEST_F(TavoX11, LosingTheDisplayKeepsChangedTextInARecoveryCopy) {
    Program tavo;
    ASSERT_TRUE(
        tavo.start(server.display, {TAVO, "note.c"}, dir.string(), (dir / "tavo.log").string()));
    Input input(dpy);
    Window frame = input.waitForWindow(frameTitle, 30000);
    ASSERT_NE(frame, 0u);
    ASSERT_EQ(input.waitForFocusedWindow(frameTitle, 10000), frame);
    ASSERT_TRUE(input.waitForWhiteRun(frame, 300, 30000));
    ASSERT_TRUE(WaitForStill(frame));
    input.type("Kept ");
    sleepMs(500);
    XCloseDisplay(dpy);
    dpy = nullptr;
    endChild(server.pid);
    auto start = Clock::now();
    while (tavo.running() && msSince(start) < 10000)
        sleepMs(50);
    EXPECT_FALSE(tavo.running()) << "the IDE outlived its display";
    EXPECT_EQ(Read("note.c.tavo-recover"), "Kept hello world\n");
    EXPECT_EQ(Read("note.c"), "hello world\n");
}

} // namespace
