// What the menu bar and the menu tracking share inside platform/menu.
#pragma once
#include "platform/menu/MenuBar.h"
#include "platform/menu/MenuLayout.h"
#include "platform/menu/MenuTracker.h"

namespace plat::menuimpl {

struct BarState;

// The bar of a top-level window, null when it has none.
BarState* barOf(Window topLevel);
Menu* barMenu(const BarState& b);
const MenuBarLayout& barLayout(const BarState& b);
void repaintBar(Window topLevel);
// Starts tracking a window's bar with its item lit (and its pull-down open, with its first item
// lit when firstLit is set), or, with a mnemonic, the item that has it opened by the keyboard.
int startBarTracking(Window topLevel, int item, bool open, bool firstLit, char mnemonic);
// The item lit on the tracked bar and whether its pull-down is open; -1 when not tracked.
int trackedBarItem(Window topLevel, bool& open);
// Hands a message to an open menu; true when it took it.
bool trackMessage(const Message& m);
// A window with a bar is going away.
void barWindowGone(Window topLevel);
// The outer top-left corner of a window on the screen.
Point outerOnScreen(Window w);

} // namespace plat::menuimpl
