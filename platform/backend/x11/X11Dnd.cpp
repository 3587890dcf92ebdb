// Files dropped onto our windows by other programs, through the XDND protocol.
#include "platform/backend/x11/X11Dnd.h"

#include "platform/window/Text1252.h"

#include <X11/Xatom.h>

namespace plat::x11 {

namespace {

constexpr long xdndVersion = 5;

} // namespace

void DropTarget::setAware(::Window w, bool aware) {
    Display* dpy = conn.display();
    if (!aware) {
        XDeleteProperty(dpy, w, conn.atoms().xdndAware);
        return;
    }
    // Xlib takes format 32 data as an array of long, even where long has 64 bits, so an int here
    // would be read past its end.
    long version = xdndVersion;
    XChangeProperty(dpy, w, conn.atoms().xdndAware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&version), 1);
}

// Only the enter message sets source and target; the later ones are matched against that source.
// The accepts argument matters for position messages alone, because a drop goes by the answer last
// given to a position.
bool DropTarget::onClientMessage(const XClientMessageEvent& ev, bool accepts) {
    const Atoms& a = conn.atoms();
    if (ev.format != 32) return false;
    if (ev.message_type == a.xdndEnter) {
        target = ev.window;
        enter(ev);
    } else if (ev.message_type == a.xdndPosition) {
        position(ev, accepts);
    } else if (ev.message_type == a.xdndLeave) {
        // Once a drop is being converted a leave is ignored, since a reset would make
        // onSelectionNotify turn away the list when it arrives.
        if (::Window(ev.data.l[0]) == source && !converting) reset();
    } else if (ev.message_type == a.xdndDrop) {
        drop(ev);
    } else {
        return false;
    }
    return true;
}

// The source lists up to three types in the message, or all of them in a property of its window.
void DropTarget::enter(const XClientMessageEvent& ev) {
    source = ::Window(ev.data.l[0]);
    converting = accepted = offersFiles = false;
    // The version is in the top byte: 0x05000000 gives 5. For an older source offersFiles stays
    // false, so its positions are refused.
    if ((ev.data.l[1] >> 24) < 3) return; // versions before 3 send other messages
    Atom uri = conn.atoms().uriList;
    // Bit 0 is set when the source has more than three types. Otherwise they are in items 2 to 4,
    // where unused ones are None and match nothing.
    if (!(ev.data.l[1] & 1)) {
        for (int i = 2; i < 5; ++i)
            offersFiles = offersFiles || Atom(ev.data.l[i]) == uri;
        return;
    }
    Display* dpy = conn.display();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The source window belongs to another program and may be gone by now; the read then fails and
    // no files count as offered.
    trapErrorsBegin(dpy);
    int got = XGetWindowProperty(dpy, source, conn.atoms().xdndTypeList, 0, 1024, False, XA_ATOM,
                                 &type, &format, &count, &after, &data);
    bool fine = trapErrorsEnd(dpy) && got == Success;
    if (fine && data && format == 32) {
        // Format 32 data comes back as longs, whatever their size.
        const long* atoms = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            offersFiles = offersFiles || Atom(atoms[i]) == uri;
    }
    if (data) XFree(data);
}

void DropTarget::position(const XClientMessageEvent& ev, bool accepts) {
    if (::Window(ev.data.l[0]) != source) return;
    // One item packs both root coordinates: 0x012C00C8 is x 300, y 200. They are kept because the
    // drop message carries no position.
    rootX = int((ev.data.l[2] >> 16) & 0xFFFF);
    rootY = int(ev.data.l[2] & 0xFFFF);
    conn.noteTime(Time(ev.data.l[3]));
    accepted = accepts && offersFiles;
    // An empty rectangle asks the source for a position message at every move.
    reply(conn.atoms().xdndStatus, accepted ? 1 : 0, 0, 0,
          long(accepted ? conn.atoms().xdndActionCopy : None));
}

// The list is converted into a property of the target window, so a paste waiting on the
// helper window can never take its answer.
void DropTarget::drop(const XClientMessageEvent& ev) {
    if (::Window(ev.data.l[0]) != source) return;
    // A refused drop is still answered with a finished message, so that the source need not wait
    // for one.
    if (!accepted) {
        reply(conn.atoms().xdndFinished, 0, None, 0, 0);
        reset();
        return;
    }
    converting = true;
    // The conversion carries the drop's own time, so the source can tell which drag it belongs to.
    Time when = Time(ev.data.l[2]);
    conn.noteTime(when);
    XConvertSelection(conn.display(), conn.atoms().xdndSelection, conn.atoms().uriList,
                      conn.atoms().dropProperty, target, when);
    XFlush(conn.display());
}

bool DropTarget::onSelectionNotify(const XSelectionEvent& ev, Drop& out) {
    // Other selection answers return false and leave the drag state as it was.
    if (!converting || ev.requestor != target || ev.selection != conn.atoms().xdndSelection)
        return false;
    Display* dpy = conn.display();
    out = Drop{};
    out.window = target;
    ::Window child = 0;
    XTranslateCoordinates(dpy, conn.root(), target, rootX, rootY, &out.x, &out.y, &child);
    // None means the source could not convert the list; files then stays empty and the source is
    // told that the drop failed.
    if (ev.property != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The length is in 4-byte units, so up to 16 MiB is read. True deletes the property once
        // it has been read to its end.
        if (XGetWindowProperty(dpy, target, ev.property, 0, 1 << 22, True, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            data && format == 8)
            out.files = pathsFromUriList(std::string(reinterpret_cast<char*>(data), count));
        if (data) XFree(data);
    }
    bool took = !out.files.empty();
    // Must come before reset(), which clears the source and target that reply() uses.
    reply(conn.atoms().xdndFinished, took ? 1 : 0, long(took ? conn.atoms().xdndActionCopy : None),
          0, 0);
    reset();
    return true;
}

void DropTarget::reply(Atom type, long l1, long l2, long l3, long l4) {
    XClientMessageEvent m{};
    m.type = ClientMessage;
    m.display = conn.display();
    m.window = source;
    m.message_type = type;
    m.format = 32;
    m.data.l[0] = long(target);
    m.data.l[1] = l1;
    m.data.l[2] = l2;
    m.data.l[3] = l3;
    m.data.l[4] = l4;
    // With an empty event mask the message goes to the client that created the source window.
    XSendEvent(conn.display(), source, False, NoEventMask, reinterpret_cast<XEvent*>(&m));
    XFlush(conn.display());
}

// With source at 0, late messages from the finished drag no longer match and are passed over until
// the next enter.
void DropTarget::reset() {
    source = target = 0;
    offersFiles = accepted = converting = false;
}

} // namespace plat::x11
