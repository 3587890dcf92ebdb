// Where the items of a menu bar and of a pull-down go.
#include "platform/menu/MenuLayout.h"

#include <algorithm>

namespace plat {

namespace S = MenuSizes;

// Turns a menu and the font's measures into rectangles, drawing nothing and keeping no state. Both
// layouts push one rectangle for each menu row, separators included. An index into items is
// therefore also an index into the menu, and menuItemAt relies on this to turn a point back into a
// row.
MenuBarLayout layoutMenuBar(const Menu& bar, int width, const MenuFontSize& font, int leftReserve,
                            int rightReserve) {
    MenuBarLayout out;
    out.rowHeight = font.textHeight + S::barExtra;
    int x = leftReserve, row = 0, limit = width - rightReserve;
    bool rowEmpty = true;
    for (int i = 0; i < bar.count(); ++i) {
        const MenuItem* item = bar.at(i);
        int w = item->separator ? S::barPadding : font.textWidth(item->label()) + 2 * S::barPadding;
        // The rowEmpty test lets an item wider than the row stay on it instead of leaving an empty
        // row behind.
        if (!rowEmpty && x + w > limit) {
            ++row;
            x = leftReserve;
            limit = width;
        }
        out.items.push_back(Rect::fromSize(x, row * out.rowHeight, w, out.rowHeight));
        x += w;
        rowEmpty = false;
    }
    // A bar without items is still one row high, 20 pixels for a text height of 13.
    out.height = (row + 1) * out.rowHeight;
    return out;
}

PopupLayout layoutPopup(const Menu& menu, const MenuFontSize& font) {
    PopupLayout out;
    int labels = 0, keys = 0;
    for (int i = 0; i < menu.count(); ++i) {
        const MenuItem* item = menu.at(i);
        if (item->separator) continue;
        labels = std::max(labels, font.textWidth(item->label()));
        std::string key = item->keyLabel();
        if (!key.empty()) keys = std::max(keys, font.textWidth(key));
    }
    out.labelX = S::popupBorder + S::checkColumn;
    out.keyRight = out.labelX + labels + (keys ? S::keyGap + keys : 0);
    int width = std::max(S::minPopupWidth, out.keyRight + S::arrowColumn + S::popupBorder);
    // Taken again from the final width, so keys stay at the right when the minimum applies: a
    // 10-pixel label without keys needs 52, gets 80, and keyRight moves from 31 to 59.
    out.keyRight = width - S::popupBorder - S::arrowColumn;
    int y = S::popupBorder, itemHeight = font.textHeight + S::itemExtra;
    for (int i = 0; i < menu.count(); ++i) {
        int h = menu.at(i)->separator ? S::separatorHeight : itemHeight;
        out.items.push_back(Rect::fromSize(S::popupBorder, y, width - 2 * S::popupBorder, h));
        y += h;
    }
    out.size = {width, y + S::popupBorder};
    return out;
}

int menuItemAt(const std::vector<Rect>& items, Point p) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].contains(p)) return int(i);
    return -1;
}

} // namespace plat
