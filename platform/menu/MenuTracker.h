// The state of an open menu: which menus are open and which item of each is lit, moved by keys
// and by the pointer, and the command id that a choice gives.
#pragma once
#include <vector>

#include "platform/menu/Menu.h"

namespace plat {

// What a key did to an open menu.
enum class MenuKeyResult {
    Ignored, // the key means nothing here (a letter no item has); the menu stays as it was
    Handled, // the menu moved, opened or closed a level and stays open
    Chosen,  // an item was chosen: chosenId() tells which; the menu is closed
    Closed,  // the menu was left without a choice
};

// Keys the tracker reads (the library's key codes).
namespace MenuKeys {
enum : int {
    Enter = 13,
    Escape = 27,
    Home = 0xFF50,
    Left = 0xFF51,
    Up = 0xFF52,
    Right = 0xFF53,
    Down = 0xFF54,
    End = 0xFF57,
    Return = 0xFF0D,
    F10 = 0xFFCA,
};
} // namespace MenuKeys

// A menu bar with its pull-downs and cascades, or a pop-up menu with its cascades. Level 0
// is the bar (or the pop-up); each deeper level is the submenu of the lit item above it.
class MenuTracker {
public:
    // Tracking a menu bar: barItem is lit; with openPullDown its pull-down opens too (and
    // its first item is lit when firstLit is set, as keyboard opening does). 0 when the bar
    // has no such item.
    int startBar(Menu* bar, int barItem, bool openPullDown, bool firstLit);
    // Alt+letter: lights the bar item with that mnemonic and opens its pull-down with the
    // first item lit. 0 (and nothing tracked) when no bar item has the letter.
    int startBarMnemonic(Menu* bar, char letter);
    // Tracking a pop-up menu, open with no item lit.
    int startPopup(Menu* popup);
    void end();

    bool active() const { return !levels.empty(); }
    bool isBar() const { return barMode; }
    // Levels open: 1 for a bar with no pull-down open.
    int depth() const { return int(levels.size()); }
    Menu* menuAt(int level) const;
    // The lit item of a level, -1 when none.
    int litAt(int level) const;

    MenuKeyResult key(int code);
    // The pointer is over item index of level: it is lit, deeper levels close, and a submenu
    // under it opens with nothing lit. A separator lights nothing but still closes deeper
    // levels. On the bar, the pull-down opens.
    void pointAt(int level, int index);
    // The pointer button was released over the lit item of the deepest level or over an item
    // that opens a submenu: Chosen when it could be chosen, else Handled.
    MenuKeyResult release(int level, int index);

    int chosenId() const { return chosen; }

    // Called after the menu changed under an open tracker: levels whose item is gone close.
    void menuChanged();

private:
    struct Level {
        Menu* menu;
        int lit;
    };
    MenuKeyResult keyInBar(int code);
    MenuKeyResult keyInPullDown(int code);
    MenuKeyResult mnemonic(char letter);
    MenuKeyResult activate(int level);
    MenuKeyResult escape();
    void open(int level, bool firstLit);
    void moveLit(int level, int step);
    void moveBar(int step);
    void nextPullDown(int step);
    int firstSelectable(const Menu* m, int from, int step) const;

    std::vector<Level> levels;
    bool barMode = false;
    int chosen = 0;
};

} // namespace plat
