// Windows: the registry, classes, creation and destruction, the tree and the window's state.
#include "platform/window/WindowCore.h"

#include <algorithm>

namespace plat {

using core::Node;
using core::node;
using core::state;

namespace core {

// Built on first use, so code that runs during static initialization can already register classes.
Core& state() {
    static Core c;
    return c;
}

// The registry owns the node. The pointer stays good while other windows are added, but only until
// this window is erased, which a handler of any sent message can bring about. Keep the handle
// across messages and look the node up again.
Node* node(Window w) {
    if (!w) return nullptr;
    auto& ws = state().windows;
    auto it = ws.find(w.id);
    return it == ws.end() ? nullptr : it->second.get();
}

Backend& backend() {
    auto& c = state();
    // Without an installed backend, the first use settles on the headless one.
    if (!c.backend) c.backend = makeHeadlessBackend();
    return *c.backend;
}

// A window counts as inside itself. An empty or destroyed handle is inside nothing.
bool isInside(Window w, Window ancestor) {
    for (Node* n = node(w); n; n = node(n->parent))
        if (n->handle == ancestor) return true;
    return false;
}

} // namespace core

int installBackend(std::unique_ptr<Backend> b) {
    auto& c = state();
    // Existing top-level windows were created in the current backend and would be unknown to a new
    // one, so the exchange is refused while there are any.
    if (!b || !c.topLevels.empty()) return 0;
    c.backend = std::move(b);
    return 1;
}

Backend& currentBackend() {
    return core::backend();
}

int registerClass(const WindowClass& cls) {
    auto& classes = state().classes;
    // A second registration under the same name is refused and the first one stays.
    if (cls.name.empty() || !cls.proc || classes.count(cls.name)) return 0;
    classes.emplace(cls.name, cls);
    return 1;
}

namespace {

// Puts a new top-level window at the top of the stack, and owned windows stay above owners.
void stackNewTopLevel(Window w) {
    auto& tops = state().topLevels;
    tops.insert(tops.begin(), w);
}

int makeNative(Node& n) {
    // A negative background means that painting fills nothing, so the new surface starts out
    // white.
    n.surface = std::make_unique<Surface>(n.rect.width(), n.rect.height(),
                                          n.background < 0 ? 0xFFFFFF : Color(n.background));
    TopLevelInfo info;
    info.rect = n.rect;
    info.title = n.title;
    info.owner = n.owner;
    info.popup = (n.style & Style::Popup) != 0;
    info.dialog = (n.style & Style::Dialog) != 0;
    info.maximized = (n.style & Style::Maximized) != 0;
    info.visible = false;
    if (!core::backend().createTopLevel(n.handle, info)) return 0;
    // Set only after success: setTitle and unlink tell the backend only about windows it has
    // accepted.
    n.native = true;
    return 1;
}

Node* newNode(const CreateParams& p, const WindowClass& cls) {
    auto& c = state();
    auto n = std::make_unique<Node>();
    // Ids only count upwards, which keeps the handle of a destroyed window from reaching a later
    // one.
    n->handle = Window{c.nextHandle++};
    n->className = cls.name;
    // Procedure, cursor and background are copied from the class, so setWindowProc changes a
    // single window.
    n->proc = cls.proc;
    n->cursor = cls.cursor;
    n->background = cls.background;
    n->title = p.title;
    // The window starts hidden whatever the caller asked for. createWindow shows it at the end,
    // after the creation messages.
    n->style = p.style & ~Style::Visible;
    n->rect = core::soundRect(p.rect, !p.parent);
    n->parent = p.parent;
    n->owner = p.parent ? Window{} : p.owner;
    n->id = p.id;
    n->userData = p.userData;
    Node* raw = n.get();
    c.windows.emplace(raw->handle.id, std::move(n));
    return raw;
}

} // namespace

Window createWindow(const CreateParams& p) {
    auto& c = state();
    auto cls = c.classes.find(p.className);
    if (cls == c.classes.end()) return {};
    Node* parent = node(p.parent);
    // A parent being destroyed takes no new children: destroyWindow has already listed the subtree
    // it will erase, and a late child would be left behind without a parent.
    if ((p.parent && (!parent || parent->destroying)) || (p.owner && !node(p.owner))) return {};
    Node* n = newNode(p, cls->second);
    Window w = n->handle;
    if (parent) {
        // The last child is drawn last and so lies in front of its siblings. The top-level list
        // runs the other way, with the topmost window first.
        parent->children.push_back(w);
    } else if (makeNative(*n)) {
        stackNewTopLevel(w);
    } else {
        // No procedure has run yet, so the node is simply erased, without a Destroy message.
        c.windows.erase(w.id);
        return {};
    }
    if (sendMessage(w, Msg::Create) == -1) {
        destroyWindow(w);
        return {};
    }
    // The procedure may have destroyed its own window while handling Create.
    if (!node(w)) return {};
    Message size{.window = w, .id = Msg::Size};
    size.rect = clientRect(w);
    sendMessage(size);
    Message move{.window = w, .id = Msg::Move};
    move.pt = {n->rect.left, n->rect.top};
    sendMessage(move);
    if ((p.style & Style::Visible) && node(w)) showWindow(w, true);
    return node(w) ? w : Window{};
}

bool isWindow(Window w) {
    return node(w) != nullptr;
}

namespace {

void collectSubtree(Window w, std::vector<Window>& out) {
    Node* n = node(w);
    if (!n) return;
    out.push_back(w);
    for (Window ch : n->children)
        collectSubtree(ch, out);
}

// Sends Destroy to the window and then to each of its children, parents first.
void sendDestroys(Window w) {
    Node* n = node(w);
    if (!n) return;
    sendMessage(w, Msg::Destroy);
    // A handler may destroy an ancestor outside this subtree, which erases this window too. The
    // same can happen while the children get their messages, hence the copy of the list.
    n = node(w);
    if (!n) return;
    std::vector<Window> kids = n->children;
    for (Window ch : kids)
        sendDestroys(ch);
}

void unlink(Node& n) {
    auto& c = state();
    if (Node* p = node(n.parent)) {
        // The window leaves the list first, so that the invalidation reaches only the windows that
        // remain and must fill the uncovered area.
        std::erase(p->children, n.handle);
        if (core::shownNode(*p) && (n.style & Style::Visible))
            core::invalidateArea(topLevelOf(p->handle), core::outerOnSurface(n));
    } else {
        std::erase(c.topLevels, n.handle);
        if (n.native) core::backend().destroyTopLevel(n.handle);
    }
}

} // namespace

int destroyWindow(Window w) {
    Node* n = node(w);
    // A second call for a window already on its way out, such as from its own Destroy handler,
    // does nothing.
    if (!n || n->destroying) return 0;
    auto& c = state();
    if (!n->parent) {
        // Owned windows go first. They are gathered beforehand because each destruction changes
        // topLevels.
        std::vector<Window> owned;
        for (Window t : c.topLevels)
            if (node(t) && node(t)->owner == w) owned.push_back(t);
        for (Window t : owned)
            destroyWindow(t);
    }
    std::vector<Window> all;
    collectSubtree(w, all);
    if (Node* top = node(topLevelOf(w))) core::caretOff(top->handle);
    // The whole subtree is marked before any message goes out, so handlers can neither destroy
    // parts of it a second time nor create children in it.
    for (Window x : all)
        node(x)->destroying = true;
    sendDestroys(w);
    for (Window x : all) {
        core::forgetWindowTimers(x);
        core::caretWindowGone(x);
    }
    core::focusWindowGone(w);
    // Only the root is unlinked, as its descendants are erased together with their parents. It may
    // be gone already if a handler destroyed an ancestor.
    if (Node* still = node(w)) unlink(*still);
    // Erasing comes last, so the handles still work during the Destroy messages and the cleanup
    // above.
    for (Window x : all)
        c.windows.erase(x.id);
    return 1;
}

// The result 1 says that the message was sent, not that the window is gone: a procedure may handle
// Close and keep the window.
int closeWindow(Window w) {
    if (!node(w)) return 0;
    sendMessage(w, Msg::Close);
    return 1;
}

long defaultProc(const Message& m) {
    Node* n = node(m.window);
    if (!n) return 0;
    switch (m.id) {
    case Msg::Close:
        destroyWindow(m.window);
        return 0;
    case Msg::MouseActivate:
    case Msg::Wheel:
        // The message climbs one parent at a time through sendMessage, so each ancestor's own
        // procedure can answer it. The wheel point is converted on the way: with the child's
        // client origin at (10, 20) in the parent's client area, (5, 5) becomes (15, 25).
        if (n->parent) {
            Message up = m;
            up.window = n->parent;
            if (m.id == Msg::Wheel)
                up.pt = screenToClient(n->parent, clientToScreen(m.window, m.pt));
            return sendMessage(up);
        }
        return m.id == Msg::MouseActivate ? long(MouseActivate::Activate) : 0L;
    case Msg::Activate:
        // Focus already inside the window is left alone. Otherwise it returns to the window that
        // had it last, or to the top-level window itself if that one is destroyed or no longer
        // inside.
        if (m.a && !core::isInside(focusWindow(), m.window)) {
            Window back = n->lastFocus;
            setFocus(core::isInside(back, m.window) ? back : m.window);
        }
        return 0;
    default:
        return 0;
    }
}

WindowProc setWindowProc(Window w, WindowProc proc) {
    Node* n = node(w);
    if (!n || !proc) return {};
    // After the swap, proc holds the previous procedure. The caller keeps it to pass on messages
    // the new one does not handle.
    std::swap(n->proc, proc);
    return proc;
}

Window parentOf(Window w) {
    return node(w) ? node(w)->parent : Window{};
}
Window ownerOf(Window w) {
    return node(w) ? node(w)->owner : Window{};
}

Window topLevelOf(Window w) {
    Node* n = node(w);
    while (n && n->parent)
        n = node(n->parent);
    return n ? n->handle : Window{};
}

std::vector<Window> childrenOf(Window w) {
    Node* n = node(w);
    return n ? n->children : std::vector<Window>{};
}

Window childById(Window parent, int id) {
    Node* n = node(parent);
    if (!n) return {};
    // Looks at direct children only. With duplicate ids the rearmost child wins, since the list
    // runs from back to front.
    for (Window ch : n->children)
        if (node(ch)->id == id) return ch;
    return {};
}

int idOf(Window w) {
    return node(w) ? node(w)->id : 0;
}
std::string classNameOf(Window w) {
    return node(w) ? node(w)->className : std::string();
}
void* userDataOf(Window w) {
    return node(w) ? node(w)->userData : nullptr;
}

int setUserData(Window w, void* data) {
    Node* n = node(w);
    if (!n) return 0;
    // Only the pointer is kept. Destroying the window does not free what it points to.
    n->userData = data;
    return 1;
}

int setTitle(Window w, std::string_view title) {
    Node* n = node(w);
    if (!n) return 0;
    n->title = std::string(title);
    // Child windows have no native counterpart, so their title is only stored.
    if (n->native) core::backend().setTitle(w, title);
    return 1;
}

std::string titleOf(Window w) {
    return node(w) ? node(w)->title : std::string();
}
unsigned styleOf(Window w) {
    return node(w) ? node(w)->style : 0;
}

} // namespace plat
