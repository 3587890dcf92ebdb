// The default handling of MDI frame and child messages: the pointer on a child's frame
// (activating, moving, sizing, the caption buttons), system commands, and the MDI keys.
#include "platform/mdi/MdiInternal.h"
#include "platform/menu/MenuBar.h"
#include "platform/window/Keys.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <cstdlib>

namespace plat {
namespace mdiimpl {

namespace {

// A press on a child's frame, followed until the button comes up: a move, a resize, or a
// caption button held down.
struct Drag {
    Window child;
    MdiHit hit = MdiHit::Nowhere;
    // This is a screen point, so it can be compared with later pointer positions whichever window
    // reports them.
    Point start;
    Rect startRect;
    bool over = true; // the pointer is still over the button that was pressed
};

// There is one drag at a time for all clients. An empty child means that none is running, which is
// the test dragFilter starts with.
Drag& drag() {
    static Drag d;
    return d;
}

bool isButton(MdiHit h) {
    return h == MdiHit::MinButton || h == MdiHit::MaxButton || h == MdiHit::CloseButton;
}

// Finds the outer corner of a window by stepping back from its client origin. If the client area
// starts at screen (104, 123) and lies at (4, 23) inside the window, the outer corner is (100,
// 100).
Point outerScreen(Window w) {
    Point c = clientToScreen(w, {0, 0});
    Rect inner = clientRectIn(w);
    return {c.x - inner.left, c.y - inner.top};
}

// Non-client messages carry points counted from the window's outer corner, the others from its
// client area. Both end up as screen points here, so a drag can mix them freely.
Point screenOf(const Message& m) {
    bool nc = m.id == Msg::NcMouseMove || m.id == Msg::NcButtonDown || m.id == Msg::NcButtonUp;
    if (!nc) return clientToScreen(m.window, m.pt);
    Point o = outerScreen(m.window);
    return {o.x + m.pt.x, o.y + m.pt.y};
}

// What a caption button does in the state the child is in.
long buttonCommand(MdiHit hit, MdiShow show) {
    if (hit == MdiHit::CloseButton) return MdiCommand::Close;
    if (hit == MdiHit::MinButton)
        return show == MdiShow::Minimized ? MdiCommand::Restore : MdiCommand::Minimize;
    // Only the maximized state turns this button into a restore; on a minimized child it still
    // maximizes.
    return show == MdiShow::Maximized ? MdiCommand::Restore : MdiCommand::Maximize;
}

// The point counts from the child's outer corner, so a caller holding a screen point must subtract
// outerScreen(child) first.
MdiHit hitOf(Window child, Point outerPoint) {
    Rect r = windowRect(child);
    return mdiHitTest(mdiMetrics(), r.width(), r.height(), mdiShowState(child), outerPoint);
}

// The last press on a caption, for telling a double-click: a second press on the same child
// within half a second and 4 pixels. A press that moved or sized the child does not count.
struct LastPress {
    Window child;
    std::int64_t at = 0;
    Point p;
};

LastPress& lastPress() {
    static LastPress l;
    return l;
}

// Call this once for a press, since it also records the press for the next call.
bool doubleClick(Window child, Point sp) {
    LastPress& l = lastPress();
    std::int64_t now = nowMs();
    bool twice = l.child == child && now - l.at <= 500 && std::abs(sp.x - l.p.x) <= 4 &&
                 std::abs(sp.y - l.p.y) <= 4;
    // A recognized pair clears the record, so a third quick press starts a new pair. With presses
    // at 1000, 1400 and 1700 ms on one spot, the second is a double-click and the third is not.
    l = twice ? LastPress{} : LastPress{child, now, sp};
    return twice;
}

void endDrag(const Message& m, bool cancel) {
    Drag d = drag();
    // The shared drag is emptied before anything else is called, so messages sent from here on no
    // longer find a drag running. The work below uses the copy.
    drag() = {};
    releaseCapture();
    if (!isWindow(d.child)) return;
    // This comparison must come before a cancelled drag is moved back. Afterwards the rectangles
    // would match again and the press could still count towards a double-click.
    if (windowRect(d.child) != d.startRect) lastPress() = {};
    if (cancel && !isButton(d.hit)) moveWindow(d.child, d.startRect);
    invalidateFrame(d.child);
    if (cancel || !isButton(d.hit)) return;
    Point o = outerScreen(d.child), sp = screenOf(m);
    // A button acts only when it is released over itself, so the hit test is made again at the
    // point of release. Its state is read now too, since that decides between restoring and
    // minimizing or maximizing.
    if (hitOf(d.child, {sp.x - o.x, sp.y - o.y}) == d.hit)
        sendMessage({.window = d.child,
                     .id = MdiMsg::SysCommand,
                     .a = buttonCommand(d.hit, mdiShowState(d.child))});
}

// While a frame drag runs, the pointer and Esc belong to it whatever window they come to.
bool dragFilter(const Message& m) {
    // This is a reference to the shared drag, not a copy: the new value of over must be there when
    // the frame is next painted.
    Drag& d = drag();
    if (!d.child) return false;
    if (m.id == Msg::Char && m.a == Key::Esc) {
        endDrag(m, true);
        return true;
    }
    bool up = m.id == Msg::ButtonUp || m.id == Msg::NcButtonUp;
    bool move = m.id == Msg::MouseMove || m.id == Msg::NcMouseMove;
    if (up && m.a == 1)
        endDrag(m, false);
    else if (move && isButton(d.hit)) {
        Point o = outerScreen(d.child), sp = screenOf(m);
        bool over = hitOf(d.child, {sp.x - o.x, sp.y - o.y}) == d.hit;
        // The frame is repainted only when the pointer crosses the button's edge, not at each
        // movement. The painting in mdiChildDefProc reads over to draw the button up or down.
        if (over != d.over) invalidateFrame(d.child);
        d.over = over;
    } else if (move) {
        Point sp = screenOf(m);
        // The rectangle is worked out from the one at the start and the whole distance moved, so
        // steps do not add up errors. A drag begun at (100, 50) with the pointer now at (130, 45)
        // passes 30 and -5.
        moveWindow(d.child, mdiDragRect(mdiMetrics(), d.hit, d.startRect, sp.x - d.start.x,
                                        sp.y - d.start.y));
    }
    // Presses and releases of other buttons are swallowed as well, so they reach no window during
    // a drag. Only the release of button 1 ends it.
    return up || move || m.id == Msg::ButtonDown || m.id == Msg::NcButtonDown;
}

void startDrag(Window child, MdiHit hit, const Message& m) {
    // The static makes the filter register once, at the first drag. It then stays in place and
    // lets messages through while no drag runs.
    static unsigned filter = addMessageFilter(dragFilter);
    (void)filter;
    drag() = {child, hit, screenOf(m), windowRect(child), true};
    setCapture(child);
    if (isButton(hit)) invalidateFrame(child);
}

long frameButtonDown(const Message& m) {
    Window child = m.window;
    // A press with any button activates the child; only button 1 goes on to the caption and border
    // actions.
    if (mdiActiveChild(parentOf(child)) != child) mdiActivate(child);
    // Activation can run other handlers, so the child is checked again before its state is read.
    if (m.a != 1 || !isWindow(child)) return 0;
    MdiShow show = mdiShowState(child);
    MdiHit hit = hitOf(child, m.pt);
    // The caption test comes first so that presses on the border or the buttons are never recorded
    // as half of a double-click.
    if (hit == MdiHit::Caption && doubleClick(child, screenOf(m))) {
        long cmd = show == MdiShow::Normal ? MdiCommand::Maximize : MdiCommand::Restore;
        sendMessage({.window = child, .id = MdiMsg::SysCommand, .a = cmd});
        return 0;
    }
    bool movable = show != MdiShow::Maximized;
    // A maximized child cannot be moved or sized, yet its caption buttons still answer.
    if (isButton(hit) ||
        (movable && hit != MdiHit::SysMenu && hit != MdiHit::Client && hit != MdiHit::Nowhere))
        startDrag(child, hit, m);
    return 0;
}

long sysCommand(Window child, long cmd) {
    Window client = parentOf(child);
    switch (cmd) {
    case MdiCommand::Minimize:
        return mdiMinimize(child);
    case MdiCommand::Maximize:
        return mdiMaximize(child);
    case MdiCommand::Restore:
        return mdiRestore(child);
    case MdiCommand::Close:
        return closeWindow(child);
    case MdiCommand::Next:
        return mdiNext(client, false);
    case MdiCommand::Previous:
        return mdiNext(client, true);
    default:
        return 0;
    }
}

// A child destroyed without mdiDestroyChild leaves the client here.
void childGone(Window child) {
    Client* c = clientOfChild(child);
    // Without a record the child has already been taken off the list, and there is nothing left to
    // update.
    if (!c || !childRecord(child)) return;
    bool wasActive = c->active == child;
    std::erase_if(c->children, [&](const Child& ch) { return ch.window == child; });
    if (!wasActive) {
        updateFrame(*c);
        return;
    }
    // Cleared before another child is activated, so that the client no longer names the window
    // being destroyed as its active one.
    c->active = {};
    for (Window w : stackOrder(*c))
        if (w != child) {
            // The topmost remaining child takes over. The window being destroyed is skipped,
            // should it still stand in the stacking order.
            mdiActivate(w);
            return;
        }
    updateFrame(*c);
}

} // namespace

} // namespace mdiimpl

using namespace mdiimpl;

long mdiChildDefProc(const Message& m) {
    Window child = m.window;
    Child* ch = childRecord(child);
    // Until a child has its record, and after it has lost it, its messages get the plain default
    // handling.
    if (!ch) return defaultProc(m);
    switch (m.id) {
    case Msg::NcPaint:
        if (m.dc) {
            // The button is drawn pressed only while it is held with the pointer over it; sliding
            // off shows it released although the drag goes on.
            bool held = drag().child == child && isButton(drag().hit) && drag().over;
            paintChildFrame(*m.dc, child, ch->show, mdiActiveChild(parentOf(child)) == child,
                            held ? int(drag().hit) : 0);
        }
        return 0;
    case Msg::NcButtonDown:
        return frameButtonDown(m);
    case Msg::MouseActivate:
        if (mdiActiveChild(parentOf(child)) != child) mdiActivate(child);
        return defaultProc(m);
    case Msg::Close:
        mdiDestroyChild(child);
        return 0;
    case Msg::Destroy: {
        // The default handling runs first and its result is kept, because childGone may activate
        // another child and update the frame.
        long r = defaultProc(m);
        childGone(child);
        return r;
    }
    case MdiMsg::SysCommand:
        return sysCommand(child, m.a);
    default:
        return defaultProc(m);
    }
}

long mdiFrameDefProc(Window client, const Message& m) {
    Client* c = clientOf(client);
    if (!c) return defaultProc(m);
    switch (m.id) {
    case Msg::Command:
        if (windowListCommand(*c, int(m.a))) return 0;
        break;
    case Msg::Size:
        // The client is kept as large as the frame's client area.
        moveWindow(client, clientRect(m.window));
        return 0;
    case Msg::SetFocus:
        // Focus given to the frame is passed on to the active child, if there is one.
        if (isWindow(c->active)) setFocus(c->active);
        return 0;
    case MenuMsg::InitPopup:
        // The list is rebuilt just before a pull-down opens, so it shows the current titles and
        // check mark.
        refreshList(*c);
        return 0;
    default:
        break;
    }
    return defaultProc(m);
}

bool mdiTranslateSysKey(Window client, const Message& m) {
    if (!(m.mods & Mod::Control) || (m.mods & Mod::Alt) || !clientOf(client)) return false;
    bool key = m.id == Msg::KeyDown, chr = m.id == Msg::Char;
    unsigned code = unsigned(m.a);
    bool shift = m.mods & Mod::Shift;
    bool tab = (chr && code == Key::Tab) || (key && (code == Key::Tab || code == Key::ShiftTab));
    // Tab and F6 step to the next child, and with Shift to the previous one. A Shift+Tab that
    // arrives as a key code of its own also goes backwards.
    if (tab || (key && code == Key::F1 + 5)) {
        mdiNext(client, shift || code == Key::ShiftTab);
        return true;
    }
    if (key && code == Key::F1 + 3) {
        Window a = mdiActiveChild(client);
        if (a) sendMessage({.window = a, .id = MdiMsg::SysCommand, .a = MdiCommand::Close});
        // The key counts as handled even when no child is active.
        return true;
    }
    return false;
}

} // namespace plat
