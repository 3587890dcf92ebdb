// From a key to the pixels: the Zu demo on the X display holds a text of 1,000,000 lines; a key
// is sent through XTEST and the window's pixels are read until the typed line has changed.
// Keys alternate between a letter and Backspace at the start of the first line, so the line
// keeps its length and the caret (which blinks) stays left of the part that is watched.
// Needs DISPLAY (Xvfb or a desktop) with the XTEST extension; skipped otherwise.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/c_source_gen.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int textLines = 1000000;
constexpr int watchedLeft = 100; // pixels from the window's left edge: right of the caret

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The window with this name anywhere below `w` (a window manager puts its own frame around it).
Window findNamed(Display* d, Window w, const std::string& name) {
    char* n = nullptr;
    bool match = XFetchName(d, w, &n) && n && name == n;
    if (n) XFree(n);
    if (match) return w;
    Window root, parent, *kids = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &kids, &count))
        for (unsigned i = 0; i < count && !found; ++i)
            found = findNamed(d, kids[i], name);
    if (kids) XFree(kids);
    return found;
}

// The pixels of a rectangle of the window, row after row, as the server sends them: the bytes
// are compared as they are, so that reading the window costs the watcher little time.
std::vector<unsigned long> grab(Display* d, Window w, int x, int y, int width, int height) {
    std::vector<unsigned long> px;
    XImage* image = XGetImage(d, w, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return px;
    px.resize(size_t(width) * size_t(height));
    if (image->bits_per_pixel == 32) {
        for (int r = 0; r < height; ++r) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                image->data + size_t(r) * size_t(image->bytes_per_line));
            for (int c = 0; c < width; ++c)
                px[size_t(r) * size_t(width) + size_t(c)] = row[c] & 0xFFFFFF;
        }
    } else {
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                px[size_t(r) * size_t(width) + size_t(c)] = XGetPixel(image, c, r) & 0xFFFFFF;
    }
    XDestroyImage(image);
    return px;
}

void key(Display* d, KeySym sym) {
    KeyCode code = XKeysymToKeycode(d, sym);
    XTestFakeKeyEvent(d, code, True, 0);
    XTestFakeKeyEvent(d, code, False, 0);
    XFlush(d);
}

// The demo with the big text on the display, and the rows of the window that typing changes.
struct Session {
    Display* dpy = nullptr;
    pid_t demo = -1;
    Window window = 0;
    int top = 0, height = 0, width = 0;
    fs::path dir;
    std::string error;

    Session() {
        dpy = XOpenDisplay(nullptr);
        int ev, err, major, minor;
        if (!dpy || !XTestQueryExtension(dpy, &ev, &err, &major, &minor)) {
            error = "no X display with the XTEST extension";
            return;
        }
        dir = fs::temp_directory_path() / ("key-pixels-" + std::to_string(getpid()));
        fs::create_directories(dir);
        if (!bench::WriteCSource((dir / "big.c").string(), textLines).ok) {
            error = "cannot write the text";
            return;
        }
        demo = fork();
        if (demo == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            execl(ZU_DEMO, "zu_demo", "big.c", nullptr);
            _exit(127);
        }
        if (!findWindow() || !findTypedRows()) error = "the demo did not show its text";
    }
    ~Session() {
        if (demo > 0) {
            kill(demo, SIGKILL);
            waitpid(demo, nullptr, 0);
        }
        if (!dir.empty()) fs::remove_all(dir);
        if (dpy) XCloseDisplay(dpy);
    }

    bool findWindow() {
        auto start = Clock::now();
        while (msSince(start) < 60000 && !window) {
            window = findNamed(dpy, DefaultRootWindow(dpy), "Zu Demo");
            if (!window) sleepMs(100);
        }
        XWindowAttributes at;
        if (!window || !XGetWindowAttributes(dpy, window, &at)) return false;
        width = std::min(at.width - watchedLeft, 300);
        height = at.height;
        sleepMs(3000); // the text is loaded and drawn
        XSetInputFocus(dpy, window, RevertToParent, CurrentTime);
        return width > 0;
    }

    // A letter typed and taken back: the rows that changed right of the caret are watched.
    bool findTypedRows() {
        std::vector<unsigned long> before = grab(dpy, window, watchedLeft, 0, width, height);
        key(dpy, XK_x);
        sleepMs(500);
        std::vector<unsigned long> after = grab(dpy, window, watchedLeft, 0, width, height);
        key(dpy, XK_BackSpace);
        sleepMs(500);
        int first = -1, last = -1;
        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            if (before[i] != after[i]) {
                int row = int(i / size_t(width));
                if (first < 0) first = row;
                last = row;
            }
        top = first;
        height = last - first + 1;
        return first >= 0;
    }

    // Milliseconds from sending the key until the watched rows differ; -1 after 2 seconds.
    double latency(KeySym sym) {
        std::vector<unsigned long> before = grab(dpy, window, watchedLeft, top, width, height);
        auto start = Clock::now();
        key(dpy, sym);
        while (msSince(start) < 2000) {
            if (grab(dpy, window, watchedLeft, top, width, height) != before) return msSince(start);
            // Reading without a pause would keep the server from drawing what is measured.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return -1;
    }
};

void BM_KeyToPixels(benchmark::State& state) {
    static Session s;
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        double ms = s.latency(times.size() % 2 ? XK_BackSpace : XK_x);
        if (ms < 0) {
            state.SkipWithError("the window did not change");
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
        sleepMs(20); // the next key comes after the screen has settled
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p90_ms"] = times[times.size() * 9 / 10];
}
BENCHMARK(BM_KeyToPixels)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
