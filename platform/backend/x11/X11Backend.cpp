// The backend that shows the window system on an X display: one X window per top-level window,
// its surface shown through the presenter, X events turned into the core's input.
#include "platform/backend/x11/X11Backend.h"

#include "platform/backend/x11/X11Clipboard.h"
#include "platform/backend/x11/X11Connection.h"
#include "platform/backend/x11/X11Dnd.h"
#include "platform/backend/x11/X11InputMethod.h"
#include "platform/backend/x11/X11Presenter.h"
#include "platform/draw/Surface.h"
#include "platform/window/Keysyms.h"
#include "platform/window/Text1252.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <climits>
#include <map>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {

using x11::Connection;

constexpr long windowEvents = KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                              PointerMotionMask | ExposureMask | StructureNotifyMask |
                              FocusChangeMask;

unsigned modsOf(unsigned state) {
    return (state & ShiftMask ? unsigned(Mod::Shift) : 0u) |
           (state & ControlMask ? unsigned(Mod::Control) : 0u) |
           (state & Mod1Mask ? unsigned(Mod::Alt) : 0u);
}

unsigned cursorShape(Cursor c) {
    switch (c) {
    case Cursor::Arrow:
        return XC_left_ptr;
    case Cursor::IBeam:
        return XC_xterm;
    case Cursor::Wait:
        return XC_watch;
    case Cursor::Cross:
        return XC_crosshair;
    case Cursor::UpArrow:
        return XC_sb_up_arrow;
    case Cursor::SizeWE:
        return XC_sb_h_double_arrow;
    case Cursor::SizeNS:
        return XC_sb_v_double_arrow;
    case Cursor::SizeNWSE:
        return XC_bottom_right_corner;
    case Cursor::SizeNESW:
        return XC_bottom_left_corner;
    case Cursor::SizeAll:
        return XC_fleur;
    }
    return XC_left_ptr;
}

class X11Backend : public Backend {
public:
    X11Backend() : clip(conn), primary(conn, XA_PRIMARY), dnd(conn) {}
    ~X11Backend() override;
    bool open(const char* name) {
        if (!conn.open(name && *name ? name : nullptr)) return false;
        inputMethod.open(conn.display());
        return true;
    }

    int createTopLevel(Window w, const TopLevelInfo& info) override;
    void destroyTopLevel(Window w) override;
    void setTitle(Window w, std::string_view title) override;
    void setGeometry(Window w, Rect rect) override;
    void setVisible(Window w, bool visible) override;
    void restack(Window w, Window below) override;
    void present(Window w, const Surface& surface, Rect area) override;
    void setPointer(Window w, Cursor shape) override;
    void setAcceptDrops(Window w, bool accept) override;
    void takeFocus(Window w) override;
    void beep() override;
    bool caretBlinks() const override { return true; }
    Rect screenArea() const override {
        return Rect::fromSize(0, 0, DisplayWidth(conn.display(), conn.screen()),
                              DisplayHeight(conn.display(), conn.screen()));
    }
    std::int64_t now() override { return x11::monotonicMs(); }
    int wait(std::int64_t timeoutMs, std::vector<FdWait>& fds) override;
    int setClipboardText(std::string_view text) override { return clip.set(text); }
    int clipboardText(std::string& text) override { return clip.get(text); }
    bool clipboardHasText() override { return clip.has(); }
    int setPrimaryText(std::string_view text) override { return primary.set(text); }
    int primaryText(std::string& text) override { return primary.get(text) > 0 ? 1 : 0; }
    int setClipboardUtf8(std::string_view text) override { return clip.setUtf8(text); }
    int clipboardUtf8(std::string& text) override { return clip.getUtf8(text); }
    int setPrimaryUtf8(std::string_view text) override { return primary.setUtf8(text); }
    int primaryUtf8(std::string& text) override { return primary.getUtf8(text) > 0 ? 1 : 0; }

private:
    struct Native {
        ::Window xw = 0;
        std::unique_ptr<x11::Presenter> presenter;
        Rect rect;
        bool drops = false;
        bool viewable = false;
        bool focusWhenMapped = false;
        XIC ic = nullptr; // the input method's context; null for pop-ups and without a method
        // What was presented since the last wait: shown in one piece before the loop waits.
        const Surface* pendingSurface = nullptr;
        std::vector<Rect> pending; // apart from one another, so the caret and the status bar
                                   // do not send the whole window between them
    };
    void showPending();
    Native* find(Window w);
    Window coreWindow(::Window xw) const;
    void setHints(::Window xw, const TopLevelInfo& info);
    void maximize(Window w, Native& n);
    bool windowManagerRuns();
    int dispatchQueued();
    void dispatch(XEvent& ev);
    void onKey(Window w, XKeyEvent& ev);
    void deliverText(Window w, const std::string& utf8, unsigned mods);
    void onButton(Window w, const XButtonEvent& ev);
    void onConfigure(Window w, const XConfigureEvent& ev);
    void onClientMessage(Window w, const XClientMessageEvent& ev);
    void onFocus(Window w, const XFocusChangeEvent& ev);
    void onMap(Window w, bool mapped);
    void onSelectionNotify(const XSelectionEvent& ev);

    Connection conn;
    x11::InputMethod inputMethod; // closed before the connection
    x11::Clipboard clip;
    x11::Clipboard primary; // the text selected last
    x11::DropTarget dnd;
    std::map<std::uint32_t, Native> natives;
    std::map<::Window, Window> byX;
    std::map<unsigned, ::Cursor> cursors;
};

X11Backend::~X11Backend() {
    if (!conn.display()) return;
    for (auto& [id, n] : natives) {
        n.presenter.reset();
        if (n.ic) XDestroyIC(n.ic);
        XDestroyWindow(conn.display(), n.xw);
    }
    for (auto& [shape, c] : cursors)
        XFreeCursor(conn.display(), c);
}

X11Backend::Native* X11Backend::find(Window w) {
    auto it = natives.find(w.id);
    return it == natives.end() ? nullptr : &it->second;
}

Window X11Backend::coreWindow(::Window xw) const {
    auto it = byX.find(xw);
    return it == byX.end() ? Window{} : it->second;
}

// Native windows.

int X11Backend::createTopLevel(Window w, const TopLevelInfo& info) {
    Display* dpy = conn.display();
    XSetWindowAttributes at{};
    at.background_pixmap = None; // the surface paints everything; no flash of a colour first
    at.bit_gravity = NorthWestGravity;
    at.border_pixel = 0;
    at.event_mask = windowEvents;
    at.override_redirect = info.popup ? True : False;
    at.colormap = XCreateColormap(dpy, conn.root(), conn.visual(), AllocNone);
    unsigned long mask =
        CWBackPixmap | CWBitGravity | CWBorderPixel | CWEventMask | CWOverrideRedirect | CWColormap;
    unsigned width = unsigned(std::max(1, info.rect.width()));
    unsigned height = unsigned(std::max(1, info.rect.height()));
    ::Window xw = XCreateWindow(dpy, conn.root(), info.rect.left, info.rect.top, width, height, 0,
                                conn.depth(), InputOutput, conn.visual(), mask, &at);
    if (!xw) return 0;
    Native& n = natives[w.id];
    n.xw = xw;
    n.rect = info.rect;
    if (info.maximized) maximize(w, n);
    n.presenter = std::make_unique<x11::Presenter>(conn, xw);
    byX[xw] = w;
    if (!info.popup) {
        long mask = windowEvents;
        n.ic = inputMethod.createContext(xw, mask);
        if (mask != windowEvents) XSelectInput(dpy, xw, mask);
    }
    setHints(xw, info);
    setTitle(w, info.title);
    if (info.visible) setVisible(w, true);
    XFlush(dpy);
    return 1;
}

// What the window manager needs: the close box as a message, the place we chose, whether the
// window takes the keyboard, and for dialogs and menus their owner and kind.
void X11Backend::setHints(::Window xw, const TopLevelInfo& info) {
    Display* dpy = conn.display();
    const x11::Atoms& a = conn.atoms();
    Atom protocols[] = {a.wmDeleteWindow};
    XSetWMProtocols(dpy, xw, protocols, 1);
    XSizeHints size{};
    size.flags = USPosition | USSize;
    XSetWMNormalHints(dpy, xw, &size);
    XWMHints wm{};
    wm.flags = InputHint | StateHint;
    wm.input = info.popup ? False : True;
    wm.initial_state = NormalState;
    XSetWMHints(dpy, xw, &wm);
    XClassHint cls{const_cast<char*>("tavo"), const_cast<char*>("Tavo")};
    XSetClassHint(dpy, xw, &cls);
    long pid = long(getpid());
    XChangeProperty(dpy, xw, a.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
    if (Native* owner = find(info.owner)) XSetTransientForHint(dpy, xw, owner->xw);
    if (info.dialog || info.popup) {
        long type = long(info.popup ? a.netWmTypeMenu : a.netWmTypeDialog);
        XChangeProperty(dpy, xw, a.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&type), 1);
    }
    // Dialogs draw their own caption and close box, so the window manager adds none.
    if (info.dialog) {
        long hints[5] = {2 /* decorations given */, 0, 0 /* none */, 0, 0};
        XChangeProperty(dpy, xw, a.motifWmHints, a.motifWmHints, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(hints), 5);
    }
}

// A window manager that follows the extended hints maximizes the window when it maps it;
// without one the window takes the screen's size itself.
void X11Backend::maximize(Window w, Native& n) {
    Display* dpy = conn.display();
    const x11::Atoms& a = conn.atoms();
    if (windowManagerRuns()) {
        Atom states[] = {a.netWmStateMaxVert, a.netWmStateMaxHorz};
        XChangeProperty(dpy, n.xw, a.netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(states), 2);
        return;
    }
    Rect screen =
        Rect::fromSize(0, 0, DisplayWidth(dpy, conn.screen()), DisplayHeight(dpy, conn.screen()));
    XMoveResizeWindow(dpy, n.xw, 0, 0, unsigned(screen.width()), unsigned(screen.height()));
    n.rect = screen;
    deliverConfigure(w, screen);
}

// A compliant window manager names its check window on the root, and the window names itself.
bool X11Backend::windowManagerRuns() {
    Display* dpy = conn.display();
    Atom check = conn.atoms().netSupportingWmCheck;
    auto read = [&](::Window from, ::Window& out) {
        Atom type;
        int format;
        unsigned long n = 0, after;
        unsigned char* data = nullptr;
        bool ok = XGetWindowProperty(dpy, from, check, 0, 1, False, XA_WINDOW, &type, &format, &n,
                                     &after, &data) == Success &&
                  data && n == 1 && format == 32;
        if (ok) out = ::Window(*reinterpret_cast<unsigned long*>(data));
        if (data) XFree(data);
        return ok;
    };
    ::Window wm = 0, self = 0;
    return read(conn.root(), wm) && read(wm, self) && self == wm;
}

void X11Backend::destroyTopLevel(Window w) {
    Native* n = find(w);
    if (!n) return;
    n->presenter.reset();
    if (n->ic) XDestroyIC(n->ic);
    XDestroyWindow(conn.display(), n->xw);
    XFlush(conn.display());
    byX.erase(n->xw);
    natives.erase(w.id);
}

// The title goes out twice: as UTF-8 for window managers that read _NET_WM_NAME, and as
// Latin-1 in WM_NAME for the others.
void X11Backend::setTitle(Window w, std::string_view title) {
    Native* n = find(w);
    if (!n) return;
    Display* dpy = conn.display();
    std::string utf8 = utf8FromCp1252(std::string(title));
    XChangeProperty(dpy, n->xw, conn.atoms().netWmName, conn.atoms().utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
    std::string latin1 = latin1FromCp1252(std::string(title));
    XChangeProperty(dpy, n->xw, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), int(latin1.size()));
    XFlush(dpy);
}

// The rectangle we know is what the core asked for or what the server last told; a request
// for it again changes nothing, so a configure from the server never comes back as a request.
void X11Backend::setGeometry(Window w, Rect rect) {
    Native* n = find(w);
    if (!n || rect == n->rect) return;
    n->rect = rect;
    XMoveResizeWindow(conn.display(), n->xw, rect.left, rect.top,
                      unsigned(std::max(1, rect.width())), unsigned(std::max(1, rect.height())));
    XFlush(conn.display());
}

void X11Backend::setVisible(Window w, bool visible) {
    Native* n = find(w);
    if (!n) return;
    if (visible) {
        XMapRaised(conn.display(), n->xw);
    } else {
        n->focusWhenMapped = false;
        XUnmapWindow(conn.display(), n->xw);
    }
    XFlush(conn.display());
}

// Under a window manager our windows are not siblings any more, so the request goes through
// XReconfigureWMWindow, which asks the manager when the server refuses.
void X11Backend::restack(Window w, Window below) {
    Native* n = find(w);
    if (!n) return;
    XWindowChanges ch{};
    unsigned mask = CWStackMode;
    ch.stack_mode = Below;
    if (Native* b = find(below)) {
        ch.sibling = b->xw;
        ch.stack_mode = Above;
        mask |= CWSibling;
    }
    XReconfigureWMWindow(conn.display(), n->xw, conn.screen(), mask, &ch);
    XFlush(conn.display());
}

// Every change of a turn of the loop (a typed key draws a line, moves the caret and writes the
// status bar) reaches the server together, with one wait for it, when the loop goes to wait.
void X11Backend::present(Window w, const Surface& surface, Rect area) {
    Native* n = find(w);
    if (!n || surface.empty() || area.empty()) return;
    n->pendingSurface = &surface;
    constexpr size_t most = 8;
    for (auto it = n->pending.begin(); it != n->pending.end();)
        if (!it->intersect(area).empty()) {
            area = area.unite(*it);
            it = n->pending.erase(it);
        } else {
            ++it;
        }
    if (n->pending.size() >= most) {
        for (const Rect& r : n->pending)
            area = area.unite(r);
        n->pending.clear();
    }
    n->pending.push_back(area);
}

void X11Backend::showPending() {
    for (auto& [id, n] : natives) {
        if (n.pending.empty() || !n.pendingSurface) continue;
        const Surface& s = *n.pendingSurface;
        x11::Pixels px{s.data(), s.width(), s.height(), s.stride()};
        std::vector<Rect> parts;
        parts.swap(n.pending);
        n.pendingSurface = nullptr;
        n.presenter->show(px, parts);
    }
}

void X11Backend::setPointer(Window w, Cursor shape) {
    Native* n = find(w);
    if (!n) return;
    unsigned glyph = cursorShape(shape);
    auto it = cursors.find(glyph);
    if (it == cursors.end())
        it = cursors.emplace(glyph, XCreateFontCursor(conn.display(), glyph)).first;
    XDefineCursor(conn.display(), n->xw, it->second);
    XFlush(conn.display());
}

void X11Backend::setAcceptDrops(Window w, bool accept) {
    Native* n = find(w);
    if (!n) return;
    n->drops = accept;
    dnd.setAware(n->xw, accept);
    XFlush(conn.display());
}

// Focus can only go to a window on the screen; one that is still being mapped gets it when
// the server says it is there.
void X11Backend::takeFocus(Window w) {
    Native* n = find(w);
    if (!n) return;
    if (!n->viewable) {
        n->focusWhenMapped = true;
        return;
    }
    XSetInputFocus(conn.display(), n->xw, RevertToParent, conn.lastTime());
    XFlush(conn.display());
}

void X11Backend::onMap(Window w, bool mapped) {
    Native* n = find(w);
    if (!n) return;
    n->viewable = mapped;
    if (!mapped || !n->focusWhenMapped) return;
    n->focusWhenMapped = false;
    takeFocus(w);
}

void X11Backend::beep() {
    XBell(conn.display(), 0);
    XFlush(conn.display());
}

// Waiting and events.

int X11Backend::wait(std::int64_t timeoutMs, std::vector<FdWait>& fds) {
    showPending();
    int handled = dispatchQueued();
    std::vector<pollfd> polls;
    polls.push_back({conn.fd(), POLLIN, 0});
    for (FdWait& f : fds) {
        f.ready = false;
        polls.push_back({f.fd, POLLIN, 0});
    }
    int timeout = handled > 0     ? 0
                  : timeoutMs < 0 ? -1
                                  : int(std::min<std::int64_t>(timeoutMs, INT_MAX));
    if (poll(polls.data(), polls.size(), timeout) > 0) {
        for (size_t i = 0; i < fds.size(); ++i)
            fds[i].ready = polls[i + 1].revents != 0;
        if (polls[0].revents) dispatchQueued();
    }
    return 1;
}

int X11Backend::dispatchQueued() {
    Display* dpy = conn.display();
    int count = 0;
    while (XPending(dpy) > 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        ++count;
        // A key that starts or goes on with a compose sequence is the input method's.
        if (XFilterEvent(&ev, None)) continue;
        dispatch(ev);
    }
    return count;
}

void X11Backend::dispatch(XEvent& ev) {
    if (ev.xany.window == conn.helper()) {
        for (x11::Clipboard* c : {&clip, &primary}) {
            if (ev.type == SelectionRequest) c->onRequest(ev.xselectionrequest);
            if (ev.type == SelectionClear) c->onClear(ev.xselectionclear);
        }
        return;
    }
    if (ev.type == PropertyNotify &&
        (clip.onProperty(ev.xproperty) || primary.onProperty(ev.xproperty)))
        return;
    if (ev.type == MappingNotify) {
        XRefreshKeyboardMapping(&ev.xmapping);
        return;
    }
    Window w = coreWindow(ev.xany.window);
    if (!w) return;
    switch (ev.type) {
    case KeyPress:
        onKey(w, ev.xkey);
        break;
    case ButtonPress:
    case ButtonRelease:
        onButton(w, ev.xbutton);
        break;
    case MotionNotify: {
        // Of the moves queued right behind this one only the last position matters; a press or
        // release between moves keeps every move on its side of it, so a drag read in one batch
        // still reaches the window between its press and its release.
        Display* dpy = conn.display();
        XEvent next;
        while (XEventsQueued(dpy, QueuedAlready) > 0) {
            XPeekEvent(dpy, &next);
            if (next.type != MotionNotify || next.xany.window != ev.xany.window) break;
            XNextEvent(dpy, &ev);
        }
        conn.noteTime(ev.xmotion.time);
        deliverMouseMove(w, {ev.xmotion.x, ev.xmotion.y}, modsOf(ev.xmotion.state));
        break;
    }
    case Expose:
        deliverExpose(
            w, Rect::fromSize(ev.xexpose.x, ev.xexpose.y, ev.xexpose.width, ev.xexpose.height));
        break;
    case ConfigureNotify:
        onConfigure(w, ev.xconfigure);
        break;
    case FocusIn:
    case FocusOut:
        onFocus(w, ev.xfocus);
        break;
    case MapNotify:
    case UnmapNotify:
        onMap(w, ev.type == MapNotify);
        break;
    case ClientMessage:
        onClientMessage(w, ev.xclient);
        break;
    case SelectionNotify:
        onSelectionNotify(ev.xselection);
        break;
    default:
        break;
    }
}

void X11Backend::onKey(Window w, XKeyEvent& ev) {
    conn.noteTime(ev.time);
    unsigned mods = modsOf(ev.state);
    KeySym keysym = NoSymbol;
    Native* n = find(w);
    if (n && n->ic) {
        std::string text;
        if (!x11::InputMethod::lookup(n->ic, ev, text, keysym)) return;
        // Characters the method made without naming a key: a finished compose sequence.
        if (keysym == NoSymbol) return deliverText(w, text, mods);
    } else {
        char text[32];
        XLookupString(&ev, text, sizeof text, &keysym, nullptr);
    }
    KeyInput k = translateKey(keysym, mods);
    if (k.kind != KeyInput::Dropped) deliverKey(w, k.code, k.mods, k.kind == KeyInput::Typed);
}

// Each character typed as its Windows-1252 code, or as a Unicode one when the code page has
// none; the text it goes into decides how it is stored.
void X11Backend::deliverText(Window w, const std::string& utf8, unsigned mods) {
    for (int code : typedCharCodes(utf8))
        deliverKey(w, unsigned(code), mods & unsigned(Mod::Shift), true);
}

// Buttons 4 and 5 are the wheel, one notch a press.
void X11Backend::onButton(Window w, const XButtonEvent& ev) {
    conn.noteTime(ev.time);
    Point p{ev.x, ev.y};
    unsigned mods = modsOf(ev.state);
    if (ev.button >= 1 && ev.button <= 3) {
        deliverButton(w, p, int(ev.button), ev.type == ButtonPress, mods);
    } else if ((ev.button == 4 || ev.button == 5) && ev.type == ButtonPress) {
        deliverWheel(w, p, ev.button == 4 ? 120 : -120, mods);
    }
}

// A configure the window manager sends itself gives the place on the screen; a real one gives
// it relative to the manager's frame, so the place is asked of the server.
void X11Backend::onConfigure(Window w, const XConfigureEvent& ev) {
    Native* n = find(w);
    if (!n) return;
    int x = ev.x, y = ev.y;
    if (!ev.send_event) {
        ::Window child = 0;
        XTranslateCoordinates(conn.display(), n->xw, conn.root(), 0, 0, &x, &y, &child);
    }
    Rect r = Rect::fromSize(x, y, ev.width, ev.height);
    if (r == n->rect) return;
    n->rect = r;
    deliverConfigure(w, r);
}

// Focus that moves because of a grab (a window manager's key binding, an open menu elsewhere)
// is not a change of the active window.
void X11Backend::onFocus(Window w, const XFocusChangeEvent& ev) {
    if (Native* n = find(w); n && n->ic) {
        if (ev.type == FocusIn)
            XSetICFocus(n->ic);
        else
            XUnsetICFocus(n->ic);
    }
    if (ev.mode == NotifyGrab || ev.mode == NotifyUngrab || ev.detail == NotifyInferior) return;
    deliverFocus(w, ev.type == FocusIn);
}

void X11Backend::onClientMessage(Window w, const XClientMessageEvent& ev) {
    const x11::Atoms& a = conn.atoms();
    if (ev.message_type == a.wmProtocols && ev.format == 32 &&
        Atom(ev.data.l[0]) == a.wmDeleteWindow) {
        conn.noteTime(Time(ev.data.l[1]));
        deliverClose(w);
        return;
    }
    Native* n = find(w);
    dnd.onClientMessage(ev, n && n->drops);
}

void X11Backend::onSelectionNotify(const XSelectionEvent& ev) {
    x11::Drop drop;
    if (!dnd.onSelectionNotify(ev, drop) || drop.files.empty()) return;
    Window w = coreWindow(drop.window);
    if (w) deliverDrop(w, {drop.x, drop.y}, std::move(drop.files));
}

} // namespace

std::unique_ptr<Backend> makeX11Backend(const char* displayName) {
    auto b = std::make_unique<X11Backend>();
    if (!b->open(displayName)) return nullptr;
    return b;
}

} // namespace plat
