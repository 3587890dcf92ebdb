// A drop of files onto a window as a file manager makes it, through XDND, for the tests on a
// real X server that drop from a client of their own.
#pragma once

#include <X11/Xlib.h>

#include "x11/X11Session.h"

namespace x11test {

// Sends the XDND message of the type from the source window to the target, with the copy
// action in its last slot.
inline void sendXdnd(Display* dpy, Window source, Window target, const char* type, long l1, long l2,
                     long l3) {
    XClientMessageEvent m{};
    m.type = ClientMessage;
    m.window = target;
    m.message_type = XInternAtom(dpy, type, False);
    m.format = 32;
    m.data.l[0] = long(source);
    m.data.l[1] = l1;
    m.data.l[2] = l2;
    m.data.l[3] = l3;
    m.data.l[4] = long(XInternAtom(dpy, "XdndActionCopy", False));
    XSendEvent(dpy, target, False, NoEventMask, reinterpret_cast<XEvent*>(&m));
    XFlush(dpy);
}

// Waits up to waitMs for a client message of the type, handing each selection request that
// comes meanwhile to answer; false when none came.
template <class Answer>
bool waitForClientMessage(Display* dpy, const char* type, XEvent& ev, int waitMs, Answer answer) {
    Atom want = XInternAtom(dpy, type, False);
    auto start = Clock::now();
    while (msSince(start) < waitMs) {
        while (XPending(dpy)) {
            XNextEvent(dpy, &ev);
            if (ev.type == SelectionRequest) answer(ev.xselectionrequest);
            if (ev.type == ClientMessage && ev.xclient.message_type == want) return true;
        }
        sleepMs(10);
    }
    return false;
}

// Drags a uri list (offered by the source as the type uriList, its requests handed to answer)
// onto the target and drops it at the point on the screen; true when the target accepted it and
// said it finished, that last message left in finished. Each answer is waited for up to waitMs.
template <class Answer>
bool xdndDrop(Display* dpy, Window source, Window target, int x, int y, Atom uriList, int waitMs,
              Answer answer, XEvent& finished) {
    XSetSelectionOwner(dpy, XInternAtom(dpy, "XdndSelection", False), source, CurrentTime);
    sendXdnd(dpy, source, target, "XdndEnter", 5L << 24, long(uriList), 0);
    sendXdnd(dpy, source, target, "XdndPosition", 0, (long(x) << 16) | y, CurrentTime);
    XEvent status;
    if (!waitForClientMessage(dpy, "XdndStatus", status, waitMs, answer) ||
        !(status.xclient.data.l[1] & 1))
        return false;
    sendXdnd(dpy, source, target, "XdndDrop", 0, CurrentTime, 0);
    return waitForClientMessage(dpy, "XdndFinished", finished, waitMs, answer);
}

} // namespace x11test
