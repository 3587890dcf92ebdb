// What the tests on a real X server share: an Xvfb of their own, the program under test as a
// child, and an X connection that finds windows and types and clicks through XTEST.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ScratchFiles.h"

namespace x11test {

using Clock = std::chrono::steady_clock;

inline long long msSince(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

inline void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

inline std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
    return {};
}

// Waits until the file holds the text; its last contents otherwise.
inline std::string waitForFileText(const std::string& path, const std::string& text) {
    auto start = Clock::now();
    std::string now = testfiles::ReadBytes(path);
    while (now != text && msSince(start) < 10000) {
        sleepMs(50);
        now = testfiles::ReadBytes(path);
    }
    return now;
}

// Ends a child we started: politely, then for sure, never waiting without bound.
inline void endChild(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
        sleepMs(20);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

// A keycode with no symbols, remapped to the keysym; 0 when the keyboard has none free.
inline KeyCode spareKeyFor(Display* dpy, KeySym sym) {
    int low = 0, high = 0, per = 0;
    XDisplayKeycodes(dpy, &low, &high);
    KeySym* map = XGetKeyboardMapping(dpy, KeyCode(low), high - low + 1, &per);
    KeyCode spare = 0;
    for (int code = high; code >= low && !spare; --code) {
        bool empty = true;
        for (int i = 0; i < per; ++i)
            empty = empty && map[(code - low) * per + i] == NoSymbol;
        if (empty) spare = KeyCode(code);
    }
    XFree(map);
    if (spare) XChangeKeyboardMapping(dpy, spare, 1, &sym, 1);
    XSync(dpy, False);
    return spare;
}

// An X server of our own on a free display number, which it reports through -displayfd.
struct Xvfb {
    pid_t pid = -1;
    std::string display;

    bool start(const std::string& program) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen",
                  "0", "1280x1024x24", nullptr);
            _exit(127);
        }
        close(fds[1]);
        std::string number = readDisplayNumber(fds[0]);
        close(fds[0]);
        if (number.empty()) return false;
        display = ":" + number;
        return true;
    }
    ~Xvfb() { endChild(pid); }

private:
    static std::string readDisplayNumber(int fd) {
        std::string text;
        auto start = Clock::now();
        while (msSince(start) < 10000 && text.find('\n') == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 200) <= 0) continue;
            char buf[32];
            ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, size_t(n));
        }
        size_t end = text.find('\n');
        return end == std::string::npos ? std::string() : text.substr(0, end);
    }
};

// A program started on the display with its arguments, in a folder, its output to a file.
struct Program {
    pid_t pid = -1;

    bool start(const std::string& display, const std::vector<std::string>& argv,
               const std::string& folder = "", const std::string& output = "/dev/null") {
        pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
            int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            std::vector<char*> args;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        return pid > 0;
    }
    bool running() { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
    ~Program() { endChild(pid); }
};

// The test's own X client: finds top-level windows by title and sends keys and clicks.
class Input {
public:
    explicit Input(Display* d) : dpy(d) {}

    // The top-level window with this title once it is on the screen; 0 when it did not come.
    Window waitForWindow(const std::string& title, int waitMs) {
        auto start = Clock::now();
        while (msSince(start) < waitMs) {
            Window w = viewableWindow(title);
            if (w) return w;
            sleepMs(20);
        }
        return 0;
    }

    // The window with this title once it is on the screen and has the keyboard; 0 otherwise.
    Window waitForFocusedWindow(const std::string& title, int waitMs) {
        auto start = Clock::now();
        Window w = waitForWindow(title, waitMs);
        while (w && msSince(start) < waitMs) {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(dpy, &focus, &revert);
            if (focus == w) return w;
            sleepMs(20);
        }
        return 0;
    }

    // True once no top-level window with this title is on the screen.
    bool waitForWindowGone(const std::string& title, int waitMs) {
        auto start = Clock::now();
        while (msSince(start) < waitMs) {
            if (!viewableWindow(title)) return true;
            sleepMs(20);
        }
        return false;
    }

    // True once the window's middle row shows a white run wider than minWidth: an editor's
    // text area has been drawn.
    bool waitForWhiteRun(Window w, int minWidth, int waitMs) {
        auto start = Clock::now();
        while (msSince(start) < waitMs) {
            if (longestWhiteRun(w) > minWidth) return true;
            sleepMs(50);
        }
        return false;
    }

    // Presses and releases a key with the modifiers (keysyms of Shift, Control, Alt) held.
    void key(KeySym sym, std::vector<KeySym> held = {}) {
        for (KeySym m : held)
            XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, m), True, 0);
        KeyCode code = XKeysymToKeycode(dpy, sym);
        XTestFakeKeyEvent(dpy, code, True, 0);
        XTestFakeKeyEvent(dpy, code, False, 0);
        for (KeySym m : held)
            XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, m), False, 0);
        XSync(dpy, False);
    }

    // Types plain text: letters, digits, blanks and the few punctuation keys the tests use.
    void type(const std::string& text) {
        for (char c : text) {
            bool upper = c >= 'A' && c <= 'Z';
            KeySym sym = c == ' '   ? XK_space
                         : c == '.' ? XK_period
                         : c == '/' ? XK_slash
                                    : KeySym(upper ? c - 'A' + 'a' : c);
            key(sym, upper ? std::vector<KeySym>{XK_Shift_L} : std::vector<KeySym>{});
        }
    }

    void click(int x, int y) {
        XTestFakeMotionEvent(dpy, DefaultScreen(dpy), x, y, 0);
        XTestFakeButtonEvent(dpy, 1, True, 0);
        XTestFakeButtonEvent(dpy, 1, False, 0);
        XSync(dpy, False);
    }

private:
    int longestWhiteRun(Window w) {
        XWindowAttributes at;
        if (!XGetWindowAttributes(dpy, w, &at) || at.map_state != IsViewable) return 0;
        XImage* image =
            XGetImage(dpy, w, 0, at.height / 2, unsigned(at.width), 1, AllPlanes, ZPixmap);
        if (!image) return 0;
        int longest = 0, run = 0;
        for (int x = 0; x < at.width; ++x) {
            run = (XGetPixel(image, x, 0) & 0xFFFFFF) == 0xFFFFFF ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        XDestroyImage(image);
        return longest;
    }

    Window viewableWindow(const std::string& title) {
        Window rootOut, parent, *kids = nullptr;
        unsigned count = 0;
        Window found = 0;
        XQueryTree(dpy, DefaultRootWindow(dpy), &rootOut, &parent, &kids, &count);
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            XWindowAttributes at;
            if (XFetchName(dpy, kids[i], &name) && name && title == name &&
                XGetWindowAttributes(dpy, kids[i], &at) && at.map_state == IsViewable)
                found = kids[i];
            if (name) XFree(name);
        }
        if (kids) XFree(kids);
        return found;
    }

    Display* dpy;
};

// The program under test makes and drops its windows while the test looks at them: a window
// gone between listing and asking about it is only a window no longer there (the calls then
// answer 0). Any other error ends the test as Xlib would.
inline int (*xlibErrorHandler)(Display*, XErrorEvent*) = nullptr;
inline int toleratedError(Display* dpy, XErrorEvent* e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable || e->error_code == BadMatch)
        return 0;
    return xlibErrorHandler ? xlibErrorHandler(dpy, e) : 0;
}

// A fixture with its own server and a connection to it; skips where Xvfb or XTEST is missing.
class Session : public testing::Test {
protected:
    void SetUp() override {
        int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(toleratedError);
        if (previous != toleratedError) xlibErrorHandler = previous;
        std::string xvfb = findOnPath("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server.start(xvfb)) << "Xvfb did not report a display";
        auto start = Clock::now();
        while (!dpy && msSince(start) < 10000) {
            dpy = XOpenDisplay(server.display.c_str());
            if (!dpy) sleepMs(50);
        }
        ASSERT_NE(dpy, nullptr) << "cannot connect to " << server.display;
        int ev, err, major, minor;
        if (!XTestQueryExtension(dpy, &ev, &err, &major, &minor))
            GTEST_SKIP() << "the server has no XTEST extension";
    }
    void TearDown() override {
        if (dpy) XCloseDisplay(dpy);
    }

    Xvfb server;
    Display* dpy = nullptr;
};

} // namespace x11test
