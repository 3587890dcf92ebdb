// MDI child geometry: frame parts and hit testing, dragging, maximizing, cascade, tile, icons.
#include <gtest/gtest.h>

#include "platform/mdi/MdiGeometry.h"

namespace {

using plat::MdiHit;
using plat::MdiShow;
using plat::Point;
using plat::Rect;

// The tests build on these default metrics, so a changed default shifts the expected numbers
// below. The client starts at x 4, the border, and at y 4 + 18 = 22, below border and caption.
const plat::MdiMetrics m;

Rect R(int x, int y, int w, int h) {
    return Rect::fromSize(x, y, w, h);
} // border 4, caption 18, buttons 16 x 14, icons 160 wide

// Rectangles are half open: the last client pixel is (295, 195), and x = 300 is already outside a
// child 300 wide. The corner zones reach further along an edge than the border is thick: (10, 1)
// and (1, 10) both count as TopLeft.
TEST(MdiGeometry, HitTestNamesWhatLiesUnderThePoint) {
    // A 300 x 200 child: client from (4, 22) to (296, 196).
    struct Case {
        Point p;
        MdiHit hit;
    };
    // The buttons are laid out from the right end of the caption at 296. Close covers 278 to 294
    // after a gap of 2, Max 260 to 276 after another gap of 2, and Min 244 to 260 directly beside
    // it. That is why 277 falls back to Caption while 259 and 260 are neighbouring buttons.
    const Case cases[] = {
        {{150, 1}, MdiHit::Top},        {{150, 198}, MdiHit::Bottom},
        {{0, 100}, MdiHit::Left},       {{299, 100}, MdiHit::Right},
        {{2, 2}, MdiHit::TopLeft},      {{10, 1}, MdiHit::TopLeft},
        {{1, 10}, MdiHit::TopLeft},     {{298, 2}, MdiHit::TopRight},
        {{1, 190}, MdiHit::BottomLeft}, {{290, 199}, MdiHit::BottomRight},
        {{150, 10}, MdiHit::Caption},   {{150, 100}, MdiHit::Client},
        {{4, 22}, MdiHit::Client},      {{295, 195}, MdiHit::Client},
        {{6, 8}, MdiHit::SysMenu},      {{279, 10}, MdiHit::CloseButton},
        {{277, 10}, MdiHit::Caption},   {{275, 10}, MdiHit::MaxButton},
        {{260, 10}, MdiHit::MaxButton}, {{259, 10}, MdiHit::MinButton},
        {{244, 10}, MdiHit::MinButton}, {{243, 10}, MdiHit::Caption},
        {{150, 22}, MdiHit::Client},    {{150, 21}, MdiHit::Caption},
        {{-1, 10}, MdiHit::Nowhere},    {{300, 10}, MdiHit::Nowhere},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::mdiHitTest(m, 300, 200, MdiShow::Normal, c.p), c.hit)
            << c.p.x << "," << c.p.y;
}

TEST(MdiGeometry, MinimizedChildrenHaveNoSizingFrame) {
    // 4 + 18 + 4: a minimized child is as high as a caption between its two borders.
    int h = plat::mdiIconHeight(m);
    EXPECT_EQ(h, 26);
    // On a normal child this corner point would give TopLeft; here it has to drag the icon instead
    // of sizing it.
    EXPECT_EQ(plat::mdiHitTest(m, 160, h, MdiShow::Minimized, {1, 1}), MdiHit::Caption);
    EXPECT_EQ(plat::mdiHitTest(m, 160, h, MdiShow::Minimized, {80, 24}), MdiHit::Caption);
    EXPECT_EQ(plat::mdiHitTest(m, 160, h, MdiShow::Minimized, {140, 10}), MdiHit::CloseButton);
    EXPECT_EQ(plat::mdiHitTest(m, 160, h, MdiShow::Minimized, {125, 10}), MdiHit::MaxButton);
    EXPECT_EQ(plat::mdiHitTest(m, 160, h, MdiShow::Minimized, {110, 10}), MdiHit::MinButton);
    // With the spacing used in a normal child, Min starts at 156 - 2 - 16 - 2 - 16 - 16 = 104, so
    // 90 lies to its left.
    EXPECT_EQ(plat::mdiHitTest(m, 160, h, MdiShow::Minimized, {90, 10}), MdiHit::Caption);
    // Borders and caption use up the whole height of 26, so no client is left.
    EXPECT_TRUE(plat::mdiClientRect(m, 160, h, MdiShow::Minimized).empty());
}

TEST(MdiGeometry, AMaximizedChildsClientFillsTheClientArea) {
    Rect client = R(0, 0, 640, 400);
    // The frame is pushed outside the area: left by 4, up by 22, and the size grows by 8 and by
    // 26.
    Rect outer = plat::mdiMaximizedRect(m, client);
    EXPECT_EQ(outer, R(-4, -22, 648, 426));
    // mdiClientRect answers relative to the child's own corner, so the result has to be shifted by
    // the outer origin before it can be compared.
    Rect inner = plat::mdiClientRect(m, outer.width(), outer.height(), MdiShow::Maximized)
                     .offset(outer.left, outer.top);
    EXPECT_EQ(inner, client);
    EXPECT_EQ(plat::mdiOuterForClient(m, R(10, 30, 100, 50)), R(6, 8, 108, 76));
}

TEST(MdiGeometry, MaximizedButtonsSitAtTheEndsOfTheMenuBar) {
    Rect bar = R(0, 0, 640, 20);
    // The same gaps as in a caption, counted from 640: 640 - 2 - 16 = 622, 622 - 2 - 16 = 604, 604
    // - 16 = 588. Centring 14 in a bar of 20 gives y = 3.
    EXPECT_EQ(plat::mdiBarButtonRect(m, bar, MdiHit::CloseButton), R(622, 3, 16, 14));
    EXPECT_EQ(plat::mdiBarButtonRect(m, bar, MdiHit::MaxButton), R(604, 3, 16, 14));
    EXPECT_EQ(plat::mdiBarButtonRect(m, bar, MdiHit::MinButton), R(588, 3, 16, 14));
    EXPECT_EQ(plat::mdiBarButtonRect(m, bar, MdiHit::SysMenu), R(1, 2, 16, 16));
    EXPECT_TRUE(plat::mdiBarButtonRect(m, bar, MdiHit::Caption).empty());
}

TEST(MdiGeometry, DraggingMovesOrSizesAndKeepsTheSmallestSize) {
    Rect start = R(100, 100, 300, 200);
    // A move takes both offsets and may leave the area on the negative side; the size stays.
    EXPECT_EQ(plat::mdiDragRect(m, MdiHit::Caption, start, -150, 20), R(-50, 120, 300, 200));
    // A side handle ignores movement along the other axis, here the 99.
    EXPECT_EQ(plat::mdiDragRect(m, MdiHit::Right, start, 10, 99), R(100, 100, 310, 200));
    // The opposite corner (400, 300) stays put, so what is added to left and top comes off the
    // width and height.
    EXPECT_EQ(plat::mdiDragRect(m, MdiHit::TopLeft, start, 20, 30), R(120, 130, 280, 170));
    EXPECT_EQ(plat::mdiDragRect(m, MdiHit::BottomRight, start, -5, -7), R(100, 100, 295, 193));
    // Pulled past the opposite edge, the child stops at its smallest size where it was.
    EXPECT_EQ(plat::mdiDragRect(m, MdiHit::Left, start, 1000, 0), R(288, 100, 112, 200));
    // The smallest size is 112 x 26. Dragging Bottom keeps the top at 100; dragging Left above
    // keeps the right edge at 400, so the left stops at 400 - 112 = 288.
    EXPECT_EQ(plat::mdiDragRect(m, MdiHit::Bottom, start, 0, -1000), R(100, 100, 300, 26));
    EXPECT_EQ(plat::mdiDragRect(m, MdiHit::Client, start, 5, 5), start);
}

TEST(MdiGeometry, CascadeStepsByACaptionAndStartsAgain) {
    Rect client = R(0, 0, 600, 400);
    auto r = plat::mdiCascadeRects(m, client, 3, 0);
    ASSERT_EQ(r.size(), 3u);
    // 400 / 2 / 22 + 1 = 10 windows fit in one run, so three use 3 steps of 22.
    EXPECT_EQ(r[0], R(0, 0, 556, 356));
    // The size leaves room for the last window's offset: 600 - 44 = 556 and 400 - 44 = 356.
    EXPECT_EQ(r[1], R(22, 22, 556, 356));
    EXPECT_EQ(r[2], R(44, 44, 556, 356));
    auto many = plat::mdiCascadeRects(m, client, 12, 0);
    // Twelve windows exceed one run of ten, so the size follows the tenth offset, 9 * 22 = 198,
    // and the eleventh window returns to the origin.
    EXPECT_EQ(many[9], R(198, 198, 402, 202));
    EXPECT_EQ(many[10], R(0, 0, 402, 202));
    // A row of icons takes 26 pixels off the bottom.
    auto iconic = plat::mdiCascadeRects(m, client, 1, 2);
    EXPECT_EQ(iconic[0], R(0, 0, 600, 374));
    EXPECT_TRUE(plat::mdiCascadeRects(m, client, 0, 0).empty());
    // A client too small for one window still gives windows of the smallest size.
    auto tiny = plat::mdiCascadeRects(m, R(0, 0, 10, 10), 2, 0);
    // 10 / 2 / 22 + 1 = 1 window a run, so the second one starts at the origin as well.
    EXPECT_EQ(tiny[1], R(0, 0, 112, 26));
}

TEST(MdiGeometry, TileVerticalFillsTheClientWithoutGapsOrOverlaps) {
    Rect client = R(0, 0, 601, 400);
    for (int n = 1; n <= 10; ++n) {
        // Three checks together prove an exact cover: tiles lie inside the client, no two overlap,
        // and their areas add up to the client's.
        auto r = plat::mdiTileRects(m, client, n, 0);
        ASSERT_EQ(int(r.size()), n);
        long area = 0;
        for (int i = 0; i < n; ++i) {
            area += long(r[i].width()) * r[i].height();
            EXPECT_EQ(r[i].intersect(client), r[i]) << n;
            for (int j = 0; j < i; ++j)
                EXPECT_TRUE(r[i].intersect(r[j]).empty()) << n;
        }
        EXPECT_EQ(area, long(client.width()) * client.height()) << n;
    }
    auto three = plat::mdiTileRects(m, client, 3, 0);
    EXPECT_EQ(three[0], R(0, 0, 200, 400));
    // 601 / 3 leaves 1 over, and the last column takes it.
    EXPECT_EQ(three[2], R(400, 0, 201, 400));
    auto five = plat::mdiTileRects(m, client, 5, 0); // 3 columns of 1, 2, 2
    EXPECT_EQ(five[0], R(0, 0, 200, 400));
    EXPECT_EQ(five[1], R(200, 0, 200, 200));
    EXPECT_EQ(five[4], R(400, 200, 201, 200));
    auto iconic = plat::mdiTileRects(m, client, 2, 5); // 5 icons need 2 rows in 601 px
    // Three icons of 160 fit in 601, so five need two rows, and 400 - 2 * 26 = 348 remains.
    EXPECT_EQ(iconic[0], R(0, 0, 300, 348));
}

TEST(MdiGeometry, IconsFillRowsFromTheBottomLeft) {
    Rect client = R(0, 0, 500, 300);
    auto r = plat::mdiIconRects(m, client, 4);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], R(0, 274, 160, 26));
    EXPECT_EQ(r[2], R(320, 274, 160, 26));
    // 500 holds three icons a row; the fourth starts a new row above, at 274 - 26 = 248.
    EXPECT_EQ(r[3], R(0, 248, 160, 26));
    EXPECT_EQ(plat::mdiIconRows(m, 500, 4), 2);
    EXPECT_EQ(plat::mdiIconRows(m, 500, 0), 0);
    // Narrower than one icon: one a row.
    EXPECT_EQ(plat::mdiIconRows(m, 50, 3), 3);
}

} // namespace
