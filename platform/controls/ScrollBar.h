// The SCROLLBAR class: the layout of its parts, which the class and its tests share. Its styles
// and messages are in Controls.h.
#pragma once

#include "platform/controls/Controls.h"

namespace plat {

// The parts of a scroll bar in its client area. The arrows are squares of the bar's breadth
// (halves of its length when it is shorter than two squares); the thumb shows the page
// against the range (a square without a page, never shorter than minThumb) and is absent when
// there is nothing to scroll or no room for it.
struct ScrollBarParts {
    Rect lineUp{};
    Rect lineDown{};
    Rect track{}; // between the arrows
    Rect thumb{};
    bool hasThumb = false;
};
inline constexpr int scrollBarMinThumb = 8;

// The positions a scroll bar can take: min up to max - page + 1 with a page, up to max without
// (never below min).
int scrollMaxPos(const ScrollInfo& info);
// The values of a record put in order, as SetInfo stores them.
ScrollInfo normalizedScrollInfo(ScrollInfo info);
// The parts with the thumb at position pos.
ScrollBarParts scrollBarParts(Rect client, bool vertical, const ScrollInfo& info, int pos);
// The position whose thumb starts at thumbStart (in the bar's length direction), clamped.
int scrollPosAt(Rect client, bool vertical, const ScrollInfo& info, int thumbStart);

} // namespace plat
