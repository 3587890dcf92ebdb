// The caret: one for the process, drawn by inverting pixels on its owner's surface, so that
// taking it off restores exactly what was there. It blinks only where the backend says so.
#include "platform/window/Caret.h"

#include "platform/window/WindowCore.h"

#include <algorithm>

namespace plat {

using core::Node;
using core::node;

namespace {

// The length of one phase, so a full on and off cycle takes 1060 ms.
constexpr int blinkMs = 530;

struct CaretState {
    Window owner;
    int width = 0, height = 0;
    Point pos;
    bool shown = false;
    bool blinkOn = true;
    // drawn, drawnOn and drawnRect record what was really inverted. Erasing relies on them, not on
    // owner and pos, which may have changed since.
    bool drawn = false;
    Window drawnOn;
    Rect drawnRect; // surface coordinates
    unsigned blinkTimer = 0;
};

CaretState& caret() {
    static CaretState c;
    return c;
}

void invert(Surface& s, Rect r) {
    // Clipping to the surface keeps the row writes below in bounds.
    r = r.intersect(s.bounds());
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = s.row(y);
        for (int x = r.left; x < r.right; ++x)
            row[x] ^= 0x00FFFFFFu;
    }
}

void toggle(Window top, Rect r) {
    Node* t = node(top);
    if (!t || r.empty()) return;
    invert(*t->surface, r);
    core::present(top, r);
}

void erase() {
    auto& c = caret();
    // Inverting twice restores the pixels (0xFF102030 becomes 0xFFEFDFCF and back), so erasing an
    // undrawn caret would make it appear.
    if (!c.drawn) return;
    c.drawn = false;
    toggle(c.drawnOn, c.drawnRect);
}

void draw() {
    auto& c = caret();
    Node* n = node(c.owner);
    if (c.drawn || !n || !c.shown || !c.blinkOn || !core::shownNode(*n)) return;
    Point o = core::clientOriginOnSurface(*n);
    Rect r = Rect::fromSize(o.x + c.pos.x, o.y + c.pos.y, c.width, c.height);
    // Clipped to the visible client part, so the caret does not mark neighbouring or covering
    // windows.
    r = r.intersect(core::visibleClientOnSurface(*n));
    if (r.empty()) return;
    c.drawn = true;
    c.drawnOn = topLevelOf(c.owner);
    c.drawnRect = r;
    toggle(c.drawnOn, r);
}

void startBlinking() {
    auto& c = caret();
    if (c.blinkTimer || !core::backend().caretBlinks()) return;
    c.blinkTimer = startTimer(blinkMs, [](unsigned) {
        auto& k = caret();
        // Erasing comes before the phase flips and draw() after it, as draw() does nothing in the
        // off phase. The timer keeps running while the caret is hidden, with draw() refusing on
        // shown.
        erase();
        k.blinkOn = !k.blinkOn;
        draw();
    });
}

} // namespace

namespace core {

void caretOff(Window top) {
    // shown and blinkOn stay as they are, so caretOn() can put the caret back in the same phase.
    if (caret().drawn && caret().drawnOn == top) erase();
}

void caretOn(Window top) {
    if (topLevelOf(caret().owner) == top) draw();
}

void caretWindowGone(Window w) {
    if (caret().owner == w) destroyCaret(w);
}

} // namespace core

int createCaret(Window w, int width, int height) {
    if (!node(w) || width < 0 || height < 0 || width > 4096 || height > 4096) return 0;
    // Without an argument this removes the caret of any owner, including an earlier one of w
    // itself.
    destroyCaret();
    auto& c = caret();
    c.owner = w;
    c.width = width;
    c.height = height;
    c.pos = {};
    c.shown = false;
    c.blinkOn = true;
    return 1;
}

int destroyCaret(Window w) {
    auto& c = caret();
    if (!c.owner || (w && c.owner != w)) return 0;
    // Must precede the reset below, which forgets the inverted rectangle and the timer's number.
    erase();
    if (c.blinkTimer) stopTimer(c.blinkTimer);
    c = CaretState{};
    return 1;
}

int showCaret(Window w) {
    auto& c = caret();
    if (!w || c.owner != w) return 0;
    c.shown = true;
    // Starts in the on phase, so the caret appears at once even if it was hidden during an off
    // phase.
    c.blinkOn = true;
    draw();
    startBlinking();
    return 1;
}

int hideCaret(Window w) {
    auto& c = caret();
    if (!w || c.owner != w) return 0;
    erase();
    c.shown = false;
    return 1;
}

int setCaretPos(Window w, Point p) {
    auto& c = caret();
    if (!w || c.owner != w) return 0;
    constexpr int far = 1 << 24;
    erase();
    // The clamp to about 16.7 million leaves room for draw() to add the client origin and the
    // caret size without integer overflow.
    c.pos = {std::clamp(p.x, -far, far), std::clamp(p.y, -far, far)};
    c.blinkOn = true;
    // The on phase starts afresh with each move, so a caret that keeps moving stays visible.
    if (c.blinkTimer) restartTimer(c.blinkTimer, blinkMs);
    draw();
    return 1;
}

Window caretOwner() {
    return caret().owner;
}
bool caretVisible() {
    return caret().owner && caret().shown;
}
Point caretPos() {
    return caret().pos;
}

} // namespace plat
