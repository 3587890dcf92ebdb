// Drawing into a window outside a paint.
#include "platform/window/WindowDrawing.h"

#include "platform/window/WindowCore.h"

#include <algorithm>

namespace plat {

WindowDrawing::WindowDrawing(Window w) : window_(w) {
    core::Node* n = core::node(w);
    if (!n || !core::shownNode(*n)) return;
    core::Node* t = core::node(topLevelOf(w));
    Rect clip = core::visibleClientOnSurface(*n);
    if (clip.empty()) return;
    core::caretOff(t->handle);
    dc_ = std::make_unique<Dc>(*t->surface, core::clientOnSurface(*n), clip);
    if (n->style & Style::ClipChildren)
        for (Window ch : n->children)
            if (core::node(ch)->style & Style::Visible) dc_->excludeClip(core::node(ch)->rect);
    excludeWindowsAbove(*n);
}

// Nothing repaints what this drawing would put over a window that lies above it (another
// child window of the frame in front of this one), so those are left out.
void WindowDrawing::excludeWindowsAbove(const core::Node& n) {
    Rect client = core::clientOnSurface(n);
    for (const core::Node* k = &n; k->parent;) {
        const core::Node* p = core::node(k->parent);
        auto it = std::find(p->children.begin(), p->children.end(), k->handle);
        for (++it; it != p->children.end(); ++it)
            if (const core::Node* s = core::node(*it); s && (s->style & Style::Visible))
                dc_->excludeClip(core::outerOnSurface(*s).offset(-client.left, -client.top));
        k = p;
    }
}

WindowDrawing::~WindowDrawing() {
    if (!dc_) return;
    dc_.reset();
    Window top = topLevelOf(window_);
    if (!core::node(window_)) return;
    presentArea(window_, anyDrawn_ ? drawn_ : clientRect(window_));
    core::caretOn(top);
}

void WindowDrawing::drawn(Rect r) {
    drawn_ = anyDrawn_ ? drawn_.unite(r) : r;
    anyDrawn_ = true;
}

} // namespace plat
