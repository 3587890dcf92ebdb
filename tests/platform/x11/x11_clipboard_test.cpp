// The X clipboard between two connections of ours on Xvfb: a text too large for one request
// goes to the other client in pieces and arrives whole.
// The session header brings in the test framework before Xlib, whose None would clash with it.
#include "x11/X11Session.h"

#include <atomic>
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

} // namespace
