// The CLIPBOARD selection in both directions: owning it for the text we copy, and asking its
// owner for the text we paste, as UTF8_STRING or STRING.
#include "platform/backend/x11/X11Clipboard.h"

#include "platform/window/Text1252.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

namespace plat::x11 {

namespace {

// How long a paste waits for the owner of the selection, per request and per piece of a
// transfer in pieces; a hung owner costs a paste this long, never more.
constexpr int ownerWaitMs = 1000;
// A transfer that grows past this is abandoned rather than take all memory.
constexpr size_t largestPaste = size_t(256) << 20;
// A large text we own goes out in pieces of this size; a transfer whose requestor asked for
// no piece for this long is dropped.
constexpr size_t incrementalPiece = size_t(256) << 10;
constexpr long long staleTransferMs = 10000;

std::string withLfLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

} // namespace

int Clipboard::set(std::string_view text) {
    Display* dpy = conn.display();
    ownText.assign(text);
    ownedSince = conn.lastTime();
    XSetSelectionOwner(dpy, conn.atoms().clipboard, conn.helper(), ownedSince);
    owner = XGetSelectionOwner(dpy, conn.atoms().clipboard) == conn.helper();
    return owner ? 1 : 0;
}

// A SelectionClear that is still queued means another client took the selection.
bool Clipboard::owned() const {
    XEvent ev;
    while (XCheckTypedWindowEvent(conn.display(), conn.helper(), SelectionClear, &ev))
        const_cast<Clipboard*>(this)->onClear(ev.xselectionclear);
    return owner;
}

int Clipboard::get(std::string& text) {
    if (owned()) {
        text = ownText;
        return 1;
    }
    std::string bytes;
    Atom type = None;
    if (convert(conn.atoms().utf8String, bytes, type, ownerWaitMs) ||
        convert(XA_STRING, bytes, type, ownerWaitMs)) {
        text = withLfLines(type == XA_STRING ? cp1252FromLatin1(bytes) : cp1252FromUtf8(bytes));
        return 1;
    }
    return 0;
}

bool Clipboard::has() {
    if (owned()) return true;
    if (XGetSelectionOwner(conn.display(), conn.atoms().clipboard) == None) return false;
    std::string bytes;
    Atom type = None;
    // An owner that cannot list its targets is taken at its word that it holds something.
    if (!convert(conn.atoms().targets, bytes, type, ownerWaitMs / 4)) return true;
    const Atoms& a = conn.atoms();
    size_t count = bytes.size() / sizeof(long);
    const long* atoms = reinterpret_cast<const long*>(bytes.data());
    for (size_t i = 0; i < count; ++i)
        if (Atom(atoms[i]) == a.utf8String || Atom(atoms[i]) == XA_STRING ||
            Atom(atoms[i]) == a.text)
            return true;
    return false;
}

// Asks the owner to convert the selection to target into our property, and reads it.
bool Clipboard::convert(Atom target, std::string& bytes, Atom& type, int waitMs) {
    Display* dpy = conn.display();
    Atom prop = conn.atoms().property;
    XDeleteProperty(dpy, conn.helper(), prop);
    XConvertSelection(dpy, conn.atoms().clipboard, target, prop, conn.helper(), conn.lastTime());
    long long deadline = monotonicMs() + waitMs;
    XEvent ev;
    do {
        if (!waitFor(SelectionNotify, None, ev, deadline)) return false;
    } while (ev.xselection.target != target); // an answer to an earlier, abandoned request
    if (ev.xselection.property == None) return false;
    if (!readProperty(prop, bytes, type)) return false;
    if (type == conn.atoms().incr) return readIncremental(bytes, waitMs);
    return true;
}

// Waits for an event of the type on the helper window; for PropertyNotify only a new value of
// the property counts.
bool Clipboard::waitFor(int type, Atom property, XEvent& ev, long long deadline) {
    Display* dpy = conn.display();
    for (;;) {
        while (XCheckTypedWindowEvent(dpy, conn.helper(), type, &ev)) {
            if (type != PropertyNotify) return true;
            if (ev.xproperty.atom == property && ev.xproperty.state == PropertyNewValue)
                return true;
        }
        if (!waitForInput(dpy, deadline)) return false;
    }
}

// Reads and deletes the property; false when it is missing or too large.
bool Clipboard::readProperty(Atom property, std::string& bytes, Atom& type) {
    Display* dpy = conn.display();
    bytes.clear();
    type = None;
    long offset = 0;
    for (;;) {
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, conn.helper(), property, offset, 1 << 20, False,
                               AnyPropertyType, &type, &format, &count, &after, &data) != Success)
            return false;
        size_t unit = format == 32 ? sizeof(long) : size_t(format / 8);
        if (data) bytes.append(reinterpret_cast<char*>(data), count * unit);
        if (data) XFree(data);
        if (type == None) return false;
        offset += long(count * size_t(format / 8) / 4); // the offset counts 32-bit units
        if (after == 0 || bytes.size() > largestPaste) break;
    }
    XDeleteProperty(dpy, conn.helper(), property);
    return bytes.size() <= largestPaste;
}

// A large selection comes in pieces: each deletion of the property asks for the next piece,
// and an empty piece ends it.
bool Clipboard::readIncremental(std::string& bytes, int waitMs) {
    Atom prop = conn.atoms().property;
    XEvent ev;
    // Every new value is read for what the property holds then, and reading deletes it: the
    // event that announced the transfer may find the first piece already there, and a later
    // event then finds nothing (or the next piece), so no piece is lost or read twice.
    std::string all, piece;
    for (;;) {
        if (!waitFor(PropertyNotify, prop, ev, monotonicMs() + waitMs)) return false;
        Atom type = None;
        if (!readProperty(prop, piece, type)) continue;
        if (piece.empty()) break;
        all += piece;
        if (all.size() > largestPaste) return false;
    }
    bytes = std::move(all);
    return true;
}

void Clipboard::onClear(const XSelectionClearEvent& ev) {
    if (ev.selection == conn.atoms().clipboard) owner = false;
}

void Clipboard::onRequest(const XSelectionRequestEvent& req) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = req.display;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.time = req.time;
    reply.property = None;
    bool current = req.time == CurrentTime || ownedSince == CurrentTime || req.time >= ownedSince;
    if (owner && req.selection == conn.atoms().clipboard && current) {
        Atom property = req.property == None ? req.target : req.property;
        reply.property = answer(req, req.target, property);
    }
    XSendEvent(conn.display(), req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
    XFlush(conn.display());
}

// Puts our text into the requestor's property in the target's form; the property, or None
// for a target we do not offer (and for text larger than one request can carry).
Atom Clipboard::answer(const XSelectionRequestEvent& req, Atom target, Atom property) {
    Display* dpy = conn.display();
    const Atoms& a = conn.atoms();
    if (target == a.targets) {
        long list[] = {long(a.targets), long(a.timestamp), long(a.utf8String), long(XA_STRING),
                       long(a.text)};
        XChangeProperty(dpy, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(list), 5);
        return property;
    }
    if (target == a.timestamp) {
        long t = long(ownedSince);
        XChangeProperty(dpy, req.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&t), 1);
        return property;
    }
    bool latin1 = target == XA_STRING;
    if (!latin1 && target != a.utf8String && target != a.text) return None;
    std::string bytes = latin1 ? latin1FromCp1252(ownText) : utf8FromCp1252(ownText);
    Atom type = latin1 ? XA_STRING : a.utf8String;
    if (bytes.size() > maxPropertyBytes(dpy)) {
        startIncremental(req.requestor, property, type, std::move(bytes));
        return property;
    }
    XChangeProperty(dpy, req.requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    return property;
}

// The reply names the size in an INCR property; the requestor then deletes the property for
// every piece, and an empty piece ends the transfer.
void Clipboard::startIncremental(::Window requestor, Atom property, Atom type, std::string bytes) {
    Display* dpy = conn.display();
    dropStaleTransfers();
    XSelectInput(dpy, requestor, PropertyChangeMask);
    long size = long(bytes.size());
    XChangeProperty(dpy, requestor, property, conn.atoms().incr, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&size), 1);
    transfers.push_back({requestor, property, type, std::move(bytes), 0, monotonicMs()});
}

bool Clipboard::onProperty(const XPropertyEvent& ev) {
    if (ev.state != PropertyDelete) return false;
    auto t = transfers.begin();
    while (t != transfers.end() && !(t->requestor == ev.window && t->property == ev.atom))
        ++t;
    if (t == transfers.end()) return false;
    Display* dpy = conn.display();
    size_t piece = std::min(t->bytes.size() - t->sent, incrementalPiece);
    XChangeProperty(dpy, t->requestor, t->property, t->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(t->bytes.data() + t->sent), int(piece));
    t->sent += piece;
    t->lastMs = monotonicMs();
    // The empty piece has gone out: nothing more will be asked.
    if (piece == 0) {
        XSelectInput(dpy, t->requestor, NoEventMask);
        transfers.erase(t);
    }
    XFlush(dpy);
    return true;
}

// A requestor that stopped asking (or went away) does not keep its text in memory for ever.
void Clipboard::dropStaleTransfers() {
    long long now = monotonicMs();
    transfers.remove_if([now](const Transfer& t) { return now - t.lastMs > staleTransferMs; });
}

} // namespace plat::x11
