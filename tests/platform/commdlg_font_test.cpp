// Font families from fontconfig and the font description's text form.
#include <gtest/gtest.h>

#include <string>

#include "platform/commdlg/FontDialog.h"

namespace {

TEST(FontFamilies, SortedUniqueAndFixedFilter) {
    auto all = plat::installedFontFamilies();
    ASSERT_FALSE(all.empty()) << "fontconfig lists no font";
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(all[i - 1].name, all[i].name);
    auto fixed = plat::installedFontFamilies(true);
    ASSERT_FALSE(fixed.empty()) << "the build needs a fixed-pitch face (DejaVu Sans Mono)";
    bool sawMono = false;
    for (const auto& f : fixed) {
        EXPECT_TRUE(f.fixedPitch) << f.name;
        sawMono = sawMono || f.name == "DejaVu Sans Mono";
    }
    EXPECT_TRUE(sawMono);
    EXPECT_LT(fixed.size(), all.size()); // DejaVu Sans is proportional
}

TEST(FontText, RoundTripsAndPacksTheColour) {
    plat::FontDescription d;
    d.height = -13;
    d.weight = 700;
    d.italic = 1;
    d.escapement = 450;
    d.pitchAndFamily = 32;
    d.color = plat::rgb(0x12, 0x34, 0x56);
    d.pointSize10 = 95;
    d.face = "Odd;Face";
    std::string text = plat::fontDescriptionText(d);
    // Red in the low byte: 0x563412.
    EXPECT_EQ(text,
              "-13;0;450;0;700;1;0;0;0;0;0;0;32;" + std::to_string(0x563412) + ";95;Odd;Face");
    plat::FontDescription back;
    ASSERT_TRUE(plat::parseFontDescription(text, back));
    EXPECT_EQ(back, d);

    plat::FontSpec s = plat::fontSpecOf(d);
    EXPECT_EQ(s.face, "Odd;Face");
    EXPECT_EQ(s.size, 10); // 9.5 points rounds up
    EXPECT_EQ(s.weight, 700);
    EXPECT_TRUE(s.italic);
    EXPECT_DOUBLE_EQ(s.angle, 45.0);
}

TEST(FontText, RefusesMalformedTextAndKeepsTheOld) {
    const char* bad[] = {
        "",
        "-13;0;0;0;400;0;0;0;0;0;0;0;32;0;100",           // no face field
        "-13;0;0;0;400;0;0;0;0;0;0;0;32;0;x;Arial",       // a size that is no number
        "-13;0;0;0;400;0;0;0;0;0;0;0;300;0;100;Arial",    // a byte above 255
        "-13;0;0;0;400;-1;0;0;0;0;0;0;32;0;100;Arial",    // a negative byte
        "-13;0;0;0;400;0;0;0;0;0;0;0;32;-5;100;Arial",    // a negative colour
        "-13;0;0;0;4 00;0;0;0;0;0;0;0;32;0;100;Arial",    // a blank inside a number
        "99999999999;0;0;0;400;0;0;0;0;0;0;0;32;0;100;A", // out of int range
    };
    plat::FontDescription d;
    d.face = "Kept";
    for (const char* t : bad) {
        EXPECT_EQ(plat::parseFontDescription(t, d), 0) << t;
        EXPECT_EQ(d.face, "Kept");
    }
    ASSERT_TRUE(plat::parseFontDescription("-17;0;0;0;400;0;1;0;0;0;0;0;48;255;100;", d));
    EXPECT_EQ(d.face, "");
    EXPECT_EQ(d.underline, 1);
    EXPECT_EQ(d.color, plat::rgb(255, 0, 0));
}

} // namespace
