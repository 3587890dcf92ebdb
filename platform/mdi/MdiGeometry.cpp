// The geometry of MDI children: frame parts, caption buttons, hit testing, dragging, and the
// cascade, tile and icon arrangements of the client area.
#include "platform/mdi/MdiGeometry.h"

#include <algorithm>
#include <cmath>

namespace plat {

// Works out rectangles and hit results from the metrics and sizes alone; no window is touched and
// no state is kept. Parts of a child are given in its outer coordinates, with (0, 0) at the corner
// of its frame, while the arrangements use the coordinates of the client rectangle passed in. The
// icon height is the common unit: it is the smallest height when sizing or cascading, and the
// height of each icon row that cascade and tile leave free.
int mdiIconHeight(const MdiMetrics& m) {
    return m.caption + 2 * m.border;
}

// With the default metrics a 600 x 450 child has its client area at (4, 22), 592 x 424 in size.
// Sizes too small for the frame give 0, not a negative extent.
Rect mdiClientRect(const MdiMetrics& m, int w, int h, MdiShow show) {
    if (show == MdiShow::Minimized) return {};
    int top = m.border + m.caption;
    return Rect::fromSize(m.border, top, std::max(0, w - 2 * m.border),
                          std::max(0, h - top - m.border));
}

// Undoes mdiClientRect: a client area of {0, 0, 592, 424} gives {-4, -22, 596, 428}, which is 600
// x 450 again.
Rect mdiOuterForClient(const MdiMetrics& m, const Rect& client) {
    return {client.left - m.border, client.top - m.border - m.caption, client.right + m.border,
            client.bottom + m.border};
}

Rect mdiCaptionRect(const MdiMetrics& m, int w) {
    return Rect::fromSize(m.border, m.border, std::max(0, w - 2 * m.border), m.caption);
}

// The buttons sit 2 pixels inside the caption's right end: close alone, then a 2-pixel gap,
// then maximize and minimize side by side.
Rect mdiButtonRect(const MdiMetrics& m, int w, MdiHit which) {
    int y = m.border + (m.caption - m.buttonHeight) / 2;
    // For a child 600 wide, close starts at 600 - 4 - 2 - 16 = 578, maximize at 560 and minimize
    // at 544, so the last two touch. All three have their top at 4 + (18 - 14) / 2 = 6.
    int close = w - m.border - 2 - m.buttonWidth;
    switch (which) {
    case MdiHit::CloseButton:
        return Rect::fromSize(close, y, m.buttonWidth, m.buttonHeight);
    case MdiHit::MaxButton:
        return Rect::fromSize(close - 2 - m.buttonWidth, y, m.buttonWidth, m.buttonHeight);
    case MdiHit::MinButton:
        return Rect::fromSize(close - 2 - 2 * m.buttonWidth, y, m.buttonWidth, m.buttonHeight);
    case MdiHit::SysMenu:
        return Rect::fromSize(m.border + 1, m.border + (m.caption - 16) / 2, 16, 16);
    default:
        return {};
    }
}

Rect mdiBarButtonRect(const MdiMetrics& m, const Rect& bar, MdiHit which) {
    // There is no border to subtract here, as the bar has none of its own; the buttons are centred
    // in whatever height it has.
    int y = bar.top + (bar.height() - m.buttonHeight) / 2;
    int close = bar.right - 2 - m.buttonWidth;
    switch (which) {
    case MdiHit::CloseButton:
        return Rect::fromSize(close, y, m.buttonWidth, m.buttonHeight);
    case MdiHit::MaxButton:
        return Rect::fromSize(close - 2 - m.buttonWidth, y, m.buttonWidth, m.buttonHeight);
    case MdiHit::MinButton:
        return Rect::fromSize(close - 2 - 2 * m.buttonWidth, y, m.buttonWidth, m.buttonHeight);
    case MdiHit::SysMenu:
        return Rect::fromSize(bar.left + 1, bar.top + (bar.height() - 16) / 2, 16, 16);
    default:
        return {};
    }
}

// Edges are looked at first so that the thin frame stays usable; a corner is the first
// cornerGrip pixels of an edge.
static MdiHit edgeHit(const MdiMetrics& m, int w, int h, Point p) {
    bool left = p.x < m.border, right = p.x >= w - m.border;
    bool top = p.y < m.border, bottom = p.y >= h - m.border;
    if (!left && !right && !top && !bottom) return MdiHit::Nowhere;
    // A corner needs the point to be on one edge and near the adjoining one. In a 600 x 450 child
    // (10, 2) is TopLeft, (20, 2) is Top, and (10, 10) is on no edge at all. In a child so small
    // that the grips overlap, the first test that matches wins, starting with TopLeft.
    bool nearLeft = p.x < m.cornerGrip, nearRight = p.x >= w - m.cornerGrip;
    bool nearTop = p.y < m.cornerGrip, nearBottom = p.y >= h - m.cornerGrip;
    if ((top && nearLeft) || (left && nearTop)) return MdiHit::TopLeft;
    if ((top && nearRight) || (right && nearTop)) return MdiHit::TopRight;
    if ((bottom && nearLeft) || (left && nearBottom)) return MdiHit::BottomLeft;
    if ((bottom && nearRight) || (right && nearBottom)) return MdiHit::BottomRight;
    if (left) return MdiHit::Left;
    if (right) return MdiHit::Right;
    return top ? MdiHit::Top : MdiHit::Bottom;
}

MdiHit mdiHitTest(const MdiMetrics& m, int w, int h, MdiShow show, Point p) {
    if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return MdiHit::Nowhere;
    // Only a normal child can be sized, so the other states skip the edges.
    if (show == MdiShow::Normal) {
        MdiHit edge = edgeHit(m, w, h, p);
        if (edge != MdiHit::Nowhere) return edge;
    }
    // The buttons lie within the caption and must be tested before it, or they would be reported
    // as Caption.
    for (MdiHit b : {MdiHit::CloseButton, MdiHit::MaxButton, MdiHit::MinButton, MdiHit::SysMenu})
        if (mdiButtonRect(m, w, b).contains(p)) return b;
    // All the rest of a minimized child counts as caption, its border included, so it can be
    // dragged from there.
    if (show == MdiShow::Minimized || mdiCaptionRect(m, w).contains(p)) return MdiHit::Caption;
    if (mdiClientRect(m, w, h, show).contains(p)) return MdiHit::Client;
    return MdiHit::Nowhere; // the frame of a child that cannot be sized
}

// Only the size of the client area matters, since the child is placed in that area's own
// coordinates. For 800 x 600 the result is {-4, -22, 804, 604}, which leaves exactly 800 x 600 for
// the child's client area.
Rect mdiMaximizedRect(const MdiMetrics& m, const Rect& client) {
    return mdiOuterForClient(m, {0, 0, client.width(), client.height()});
}

// dx and dy are the whole distance from where the drag began, because the result is built from
// start each time. A part that neither moves nor sizes returns start unchanged.
Rect mdiDragRect(const MdiMetrics& m, MdiHit hit, const Rect& start, int dx, int dy) {
    if (hit == MdiHit::Caption) return start.offset(dx, dy);
    int minH = mdiIconHeight(m);
    int l = start.left, t = start.top, r = start.right, b = start.bottom;
    bool west = hit == MdiHit::Left || hit == MdiHit::TopLeft || hit == MdiHit::BottomLeft;
    bool east = hit == MdiHit::Right || hit == MdiHit::TopRight || hit == MdiHit::BottomRight;
    bool north = hit == MdiHit::Top || hit == MdiHit::TopLeft || hit == MdiHit::TopRight;
    bool south = hit == MdiHit::Bottom || hit == MdiHit::BottomLeft || hit == MdiHit::BottomRight;
    // The moving edge stops at the smallest size instead of pushing the opposite one. With left
    // 100, right 300 and dx = 150, the left edge stops at 300 - 112 = 188, not 250.
    if (west) l = std::min(l + dx, r - m.minWidth);
    if (east) r = std::max(r + dx, l + m.minWidth);
    if (north) t = std::min(t + dy, b - minH);
    if (south) b = std::max(b + dy, t + minH);
    return {l, t, r, b};
}

int mdiIconRows(const MdiMetrics& m, int w, int n) {
    if (n <= 0) return 0;
    // At least one icon per row, even in a client narrower than an icon, which also avoids
    // dividing by 0. At 800 wide there are 5 per row, so 6 icons round up to 2 rows.
    int perRow = std::max(1, w / m.iconWidth);
    return (n + perRow - 1) / perRow;
}

std::vector<Rect> mdiIconRects(const MdiMetrics& m, const Rect& client, int n) {
    std::vector<Rect> out;
    // Must agree with mdiIconRows, or the space reserved for icons would not match the rows placed
    // here.
    int perRow = std::max(1, client.width() / m.iconWidth);
    int h = mdiIconHeight(m);
    for (int i = 0; i < n; ++i) {
        int col = i % perRow, row = i / perRow;
        // Rows grow upwards from the bottom edge. In an 800 x 600 client the seventh icon (i = 6)
        // is in column 1, row 1, at (160, 548).
        out.push_back(Rect::fromSize(client.left + col * m.iconWidth, client.bottom - (row + 1) * h,
                                     m.iconWidth, h));
    }
    return out;
}

// The part of the client area above the rows of icons.
static Rect areaAboveIcons(const MdiMetrics& m, const Rect& client, int icons) {
    int reserve = mdiIconRows(m, client.width(), icons) * mdiIconHeight(m);
    // When the icon rows are taller than the client, the area shrinks to height 0 and does not
    // turn inside out.
    return {client.left, client.top, client.right, std::max(client.top, client.bottom - reserve)};
}

std::vector<Rect> mdiCascadeRects(const MdiMetrics& m, const Rect& client, int n, int icons) {
    std::vector<Rect> out;
    if (n <= 0) return out;
    Rect area = areaAboveIcons(m, client, icons);
    int step = m.caption + m.border;
    // The run is how many windows step down before starting again at the top-left. An 800 x 600
    // area allows 300 / 22 + 1 = 14, cut to n. The clamp needs n to be at least 1, which the early
    // return ensures.
    int run = std::clamp(std::min(area.width(), area.height()) / 2 / step + 1, 1, n);
    // All windows share one size, chosen so that the last of a run ends at the area's far corner:
    // three windows in 800 x 600 are 756 x 556 and the third starts at (44, 44). In a small area
    // the minimum sizes win and windows may reach past it.
    int w = std::max(m.minWidth, area.width() - step * (run - 1));
    int h = std::max(mdiIconHeight(m), area.height() - step * (run - 1));
    for (int i = 0; i < n; ++i) {
        int k = i % run;
        out.push_back(Rect::fromSize(area.left + k * step, area.top + k * step, w, h));
    }
    return out;
}

std::vector<Rect> mdiTileRects(const MdiMetrics& m, const Rect& client, int n, int icons) {
    std::vector<Rect> out;
    if (n <= 0) return out;
    Rect area = areaAboveIcons(m, client, icons);
    // Five windows give 3 columns holding 1, 2 and 2. There are never more columns than windows,
    // so each column has at least one row and the division below is sound.
    int cols = n <= 3 ? n : int(std::ceil(std::sqrt(double(n))));
    int x = area.left;
    for (int c = 0; c < cols; ++c) {
        // The last n % cols columns take one window more than the others.
        int rows = n / cols + (c >= cols - n % cols ? 1 : 0);
        // The last column and the last row run to the area's edge and take up the rounding: 800 /
        // 3 gives columns of 266, 266 and 268. The rectangles come out column by column, top to
        // bottom.
        int right = c == cols - 1 ? area.right : x + area.width() / cols;
        int y = area.top;
        for (int r = 0; r < rows; ++r) {
            int bottom = r == rows - 1 ? area.bottom : y + area.height() / rows;
            out.push_back({x, y, right, bottom});
            y = bottom;
        }
        x = right;
    }
    return out;
}

} // namespace plat
