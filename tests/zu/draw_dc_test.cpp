// Drawing contexts: pixels of shapes, text attributes, icons, copies, nesting and printing.
#include <gtest/gtest.h>

#include "zu/draw/zuDC.h"
#include "zu/draw/zuPrinter.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

const zuRGB black(0, 0, 0), white(255, 255, 255), red(255, 0, 0), blue(0, 0, 255);

int CountColor(const plat::Surface& s, zuRGB c, plat::Rect r = {0, 0, 1 << 20, 1 << 20}) {
    int n = 0;
    r = r.intersect(s.bounds());
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += s.colorAt(x, y) == c.Plat();
    return n;
}

// The colours found inside a rectangle.
std::set<plat::Color> ColorsIn(const plat::Surface& s, plat::Rect r) {
    std::set<plat::Color> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            out.insert(s.colorAt(x, y));
    return out;
}

} // namespace

TEST(DrawDC, ScaleDoublesALineAndOneByOneSwitchesItOff) {
    zuMemoryDC dc(40, 40);
    dc.SetPen(zuPen(red));
    dc.SetScale(2, 1);
    EXPECT_EQ(dc.Scale(7), 14);
    dc.DrawLine(0, 0, 10, 10);
    EXPECT_EQ(CountColor(dc.Pixels(), red), 20);
    EXPECT_EQ(dc.Pixels().colorAt(19, 19), red.Plat());
    dc.SetScale(1, 1);
    EXPECT_EQ(dc.Scale(7), 7);
    dc.SetScale(3, 0); // a divisor of 0 is refused
    int m = 0, d = 0;
    dc.GetScale(m, d);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 1);
}

TEST(DrawDC, RectanglesFollowTheirSizeRules) {
    zuMemoryDC dc(30, 30);
    dc.SetPen(zuPen(red));
    dc.SetBrush(zuBrush(blue));
    dc.DrawRectangle(5, 5, 1, 1);
    EXPECT_EQ(CountColor(dc.Pixels(), blue), 1);
    EXPECT_EQ(dc.Pixels().colorAt(5, 5), blue.Plat());
    EXPECT_EQ(CountColor(dc.Pixels(), red), 0);
    dc.DrawRectangle(10, 10, 0, 5);
    dc.DrawRectangle(10, 10, 5, -2);
    EXPECT_EQ(CountColor(dc.Pixels(), blue) + CountColor(dc.Pixels(), red), 1);
    // The box runs from (x, y) to (x + w + 1, y + h + 1).
    dc.DrawRectangle(10, 10, 4, 4);
    EXPECT_EQ(dc.Pixels().colorAt(14, 14), red.Plat());
    EXPECT_NE(dc.Pixels().colorAt(15, 15), red.Plat());
    EXPECT_EQ(dc.Pixels().colorAt(12, 12), blue.Plat());
    // Boxes as (x, y) and (w, h) pairs.
    zuMemoryDC many(30, 30);
    many.SetBrush(zuBrush(blue));
    const zuPoint boxes[] = {{1, 1}, {1, 1}, {3, 3}, {0, 0}, {8, 8}, {1, 1}};
    many.DrawRectangles(boxes, 3);
    EXPECT_EQ(CountColor(many.Pixels(), blue), 2);
}

TEST(DrawDC, RubberDrawingTwiceRestoresTheCanvas) {
    zuMemoryDC dc(40, 40);
    dc.SetBrush(zuBrush(red));
    dc.DrawEllipse(5, 5, 20, 20);
    const plat::Surface before = dc.Pixels();
    dc.SetPen(zuPen(blue, 3));
    dc.DrawRubberLine(0, 0, 39, 30);
    EXPECT_NE(CountColor(dc.Pixels(), red), CountColor(before, red));
    dc.DrawRubberLine(0, 0, 39, 30);
    dc.DrawRubberRectangle(2, 2, 30, 30);
    dc.DrawRubberRectangle(2, 2, 30, 30);
    dc.DrawRubberEllipse(3, 3, 25, 15);
    dc.DrawRubberEllipse(3, 3, 25, 15);
    dc.DrawRubberPoint(7, 7);
    EXPECT_NE(dc.Pixels().colorAt(7, 7), before.colorAt(7, 7));
    dc.DrawRubberPoint(7, 7);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(dc.Pixels().colorAt(x, y), before.colorAt(x, y)) << x << "," << y;
}

TEST(DrawDC, AttributeTextColours) {
    // The background and the text colour each attribute draws with.
    const plat::Color hiBg = plat::sysColor(plat::SysColor::Highlight);
    const plat::Color hiFg = plat::sysColor(plat::SysColor::HighlightText);
    struct Case {
        int attr;
        plat::Color bg, fg;
    } cases[] = {
        {0x02, hiBg, hiFg},                         // highlight
        {0x01, 0x000000, 0xFFFFFF},                 // reverse: background on the text colour
        {0x14, standardColors[5].Plat(), 0x000000}, // black on blue
        {0x48, standardColors[1].Plat(), 0xFFFFFF}, // white on red
        {0x20, 0xFFFFFF, standardColors[3].Plat()}, // green text on the background
        {0x03, hiBg, hiFg},                         // highlight wins over reverse
    };
    for (const Case& c : cases) {
        zuMemoryDC dc(80, 30);
        dc.SetFont(zuFont(5, 12));
        int a = 0, d = 0;
        int h = dc.TextHeight(a, d);
        dc.DrawAttrText(2, 2 + h, "MW", c.attr);
        int w = dc.TextWidth("MW");
        std::set<plat::Color> seen = ColorsIn(dc.Pixels(), plat::Rect::fromSize(2, 2, w, h));
        EXPECT_TRUE(seen.count(c.bg)) << std::hex << c.attr;
        EXPECT_TRUE(seen.count(c.fg)) << std::hex << c.attr;
        // Outside the text the context keeps its white background.
        EXPECT_EQ(dc.Pixels().colorAt(2 + w + 3, 2 + h / 2), 0xFFFFFFu) << c.attr;
    }
}

TEST(DrawDC, TransparentPenLeavesTheTextBackgroundUnpainted) {
    zuMemoryDC dc(80, 30);
    dc.Pixels().fill(0x00FF00);
    dc.SetPen(zuPen(black, 1, 2));
    int a = 0, d = 0;
    int h = dc.TextHeight(a, d);
    dc.DrawAttrText(2, 2 + h, "MW", 0x48);
    std::set<plat::Color> seen =
        ColorsIn(dc.Pixels(), plat::Rect::fromSize(2, 2, dc.TextWidth("MW"), h));
    EXPECT_FALSE(seen.count(standardColors[1].Plat()));
    EXPECT_TRUE(seen.count(0xFFFFFF));
    EXPECT_TRUE(seen.count(0x00FF00));
}

TEST(DrawDC, TransparentIconShowsTheBackgroundWhereItsCornerColourIs) {
    // 3 x 2 pixels; the bottom-left is magenta, and so is the top-right.
    const unsigned char px[] = {255, 0, 0,   0, 255, 0,   255, 0, 255,
                                255, 0, 255, 0, 0,   255, 0,   0, 255};
    zuIcon icon(1, 2, 3, 24, px, sizeof px);
    zuMemoryDC dc(10, 10);
    dc.Pixels().fill(0x123456);
    dc.DrawIcon(4, 4, icon);
    EXPECT_EQ(dc.Pixels().colorAt(4, 4), 0xFF0000u);
    EXPECT_EQ(dc.Pixels().colorAt(5, 4), 0x00FF00u);
    EXPECT_EQ(dc.Pixels().colorAt(6, 4), 0x123456u);
    EXPECT_EQ(dc.Pixels().colorAt(4, 5), 0x123456u);
    EXPECT_EQ(dc.Pixels().colorAt(5, 5), 0x0000FFu);
    // A one-bit icon paints its set bits in the pen colour and leaves the rest.
    const unsigned char bits[] = {0x05};
    zuIcon mono(0, 1, 3, 1, bits, sizeof bits);
    dc.SetPen(zuPen(red));
    dc.DrawIcon(0, 0, mono);
    EXPECT_EQ(dc.Pixels().colorAt(0, 0), red.Plat());
    EXPECT_EQ(dc.Pixels().colorAt(1, 0), 0x123456u);
    EXPECT_EQ(dc.Pixels().colorAt(2, 0), red.Plat());
}

TEST(DrawDC, EightBitIconsReadTheirColourTable) {
    // Two colours (n = 1): green and magenta; 2 x 2 indexes, the bottom-left one magenta.
    const unsigned char px[] = {1, 0, 255, 0, 255, 0, 255, 0, 1, 1, 0};
    zuMemoryDC dc(6, 6);
    dc.Pixels().fill(0x123456);
    dc.DrawIcon(1, 1, zuIcon(1, 2, 2, 8, px, sizeof px));
    EXPECT_EQ(dc.Pixels().colorAt(1, 1), 0x00FF00u);
    EXPECT_EQ(dc.Pixels().colorAt(2, 1), 0x123456u);
    EXPECT_EQ(dc.Pixels().colorAt(1, 2), 0x123456u);
    EXPECT_EQ(dc.Pixels().colorAt(2, 2), 0x00FF00u);
    // Opaque, the same data is copied unchanged, magenta included.
    dc.DrawIcon(3, 3, zuIcon(0, 2, 2, 8, px, sizeof px));
    EXPECT_EQ(dc.Pixels().colorAt(4, 3), 0xFF00FFu);
    EXPECT_EQ(dc.Pixels().colorAt(3, 4), 0xFF00FFu);
    // An index past the table shows black rather than reading beyond it; short data is refused.
    const unsigned char bad[] = {0, 1, 2, 3, 5};
    dc.DrawIcon(0, 0, zuIcon(0, 1, 1, 8, bad, sizeof bad));
    EXPECT_EQ(dc.Pixels().colorAt(0, 0), 0x000000u);
    EXPECT_EQ(zuIcon(0, 2, 1, 8, bad, sizeof bad).Bitmaps(), nullptr);
}

TEST(DrawDC, TranslationIsAddedBeforeScaling) {
    zuMemoryDC dc(40, 40);
    dc.SetPen(zuPen(red));
    dc.SetTranslation(3, 4);
    dc.SetScale(2, 1);
    dc.DrawPoint(1, 1);
    EXPECT_EQ(dc.Pixels().colorAt(8, 10), red.Plat());
    EXPECT_EQ(CountColor(dc.Pixels(), red), 1);
    dc.SetBrush(zuBrush(blue));
    dc.DrawRectangle(5, 5, 2, 2); // (5, 5)-(8, 8) logical, (16, 18)-(22, 24) on the bitmap
    EXPECT_EQ(dc.Pixels().colorAt(18, 20), blue.Plat());
    EXPECT_NE(dc.Pixels().colorAt(14, 20), blue.Plat());
}

TEST(DrawDC, ANewContextDrawsWithTheDefaults) {
    zuMemoryDC dc(4, 4);
    EXPECT_EQ(dc.GetPen().GetColor(), black);
    EXPECT_EQ(dc.GetPen().GetWidth(), 1);
    EXPECT_EQ(dc.GetPen().GetStyle(), 1);
    EXPECT_EQ(dc.GetBrush().GetStyle(), 1);
    EXPECT_EQ(dc.GetBackground(), white);
    // Without an application object the default font is the fixed system font of 10 points.
    zuFont f = dc.GetFont();
    EXPECT_EQ(f.GetFamily(), 0);
    EXPECT_EQ(f.GetSize(), 10);
    EXPECT_EQ(f.GetStyle(), 8);
    EXPECT_EQ(f.GetWeight(), 8);
}

TEST(DrawDC, ColorPointsSkipWhatLiesLeftOrAbove) {
    zuMemoryDC dc(10, 10);
    const zuRGB row[] = {red, blue, red, blue};
    dc.DrawColorPoints(-2, 3, 4, row);
    EXPECT_EQ(dc.Pixels().colorAt(0, 3), red.Plat());
    EXPECT_EQ(dc.Pixels().colorAt(1, 3), blue.Plat());
    dc.DrawColorPoints(0, -1, 4, row);
    dc.DrawColorPoints(0, 5, 4, nullptr);
    EXPECT_EQ(CountColor(dc.Pixels(), red) + CountColor(dc.Pixels(), blue), 2);
}

TEST(DrawDC, CopyFromMemoryIsCutToWhatExists) {
    zuMemoryDC src(6, 4);
    src.SetBackground(red);
    src.Clear();
    zuMemoryDC dst(10, 10);
    dst.CopyFromMemoryDC(&src, 7, 8, -3, 0, 0, 0); // whole source, cut at the far edges
    EXPECT_EQ(CountColor(dst.Pixels(), red), 3 * 2);
    zuMemoryDC dst2(10, 10);
    dst2.CopyFromMemoryDC(&src, 0, 0, 4, 2, 100, 100);
    EXPECT_EQ(CountColor(dst2.Pixels(), red), 2 * 2);
    dst2.CopyFromMemoryDC(&dst, 0, 0, 0, 0, 0, 0);
    dst2.CopyFromMemoryDC(nullptr, 0, 0, 0, 0, 0, 0);
}

TEST(DrawDC, NestedDrawingKeepsTheOuterHandle) {
    zuMemoryDC dc(10, 10);
    dc.AcquireDrawing();
    plat::Dc* outer = dc.Handle();
    ASSERT_NE(outer, nullptr);
    dc.AcquireDrawing();
    EXPECT_EQ(dc.Handle(), outer);
    dc.SetPen(zuPen(red));
    dc.DrawPoint(1, 1); // acquires and releases inside the outer bracket
    EXPECT_EQ(dc.Handle(), outer);
    dc.ReleaseDrawing();
    EXPECT_EQ(dc.Handle(), outer);
    EXPECT_EQ(dc.DrawingDepth(), 1);
    dc.ReleaseDrawing();
    EXPECT_EQ(dc.Handle(), nullptr);
    dc.ReleaseDrawing(); // one release too many changes nothing
    EXPECT_EQ(dc.DrawingDepth(), 0);
    EXPECT_EQ(dc.Pixels().colorAt(1, 1), red.Plat());
}

TEST(DrawDC, BadPointListsDrawNothing) {
    zuMemoryDC dc(10, 10);
    dc.SetPen(zuPen(red));
    const zuPoint one[] = {{1, 1}};
    dc.DrawPolyline(one, 1);
    dc.DrawPolyline(nullptr, 5);
    dc.DrawPolygon(1, one, 12);
    dc.DrawPoints(nullptr, 3);
    dc.DrawLineSegments(nullptr, 2);
    dc.DrawText(0, 9, nullptr);
    EXPECT_EQ(CountColor(dc.Pixels(), red), 0);
    const zuPoint tri[] = {{1, 1}, {8, 1}, {1, 8}, {1, 1}};
    dc.SetBrush(zuBrush(blue));
    dc.DrawPolygon(4, tri, 12);
    EXPECT_EQ(dc.Pixels().colorAt(3, 3), blue.Plat());
}

TEST(DrawPrinter, BeginPrintingWithoutAPrinterFails) {
    zuPrintDC dc(0);
    EXPECT_FALSE(dc.BeginPrinting());
    zuPrinter never;
    dc.SetPrinter(&never);
    EXPECT_FALSE(dc.BeginPrinting());
    dc.BeginPage();
    dc.DrawLine(0, 0, 10, 10);
    dc.EndPrinting();
    EXPECT_EQ(dc.PagesStarted(), 0);
    EXPECT_EQ(dc.Job(), nullptr);
}

TEST(DrawPrinter, PrintsPagesInPageUnitsToAFile) {
    std::string path = testing::TempDir() + "zu_print_" + std::to_string(getpid()) + ".pdf";
    std::remove(path.c_str());
    plat::PrintSettings settings;
    settings.file = path;
    {
        zuPrinter printer;
        ASSERT_TRUE(printer.SetupWith(settings));
        EXPECT_FALSE(printer.SetupWith(settings)); // a chosen printer is not set up again
        EXPECT_EQ(printer.PageWidth(), 630);
        EXPECT_EQ(printer.PageHeight(), 891);
        EXPECT_NE(zuWinPrinter::SharedSetup(), nullptr);
        zuPrintDC dc(0);
        dc.SetPrinter(&printer);
        EXPECT_EQ(dc.GetPhysWidth(), 630);
        // Text is measured in page units: a 10-point font is about 12 units high, not the
        // four times as many pixels it takes at 300 dots per inch.
        dc.SetFont(zuFont(5, 10));
        int ascent = 0, descent = 0;
        int h = dc.TextHeight(ascent, descent);
        EXPECT_EQ(h, ascent + descent);
        EXPECT_GE(h, 9);
        EXPECT_LE(h, 18);
        EXPECT_GE(dc.TextWidth("MMMMMMMMMM"), 40);
        EXPECT_LE(dc.TextWidth("MMMMMMMMMM"), 90);
        ASSERT_TRUE(dc.BeginPrinting());
        // Drawing held across the end of a page follows onto the next one.
        dc.AcquireDrawing();
        dc.DrawText(30, 60, "Page one");
        dc.EndPage();
        EXPECT_EQ(dc.Handle(), nullptr);
        dc.DrawLine(0, 0, 10, 10);
        dc.BeginPage();
        EXPECT_NE(dc.Handle(), nullptr);
        dc.DrawRectangle(30, 30, 300, 300);
        dc.ReleaseDrawing();
        dc.EndPrinting();
        EXPECT_EQ(dc.PagesStarted(), 2);
        EXPECT_TRUE(dc.LastError().empty()) << dc.LastError();
    }
    {
        // In device pixels the context is as large as the page at the printer's resolution.
        zuPrinter printer;
        ASSERT_TRUE(printer.SetupWith(settings));
        zuPrintDC pixels(1);
        pixels.SetPrinter(&printer);
        EXPECT_NEAR(pixels.GetPhysWidth(), settings.widthMm * settings.dpi / 25.4, 1.0);
        EXPECT_NEAR(pixels.GetPhysHeight(), settings.heightMm * settings.dpi / 25.4, 1.0);
    }
    // The setup goes with the last printer object.
    EXPECT_EQ(zuWinPrinter::SharedSetup(), nullptr);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::remove(path.c_str());
}
