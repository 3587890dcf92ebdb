// The Zu demo on a real X server: the frame maximized, a file opened from the command line typed
// into, searched and replaced through the real dialogs, and saved with the Ctrl+S accelerator;
// text selected with the mouse offered as PRIMARY and pasted by a middle click.
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

    std::string Read(const std::string& name) { return readFile((dir / name).string()); }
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
    ASSERT_TRUE(demo.start(server.display, {ZU_DEMO, "note.txt"}, dir.string(),
                           (dir / "demo.log").string()));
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

} // namespace

namespace {

// Types characters the keyboard map lacks, as xdotool does: a spare keycode is given the
// character's keysym for the one press, then given back.
void typeKeysym(Display* dpy, KeySym sym) {
    int min = 0, max = 0, per = 0;
    XDisplayKeycodes(dpy, &min, &max);
    KeySym* map = XGetKeyboardMapping(dpy, KeyCode(min), max - min + 1, &per);
    KeyCode spare = 0;
    for (int k = max; k >= min && !spare; --k) {
        bool empty = true;
        for (int i = 0; i < per; ++i)
            empty = empty && map[(k - min) * per + i] == NoSymbol;
        if (empty) spare = KeyCode(k);
    }
    XFree(map);
    ASSERT_NE(spare, 0) << "no spare keycode";
    XChangeKeyboardMapping(dpy, spare, 1, &sym, 1);
    XSync(dpy, False);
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
            XSelectionRequestEvent& req = ev.xselectionrequest;
            XSelectionEvent reply{};
            reply.type = SelectionNotify;
            reply.requestor = req.requestor;
            reply.selection = req.selection;
            reply.target = req.target;
            reply.time = req.time;
            reply.property = req.property;
            if (req.target == utf8) {
                XChangeProperty(dpy, req.requestor, req.property, utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text.data()),
                                int(text.size()));
                sent = true;
            } else if (req.target == targets) {
                Atom offered[2] = {targets, utf8};
                XChangeProperty(dpy, req.requestor, req.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(offered), 2);
            } else {
                reply.property = None;
            }
            XSendEvent(dpy, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
            XFlush(dpy);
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
    ASSERT_TRUE(demo.start(server.display, {ZU_DEMO, "note.txt"}, dir.string(),
                           (dir / "demo.log").string()));
    Input input(dpy);
    Window frame = input.waitForWindow("Zu Demo", 30000);
    ASSERT_NE(frame, 0u) << "the demo's frame did not come up";
    ASSERT_EQ(input.waitForFocusedWindow("Zu Demo", 10000), frame);
    ASSERT_TRUE(input.waitForWhiteRun(frame, 300, 30000)) << "no text area on the screen";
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
