// Where the items of a menu bar and of a pull-down go, given how wide the menu font draws text.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/draw/Geometry.h"
#include "platform/menu/Menu.h"

namespace plat {

// The menu font as the layout sees it.
struct MenuFontSize {
    std::function<int(std::string_view)> textWidth;
    int textHeight = 13;
};

// The sizes a menu is drawn with, in pixels.
namespace MenuSizes {
inline constexpr int barPadding = 8;  // on each side of a bar item's label
inline constexpr int barExtra = 7;    // a bar row is this much higher than the text
inline constexpr int popupBorder = 3; // the raised frame of a pull-down and its margin
inline constexpr int itemExtra = 5;   // a pull-down item is this much higher than the text
inline constexpr int separatorHeight = 8;
inline constexpr int checkColumn = 18; // room for the check mark before the label
inline constexpr int keyGap = 16;      // between the longest label and the key labels
inline constexpr int arrowColumn = 18; // room for a cascade's arrow after the key labels
inline constexpr int minPopupWidth = 80;
} // namespace MenuSizes

struct MenuBarLayout {
    std::vector<Rect> items; // one per row of the menu, in the bar's coordinates
    int rowHeight = 0;
    int height = 0; // every row
};

// The items of a bar of the given width stand left to right from leftReserve and wrap to a
// new row when they do not fit; the first row leaves rightReserve free at its right end (for the
// buttons of a maximized child). Every row holds at least one item.
MenuBarLayout layoutMenuBar(const Menu& bar, int width, const MenuFontSize& font,
                            int leftReserve = 0, int rightReserve = 0);

struct PopupLayout {
    std::vector<Rect> items; // one per row, in the pull-down's coordinates
    Size size;
    int labelX = 0;   // where labels start
    int keyRight = 0; // where key labels end (they are right-aligned there)
};

PopupLayout layoutPopup(const Menu& menu, const MenuFontSize& font);

// The row under a point, -1 when none is.
int menuItemAt(const std::vector<Rect>& items, Point p);

} // namespace plat
