// Menu layout: bar items wrap into rows, pull-down rows, key labels right-aligned, hit rows.
#include <gtest/gtest.h>

#include <memory>

#include "platform/menu/MenuLayout.h"

namespace {

using plat::Menu;
using plat::Rect;

// Every character 7 pixels wide, the text 13 high.
const plat::MenuFontSize font{[](std::string_view s) { return int(s.size()) * 7; }, 13};

TEST(MenuLayout, BarItemsStandSideBySideAndWrap) {
    Menu bar;
    bar.appendItem("&File", 1); // "File": 28 + 16 = 44
    bar.appendItem("&Edit", 2);
    bar.appendItem("&Window", 3); // 42 + 16 = 58
    auto one = plat::layoutMenuBar(bar, 400, font);
    ASSERT_EQ(one.items.size(), 3u);
    EXPECT_EQ(one.rowHeight, 20);
    EXPECT_EQ(one.height, 20);
    EXPECT_EQ(one.items[0], Rect::fromSize(0, 0, 44, 20));
    EXPECT_EQ(one.items[2], Rect::fromSize(88, 0, 58, 20));

    // Room for two on the first row once the buttons of a maximized child take 60 at its end.
    auto wrapped = plat::layoutMenuBar(bar, 160, font, 18, 60);
    EXPECT_EQ(wrapped.items[0], Rect::fromSize(18, 0, 44, 20));
    EXPECT_EQ(wrapped.items[1], Rect::fromSize(18, 20, 44, 20));
    EXPECT_EQ(wrapped.items[2], Rect::fromSize(62, 20, 58, 20));
    EXPECT_EQ(wrapped.height, 40);

    // Too narrow for anything: still one item a row, never an empty row.
    auto narrow = plat::layoutMenuBar(bar, 10, font);
    EXPECT_EQ(narrow.height, 60);
    Menu empty;
    EXPECT_EQ(plat::layoutMenuBar(empty, 100, font).height, 20);
}

TEST(MenuLayout, PullDownRowsAndTheKeyColumn) {
    Menu m;
    m.appendItem("&Open", 1);
    m.appendSeparator();
    m.appendItem("Make C++/Compile Java  \tF7", 2); // label 23 chars = 161 (blanks count)
    m.appendItem("Sa&ve\tShift-F5", 3);             // key 8 chars = 56
    auto l = plat::layoutPopup(m, font);
    ASSERT_EQ(l.items.size(), 4u);
    EXPECT_EQ(l.labelX, 21);
    // 21 + 161 + 16 + 56 = 254, then the arrow column and the border.
    EXPECT_EQ(l.keyRight, 254);
    EXPECT_EQ(l.size.width, 275);
    EXPECT_EQ(l.items[0], Rect::fromSize(3, 3, 269, 18));
    EXPECT_EQ(l.items[1], Rect::fromSize(3, 21, 269, 8));
    EXPECT_EQ(l.items[3], Rect::fromSize(3, 47, 269, 18));
    EXPECT_EQ(l.size.height, 68);
    EXPECT_EQ(plat::menuItemAt(l.items, {10, 25}), 1);
    EXPECT_EQ(plat::menuItemAt(l.items, {10, 64}), 3);
    EXPECT_EQ(plat::menuItemAt(l.items, {1, 10}), -1); // on the frame
    EXPECT_EQ(plat::menuItemAt(l.items, {10, 66}), -1);

    Menu empty;
    auto e = plat::layoutPopup(empty, font);
    EXPECT_EQ(e.size, (plat::Size{80, 6}));
    EXPECT_TRUE(e.items.empty());
}

} // namespace
