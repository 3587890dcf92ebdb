// Input from the backend: keys to the focus, mouse to the window under the pointer or the
// capture, the click that only activates a window, the wheel, closing, resizing, drops.
#include "platform/window/Input.h"

#include "platform/window/WindowCore.h"

namespace plat {

using core::Input;
using core::Node;
using core::node;
using core::state;

namespace {

// Keys, mouse input, the wheel and posted messages pass the filters here. Close, Size, Move and
// DropFiles are sent directly, so no filter can take them.
void sendFiltered(Message& m) {
    if (!core::filtered(m)) sendMessage(m);
}

void dispatchKey(const Input& in) {
    auto& c = state();
    // A focus in another top-level window is not used; the key then goes to the top-level window
    // it came to.
    Window to = c.focus && topLevelOf(c.focus) == in.top ? c.focus : in.top;
    if (!node(to) || core::blockedByModal(in.top)) return;
    Message m{.window = to, .id = in.flag ? Msg::Char : Msg::KeyDown, .a = long(in.code)};
    m.mods = in.mods;
    sendFiltered(m);
}

// The window that gets a mouse event at p of the top-level window: the capture, or the
// deepest shown child under the point (a disabled child passes it to its parent).
Window mouseTarget(Window top, Point p, bool& frame) {
    // With a capture, frame stays false and the point may lie outside the window returned.
    // Otherwise p counts from the corner of the whole window, so the insets come off first: with
    // insets 4 and 24, (10, 30) becomes (6, 6) in the client area.
    auto& c = state();
    frame = false;
    if (c.capture) return c.capture;
    Node* t = node(top);
    Point inClient{p.x - t->insetLeft, p.y - t->insetTop};
    if (!clientRectIn(top).contains(p)) {
        frame = true;
        return top;
    }
    Window w = childAt(top, inClient);
    Point local = screenToClient(w, clientToScreen(top, inClient));
    // A child can have a frame of its own, and a point on it is outside the child's client
    // rectangle. For top this was settled above.
    frame = !clientRect(w).contains(local) && w != top;
    // The climb ends at the top-level window even if that is disabled, so callers that care must
    // test it themselves. The point is in the parent's client area, hence frame is reset.
    while (node(w) && node(w)->parent && !isEnabled(w)) {
        w = node(w)->parent;
        frame = false;
    }
    return w;
}

// Both w and in.top must exist. The point goes through screen coordinates because a captured w may
// belong to another top-level window. For frame messages the insets are added back: with insets of
// 2, client point (-1, 5) becomes (1, 7), counted from the window's outer corner.
Message mouseMessage(Window w, const Input& in, std::uint32_t id, bool frame) {
    Message m{.window = w, .id = id};
    Point screen =
        clientToScreen(in.top, {in.p.x - node(in.top)->insetLeft, in.p.y - node(in.top)->insetTop});
    m.pt = screenToClient(w, screen);
    if (frame) m.pt = {m.pt.x + node(w)->insetLeft, m.pt.y + node(w)->insetTop};
    m.mods = in.mods;
    m.buttons = state().buttons;
    return m;
}

// Asks the window whether a press may go through; activates its top-level window first.
bool pressAllowed(Window w, const Input& in) {
    // The question is sent before the activation, and its answer decides only about the press:
    // after Eat the top-level window is still activated. The node is looked up afterwards because
    // the procedure may have destroyed it.
    Message ask{.window = w, .id = Msg::MouseActivate, .a = in.button, .other = in.top};
    long answer = sendMessage(ask);
    Node* t = node(in.top);
    if (t && state().active != in.top && !(t->style & Style::Popup) && isEnabled(in.top))
        core::activateTopLevel(in.top, true, true);
    return answer != MouseActivate::Eat;
}

void dispatchButton(const Input& in) {
    auto& c = state();
    if (in.button < 1 || in.button > 3) return;
    // The held buttons are updated before any early return, so a press or release that is dropped
    // below still leaves the set correct. Button 3 has bit 4: pressing it with button 1 held gives
    // 5, releasing it gives 1 again.
    unsigned bit = Button::bit(in.button);
    if (in.flag)
        c.buttons |= bit;
    else
        c.buttons &= ~bit;
    if (core::blockedByModal(in.top) || !isEnabled(in.top)) {
        // Only the press beeps, so a refused click sounds once.
        if (in.flag) beep();
        return;
    }
    bool frame = false;
    Window w = mouseTarget(in.top, in.p, frame);
    if (!node(w)) return;
    // The release that belongs to an eaten press is swallowed too, once, so no window gets a
    // ButtonUp without its ButtonDown.
    if (!in.flag && c.eatRelease[in.button]) {
        c.eatRelease[in.button] = {};
        return;
    }
    // During a capture the press goes straight to the capturing window, without MouseActivate and
    // without activation.
    if (in.flag && !c.capture && !pressAllowed(w, in)) {
        c.eatRelease[in.button] = w;
        return;
    }
    // pressAllowed runs window procedures, which may have destroyed w.
    if (!node(w)) return;
    std::uint32_t id = in.flag ? (frame ? Msg::NcButtonDown : Msg::ButtonDown)
                               : (frame ? Msg::NcButtonUp : Msg::ButtonUp);
    Message m = mouseMessage(w, in, id, frame);
    m.a = in.button;
    sendFiltered(m);
}

void dispatchMove(const Input& in) {
    auto& c = state();
    // The screen position is kept up to date even when a modal loop blocks the window.
    c.pointerScreen =
        clientToScreen(in.top, {in.p.x - node(in.top)->insetLeft, in.p.y - node(in.top)->insetTop});
    if (core::blockedByModal(in.top)) return;
    bool frame = false;
    Window w = mouseTarget(in.top, in.p, frame);
    if (!node(w)) return;
    // pointerWindow must be set before updatePointer, which takes the shape from it. During a
    // capture it is the capturing window.
    c.pointerWindow = w;
    core::updatePointer({});
    Message m = mouseMessage(w, in, frame ? Msg::NcMouseMove : Msg::MouseMove, frame);
    sendFiltered(m);
}

void dispatchWheel(const Input& in) {
    auto& c = state();
    if (core::blockedByModal(in.top)) return;
    bool frame = false;
    // The focus gets the wheel even when the pointer is over another child of the same top-level
    // window. The point is given in client coordinates in either case.
    Window w =
        c.focus && topLevelOf(c.focus) == in.top ? c.focus : mouseTarget(in.top, in.p, frame);
    if (!node(w)) return;
    Message m = mouseMessage(w, in, Msg::Wheel, false);
    m.a = in.delta;
    sendFiltered(m);
}

void dispatchConfigure(const Input& in) {
    Node* t = node(in.top);
    // A report that repeats the known rectangle sends nothing.
    if (!t || in.rect == t->rect) return;
    core::caretOff(in.top);
    // The sizes are compared before t->rect is overwritten. Going from (10, 10, 110, 60) to (10,
    // 10, 210, 60), the width changes from 100 to 200, so the surface becomes 200 by 50 before
    // Size is sent, and Move follows with (10, 10) although the corner stayed.
    bool sized = in.rect.width() != t->rect.width() || in.rect.height() != t->rect.height();
    t->rect = in.rect;
    if (sized) {
        t->surface->resize(in.rect.width(), in.rect.height());
        core::invalidateArea(in.top, t->surface->bounds());
        Message m{.window = in.top, .id = Msg::Size};
        m.rect = clientRect(in.top);
        sendMessage(m);
    }
    // The Size handler may have destroyed the window.
    if (node(in.top)) {
        Message m{.window = in.top, .id = Msg::Move};
        m.pt = {in.rect.left, in.rect.top};
        sendMessage(m);
    }
    core::caretOn(in.top);
}

// A drop goes to the deepest window under the point that accepts drops.
void dispatchDrop(Input& in) {
    bool frame = false;
    // The capture is put aside for the lookup, as mouseTarget would otherwise return the capturing
    // window wherever the files were dropped.
    Window saved = state().capture;
    state().capture = {};
    Window w = mouseTarget(in.top, in.p, frame);
    state().capture = saved;
    // When no window up to the top accepts drops, w ends up empty and the drop is discarded.
    while (node(w) && !node(w)->drops)
        w = node(w)->parent;
    if (!node(w) || core::blockedByModal(in.top)) return;
    Message m = mouseMessage(w, in, Msg::DropFiles, false);
    // The list belongs to the queue item and lasts only for this dispatch; a receiver that needs
    // it longer must copy it.
    m.files = &in.files;
    sendMessage(m);
}

} // namespace

namespace core {

// The display gave the keyboard to a window; one that a modal dialog blocks (a click on the
// frame under the dialog) hands it on to the dialog, so that the dialog's keys still answer it.
static void focusReported(Window top) {
    Window dialog = blockingDialog(top);
    if (!dialog) {
        activateTopLevel(top, false, false, true);
        return;
    }
    // activateTopLevel returns early for a window that is already active, without asking for the
    // keyboard, so the request is made directly here.
    if (state().active == dialog)
        backend().takeFocus(dialog);
    else
        activateTopLevel(dialog, true, false, false);
}

void dispatchInput(Input& in) {
    if (in.kind == Input::Posted) {
        // Posted messages name their own window and are not held back by a modal loop.
        if (!node(in.msg.window)) return;
        // postMessage copied the files into the item, so the pointer is turned to that copy; the
        // sender's list may be gone by now.
        if (!in.files.empty()) in.msg.files = &in.files;
        sendFiltered(in.msg);
        return;
    }
    Node* t = node(in.top);
    // The window may have been destroyed while the item was queued.
    if (!t || t->parent) return;
    switch (in.kind) {
    case Input::Key:
        dispatchKey(in);
        break;
    case Input::Button:
        dispatchButton(in);
        break;
    case Input::Move:
        dispatchMove(in);
        break;
    case Input::Wheel:
        dispatchWheel(in);
        break;
    case Input::Close:
        if (!blockedByModal(in.top) && isEnabled(in.top)) sendMessage(in.top, Msg::Close);
        break;
    case Input::Configure:
        dispatchConfigure(in);
        break;
    case Input::Expose:
        present(in.top, in.rect);
        break;
    case Input::Focus:
        // A popup never becomes active through a focus report. A loss counts only while that
        // window is still active: if the gain of B is handled before the loss of A, the late loss
        // must not leave B inactive.
        if (in.flag && !(t->style & Style::Popup))
            focusReported(in.top);
        else if (!in.flag && state().active == in.top)
            activateTopLevel({}, false, false);
        break;
    case Input::Drop:
        dispatchDrop(in);
        break;
    default:
        break;
    }
}

} // namespace core

namespace {

// Nothing is dispatched during a deliver call: the item waits its turn behind those already
// queued, so the backend can call these functions without running a window procedure.
void queue(Input::Kind kind, Window top, Input in) {
    in.kind = kind;
    in.top = top;
    core::queueInput(std::move(in));
}

} // namespace

void deliverKey(Window top, unsigned code, unsigned mods, bool isChar) {
    queue(Input::Key, top, Input{.code = code, .mods = mods, .flag = isChar});
}

void deliverButton(Window top, Point p, int button, bool down, unsigned mods) {
    queue(Input::Button, top, Input{.p = p, .mods = mods, .flag = down, .button = button});
}

void deliverMouseMove(Window top, Point p, unsigned mods) {
    queue(Input::Move, top, Input{.p = p, .mods = mods});
}

void deliverWheel(Window top, Point p, int delta, unsigned mods) {
    queue(Input::Wheel, top, Input{.p = p, .mods = mods, .delta = delta});
}

void deliverClose(Window top) {
    queue(Input::Close, top, Input{});
}
void deliverConfigure(Window top, Rect r) {
    queue(Input::Configure, top, Input{.rect = r});
}
void deliverExpose(Window top, Rect area) {
    queue(Input::Expose, top, Input{.rect = area});
}
void deliverFocus(Window top, bool focused) {
    queue(Input::Focus, top, Input{.flag = focused});
}

void deliverDrop(Window top, Point p, std::vector<std::string> files) {
    queue(Input::Drop, top, Input{.p = p, .files = std::move(files)});
}

} // namespace plat
