// Activation of top-level windows, keyboard focus, mouse capture, the pointer shape and the bell.
#include "platform/window/WindowCore.h"

namespace plat {

using core::Node;
using core::node;
using core::state;

namespace core {

// Makes top the active window (none: no window is active), telling both sides.
void activateTopLevel(Window top, bool raise, bool byClick, bool reported) {
    // A window that is already active is still raised, since the raise comes before the test for
    // no change. c.active is set before any message goes out, so procedures that ask for the
    // active window during the change get the new one.
    auto& c = state();
    if (raise && top) raiseWindow(top);
    if (c.active == top) return;
    Window old = c.active;
    c.active = top;
    // An activation the display did not report (a dialog shown, a click, the active window
    // gone) asks it for the keyboard; without a window manager nobody else would move it.
    if (!reported && node(top)) backend().takeFocus(top);
    // The old window's focus is noted in lastFocus before setFocus({}) clears it; the other order
    // would store an empty window.
    if (Node* o = node(old)) {
        if (isInside(c.focus, old)) {
            o->lastFocus = c.focus;
            setFocus({});
        }
        sendMessage(
            Message{.window = old, .id = Msg::Activate, .a = 0, .b = byClick, .other = top});
    }
    // The messages to the old side run window procedures, which may destroy top or activate
    // another window. The second test keeps a stale Activate from being sent.
    if (node(top) && c.active == top)
        sendMessage(
            Message{.window = top, .id = Msg::Activate, .a = 1, .b = byClick, .other = old});
}

// Clears the references to w and the windows inside it while their nodes still exist, as the
// destroying flag of the old focus is read here. Capture is dropped without a CaptureChanged
// message.
void focusWindowGone(Window w) {
    auto& c = state();
    if (isInside(c.capture, w)) c.capture = {};
    if (isInside(c.pointerWindow, w)) c.pointerWindow = {};
    for (auto& e : c.eatRelease)
        if (isInside(e, w)) e = {};
    if (isInside(c.focus, w)) {
        Window old = c.focus;
        c.focus = {};
        if (!node(old)->destroying) sendMessage(old, Msg::KillFocus);
    }
    for (Window t : c.topLevels)
        if (Node* n = node(t); n && isInside(n->lastFocus, w)) n->lastFocus = {};
    // Clearing c.active first keeps activateTopLevel from treating the vanished window as the old
    // side. The first suitable window in topLevels order takes over; if there is none, no window
    // is active. The loop must end right after the activation, because its messages may change the
    // list.
    if (isInside(c.active, w)) {
        c.active = {};
        for (Window t : c.topLevels) {
            Node* n = node(t);
            if (n->destroying || !shownNode(*n) || (n->style & (Style::Popup | Style::Disabled)))
                continue;
            activateTopLevel(t, false, false);
            break;
        }
    }
}

// The override shape wins, then the cursor of the capture window, then that of the window under
// the pointer, else the arrow. Passing a topLevel sets the shape on that window even when it
// equals the one last shown.
void updatePointer(Window topLevel) {
    auto& c = state();
    Cursor shape = Cursor::Arrow;
    if (c.overrideSet)
        shape = c.overrideCursor;
    else if (Node* n = node(c.capture ? c.capture : c.pointerWindow))
        shape = n->cursor;
    if (shape == c.shown && !topLevel) return;
    c.shown = shape;
    Window top = topLevel ? topLevel : topLevelOf(c.pointerWindow);
    if (!node(top)) top = c.active;
    if (node(top)) backend().setPointer(top, shape);
}

} // namespace core

Window setActiveWindow(Window top) {
    Node* n = node(top);
    if (!n || n->parent || n->destroying || (n->style & Style::Popup)) return {};
    Window old = state().active;
    core::activateTopLevel(top, true, false);
    return old;
}

Window activeWindow() {
    return state().active;
}

// An empty w takes the focus away; a missing or dying window is refused.
Window setFocus(Window w) {
    auto& c = state();
    Node* n = node(w);
    if (w && (!n || n->destroying)) return {};
    Window old = c.focus;
    if (old == w) return old;
    Window top = topLevelOf(w);
    if (w && c.active != top && !(node(top)->style & Style::Popup)) {
        // lastFocus is set before the activation, so a procedure that restores it on Activate
        // picks w. The activation may already have sent KillFocus to the old focus, so old is read
        // again below and that window isn't told twice.
        node(top)->lastFocus = w;
        core::activateTopLevel(top, true, false);
        if (c.focus == w) return old;
        old = c.focus;
    }
    c.focus = w;
    if (node(old)) sendMessage(Message{.window = old, .id = Msg::KillFocus, .other = w});
    // The KillFocus handler may have moved the focus elsewhere; then w gets no SetFocus.
    if (node(w) && c.focus == w)
        sendMessage(Message{.window = w, .id = Msg::SetFocus, .other = old});
    return old;
}

Window focusWindow() {
    return state().focus;
}

// An empty or dying w leaves the capture as it is; releaseCapture is the way to end it.
Window setCapture(Window w) {
    auto& c = state();
    Node* n = node(w);
    if (!n || n->destroying) return {};
    Window old = c.capture;
    c.capture = w;
    if (old != w && node(old))
        sendMessage(Message{.window = old, .id = Msg::CaptureChanged, .other = w});
    return old;
}

Window releaseCapture() {
    auto& c = state();
    Window old = c.capture;
    c.capture = {};
    if (node(old)) sendMessage(Message{.window = old, .id = Msg::CaptureChanged});
    return old;
}

Window captureWindow() {
    return state().capture;
}

int setWindowCursor(Window w, Cursor shape) {
    Node* n = node(w);
    if (!n) return 0;
    n->cursor = shape;
    // For other windows the shape is only stored; a later mouse move onto them applies it through
    // updatePointer.
    if (state().pointerWindow == w || state().capture == w) core::updatePointer({});
    return 1;
}

// Overrides don't nest: a second call replaces the first shape, and one clearOverrideCursor ends
// it.
void setOverrideCursor(Cursor shape) {
    auto& c = state();
    c.overrideSet = true;
    c.overrideCursor = shape;
    core::updatePointer({});
}

void clearOverrideCursor() {
    state().overrideSet = false;
    core::updatePointer({});
}

Cursor currentCursor() {
    return state().shown;
}

void beep() {
    core::backend().beep();
}

Rect screenRect() {
    return core::backend().screenArea();
}

} // namespace plat
