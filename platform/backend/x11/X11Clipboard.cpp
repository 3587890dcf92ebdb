// A selection in both directions: owning it for the text we offer, and asking its owner for the
// text we paste, as UTF8_STRING or STRING.
#include "platform/backend/x11/X11Clipboard.h"

#include "platform/window/Text1252.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

namespace plat::x11 {

namespace {

// How long a paste waits for the owner's answer to one request, and for the whole text to
// arrive, pieces and all: a hung or dripping owner costs a paste this long, never more.
constexpr int answerWaitMs = 1000;
constexpr int pasteWaitMs = 5000;
// A transfer that grows past this is abandoned rather than take all memory.
constexpr size_t largestPaste = size_t(256) << 20;
// A large text we own goes out in pieces of this size; a transfer whose requestor asked for
// no piece for this long is dropped.
constexpr size_t incrementalPiece = size_t(256) << 10;
constexpr long long staleTransferMs = 5000;

std::string withLfLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

} // namespace

Clipboard::Clipboard(Connection& conn, Atom selection) : conn(conn), named(selection) {}

// The connection's atoms are known only once it is open.
Atom Clipboard::selection() const {
    return named == None ? conn.atoms().clipboard : named;
}

int Clipboard::set(std::string_view text) {
    return setUtf8(utf8FromCp1252(std::string(text)));
}

int Clipboard::setUtf8(std::string_view text) {
    Display* dpy = conn.display();
    ownText.assign(text);
    ownUtf8.reset();
    ownLatin1.reset();
    dropStaleTransfers();
    ownedSince = conn.lastTime();
    XSetSelectionOwner(dpy, selection(), conn.helper(), ownedSince);
    owner = XGetSelectionOwner(dpy, selection()) == conn.helper();
    return owner ? 1 : 0;
}

// A SelectionClear that is still queued means another client took the selection.
bool Clipboard::owned() const {
    XEvent ev;
    XEvent others[8];
    int kept = 0;
    // Clears for the other selection of the helper window go back for their own owner.
    while (kept < 8 && XCheckTypedWindowEvent(conn.display(), conn.helper(), SelectionClear, &ev)) {
        if (ev.xselectionclear.selection == selection())
            const_cast<Clipboard*>(this)->onClear(ev.xselectionclear);
        else
            others[kept++] = ev;
    }
    while (kept > 0)
        XPutBackEvent(conn.display(), &others[--kept]);
    return owner;
}

int Clipboard::get(std::string& text) {
    std::string utf8;
    int got = getUtf8(utf8);
    if (got > 0) text = cp1252FromUtf8(utf8);
    return got;
}

int Clipboard::getUtf8(std::string& text) {
    if (owned()) {
        text = ownText;
        return 1;
    }
    std::string bytes;
    Atom type = None;
    long long deadline = monotonicMs() + pasteWaitMs;
    Got got = convert(conn.atoms().utf8String, bytes, type, deadline);
    if (got == Got::none) got = convert(XA_STRING, bytes, type, deadline);
    if (got != Got::text) return got == Got::late ? -1 : 0;
    text = withLfLines(type == XA_STRING ? utf8FromCp1252(cp1252FromLatin1(bytes)) : bytes);
    return 1;
}

bool Clipboard::has() {
    if (owned()) return true;
    if (XGetSelectionOwner(conn.display(), selection()) == None) return false;
    std::string bytes;
    Atom type = None;
    // An owner that cannot list its targets is taken at its word that it holds something.
    if (convert(conn.atoms().targets, bytes, type, monotonicMs() + answerWaitMs / 4) != Got::text)
        return true;
    const Atoms& a = conn.atoms();
    size_t count = bytes.size() / sizeof(long);
    const long* atoms = reinterpret_cast<const long*>(bytes.data());
    for (size_t i = 0; i < count; ++i)
        if (Atom(atoms[i]) == a.utf8String || Atom(atoms[i]) == XA_STRING ||
            Atom(atoms[i]) == a.text)
            return true;
    return false;
}

// Asks the owner to convert the selection to target into our property, and reads it. The
// answer is awaited for a while, the whole text until the deadline.
Clipboard::Got Clipboard::convert(Atom target, std::string& bytes, Atom& type, long long deadline) {
    Display* dpy = conn.display();
    Atom prop = conn.atoms().property;
    XDeleteProperty(dpy, conn.helper(), prop);
    XConvertSelection(dpy, selection(), target, prop, conn.helper(), conn.lastTime());
    long long answerBy = std::min(deadline, monotonicMs() + answerWaitMs);
    XEvent ev;
    do {
        if (!waitFor(SelectionNotify, None, ev, answerBy)) return Got::none;
    } while (ev.xselection.target != target || ev.xselection.selection != selection());
    if (ev.xselection.property == None) return Got::none;
    if (!readProperty(prop, bytes, type)) return Got::none;
    if (type == conn.atoms().incr) return readIncremental(bytes, deadline);
    return Got::text;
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
// and an empty piece ends it. An owner that has not sent the end by the deadline is given up.
Clipboard::Got Clipboard::readIncremental(std::string& bytes, long long deadline) {
    Atom prop = conn.atoms().property;
    XEvent ev;
    // Every new value is read for what the property holds then, and reading deletes it: the
    // event that announced the transfer may find the first piece already there, and a later
    // event then finds nothing (or the next piece), so no piece is lost or read twice.
    std::string all, piece;
    for (;;) {
        if (!waitFor(PropertyNotify, prop, ev, deadline)) return Got::late;
        Atom type = None;
        if (!readProperty(prop, piece, type)) continue;
        if (piece.empty()) break;
        all += piece;
        if (all.size() > largestPaste) return Got::none;
    }
    bytes = std::move(all);
    return Got::text;
}

void Clipboard::onClear(const XSelectionClearEvent& ev) {
    if (ev.selection == selection()) owner = false;
}

void Clipboard::onRequest(const XSelectionRequestEvent& req) {
    if (req.selection != selection()) return;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = req.display;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.time = req.time;
    reply.property = None;
    bool current = req.time == CurrentTime || ownedSince == CurrentTime || req.time >= ownedSince;
    if (owner && current) {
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
    Bytes bytes = converted(latin1);
    Atom type = latin1 ? XA_STRING : a.utf8String;
    if (bytes->size() > maxPropertyBytes(dpy)) {
        startIncremental(req.requestor, property, type, std::move(bytes));
        return property;
    }
    XChangeProperty(dpy, req.requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes->data()), int(bytes->size()));
    return property;
}

// Our text in the form a requestor asked for, converted once for all the requests of this
// ownership: a client asking again and again costs no more memory.
Clipboard::Bytes Clipboard::converted(bool latin1) {
    Bytes& form = latin1 ? ownLatin1 : ownUtf8;
    if (!form)
        form = latin1
                   ? std::make_shared<const std::string>(latin1FromCp1252(cp1252FromUtf8(ownText)))
                   : std::make_shared<const std::string>(ownText);
    return form;
}

// The reply names the size in an INCR property; the requestor then deletes the property for
// every piece, and an empty piece ends the transfer.
void Clipboard::startIncremental(::Window requestor, Atom property, Atom type, Bytes bytes) {
    Display* dpy = conn.display();
    dropStaleTransfers();
    XSelectInput(dpy, requestor, PropertyChangeMask);
    long size = long(bytes->size());
    XChangeProperty(dpy, requestor, property, conn.atoms().incr, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&size), 1);
    transfers.push_back({requestor, property, type, std::move(bytes), 0, monotonicMs()});
}

bool Clipboard::onProperty(const XPropertyEvent& ev) {
    if (ev.state != PropertyDelete) return false;
    dropStaleTransfers();
    auto t = transfers.begin();
    while (t != transfers.end() && !(t->requestor == ev.window && t->property == ev.atom))
        ++t;
    if (t == transfers.end()) return false;
    Display* dpy = conn.display();
    size_t piece = std::min(t->bytes->size() - t->sent, incrementalPiece);
    XChangeProperty(dpy, t->requestor, t->property, t->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(t->bytes->data() + t->sent), int(piece));
    t->sent += piece;
    t->lastMs = monotonicMs();
    // The empty piece has gone out: nothing more will be asked.
    if (piece == 0) {
        ::Window requestor = t->requestor;
        transfers.erase(t);
        release(requestor);
    }
    XFlush(dpy);
    return true;
}

// A requestor that stopped asking (or went away) is no longer served, and its transfer no
// longer keeps a text we gave up in memory.
void Clipboard::dropStaleTransfers() {
    long long now = monotonicMs();
    std::vector<::Window> gone;
    transfers.remove_if([now, &gone](const Transfer& t) {
        if (now - t.lastMs <= staleTransferMs) return false;
        gone.push_back(t.requestor);
        return true;
    });
    for (::Window w : gone)
        release(w);
}

// The requestor's property changes are no longer ours to hear once none of its transfers is left.
void Clipboard::release(::Window requestor) {
    for (const Transfer& t : transfers)
        if (t.requestor == requestor) return;
    XSelectInput(conn.display(), requestor, NoEventMask);
}

} // namespace plat::x11
