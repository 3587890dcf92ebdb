// An open menu on the screen: the pull-down and pop-up windows, and the keys and pointer
// events that move through them while it is open.
#include "platform/menu/MenuInternal.h"
#include "platform/menu/MenuPaint.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <memory>

namespace plat {
namespace menuimpl {

namespace {

// Runs the one open menu, held as a Track in current(). Its MenuTracker decides which levels are
// open and lit, and sync makes the windows on the screen match that. begin installs a Track whose
// tracker has already been started; trackMessage then feeds it keys and pointer events. Results go
// through finish, which either syncs again or takes the Track down, posts the choice and ends a
// waiting modal loop. After finish the Track may be gone, so callers must not use it again.
const char* popupClass = "plat.MenuPopup";

// The one open menu. It watches the outermost menu so that changes while it is open re-lay
// the windows out and a destroyed menu closes it.
struct Track : MenuObserver {
    MenuTracker t;
    // The menu being observed. It is null once that menu is destroyed, which keeps the destructor
    // from calling into it.
    Menu* root = nullptr;
    // Receives InitPopup before each window opens, and the chosen Command.
    Window owner;
    Window bar; // the window whose bar is tracked; none for a pop-up
    Point origin;
    unsigned flags = 0;
    // windows, shown and layouts run in parallel, one entry for each open pull-down. Entry i
    // belongs to tracker level firstLevel() + i: with a bar, level 0 is the bar itself and
    // windows[0] shows level 1.
    std::vector<Window> windows;
    std::vector<Menu*> shown;
    std::vector<PopupLayout> layouts;
    // Set only while trackPopupMenu waits; it points to a local variable there.
    ModalLoop* loop = nullptr;
    bool syncing = false, changedWhileSyncing = false;

    ~Track() override {
        if (root) root->removeObserver(this);
    }
    void menuChanged(Menu&) override;
    void menuDestroyed(Menu&) override;
    int firstLevel() const { return t.isBar() ? 1 : 0; }
};

std::unique_ptr<Track>& current() {
    static std::unique_ptr<Track> t;
    return t;
}

void sync();
void finish(MenuKeyResult r);

void Track::menuChanged(Menu&) {
    // A sync in progress is walking the vectors, so the change is only noted and sync makes
    // another pass for it.
    if (syncing) {
        changedWhileSyncing = true;
        return;
    }
    t.menuChanged();
    sync();
}

void Track::menuDestroyed(Menu&) {
    // Cleared before finish, which destroys this Track; nothing may touch a member after that
    // call.
    root = nullptr;
    t.end();
    finish(MenuKeyResult::Closed);
}

long popupProc(const Message& m) {
    Track* tr = current().get();
    if (m.id == Msg::Paint && tr && m.dc) {
        for (size_t i = 0; i < tr->windows.size(); ++i)
            if (tr->windows[i] == m.window && tr->shown[i])
                paintPopup(*m.dc, *tr->shown[i], tr->layouts[i],
                           tr->t.litAt(tr->firstLevel() + int(i)));
        return 0;
    }
    return defaultProc(m);
}

void registerPopupClass() {
    static bool done = registerClass({popupClass, popupProc, Cursor::Arrow, -1}) == 1;
    (void)done;
}

// Where the pull-down of level i (counted from the first pull-down) opens on the screen.
Point popupOrigin(Track& tr, size_t i) {
    // The item rectangle is in the window's outer coordinates. With the outer corner at (100, 50),
    // an item with left 8 and bottom 20 opens its pull-down at (108, 70).
    if (i == 0 && tr.bar) {
        const auto& items = barLayout(*barOf(tr.bar)).items;
        Rect r = items[tr.t.litAt(0)];
        Point o = outerOnScreen(tr.bar);
        return {o.x + r.left, o.y + r.bottom};
    }
    if (i == 0) return tr.origin;
    Rect parent = windowRect(tr.windows[i - 1]);
    int lit = tr.t.litAt(tr.firstLevel() + int(i) - 1);
    int y = lit >= 0 ? tr.layouts[i - 1].items[lit].top : 0;
    // Moving up by the border puts the first row level with the lit one: for a parent top of 100
    // and a lit row at 21, the window starts at 118 and its first row at 121. The frames overlap
    // by the same three pixels.
    return {parent.right - MenuSizes::popupBorder, parent.top + y - MenuSizes::popupBorder};
}

void closeFrom(Track& tr, size_t i) {
    while (tr.windows.size() > i) {
        Window w = tr.windows.back();
        // The entries go before the window does, so a message sent during its destruction no
        // longer finds it in the Track.
        tr.windows.pop_back();
        tr.shown.pop_back();
        tr.layouts.pop_back();
        destroyWindow(w);
    }
}

// Opens, moves and closes the windows so that one shows each open level of the tracker.
void syncOnce(Track& tr) {
    // A bar that is only lit has depth 1 and wants no window; the lower bound covers an ended
    // tracker.
    size_t want = size_t(std::max(0, tr.t.depth() - tr.firstLevel()));
    for (size_t i = 0; i < want; ++i) {
        Menu* m = tr.t.menuAt(tr.firstLevel() + int(i));
        // The same menu keeps its window and is only laid out again, without a second InitPopup. A
        // different one closes this window and all deeper ones, which were placed relative to it.
        if (i < tr.windows.size() && tr.shown[i] == m) {
            tr.layouts[i] = layoutPopup(*m, menuFontSize());
            Point o = popupOrigin(tr, i);
            moveWindow(tr.windows[i], Rect::fromSize(o.x, o.y, tr.layouts[i].size.width,
                                                     tr.layouts[i].size.height));
            invalidate(tr.windows[i]);
            continue;
        }
        closeFrom(tr, i);
        // Sent before the layout is made, so that items the owner changes now are measured as they
        // will be shown.
        sendMessage({.window = tr.owner, .id = MenuMsg::InitPopup, .a = long(i), .data = m});
        PopupLayout l = layoutPopup(*m, menuFontSize());
        Point o = popupOrigin(tr, i);
        CreateParams p;
        p.className = popupClass;
        p.style = Style::Visible | Style::Popup;
        p.rect = Rect::fromSize(o.x, o.y, l.size.width, l.size.height);
        p.owner = topLevelOf(tr.owner);
        // The window is added last because popupProc counts by windows and reads the other two
        // vectors at the same index.
        tr.shown.push_back(m);
        tr.layouts.push_back(l);
        tr.windows.push_back(createWindow(p));
    }
    closeFrom(tr, want);
    if (tr.bar) repaintBar(tr.bar);
}

void sync() {
    Track* tr = current().get();
    if (!tr || tr->syncing) return;
    tr->syncing = true;
    // An owner that changes items on InitPopup causes a second pass, which finds the window
    // already open and just resizes it. The limit of three keeps endless changes from looping
    // here.
    for (int round = 0; round < 3; ++round) {
        tr->changedWhileSyncing = false;
        syncOnce(*tr);
        if (!tr->changedWhileSyncing) break;
        tr->t.menuChanged();
    }
    tr->syncing = false;
}

// Ends the tracking after a choice or a cancel; a choice goes to the owner.
void finish(MenuKeyResult r) {
    Track* tr = current().get();
    if (!tr) return;
    if (r == MenuKeyResult::Handled || r == MenuKeyResult::Ignored) {
        if (r == MenuKeyResult::Ignored) beep();
        sync();
        return;
    }
    // Taken out of current() before any window closes, so a cancelMenu arriving meanwhile finds no
    // menu and the choice is handled once.
    std::unique_ptr<Track> done = std::move(current());
    int id = r == MenuKeyResult::Chosen ? done->t.chosenId() : 0;
    closeFrom(*done, 0);
    if (done->bar) repaintBar(done->bar);
    if (id && !(done->flags & PopupFlag::ReturnCommand))
        postMessage({.window = done->owner, .id = Msg::Command, .a = id});
    if (done->loop) endModalLoop(*done->loop, id);
}

int begin(std::unique_ptr<Track> tr) {
    registerPopupClass();
    // The earlier menu must be finished before the new Track is stored, or finish would close the
    // new one.
    if (current()) finish(MenuKeyResult::Closed);
    if (tr->root) tr->root->addObserver(tr.get());
    current() = std::move(tr);
    sync();
    return 1;
}

bool isMouse(std::uint32_t id) {
    return id == Msg::MouseMove || id == Msg::ButtonDown || id == Msg::ButtonUp ||
           id == Msg::NcMouseMove || id == Msg::NcButtonDown || id == Msg::NcButtonUp ||
           id == Msg::Wheel;
}

Point screenPoint(const Message& m) {
    bool nc = m.id == Msg::NcMouseMove || m.id == Msg::NcButtonDown || m.id == Msg::NcButtonUp;
    // Non-client messages carry a point relative to the window's outer corner, the others one
    // relative to the client area.
    if (!nc) return clientToScreen(m.window, m.pt);
    Point o = outerOnScreen(m.window);
    return {o.x + m.pt.x, o.y + m.pt.y};
}

// The pointer over an open pull-down: moving lights, releasing chooses.
bool pointerOnPopups(Track& tr, const Message& m, Point sp) {
    // Innermost first, since a cascade overlaps its parent's edge and lies nearer to the user's
    // choice.
    for (size_t i = tr.windows.size(); i-- > 0;) {
        Rect r = windowRect(tr.windows[i]);
        if (!r.contains(sp)) continue;
        int level = tr.firstLevel() + int(i);
        int item = menuItemAt(tr.layouts[i].items, {sp.x - r.left, sp.y - r.top});
        bool up = m.id == Msg::ButtonUp || m.id == Msg::NcButtonUp;
        if (item >= 0 && tr.t.litAt(level) != item) tr.t.pointAt(level, item);
        // A release on the frame, where no item is found, leaves the menu open.
        if (up && item >= 0)
            finish(tr.t.release(level, item));
        else
            sync();
        return true;
    }
    return false;
}

// The pointer over the tracked bar: another item opens its pull-down; a press on the open one
// closes the menu.
bool pointerOnBar(Track& tr, const Message& m, Point sp) {
    if (!tr.bar) return false;
    Point o = outerOnScreen(tr.bar);
    Point p{sp.x - o.x, sp.y - o.y};
    int item = menuItemAt(barLayout(*barOf(tr.bar)).items, p);
    if (item < 0) return false;
    bool down = m.id == Msg::ButtonDown || m.id == Msg::NcButtonDown;
    if (down && item == tr.t.litAt(0) && tr.t.depth() > 1) {
        finish(MenuKeyResult::Closed);
        return true;
    }
    // With only the bar lit and no button held, moving the pointer changes nothing. A press on the
    // item that is already lit, as after F10, goes to the branch below.
    if (item != tr.t.litAt(0) && (down || tr.t.depth() > 1 || m.buttons))
        tr.t.pointAt(0, item);
    else if (down)
        tr.t.pointAt(0, item);
    // Letting go of the button on the open item also ends here, so a plain click leaves the
    // pull-down showing.
    sync();
    return true;
}

} // namespace

int startBarTracking(Window topLevel, int item, bool open, bool firstLit, char mnemonic) {
    BarState* b = barOf(topLevel);
    if (!b || !barMenu(*b)) return 0;
    auto tr = std::make_unique<Track>();
    int ok = mnemonic ? tr->t.startBarMnemonic(barMenu(*b), mnemonic)
                      : tr->t.startBar(barMenu(*b), item, open, firstLit);
    // Returning before begin leaves a menu that is already open untouched.
    if (!ok) return 0;
    tr->root = barMenu(*b);
    tr->owner = tr->bar = topLevel;
    return begin(std::move(tr));
}

int trackedBarItem(Window topLevel, bool& open) {
    Track* tr = current().get();
    open = false;
    if (!tr || tr->bar != topLevel) return -1;
    open = tr->t.depth() > 1;
    return tr->t.litAt(0);
}

bool trackMessage(const Message& m) {
    Track* tr = current().get();
    if (!tr) return false;
    if (m.id == Msg::KeyDown || m.id == Msg::Char) {
        // Every key is taken while a menu is open, even one the tracker ignores, which only beeps.
        finish(tr->t.key(int(m.a)));
        return true;
    }
    if (!isMouse(m.id)) return false;
    if (m.id == Msg::Wheel) return true;
    Point sp = screenPoint(m);
    // The pull-downs are asked first because they may cover the bar. A true result may mean that
    // tr is gone, and nothing below uses it then.
    if (pointerOnPopups(*tr, m, sp) || pointerOnBar(*tr, m, sp)) return true;
    // A press outside closes the menu and is still taken, so it does not also act on what lies
    // under it.
    if (m.id == Msg::ButtonDown || m.id == Msg::NcButtonDown) finish(MenuKeyResult::Closed);
    return true;
}

} // namespace menuimpl

using namespace menuimpl;

int showPopupMenu(Menu* menu, Window owner, Point screen) {
    if (!menu || !isWindow(owner)) return 0;
    auto tr = std::make_unique<Track>();
    tr->t.startPopup(menu);
    tr->root = menu;
    tr->owner = owner;
    tr->origin = screen;
    return begin(std::move(tr));
}

int trackPopupMenu(Menu* menu, Window owner, Point screen, unsigned flags) {
    if (!showPopupMenu(menu, owner, screen)) return 0;
    Track* tr = current().get();
    ModalLoop loop;
    tr->flags = flags;
    tr->loop = &loop;
    // A loop that stalls (no input can ever come) or a quit leaves the menu without a choice.
    if (!runModalLoop(loop)) {
        // The loop is already over, so finish must not try to end it, nor may the Track keep a
        // pointer to this local.
        if (current() && current()->loop == &loop) current()->loop = nullptr;
        finish(MenuKeyResult::Closed);
        return 0;
    }
    // The id finish passed to endModalLoop, 0 after a cancel.
    return loop.result;
}

bool menuTracking() {
    return bool(current());
}

void cancelMenu() {
    finish(MenuKeyResult::Closed);
}

std::vector<Window> openMenuWindows() {
    return current() ? current()->windows : std::vector<Window>{};
}

int litItemOf(Window menuWindow) {
    Track* tr = current().get();
    if (!tr) return -1;
    for (size_t i = 0; i < tr->windows.size(); ++i)
        if (tr->windows[i] == menuWindow) return tr->t.litAt(tr->firstLevel() + int(i));
    return -1;
}

std::vector<Rect> menuWindowItemRects(Window menuWindow) {
    Track* tr = current().get();
    if (!tr) return {};
    for (size_t i = 0; i < tr->windows.size(); ++i)
        if (tr->windows[i] == menuWindow) return tr->layouts[i].items;
    return {};
}

} // namespace plat
