// Invalidation and paint: update rectangles, the paint pass over a top-level window's tree in
// drawing order, clipping, and showing the painted parts through the backend.
#include "platform/draw/Dc.h"
#include "platform/window/Loop.h"
#include "platform/window/WindowCore.h"

#include <map>
#include <vector>

namespace plat {

using core::Node;
using core::node;
using core::state;

namespace {

// Adds the part of the surface area that falls on the window to its update rectangle and,
// for its frame, marks the frame dirty.
void touch(Node& n, Rect area) {
    Rect outer = core::visibleOuterOnSurface(n).intersect(area);
    if (outer.empty()) return;
    Rect client = core::visibleClientOnSurface(n).intersect(area);
    if (client != outer) n.frameDirty = true;
    if (client.empty()) return;
    Point o = core::clientOriginOnSurface(n);
    n.update = n.update.unite(client.offset(-o.x, -o.y));
}

void touchTree(Node& n, Rect area) {
    if (!(n.style & Style::Visible)) return;
    touch(n, area);
    for (Window ch : n.children)
        touchTree(*node(ch), area);
}

void collectShown(Window w, std::vector<Window>& out) {
    Node* n = node(w);
    if (!n || !(n->style & Style::Visible)) return;
    out.push_back(w);
    for (Window ch : n->children)
        collectShown(ch, out);
}

// Leaves out of the paint the children and higher siblings that the window's style clips.
void clipOut(Dc& dc, const Node& n) {
    if (n.style & Style::ClipChildren)
        for (Window ch : n.children)
            if (node(ch)->style & Style::Visible) dc.excludeClip(node(ch)->rect);
    Node* p = node(n.parent);
    if (!p || !(n.style & Style::ClipSiblings)) return;
    auto& sibs = p->children;
    auto it = std::find(sibs.begin(), sibs.end(), n.handle);
    int dx = n.rect.left + n.insetLeft, dy = n.rect.top + n.insetTop;
    for (++it; it != sibs.end(); ++it)
        if (node(*it)->style & Style::Visible) dc.excludeClip(node(*it)->rect.offset(-dx, -dy));
}

// The windows drawn after n among its parent's children.
void invalidateLaterSiblings(const Node& n, Rect painted) {
    Node* p = node(n.parent);
    if (!p) return;
    auto& sibs = p->children;
    auto it = std::find(sibs.begin(), sibs.end(), n.handle);
    for (++it; it != sibs.end(); ++it)
        core::invalidateSubtree(*it, painted);
}

// What a window painted over must be painted again by the windows drawn after it. Its own
// clipping spares its siblings, but not the windows in front of its ancestors: a scroll bar of
// a window at the back must not stay drawn over the window in front.
// The windows in front of n's ancestors (the MDI children above n's own window, say).
void repaintWindowsInFrontOfAncestors(const Node& n, Rect painted) {
    for (Node* a = node(n.parent); a && node(a->parent); a = node(a->parent))
        invalidateLaterSiblings(*a, painted);
}

void repaintCovered(const Node& n, Rect painted) {
    if (!(n.style & Style::ClipChildren))
        for (Window ch : n.children)
            core::invalidateSubtree(ch, painted);
    if (!(n.style & Style::ClipSiblings)) invalidateLaterSiblings(n, painted);
    repaintWindowsInFrontOfAncestors(n, painted);
}

// The strips of the outer rectangle around the client: what a non-client paint draws.
void addFrameStrips(const Rect& outer, const Rect& client, const Rect& clip,
                    std::vector<Rect>& painted) {
    const Rect strips[] = {{outer.left, outer.top, outer.right, client.top},
                           {outer.left, client.bottom, outer.right, outer.bottom},
                           {outer.left, client.top, client.left, client.bottom},
                           {client.right, client.top, outer.right, client.bottom}};
    for (const Rect& r : strips)
        if (Rect part = r.intersect(clip); !part.empty()) painted.push_back(part);
}

void paintFrame(Node& n, Surface& s, std::vector<Rect>& painted) {
    n.frameDirty = false;
    Rect outer = core::outerOnSurface(n);
    Rect clip = core::visibleOuterOnSurface(n);
    if (clip.empty() || clientRectIn(n.handle) == Rect{0, 0, n.rect.width(), n.rect.height()})
        return;
    Dc dc(s, outer, clip);
    dc.excludeClip(clientRectIn(n.handle));
    Message m{.window = n.handle, .id = Msg::NcPaint, .dc = &dc};
    m.rect = {0, 0, n.rect.width(), n.rect.height()};
    sendMessage(m);
    size_t first = painted.size();
    addFrameStrips(outer, clientRectIn(n.handle).offset(outer.left, outer.top), clip, painted);
    // A frame is drawn whole, whatever lies in front of it: the windows in front draw again
    // over the strips it drew.
    for (size_t i = first; i < painted.size(); ++i) {
        invalidateLaterSiblings(n, painted[i]);
        repaintWindowsInFrontOfAncestors(n, painted[i]);
    }
}

void paintClient(Node& n, Surface& s, std::vector<Rect>& painted) {
    Rect update = n.update.intersect(clientRect(n.handle));
    n.update = {};
    if (update.empty()) return;
    Point o = core::clientOriginOnSurface(n);
    Rect clip = core::visibleClientOnSurface(n).intersect(update.offset(o.x, o.y));
    if (clip.empty()) return;
    Dc dc(s, core::clientOnSurface(n), clip);
    clipOut(dc, n);
    if (n.background >= 0) dc.fillRect(update, Color(n.background));
    repaintCovered(n, clip);
    Message m{.window = n.handle, .id = Msg::Paint, .dc = &dc};
    m.rect = update;
    sendMessage(m);
    painted.push_back(clip);
}

bool needsPaint(Window w);

int paintTopLevel(Window top) {
    Node* t = node(top);
    if (!t || !(t->style & Style::Visible) || !needsPaint(top)) return 0;
    std::vector<Window> order;
    collectShown(top, order);
    int count = 0;
    // The parts go to the screen apart, so that a frame's strips drawn again with one line of
    // text do not send everything between them.
    std::vector<Rect> painted;
    core::caretOff(top);
    for (Window w : order) {
        Node* n = node(w);
        Node* tn = node(top);
        if (!n || !tn || !core::shownNode(*n)) continue;
        if (!n->frameDirty && n->update.empty()) continue;
        if (n->frameDirty) paintFrame(*n, *tn->surface, painted);
        if (node(w)) paintClient(*n, *tn->surface, painted);
        ++count;
    }
    core::caretOn(top);
    for (const Rect& r : painted)
        core::present(top, r);
    return count;
}

bool needsPaint(Window w) {
    Node* n = node(w);
    if (!n || !(n->style & Style::Visible)) return false;
    if (n->frameDirty || !n->update.empty()) return true;
    for (Window ch : n->children)
        if (needsPaint(ch)) return true;
    return false;
}

} // namespace

namespace core {

void invalidateArea(Window topLevel, Rect area) {
    if (Node* t = node(topLevel)) touchTree(*t, area);
}

void invalidateSubtree(Window w, Rect area) {
    if (Node* n = node(w)) touchTree(*n, area);
}

bool paintPending() {
    for (Window t : state().topLevels)
        if (needsPaint(t)) return true;
    return false;
}

int paintAll() {
    int count = 0;
    std::vector<Window> tops = state().topLevels;
    for (Window t : tops)
        count += paintTopLevel(t);
    return count;
}

} // namespace core

int invalidate(Window w, const Rect* r) {
    Node* n = node(w);
    if (!n) return 0;
    Rect all = clientRect(w);
    Rect add = r ? r->intersect(all) : all;
    if (core::shownNode(*n)) n->update = n->update.unite(add);
    return 1;
}

int invalidateFrame(Window w) {
    Node* n = node(w);
    if (!n) return 0;
    if (core::shownNode(*n)) n->frameDirty = true;
    return 1;
}

int validate(Window w, const Rect* r) {
    Node* n = node(w);
    if (!n) return 0;
    // The update rectangle cannot have holes, so only a part that covers it all validates it.
    if (!r || r->intersect(n->update) == n->update) n->update = {};
    return 1;
}

Rect updateRect(Window w) {
    return node(w) ? node(w)->update : Rect{};
}

int updateWindow(Window w) {
    Window top = topLevelOf(w);
    if (!node(top)) return 0;
    paintTopLevel(top);
    return 1;
}

int presentArea(Window w, Rect r) {
    Node* n = node(w);
    Node* t = node(topLevelOf(w));
    if (!n || !t) return 0;
    Point o = core::clientOriginOnSurface(*n);
    Rect area = r.offset(o.x, o.y).intersect(core::visibleClientOnSurface(*n));
    if (!area.empty() && core::shownNode(*n)) core::present(t->handle, area);
    return 1;
}

namespace {

// What each held top-level window drew since its hold began, and when that was.
struct Held {
    Rect area;
    std::int64_t since = 0;
};

std::map<std::uint32_t, Held>& heldPresents() {
    static std::map<std::uint32_t, Held> held;
    return held;
}

} // namespace

int holdPresentsUntilIdle(Window topLevel) {
    if (!node(topLevel) || topLevelOf(topLevel) != topLevel) return 0;
    heldPresents().try_emplace(topLevel.id, Held{Rect{}, nowMs()});
    return 1;
}

namespace core {

void present(Window top, Rect area) {
    Node* t = node(top);
    if (!t || !t->surface) return;
    area = area.intersect(t->surface->bounds());
    if (area.empty()) return;
    auto held = heldPresents().find(top.id);
    if (held != heldPresents().end())
        held->second.area = held->second.area.unite(area);
    else
        backend().present(top, *t->surface, area);
}

void releaseHeldPresents(std::int64_t heldFor) {
    // Every turn of a loop asks, and nearly always nothing is held.
    if (heldPresents().empty()) return;
    std::int64_t start = nowMs() - heldFor;
    bool due = false;
    for (const auto& [id, h] : heldPresents())
        due = due || h.since <= start;
    if (!due) return;
    // Taken out first: presenting may draw, and a new hold belongs to the next wait.
    std::map<std::uint32_t, Held> held = std::move(heldPresents());
    heldPresents().clear();
    for (auto& [id, h] : held) {
        Window top{id};
        Node* t = node(top);
        if (t && t->surface && !h.area.empty()) backend().present(top, *t->surface, h.area);
    }
}

} // namespace core

Surface* surfaceOf(Window w) {
    Node* t = node(topLevelOf(w));
    return t ? t->surface.get() : nullptr;
}

Point surfaceOrigin(Window w) {
    Node* n = node(w);
    return n ? core::clientOriginOnSurface(*n) : Point{};
}

Rect visibleSurfaceRect(Window w) {
    Node* n = node(w);
    return n && core::shownNode(*n) ? core::visibleClientOnSurface(*n) : Rect{};
}

} // namespace plat
