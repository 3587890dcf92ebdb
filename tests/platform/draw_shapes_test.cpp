// Tests of the device context's shapes: exact pixels, xor drawing, clipping, hatches, pages.
#include "draw_test_util.h"

#include "platform/draw/Dc.h"
#include "platform/draw/PdfDocument.h"
#include "platform/draw/Surface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

using namespace plat;
using drawtest::count;
using drawtest::inkBox;
using drawtest::patterned;
using drawtest::samePixels;

namespace {

// Draws through a Dc onto small in-memory surfaces and compares the resulting pixels with exact
// boxes, colours and counts. Most tests start from a white or patterned Surface, put a Dc on it,
// set pen, brush, clip or raster operation, draw, and then read the Surface back directly rather
// than through the Dc. The simple shapes share one table, in which a case carries its own drawing
// code and expected numbers. The PDF tests draw on a Dc handed out by PdfDocument instead, where
// the calls must run open, beginPage, endPage, close, and calls out of that order return 0.
constexpr Color white = 0xFFFFFF;
constexpr Color black = 0x000000;
constexpr Color red = 0xFF0000;
constexpr Color blue = 0x0000FF;

// The draw function gets a new Dc on a white 30 x 30 surface, so a case that sets no pen relies on
// the default one, black and one pixel wide. Cases have to keep to black and red, since no other
// colours are counted.
struct ShapeCase {
    const char* name;
    std::function<void(Dc&)> draw;
    Rect ink;        // every changed pixel lies in here, and it is the smallest such box
    int penPixels;   // pixels in the pen colour (black), -1 not checked
    int brushPixels; // pixels in the brush colour (red), -1 not checked
};

// Pen and brush differ in colour so that outline and inside can be counted apart.
void redBrushBlackPen(Dc& dc) {
    dc.setPen({black, 1, PenStyle::Solid});
    dc.setBrush({red, BrushStyle::Solid});
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<ShapeCase>& shapeCases() {
    static const std::vector<ShapeCase> cases = {
        {"fill 1x1 is one pixel",
         [](Dc& dc) {
             // Right and bottom are exclusive: {5, 5, 6, 6} holds column 5 and row 5 only.
             dc.fillRect({5, 5, 6, 6}, red);
         },
         {5, 5, 6, 6},
         0,
         1},
        {"rectangle without pen is its brush exactly",
         [](Dc& dc) {
             dc.setPen({black, 1, PenStyle::Null});
             dc.setBrush({red, BrushStyle::Solid});
             // With no outline the brush takes the border pixels too: 5 columns by 2 rows make 10.
             dc.rectangle({2, 3, 7, 5});
         },
         {2, 3, 7, 5},
         0,
         10},
        {"rectangle leaves out right and bottom edge",
         [](Dc& dc) {
             redBrushBlackPen(dc);
             // The box is 6 x 4, or 24 pixels. The outline takes 2 * 6 + 2 * 4 - 4 = 16, as the
             // corners count once, and the brush keeps the inner 4 x 2 = 8.
             dc.rectangle({2, 2, 8, 6});
         },
         {2, 2, 8, 6},
         16,
         8},
        {"1x1 rectangle is one pixel",
         [](Dc& dc) {
             redBrushBlackPen(dc);
             // All four edges fall on the same pixel, so the pen covers it and nothing is left for
             // the brush.
             dc.rectangle({4, 4, 5, 5});
         },
         {4, 4, 5, 5},
         1,
         0},
        {"empty rectangle draws nothing",
         [](Dc& dc) {
             redBrushBlackPen(dc);
             dc.rectangle({4, 4, 4, 9});
         },
         {},
         0,
         0},
        {"reversed corners are put in order",
         [](Dc& dc) {
             dc.setPen({black, 1, PenStyle::Null});
             dc.setBrush({red, BrushStyle::Solid});
             dc.rectangle({7, 5, 2, 3});
         },
         {2, 3, 7, 5},
         0,
         10},
        {"wide pen frame",
         [](Dc& dc) {
             dc.setPen({black, 3, PenStyle::Solid});
             dc.setBrush({red, BrushStyle::Solid});
             // The outline is centred on the border pixels 5 and 14, so three pixels of width
             // cover 4 to 6 and 13 to 15. That makes the outside 12 x 12 = 144 and leaves 7 to 12,
             // 6 x 6 = 36, for the brush.
             dc.rectangle({5, 5, 15, 15});
         },
         {4, 4, 16, 16},
         144 - 36,
         36},
        {"horizontal line leaves out its last point",
         [](Dc& dc) { dc.line(1, 2, 6, 2); },
         {1, 2, 6, 3},
         5,
         0},
        {"vertical line drawn upwards", [](Dc& dc) { dc.line(3, 9, 3, 4); }, {3, 5, 4, 10}, 5, 0},
        {"diagonal line", [](Dc& dc) { dc.line(0, 0, 4, 4); }, {0, 0, 4, 4}, 4, 0},
        {"zero-length line draws nothing", [](Dc& dc) { dc.line(3, 3, 3, 3); }, {}, 0, 0},
        {"polyline joints are drawn once, its end left out",
         [](Dc& dc) {
             // Each leg leaves out its own end and the next one starts there: (1,1) to (4,1) is 4
             // pixels, (5,1) to (5,4) is 4 more, and (5,5) stays blank.
             Point p[] = {{1, 1}, {5, 1}, {5, 5}};
             dc.polyline(p);
         },
         {1, 1, 6, 5},
         8,
         0},
        {"segments are separate lines",
         [](Dc& dc) {
             // Points are taken in pairs, so nothing joins (3,0) to (0,4). Each of the two lines
             // is 3 pixels long without its end.
             Point p[] = {{0, 0}, {3, 0}, {0, 4}, {0, 7}};
             dc.segments(p);
         },
         {0, 0, 3, 7},
         6,
         0},
        {"points",
         [](Dc& dc) {
             Point p[] = {{2, 2}, {9, 3}};
             dc.points(p);
         },
         {2, 2, 10, 4},
         2,
         0},
        {"square polygon without pen fills its inside",
         [](Dc& dc) {
             dc.setPen({black, 1, PenStyle::Null});
             dc.setBrush({red, BrushStyle::Solid});
             // Without a pen the far edges are exclusive as in a rectangle: columns and rows 2 to
             // 11, 10 x 10 = 100.
             Point p[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
             dc.polygon(p, FillMode::Alternate);
         },
         {2, 2, 12, 12},
         0,
         100},
        {"square polygon with pen passes through its corners",
         [](Dc& dc) {
             redBrushBlackPen(dc);
             // The outline runs on pixels 2 to 12 inclusive, one further than the fill alone. Of
             // 11 x 11 = 121 pixels the pen takes 40 and the brush the inner 9 x 9 = 81.
             Point p[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
             dc.polygon(p, FillMode::Winding);
         },
         {2, 2, 13, 13},
         40,
         81},
        {"ellipse stays in its box",
         [](Dc& dc) {
             redBrushBlackPen(dc);
             // Only the box is checked here, since the split between pen and brush depends on how
             // the curve is rasterised.
             dc.ellipse({3, 3, 19, 13});
         },
         {3, 3, 19, 13},
         -1,
         -1},
        {"rounded rectangle stays in its box",
         [](Dc& dc) {
             redBrushBlackPen(dc);
             dc.roundRect({2, 2, 22, 16}, 8, 6);
         },
         {2, 2, 22, 16},
         -1,
         -1},
        {"scale 2 doubles a line",
         [](Dc& dc) {
             // The scale is a fraction, 2/1. The end point moves to (20,20), yet the count of 20
             // shows that the pen stays one pixel wide.
             dc.setScale(2, 1);
             dc.line(0, 0, 10, 10);
         },
         {0, 0, 20, 20},
         20,
         0},
        {"translation moves a point",
         [](Dc& dc) {
             dc.setTranslation(3, 4);
             dc.point(0, 0);
         },
         {3, 4, 4, 5},
         1,
         0},
        {"translation comes before scaling",
         [](Dc& dc) {
             dc.setTranslation(1, 1);
             dc.setScale(3, 2);
             // Left is (1 + 1) * 3 / 2 = 3 and right is (3 + 1) * 3 / 2 = 6, so the square is 3 x
             // 3 = 9 pixels.
             dc.fillRect({1, 1, 3, 3}, red);
         },
         {3, 3, 6, 6},
         0,
         9},
    };
    return cases;
}

} // namespace

TEST(DrawShapes, TableOfShapes) {
    for (const ShapeCase& c : shapeCases()) {
        SCOPED_TRACE(c.name);
        // A new surface and context for each case keep pens, scales and translations from leaking
        // into the next one.
        Surface s(30, 30, white);
        Dc dc(s);
        c.draw(dc);
        EXPECT_EQ(inkBox(s, white), c.ink);
        if (c.penPixels >= 0) {
            EXPECT_EQ(count(s, black), c.penPixels);
        }
        if (c.brushPixels >= 0) {
            EXPECT_EQ(count(s, red), c.brushPixels);
        }
    }
}

TEST(DrawShapes, EllipseIsSymmetricFilledAndClosed) {
    Surface s(40, 40, white);
    Dc dc(s);
    redBrushBlackPen(dc);
    dc.ellipse({5, 5, 35, 25});
    EXPECT_EQ(s.colorAt(20, 15), red);
    EXPECT_EQ(s.colorAt(5, 5), white);
    // The mirror of a column is 5 + 34 - x = 39 - x and that of a row 5 + 24 - y = 29 - y, because
    // the last pixels inside the box are 34 and 24.
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 35; ++x) {
            ASSERT_EQ(s.colorAt(x, y), s.colorAt(39 - x, y)) << x << "," << y;
            ASSERT_EQ(s.colorAt(x, y), s.colorAt(x, 29 - y)) << x << "," << y;
        }
    // Every row and column through the middle meets the outline on both sides.
    for (int y = 6; y < 24; ++y) {
        int first = 5;
        while (s.colorAt(first, y) == white)
            ++first;
        // If the outline had a gap in this row, the first pixel that is not white would be the red
        // fill. The right side follows from the mirror check above.
        EXPECT_EQ(s.colorAt(first, y), black) << y;
    }
}

TEST(DrawShapes, PolygonFillModes) {
    // A five-pointed star: its middle is inside once more for winding, outside for alternate.
    Point star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    for (FillMode mode : {FillMode::Alternate, FillMode::Winding}) {
        Surface s(40, 40, white);
        Dc dc(s);
        dc.setPen({black, 1, PenStyle::Null});
        dc.setBrush({red, BrushStyle::Solid});
        dc.polygon(star, mode);
        // The edges go round the centre twice: an even number of crossings leaves it out for
        // Alternate, a winding number of 2 keeps it for Winding. The tip checked next is enclosed
        // once, so both modes fill it.
        EXPECT_EQ(s.colorAt(20, 20), mode == FillMode::Winding ? red : white);
        EXPECT_EQ(s.colorAt(20, 6), red);
    }
}

// Each style is checked from the start of the line: a run in the pen colour, a gap, then the pen
// again. Opaque mode paints the gap in the background colour, while Transparent leaves the surface
// showing.
TEST(DrawShapes, StyledPensAndGaps) {
    struct Case {
        PenStyle style;
        int firstRun;
        int firstGap;
    };
    for (Case c :
         {Case{PenStyle::Dash, 18, 6}, Case{PenStyle::Dot, 3, 3}, Case{PenStyle::DashDot, 9, 6}}) {
        for (BackgroundMode mode : {BackgroundMode::Opaque, BackgroundMode::Transparent}) {
            Surface s(60, 3, white);
            Dc dc(s);
            dc.setPen({black, 4, c.style}); // styled pens are one pixel whatever the width
            dc.setBackgroundColor(blue);
            dc.setBackgroundMode(mode);
            // The line lies on the middle row of three, so a pen that kept its width of 4 would
            // spill into the rows beside it and fail the height check.
            dc.line(0, 1, 60, 1);
            for (int x = 0; x < c.firstRun; ++x)
                ASSERT_EQ(s.colorAt(x, 1), black) << x;
            Color gap = mode == BackgroundMode::Opaque ? blue : white;
            for (int x = c.firstRun; x < c.firstRun + c.firstGap; ++x)
                ASSERT_EQ(s.colorAt(x, 1), gap) << x;
            EXPECT_EQ(s.colorAt(c.firstRun + c.firstGap, 1), black);
            EXPECT_EQ(inkBox(s, white).height(), 1);
        }
    }
    Surface s(10, 10, white);
    Dc dc(s);
    dc.setPen({black, 1, PenStyle::Null});
    dc.line(0, 0, 9, 9);
    EXPECT_EQ(count(s, white), 100);
}

TEST(DrawShapes, WidePenLineHasItsWidth) {
    Surface s(40, 20, white);
    Dc dc(s);
    dc.setPen({black, 5, PenStyle::Solid});
    dc.line(10, 10, 30, 10);
    int thick = 0;
    // Column 20 is halfway along the line, so the shape of the line's ends cannot affect the
    // count.
    for (int y = 0; y < 20; ++y)
        thick += s.colorAt(20, y) == black;
    EXPECT_EQ(thick, 5);
}

// Xor drawing can only be undone by repeating it if both calls toggle exactly the same pixels. The
// second call therefore runs on the same context, with the same clip and the settings the first
// one left.
TEST(DrawShapes, XorTwiceRestores) {
    std::vector<std::pair<const char*, std::function<void(Dc&)>>> ops = {
        {"line", [](Dc& dc) { dc.line(3, 40, 70, 2); }},
        {"wide line",
         [](Dc& dc) {
             dc.setPen({0xFFFFFF, 4, PenStyle::Solid});
             dc.line(3, 3, 60, 30);
         }},
        {"polyline crossing itself",
         [](Dc& dc) {
             Point p[] = {{0, 0}, {50, 40}, {50, 0}, {0, 40}, {10, 10}};
             dc.polyline(p);
         }},
        {"rectangle outline",
         [](Dc& dc) {
             dc.setBrush({0, BrushStyle::Null});
             dc.rectangle({5, 5, 40, 30});
         }},
        {"thin rectangle",
         [](Dc& dc) {
             dc.setBrush({0, BrushStyle::Null});
             // The rectangle is one pixel wide, so its left and right edges share a column.
             // Toggling that column once for each edge would cancel the edges out.
             dc.rectangle({5, 5, 6, 30});
         }},
        {"filled ellipse",
         [](Dc& dc) {
             dc.ellipse({2, 2, 60, 44});
         }},
        {"polygon",
         [](Dc& dc) {
             Point p[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
             dc.polygon(p, FillMode::Winding);
         }},
        {"points repeated",
         [](Dc& dc) {
             // Whether the repeated point is toggled once or twice, (9,9) still changes, so the
             // check for a visible change holds.
             Point p[] = {{4, 4}, {4, 4}, {9, 9}};
             dc.points(p);
         }},
        {"text", [](Dc& dc) { dc.textOut(4, 4, "Rubber \xE9"); }},
        {"hatched fill",
         [](Dc& dc) {
             dc.fillRect({0, 0, 50, 50}, Brush{0xFF00FF, BrushStyle::Cross});
         }},
    };
    for (auto& [name, op] : ops) {
        SCOPED_TRACE(name);
        Surface s = patterned(80, 50);
        Surface before = s;
        // A window's context: offset on its surface, one child cut out of its clip.
        Dc dc(s, {5, 3, 75, 48}, {5, 3, 75, 48});
        dc.excludeClip({20, 20, 30, 30});
        dc.setPen({0xFFFFFF, 1, PenStyle::Solid});
        dc.setRop(Rop::Xor);
        op(dc);
        // Without this check an operation that draws nothing would pass as restored.
        EXPECT_FALSE(samePixels(s, before));
        // The excluded square 20 to 29 is in window coordinates. With the window's origin at (5,3)
        // it covers columns 25 to 34 and rows 23 to 32 of the surface.
        for (int y = 23; y < 33; ++y)
            for (int x = 25; x < 35; ++x)
                ASSERT_EQ(s.pixel(x, y), before.pixel(x, y));
        op(dc);
        EXPECT_TRUE(samePixels(s, before));
    }
}

TEST(DrawShapes, InvertRectAndXorBlitTwiceRestore) {
    Surface s = patterned(30, 30);
    Surface before = s;
    Surface other = patterned(10, 10);
    Dc dc(s);
    dc.invertRect({2, 2, 12, 12});
    // Only the 24 colour bits are flipped; the top byte of the pixel keeps its value.
    EXPECT_EQ(s.pixel(5, 5), before.pixel(5, 5) ^ 0xFFFFFFu);
    dc.invertRect({2, 2, 12, 12});
    // Just 5 x 5 of the 10 x 10 block lands on the 30 x 30 surface, and the cut has to be the same
    // both times.
    dc.blit(25, 25, 10, 10, other, 0, 0, Rop::Xor);
    dc.blit(25, 25, 10, 10, other, 0, 0, Rop::Xor);
    EXPECT_TRUE(samePixels(s, before));
}

TEST(DrawShapes, WindowContextKeepsToItsAreaAndClip) {
    Surface s(50, 50, white);
    // The first rectangle places the window and gives its size, the second limits drawing. Both
    // are in surface coordinates, whereas the calls on the context count from the window's origin
    // (10,10).
    Dc dc(s, {10, 10, 40, 40}, {10, 10, 30, 40});
    EXPECT_EQ(dc.width(), 30);
    EXPECT_EQ(dc.height(), 30);
    dc.fillRect({-100, -100, 100, 100}, red);
    EXPECT_EQ(inkBox(s, white), (Rect{10, 10, 30, 40}));
    dc.excludeClip({5, 5, 10, 10});
    // A hole inside the clip does not shrink its bounding box.
    EXPECT_EQ(dc.clipBox(), (Rect{0, 0, 20, 30}));
    dc.fillRect({0, 0, 30, 30}, blue);
    EXPECT_EQ(count(s, blue), 20 * 30 - 25);
    // Surface pixel (17,17) is (7,7) in the window, inside the hole, so it keeps the earlier red.
    EXPECT_EQ(s.colorAt(17, 17), red);
    dc.intersectClip({0, 0, 2, 2});
    EXPECT_EQ(dc.getPixel(1, 1), (long long)blue);
    // A pixel outside the clip reads as -1, which no colour can equal; hence the wide type in the
    // comparison above.
    EXPECT_EQ(dc.getPixel(3, 3), -1);
    dc.intersectClip({100, 100, 110, 110});
    EXPECT_EQ(dc.clipBox(), Rect{});
    // Drawing into an empty clip still reports success. The unchanged blue count shows that
    // nothing was painted.
    EXPECT_EQ(dc.fillRect({0, 0, 30, 30}, red), 1);
    EXPECT_EQ(count(s, blue), 20 * 30 - 25);
}

TEST(DrawShapes, BlitIsCutToTheSourceAndTheClip) {
    Surface src = patterned(20, 20);
    Surface mem(20, 20);
    Dc from(mem);
    from.blit(0, 0, 20, 20, src, 0, 0);
    ASSERT_TRUE(samePixels(mem, src));
    Surface s(30, 30, white);
    Dc dc(s, {5, 5, 25, 25}, {5, 5, 25, 25});
    // The source block starts 4 pixels above and left of the source and the destination
    // runs past the right of the clip: only the part present on both sides is copied.
    EXPECT_EQ(dc.blit(10, 10, 20, 20, from, -4, -4), 1);
    // Source pixel (0,0) belongs 4 pixels into the block, at 10 + 4 = 14 in the window and 19 on
    // the surface. The clip ends at 25, which leaves 6 x 6 pixels.
    EXPECT_EQ(inkBox(s, white), (Rect{19, 19, 25, 25}));
    for (int y = 19; y < 25; ++y)
        for (int x = 19; x < 25; ++x)
            ASSERT_EQ(s.pixel(x, y), src.pixel(x - 19, y - 19));
    EXPECT_EQ(dc.blit(0, 0, 5, 5, from, 40, 40), 0);
    EXPECT_EQ(dc.blit(0, 0, 0, 5, from, 0, 0), 0);
}

TEST(DrawShapes, BlitWithinOneContextScrollsRows) {
    Surface s = patterned(40, 40);
    Surface before = s;
    Dc dc(s, {0, 0, 40, 40}, {0, 0, 40, 40});
    // Moving the rows up by 8, as a text view scrolls by one row.
    dc.blit(0, 0, 40, 32, dc, 0, 8);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(s.pixel(x, y), before.pixel(x, y + 8));
    // Rows 0 to 31 now hold the original rows 8 to 39, so moving them down puts those back. The
    // two moves overlap in opposite directions, so neither may overwrite rows it has yet to read.
    dc.blit(0, 8, 40, 32, dc, 0, 0);
    for (int y = 8; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(s.pixel(x, y), before.pixel(x, y));
}

TEST(DrawShapes, HatchPatterns) {
    struct Case {
        BrushStyle style;
        int perTile; // hatch pixels in each 8 x 8 tile
        // Tells whether a pixel belongs to the hatch, given its position within the tile, 0 to 7
        // each way.
        std::function<bool(int, int)> on;
    };
    std::vector<Case> cases = {
        {BrushStyle::Horizontal, 8, [](int, int y) { return y == 4; }},
        {BrushStyle::Vertical, 8, [](int x, int) { return x == 4; }},
        {BrushStyle::BackwardDiagonal, 8, [](int x, int y) { return x == y; }},
        {BrushStyle::ForwardDiagonal, 8, [](int x, int y) { return (x + y) % 8 == 7; }},
        {BrushStyle::Cross, 15, [](int x, int y) { return x == 4 || y == 4; }},
        {BrushStyle::DiagonalCross, 16, [](int x, int y) { return x == y || (x + y) % 8 == 7; }},
    };
    for (const Case& c : cases) {
        Surface s(40, 40, white);
        // A window at (3, 5): the hatch is aligned on the window's own origin.
        Dc dc(s, {3, 5, 35, 37}, {3, 5, 35, 37});
        dc.setBackgroundColor(blue);
        dc.fillRect({0, 0, 32, 32}, Brush{red, c.style});
        // The 32 x 32 area holds 16 tiles. Cross has 8 + 8 - 1 = 15 pixels per tile as its lines
        // share one, while the two diagonals never meet on a pixel and give 16.
        EXPECT_EQ(count(s, red), 16 * c.perTile) << int(c.style);
        EXPECT_EQ(count(s, blue), 32 * 32 - 16 * c.perTile) << int(c.style);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(s.colorAt(x + 3, y + 5), c.on(x % 8, y % 8) ? red : blue)
                    << int(c.style) << " at " << x << "," << y;
    }
    Surface s = patterned(16, 16);
    Surface before = s;
    Dc dc(s);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.fillRect({0, 0, 16, 16}, Brush{red, BrushStyle::Horizontal});
    // Rows 4 and 12 are hatched, 16 pixels each. The rest must keep the pattern, because the
    // transparent mode paints no ground.
    EXPECT_EQ(count(s, red), 32);
    EXPECT_EQ(s.pixel(0, 0), before.pixel(0, 0));
    dc.fillRect({0, 0, 16, 16}, Brush{red, BrushStyle::Null});
    EXPECT_EQ(count(s, red), 32);
}

TEST(DrawShapes, HatchedEllipseAndPolygonUseTheBrush) {
    Surface s(40, 40, white);
    Dc dc(s);
    dc.setPen({black, 1, PenStyle::Null});
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setBrush({red, BrushStyle::Vertical});
    dc.ellipse({0, 0, 40, 40});
    // Hatch columns are those with x % 8 == 4, so 20 is painted and 21 is left white.
    EXPECT_EQ(s.colorAt(20, 20), red);
    EXPECT_EQ(s.colorAt(21, 20), white);
    EXPECT_GT(count(s, red), 100);
}

TEST(DrawShapes, BadArgumentsAreRefused) {
    Surface s(10, 10, white);
    Dc dc(s);
    Point one[] = {{1, 1}};
    EXPECT_EQ(dc.polyline(one), 0);
    EXPECT_EQ(dc.polygon(one, FillMode::Winding), 0);
    EXPECT_EQ(dc.points({}), 0);
    EXPECT_EQ(dc.setScale(1, 0), 0);
    // Far-away coordinates end quickly and draw only what is visible.
    EXPECT_EQ(dc.line(-2000000000, 5, 2000000000, 5), 1);
    // The line spans 4,000,000,000 units, more than a 32-bit int can hold, yet only the ten
    // visible pixels are drawn.
    EXPECT_EQ(count(s, black), 10);
    EXPECT_EQ(dc.ellipse({-2000000000, -2000000000, 2000000000, 2000000000}), 1);
    // A context on a surface without pixels has to accept drawing calls and do nothing.
    Surface none;
    Dc empty(none);
    EXPECT_EQ(empty.width(), 0);
    empty.fillRect({0, 0, 5, 5}, red);
    empty.textOut(0, 0, "x");
    EXPECT_EQ(empty.getPixel(0, 0), -1);
}

TEST(DrawPdf, PagesAreWrittenToAFile) {
    auto path = (std::filesystem::temp_directory_path() / "tavo_draw_pages.pdf").string();
    PdfDocument doc;
    // No page can begin before the document is open. Further down, a second open, an endPage
    // without a page and a nested beginPage are refused as well, and none of them disturbs the
    // document.
    EXPECT_EQ(doc.beginPage(), 0);
    ASSERT_EQ(doc.open(path, 595, 842, 300), 1);
    EXPECT_EQ(doc.open(path, 595, 842, 300), 0);
    EXPECT_EQ(doc.endPage(), 0);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(doc.beginPage(), 1);
        EXPECT_EQ(doc.beginPage(), 0);
        Dc* dc = doc.page();
        ASSERT_NE(dc, nullptr);
        EXPECT_TRUE(dc->isPage());
        // The size is given in points, 72 to the inch, and the page is measured in dots: 595 * 300
        // / 72 = 2479.17 and 842 * 300 / 72 = 3508.33, both rounded to whole dots.
        EXPECT_EQ(dc->width(), 2479);
        EXPECT_EQ(dc->height(), 3508);
        dc->setFont({"Courier New", 10});
        dc->textOut(300, 300, "Page text \x80");
        dc->rectangle({200, 200, 800, 600});
        dc->line(0, 0, 500, 500);
        // A page has no pixels to read back, so the result is the same -1 as outside a clip.
        EXPECT_EQ(dc->getPixel(1, 1), -1);
        ASSERT_EQ(doc.endPage(), 1);
    }
    EXPECT_EQ(doc.page(), nullptr);
    EXPECT_EQ(doc.close(), 1);
    EXPECT_EQ(doc.close(), 0);
    // The page count remains available after the document is closed.
    EXPECT_EQ(doc.pageCount(), 2);
    std::ifstream in(path, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_GT(std::filesystem::file_size(path), 500u);
    std::filesystem::remove(path);
}

TEST(DrawPdf, BadDocumentsAreRefused) {
    PdfDocument doc;
    // The page size is valid here, so the refusal can only come from the path. The next two calls
    // fail on a zero width and a zero resolution.
    EXPECT_EQ(doc.open("/nonexistent-folder/x.pdf", 595, 842), 0);
    EXPECT_FALSE(doc.isOpen());
    EXPECT_EQ(doc.open("/tmp/x.pdf", 0, 842), 0);
    EXPECT_EQ(doc.open("/tmp/x.pdf", 595, 842, 0), 0);
    EXPECT_EQ(doc.close(), 0);
}
