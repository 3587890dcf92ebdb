// Tests of fonts and text: face mapping, metrics, extents, drawing inside the extent, angles.
#include "draw_test_util.h"

#include "platform/draw/Dc.h"
#include "platform/draw/Surface.h"

#include <gtest/gtest.h>

using namespace plat;
using drawtest::count;
using drawtest::inkBox;

namespace {

constexpr Color white = 0xFFFFFF;

FontMetrics metricsOf(const FontSpec& spec, int* setResult = nullptr) {
    Surface s(1, 1);
    Dc dc(s);
    int r = dc.setFont(spec);
    if (setResult) *setResult = r;
    return dc.fontMetrics();
}

} // namespace

TEST(DrawText, LibraryFacesMapToInstalledOnes) {
    struct Case {
        const char* face;
        const char* familyPart; // DejaVu or Liberation, with this in the name
        bool fixed;
    };
    for (Case c : {Case{"Courier New", "Mono", true}, Case{systemFixedFace, "Mono", true},
                   Case{"Arial", "Sans", false}, Case{"Helv", "Sans", false},
                   Case{"Times New Roman", "Serif", false}, Case{"Wingdings", "", false}}) {
        SCOPED_TRACE(c.face);
        int set = 0;
        FontMetrics m = metricsOf({c.face, 10}, &set);
        EXPECT_EQ(set, 1);
        EXPECT_NE(m.family.find(c.familyPart), std::string::npos) << m.family;
        EXPECT_EQ(m.fixedPitch, c.fixed);
        EXPECT_GT(m.ascent, m.descent);
        EXPECT_GT(m.descent, 0);
        EXPECT_EQ(m.height, m.ascent + m.descent);
        // 10 points at 96 dots per inch are 13 pixels: the line is a little taller than that.
        EXPECT_GE(m.height, 13);
        EXPECT_LE(m.height, 20);
        EXPECT_GT(m.averageWidth, 3);
        EXPECT_GE(m.maxWidth, m.averageWidth);
    }
    FontMetrics serif = metricsOf({"Times New Roman", 10});
    FontMetrics sans = metricsOf({"Arial", 10});
    EXPECT_NE(serif.family, sans.family);
}

TEST(DrawText, UnknownFaceFallsBackToSans) {
    int set = 1;
    FontMetrics m = metricsOf({"No Such Face At All", 12}, &set);
    EXPECT_EQ(set, 0);
    EXPECT_EQ(m.family, metricsOf({"Arial", 12}).family);
}

TEST(DrawText, SizesInPointsAndPixels) {
    FontMetrics points = metricsOf({"Courier New", 12});
    FontMetrics pixels = metricsOf({"Courier New", 16, true});
    EXPECT_EQ(points.height, pixels.height); // 12 pt at 96 dpi = 16 px
    EXPECT_EQ(points.averageWidth, pixels.averageWidth);
    FontMetrics big = metricsOf({"Courier New", 24});
    EXPECT_GT(big.height, points.height);
    // Sizes that make no sense still give a usable font.
    for (int bad : {0, -12, 100000}) {
        FontMetrics m = metricsOf({"Courier New", bad});
        EXPECT_GT(m.height, 0);
        EXPECT_GT(m.averageWidth, 0);
    }
}

TEST(DrawText, ExtentsAddUpAndFollowTheFont) {
    Surface s(1, 1);
    Dc dc(s);
    dc.setFont({"Courier New", 10});
    Size ab = dc.textExtent("ab"), a = dc.textExtent("a"), b = dc.textExtent("b");
    EXPECT_EQ(ab.width, a.width + b.width);
    EXPECT_EQ(ab.height, dc.fontMetrics().height);
    EXPECT_EQ(dc.textExtent("").width, 0);
    // Fixed pitch: every character, the Windows-1252 ones too, has the width of 'c'.
    int c = dc.textExtent("c").width;
    EXPECT_EQ(dc.textExtent("Wi.\x80\xE9").width, 5 * c);
    dc.setFont({"Arial", 10});
    EXPECT_GT(dc.textExtent("WWW").width, dc.textExtent("iii").width);
    int normal = dc.textExtent("Bold text").width;
    dc.setFont({"Arial", 10, false, 700});
    EXPECT_GE(dc.textExtent("Bold text").width, normal);
}

TEST(DrawText, TextIsDrawnInsideItsExtent) {
    for (const char* face : {"Courier New", "Arial", "Times New Roman"}) {
        SCOPED_TRACE(face);
        Surface s(200, 60, white);
        Dc dc(s);
        dc.setFont({face, 14});
        dc.setTextColor(0x000000);
        dc.setBackgroundMode(BackgroundMode::Transparent);
        const char* text = "Hxgjy|(\xC9)";
        dc.textOut(10, 12, text);
        Size ext = dc.textExtent(text);
        Rect ink = inkBox(s, white);
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.left, 10);
        EXPECT_GE(ink.top, 12);
        EXPECT_LE(ink.right, 10 + ext.width);
        EXPECT_LE(ink.bottom, 12 + ext.height);
        // The text reaches well into its box: descenders low, capitals high.
        EXPECT_GT(ink.bottom, 12 + dc.fontMetrics().ascent);
        EXPECT_LT(ink.top, 12 + dc.fontMetrics().ascent / 2);
    }
}

TEST(DrawText, OpaqueBackgroundFillsTheExtentExactly) {
    Surface s(200, 40, white);
    Dc dc(s);
    dc.setFont({"Courier New", 10});
    dc.setTextColor(0xFFFF00);
    dc.setBackgroundColor(0x0000FF);
    dc.textOut(5, 6, "abc def");
    Size ext = dc.textExtent("abc def");
    Rect ink = inkBox(s, white);
    EXPECT_EQ(ink, Rect::fromSize(5, 6, ext.width, ext.height));
    EXPECT_GT(ext.width * ext.height - count(s, 0x0000FF), 20); // the glyphs themselves
    // The background lies under the whole extent; the gap between the words shows it pure.
    int cw = dc.textExtent("c").width;
    for (int y = 6; y < 6 + ext.height; ++y)
        EXPECT_EQ(s.colorAt(5 + 3 * cw + cw / 2, y), 0x0000FFu) << y;
}

TEST(DrawText, HighBytesAreWindows1252Characters) {
    Surface s(60, 30, white);
    Dc dc(s);
    dc.setFont({"Arial", 14});
    dc.setBackgroundMode(BackgroundMode::Transparent);
    // The euro sign and a capital E with acute both draw something, and differently.
    dc.textOut(2, 2, "\x80");
    Surface euro = s;
    s.fill(white);
    dc.textOut(2, 2, "\xC9");
    EXPECT_GT(count(euro, white), 0);
    EXPECT_LT(count(euro, white), 60 * 30);
    EXPECT_LT(count(s, white), 60 * 30);
    EXPECT_FALSE(drawtest::samePixels(s, euro));
}

TEST(DrawText, UnderlineAddsALineBelowTheBaseline) {
    Surface plain(100, 30, white), under(100, 30, white);
    FontSpec f{"Courier New", 12};
    Dc a(plain);
    a.setFont(f);
    a.textOut(2, 2, "nnnn");
    f.underline = true;
    Dc b(under);
    b.setFont(f);
    b.textOut(2, 2, "nnnn");
    int base = 2 + b.fontMetrics().ascent;
    int w = b.textExtent("nnnn").width;
    bool lineFound = false;
    for (int y = base; y < 2 + b.fontMetrics().height; ++y) {
        int row = 0;
        for (int x = 2; x < 2 + w; ++x)
            row += under.colorAt(x, y) == 0;
        lineFound = lineFound || row == w;
    }
    EXPECT_TRUE(lineFound);
    EXPECT_EQ(inkBox(plain, white).bottom <= base, true);
}

TEST(DrawText, TurnedTextRunsUpwards) {
    Surface s(100, 200, white);
    Dc dc(s);
    dc.setFont({"Arial", 14, false, 400, false, false, 90});
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.textOut(30, 150, "Turned text");
    Rect ink = inkBox(s, white);
    ASSERT_FALSE(ink.empty());
    EXPECT_GT(ink.height(), 2 * ink.width());
    // Turned counter-clockwise about its top-left: it rises from there, lying to its right.
    EXPECT_LE(ink.bottom, 151);
    EXPECT_GE(ink.left, 29);
}

TEST(DrawText, TextIsCutByTheClip) {
    Surface s(100, 40, white);
    Dc dc(s, {0, 0, 100, 40}, {0, 0, 30, 40});
    dc.setFont({"Courier New", 12});
    dc.textOut(2, 2, "A long line of text");
    EXPECT_LE(inkBox(s, white).right, 30);
}

// Text laid into the pixels from the glyphs' coverage must give exactly what cairo draws: every
// face and style, glyphs that overlap (italics, marks over letters), high bytes, the clip, a
// transparent ground, xor, and the pattern of a busy ground.
TEST(DrawText, DirectGlyphsGiveCairosPixels) {
    struct Case {
        FontSpec font;
        std::string text;
        bool transparent;
        Rop rop;
    };
    const std::string dense = "if (a_1 != 0x7f) { x = \"W_W\" + foo(b, c) * 3; } // mmm";
    const Case cases[] = {
        {{"Courier New", 10}, dense, false, Rop::Copy},
        {{"Courier New", 13, false, 700}, dense, true, Rop::Copy},
        {{"Arial", 11, false, 400, true}, "ffi WAVE //// fjord \xE9\x80\x93\x94", false, Rop::Copy},
        {{"Times New Roman", 17, true, 700}, "Vyf/j_lT Wwf", true, Rop::Copy},
        {{"Arial", 9, false, 400, false, true}, "underlined \xC0\xFF text", false, Rop::Copy},
        {{"Courier New", 12}, "xor " + dense, false, Rop::Xor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto draw = [&](bool direct) {
            Surface s = drawtest::patterned(300, 40);
            Dc dc(s, {0, 0, 300, 40}, {0, 0, 300, 40});
            dc.excludeClip({40, 0, 47, 40}); // a clip edge through the middle of glyphs
            dc.setFont(c.font);
            dc.setTextColor(0x2050C0);
            dc.setBackgroundColor(0xF0F0E0);
            if (c.transparent) dc.setBackgroundMode(BackgroundMode::Transparent);
            dc.setRop(c.rop);
            setDirectGlyphs(direct);
            dc.textOut(3, 4, c.text);
            std::vector<std::string> cells = {"e\xCC\x81", "A", "\xE6\x97\xA5", "", "\xC3\xB1"};
            dc.cellTextOut(5, 21, cells, 9);
            setDirectGlyphs(true);
            return s;
        };
        Surface viaCairo = draw(false), direct = draw(true);
        EXPECT_TRUE(drawtest::samePixels(viaCairo, direct));
        EXPECT_FALSE(drawtest::samePixels(viaCairo, drawtest::patterned(300, 40)));
    }
}
