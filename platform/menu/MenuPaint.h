// Drawing menu bars and pull-downs in the classic flat-3D look, and the menu font.
#pragma once
#include "platform/draw/Dc.h"
#include "platform/menu/MenuLayout.h"

namespace plat {

// The font menus are drawn in.
FontSpec menuFont();
// The menu font's sizes, measured on a context of its own.
const MenuFontSize& menuFontSize();

// A bar of the given layout across `area` (context pixels). lit is the bar item drawn lit, -1
// none; with open it is drawn pressed (its pull-down is showing), else highlighted.
void paintMenuBar(Dc& dc, const Menu& bar, const MenuBarLayout& layout, const Rect& area, int lit,
                  bool open);
// A pull-down or pop-up menu with its raised frame, with item lit highlighted (-1 none).
void paintPopup(Dc& dc, const Menu& menu, const PopupLayout& layout, int lit);

// A raised (or, with sunken, pressed) 3D edge of two lines inside r, as buttons have.
void paint3dEdge(Dc& dc, const Rect& r, bool sunken);

} // namespace plat
