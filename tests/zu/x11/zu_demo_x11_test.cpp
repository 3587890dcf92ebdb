// The Zu demo on a real X server: the frame maximized, a file opened from the command line typed
// into, searched and replaced through the real dialogs, and saved with the Ctrl+S accelerator;
// text selected with the mouse offered as PRIMARY and pasted by a middle click; a new user's
// first steps through two files, with a screenshot of every step.
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/draw/Surface.h"
#include "x11/SelectionReply.h"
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

    // Starts the demo on note.txt in the test's folder, its output going to demo.log.
    bool StartDemo(Program& demo) {
        return demo.start(server.display, {ZU_DEMO, "note.txt"}, dir.string(),
                          (dir / "demo.log").string());
    }
    // Waits for the demo's frame to come up, take the keyboard and draw its text area.
    void WaitForFrame(Input& input, Window& frame) {
        frame = input.waitForWindow("Zu Demo", 30000);
        ASSERT_NE(frame, 0u) << "the demo's frame did not come up";
        // Without a window manager the frame and its dialogs must take the keyboard themselves.
        ASSERT_EQ(input.waitForFocusedWindow("Zu Demo", 10000), frame);
        // Keys typed before the file's window is drawn would go nowhere.
        ASSERT_TRUE(input.waitForWhiteRun(frame, 300, 30000)) << "no text area on the screen";
    }

    std::string Read(const std::string& name) { return testfiles::ReadBytes((dir / name).string()); }
    // Waits until the file holds the text; its last contents otherwise.
    std::string WaitForFile(const std::string& name, const std::string& text) {
        return waitForFileText((dir / name).string(), text);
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
    ASSERT_TRUE(StartDemo(demo));
    Input input(dpy);
    Window frame = 0;
    ASSERT_NO_FATAL_FAILURE(WaitForFrame(input, frame));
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
    ASSERT_TRUE(StartDemo(demo));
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
    // From the start of the first line to far right of its end: the whole line. The press, the
    // moves and the release go out back to back, so that the program is likely to read them in
    // one batch, as it does on a loaded machine: the moves must still come between the two.
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), sx + 1, sy + 8, 0);
    XTestFakeButtonEvent(dpy, 1, True, 0);
    for (int x : {150, 300})
        XTestFakeMotionEvent(dpy, DefaultScreen(dpy), sx + x, sy + 8, 0);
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

// The pixels of the window that change over a little more than two blinks of the caret; the
// caret alone blinks, so they form one narrow box of one text row.
XRectangle blinkingPixels(Display* dpy, Window w) {
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, w, &at)) return {};
    auto grab = [&] {
        XImage* image =
            XGetImage(dpy, w, 0, 0, unsigned(at.width), unsigned(at.height), AllPlanes, ZPixmap);
        std::vector<unsigned long> px;
        for (int y = 0; image && y < at.height; ++y)
            for (int x = 0; x < at.width; ++x)
                px.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
        if (image) XDestroyImage(image);
        return px;
    };
    std::vector<unsigned long> first = grab();
    int left = at.width, top = at.height, right = -1, bottom = -1;
    for (int i = 0; i < 8; ++i) {
        sleepMs(150);
        std::vector<unsigned long> now = grab();
        for (size_t k = 0; k < now.size() && k < first.size(); ++k)
            if (now[k] != first[k]) {
                int x = int(k % size_t(at.width)), y = int(k / size_t(at.width));
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    if (right < 0) return {};
    return {short(left), short(top), (unsigned short)(right - left + 1),
            (unsigned short)(bottom - top + 1)};
}

TEST_F(ZuDemoX11, TheEditorShowsOneBlinkingCaretFromTheStartAndAfterADialog) {
    Program demo;
    ASSERT_TRUE(StartDemo(demo));
    Input input(dpy);
    Window frame = input.waitForFocusedWindow("Zu Demo", 30000);
    ASSERT_NE(frame, 0u);
    ASSERT_TRUE(input.waitForWhiteRun(frame, 300, 30000));
    sleepMs(1000); // the frame has taken the screen and drawn its windows
    XRectangle start = blinkingPixels(dpy, frame);
    EXPECT_GT(start.width, 0) << "no caret blinks after the start";
    EXPECT_LE(start.width, 3);
    EXPECT_GT(start.height, 8);
    EXPECT_LT(start.height, 40);

    // After a find through the dialog the caret blinks after the match, on the second row.
    input.key(XK_f, {XK_Control_L});
    ASSERT_NE(input.waitForFocusedWindow("Find", 10000), 0u);
    input.type("two");
    input.key(XK_Return);
    ASSERT_TRUE(input.waitForWindowGone("Find", 10000));
    ASSERT_EQ(input.waitForFocusedWindow("Zu Demo", 10000), frame);
    sleepMs(300);
    XRectangle found = blinkingPixels(dpy, frame);
    EXPECT_GT(found.width, 0) << "no caret after the dialog closed";
    EXPECT_LE(found.width, 3);
    EXPECT_GT(found.x, start.x);
    EXPECT_GT(found.y, start.y);
}

// A box of screen pixels, its edges included.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << "," << b.top << " " << b.width() << "x" << b.height() << ")";
}

Box boxOf(const XRectangle& r) {
    if (r.width == 0) return {};
    return {r.x, r.y, r.x + r.width - 1, r.y + r.height - 1};
}

constexpr std::uint32_t activeColour = 0x000080; // an active title bar, a highlighted match

// The screen as the user sees it: the root window with every window on it.
plat::Surface grabScreen(Display* dpy) {
    int w = DisplayWidth(dpy, DefaultScreen(dpy)), h = DisplayHeight(dpy, DefaultScreen(dpy));
    XImage* image =
        XGetImage(dpy, DefaultRootWindow(dpy), 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image) return {};
    plat::Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.setPixel(x, y, 0xFF000000u | std::uint32_t(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return s;
}

// The active editor window's title bar: the topmost rows holding a run of the active colour
// wider than 300 pixels (the frame itself has no title bar; dialogs stand lower).
Box activeTitle(const plat::Surface& s) {
    Box b;
    for (int y = 0; y < s.height(); ++y) {
        int run = 0, best = 0, bestEnd = 0;
        for (int x = 0; x < s.width(); ++x) {
            run = s.colorAt(x, y) == activeColour ? run + 1 : 0;
            if (run > best) best = run, bestEnd = x;
        }
        if (best <= 300) {
            if (!b.empty()) break;
            continue;
        }
        if (b.empty()) b = {bestEnd - best + 1, y, bestEnd, y};
        b.bottom = y;
    }
    return b;
}

// The pixels of the active colour in the text area under the title bar: a highlighted match.
Box highlightUnder(const plat::Surface& s, const Box& title) {
    Box b;
    for (int y = title.bottom + 2; y < std::min(s.height(), title.bottom + 300); ++y)
        for (int x = title.left; x <= title.right; ++x)
            if (s.colorAt(x, y) == activeColour) {
                if (b.empty()) b = {x, y, x, y};
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

bool dark(std::uint32_t c) {
    return ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) < 3 * 0x60;
}

// The rows of a dialog's list as root points at their left ends: the list is the tallest
// white (or highlighted) box in the dialog; its rows are the bands of dark pixels in it.
std::vector<std::pair<int, int>> listRows(Display* dpy, Window dialog) {
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, dialog, &at)) return {};
    XImage* image =
        XGetImage(dpy, dialog, 0, 0, unsigned(at.width), unsigned(at.height), AllPlanes, ZPixmap);
    if (!image) return {};
    auto px = [&](int x, int y) { return std::uint32_t(XGetPixel(image, x, y) & 0xFFFFFF); };
    auto inside = [&](int x, int y) {
        std::uint32_t c = px(x, y);
        return c == 0xFFFFFF || c == activeColour;
    };
    // The column's longest run counts only where the box is wide around it: the dialog's
    // white edge lines are not a list.
    int bestX = -1, bestTop = 0, bestLen = 0;
    for (int x = 4; x + 4 < at.width; ++x) {
        int top = 0, len = 0;
        for (int y = 0, run = 0; y < at.height; ++y) {
            run = inside(x, y) ? run + 1 : 0;
            if (run > len) len = run, top = y - run + 1;
        }
        bool wide = len > 0;
        for (int dx = -4; dx <= 4 && wide; ++dx)
            wide = inside(x + dx, top + len / 2);
        if (wide && len > bestLen) bestLen = len, bestX = x, bestTop = top;
    }
    std::vector<std::pair<int, int>> rows;
    if (bestX >= 0 && bestLen > 40) {
        int bottom = bestTop + bestLen - 1, left = bestX, right = bestX;
        while (left > 0 && inside(left - 1, bottom))
            --left;
        while (right + 1 < at.width && inside(right + 1, bottom))
            ++right;
        int bandTop = -1;
        for (int y = bestTop; y <= bottom + 1; ++y) {
            bool ink = false;
            for (int x = left + 1; y <= bottom && x < right && !ink; ++x)
                ink = dark(px(x, y));
            if (ink && bandTop < 0) bandTop = y;
            if (!ink && bandTop >= 0) {
                int rx = 0, ry = 0;
                Window child;
                XTranslateCoordinates(dpy, dialog, DefaultRootWindow(dpy), left + 12,
                                      (bandTop + y - 1) / 2, &rx, &ry, &child);
                rows.push_back({rx, ry});
                bandTop = -1;
            }
        }
    }
    XDestroyImage(image);
    return rows;
}

bool greyer(std::uint32_t c) {
    return ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) < 3 * 0xB0;
}

// The pixels of a window darker than its grey: they grow as typed text shows in a field.
int inkIn(Display* dpy, Window w) {
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, w, &at)) return 0;
    XImage* image =
        XGetImage(dpy, w, 0, 0, unsigned(at.width), unsigned(at.height), AllPlanes, ZPixmap);
    if (!image) return 0;
    int n = 0;
    for (int y = 0; y < at.height; ++y)
        for (int x = 0; x < at.width; ++x)
            n += greyer(std::uint32_t(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return n;
}

// True once the window holds more such pixels than `before` and some (a caret is fewer).
bool waitForInk(Display* dpy, Window w, int before) {
    auto start = Clock::now();
    while (inkIn(dpy, w) < before + 25) {
        if (msSince(start) > 30000) return false;
        sleepMs(50);
    }
    return true;
}

// The dialog's list rows once it shows at least this many.
std::vector<std::pair<int, int>> waitForListRows(Display* dpy, Window dialog, size_t count) {
    auto start = Clock::now();
    std::vector<std::pair<int, int>> rows = listRows(dpy, dialog);
    while (rows.size() < count && msSince(start) < 30000) {
        sleepMs(50);
        rows = listRows(dpy, dialog);
    }
    return rows;
}

// The focused top-level window when it bears the title and is not `other`; 0 when none came.
Window waitForFocusedOther(Display* dpy, const std::string& title, Window other, int waitMs) {
    auto start = Clock::now();
    while (msSince(start) < waitMs) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(dpy, &focus, &revert);
        char* name = nullptr;
        XWindowAttributes at;
        bool found = focus > PointerRoot && focus != other && XFetchName(dpy, focus, &name) &&
                     name && title == name && XGetWindowAttributes(dpy, focus, &at) &&
                     at.map_state == IsViewable;
        if (name) XFree(name);
        if (found) return focus;
        sleepMs(20);
    }
    return 0;
}

// Where the one blinking caret stands: text row and column in the active window, whose text
// starts `inset` pixels right of its title bar's left end; cells are `cell` pixels wide.
struct Caret {
    Box box;
    Box title;
    int row = -1, col = -1;
};

Caret caretOf(const Box& box, const Box& title, int inset, double cell) {
    Caret c{box, title};
    if (box.empty() || title.empty() || box.height() < 8) return c;
    c.row = (box.top - title.bottom) / box.height();
    c.col = int(std::lround((box.left - title.left - inset) / cell));
    return c;
}

// Waits until one narrow caret blinks at the row and column (col < 0: any) inside the active
// window; the last one seen otherwise.
Caret waitForCaret(Display* dpy, Window frame, int row, int col, int inset, double cell) {
    auto start = Clock::now();
    Caret c;
    do {
        Box box = boxOf(blinkingPixels(dpy, frame));
        c = caretOf(box, activeTitle(grabScreen(dpy)), inset, cell);
        bool narrow = !box.empty() && box.width() <= 3 && box.height() > 8 && box.height() < 40;
        bool inActive = !c.title.empty() && box.left > c.title.left && box.right < c.title.right &&
                        box.top > c.title.bottom;
        if (narrow && inActive && c.row == row && (col < 0 || c.col == col)) return c;
    } while (msSince(start) < 30000);
    return c;
}

class ZuDemoX11Walk : public ZuDemoX11 {
protected:
    // Writes the screen to the next numbered PNG of the screenshots folder.
    void Shot(const std::string& name) {
        fs::create_directories(ZU_X11_SCREENS);
        char number[8];
        std::snprintf(number, sizeof number, "%02d-", ++shots);
        std::string path = std::string(ZU_X11_SCREENS) + "/" + number + name + ".png";
        plat::Surface s = grabScreen(dpy);
        EXPECT_EQ(s.writePng(path), 1) << path;
    }
    // Waits until the screen's active title bar is not the one given and stays where it is
    // for a moment (while the new window is built the frame's bars change); the last seen.
    Box waitForActiveTitleMoved(const Box& old) {
        auto start = Clock::now();
        Box before, now = activeTitle(grabScreen(dpy));
        while ((now.empty() || now.top == old.top || now.top != before.top ||
                now.left != before.left) &&
               msSince(start) < 30000) {
            sleepMs(200);
            before = now;
            now = activeTitle(grabScreen(dpy));
        }
        return now;
    }
    Box waitForHighlight(int row, int inset, double cell, int col, Caret& at) {
        auto start = Clock::now();
        Box hl;
        do {
            plat::Surface s = grabScreen(dpy);
            Box title = activeTitle(s);
            hl = highlightUnder(s, title);
            at = caretOf(hl, title, inset, cell);
            if (at.row == row && at.col == col) break;
            sleepMs(50);
        } while (msSince(start) < 30000);
        return hl;
    }
    std::string ReadIn(const std::string& name) { return Read("files/" + name); }
    std::string WaitForFileIn(const std::string& name, const std::string& text) {
        return WaitForFile("files/" + name, text);
    }
    int shots = 0;
};

// Start on a file, click into it and type; open a second file from the Open dialog's list by a
// double click and type; find a word, find the next one, replace them all, and save the
// second window's text over the first file. Each step is on the screen as it should be: one
// caret, in the window shown active, where the keys went; the match highlighted on its row.
TEST_F(ZuDemoX11Walk, ANewUsersFirstStepsShowTheRightTextCaretAndWindow) {
    // Dialogs come and go while the test looks at them: a window gone between two requests
    // is not a failure of the program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    fs::create_directories(dir / "files");
    std::ofstream(dir / "files" / "first.txt", std::ios::binary) << "alpha beta\ngamma beta\n";
    std::ofstream(dir / "files" / "second.txt", std::ios::binary) << "one two\ntwo three\n";
    Program demo;
    ASSERT_TRUE(demo.start(server.display, {ZU_DEMO, "first.txt"}, (dir / "files").string(),
                           (dir / "demo.log").string()));
    Input input(dpy);
    Window frame = input.waitForFocusedWindow("Zu Demo", 30000);
    ASSERT_NE(frame, 0u) << "the demo's frame did not come up with the keyboard";
    ASSERT_TRUE(input.waitForWhiteRun(frame, 300, 30000)) << "no text area on the screen";

    // 1. Started: one caret blinks at the start of the text, in the window shown active.
    Box box = boxOf(blinkingPixels(dpy, frame));
    auto start = Clock::now();
    while ((box.empty() || box.width() > 3) && msSince(start) < 30000)
        box = boxOf(blinkingPixels(dpy, frame));
    Box firstTitle = activeTitle(grabScreen(dpy));
    ASSERT_FALSE(firstTitle.empty()) << "no window is shown active";
    ASSERT_FALSE(box.empty()) << "no caret blinks after the start";
    ASSERT_LE(box.width(), 3) << box;
    int inset = box.left - firstTitle.left;
    Caret c = caretOf(box, firstTitle, inset, 8);
    EXPECT_EQ(c.row, 0) << box << " under " << firstTitle;
    Shot("started");

    // 2. A click at the start of the second row puts the caret there; typed text goes in.
    int x0 = 0, y0 = 0;
    ASSERT_TRUE(textOrigin(dpy, frame, x0, y0));
    input.click(x0 + 1, box.top + box.height() * 3 / 2);
    c = waitForCaret(dpy, frame, 1, -1, inset, 8);
    EXPECT_EQ(c.row, 1) << "the click did not move the caret: " << c.box;
    int col0 = c.box.left;
    input.type("Hello ");
    input.key(XK_s, {XK_Control_L});
    EXPECT_EQ(WaitForFileIn("first.txt", "alpha beta\nHello gamma beta\n"),
              "alpha beta\nHello gamma beta\n");
    start = Clock::now();
    do
        c = caretOf(boxOf(blinkingPixels(dpy, frame)), firstTitle, inset, 8);
    while ((c.row != 1 || c.box.width() > 3 || c.box.left - col0 < 30) && msSince(start) < 30000);
    ASSERT_EQ(c.row, 1) << c.box;
    double cell = (c.box.left - col0) / 6.0;
    ASSERT_GE(cell, 5.0) << "the caret did not move with the typed text";
    ASSERT_LE(cell, 20.0);
    Shot("clicked-and-typed");

    // 3. File > Open, and a double click on the third row of the list: second.txt.
    input.key(XK_f, {XK_Alt_L});
    input.key(XK_o);
    Window open = input.waitForFocusedWindow("Open", 30000);
    ASSERT_NE(open, 0u) << "no Open dialog";
    auto rows = waitForListRows(dpy, open, 3);
    ASSERT_EQ(rows.size(), 3u) << "the list should show [..], first.txt and second.txt";
    Shot("open-dialog");
    input.click(rows[2].first, rows[2].second);
    input.click(rows[2].first, rows[2].second);
    ASSERT_TRUE(input.waitForWindowGone("Open", 30000)) << "the double click opened nothing";
    ASSERT_EQ(input.waitForFocusedWindow("Zu Demo", 30000), frame);
    Box secondTitle = waitForActiveTitleMoved(firstTitle);
    ASSERT_FALSE(secondTitle.empty());
    EXPECT_GT(secondTitle.top, firstTitle.top) << "the new window is not the one shown active";
    c = waitForCaret(dpy, frame, 0, 0, inset, cell);
    EXPECT_EQ(c.title.top, secondTitle.top) << "the caret is not in the new window";
    EXPECT_EQ(c.row, 0) << c.box;
    EXPECT_EQ(c.col, 0) << c.box;
    Shot("second-file-open");

    // 4. Typed text goes into the window shown active: second.txt, not the one behind it.
    input.type("new ");
    input.key(XK_s, {XK_Control_L});
    EXPECT_EQ(WaitForFileIn("second.txt", "new one two\ntwo three\n"), "new one two\ntwo three\n");
    EXPECT_EQ(ReadIn("first.txt"), "alpha beta\nHello gamma beta\n");
    c = waitForCaret(dpy, frame, 0, 4, inset, cell);
    EXPECT_EQ(c.title.top, secondTitle.top);
    EXPECT_EQ(c.col, 4) << c.box;
    Shot("typed-in-second");

    // 5. Find "two" through the dialog: the match on the first row is highlighted.
    input.key(XK_f, {XK_Control_L});
    Window find = input.waitForFocusedWindow("Find", 30000);
    ASSERT_NE(find, 0u) << "no Find dialog";
    int ink = inkIn(dpy, find);
    input.type("two");
    EXPECT_TRUE(waitForInk(dpy, find, ink)) << "the typed pattern does not show";
    Shot("find-dialog");
    input.key(XK_Return);
    ASSERT_TRUE(input.waitForWindowGone("Find", 30000));
    ASSERT_EQ(input.waitForFocusedWindow("Zu Demo", 30000), frame);
    Caret hl;
    Box found = waitForHighlight(0, inset, cell, 8, hl);
    EXPECT_EQ(hl.row, 0) << found;
    EXPECT_EQ(hl.col, 8) << found;
    EXPECT_NEAR(found.width(), 3 * cell, cell / 2) << found;
    c = waitForCaret(dpy, frame, 0, 11, inset, cell);
    EXPECT_EQ(c.col, 11) << "the caret is not after the match: " << c.box;
    Shot("found");

    // 6. Find Next: the highlight moves to the start of the second row.
    input.key(XK_f, {XK_Control_L, XK_Shift_L});
    found = waitForHighlight(1, inset, cell, 0, hl);
    EXPECT_EQ(hl.row, 1) << found;
    EXPECT_EQ(hl.col, 0) << found;
    EXPECT_NEAR(found.width(), 3 * cell, cell / 2) << found;
    c = waitForCaret(dpy, frame, 1, 3, inset, cell);
    EXPECT_EQ(c.row, 1) << c.box;
    Shot("found-next");

    // 7. From the top, Replace All in the Find/Replace dialog: eight Tabs from the new text
    // reach its button; it replaces both and closes.
    input.key(XK_Home, {XK_Control_L});
    input.key(XK_a, {XK_Control_L});
    input.key(XK_f);
    Window replace = input.waitForFocusedWindow("Find/Replace", 30000);
    ASSERT_NE(replace, 0u) << "no Find/Replace dialog";
    input.type("two"); // over the last pattern, which the field offers selected
    input.key(XK_Tab);
    input.type("2");
    for (int i = 0; i < 8; ++i)
        input.key(XK_Tab);
    Shot("replace-dialog");
    input.key(XK_Return);
    ASSERT_TRUE(input.waitForWindowGone("Find/Replace", 30000)) << "Replace All left it open";
    ASSERT_EQ(input.waitForFocusedWindow("Zu Demo", 30000), frame);
    c = waitForCaret(dpy, frame, 1, -1, inset, cell);
    EXPECT_EQ(c.title.top, secondTitle.top);
    EXPECT_EQ(c.row, 1) << "the caret is not at the last replacement: " << c.box;
    Shot("replaced-all");

    // 8. File > Save As, a double click on first.txt, and Yes to the question over it.
    input.key(XK_f, {XK_Alt_L});
    input.key(XK_a);
    Window saveAs = input.waitForFocusedWindow("Save As", 30000);
    ASSERT_NE(saveAs, 0u) << "no Save As dialog";
    rows = waitForListRows(dpy, saveAs, 3);
    ASSERT_EQ(rows.size(), 3u);
    Shot("save-as-dialog");
    input.click(rows[1].first, rows[1].second);
    input.click(rows[1].first, rows[1].second);
    Window question = waitForFocusedOther(dpy, "Save As", saveAs, 30000);
    ASSERT_NE(question, 0u) << "no question before saving over first.txt";
    Shot("overwrite-question");
    input.key(XK_y);
    ASSERT_TRUE(input.waitForWindowGone("Save As", 30000));
    ASSERT_EQ(input.waitForFocusedWindow("Zu Demo", 30000), frame);
    EXPECT_EQ(WaitForFileIn("first.txt", "new one 2\n2 three\n"), "new one 2\n2 three\n");
    EXPECT_EQ(ReadIn("second.txt"), "new one two\ntwo three\n");
    c = waitForCaret(dpy, frame, 1, -1, inset, cell);
    EXPECT_EQ(c.title.top, secondTitle.top) << "the saved window is no longer the active one";
    Shot("saved-over-first");
    EXPECT_TRUE(demo.running()) << "the demo ended on its own";
}

} // namespace

namespace {

// Types characters the keyboard map lacks, as xdotool does: a spare keycode is given the
// character's keysym for the one press, then given back.
void typeKeysym(Display* dpy, KeySym sym) {
    KeyCode spare = spareKeyFor(dpy, sym);
    ASSERT_NE(spare, 0) << "no spare keycode";
    // The program reads the key with the map it has when the key arrives: time for it to
    // learn of the change before, and to take the key before the map goes back.
    sleepMs(600);
    XTestFakeKeyEvent(dpy, spare, True, CurrentTime);
    XSync(dpy, False);
    XTestFakeKeyEvent(dpy, spare, False, CurrentTime);
    XSync(dpy, False);
    sleepMs(1000);
    KeySym none = NoSymbol;
    XChangeKeyboardMapping(dpy, spare, 1, &none, 1);
    XSync(dpy, False);
    sleepMs(100);
}

// Owns CLIPBOARD with a UTF-8 text and answers requests for it while `during` runs.
class ClipboardOwner {
public:
    ClipboardOwner(Display* d, const std::string& t) : dpy(d), text(t) {
        win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
        clipboard = XInternAtom(dpy, "CLIPBOARD", False);
        utf8 = XInternAtom(dpy, "UTF8_STRING", False);
        targets = XInternAtom(dpy, "TARGETS", False);
        XSetSelectionOwner(dpy, clipboard, win, CurrentTime);
        XSync(dpy, False);
    }
    ~ClipboardOwner() { XDestroyWindow(dpy, win); }
    // Answers requests until the text went out once, or for at most ms.
    void serveFor(int ms) {
        auto start = Clock::now();
        bool sent = false;
        while (!sent && msSince(start) < ms) {
            XEvent ev;
            if (!XCheckTypedWindowEvent(dpy, win, SelectionRequest, &ev)) {
                sleepMs(10);
                continue;
            }
            const XSelectionRequestEvent& req = ev.xselectionrequest;
            bool known = true;
            if (req.target == utf8) {
                putBytes(dpy, req, utf8, text);
                sent = true;
            } else if (req.target == targets) {
                putAtoms(dpy, req, {targets, utf8});
            } else {
                known = false;
            }
            notifyRequestor(dpy, req, known);
        }
    }

private:
    Display* dpy;
    std::string text;
    Window win;
    Atom clipboard, utf8, targets;
};

} // namespace

// A UTF-8 file takes characters typed through keysyms and another client's clipboard text as
// UTF-8, characters Windows-1252 lacks included, and Backspace takes a whole character.
TEST_F(ZuDemoX11, AUtf8FileTakesTypedAndPastedCharactersWhole) {
    std::ofstream(dir / "note.txt", std::ios::binary | std::ios::trunc) << "caf\xC3\xA9\n";
    Program demo;
    ASSERT_TRUE(StartDemo(demo));
    Input input(dpy);
    Window frame = 0;
    ASSERT_NO_FATAL_FAILURE(WaitForFrame(input, frame));
    input.key(XK_End);
    // The map changes only once the program has taken the keys before.
    sleepMs(500);
    typeKeysym(dpy, 0x1000436); // the Cyrillic letter zhe
    typeKeysym(dpy, XK_eacute);
    {
        // Windows-1252 has the euro sign but not the Cyrillic letter or the CJK character.
        ClipboardOwner other(dpy, "\xE2\x82\xAC\xD0\xB6\xE6\x97\xA5");
        input.key(XK_v, {XK_Control_L});
        other.serveFor(10000);
    }
    input.key(XK_Left);
    input.key(XK_BackSpace); // the Cyrillic letter, both its bytes
    input.key(XK_s, {XK_Control_L});
    std::string want = "caf\xC3\xA9\xD0\xB6\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5\n";
    EXPECT_EQ(WaitForFile("note.txt", want), want);
}
