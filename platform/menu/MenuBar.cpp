// Menu bars of top-level windows: their layout in the frame insets, drawing, clicks, and the
// keys (Alt+letter, F10) that open them.
#include "platform/menu/MenuBar.h"

#include "platform/menu/MenuInternal.h"
#include "platform/menu/MenuPaint.h"
#include "platform/window/Keys.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <cctype>
#include <map>
#include <memory>

namespace plat {
namespace menuimpl {

// One window's bar. It watches its menu so that a change redraws it and a destroyed menu is
// dropped.
struct BarState : MenuObserver {
    Window window;
    Menu* menu = nullptr;
    MenuBarLayout layout;
    MenuBarExtras extras;
    bool wrapped = false; // the window's procedure passes through ours

    ~BarState() override {
        if (menu) menu->removeObserver(this);
    }
    void menuChanged(Menu&) override { drawMenuBar(window); }
    void menuDestroyed(Menu&) override {
        menu = nullptr;
        drawMenuBar(window);
    }
};

namespace {

std::map<std::uint32_t, std::unique_ptr<BarState>>& bars() {
    static std::map<std::uint32_t, std::unique_ptr<BarState>> b;
    return b;
}

// Lays the bar out for the window's width and makes the top inset as high as the bar.
void relayout(BarState& b) {
    int width = windowRect(b.window).width();
    if (b.menu) {
        b.layout = layoutMenuBar(*b.menu, width, menuFontSize(), b.extras.left, b.extras.right);
    } else {
        b.layout = {};
    }
    Rect inner = clientRectIn(b.window);
    if (inner.top != b.layout.height)
        setFrameInsets(b.window, inner.left, b.layout.height,
                       windowRect(b.window).width() - inner.right,
                       windowRect(b.window).height() - inner.bottom);
}

void paintBar(BarState& b, const Message& m) {
    if (!m.dc || !b.menu) return;
    Rect area{0, 0, windowRect(b.window).width(), b.layout.height};
    bool open = false;
    int lit = trackedBarItem(b.window, open);
    paintMenuBar(*m.dc, *b.menu, b.layout, area, lit, open);
    if (b.extras.paint) b.extras.paint(*m.dc, Rect{0, 0, area.right, b.layout.rowHeight});
}

bool barClick(BarState& b, const Message& m) {
    if (m.pt.y < 0 || m.pt.y >= b.layout.height || m.a != 1) return false;
    bool down = m.id == Msg::NcButtonDown;
    if (b.extras.click && b.extras.click(m.pt, down)) return true;
    int item = menuItemAt(b.layout.items, m.pt);
    if (down && item >= 0) startBarTracking(b.window, item, true, false, 0);
    return item >= 0;
}

long barProc(const WindowProc& old, const Message& m) {
    BarState* b = barOf(m.window);
    if (b) {
        switch (m.id) {
        case Msg::NcPaint:
            paintBar(*b, m);
            return 0;
        case Msg::NcButtonDown:
        case Msg::NcButtonUp:
            if (barClick(*b, m)) return 0;
            break;
        case Msg::Size:
            relayout(*b);
            break;
        case Msg::Activate:
            // The user went to another program (or window): an open menu closes unchosen, as
            // nothing grabs the pointer to close it on a click elsewhere.
            if (m.a == 0 && menuTracking()) cancelMenu();
            break;
        case Msg::Destroy: {
            long r = old ? old(m) : defaultProc(m);
            barWindowGone(m.window);
            return r;
        }
        default:
            break;
        }
    }
    return old ? old(m) : defaultProc(m);
}

// Alt+letter opens the pull-down with that mnemonic and F10 lights the bar, in whichever window
// of a top-level window with a bar the key arrives.
bool barKeys(const Message& m) {
    if (trackMessage(m)) return true;
    bool key = m.id == Msg::KeyDown || m.id == Msg::Char;
    if (!key) return false;
    Window top = topLevelOf(m.window);
    BarState* b = barOf(top);
    if (!b || !b->menu || !isEnabled(top)) return false;
    unsigned mods = m.mods & (Mod::Alt | Mod::Control | Mod::Shift);
    if (m.id == Msg::KeyDown && m.a == long(Key::F1 + 9) && mods == 0)
        return startBarTracking(top, 0, false, false, 0) == 1;
    if ((mods & Mod::Alt) && !(mods & Mod::Control) && m.a > ' ' && m.a < 0x7F)
        return startBarTracking(top, -1, true, true, char(m.a)) == 1;
    return false;
}

void installFilter() {
    static unsigned id = addMessageFilter(barKeys);
    (void)id;
}

} // namespace

BarState* barOf(Window topLevel) {
    auto it = bars().find(topLevel.id);
    return it == bars().end() ? nullptr : it->second.get();
}

Menu* barMenu(const BarState& b) {
    return b.menu;
}
const MenuBarLayout& barLayout(const BarState& b) {
    return b.layout;
}

void repaintBar(Window topLevel) {
    if (barOf(topLevel)) invalidateFrame(topLevel);
}

void barWindowGone(Window topLevel) {
    bars().erase(topLevel.id);
}

Point outerOnScreen(Window w) {
    Point c = clientToScreen(w, {0, 0});
    Rect inner = clientRectIn(w);
    return {c.x - inner.left, c.y - inner.top};
}

} // namespace menuimpl

using namespace menuimpl;

int setMenuBar(Window topLevel, Menu* bar) {
    if (!isWindow(topLevel) || parentOf(topLevel)) return 0;
    installFilter();
    auto& slot = bars()[topLevel.id];
    if (!slot) {
        slot = std::make_unique<BarState>();
        slot->window = topLevel;
    }
    BarState& b = *slot;
    if (!b.wrapped) {
        // The window's own procedure is kept and called for all that the bar does not take.
        auto old = std::make_shared<WindowProc>();
        *old = setWindowProc(topLevel, [old](const Message& m) { return barProc(*old, m); });
        b.wrapped = true;
    }
    if (b.menu != bar) {
        if (b.menu) b.menu->removeObserver(&b);
        b.menu = bar;
        if (bar) bar->addObserver(&b);
    }
    return drawMenuBar(topLevel);
}

Menu* menuBarOf(Window topLevel) {
    BarState* b = barOf(topLevel);
    return b ? b->menu : nullptr;
}

int setMenuBarExtras(Window topLevel, MenuBarExtras extras) {
    BarState* b = barOf(topLevel);
    if (!b) return 0;
    b->extras = std::move(extras);
    return drawMenuBar(topLevel);
}

int drawMenuBar(Window topLevel) {
    BarState* b = barOf(topLevel);
    if (!b || !isWindow(topLevel)) return 0;
    relayout(*b);
    invalidateFrame(topLevel);
    return 1;
}

Rect menuBarRect(Window topLevel) {
    BarState* b = barOf(topLevel);
    if (!b || !b->menu) return {};
    return {0, 0, windowRect(topLevel).width(), b->layout.rowHeight};
}

std::vector<Rect> menuBarItemRects(Window topLevel) {
    BarState* b = barOf(topLevel);
    return b ? b->layout.items : std::vector<Rect>{};
}

int openMenuBar(Window topLevel, int item, bool keyboard) {
    if (menuTracking()) return 0;
    return startBarTracking(topLevel, item, true, keyboard, 0);
}

} // namespace plat
