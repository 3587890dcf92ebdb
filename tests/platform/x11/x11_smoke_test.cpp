// The demo on a real X server: Xvfb started here, keys and a click sent through XTEST, the
// clipboard passed both ways between the demo and this second client, and a file drop.
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "x11/SelectionReply.h"
#include "x11/X11Session.h"
#include "x11/XdndDrop.h"

namespace {

using namespace x11test;

// The test's own X client: besides typing and clicking, it owns or reads the CLIPBOARD
// selection and drops files.
class Client : public Input {
public:
    explicit Client(Display* d) : Input(d), dpy(d) {
        win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(dpy, win, PropertyChangeMask);
        clipboard = XInternAtom(dpy, "CLIPBOARD", False);
        utf8 = XInternAtom(dpy, "UTF8_STRING", False);
        targets = XInternAtom(dpy, "TARGETS", False);
        prop = XInternAtom(dpy, "SMOKE_PROP", False);
        uriList = XInternAtom(dpy, "text/uri-list", False);
    }

    // Drags a file list onto the window and drops it at the point (on the screen) as a file
    // manager would; true when the window accepted it and said it finished.
    bool dropFiles(Window target, int x, int y, const std::string& uris) {
        offeredUris = uris;
        XEvent finished;
        return xdndDrop(
                   dpy, win, target, x, y, uriList, 5000,
                   [this](const XSelectionRequestEvent& req) { answer(req); }, finished) &&
               (finished.xclient.data.l[1] & 1);
    }

    void own(const std::string& utf8Text) {
        offered = utf8Text;
        XSetSelectionOwner(dpy, clipboard, win, CurrentTime);
        XSync(dpy, False);
    }
    bool owns() { return XGetSelectionOwner(dpy, clipboard) == win; }

    // Answers the requests for our selection that have come in.
    void serve() {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == SelectionRequest) answer(ev.xselectionrequest);
        }
    }

    // Asks the owner of CLIPBOARD for the target; false when no answer came in time.
    bool read(Atom target, std::string& out, int waitMs) {
        XConvertSelection(dpy, clipboard, target, prop, win, CurrentTime);
        XFlush(dpy);
        auto start = Clock::now();
        while (msSince(start) < waitMs) {
            XEvent ev;
            if (!XCheckTypedWindowEvent(dpy, win, SelectionNotify, &ev)) {
                sleepMs(10);
                continue;
            }
            if (ev.xselection.property == None) return false;
            Atom type;
            int format;
            unsigned long n, after;
            unsigned char* data = nullptr;
            XGetWindowProperty(dpy, win, prop, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                               &n, &after, &data);
            out.assign(data ? reinterpret_cast<char*>(data) : "", data ? n : 0);
            if (data) XFree(data);
            return true;
        }
        return false;
    }

    Atom utf8Atom() const { return utf8; }

private:
    void answer(const XSelectionRequestEvent& req) {
        bool known = true;
        if (req.target == targets)
            putAtoms(dpy, req, {targets, utf8});
        else if (req.target == uriList)
            putBytes(dpy, req, uriList, offeredUris);
        else if (req.target == utf8)
            putBytes(dpy, req, utf8, offered);
        else
            known = false;
        notifyRequestor(dpy, req, known);
    }

    Display* dpy;
    Window win;
    Atom clipboard, utf8, targets, prop, uriList;
    std::string offered, offeredUris;
};

std::vector<std::string> logLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Waits until the log holds a line starting with prefix, serving the clipboard meanwhile.
// Returns the line, or an empty string when it did not come in time.
std::string waitForLine(const std::string& log, const std::string& prefix, Client* client,
                        int waitMs = 10000) {
    auto start = Clock::now();
    while (msSince(start) < waitMs) {
        if (client) client->serve();
        for (const std::string& line : logLines(log))
            if (line.compare(0, prefix.size(), prefix) == 0) return line;
        sleepMs(20);
    }
    return {};
}

class X11Smoke : public Session {
protected:
    void SetUp() override {
        Session::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        char dir[] = "/tmp/x11smokeXXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        folder = dir;
        log = folder + "/demo.log";
    }
    void TearDown() override {
        if (!folder.empty()) {
            // What the demo received tells most about a failure.
            if (HasFailure())
                for (const std::string& line : logLines(log))
                    std::printf("demo: %s\n", line.c_str());
            unlink(log.c_str());
            rmdir(folder.c_str());
        }
        Session::TearDown();
    }

    std::string folder, log;
};

TEST_F(X11Smoke, KeysClickAndClipboardReachTheDemo) {
    Program demo;
    ASSERT_TRUE(demo.start(server.display, {PLATFORM_DEMO, "--log", log}));
    std::string ready = waitForLine(log, "ready ", nullptr, 30000);
    ASSERT_FALSE(ready.empty()) << "the demo did not come up";
    // "ready X Y W H": the active child's client area on the screen.
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(ready.c_str(), "ready %d %d %d %d", &x, &y, &w, &h), 4) << ready;
    Client client(dpy);
    Window frame = client.waitForWindow("Platform demo", 10000);
    ASSERT_NE(frame, 0u) << "no top-level window titled Platform demo on the screen";
    XSetInputFocus(dpy, frame, RevertToParent, CurrentTime);

    int cx = x + w / 2, cy = y + h / 2;
    client.click(cx, cy);
    EXPECT_NE(waitForLine(log, "down 1 " + std::to_string(cx) + " " + std::to_string(cy), nullptr),
              "");
    EXPECT_NE(waitForLine(log, "up 1 " + std::to_string(cx) + " " + std::to_string(cy), nullptr),
              "");

    client.key(XK_h);
    client.key(XK_I, {XK_Shift_L});
    client.key(XK_Left);
    client.key(XK_Tab, {XK_Shift_L});
    EXPECT_NE(waitForLine(log, "char 104 0", nullptr), "");
    EXPECT_NE(waitForLine(log, "char 73 1", nullptr), "");
    EXPECT_NE(waitForLine(log, "key 65361 0", nullptr), ""); // Left
    EXPECT_NE(waitForLine(log, "key 65289 1", nullptr), ""); // Shift+Tab

    // Paste: this client owns the selection, the demo asks for it. The CR LF arrives as the
    // clipboard's CR LF, the UTF-8 as Windows-1252.
    client.own("Gr\xc3\xbc\xc3\x9f"
               "e\r\n\xe2\x82\xac");
    ASSERT_TRUE(client.owns());
    client.key(XK_v, {XK_Control_L});
    EXPECT_EQ(waitForLine(log, "paste ", &client), "paste Gr\\xfc\\xdfe\\x0d\\x0a\\x80");

    // Copy: the demo copies its line ("hI" and the paste); the CR goes, UTF-8 comes back.
    client.key(XK_c, {XK_Control_L});
    ASSERT_NE(waitForLine(log, "copy ", &client), "");
    std::string text;
    ASSERT_TRUE(client.read(client.utf8Atom(), text, 5000)) << "the demo did not answer";
    EXPECT_EQ(text, "hIGr\xc3\xbc\xc3\x9f"
                    "e\n\xe2\x82\xac");
    ASSERT_TRUE(client.read(XA_STRING, text, 5000));
    EXPECT_EQ(text, "hIGr\xfc\xdf"
                    "e\n?");

    // A file manager drops two files (one on another host, which is left out).
    EXPECT_TRUE(client.dropFiles(frame, cx, cy, "file:///tmp/a%20b.c\r\nfile://elsewhere/x\r\n"));
    EXPECT_EQ(waitForLine(log, "drop ", nullptr), "drop /tmp/a b.c");
    EXPECT_TRUE(demo.running()) << "the demo ended on its own";
}

TEST_F(X11Smoke, DeadKeysComposeTheCharacterTheyMake) {
    Program demo;
    ASSERT_TRUE(demo.start(server.display, {PLATFORM_DEMO, "--log", log}));
    ASSERT_FALSE(waitForLine(log, "ready ", nullptr, 30000).empty()) << "the demo did not come up";
    Client client(dpy);
    Window frame = client.waitForWindow("Platform demo", 10000);
    ASSERT_NE(frame, 0u);
    XSetInputFocus(dpy, frame, RevertToParent, CurrentTime);
    KeyCode dead = spareKeyFor(dpy, XK_dead_circumflex);
    ASSERT_NE(dead, 0) << "no free keycode for the dead key";
    // The demo learns of the new keyboard map before the keys come.
    sleepMs(200);
    auto press = [&](KeyCode code) {
        XTestFakeKeyEvent(dpy, code, True, 0);
        XTestFakeKeyEvent(dpy, code, False, 0);
        XSync(dpy, False);
    };
    press(dead);
    client.key(XK_e);
    EXPECT_NE(waitForLine(log, "char 234 0", nullptr), "") << "dead circumflex and e";
    press(dead);
    client.key(XK_space);
    EXPECT_NE(waitForLine(log, "char 94 0", nullptr), "") << "dead circumflex and space";
    // Without a dead key nothing is composed.
    client.key(XK_e);
    EXPECT_NE(waitForLine(log, "char 101 0", nullptr), "");
}

} // namespace
