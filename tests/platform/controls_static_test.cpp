// Static controls: text alignment, word wrap and its absence, mnemonics, frames and filled
// rectangles, the disabled look, the parent's colours and click notification.
#include "tests/platform/controls_fixture.h"

namespace {

using namespace ctltest;

// Makes labels with id 5 and measures their text by its dark pixels, since smoothed glyphs have no
// exact colours to compare.
class StaticTest : public ControlTest {
protected:
    // The rectangle is given by its edges, so the default is 120 by 50 pixels. Tests with several
    // labels pass other rectangles to keep them from covering each other.
    Window label(std::uint32_t style, const std::string& title, Rect r = {10, 10, 130, 60}) {
        return make(ControlClass::Static, title, style, r, 5);
    }
    // The leftmost and rightmost columns with dark ink in rows [top, bottom).
    std::pair<int, int> inkColumns(Window w, int top, int bottom) {
        // Both stay -1 when the rows hold no dark ink. Otherwise both columns are inclusive, so
        // the ink is hi - lo + 1 columns wide.
        int lo = -1, hi = -1;
        for (int x = 0; x < clientRect(w).width(); ++x)
            if (countWhere(w, {x, top, x + 1, bottom}, dark) > 0) {
                if (lo < 0) lo = x;
                hi = x;
            }
        return {lo, hi};
    }
};

TEST_F(StaticTest, AlignmentOfOneLine) {
    Window l = label(StaticStyle::LeftNoWordWrap, "Text");
    Window c = label(StaticStyle::Center, "Text", {10, 70, 130, 120});
    Window r = label(StaticStyle::Right, "Text", {10, 130, 130, 180});
    // Rows 0 to 16 hold the first line of text. The client is 120 columns wide, so centred ink
    // must have its middle near column 60 and right-aligned ink must end close to 119.
    auto [ll, lr] = inkColumns(l, 0, 16);
    auto [cl, cr] = inkColumns(c, 0, 16);
    auto [rl, rr] = inkColumns(r, 0, 16);
    EXPECT_LE(ll, 1);
    EXPECT_NEAR((cl + cr) / 2, 60, 3);
    EXPECT_GE(rr, 116);
    // The same word must have the same width in all three labels. A difference would mean that
    // alignment cuts off or stretches the text.
    EXPECT_EQ(lr - ll, cr - cl);
    EXPECT_EQ(rr - rl, cr - cl);
    EXPECT_EQ(pixel(l, 100, 30), sys(SysColor::ButtonFace));
}

TEST_F(StaticTest, WordWrapOnlyWhereTheStyleAsksForIt) {
    const std::string text = "several words that cannot fit on one line of this label";
    Window wrapped = label(StaticStyle::Left, text);
    Window cut = label(StaticStyle::LeftNoWordWrap, text, {10, 70, 130, 120});
    // The tests' own figure for the font's line height. With 2 pixels of slack the second line is
    // looked for in rows 16 to 30, below any ink of the first.
    int lineHeight = 14;
    EXPECT_GT(countWhere(wrapped, {0, lineHeight + 2, 120, 2 * lineHeight + 2}, dark), 10);
    EXPECT_EQ(countWhere(cut, {0, lineHeight + 2, 120, 50}, dark), 0);
    // A line break in the text starts a new line either way.
    Window twoLines = label(StaticStyle::LeftNoWordWrap, "one\ntwo", {10, 130, 130, 180});
    EXPECT_GT(countWhere(twoLines, {0, lineHeight + 2, 120, 2 * lineHeight + 2}, dark), 5);
}

TEST_F(StaticTest, MnemonicIsUnderlinedUnlessNoPrefix) {
    Window with = label(StaticStyle::LeftNoWordWrap, "&Name");
    Window without =
        label(StaticStyle::LeftNoWordWrap | StaticStyle::NoPrefix, "&Name", {10, 70, 130, 120});
    // The underline is a row of solid ink below the letters; the '&' itself is not drawn.
    auto [l, r] = inkColumns(with, 0, 16);
    EXPECT_LE(l, 1);
    int underlineRows = 0;
    // Looks at the first 6 columns only, under the first letter, and wants 5 of them pure black in
    // one row. Smoothed letter strokes do not fill a row like that, so just the underline counts.
    for (int y = 0; y < 16; ++y)
        if (countWhere(with, {0, y, 6, y + 1}, [](Color c) { return c == 0; }) >= 5)
            ++underlineRows;
    EXPECT_EQ(underlineRows, 1);
    auto [nl, nr] = inkColumns(without, 0, 16);
    EXPECT_GT(nr - nl, r - l); // "&Name" is wider than "Name"
}

// Each label is 120 by 50, so (0, 0) and (119, 49) are its opposite corners. Pixel (1, 1) tells a
// one pixel frame from a filled rectangle, and for the etched frame it finds the second, light
// line.
TEST_F(StaticTest, FramesAndRectangles) {
    struct Case {
        std::uint32_t style;
        Color corner, inside, second;
    };
    Color behind = 0xFFFFFF; // frames leave their inside to the parent
    const Case cases[] = {
        {StaticStyle::BlackFrame, sys(SysColor::WindowFrame), behind, behind},
        {StaticStyle::GrayFrame, sys(SysColor::ButtonShadow), behind, behind},
        {StaticStyle::WhiteFrame, sys(SysColor::ButtonHighlight), behind, behind},
        {StaticStyle::BlackRect, sys(SysColor::WindowFrame), sys(SysColor::WindowFrame),
         sys(SysColor::WindowFrame)},
        {StaticStyle::GrayRect, sys(SysColor::ButtonShadow), sys(SysColor::ButtonShadow),
         sys(SysColor::ButtonShadow)},
        {StaticStyle::WhiteRect, sys(SysColor::ButtonHighlight), sys(SysColor::ButtonHighlight),
         sys(SysColor::ButtonHighlight)},
        {StaticStyle::EtchedFrame, sys(SysColor::ButtonShadow), behind,
         sys(SysColor::ButtonHighlight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Window f = label(c.style, "ignored");
        EXPECT_EQ(pixel(f, 0, 0), c.corner);
        EXPECT_EQ(pixel(f, 119, 49),
                  c.style == StaticStyle::EtchedFrame ? sys(SysColor::ButtonHighlight) : c.corner);
        EXPECT_EQ(pixel(f, 1, 1), c.second);
        EXPECT_EQ(pixel(f, 60, 25), c.inside);
        // The title must not be drawn with these styles. Text would leave dark pixels inside the
        // frames and the lighter rectangles, where none are expected, while a black rectangle is
        // dark throughout: 116 * 46 = 5336 pixels.
        EXPECT_EQ(countWhere(f, {2, 2, 118, 48}, dark), c.inside == 0 ? 116 * 46 : 0);
        // Each case uses the same default place, so the label has to go before the next one is
        // made.
        destroyWindow(f);
    }
}

TEST_F(StaticTest, SunkenEdgeAroundText) {
    Window s = label(StaticStyle::LeftNoWordWrap | StaticStyle::Sunken, "x");
    // Dark at the top left and light at the bottom right makes the label look pressed in. Swapped
    // colours would make it look raised.
    EXPECT_EQ(pixel(s, 0, 0), sys(SysColor::ButtonShadow));
    EXPECT_EQ(pixel(s, 119, 49), sys(SysColor::ButtonHighlight));
}

TEST_F(StaticTest, DisabledTextIsGrey) {
    Window s = label(StaticStyle::LeftNoWordWrap, "Disabled");
    // Counted before disabling as well, so that the zero below cannot come from a label that never
    // drew its text.
    EXPECT_GT(countWhere(s, {0, 0, 120, 16}, dark), 10);
    enableWindow(s, false);
    processPendingEvents();
    EXPECT_EQ(countWhere(s, {0, 0, 120, 16}, dark), 0);
    EXPECT_GT(countWhere(s, {0, 0, 120, 16}, grey), 10);
}

TEST_F(StaticTest, ParentColours) {
    // The parent answers by filling in the ControlColors it gets through the message data and
    // returning 1. It is set up before the label is made, so that the label's first painting
    // already finds it.
    wintest::handlers()[DlgMsg::ColorStatic] = [](const Message& m) {
        auto* c = static_cast<ControlColors*>(m.data);
        c->background = 0x204060;
        c->text = 0xFF0000;
        return 1L;
    };
    Window s = label(StaticStyle::LeftNoWordWrap, "Red");
    EXPECT_EQ(pixel(s, 100, 30), 0x204060u);
    // Allows for smoothed edges, where the red blends with the background. The background itself
    // cannot match, as its red part is only 0x20.
    auto red = [](Color c) { return redOf(c) > 200 && greenOf(c) < 80 && blueOf(c) < 80; };
    EXPECT_GT(countWhere(s, {0, 0, 40, 16}, red), 3);
    EXPECT_EQ(wintest::log().of(DlgMsg::ColorStatic, parent).back().other, s);
}

TEST_F(StaticTest, ClicksAreToldOnlyWithNotify) {
    // Both labels have the id 5, so a notification would not tell which one sent it. That is why
    // the quiet one is clicked and checked first.
    Window quiet = label(StaticStyle::LeftNoWordWrap, "a", {10, 10, 60, 30});
    Window told = label(StaticStyle::LeftNoWordWrap | StaticStyle::Notify, "b", {70, 10, 120, 30});
    click(quiet, {5, 5});
    EXPECT_TRUE(commands().empty());
    click(told, {5, 5});
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(commands()[0], std::make_pair(5L, notifyClicked));
    EXPECT_EQ(sendMessage(told, DlgMsg::GetDlgCode), long(DlgCode::Static));
}

} // namespace
