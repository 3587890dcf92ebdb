// Answering another client's request for a selection the test owns, as the tests that offer
// the clipboard or drop files do.
#pragma once

// The session header brings in the test framework before Xlib, whose None would clash with it.
#include "x11/X11Session.h"

#include <X11/Xatom.h>

#include <string>
#include <vector>

namespace x11test {

// Puts bytes of the type, 8 bits each, on the property the requestor named.
inline void putBytes(Display* dpy, const XSelectionRequestEvent& req, Atom type,
                     const std::string& bytes) {
    XChangeProperty(dpy, req.requestor, req.property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
}

// Puts a list of atoms, the answer to TARGETS, on the property the requestor named.
inline void putAtoms(Display* dpy, const XSelectionRequestEvent& req, std::vector<Atom> atoms) {
    XChangeProperty(dpy, req.requestor, req.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(atoms.data()), int(atoms.size()));
}

// Tells the requestor that its property holds the answer, or that the request was refused.
inline void notifyRequestor(Display* dpy, const XSelectionRequestEvent& req, bool answered) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.time = req.time;
    reply.property = answered ? req.property : None;
    XSendEvent(dpy, req.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(dpy);
}

} // namespace x11test
