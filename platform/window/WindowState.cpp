// Windows: showing, enabling, geometry, frame insets, hit testing and the z-order.
#include "platform/window/WindowCore.h"

#include <algorithm>

namespace plat {

using core::Node;
using core::node;
using core::state;

namespace core {

// Left and top are settled first because right and bottom are clamped against them, so an inverted
// rectangle collapses to zero size instead of a negative one: left 10 with right 5 gives right 10.
// The top-level limit then cuts from the right and bottom, keeping the corner in place: left 100
// with right 9000 becomes right 8292.
Rect soundRect(Rect r, bool topLevel) {
    constexpr int far = 1 << 24, maxTop = 8192;
    auto clampTo = [](int v, int lo, int hi) { return std::min(std::max(v, lo), hi); };
    r.left = clampTo(r.left, -far, far);
    r.top = clampTo(r.top, -far, far);
    r.right = clampTo(r.right, r.left, far);
    r.bottom = clampTo(r.bottom, r.top, far);
    if (topLevel) {
        r.right = std::min(r.right, r.left + maxTop);
        r.bottom = std::min(r.bottom, r.top + maxTop);
    }
    return r;
}

// Walks from the window up to its top-level window; a single hidden ancestor is enough to make the
// answer false.
bool shownNode(const Node& n) {
    for (const Node* p = &n; p; p = node(p->parent))
        if (!(p->style & Style::Visible)) return false;
    return true;
}

// Calls outerOnSurface, which calls back here for the parent, so the two climb the tree together
// until the top-level window ends the recursion.
Point clientOriginOnSurface(const Node& n) {
    Rect outer = outerOnSurface(n);
    return {outer.left + n.insetLeft, outer.top + n.insetTop};
}

Rect outerOnSurface(const Node& n) {
    // The surface starts at the top-level window's own corner, so its screen position plays no
    // part here. With a top inset of 20 there, a child whose rect.top is 5 lies at 25 on the
    // surface.
    if (!n.parent) return {0, 0, n.rect.width(), n.rect.height()};
    Point o = clientOriginOnSurface(*node(n.parent));
    return n.rect.offset(o.x, o.y);
}

Rect clientOnSurface(const Node& n) {
    Point o = clientOriginOnSurface(n);
    // Insets may add up to more than the outer size, which makes clientWidth or clientHeight
    // negative; the size is then taken as 0.
    return Rect::fromSize(o.x, o.y, std::max(0, n.clientWidth()), std::max(0, n.clientHeight()));
}

Rect visibleOuterOnSurface(const Node& n) {
    Rect r = outerOnSurface(n);
    // Starts at the parent: the window's own frame still counts as visible, and only the client
    // areas of its ancestors cut it.
    for (Node* p = node(n.parent); p; p = node(p->parent))
        r = r.intersect(clientOnSurface(*p));
    return r;
}

Rect visibleClientOnSurface(const Node& n) {
    return visibleOuterOnSurface(n).intersect(clientOnSurface(n));
}

} // namespace core

namespace {

Window firstActivatable(Window except) {
    // The list runs top first, so the frontmost window that qualifies is chosen. Pop-ups and
    // disabled windows are passed over.
    for (Window t : state().topLevels) {
        Node* n = node(t);
        if (t != except && n && !n->destroying && core::shownNode(*n) &&
            !(n->style & (Style::Popup | Style::Disabled)))
            return t;
    }
    return {};
}

// A window that was hidden gives up the focus, the capture and the activation it held.
void leaveHidden(Node& n) {
    // Runs after the Visible style is cleared. Capture and focus may be held by a descendant, so
    // both are tested against the whole subtree rather than the window alone.
    auto& c = state();
    if (c.capture && core::isInside(c.capture, n.handle)) releaseCapture();
    // Focus goes to the parent when that is still shown, otherwise to no window.
    if (c.focus && core::isInside(c.focus, n.handle))
        setFocus(n.parent && core::shownNode(*node(n.parent)) ? n.parent : Window{});
    if (!n.parent && c.active == n.handle) {
        Window next = firstActivatable(n.handle);
        if (next)
            setActiveWindow(next);
        else
            core::activateTopLevel({}, false, false);
    }
}

} // namespace

int showWindow(Window w, bool show) {
    Node* n = node(w);
    if (!n || n->destroying) return 0;
    if (bool(n->style & Style::Visible) == show) return 1;
    // Looked up before any message is sent, since the handler of Show may destroy the window and
    // its top-level window is needed again at the end.
    Window top = topLevelOf(w);
    core::caretOff(top);
    Message m{.window = w, .id = Msg::Show, .a = show ? 1 : 0};
    if (show)
        n->style |= Style::Visible;
    else
        n->style &= ~Style::Visible;
    // The style is already changed here, so a handler that asks isVisible gets the new state.
    sendMessage(m);
    // The handler may have destroyed the window, so the record is fetched anew and the old pointer
    // is not used again.
    if (!(n = node(w))) return 1;
    // A child's area is invalidated for hiding as well as showing, because what lay beneath it
    // must be painted again. A top-level window being hidden leaves the display whole and needs no
    // paint.
    if (n->parent)
        core::invalidateArea(top, core::outerOnSurface(*n));
    else {
        if (show) core::invalidateArea(w, core::outerOnSurface(*n));
        core::backend().setVisible(w, show);
    }
    if (!show)
        leaveHidden(*n);
    else if (!n->parent && !(n->style & Style::Popup))
        setActiveWindow(w);
    core::caretOn(top);
    return 1;
}

bool isVisible(Window w) {
    return node(w) && (node(w)->style & Style::Visible);
}
bool isShown(Window w) {
    return node(w) && core::shownNode(*node(w));
}

int enableWindow(Window w, bool enable) {
    Node* n = node(w);
    if (!n) return 0;
    // Already in the wanted state: no Enable message is sent.
    if (bool(n->style & Style::Disabled) == !enable) return 1;
    if (enable)
        n->style &= ~Style::Disabled;
    else
        n->style |= Style::Disabled;
    // The capture is given up before Enable is sent, also when a descendant of the disabled window
    // holds it.
    if (!enable && core::isInside(state().capture, w)) releaseCapture();
    sendMessage(w, Msg::Enable, enable ? 1 : 0);
    return 1;
}

bool isEnabled(Window w) {
    return node(w) && !(node(w)->style & Style::Disabled);
}

int moveWindow(Window w, Rect r) {
    Node* n = node(w);
    if (!n || n->destroying) return 0;
    // Clamped before the comparison, so a request that comes down to the present rectangle does
    // nothing and sends no messages.
    r = core::soundRect(r, !n->parent);
    if (r == n->rect) return 1;
    Window top = topLevelOf(w);
    core::caretOff(top);
    bool sized = r.width() != n->rect.width() || r.height() != n->rect.height();
    bool moved = r.left != n->rect.left || r.top != n->rect.top;
    bool shown = core::shownNode(*n);
    // The child's old place is invalidated while n->rect still holds it; the new place follows
    // once the rectangle is replaced. Both are needed to uncover what was behind and draw the
    // child where it now stands.
    if (n->parent && shown) core::invalidateArea(top, core::outerOnSurface(*n));
    n->rect = r;
    if (!n->parent) {
        // The surface takes its new size before Size is sent, so a handler that draws finds one
        // that matches the rectangle.
        if (sized) n->surface->resize(r.width(), r.height());
        core::backend().setGeometry(w, r);
    }
    if (shown) core::invalidateArea(top, core::outerOnSurface(*n));
    if (sized) {
        Message m{.window = w, .id = Msg::Size};
        m.rect = clientRect(w);
        sendMessage(m);
    }
    // The Size handler may have destroyed the window, so it is looked up again before Move.
    if (moved && node(w)) {
        Message m{.window = w, .id = Msg::Move};
        m.pt = {r.left, r.top};
        sendMessage(m);
    }
    core::caretOn(top);
    return 1;
}

Rect windowRect(Window w) {
    return node(w) ? node(w)->rect : Rect{};
}

int setFrameInsets(Window w, int left, int top, int right, int bottom) {
    Node* n = node(w);
    // The upper bound keeps sums of insets and coordinates far from overflow. A refused call
    // changes nothing.
    constexpr int most = 1 << 16;
    if (!n || left < 0 || top < 0 || right < 0 || bottom < 0) return 0;
    if (left > most || top > most || right > most || bottom > most) return 0;
    n->insetLeft = left, n->insetTop = top, n->insetRight = right, n->insetBottom = bottom;
    if (core::shownNode(*n)) core::invalidateArea(topLevelOf(w), core::outerOnSurface(*n));
    // Size is sent although the outer rectangle stays the same, because the insets change the
    // client area.
    Message m{.window = w, .id = Msg::Size};
    m.rect = clientRect(w);
    sendMessage(m);
    return 1;
}

Rect clientRect(Window w) {
    Node* n = node(w);
    return n ? Rect{0, 0, std::max(0, n->clientWidth()), std::max(0, n->clientHeight())} : Rect{};
}

Rect clientRectIn(Window w) {
    Node* n = node(w);
    if (!n) return {};
    return Rect::fromSize(n->insetLeft, n->insetTop, std::max(0, n->clientWidth()),
                          std::max(0, n->clientHeight()));
}

Point clientToScreen(Window w, Point p) {
    // Each step adds the window's place in its parent and its insets; the last rectangle is
    // already on the screen. A child at 10 with inset 1, in a top-level window at 100 with inset
    // 4, has its client origin at 115.
    for (Node* n = node(w); n; n = node(n->parent)) {
        p.x += n->rect.left + n->insetLeft;
        p.y += n->rect.top + n->insetTop;
    }
    return p;
}

Point screenToClient(Window w, Point p) {
    // The conversion is a pure shift, so the screen position of the client origin is enough to
    // reverse it.
    Point o = clientToScreen(w, {0, 0});
    return {p.x - o.x, p.y - o.y};
}

Window childAt(Window w, Point p) {
    Node* n = node(w);
    if (!n) return {};
    // Children are stored bottom to top, so walking backwards finds the uppermost one first. Once
    // a child contains the point, its lower siblings are not tried.
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) {
        Node* ch = node(*it);
        if (!(ch->style & Style::Visible) || !ch->rect.contains(p)) continue;
        // The point in the child's client coordinates, for the recursion; the frame test below
        // uses outer coordinates instead. With p.x 15, rect.left 10 and inset 2, they are 3 and 5.
        Point inner{p.x - ch->rect.left - ch->insetLeft, p.y - ch->rect.top - ch->insetTop};
        if (!clientRectIn(ch->handle).contains(p.x - ch->rect.left, p.y - ch->rect.top))
            return ch->handle; // on the child's frame
        return childAt(ch->handle, inner);
    }
    return w;
}

namespace {

// Moves the top-level window, and the windows it owns above it, to the top or the bottom.
void restackTopLevel(Window w, bool top) {
    auto& tops = state().topLevels;
    std::vector<Window> group{w};
    // The group grows while it is walked, which also brings in windows owned by owned windows. The
    // search before each addition keeps a window from entering twice.
    for (size_t i = 0; i < group.size(); ++i)
        for (Window t : tops)
            if (node(t)->owner == group[i] &&
                std::find(group.begin(), group.end(), t) == group.end())
                group.push_back(t);
    std::vector<Window> rest;
    for (Window t : tops)
        if (std::find(group.begin(), group.end(), t) == group.end()) rest.push_back(t);
    // If w owns A and A owns B, the group w, A, B becomes B, A, w in the top-first order.
    std::reverse(group.begin(), group.end()); // owned windows first, so they are above
    std::vector<Window> order = top ? group : rest;
    order.insert(order.end(), top ? rest.begin() : group.begin(), top ? rest.end() : group.end());
    if (order == tops) return;
    tops = order;
    // Goes from the bottom up, so the window each one is placed against already has its position.
    for (size_t i = tops.size(); i-- > 0;)
        core::backend().restack(tops[i], i + 1 < tops.size() ? tops[i + 1] : Window{});
}

int restackChild(Node& n, bool top) {
    // Needs a window with a parent; the callers send top-level windows to restackTopLevel. The end
    // of the list is the top.
    auto& sibs = node(n.parent)->children;
    std::erase(sibs, n.handle);
    if (top)
        sibs.push_back(n.handle);
    else
        sibs.insert(sibs.begin(), n.handle);
    if (core::shownNode(n)) core::invalidateArea(topLevelOf(n.handle), core::outerOnSurface(n));
    return 1;
}

} // namespace

int raiseWindow(Window w) {
    Node* n = node(w);
    if (!n) return 0;
    if (n->parent) return restackChild(*n, true);
    restackTopLevel(w, true);
    return 1;
}

int lowerWindow(Window w) {
    Node* n = node(w);
    if (!n) return 0;
    if (n->parent) return restackChild(*n, false);
    restackTopLevel(w, false);
    return 1;
}

std::vector<Window> topLevelWindows() {
    return state().topLevels;
}

Surface screenImage(Window topLevel) {
    Node* t = node(topLevel);
    if (!t || t->parent || !t->surface) return {};
    // A copy, so the windows drawn over it leave the real surface untouched.
    Surface image = *t->surface;
    const auto& tops = state().topLevels;
    // A reverse iterator made from this position starts at the element before it. With tops A, B,
    // C and C asked for, B is drawn first and A over it.
    auto at = std::find(tops.begin(), tops.end(), topLevel);
    // From the window just in front of this one up to the topmost.
    for (auto it = std::make_reverse_iterator(at); it != tops.rend(); ++it) {
        Node* n = node(*it);
        if (!n || !n->surface || !core::shownNode(*n)) continue;
        // Both rectangles are on the screen, so their difference is the place within the image: a
        // dialog at 150 over a window at 100 lands at 50.
        image.copyRect(*n->surface, n->surface->bounds(), n->rect.left - t->rect.left,
                       n->rect.top - t->rect.top);
    }
    return image;
}

} // namespace plat
