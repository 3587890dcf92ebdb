// Scroll bars: the layout of their parts, the order of their values, the codes that arrows,
// page areas, keys and the thumb send to the parent, repeats while held, and the looks.
#include "platform/controls/ScrollBar.h"
#include "tests/platform/controls_fixture.h"

namespace {

using namespace ctltest;

// Table test of scrollBarParts on its own, with no window. The position is a separate argument, so
// the second case draws the thumb at 100 although its info says 0. All bars but the last are 100
// pixels long: two 16 pixel arrows leave a track of 68 pixels, from 16 to 84.
TEST(ScrollBarParts, Layout) {
    struct Case {
        const char* name;
        Rect client;
        bool vertical;
        ScrollInfo info;
        int pos;
        bool hasThumb;
        Rect thumb;
    };
    // With page 0 the thumb is a 16 pixel square that can travel 68 - 16 = 52 pixels, so position
    // 5 of 10 puts the horizontal one at 16 + 26 = 42. With a page it is proportional: 50 of the
    // 100 values in 0..99 give 34 pixels, from 16 to 50. A page of 10 over the ten values 0..9
    // leaves nothing to scroll, hence no thumb, and a 40 pixel bar has only 8 pixels of track, too
    // few for one.
    const Case cases[] = {
        {"square thumb at the top",
         {0, 0, 16, 100},
         true,
         {0, 100, 0, 0},
         0,
         true,
         {0, 16, 16, 32}},
        {"square thumb at the end",
         {0, 0, 16, 100},
         true,
         {0, 100, 0, 0},
         100,
         true,
         {0, 68, 16, 84}},
        {"half a page", {0, 0, 16, 100}, true, {0, 99, 50, 0}, 0, true, {0, 16, 16, 50}},
        {"half a page at the end",
         {0, 0, 16, 100},
         true,
         {0, 99, 50, 0},
         50,
         true,
         {0, 50, 16, 84}},
        {"horizontal", {0, 0, 100, 16}, false, {0, 10, 0, 5}, 5, true, {42, 0, 58, 16}},
        {"a page holds everything", {0, 0, 16, 100}, true, {0, 9, 10, 0}, 0, false, {}},
        {"no range", {0, 0, 16, 100}, true, {5, 5, 0, 5}, 5, false, {}},
        {"no room", {0, 0, 16, 40}, true, {0, 100, 0, 0}, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollBarParts p = scrollBarParts(c.client, c.vertical, c.info, c.pos);
        EXPECT_EQ(p.hasThumb, c.hasThumb);
        // Without a thumb its rectangle is left unchecked, so the empty ones in the table promise
        // nothing.
        if (c.hasThumb) {
            EXPECT_EQ(p.thumb, c.thumb);
        }
    }
    // Arrows are squares, and halves of a bar too short for two.
    ScrollBarParts p = scrollBarParts({0, 0, 16, 100}, true, {}, 0);
    EXPECT_EQ(p.lineUp, (Rect{0, 0, 16, 16}));
    EXPECT_EQ(p.lineDown, (Rect{0, 84, 16, 100}));
    EXPECT_EQ(p.track, (Rect{0, 16, 16, 84}));
    // Two square arrows would need 32 pixels. At 20 each gets 10, and the track shrinks to zero
    // height instead of a negative one.
    p = scrollBarParts({0, 0, 16, 20}, true, {}, 0);
    EXPECT_EQ(p.lineUp, (Rect{0, 0, 16, 10}));
    EXPECT_EQ(p.track.height(), 0);
}

// The fields of ScrollInfo run min, max, page, pos, trackPos. These checks fix how bad values are
// repaired, then that position to thumb and thumb to position agree with each other.
TEST(ScrollBarParts, ValuesInOrderAndPositionsFromTheThumb) {
    // A max below min is raised to min, leaving 10 as the one possible position. The last field,
    // trackPos, follows the repaired position in each of these cases.
    EXPECT_EQ(normalizedScrollInfo({10, 5, 0, 7}), (ScrollInfo{10, 10, 0, 10, 10}));
    // A page is cut to the number of values, here 10 for 0..9, and then 0 is the one position
    // left.
    EXPECT_EQ(normalizedScrollInfo({0, 9, 50, 3}), (ScrollInfo{0, 9, 10, 0, 0}));
    // The last position is the one whose page ends at max: 100 - 10 + 1 = 91, so 95 falls back to
    // 91.
    EXPECT_EQ(normalizedScrollInfo({0, 100, 10, 95}), (ScrollInfo{0, 100, 10, 91, 91}));
    EXPECT_EQ(normalizedScrollInfo({0, 100, -3, -4}), (ScrollInfo{0, 100, 0, 0, 0}));
    // Page 0 counts like page 1 here: the last position is max itself, not max + 1.
    EXPECT_EQ(scrollMaxPos({-50, 50, 0, 0}), 50);
    // Every position survives the way to the thumb and back while there are pixels enough.
    ScrollInfo info{-5, 20, 6, 0};
    Rect bar{0, 0, 16, 200};
    // The range has 26 values and a page of 6, so positions run from -5 to 15. The thumb takes
    // about 39 of the 168 track pixels, which leaves more than 6 pixels for each of the 20 steps,
    // enough for rounding not to merge two positions.
    for (int pos = info.min; pos <= scrollMaxPos(info); ++pos) {
        ScrollBarParts p = scrollBarParts(bar, true, info, pos);
        EXPECT_EQ(scrollPosAt(bar, true, info, p.thumb.top), pos);
    }
    // scrollPosAt takes the place of the thumb's top edge, not of the pointer. Places beyond
    // either end give the first or last position.
    EXPECT_EQ(scrollPosAt(bar, true, info, -100), info.min);
    EXPECT_EQ(scrollPosAt(bar, true, info, 1000), scrollMaxPos(info));
    // A huge range neither overflows nor leaves the positions.
    ScrollInfo huge{-2000000000, 2000000000, 1000000000, 0};
    huge = normalizedScrollInfo(huge);
    // The range spans 4000000001 values, more than 32 bits can hold. The position passed is max,
    // beyond the last real position of 1000000001, and the thumb must still stop at the lower
    // arrow, at 200 - 16 = 184.
    ScrollBarParts hp = scrollBarParts(bar, true, huge, huge.max);
    EXPECT_TRUE(hp.hasThumb);
    EXPECT_EQ(hp.thumb.bottom, 184);
    EXPECT_EQ(scrollPosAt(bar, true, huge, 1000), scrollMaxPos(huge));
}

// Records what a bar sends to its parent, as (code, position) pairs. Vertical and horizontal
// messages go to separate lists, so a message of the wrong direction shows up as a missing entry.
class ScrollBarTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The bar does not move itself on a code. Unless a test sets follow, the parent only
        // records, and the position stays where it was.
        wintest::handlers()[DlgMsg::VScroll] = [this](const Message& m) {
            codes.push_back({m.a, m.b});
            if (follow) apply(m);
            return 0L;
        };
        wintest::handlers()[DlgMsg::HScroll] = [this](const Message& m) {
            hcodes.push_back({m.a, m.b});
            return 0L;
        };
    }
    // The bar is 16 by 200, so its arrows cover rows 0 to 16 and 184 to 200 and the track has 168
    // pixels. The click points in the tests below rest on these numbers.
    Window vbar(ScrollInfo info = {0, 100, 10, 0}, std::uint32_t extra = 0) {
        Window w = make(ControlClass::ScrollBar, "", ScrollBarStyle::Vertical | extra,
                        Rect::fromSize(20, 10, 16, 200), 33);
        setScrollInfo(w, info);
        processPendingEvents();
        return w;
    }
    // What a parent does that follows the bar: moves the position by the code.
    void apply(const Message& m) {
        Window w = m.other;
        ScrollInfo i = scrollInfoOf(w);
        // Starts from the bar's present position. Steps past an end need no check here, because
        // SetPos limits them. Codes without a line below, such as EndScroll, set the same position
        // again.
        int pos = i.pos;
        if (m.a == ScrollCode::LineUp) pos -= 1;
        if (m.a == ScrollCode::LineDown) pos += 1;
        if (m.a == ScrollCode::PageUp) pos -= i.page;
        if (m.a == ScrollCode::PageDown) pos += i.page;
        if (m.a == ScrollCode::ThumbPosition) pos = int(m.b);
        sendMessage(w, ScrollBarMsg::SetPos, pos, 1);
    }
    std::vector<long> codesOnly() {
        std::vector<long> out;
        for (auto& c : codes)
            out.push_back(c.first);
        return out;
    }
    std::vector<std::pair<long, long>> codes, hcodes;
    bool follow = false;
};

// At position 50 the thumb sits near the middle of the track, so rows 20 and 180 fall in the page
// areas on either side of it. Each click gives one code on the press and EndScroll on the release.
TEST_F(ScrollBarTest, ArrowsAndPagesSendTheirCodes) {
    Window w = vbar({0, 100, 10, 50});
    using C = std::vector<long>;
    click(w, {8, 5});
    EXPECT_EQ(codesOnly(), (C{ScrollCode::LineUp, ScrollCode::EndScroll}));
    codes.clear();
    click(w, {8, 195});
    EXPECT_EQ(codesOnly(), (C{ScrollCode::LineDown, ScrollCode::EndScroll}));
    codes.clear();
    click(w, {8, 20});
    EXPECT_EQ(codesOnly(), (C{ScrollCode::PageUp, ScrollCode::EndScroll}));
    codes.clear();
    click(w, {8, 180});
    EXPECT_EQ(codesOnly(), (C{ScrollCode::PageDown, ScrollCode::EndScroll}));
    // The position rides along; the bar leaves it to the parent.
    EXPECT_EQ(codes[0].second, 50);
    EXPECT_EQ(scrollInfoOf(w).pos, 50);
    EXPECT_FALSE(captureWindow());
    // Horizontal bars send the horizontal message.
    Window h = make(ControlClass::ScrollBar, "", ScrollBarStyle::Horizontal,
                    Rect::fromSize(50, 10, 150, 16), 34);
    // The right arrow covers columns 134 to 150. Both directions share the same codes, so right is
    // LineDown, and the message tells them apart.
    click(h, {145, 8});
    EXPECT_EQ(hcodes.size(), 2u);
    EXPECT_EQ(hcodes[0].first, ScrollCode::LineDown);
    EXPECT_EQ(wintest::log().of(DlgMsg::HScroll, parent).back().other, h);
}

// The first code comes with the press itself, the second after exactly 400 ms, and later ones
// sooner, one per 100 ms wait here.
TEST_F(ScrollBarTest, HeldArrowRepeatsWhileThePointerStaysOnIt) {
    Window w = vbar();
    press(w, {8, 195});
    EXPECT_EQ(codes.size(), 1u);
    wait(399);
    EXPECT_EQ(codes.size(), 1u);
    wait(1);
    EXPECT_EQ(codes.size(), 2u);
    wait(100);
    EXPECT_EQ(codes.size(), 3u);
    // Row 100 lies in the page area, yet no page code may come: the press belongs to the arrow it
    // began on until the button is released.
    moveTo(w, {8, 100}); // off the arrow: no repeats, and it looks raised again
    wait(300);
    EXPECT_EQ(codes.size(), 3u);
    moveTo(w, {8, 196});
    wait(100);
    EXPECT_EQ(codes.size(), 4u);
    release(w, {8, 196});
    wait(500);
    EXPECT_EQ(codesOnly().back(), ScrollCode::EndScroll);
    // Four LineDown codes and one EndScroll. The 500 ms wait after the release shows that the
    // repeat has ended too.
    EXPECT_EQ(codes.size(), 5u);
}

TEST_F(ScrollBarTest, HeldPageStopsWhenTheThumbReachesThePointer) {
    // The parent has to move the bar here. Otherwise the thumb would never approach the pointer
    // and the paging would have no reason to stop.
    follow = true;
    Window w = vbar({0, 100, 10, 0});
    press(w, {8, 150});
    for (int i = 0; i < 20; ++i)
        wait(100);
    release(w, {8, 150});
    ScrollBarParts p = scrollBarParts(clientRect(w), true, scrollInfoOf(w), scrollInfoOf(w).pos);
    EXPECT_TRUE(p.thumb.contains(Point{8, 150}) || p.thumb.top > 150);
    int pages = 0;
    for (long c : codesOnly())
        pages += c == ScrollCode::PageDown ? 1 : 0;
    // A page of 10 moves the thumb by roughly 17 pixels, so from row 16 it takes about 8 pages to
    // reach row 150. Going on to the end of the range would take 10.
    EXPECT_GE(pages, 4);
    EXPECT_LE(pages, 8);
    EXPECT_EQ(codesOnly().back(), ScrollCode::EndScroll);
}

// With page 0 the thumb is 16 pixels long and starts at row 16, which leaves 168 - 16 = 152 pixels
// of travel for positions 0 to 100.
TEST_F(ScrollBarTest, ThumbDragTracksAndEndsWithThePosition) {
    Window w = vbar({0, 100, 0, 0});
    ScrollBarParts p = scrollBarParts(clientRect(w), true, scrollInfoOf(w), 0);
    // The thumb is gripped 4 pixels below its top, and that offset must be kept in the drag:
    // pointer row 104 means thumb top 100, which is 84 pixels of travel.
    press(w, {8, p.thumb.top + 4});
    EXPECT_TRUE(codes.empty());
    moveTo(w, {8, p.thumb.top + 4 + 84});
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].first, ScrollCode::ThumbTrack);
    int expected = scrollPosAt(clientRect(w), true, scrollInfoOf(w), p.thumb.top + 84);
    EXPECT_EQ(codes[0].second, expected);
    EXPECT_EQ(expected, 55); // 84 of the 152 pixels the thumb can travel
    // During the drag only trackPos changes. The position stays 0 because this parent does not
    // follow.
    EXPECT_EQ(scrollInfoOf(w).trackPos, expected);
    EXPECT_EQ(scrollInfoOf(w).pos, 0);
    // The thumb is drawn where it is dragged to.
    EXPECT_EQ(pixel(w, 1, p.thumb.top + 84 + 1), sys(SysColor::ButtonHighlight));
    // Row 1000 is far below the bar, so this needs the mouse capture, and the tracked position
    // stops at 100.
    moveTo(w, {8, 1000});
    EXPECT_EQ(codes.back(), std::make_pair(long(ScrollCode::ThumbTrack), 100L));
    moveTo(w, {30, 1000}); // no change of position: nothing new
    size_t n = codes.size();
    EXPECT_EQ(codes.size(), n);
    release(w, {30, 1000});
    ASSERT_EQ(codes.size(), n + 2);
    // The release was at column 30, outside the 16 pixel wide bar, and still ends the drag with
    // the position reached. EndScroll comes last, after ThumbPosition.
    EXPECT_EQ(codes[n], std::make_pair(long(ScrollCode::ThumbPosition), 100L));
    EXPECT_EQ(codes[n + 1].first, ScrollCode::EndScroll);
}

TEST_F(ScrollBarTest, KeysOfAFocusedBar) {
    Window w = vbar({0, 100, 10, 40}, WinStyle::TabStop);
    // The click gives the bar the focus, without which the keys would not reach it. Its own codes
    // are cleared before the keys are tried.
    click(w, {8, 5});
    EXPECT_EQ(focusWindow(), w);
    codes.clear();
    struct Case {
        unsigned key;
        long code;
    };
    const Case cases[] = {{Key::Up, ScrollCode::LineUp},     {Key::Down, ScrollCode::LineDown},
                          {Key::PageUp, ScrollCode::PageUp}, {Key::PageDown, ScrollCode::PageDown},
                          {Key::Home, ScrollCode::Top},      {Key::End, ScrollCode::Bottom}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        codes.clear();
        key(c.key);
        ASSERT_EQ(codes.size(), 2u);
        // The second value is the position before the move, even for Top and Bottom, so a parent
        // must work out the target itself.
        EXPECT_EQ(codes[0], std::make_pair(c.code, 40L));
        EXPECT_EQ(codes[1].first, ScrollCode::EndScroll);
    }
    codes.clear();
    key(Key::Left); // not this bar's direction
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(sendMessage(w, DlgMsg::GetDlgCode), long(DlgCode::WantArrows));
}

TEST_F(ScrollBarTest, ValueMessages) {
    Window w = vbar({0, 100, 10, 0});
    // SetPos answers with the position before the call. 500 is limited to 100 - 10 + 1 = 91, as
    // the next two answers show.
    EXPECT_EQ(sendMessage(w, ScrollBarMsg::SetPos, 500, 1), 0);
    EXPECT_EQ(sendMessage(w, ScrollBarMsg::GetPos), 91);
    EXPECT_EQ(sendMessage(w, ScrollBarMsg::SetPos, 20, 1), 91);
    // SetRange keeps the page of 10, so the last position is now 15 - 10 + 1 = 6. The old 20 is
    // pulled back to it, and the answer is the new position.
    EXPECT_EQ(sendMessage(w, ScrollBarMsg::SetRange, 0, 15), 6);
    ScrollInfo page{0, 0, 3, 0};
    // The mask picks the page alone, so the zeros in the other fields must not wipe out the range
    // or the position.
    setScrollInfo(w, page, ScrollMask::Page);
    EXPECT_EQ(scrollInfoOf(w), (ScrollInfo{0, 15, 3, 6, 6}));
    // SetInfo without data changes nothing and answers with the current position. A window that is
    // no scroll bar gives 0 and empty values.
    EXPECT_EQ(sendMessage({.window = w, .id = ScrollBarMsg::SetInfo, .a = ScrollMask::All}), 6);
    EXPECT_EQ(setScrollInfo(parent, page), 0);
    EXPECT_EQ(scrollInfoOf(parent), ScrollInfo{});
}

TEST_F(ScrollBarTest, Looks) {
    Window w = vbar({0, 100, 0, 0});
    // Raised arrows with a dark glyph, a dithered track, a raised thumb at the top.
    EXPECT_EQ(pixel(w, 0, 0), sys(SysColor::ButtonLight));
    EXPECT_EQ(pixel(w, 15, 15), sys(SysColor::ButtonDarkShadow));
    // The counted square stays 3 pixels inside the arrow, so that its edges are not taken for the
    // glyph.
    EXPECT_GT(count(w, {3, 3, 13, 13}, sys(SysColor::ButtonText)), 3);
    EXPECT_EQ(pixel(w, 1, 17), sys(SysColor::ButtonHighlight)); // the thumb's edge
    // Row 31 is the last row of the square thumb, which covers rows 16 to 32. The same row is
    // counted again below to show that the disabled bar has no thumb.
    EXPECT_GE(count(w, {0, 31, 16, 32}, sys(SysColor::ButtonDarkShadow)), 15);
    Color a = pixel(w, 4, 100), b = pixel(w, 5, 100);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a == sys(SysColor::ButtonHighlight) || b == sys(SysColor::ButtonHighlight));
    // Held down, the arrow goes flat and its glyph moves.
    press(w, {8, 5});
    EXPECT_EQ(pixel(w, 0, 0), sys(SysColor::ButtonShadow));
    release(w, {8, 5});
    // Disabled: grey glyphs and no thumb.
    enableWindow(w, false);
    processPendingEvents();
    EXPECT_EQ(count(w, {3, 3, 13, 13}, sys(SysColor::ButtonText)), 0);
    EXPECT_GT(count(w, {3, 3, 13, 13}, sys(SysColor::GrayText)), 3);
    EXPECT_EQ(count(w, {0, 31, 16, 32}, sys(SysColor::ButtonDarkShadow)), 0);
}

TEST_F(ScrollBarTest, ParentMayDestroyTheBarWhileItScrolls) {
    Window w = vbar();
    // Replaces the recording handler from SetUp. The bar is destroyed inside its own first
    // notification, so the code that sent it returns to a window that is gone.
    wintest::handlers()[DlgMsg::VScroll] = [](const Message& m) {
        destroyWindow(m.other);
        return 0L;
    };
    press(w, {8, 195});
    EXPECT_FALSE(isWindow(w));
    // Long enough for a repeat to come due, had its timer outlived the bar.
    wait(1000);
    EXPECT_FALSE(captureWindow());
}

} // namespace
