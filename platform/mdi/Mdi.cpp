// The MDI client: its children, which one is active, minimize, maximize and restore, and the
// cascade, tile and icon arrangements.
#include "platform/mdi/Mdi.h"

#include "platform/draw/Color.h"
#include "platform/mdi/MdiInternal.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <map>
#include <memory>

namespace plat {
namespace mdiimpl {

namespace {

// Keeps one Client record per MDI client window, and the functions here look records up by window
// handle, change them and move the real windows to match. State changes go through applyShow, and
// activation goes through mdiActivate, which also passes a maximized view from child to child.
// Messages sent along the way can run window procedures that destroy windows, so handles are
// checked with isWindow and records are looked up again before further use. Most public calls drop
// dead children with prune before reading the list, and those that change state or activation end
// with updateFrame.
const char* clientClass = "plat.MdiClient";

// The map owns the records. A pointer from clientOf stays valid while other clients come and go,
// until clientProc erases that entry on Destroy.
std::map<std::uint32_t, std::unique_ptr<Client>>& clients() {
    static std::map<std::uint32_t, std::unique_ptr<Client>> c;
    return c;
}

long clientProc(const Message& m) {
    Client* c = clientOf(m.window);
    if (c && m.id == Msg::Size) {
        // Dead children go first, so the loop moves only live windows. A maximized child's
        // rectangle depends on the client's size and has to be worked out again on each Size.
        prune(*c);
        for (Child& ch : c->children)
            if (ch.show == MdiShow::Maximized)
                moveWindow(ch.window, mdiMaximizedRect(mdiMetrics(), clientRect(c->window)));
    }
    if (c && m.id == Msg::Destroy) {
        // The record is erased last because that frees c. forgetList still needs it, and
        // defaultProc runs while the entry is in the map.
        forgetList(*c);
        long r = defaultProc(m);
        clients().erase(m.window.id);
        return r;
    }
    return defaultProc(m);
}

// The MDI keys reach the client whichever of its windows has the focus.
bool sysKeyFilter(const Message& m) {
    if (m.id != Msg::KeyDown && m.id != Msg::Char) return false;
    // Climbs from the window that got the key to the nearest client, so a control deep inside a
    // child works too. A window outside every client lets the key pass on.
    for (Window w = m.window; w; w = parentOf(w))
        if (mdiIsClient(w)) return mdiTranslateSysKey(w, m);
    return false;
}

void registerClientClass() {
    // The static initializer runs once, so the class and the key filter are registered a single
    // time however many clients are created.
    static bool done = [] {
        registerClass(
            {clientClass, clientProc, Cursor::Arrow, long(sysColor(SysColor::AppWorkspace))});
        addMessageFilter(sysKeyFilter);
        return true;
    }();
    (void)done;
}

// A new child without a rectangle of its own: three quarters of the client, placed by the
// cascade of the children made so far.
Rect defaultRect(Client& c, const MdiChildParams& p) {
    Rect area = clientRect(c.window);
    int w = p.rect.empty() ? std::max(mdiMetrics().minWidth, area.width() * 3 / 4) : p.rect.width();
    int h = p.rect.empty() ? std::max(mdiIconHeight(mdiMetrics()), area.height() * 3 / 4)
                           : p.rect.height();
    // The step is a caption plus a border, 18 + 4 = 22 pixels, which leaves the caption of the
    // window beneath visible. The fourth child (k = 3) starts at (66, 66) and the ninth is back at
    // (0, 0). A caller's non-empty rectangle keeps its size and only its position is replaced.
    int step = mdiMetrics().caption + mdiMetrics().border;
    int k = c.createdCount % 8;
    return Rect::fromSize(k * step, k * step, w, h);
}

void sendActivate(Window to, bool on, Window other) {
    if (isWindow(to))
        sendMessage({.window = to, .id = MdiMsg::Activate, .a = on ? 1 : 0, .other = other});
}

// Puts a child into a state and remembers its normal rectangle while it is out of it.
void applyShow(Client& c, Child& ch, MdiShow show) {
    // Saved only when leaving Normal, and before the window moves. Going from Maximized to
    // Minimized therefore keeps the earlier normal rectangle instead of storing the maximized one.
    // Minimized has no move here; mdiMinimize follows with placeIcon.
    if (ch.show == MdiShow::Normal) ch.restore = windowRect(ch.window);
    ch.show = show;
    const MdiMetrics& m = mdiMetrics();
    if (show == MdiShow::Maximized) {
        moveWindow(ch.window, mdiMaximizedRect(m, clientRect(c.window)));
    } else if (show == MdiShow::Normal) {
        moveWindow(ch.window, ch.restore);
    }
    invalidateFrame(ch.window);
}

// A minimized child goes to the first free place of the icon rows.
void placeIcon(Client& c, Child& ch) {
    std::vector<Rect> taken;
    for (Child& o : c.children)
        if (&o != &ch && o.show == MdiShow::Minimized) taken.push_back(windowRect(o.window));
    // As many places are tried as there are children. Icons may lie off the grid, so a place
    // counts as taken on any overlap; when none is free the child stays where it is.
    auto places = mdiIconRects(mdiMetrics(), clientRect(c.window), int(c.children.size()));
    for (const Rect& r : places) {
        bool free = std::none_of(taken.begin(), taken.end(),
                                 [&](const Rect& t) { return !t.intersect(r).empty(); });
        if (free) {
            moveWindow(ch.window, r);
            return;
        }
    }
}

} // namespace

// Gives null for a window that is no longer alive, even if its record is still in the map.
Client* clientOf(Window client) {
    auto it = clients().find(client.id);
    return it == clients().end() || !isWindow(client) ? nullptr : it->second.get();
}

Client* clientOfChild(Window child) {
    return clientOf(parentOf(child));
}

// The pointer leads into the client's children vector, so it must not be kept across anything that
// adds or erases a child. Look it up again instead.
Child* childRecord(Window child) {
    Client* c = clientOfChild(child);
    if (!c) return nullptr;
    for (Child& ch : c->children)
        if (ch.window == child) return &ch;
    return nullptr;
}

void prune(Client& c) {
    std::erase_if(c.children, [](const Child& ch) { return !isWindow(ch.window); });
    if (!isWindow(c.active)) c.active = {};
}

// Top of the stack first: childrenOf is walked backwards, and windows in the client without a
// child record are left out.
std::vector<Window> stackOrder(const Client& c) {
    std::vector<Window> order;
    std::vector<Window> kids = childrenOf(c.window);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        for (const Child& ch : c.children)
            if (ch.window == *it) order.push_back(*it);
    return order;
}

} // namespace mdiimpl

using namespace mdiimpl;

const MdiMetrics& mdiMetrics() {
    static const MdiMetrics m;
    return m;
}

Window mdiCreateClient(Window frame, Rect rect, int firstChildId) {
    if (!isWindow(frame)) return {};
    registerClientClass();
    CreateParams p;
    p.className = clientClass;
    p.style = Style::Visible | Style::ClipChildren;
    p.rect = rect;
    p.parent = frame;
    Window w = createWindow(p);
    if (!w) return {};
    auto c = std::make_unique<Client>();
    c->window = w;
    // The frame kept here is the top-level window, which may lie above the window passed in; its
    // title is the starting value for both title fields.
    c->frame = topLevelOf(frame);
    c->firstId = firstChildId;
    c->baseTitle = c->setTitle = titleOf(c->frame);
    clients()[w.id] = std::move(c);
    return w;
}

bool mdiIsClient(Window w) {
    return clientOf(w) != nullptr;
}

// A plain window placed inside the client has no child record and so yields no window.
Window mdiClientOf(Window child) {
    return childRecord(child) ? parentOf(child) : Window{};
}

Window mdiCreateChild(Window client, const MdiChildParams& params) {
    Client* c = clientOf(client);
    if (!c) return {};
    prune(*c);
    const MdiMetrics& m = mdiMetrics();
    CreateParams p;
    p.className = params.className;
    p.title = params.title;
    p.style = Style::Visible | Style::ClipSiblings | Style::ClipChildren;
    p.rect = params.rect.empty() || params.defaultPosition ? defaultRect(*c, params) : params.rect;
    p.parent = client;
    p.id = c->firstId + int(c->children.size());
    p.userData = params.userData;
    Window w = createWindow(p);
    // Creating the window can run code that removes the client, so the client must still be
    // registered before c is used again.
    if (!w || !clientOf(client)) return {};
    ++c->createdCount;
    // The insets match mdiClientRect: 4 pixels left, right and below, 22 above.
    setFrameInsets(w, m.border, m.border + m.caption, m.border, m.border);
    c->children.push_back({w, MdiShow::Normal, p.rect});
    // Must be read before mdiActivate changes c->active. A new child opens maximized when the
    // active one is, even if the caller did not ask for it.
    bool maximize =
        params.maximized || (isWindow(c->active) && mdiShowState(c->active) == MdiShow::Maximized);
    mdiActivate(w);
    if (maximize && isWindow(w)) mdiMaximize(w);
    return isWindow(w) ? w : Window{};
}

int mdiDestroyChild(Window child) {
    Client* c = clientOfChild(child);
    if (!c || !childRecord(child)) return 0;
    // Both facts come from the record, so they are read before it is erased.
    bool wasActive = c->active == child;
    bool maximized = mdiShowState(child) == MdiShow::Maximized;
    std::erase_if(c->children, [&](const Child& ch) { return ch.window == child; });
    // With no active child, mdiActivate below finds no maximized predecessor to take over from.
    // That is why the maximized state is passed on explicitly, unless the next child is minimized.
    if (wasActive) c->active = {};
    destroyWindow(child);
    prune(*c);
    std::vector<Window> order = stackOrder(*c);
    if (wasActive && !order.empty()) {
        Window next = order.front();
        mdiActivate(next);
        if (maximized && mdiShowState(next) != MdiShow::Minimized) mdiMaximize(next);
    } else if (wasActive) {
        sendActivate(child, false, {});
    }
    updateFrame(*c);
    return 1;
}

// A maximized child hands its state to the child that takes its place, as the user expects
// the maximized view to stay.
int mdiActivate(Window child) {
    Client* c = clientOfChild(child);
    Child* ch = childRecord(child);
    if (!c || !ch) return 0;
    // Raised before the early return, so activating the child that is already active still brings
    // it to the top.
    raiseWindow(child);
    if (c->active == child) return 1;
    Window old = c->active;
    // Set before any message goes out, so a handler that asks for the active child gets the new
    // one.
    c->active = child;
    Child* was = childRecord(old);
    // A minimized child does not take over the maximized view; it stays an icon and the old child
    // stays maximized.
    bool keepMax = was && was->show == MdiShow::Maximized && ch->show != MdiShow::Minimized;
    if (keepMax) applyShow(*c, *was, MdiShow::Normal);
    sendActivate(old, false, child);
    if (isWindow(old)) invalidateFrame(old);
    if (!isWindow(child)) return 0;
    // The Activate message to the old child may have changed the children list, so the record is
    // fetched again.
    if (keepMax && (ch = childRecord(child))) applyShow(*c, *ch, MdiShow::Maximized);
    sendActivate(child, true, old);
    invalidateFrame(child);
    setFocus(child);
    updateFrame(*c);
    return 1;
}

Window mdiActiveChild(Window client) {
    Client* c = clientOf(client);
    if (!c) return {};
    prune(*c);
    return c->active;
}

int mdiNext(Window client, bool previous) {
    Client* c = clientOf(client);
    if (!c) return 0;
    prune(*c);
    std::vector<Window> order = stackOrder(*c);
    if (order.size() < 2) return 0;
    if (previous) return mdiActivate(order.back());
    // The active child goes to the bottom so that repeated presses visit every child.
    Window active = order.front();
    int r = mdiActivate(order[1]);
    // With the stack A, B, C from the top, activating B gives B, A, C and lowering A gives B, C,
    // A. The next press reaches C. Without the lowering, A and B would just alternate. Going back
    // raises the bottom child, which undoes one step.
    if (r && isWindow(active)) lowerWindow(active);
    return r;
}

std::vector<Window> mdiChildren(Window client) {
    Client* c = clientOf(client);
    std::vector<Window> out;
    if (!c) return out;
    prune(*c);
    for (const Child& ch : c->children)
        out.push_back(ch.window);
    return out;
}

int mdiMaximize(Window child) {
    Client* c = clientOfChild(child);
    Child* ch = childRecord(child);
    if (!c || !ch) return 0;
    // At most one child should be maximized, so others return to Normal first. This also keeps
    // mdiActivate below from seeing a maximized predecessor.
    for (Child& other : c->children)
        if (other.window != child && other.show == MdiShow::Maximized)
            applyShow(*c, other, MdiShow::Normal);
    if (ch->show != MdiShow::Maximized) applyShow(*c, *ch, MdiShow::Maximized);
    if (c->active != child) mdiActivate(child);
    updateFrame(*c);
    return 1;
}

int mdiMinimize(Window child) {
    Client* c = clientOfChild(child);
    Child* ch = childRecord(child);
    if (!c || !ch) return 0;
    // An icon that is already minimized keeps its place. The active child is not changed here,
    // even when it is the one minimized.
    if (ch->show != MdiShow::Minimized) {
        applyShow(*c, *ch, MdiShow::Minimized);
        placeIcon(*c, *ch);
    }
    updateFrame(*c);
    return 1;
}

int mdiRestore(Window child) {
    Client* c = clientOfChild(child);
    Child* ch = childRecord(child);
    if (!c || !ch) return 0;
    if (ch->show != MdiShow::Normal) applyShow(*c, *ch, MdiShow::Normal);
    // If the previously active child is maximized, mdiActivate passes that state on, so a child
    // restored from an icon ends up maximized, with its normal rectangle remembered.
    if (c->active != child) mdiActivate(child);
    updateFrame(*c);
    return 1;
}

MdiShow mdiShowState(Window child) {
    Child* ch = childRecord(child);
    return ch ? ch->show : MdiShow::Normal;
}

Rect mdiRestoreRect(Window child) {
    Child* ch = childRecord(child);
    if (!ch) return {};
    // The stored rectangle is refreshed only when the child leaves Normal, so for a normal child
    // the window itself is asked.
    return ch->show == MdiShow::Normal ? windowRect(child) : ch->restore;
}

namespace {

// The children that are not minimized, bottom first with the active one last, restored first
// when one is maximized.
std::vector<Child*> arrangeable(Client& c, int& icons) {
    prune(c);
    std::vector<Window> order = stackOrder(c);
    std::vector<Child*> out;
    icons = 0;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Child* ch = childRecord(*it);
        if (ch->show == MdiShow::Minimized) {
            ++icons;
            continue;
        }
        if (ch->show == MdiShow::Maximized) applyShow(c, *ch, MdiShow::Normal);
        out.push_back(ch);
    }
    return out;
}

} // namespace

int mdiCascade(Window client) {
    Client* c = clientOf(client);
    if (!c) return 0;
    int icons = 0;
    std::vector<Child*> list = arrangeable(*c, icons);
    auto rects = mdiCascadeRects(mdiMetrics(), clientRect(client), int(list.size()), icons);
    for (size_t i = 0; i < list.size(); ++i) {
        moveWindow(list[i]->window, rects[i]);
        // The list runs bottom first, so raising each in turn rebuilds the same stack and leaves
        // the last one on top.
        raiseWindow(list[i]->window);
    }
    updateFrame(*c);
    return 1;
}

int mdiTile(Window client) {
    Client* c = clientOf(client);
    if (!c) return 0;
    int icons = 0;
    std::vector<Child*> list = arrangeable(*c, icons);
    std::reverse(list.begin(), list.end()); // the active child takes the first place
    auto rects = mdiTileRects(mdiMetrics(), clientRect(client), int(list.size()), icons);
    for (size_t i = 0; i < list.size(); ++i)
        moveWindow(list[i]->window, rects[i]);
    updateFrame(*c);
    return 1;
}

int mdiArrangeIcons(Window client) {
    Client* c = clientOf(client);
    if (!c) return 0;
    prune(*c);
    // Icons are taken in creation order and packed from the first place, which closes gaps left by
    // restored children.
    std::vector<Child*> icons;
    for (Child& ch : c->children)
        if (ch.show == MdiShow::Minimized) icons.push_back(&ch);
    auto rects = mdiIconRects(mdiMetrics(), clientRect(client), int(icons.size()));
    for (size_t i = 0; i < icons.size(); ++i)
        moveWindow(icons[i]->window, rects[i]);
    return 1;
}

} // namespace plat
