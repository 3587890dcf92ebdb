// Tests of surfaces: pixels, fills, rectangle copies cut on both sides, PNG files, bitmaps.
#include "draw_test_util.h"

#include "platform/draw/Bitmap.h"
#include "platform/draw/Dc.h"
#include "platform/draw/Surface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace plat;
using drawtest::count;
using drawtest::patterned;
using drawtest::samePixels;

namespace {

// Checks pixel storage below the drawing context: reading and writing single pixels, resizing,
// copying rectangles, PNG files, and bitmaps decoded from raw bytes. Sources mostly carry a
// pattern in which neighbouring pixels differ, so a copy that is off by one shows up. Operations
// report 1 for success and 0 for refusal, and the failure tests also look at the target afterwards
// to see that it was left as it was. The bitmap tests decode with Bitmap::fromData and then either
// draw the result through a Dc or inspect its image directly.
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tavo_draw_" + name)).string();
}

} // namespace

TEST(DrawSurface, PixelsOutsideAreIgnoredAndReadAsZero) {
    Surface s(4, 3, 0x102030);
    // Four pixels of 4 bytes each make a row of 16 bytes.
    EXPECT_EQ(s.stride(), 16);
    EXPECT_EQ(s.pixel(0, 0), 0xFF102030u);
    s.setPixel(-1, 0, 0xFFFFFFFF);
    // With rows stored back to back, an unchecked write at x = 4 would land on pixel (0,1). The
    // count of 12 below would then come out short.
    s.setPixel(4, 0, 0xFFFFFFFF);
    EXPECT_EQ(s.pixel(-1, 0), 0u);
    EXPECT_EQ(s.pixel(0, 3), 0u);
    EXPECT_EQ(count(s, 0x102030), 12);
    Surface bad(-5, 10);
    EXPECT_TRUE(bad.empty());
}

TEST(DrawSurface, ResizeKeepsWhatFits) {
    Surface s(3, 3, 0x000000);
    s.setPixel(2, 2, pixelOf(0xFF0000));
    // The rows grow from 3 to 5 pixels, so pixel (2,2) moves from index 8 to index 12 in row
    // order. Only the 20 - 9 = 11 new pixels take the fill colour.
    s.resize(5, 4, 0x00FF00);
    EXPECT_EQ(s.colorAt(2, 2), 0xFF0000u);
    EXPECT_EQ(s.colorAt(4, 3), 0x00FF00u);
    EXPECT_EQ(count(s, 0x00FF00), 20 - 9);
}

TEST(DrawSurface, CopyRectIsCutOnBothSides) {
    Surface src = patterned(10, 10);
    Surface dst(6, 6, 0xFFFFFF);
    // The source rectangle starts 2 pixels left of the source and the destination reaches
    // past the right edge of the destination: only the overlap moves, pixel for pixel.
    ASSERT_EQ(dst.copyRect(src, {-2, 3, 6, 7}, 1, 1), 1);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Destination (1,1) stands for source (-2,3). Source column 0 therefore first appears
            // in destination column 3, and columns 1 and 2 stay white.
            int sx = x - 1 - 2, sy = y - 1 + 3;
            bool inside = sx >= 0 && sx < 6 && sy >= 3 && sy < 7;
            EXPECT_EQ(dst.pixel(x, y), inside ? src.pixel(sx, sy) : pixelOf(0xFFFFFF))
                << x << "," << y;
        }
    EXPECT_EQ(dst.copyRect(src, {20, 20, 30, 30}, 0, 0), 0);
    EXPECT_EQ(dst.copyRect(src, {0, 0, 5, 5}, 50, 0), 0);
}

TEST(DrawSurface, CopyRectWithinOneSurfaceOverlapping) {
    // The source rows 3 to 8 go up to 0 to 5 or down to 6 to 11, overlapping themselves both
    // times. A fixed copying order would read rows already overwritten in one of the two
    // directions.
    for (int dy : {-3, 3}) {
        Surface s = patterned(12, 12);
        Surface before = s;
        s.copyRect(s, {0, 3, 12, 9}, 1, 3 + dy);
        // The shift to the right by one pushes the last source column off the surface, so 11 of
        // the 12 columns are compared.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 11; ++x)
                ASSERT_EQ(s.pixel(x + 1, y + 3 + dy), before.pixel(x, y + 3)) << dy;
    }
}

TEST(DrawSurface, PngRoundTrip) {
    Surface s = patterned(17, 9);
    std::string path = tempPath("roundtrip.png");
    ASSERT_EQ(s.writePng(path), 1);
    Surface back;
    ASSERT_EQ(Surface::readPng(path, back), 1);
    EXPECT_TRUE(samePixels(s, back));
    std::filesystem::remove(path);
}

TEST(DrawSurface, PngFailuresLeaveTheTargetAlone) {
    Surface empty;
    EXPECT_EQ(empty.writePng(tempPath("empty.png")), 0);
    EXPECT_EQ(Surface(2, 2).writePng("/nonexistent-folder/x.png"), 0);
    std::string junk = tempPath("junk.png");
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before readPng opens it.
    std::ofstream(junk) << "\x89PNG but not really";
    Surface keep(3, 3, 0x123456);
    EXPECT_EQ(Surface::readPng(junk, keep), 0);
    EXPECT_EQ(Surface::readPng(tempPath("missing.png"), keep), 0);
    EXPECT_EQ(keep.width(), 3);
    EXPECT_EQ(keep.colorAt(1, 1), 0x123456u);
    std::filesystem::remove(junk);
}

TEST(DrawBitmap, MonoBitsTakeTheColourAndClearBitsShowThrough) {
    // 10 pixels wide: two bytes a row, the lowest bit leftmost.
    const std::uint8_t bits[] = {0x01, 0x02, 0x80, 0x00};
    Bitmap b;
    ASSERT_EQ(Bitmap::fromData(1, 10, 2, bits, false, b), 1);
    Surface s(12, 4, 0x00FF00);
    Dc dc(s);
    dc.drawBitmap(1, 1, b, 0xFF0000);
    EXPECT_EQ(s.colorAt(1, 1), 0xFF0000u);  // bit 0 of the first byte
    EXPECT_EQ(s.colorAt(10, 1), 0xFF0000u); // bit 1 of the second byte: pixel 9
    EXPECT_EQ(s.colorAt(8, 2), 0xFF0000u);  // bit 7 of the third byte
    EXPECT_EQ(count(s, 0xFF0000), 3);
}

TEST(DrawBitmap, TransparentTrueColourLeavesTheKeyColourOut) {
    // 3 x 2, bottom-left magenta: every magenta pixel shows what lies below.
    const std::uint8_t px[] = {255, 0, 255, 10, 20, 30, 255, 0,  255,
                               255, 0, 255, 40, 50, 60, 70,  80, 90};
    Bitmap b;
    // Depth 24 takes three bytes per pixel, red first, with the top row first.
    ASSERT_EQ(Bitmap::fromData(24, 3, 2, px, true, b), 1);
    Surface s(3, 2, 0xFFFFFF);
    Dc dc(s);
    dc.drawBitmap(0, 0, b);
    EXPECT_EQ(count(s, 0xFFFFFF), 3);
    EXPECT_EQ(s.colorAt(1, 0), rgb(10, 20, 30));
    EXPECT_EQ(s.colorAt(2, 1), rgb(70, 80, 90));
    Bitmap opaque;
    ASSERT_EQ(Bitmap::fromData(24, 3, 2, px, false, opaque), 1);
    dc.drawBitmap(0, 0, opaque);
    // Without transparency the magenta pixels are painted like any others, over the white they had
    // left showing.
    EXPECT_EQ(count(s, rgb(255, 0, 255)), 3);
}

TEST(DrawBitmap, IndexedWithPaletteAndBadIndexes) {
    // Two colours; index 5 lies past the table and shows black.
    const std::uint8_t data[] = {1, 255, 0, 0, 0, 0, 255, 0, 1, 5, 1};
    Bitmap b;
    ASSERT_EQ(Bitmap::fromData(8, 2, 2, data, false, b), 1);
    EXPECT_EQ(b.image().colorAt(0, 0), 0xFF0000u);
    EXPECT_EQ(b.image().colorAt(1, 0), 0x0000FFu);
    EXPECT_EQ(b.image().colorAt(0, 1), 0x000000u);
    EXPECT_EQ(b.image().colorAt(1, 1), 0x0000FFu);
}

TEST(DrawBitmap, BadDataIsRefused) {
    const std::uint8_t few[] = {1, 2, 3};
    Bitmap b;
    // The refusals have different causes: 2 x 2 true colour needs 12 bytes, a table of two colours
    // needs 6 after its first byte, and two rows of 40 bits need 10. The rest fail on the depth or
    // on a size that is not positive.
    EXPECT_EQ(Bitmap::fromData(24, 2, 2, few, false, b), 0);
    EXPECT_EQ(Bitmap::fromData(8, 2, 2, few, false, b), 0);
    EXPECT_EQ(Bitmap::fromData(1, 40, 2, few, false, b), 0);
    EXPECT_EQ(Bitmap::fromData(4, 1, 1, few, false, b), 0);
    EXPECT_EQ(Bitmap::fromData(24, 0, 1, few, false, b), 0);
    EXPECT_EQ(Bitmap::fromData(1, -3, 1, few, false, b), 0);
    EXPECT_EQ(b.width(), 0);
    EXPECT_EQ(Bitmap::fromData(8, 1, 1, {}, false, b), 0);
}
