// Colours, pens, brushes, icons and the font text form with its validation.
#include <gtest/gtest.h>

#include "zu/draw/zuColor.h"
#include "zu/draw/zuDrawTools.h"

#include <string>
#include <vector>

// Checks the drawing values without a window: the colour tables, the system objects made from pens
// and brushes, the text form of fonts and the decoding of icon bits. Colours are the base of the
// rest, since pens and brushes are built from standard colours and a font's text carries a packed
// colour. Pens and icons build their system object on request and keep it, so those tests look at
// it both before and after a change or a second call.
TEST(DrawColors, StandardColorsKeepTheirOrderNamesAndPackedForm) {
    const int rgb[16][3] = {{0, 0, 0},     {255, 0, 0},   {127, 0, 0},     {0, 255, 0},
                            {0, 127, 0},   {0, 0, 255},   {0, 0, 127},     {255, 255, 0},
                            {127, 127, 0}, {255, 0, 255}, {127, 0, 127},   {0, 255, 255},
                            {0, 127, 127}, {63, 63, 63},  {127, 127, 127}, {255, 255, 255}};
    for (int i = 0; i < zuStandardColorCount; ++i) {
        const zuRGB& c = standardColors[i];
        EXPECT_EQ(c.R(), rgb[i][0]) << i;
        EXPECT_EQ(c.G(), rgb[i][1]) << i;
        EXPECT_EQ(c.B(), rgb[i][2]) << i;
        // Red is the low byte, green the next and blue the third. Entry 2, with red 127, packs to
        // 127, and entry 5, with blue 255, to 0xFF0000.
        EXPECT_EQ(c.Sys(), unsigned(rgb[i][0] | rgb[i][1] << 8 | rgb[i][2] << 16)) << i;
    }
    EXPECT_STREQ(standardColorNames[2], "Dim Red");
    EXPECT_STREQ(standardColorNames[13], "Dark Gray");
    EXPECT_STREQ(standardColorNames[14], "Med Gray");
    zuRGB c(1, 2, 3);
    c.SetB(200);
    EXPECT_EQ(c.Sys(), 1UL | 2UL << 8 | 200UL << 16);
    // Packing and unpacking must return the changed colour, which shows that SetB altered nothing
    // but blue.
    EXPECT_EQ(zuRGB::FromSys(c.Sys()), c);
}

TEST(DrawColors, AttributeHighBitsSelectThroughTheTable) {
    // 1 blue, 4 red, 7 white, 8 dark gray, 12 dark red, 15 gray.
    EXPECT_EQ(zuAttrColor(0x10), standardColors[5]);
    EXPECT_EQ(zuAttrColor(0x40), standardColors[1]);
    // The attribute colours have an order of their own: value 7 is white, which is the last
    // standard colour.
    EXPECT_EQ(zuAttrColor(0x70), standardColors[15]);
    EXPECT_EQ(zuAttrColor(0x80), standardColors[13]);
    EXPECT_EQ(zuAttrColor(0xC0), standardColors[2]);
    // The low bits 3 are ignored, so 0xF3 selects the same entry as 0xF0 would.
    EXPECT_EQ(zuAttrColor(0xF3), standardColors[14]);
}

TEST(DrawTools, PenAndBrushStylesMapAndChangesDiscardTheSystemObject) {
    zuPen pen(standardColors[1], 5, 9);
    EXPECT_EQ(pen.SysPen().style, plat::PenStyle::Dash);
    // The requested width of 5 is kept in the pen although the dashed system pen reports 1. It
    // returns below when the style becomes solid.
    EXPECT_EQ(pen.SysPen().width, 1); // broken lines are one pixel wide
    EXPECT_TRUE(pen.HasSysPen());
    pen.SetStyle(7);
    // A style change drops the cached object, and the next SysPen call builds one with the new
    // style. Without that the pen would keep drawing dashed.
    EXPECT_FALSE(pen.HasSysPen());
    EXPECT_EQ(pen.SysPen().style, plat::PenStyle::Solid);
    EXPECT_EQ(pen.SysPen().width, 5);
    pen.SetStyle(2);
    EXPECT_EQ(pen.SysPen().style, plat::PenStyle::Null);

    // The index is the style number. Styles 0, 1 and 9 all give a solid brush.
    const plat::BrushStyle want[] = {plat::BrushStyle::Solid,
                                     plat::BrushStyle::Solid,
                                     plat::BrushStyle::Null,
                                     plat::BrushStyle::Horizontal,
                                     plat::BrushStyle::Vertical,
                                     plat::BrushStyle::ForwardDiagonal,
                                     plat::BrushStyle::BackwardDiagonal,
                                     plat::BrushStyle::Cross,
                                     plat::BrushStyle::DiagonalCross,
                                     plat::BrushStyle::Solid};
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(zuBrush(standardColors[3], s).SysBrush().style, want[s]) << s;
}

TEST(DrawFont, TextFormRoundTripsEveryFamily) {
    struct Case {
        // The cases cover families 3 to 6 and vary italic, bold, underline and angle between them.
        int family, size, style, weight, underline, angle;
    } cases[] = {
        {3, 12, 10, 9, 0, 0}, {4, 9, 8, 8, 1, 0}, {5, 10, 8, 9, 0, 90}, {6, 20, 10, 8, 0, 0}};
    for (const Case& c : cases) {
        zuFont f(c.family, c.size, c.style, c.weight, c.underline, c.angle);
        f.SetColor(zuRGB(10, 20, 30));
        zuFont back;
        ASSERT_EQ(back.FromText(f.ToText()), 1) << f.ToText();
        EXPECT_EQ(back.GetFamily(), c.family) << f.ToText();
        EXPECT_EQ(back.GetSize(), c.size);
        EXPECT_EQ(back.GetStyle(), c.style);
        EXPECT_EQ(back.GetWeight(), c.weight);
        EXPECT_EQ(back.GetUnderline(), c.underline);
        EXPECT_EQ(back.GetAngle(), c.angle);
        EXPECT_EQ(back.GetColor(), zuRGB(10, 20, 30));
        // Comparing the texts also covers fields that have no getter checked above.
        EXPECT_EQ(back.ToText(), f.ToText());
    }
}

TEST(DrawFont, KnownFacesAndOtherDescriptionsReadBack) {
    zuFont f;
    // Fields are separated by semicolons. Here the fifth is the weight, where 700 reads back as 9,
    // the fourteenth the packed colour, where 255 is pure red, the fifteenth the size in tenths of
    // a point, so 120 is 12, and the last the face name.
    ASSERT_EQ(f.FromText("-16;0;0;0;700;0;0;0;0;0;0;0;32;255;120;Arial"), 1);
    EXPECT_EQ(f.GetFamily(), 4);
    EXPECT_EQ(f.GetWeight(), 9);
    EXPECT_EQ(f.GetSize(), 12);
    EXPECT_EQ(f.GetColor(), zuRGB(255, 0, 0));

    // A weight other than normal or bold, a strike-out, or an unknown face: the described font.
    for (const char* text : {"-16;0;0;0;600;0;0;0;0;0;0;0;32;0;100;Arial",
                             "-16;0;0;0;400;0;0;1;0;0;0;0;32;0;100;Arial",
                             "-16;0;0;0;400;0;0;0;0;0;0;0;48;0;100;DejaVu Sans Mono",
                             "-16;0;0;0;400;0;0;0;0;0;0;0;80;0;100;Wingdings"}) {
        zuFont d;
        ASSERT_EQ(d.FromText(text), 1) << text;
        EXPECT_EQ(d.GetFamily(), 7) << text;
    }
    zuFont d;
    // Angles are in tenths of a degree, so 450 reads back as 45.
    ASSERT_EQ(d.FromText("-20;0;450;450;400;1;1;0;0;0;0;0;49;0;105;DejaVu Sans Mono"), 1);
    EXPECT_STREQ(d.GetLogFont().faceName, "DejaVu Sans Mono");
    EXPECT_EQ(d.GetStyle(), 10);
    EXPECT_EQ(d.GetUnderline(), 1);
    EXPECT_EQ(d.GetAngle(), 45);
    EXPECT_EQ(d.GetSize(), 10);
    EXPECT_EQ(d.Spec(false, 96).face, "DejaVu Sans Mono");
    // The size is held in whole points, so 105 is read as 10 and written back as 100. The height
    // of -20 and the other described fields survive unchanged.
    EXPECT_EQ(d.ToText(), "-20;0;450;450;400;1;1;0;0;0;0;0;49;0;100;DejaVu Sans Mono");
}

TEST(DrawFont, MalformedOrUnboundedTextIsRefusedAndChangesNothing) {
    const std::string longFace(40, 'x');
    // Most entries break one field of an otherwise valid text. 16777216 is one more than the
    // largest 24-bit colour, and the twenty-digit height doesn't fit even a 64-bit integer.
    const std::vector<std::string> bad = {
        "",
        "garbage",
        "-16;0;0;0;400;0;0;0;0;0;0;0;48;0;100",             // no face name
        "-16;0;0;0;400;0;0;0;0;0;0;0;48;0;100;",            // empty face name
        "-16;0;0;0;400;0;0;0;0;0;0;0;48;0;100;" + longFace, // face too long
        "-16;0;0;0;400;0;0;0;0;0;0;0;48;0;99999999;Courier New",
        "-16;0;0;0;400;0;0;0;0;0;0;0;48;0;0;Courier New",     // point size 0
        "-16;0;0;0;400;0;0;0;256;0;0;0;48;0;100;Courier New", // byte out of range
        "-16;0;0;0;-5;0;0;0;0;0;0;0;48;0;100;Courier New",    // negative weight
        "-16;0;0;0;400;0;0;0;0;0;0;0;48;16777216;100;Courier New",
        "99999999999999999999;0;0;0;400;0;0;0;0;0;0;0;48;0;100;Courier New",
        "-16; 0;0;0;400;0;0;0;0;0;0;0;48;0;100;Courier New", // stray blank
        "-16;0;0;0;400;0;0;0;0;0;0;0;48;0;100;Cour\x01ier",  // control character
        "-16;0;0;0;400;0;0;0;0;0;0;0;48;0;100;Courier;New",  // an extra field
    };
    zuFont f(4, 14, 10, 9);
    const std::string before = f.ToText();
    for (const std::string& text : bad) {
        EXPECT_EQ(f.FromText(text), 0) << text;
        // A refusal must leave the font as it was, including fields that come before the bad one
        // in the text.
        EXPECT_EQ(f.ToText(), before) << text;
        EXPECT_EQ(f.GetFamily(), 4);
    }
}

TEST(DrawFont, SpecFollowsFamilyScreenAndPrinter) {
    zuFont f(4, 12, 10, 9);
    plat::FontSpec s = f.Spec(false, 96);
    EXPECT_EQ(s.face, "Arial");
    EXPECT_EQ(s.size, 16); // 12 points at 96 pixels per inch
    EXPECT_TRUE(s.italic);
    EXPECT_EQ(s.weight, 700);
    // The printer size comes from the points alone and ignores the 300: 12 * 12 / 10 is 14.4, cut
    // to 14.
    EXPECT_EQ(f.Spec(true, 300).size, 14); // 12 x 12 / 10 page units
    EXPECT_EQ(zuFont(1, 10).Spec(false, 96).face, plat::systemFixedFace);
    EXPECT_EQ(zuFont(0, 10).Spec(true, 96).face, "Courier New");
    EXPECT_EQ(zuFont(2, 10).Spec(true, 96).face, "Arial");
    EXPECT_EQ(zuFont(4, 10, 8, 3).Spec(false, 96).weight, 0); // left to the system
}

TEST(DrawIcon, DecodesOnceAndRefusesShortData) {
    // One byte holds a row of eight one-bit pixels. 0x01 sets the leftmost pixel of row 0 and 0x80
    // the rightmost of row 1.
    const unsigned char rows[] = {0x01, 0x80};
    zuIcon icon(0, 2, 8, 1, rows, sizeof rows);
    const plat::Bitmap* bmp = icon.Bitmaps();
    ASSERT_NE(bmp, nullptr);
    // The second call must return the same pointer, which shows that the bitmap is cached.
    EXPECT_EQ(icon.Bitmaps(), bmp);
    EXPECT_TRUE(bmp->drawn(0, 0)); // the lowest bit is the leftmost pixel
    EXPECT_FALSE(bmp->drawn(1, 0));
    EXPECT_TRUE(bmp->drawn(7, 1));
    // Four rows need four bytes but only two are given, so no bitmap is made and no byte past the
    // array is needed.
    zuIcon shortIcon(0, 4, 8, 1, rows, sizeof rows);
    EXPECT_EQ(shortIcon.Bitmaps(), nullptr);
    zuIcon noData(0, 4, 8, 24, nullptr, 0);
    EXPECT_EQ(noData.Bitmaps(), nullptr);
}
