// The layout of a scroll bar's arrows, track and thumb, and positions from thumb offsets.
#include "platform/controls/ScrollBar.h"

#include <algorithm>

namespace plat {

namespace {

// Works out scroll bar geometry as plain lengths along the bar, then turns offsets into client
// rectangles for either direction. Layout and the reverse step from a thumb offset to a position
// share the same measurements, so they agree on arrows and track. Nothing is kept between calls.
// The record needs max at or above min, since the thumb length is divided by the range.
struct Axis {
    int length = 0;  // along the bar
    int breadth = 0; // across it
    int arrow = 0;
    int trackLength = 0;
    int thumbLength = 0;
    bool hasThumb = false;
};

Axis axisOf(Rect client, bool vertical, const ScrollInfo& info) {
    Axis a;
    a.length = vertical ? client.height() : client.width();
    a.breadth = vertical ? client.width() : client.height();
    a.arrow = std::max(0, std::min(a.breadth, a.length / 2));
    a.trackLength = std::max(0, a.length - 2 * a.arrow);
    long long range = (long long)info.max - info.min + 1;
    long long thumb = info.page > 0 ? a.trackLength * (long long)info.page / range : a.breadth;
    // With length 100, breadth 16, positions 0 to 99 and page 10, the arrows take 16 each, the
    // track 68, and the thumb 68 * 10 / 100 = 6 is raised to 8.
    a.thumbLength = int(std::max<long long>(thumb, scrollBarMinThumb));
    // True implies at least one step to scroll, which keeps the division in scrollBarParts away
    // from zero.
    a.hasThumb = scrollMaxPos(info) > info.min && a.thumbLength <= a.trackLength;
    return a;
}

Rect span(Rect client, bool vertical, int from, int to) {
    return vertical ? Rect{client.left, client.top + from, client.right, client.top + to}
                    : Rect{client.left + from, client.top, client.left + to, client.bottom};
}

} // namespace

int scrollMaxPos(const ScrollInfo& info) {
    long long top = info.page > 0 ? (long long)info.max - info.page + 1 : info.max;
    return int(std::max<long long>(top, info.min));
}

ScrollInfo normalizedScrollInfo(ScrollInfo info) {
    // The order matters, as each limit uses the values before it: 0 to 9 with page 20 becomes page
    // 10, which leaves 0 as the only position.
    if (info.max < info.min) info.max = info.min;
    long long range = (long long)info.max - info.min + 1;
    info.page = int(std::clamp<long long>(info.page, 0, range));
    info.pos = std::clamp(info.pos, info.min, scrollMaxPos(info));
    info.trackPos = info.pos;
    return info;
}

ScrollBarParts scrollBarParts(Rect client, bool vertical, const ScrollInfo& info, int pos) {
    Axis a = axisOf(client, vertical, info);
    ScrollBarParts p;
    p.lineUp = span(client, vertical, 0, a.arrow);
    p.lineDown = span(client, vertical, a.length - a.arrow, a.length);
    p.track = span(client, vertical, a.arrow, a.length - a.arrow);
    p.hasThumb = a.hasThumb;
    if (!a.hasThumb) return p;
    long long steps = (long long)scrollMaxPos(info) - info.min;
    long long at = std::clamp<long long>((long long)pos - info.min, 0, steps);
    int start = a.arrow + int((a.trackLength - a.thumbLength) * at / steps);
    p.thumb = span(client, vertical, start, start + a.thumbLength);
    return p;
}

int scrollPosAt(Rect client, bool vertical, const ScrollInfo& info, int thumbStart) {
    Axis a = axisOf(client, vertical, info);
    int room = a.trackLength - a.thumbLength;
    // A thumb can fill the track exactly, so hasThumb alone does not rule out a zero divisor
    // below.
    if (!a.hasThumb || room <= 0) return info.min;
    long long steps = (long long)scrollMaxPos(info) - info.min;
    long long offset = std::clamp(thumbStart - a.arrow, 0, room);
    // Rounded to the nearest position, so that the thumb lands where the pointer left it.
    return int(info.min + (offset * steps * 2 + room) / (2LL * room));
}

} // namespace plat
