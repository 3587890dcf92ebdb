// What the frame shows for the active child: its menu bar, the window list in the Window
// pull-down, the buttons of a maximized child in the bar, and the frame's title.
#include "platform/mdi/MdiInternal.h"
#include "platform/menu/MenuBar.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <string>

namespace plat {
namespace mdiimpl {

namespace {

// A caption as a menu label: a "&" in it must not make a mnemonic.
std::string escaped(const std::string& title) {
    // Doubling works together with MenuItem::label, which turns "&&" back into one "&": the title
    // "R&D" is stored as "R&&D" and shown as "R&D".
    std::string out;
    for (char ch : title) {
        if (ch == '&') out += '&';
        out += ch;
    }
    return out;
}

// Our entries (and the separator before them) carry ids from firstId to firstId + 99.
void removeEntries(Client& c) {
    if (!c.list || !c.list->menu) return;
    Menu* m = c.list->menu;
    // Going from the last row to the first keeps the positions still to be visited valid after a
    // removal.
    for (int i = m->count() - 1; i >= 0; --i) {
        int id = m->at(i)->id;
        if (id >= c.firstId && id <= c.firstId + mdiAllWindows - 1) m->removeAt(i);
    }
}

// The entries are taken out while the list still points to the old pull-down; otherwise they would
// stay behind in a menu that is no longer shown. When the same bar and index are already in place,
// nothing is touched.
void showMenu(Client& c, Menu* bar, int index) {
    if (c.shown == bar && c.shownIndex == index && menuBarOf(c.frame) == bar) return;
    removeEntries(c);
    c.shown = bar;
    c.shownIndex = index;
    setMenuBar(c.frame, bar);
}

void updateTitle(Client& c) {
    std::string now = titleOf(c.frame);
    // A title that differs from the one set here last must have come from elsewhere and becomes
    // the new base. With the base "Editor" and a maximized "a.txt" the frame reads "Editor -
    // [a.txt]"; at the next update that text is recognized, so the suffix is not added twice.
    if (now != c.setTitle) c.baseTitle = now; // the frame's owner gave it a new title
    Child* a = childRecord(c.active);
    std::string want = c.baseTitle;
    if (a && a->show == MdiShow::Maximized) want += " - [" + titleOf(a->window) + "]";
    if (want != now) setTitle(c.frame, want);
    c.setTitle = want;
}

// Handles a press or release in the bar, and returns true when the point belongs to one of our
// buttons or to the icon. A button fires on release, and only if the press was on the same one.
bool barClick(Window client, Point p, bool down) {
    Client* c = clientOf(client);
    if (!c || !isWindow(c->active)) return false;
    Rect bar = menuBarRect(c->frame);
    for (MdiHit which : {MdiHit::MinButton, MdiHit::MaxButton, MdiHit::CloseButton}) {
        if (!mdiBarButtonRect(mdiMetrics(), bar, which).contains(p)) continue;
        // Decided before barPressed is overwritten on the next line, which would lose the button
        // that was pressed.
        bool fire = !down && c->barPressed == int(which);
        c->barPressed = down ? int(which) : 0;
        invalidateFrame(c->frame);
        // These buttons stand in the bar only for a maximized child, so the middle one always
        // means restore.
        long cmd = which == MdiHit::MinButton   ? MdiCommand::Minimize
                   : which == MdiHit::MaxButton ? MdiCommand::Restore
                                                : MdiCommand::Close;
        // The command comes last because it may close the child or change the bar; nothing of the
        // client is used after it.
        if (fire) sendMessage({.window = c->active, .id = MdiMsg::SysCommand, .a = cmd});
        return true;
    }
    // A release away from the buttons forgets the press, so a later release over the button does
    // not fire it.
    c->barPressed = 0;
    return mdiBarButtonRect(mdiMetrics(), bar, MdiHit::SysMenu).contains(p);
}

MenuBarExtras barButtons(Window client) {
    const MdiMetrics& m = mdiMetrics();
    MenuBarExtras e;
    e.left = 18;
    // Room for three buttons and 6 pixels more; a button width of 16 would give 54.
    e.right = 3 * m.buttonWidth + 6;
    // The callbacks hold the window rather than a Client pointer and look the record up at each
    // call, so they cope with a client that has gone.
    e.paint = [client](Dc& dc, const Rect& bar) {
        Client* c = clientOf(client);
        const MdiMetrics& m = mdiMetrics();
        paintSysIcon(dc, mdiBarButtonRect(m, bar, MdiHit::SysMenu));
        for (MdiHit which : {MdiHit::MinButton, MdiHit::MaxButton, MdiHit::CloseButton})
            paintCaptionButton(dc, mdiBarButtonRect(m, bar, which), which, MdiShow::Maximized,
                               c && c->barPressed == int(which));
    };
    e.click = [client](Point p, bool down) { return barClick(client, p, down); };
    return e;
}

} // namespace

void forgetList(Client& c) {
    // Must precede the reset, since the list holds the only pointer to the pull-down the entries
    // are in.
    removeEntries(c);
    c.list.reset();
}

// Rebuilds the list from nothing: old entries go out of the pull-down watched so far, then the
// current one is watched and filled. Calling it again therefore leaves no duplicates.
void refreshList(Client& c) {
    prune(c);
    removeEntries(c);
    if (!c.list) c.list = std::make_unique<WindowList>();
    // The pull-down is used only if the frame really shows our bar. Otherwise pd is null, and
    // watching null lets go of the old one.
    Menu* pd =
        c.shown && menuBarOf(c.frame) == c.shown ? c.shown->subMenuAt(c.shownIndex) : nullptr;
    c.list->watch(pd);
    if (!pd || c.children.empty()) return;
    // A pull-down with no rows of its own gets no separator. The separator's id lies in our range,
    // so removeEntries finds it again: with firstId 32200 it is 32299.
    if (pd->count() > 0) pd->appendSeparator(c.firstId + mdiAllWindows - 1);
    int n = int(c.children.size());
    for (int i = 0; i < n && i < mdiListed; ++i) {
        Window w = c.children[i].window;
        // The number is the mnemonic. A first child titled "R&D" gives "&1 R&&D", shown as "1 R&D"
        // and chosen with 1.
        std::string text = "&" + std::to_string(i + 1) + " " + escaped(titleOf(w));
        pd->appendItem(text, c.firstId + i, w == c.active ? unsigned(MenuFlag::Checked) : 0u);
    }
    if (n > mdiListed) pd->appendItem("&More Windows...", c.firstId + mdiMoreWindows);
}

void updateBarButtons(Client& c) {
    if (!menuBarOf(c.frame)) return;
    Child* a = childRecord(c.active);
    bool max = a && a->show == MdiShow::Maximized;
    // The buttons are set up again only when the maximized state or the bar itself changes, since
    // a new bar needs its own setup.
    if (c.barButtons == max && menuBarOf(c.frame) == c.barButtonsOn) {
        if (max) invalidateFrame(c.frame);
        return;
    }
    c.barButtons = max;
    c.barButtonsOn = menuBarOf(c.frame);
    setMenuBarExtras(c.frame, max ? barButtons(c.window) : MenuBarExtras{});
}

// The order matters: the bar is put in place first, because the list and the buttons both ask
// which bar the frame has. When neither the child nor the frame has set one, the bar already shown
// stays.
void updateFrame(Client& c) {
    prune(c);
    Child* a = childRecord(c.active);
    if (a && a->hasMenu)
        showMenu(c, a->menu, a->menuIndex);
    else if (c.hasFrameMenu)
        showMenu(c, c.frameMenu, c.frameIndex);
    refreshList(c);
    updateBarButtons(c);
    updateTitle(c);
}

bool windowListCommand(Client& c, int id) {
    prune(c);
    int n = int(c.children.size());
    int i = id - c.firstId;
    if (i == mdiMoreWindows && n > mdiListed) {
        // The client owns this pop-up, because the menu code is handed only a plain pointer to it.
        c.allWindows = std::make_unique<Menu>();
        for (int k = 0; k < n; ++k) {
            Window w = c.children[k].window;
            c.allWindows->appendItem(escaped(titleOf(w)), c.firstId + mdiAllWindows + k,
                                     w == c.active ? unsigned(MenuFlag::Checked) : 0u);
        }
        Rect r = windowRect(c.window);
        showPopupMenu(c.allWindows.get(), c.frame,
                      clientToScreen(c.window, {r.width() / 3, r.height() / 4}));
        return true;
    }
    // Ids of the pop-up start 100 above firstId. With firstId 32200, 32302 gives 102 and then 2,
    // the third child, just as 32202 does from the short list.
    if (i >= mdiAllWindows)
        i -= mdiAllWindows;
    else if (i >= mdiListed)
        return false;
    if (i < 0 || i >= n) return false;
    Window w = c.children[i].window;
    // A minimized child is restored first, so that choosing it brings its contents into view.
    if (mdiShowState(w) == MdiShow::Minimized) mdiRestore(w);
    return mdiActivate(w) == 1;
}

} // namespace mdiimpl

using namespace mdiimpl;

int mdiSetMenu(Window client, Menu* bar, int windowMenuIndex) {
    Client* c = clientOf(client);
    if (!c) return 0;
    showMenu(*c, bar, windowMenuIndex);
    // The active child's own bar, or else the frame's, replaces the one just shown if either has
    // been set.
    updateFrame(*c);
    return 1;
}

int mdiSetChildMenu(Window child, Menu* bar, int windowMenuIndex) {
    Child* ch = childRecord(child);
    if (!ch) return 0;
    ch->menu = bar;
    ch->menuIndex = windowMenuIndex;
    // A null bar takes the child's menu away, and the frame's own bar is used for it again.
    ch->hasMenu = bar != nullptr;
    updateFrame(*clientOfChild(child));
    return 1;
}

int mdiSetFrameMenu(Window client, Menu* bar, int windowMenuIndex) {
    Client* c = clientOf(client);
    if (!c) return 0;
    c->frameMenu = bar;
    c->frameIndex = windowMenuIndex;
    c->hasFrameMenu = bar != nullptr;
    updateFrame(*c);
    return 1;
}

int mdiRefreshWindowList(Window client) {
    Client* c = clientOf(client);
    if (!c) return 0;
    refreshList(*c);
    return 1;
}

int mdiSetTitle(Window child, std::string_view title) {
    Client* c = clientOfChild(child);
    if (!c || !childRecord(child)) return 0;
    setTitle(child, title);
    invalidateFrame(child);
    // The title may also stand in the window list and, for a maximized child, in the frame's
    // title.
    updateFrame(*c);
    return 1;
}

} // namespace plat
