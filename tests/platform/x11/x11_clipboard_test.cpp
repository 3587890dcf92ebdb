// The X selections between two connections of ours on Xvfb: a text too large for one request
// goes to the other client in pieces and arrives whole; PRIMARY and CLIPBOARD stay apart; a
// paste from an owner that drips its text is given up at one deadline; many requests for a
// large text share one converted copy, and requestors that stop reading are dropped.
// The selection header brings in the test framework before Xlib, whose None would clash with it.
#include "x11/SelectionReply.h"

#include <X11/Xatom.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "platform/backend/x11/X11Clipboard.h"
#include "platform/backend/x11/X11Connection.h"

namespace {

using namespace x11test;

// Answers the selection requests and property changes that reach the owner's connection
// until told to stop, on a thread of its own (the connection is used by nobody else).
void serveOwner(plat::x11::Connection& conn, plat::x11::Clipboard& clip, std::atomic<bool>& stop) {
    Display* dpy = conn.display();
    while (!stop) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == SelectionRequest) clip.onRequest(ev.xselectionrequest);
            if (ev.type == PropertyNotify) clip.onProperty(ev.xproperty);
        }
        plat::x11::waitForInput(dpy, plat::x11::monotonicMs() + 20);
    }
}

class X11Clipboard : public Session {};

// The resident memory of this process in bytes.
size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

// Owns CLIPBOARD on its own connection and answers with a transfer in pieces that sends one
// byte every `everyMs`, for `pieces` pieces, then the end.
void dripOwner(const std::string& display, int everyMs, int pieces, std::atomic<bool>& owning,
               std::atomic<bool>& stop) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) return;
    ::Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(dpy, "CLIPBOARD", False);
    Atom incr = XInternAtom(dpy, "INCR", False);
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    XSetSelectionOwner(dpy, clipboard, win, CurrentTime);
    XSync(dpy, False);
    owning = true;
    ::Window requestor = 0;
    Atom property = 0;
    int sent = 0;
    while (!stop) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == SelectionRequest && !requestor) {
                const XSelectionRequestEvent& r = ev.xselectionrequest;
                requestor = r.requestor;
                property = r.property;
                XSelectInput(dpy, requestor, PropertyChangeMask);
                long size = pieces;
                XChangeProperty(dpy, requestor, property, incr, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(&size), 1);
                notifyRequestor(dpy, r, true);
            } else if (ev.type == PropertyNotify && ev.xproperty.window == requestor &&
                       ev.xproperty.atom == property && ev.xproperty.state == PropertyDelete &&
                       sent <= pieces) {
                sleepMs(everyMs);
                const char* piece = sent < pieces ? "x" : "";
                XChangeProperty(dpy, requestor, property, utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(piece), sent < pieces);
                ++sent;
            }
        }
        XFlush(dpy);
        sleepMs(5);
    }
    XCloseDisplay(dpy);
}

TEST_F(X11Clipboard, ATextLargerThanOneRequestArrivesWhole) {
    plat::x11::Connection owner, reader;
    ASSERT_TRUE(owner.open(server.display.c_str()));
    ASSERT_TRUE(reader.open(server.display.c_str()));
    size_t limit = plat::x11::maxPropertyBytes(owner.display());
    // Source lines, with a euro sign (three bytes in UTF-8) at both ends of the text.
    std::string line = "    int counter_x = 42; // a line of source text\n";
    std::string text = "\x80 first\n";
    while (text.size() <= limit + limit / 4)
        text += line;
    text += "last \x80\n";
    plat::x11::Clipboard mine(owner), theirs(reader);
    ASSERT_EQ(mine.set(text), 1);
    std::atomic<bool> stop = false;
    std::thread pump(serveOwner, std::ref(owner), std::ref(mine), std::ref(stop));
    std::string got;
    int ok = theirs.get(got);
    stop = true;
    pump.join();
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(got.size(), text.size());
    EXPECT_TRUE(got == text) << "the text differs";
}

TEST_F(X11Clipboard, PrimaryAndClipboardAreTwoSelections) {
    plat::x11::Connection owner, reader;
    ASSERT_TRUE(owner.open(server.display.c_str()));
    ASSERT_TRUE(reader.open(server.display.c_str()));
    plat::x11::Clipboard minePrimary(owner, XA_PRIMARY), mineClipboard(owner);
    plat::x11::Clipboard theirPrimary(reader, XA_PRIMARY), theirClipboard(reader);
    ASSERT_EQ(minePrimary.set("selected"), 1);
    std::atomic<bool> stop = false;
    std::thread pump([&] {
        Display* dpy = owner.display();
        while (!stop) {
            while (XPending(dpy)) {
                XEvent ev;
                XNextEvent(dpy, &ev);
                for (plat::x11::Clipboard* c : {&minePrimary, &mineClipboard})
                    if (ev.type == SelectionRequest) c->onRequest(ev.xselectionrequest);
            }
            plat::x11::waitForInput(dpy, plat::x11::monotonicMs() + 20);
        }
    });
    std::string got = "unchanged";
    int primaryGot = theirPrimary.get(got);
    std::string fromClipboard;
    int clipboardGot = theirClipboard.get(fromClipboard);
    stop = true;
    pump.join();
    EXPECT_EQ(primaryGot, 1);
    EXPECT_EQ(got, "selected");
    EXPECT_EQ(clipboardGot, 0) << fromClipboard;
}

TEST_F(X11Clipboard, APasteFromAnOwnerThatDripsItsTextIsGivenUpAtOneDeadline) {
    plat::x11::Connection reader;
    ASSERT_TRUE(reader.open(server.display.c_str()));
    std::atomic<bool> owning = false, stop = false;
    // One byte every 300 ms for 50 bytes: 15 s in all, each piece well within a second.
    std::thread owner(dripOwner, server.display, 300, 50, std::ref(owning), std::ref(stop));
    auto start = Clock::now();
    while (!owning && msSince(start) < 5000)
        sleepMs(10);
    plat::x11::Clipboard theirs(reader);
    std::string got;
    start = Clock::now();
    int result = theirs.get(got);
    long long took = msSince(start);
    stop = true;
    owner.join();
    EXPECT_EQ(result, -1) << got;
    EXPECT_GE(took, 4500);
    EXPECT_LT(took, 7000);
}

TEST_F(X11Clipboard, RequestsForALargeTextShareOneCopyAndStoppedReadersAreDropped) {
    plat::x11::Connection owner;
    ASSERT_TRUE(owner.open(server.display.c_str()));
    size_t limit = plat::x11::maxPropertyBytes(owner.display());
    std::string text(limit + limit / 4, 'a');
    plat::x11::Clipboard mine(owner);
    ASSERT_EQ(mine.set(text), 1);
    // A client that asks again and again under new property names and never reads.
    ::Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(dpy, "CLIPBOARD", False);
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    auto ask = [&](int n) {
        std::string name = "GREEDY_" + std::to_string(n);
        XConvertSelection(dpy, clipboard, utf8, XInternAtom(dpy, name.c_str(), False), win,
                          CurrentTime);
        XFlush(dpy);
    };
    // Serves until `count` transfers are under way (or a while has passed).
    auto serve = [&](size_t count) {
        Display* d = owner.display();
        auto start = Clock::now();
        while (mine.transfersInFlight() != count && msSince(start) < 10000) {
            while (XPending(d)) {
                XEvent ev;
                XNextEvent(d, &ev);
                if (ev.type == SelectionRequest) mine.onRequest(ev.xselectionrequest);
                if (ev.type == PropertyNotify) mine.onProperty(ev.xproperty);
            }
            plat::x11::waitForInput(d, plat::x11::monotonicMs() + 20);
        }
    };
    size_t before = residentBytes();
    constexpr int requests = 20;
    for (int n = 0; n < requests; ++n)
        ask(n);
    serve(requests);
    EXPECT_EQ(mine.transfersInFlight(), size_t(requests));
    EXPECT_LT(residentBytes() - before, 3 * text.size());
    // Nobody read for longer than a requestor may pause: the next request finds only itself.
    sleepMs(5500);
    ask(requests);
    serve(1);
    EXPECT_EQ(mine.transfersInFlight(), 1u);
}

} // namespace
