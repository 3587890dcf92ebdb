// The connection to the X server that every part of the X11 backend shares, with its atoms.
#include "platform/backend/x11/X11Connection.h"

#include <bit>

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <algorithm>
#include <ctime>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace plat::x11 {

namespace {

// Shared by the whole process, so trapErrorsBegin and trapErrorsEnd pairs must not nest: an inner
// begin would zero the errors the outer pair has gathered.
int errorCount = 0;

// Stands in for Xlib's default handler, which prints the error and exits the program. Xlib ignores
// the value returned here.
int recordError(Display*, XErrorEvent*) {
    ++errorCount;
    return 0;
}

// Whether the server shows 24-bit TrueColor as 32-bit words in our byte order, so that
// surface rows can be sent as they are.
bool pixelsMatch(Display* dpy, const XVisualInfo& vi) {
    if (vi.red_mask != 0xFF0000 || vi.green_mask != 0xFF00 || vi.blue_mask != 0xFF) return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(dpy, &count);
    bool ok = false;
    // Depth and storage size differ: 24-bit pixels may be packed in 24 bits or padded to 32, and
    // only the padded form matches our rows. A depth missing from the list leaves the answer
    // false.
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == vi.depth) ok = formats[i].bits_per_pixel == 32;
    if (formats) XFree(formats);
    return ok;
}

} // namespace

// The round trip brings in errors of earlier requests before the count is zeroed, so they are not
// blamed on the requests that follow.
void trapErrorsBegin(Display* dpy) {
    XSync(dpy, False);
    errorCount = 0;
}

// Errors arrive asynchronously; without this second round trip a failed request could still look
// successful here.
bool trapErrorsEnd(Display* dpy) {
    XSync(dpy, False);
    return errorCount == 0;
}

long long monotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

bool waitForInput(Display* dpy, long long deadline) {
    // Requests still in the output buffer must go out first, or we could sleep waiting for the
    // answer to something the server never received.
    XFlush(dpy);
    // Events that Xlib has already read no longer make the socket readable, so poll alone would
    // miss them. Queued input counts even when the deadline has passed.
    if (XEventsQueued(dpy, QueuedAfterReading) > 0) return true;
    long long left = deadline - monotonicMs();
    if (left <= 0) return false;
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    return poll(&p, 1, int(std::min(left, 1000000LL))) > 0;
}

size_t maxPropertyBytes(Display* dpy) {
    // Gives 0 when the server lacks big requests, and then the ordinary limit applies. Both are in
    // 4-byte units: 65535 units give 262140 - 64 = 262076 bytes.
    long units = XExtendedMaxRequestSize(dpy);
    if (units <= 0) units = XMaxRequestSize(dpy);
    // The request's own header takes 24 bytes; a little more is kept free.
    return size_t(units) * 4 - 64;
}

Connection::~Connection() {
    close();
}

bool Connection::open(const char* name) {
    close();
    dpy = XOpenDisplay(name);
    if (!dpy) return false;
    XSetErrorHandler(recordError);
    scr = DefaultScreen(dpy);
    rootWindow = RootWindow(dpy, scr);
    XVisualInfo vi;
    // On this failure the helper window does not exist yet, so close() only has the display to
    // give up.
    if (!XMatchVisualInfo(dpy, scr, 24, TrueColor, &vi) || !pixelsMatch(dpy, vi)) {
        close();
        return false;
    }
    vis = vi.visual;
    visDepth = vi.depth;
    internAtoms();
    shmUsable = checkShm();
    helperWindow = XCreateSimpleWindow(dpy, rootWindow, -10, -10, 1, 1, 0, 0, 0);
    // Without this mask the server sends no PropertyNotify for the helper, the event that
    // announces each piece of an incremental selection transfer.
    XSelectInput(dpy, helperWindow, PropertyChangeMask);
    return true;
}

void Connection::close() {
    // Makes a repeated close harmless, which open() and the destructor rely on.
    if (!dpy) return;
    if (helperWindow) XDestroyWindow(dpy, helperWindow);
    helperWindow = 0;
    XCloseDisplay(dpy);
    dpy = nullptr;
    shmUsable = false;
}

void Connection::internAtoms() {
    struct Named {
        const char* name;
        // A pointer to member ties each name to its field, so the order of the rows need not
        // follow the order of the struct.
        Atom Atoms::*slot;
    };
    static const Named table[] = {
        {"WM_PROTOCOLS", &Atoms::wmProtocols},
        {"WM_DELETE_WINDOW", &Atoms::wmDeleteWindow},
        {"WM_TRANSIENT_FOR", &Atoms::wmTransientFor},
        {"_NET_WM_NAME", &Atoms::netWmName},
        {"_NET_WM_WINDOW_TYPE", &Atoms::netWmWindowType},
        {"_NET_WM_WINDOW_TYPE_DIALOG", &Atoms::netWmTypeDialog},
        {"_MOTIF_WM_HINTS", &Atoms::motifWmHints},
        {"_NET_WM_WINDOW_TYPE_POPUP_MENU", &Atoms::netWmTypeMenu},
        {"_NET_WM_PID", &Atoms::netWmPid},
        {"UTF8_STRING", &Atoms::utf8String},
        {"CLIPBOARD", &Atoms::clipboard},
        {"TARGETS", &Atoms::targets},
        {"TEXT", &Atoms::text},
        {"INCR", &Atoms::incr},
        {"MULTIPLE", &Atoms::multiple},
        {"TIMESTAMP", &Atoms::timestamp},
        {"PLAT_SELECTION", &Atoms::property},
        {"XdndAware", &Atoms::xdndAware},
        {"XdndEnter", &Atoms::xdndEnter},
        {"XdndPosition", &Atoms::xdndPosition},
        {"XdndStatus", &Atoms::xdndStatus},
        {"XdndLeave", &Atoms::xdndLeave},
        {"XdndDrop", &Atoms::xdndDrop},
        {"XdndFinished", &Atoms::xdndFinished},
        {"XdndSelection", &Atoms::xdndSelection},
        {"XdndTypeList", &Atoms::xdndTypeList},
        {"XdndActionCopy", &Atoms::xdndActionCopy},
        {"text/uri-list", &Atoms::uriList},
        {"PLAT_DROP", &Atoms::dropProperty},
        {"_NET_WM_STATE", &Atoms::netWmState},
        {"_NET_WM_STATE_MAXIMIZED_VERT", &Atoms::netWmStateMaxVert},
        {"_NET_WM_STATE_MAXIMIZED_HORZ", &Atoms::netWmStateMaxHorz},
        {"_NET_SUPPORTING_WM_CHECK", &Atoms::netSupportingWmCheck},
    };
    constexpr int count = sizeof table / sizeof table[0];
    // Compares only the counts, so a new field in Atoms needs exactly one row of its own here.
    static_assert(count * sizeof(Atom) == sizeof(Atoms), "every atom has a name");
    char* names[count];
    for (int i = 0; i < count; ++i)
        names[i] = const_cast<char*>(table[i].name);
    Atom got[count];
    // Asks for the whole table in one round trip. False means that names unknown to the server are
    // created rather than returned as None.
    XInternAtoms(dpy, names, count, False, got);
    for (int i = 0; i < count; ++i)
        atomSet.*(table[i].slot) = got[i];
}

// MIT-SHM needs the extension, our byte order on the server, and a server that can attach our
// segments (a remote one cannot); a small segment is tried once to find out.
bool Connection::checkShm() {
    // Xlib does not swap bytes in shared images, so the server has to read them in our order.
    int ours = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    if (!XShmQueryExtension(dpy) || ImageByteOrder(dpy) != ours) return false;
    XShmSegmentInfo seg{};
    seg.shmid = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
    if (seg.shmid < 0) return false;
    seg.shmaddr = static_cast<char*>(shmat(seg.shmid, nullptr, 0));
    // shmat reports failure as -1, not as null.
    bool ok = seg.shmaddr != reinterpret_cast<char*>(-1);
    if (ok) {
        trapErrorsBegin(dpy);
        // XShmAttach returning true only means the request was sent; a server that cannot reach
        // the segment refuses with an X error, which the trap catches.
        ok = XShmAttach(dpy, &seg) && trapErrorsEnd(dpy);
        if (ok) XShmDetach(dpy, &seg);
        // The server must have handled the detach before our own mapping goes.
        XSync(dpy, False);
        shmdt(seg.shmaddr);
    }
    // A System V segment outlives its process unless removed, so this runs whether or not the
    // attach worked.
    shmctl(seg.shmid, IPC_RMID, nullptr);
    return ok;
}

} // namespace plat::x11
