// The Zu demo on a real X server: the frame maximized, a file opened from the command line typed
// into, searched and replaced through the real dialogs, and saved with the Ctrl+S accelerator;
// text selected with the mouse offered as PRIMARY and pasted by a middle click.
#include <X11/Xatom.h>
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

bool white(XImage* image, int x, int y) {
    return (XGetPixel(image, x, y) & 0xFFFFFF) == 0xFFFFFF;
}

// The top-left corner of the text area: the left end of the widest white run on the middle row,
// and up from there as far as the white goes.
bool textOrigin(Display* dpy, Window w, int& x0, int& y0) {
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, w, &at)) return false;
    XImage* image =
        XGetImage(dpy, w, 0, 0, unsigned(at.width), unsigned(at.height), AllPlanes, ZPixmap);
    if (!image) return false;
    int mid = at.height / 2, best = 0, run = 0;
    for (int x = 0; x < at.width; ++x) {
        run = white(image, x, mid) ? run + 1 : 0;
        if (run > best) best = run, x0 = x - run + 1;
    }
    y0 = mid;
    while (y0 > 0 && white(image, x0, y0 - 1))
        --y0;
    XDestroyImage(image);
    return best > 100;
}

// The text of the PRIMARY selection as its owner gives it in UTF-8; empty when none came.
std::string readPrimary(Display* dpy) {
    Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    Atom prop = XInternAtom(dpy, "PRIMARY_READ", False);
    XConvertSelection(dpy, XA_PRIMARY, XInternAtom(dpy, "UTF8_STRING", False), prop, win,
                      CurrentTime);
    XFlush(dpy);
    std::string out;
    auto start = Clock::now();
    XEvent ev;
    while (msSince(start) < 5000 && !XCheckTypedWindowEvent(dpy, win, SelectionNotify, &ev))
        sleepMs(10);
    if (msSince(start) < 5000 && ev.xselection.property != None) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(dpy, win, prop, 0, 1 << 16, True, AnyPropertyType, &type, &format, &n,
                           &after, &data);
        if (data) out.assign(reinterpret_cast<char*>(data), n);
        if (data) XFree(data);
    }
    XDestroyWindow(dpy, win);
    return out;
}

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

TEST_F(ZuDemoX11, ADraggedSelectionIsThePrimaryAndAMiddleClickPastesIt) {
    Program demo;
    ASSERT_TRUE(demo.start(server.display, {ZU_DEMO, "note.txt"}, dir.string(),
                           (dir / "demo.log").string()));
    Input input(dpy);
    Window frame = input.waitForWindow("Zu Demo", 30000);
    ASSERT_NE(frame, 0u) << "the demo's frame did not come up";
    ASSERT_TRUE(input.waitForWhiteRun(frame, 300, 30000)) << "no text area on the screen";
    int x0 = 0, y0 = 0;
    ASSERT_TRUE(textOrigin(dpy, frame, x0, y0));
    int sx = 0, sy = 0;
    Window child;
    XTranslateCoordinates(dpy, frame, DefaultRootWindow(dpy), x0, y0, &sx, &sy, &child);
    // A first click may only activate the window; the drag comes after it.
    input.click(sx + 1, sy + 300);
    sleepMs(300);
    // From the start of the first line to far right of its end: the whole line.
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), sx + 1, sy + 8, 0);
    XTestFakeButtonEvent(dpy, 1, True, 0);
    XSync(dpy, False);
    for (int x : {150, 300}) {
        sleepMs(100);
        XTestFakeMotionEvent(dpy, DefaultScreen(dpy), sx + x, sy + 8, 0);
        XSync(dpy, False);
    }
    sleepMs(100);
    XTestFakeButtonEvent(dpy, 1, False, 0);
    XSync(dpy, False);
    std::string primary;
    auto start = Clock::now();
    while (primary.empty() && msSince(start) < 10000) {
        sleepMs(50);
        primary = readPrimary(dpy);
    }
    EXPECT_EQ(primary, "hello world");
    // Far below the text, at the left edge, the click lands at the start of the last line.
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), sx + 1, sy + 300, 0);
    XTestFakeButtonEvent(dpy, 2, True, 0);
    XTestFakeButtonEvent(dpy, 2, False, 0);
    XSync(dpy, False);
    input.key(XK_s, {XK_Control_L});
    std::string want = "hello world\nhello worldworld two\n";
    EXPECT_EQ(WaitForFile("note.txt", want), want);
}

} // namespace
