// The headless backend's injected input and its pictures.
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/draw/Surface.h"
#include "platform/window/Keysyms.h"

namespace plat {

namespace {

// Keys go where a display would send them: the active top-level window, else the top one.
Window keyTarget() {
    if (Window a = activeWindow()) return a;
    auto tops = topLevelWindows();
    return tops.empty() ? Window{} : tops.front();
}

// While a button is held, or the capture is set, the pointer stays with one top-level window,
// as a display's pointer grab does.
Window pointerTarget(Window grab, Point screen, Point& local) {
    // The capture wins over the grab. The captured window is first mapped to its top-level one,
    // since that is what the deliver calls are given.
    Window cap = topLevelOf(captureWindow());
    Window w = cap ? cap : grab;
    if (!w) return {};
    Rect r = windowRect(w);
    // A window at left 100, top 50 gets screen point (130, 70) as (30, 20). Outside the window the
    // result may be negative or past its size, and with no target local stays unwritten.
    local = {screen.x - r.left, screen.y - r.top};
    return w;
}

} // namespace

void HeadlessBackend::injectKey(unsigned code, unsigned mods) {
    if (Window w = keyTarget()) deliverKey(w, code, mods, !isNamedKey(code));
}

// The translated modifiers are delivered, not the ones passed in, and a keysym translated to
// Dropped sends nothing.
void HeadlessBackend::injectKeysym(unsigned long keysym, unsigned mods) {
    KeyInput k = translateKey(keysym, mods);
    Window w = keyTarget();
    if (!w || k.kind == KeyInput::Dropped) return;
    deliverKey(w, k.code, k.mods, k.kind == KeyInput::Typed);
}

void HeadlessBackend::injectText(std::string_view text) {
    // The unsigned type matters: byte 0xE9 must reach injectKey as 233, not sign-extended to a
    // huge code. The target is looked up again for each byte, so text follows a change of active
    // window.
    for (unsigned char ch : text)
        injectKey(ch);
}

void HeadlessBackend::injectButton(Point screen, int button, bool down, unsigned mods) {
    Point local;
    // The target is chosen before the button state changes, so a release still finds the window
    // that took the press.
    Window w = heldButtons_ ? pointerTarget(grabbed_, screen, local) : Window{};
    if (!w) w = pointerTarget({}, screen, local);
    if (!w) w = topLevelAt(screen, local);
    unsigned bit = Button::bit(button);
    if (down)
        heldButtons_ |= bit;
    else
        heldButtons_ &= ~bit;
    // The grab lasts until the last button is up: after left down, right down, left up, the right
    // button's bit still holds it. A press over no window sets its bit but grabs nothing.
    grabbed_ = heldButtons_ ? w : Window{};
    if (w) deliverButton(w, local, button, down, mods);
}

void HeadlessBackend::injectClick(Point screen, int button, unsigned mods) {
    injectButton(screen, button, true, mods);
    injectButton(screen, button, false, mods);
}

void HeadlessBackend::injectMove(Point screen, unsigned mods) {
    Point local;
    Window w = pointerTarget(heldButtons_ ? grabbed_ : Window{}, screen, local);
    if (!w) w = topLevelAt(screen, local);
    if (w) deliverMouseMove(w, local, mods);
}

void HeadlessBackend::injectWheel(Point screen, int delta, unsigned mods) {
    Point local;
    // Unlike buttons and moves, the wheel ignores capture and grab and goes to the window under
    // the pointer.
    if (Window w = topLevelAt(screen, local)) deliverWheel(w, local, delta, mods);
}

void HeadlessBackend::injectClose(Window topLevel) {
    if (natives_.count(topLevel.id)) deliverClose(topLevel);
}

void HeadlessBackend::injectFocus(Window topLevel, bool focused) {
    if (natives_.count(topLevel.id)) deliverFocus(topLevel, focused);
}

void HeadlessBackend::injectDrop(Point screen, std::vector<std::string> files) {
    Point local;
    Window w = topLevelAt(screen, local);
    // Files dropped on a window that has not accepted drops are discarded silently.
    if (w && acceptsDrops(w)) deliverDrop(w, local, std::move(files));
}

int HeadlessBackend::writePng(Window topLevel, const std::string& path) const {
    // An unknown window returns 0 before any image is made.
    if (!natives_.count(topLevel.id)) return 0;
    return screenImage(topLevel).writePng(path);
}

Rect HeadlessBackend::lastPresented(Window w) const {
    auto it = natives_.find(w.id);
    return it == natives_.end() ? Rect{} : it->second.lastPresent;
}

int HeadlessBackend::presentCount(Window w) const {
    auto it = natives_.find(w.id);
    return it == natives_.end() ? 0 : it->second.presents;
}

bool HeadlessBackend::nativeVisible(Window w) const {
    auto it = natives_.find(w.id);
    return it != natives_.end() && it->second.info.visible;
}

bool HeadlessBackend::acceptsDrops(Window w) const {
    auto it = natives_.find(w.id);
    return it != natives_.end() && it->second.drops;
}

} // namespace plat
