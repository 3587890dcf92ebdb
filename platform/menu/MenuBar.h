// Menu bars of top-level windows, pull-downs and pop-up menus on the screen, and the tracking
// of an open menu with the keyboard and the pointer.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw/Dc.h"
#include "platform/menu/Menu.h"
#include "platform/window/Message.h"

namespace plat {

namespace MenuMsg {
enum : std::uint32_t {
    // Sent to the owner just before a pull-down or pop-up opens: data = the Menu*, a = its
    // level (0 the outermost). The owner may still change the menu's items.
    InitPopup = Msg::Platform + 0x10,
};
} // namespace MenuMsg

// What stands at the ends of a bar besides its items (the buttons of a maximized MDI child).
struct MenuBarExtras {
    int left = 0;  // pixels kept free before the first item
    int right = 0; // pixels kept free at the end of the first row
    // Draws them; bar is the first row, in the context's pixels.
    std::function<void(Dc& dc, const Rect& bar)> paint;
    // A press (down) or release at p (window coordinates) in the free parts; true when taken.
    std::function<bool(Point p, bool down)> click;
};

// Gives a top-level window a menu bar, shown in its frame insets above the client area; null
// takes it away. The menu stays the caller's; a menu destroyed while shown leaves the bar empty.
// Commands chosen from it are posted to the window as Command (a = the id). 0 for no window or
// a child window.
int setMenuBar(Window topLevel, Menu* bar);
Menu* menuBarOf(Window topLevel);
// The extras of a window's bar; empty ones remove them.
int setMenuBarExtras(Window topLevel, MenuBarExtras extras);
// Lays the bar out and draws it again (it also happens by itself when its items change).
int drawMenuBar(Window topLevel);
// The first row of the bar, in the window's outer coordinates; empty without a bar.
Rect menuBarRect(Window topLevel);
// The item rectangles of the bar, in the window's outer coordinates.
std::vector<Rect> menuBarItemRects(Window topLevel);

// Opens the bar's item as a click or a key would (keyboard: its first item lit). 0 when the
// window has no bar, the item does not exist, or a menu is already open.
int openMenuBar(Window topLevel, int item, bool keyboard);

namespace PopupFlag {
enum : unsigned {
    ReturnCommand = 1, // the choice is only returned, not posted to the owner
};
} // namespace PopupFlag

// Shows a pop-up menu with its top-left corner at a point of the screen and tracks it until a
// choice or a cancel; returns the id chosen, 0 for none. Unless ReturnCommand is given the
// choice is also posted to the owner as Command.
int trackPopupMenu(Menu* menu, Window owner, Point screen, unsigned flags = 0);
// The same without waiting: returns 1 at once when the menu opened; the choice is posted.
int showPopupMenu(Menu* menu, Window owner, Point screen);

bool menuTracking();
// Closes an open menu without a choice.
void cancelMenu();
// The windows of the open pull-downs and pop-ups, outermost first.
std::vector<Window> openMenuWindows();
// The item lit in an open menu window, -1 none.
int litItemOf(Window menuWindow);
// The item rectangles of an open menu window, in its client coordinates.
std::vector<Rect> menuWindowItemRects(Window menuWindow);

} // namespace plat
