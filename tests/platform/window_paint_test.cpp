// Invalidation and paint: update rectangles, the drawing order of children and siblings,
// clipping styles, the non-client part, the drawing context a paint gets, and PNG pictures.
#include "WindowFixture.h"

#include "platform/draw/Dc.h"
#include "platform/draw/Surface.h"

#include <filesystem>

namespace {

using namespace wintest;

// Each window fills its whole client area with a colour of its own when it paints.
std::map<std::uint32_t, Color>& colours() {
    static std::map<std::uint32_t, Color> c;
    return c;
}

class PaintTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        colours().clear();
        handlers()[Msg::Paint] = [](const Message& m) {
            auto it = colours().find(m.window.id);
            if (it != colours().end() && m.dc) m.dc->fillRect(clientRect(m.window), it->second);
            return 0L;
        };
    }
    std::vector<Window> painted() {
        std::vector<Window> out;
        for (auto& m : log().of(Msg::Paint))
            out.push_back(m.window);
        return out;
    }
};

TEST_F(PaintTest, AnInvalidatedPartIsPaintedOnceWithItsUpdateRectangle) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    processPendingEvents();
    log().clear();
    Rect a = Rect::fromSize(10, 10, 5, 5), b = Rect::fromSize(30, 40, 10, 10);
    invalidate(t, &a);
    invalidate(t, &b);
    EXPECT_EQ(updateRect(t), Rect(10, 10, 40, 50));
    processPendingEvents();
    ASSERT_EQ(log().count(Msg::Paint, t), 1);
    EXPECT_EQ(log().of(Msg::Paint, t)[0].rect, Rect(10, 10, 40, 50));
    EXPECT_TRUE(updateRect(t).empty());
    EXPECT_EQ(hb->lastPresented(t), Rect(10, 10, 40, 50));
    log().clear();
    processPendingEvents();
    EXPECT_EQ(log().count(Msg::Paint), 0);
    Rect outside = Rect::fromSize(500, 500, 5, 5);
    invalidate(t, &outside);
    EXPECT_TRUE(updateRect(t).empty());
}

TEST_F(PaintTest, ThePaintDcHasTheClientOriginAndIsClippedToTheUpdate) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    Window c = child(t, Rect::fromSize(20, 30, 40, 40));
    colours()[c.id] = 0xFF0000;
    processPendingEvents();
    Surface& s = *surfaceOf(t);
    EXPECT_EQ(s.colorAt(20, 30), 0xFF0000u);
    EXPECT_EQ(s.colorAt(59, 69), 0xFF0000u);
    EXPECT_EQ(s.colorAt(60, 69), 0xFFFFFFu);
    EXPECT_EQ(s.colorAt(19, 30), 0xFFFFFFu);
    colours()[c.id] = 0x00FF00;
    Rect part = Rect::fromSize(0, 0, 10, 10);
    invalidate(c, &part);
    processPendingEvents();
    EXPECT_EQ(s.colorAt(25, 35), 0x00FF00u);
    EXPECT_EQ(s.colorAt(31, 41), 0xFF0000u); // outside the update: the paint cannot reach it
    EXPECT_EQ(surfaceOrigin(c), (Point{20, 30}));
}

TEST_F(PaintTest, ChildrenAndHigherSiblingsRepaintOverWhatTheParentPainted) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    Window low = child(t, Rect::fromSize(0, 0, 50, 50));
    Window high = child(t, Rect::fromSize(25, 25, 50, 50));
    colours()[t.id] = 0x0000FF;
    colours()[low.id] = 0xFF0000;
    colours()[high.id] = 0x00FF00;
    processPendingEvents();
    Surface& s = *surfaceOf(t);
    EXPECT_EQ(s.colorAt(30, 30), 0x00FF00u);
    EXPECT_EQ(s.colorAt(10, 10), 0xFF0000u);
    log().clear();
    invalidate(t); // the parent paints over everything, so both children paint again
    processPendingEvents();
    EXPECT_EQ(painted(), (std::vector<Window>{t, low, high}));
    EXPECT_EQ(s.colorAt(30, 30), 0x00FF00u);
    log().clear();
    invalidate(low); // the higher sibling is painted over where they overlap
    processPendingEvents();
    EXPECT_EQ(painted(), (std::vector<Window>{low, high}));
    EXPECT_EQ(log().of(Msg::Paint, high)[0].rect, Rect(0, 0, 25, 25));
    EXPECT_EQ(s.colorAt(30, 30), 0x00FF00u);
    log().clear();
    invalidate(high);
    processPendingEvents();
    EXPECT_EQ(painted(), (std::vector<Window>{high}));
}

TEST_F(PaintTest, ClippingStylesSpareTheChildrenAndSiblingsARepaint) {
    Window t = top(Rect::fromSize(0, 0, 100, 100), Style::Visible | Style::ClipChildren);
    Window low = child(t, Rect::fromSize(0, 0, 50, 50), Style::Visible | Style::ClipSiblings);
    Window high = child(t, Rect::fromSize(25, 25, 50, 50));
    colours()[t.id] = 0x0000FF;
    colours()[low.id] = 0xFF0000;
    colours()[high.id] = 0x00FF00;
    processPendingEvents();
    Surface& s = *surfaceOf(t);
    log().clear();
    invalidate(t);
    invalidate(low);
    processPendingEvents();
    EXPECT_EQ(painted(), (std::vector<Window>{t, low}));
    EXPECT_EQ(s.colorAt(10, 10), 0xFF0000u);
    EXPECT_EQ(s.colorAt(30, 30), 0x00FF00u); // neither paint reached the higher child
    EXPECT_EQ(s.colorAt(90, 90), 0x0000FFu);
}

// A child of the window at the back (its scroll bar, say) paints only what it owns on the screen.
TEST_F(PaintTest, AChildOfALowerWindowNeverStaysOverAHigherOne) {
    Window t = top(Rect::fromSize(0, 0, 100, 100), Style::Visible | Style::ClipChildren);
    Window low = child(t, Rect::fromSize(0, 0, 60, 60), Style::Visible | Style::ClipSiblings);
    Window bar = child(low, Rect::fromSize(40, 0, 20, 60));
    Window high = child(t, Rect::fromSize(30, 30, 60, 60), Style::Visible | Style::ClipSiblings);
    colours()[low.id] = 0xFF0000;
    colours()[bar.id] = 0x0000FF;
    colours()[high.id] = 0x00FF00;
    processPendingEvents();
    Surface& s = *surfaceOf(t);
    invalidate(bar);
    processPendingEvents();
    EXPECT_EQ(s.colorAt(50, 10), 0x0000FFu);
    EXPECT_EQ(s.colorAt(50, 50), 0x00FF00u);
}

TEST_F(PaintTest, HidingMovingAndDestroyingAChildRepaintWhatItUncovers) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    Window c = child(t, Rect::fromSize(0, 0, 20, 20));
    colours()[t.id] = 0x0000FF;
    colours()[c.id] = 0xFF0000;
    processPendingEvents();
    Surface& s = *surfaceOf(t);
    moveWindow(c, Rect::fromSize(50, 50, 20, 20));
    processPendingEvents();
    EXPECT_EQ(s.colorAt(5, 5), 0x0000FFu);
    EXPECT_EQ(s.colorAt(55, 55), 0xFF0000u);
    showWindow(c, false);
    log().clear();
    processPendingEvents();
    EXPECT_EQ(s.colorAt(55, 55), 0x0000FFu);
    EXPECT_EQ(log().count(Msg::Paint, c), 0);
    showWindow(c, true);
    processPendingEvents();
    EXPECT_EQ(s.colorAt(55, 55), 0xFF0000u);
    destroyWindow(c);
    processPendingEvents();
    EXPECT_EQ(s.colorAt(55, 55), 0x0000FFu);
}

TEST_F(PaintTest, TheNonClientPartIsPaintedByNcPaintAroundTheClient) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    Window c = child(t, Rect::fromSize(10, 10, 50, 50));
    setFrameInsets(c, 3, 10, 3, 3);
    colours()[c.id] = 0xFF0000;
    handlers()[Msg::NcPaint] = [](const Message& m) {
        m.dc->fillRect(m.rect, 0x00FF00); // the client area is clipped out
        return 0L;
    };
    processPendingEvents();
    Surface& s = *surfaceOf(t);
    EXPECT_EQ(s.colorAt(10, 10), 0x00FF00u);
    EXPECT_EQ(s.colorAt(13, 20), 0xFF0000u);
    EXPECT_EQ(s.colorAt(59, 59), 0x00FF00u);
    log().clear();
    invalidate(c);
    processPendingEvents();
    EXPECT_EQ(log().count(Msg::NcPaint), 0);
    log().clear();
    invalidateFrame(c);
    processPendingEvents();
    EXPECT_EQ(log().count(Msg::NcPaint, c), 1);
    EXPECT_EQ(log().count(Msg::Paint, c), 0);
}

// A window at the back whose frame is drawn again (its title changed, say) must not leave its
// border over the window in front of it.
TEST_F(PaintTest, AFrameDrawnAgainBehindAnotherWindowNeverStaysOverIt) {
    Window t = top(Rect::fromSize(0, 0, 100, 100), Style::Visible | Style::ClipChildren);
    Window low = child(t, Rect::fromSize(0, 0, 60, 60), Style::Visible | Style::ClipSiblings);
    Window high = child(t, Rect::fromSize(30, 30, 60, 60), Style::Visible | Style::ClipSiblings);
    setFrameInsets(low, 3, 3, 3, 3);
    colours()[low.id] = 0xFF0000;
    colours()[high.id] = 0x00FF00;
    handlers()[Msg::NcPaint] = [](const Message& m) {
        m.dc->fillRect(m.rect, 0x0000FF);
        return 0L;
    };
    processPendingEvents();
    Surface& s = *surfaceOf(t);
    ASSERT_EQ(s.colorAt(58, 45), 0x00FF00u); // the low window's right border lies under high
    invalidateFrame(low);
    processPendingEvents();
    EXPECT_EQ(s.colorAt(58, 45), 0x00FF00u);
    EXPECT_EQ(s.colorAt(45, 58), 0x00FF00u);
    EXPECT_EQ(s.colorAt(58, 10), 0x0000FFu); // where nothing covers it the border is drawn
}

// A frame's menu bar drawn again (after each typed key, as its items change) must not send the
// whole window to the screen: only the strips around the client area go.
TEST_F(PaintTest, RepaintingTheNonClientPartShowsItsStripsAndNotTheClient) {
    Window t = top(Rect::fromSize(0, 0, 400, 300));
    setFrameInsets(t, 4, 30, 4, 4);
    handlers()[Msg::NcPaint] = [](const Message& m) {
        m.dc->fillRect(m.rect, 0x00FF00);
        return 0L;
    };
    processPendingEvents();
    int before = hb->presentCount(t);
    invalidateFrame(t);
    processPendingEvents();
    EXPECT_GT(hb->presentCount(t), before);
    Rect client = Rect::fromSize(4, 30, 392, 266);
    EXPECT_FALSE(hb->lastPresented(t).empty());
    EXPECT_TRUE(hb->lastPresented(t).intersect(client).empty()) << "the client was shown too";
}

// A held window paints as usual, but the display gets nothing until the loop waits for input,
// and then everything drawn meanwhile at once; the next drawing goes straight out again.
TEST_F(PaintTest, AHeldWindowIsShownOnlyWhenTheLoopWaitsForInput) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    processPendingEvents();
    log().clear();
    int before = hb->presentCount(t);
    ASSERT_EQ(holdPresentsUntilIdle(t), 1);
    Rect a = Rect::fromSize(10, 10, 5, 5), b = Rect::fromSize(30, 40, 10, 10);
    invalidate(t, &a);
    processPendingEvents();
    invalidate(t, &b);
    processPendingEvents();
    EXPECT_EQ(log().count(Msg::Paint, t), 2);
    EXPECT_EQ(hb->presentCount(t), before);
    hb->setIdleHandler([] {
        postQuit(0);
        return true;
    });
    runMessageLoop();
    hb->setIdleHandler({});
    EXPECT_EQ(hb->presentCount(t), before + 1);
    EXPECT_EQ(hb->lastPresented(t), Rect(10, 10, 40, 50));
    invalidate(t, &a);
    processPendingEvents();
    EXPECT_EQ(hb->presentCount(t), before + 2);
    EXPECT_EQ(holdPresentsUntilIdle(Window{}), 0);
}

// A timer whose work outlasts its period keeps the loop from ever waiting; the held window
// still reaches the display once its hold is a quarter of a second old.
TEST_F(PaintTest, AHeldWindowIsShownWhenABusyLoopNeverWaits) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    processPendingEvents();
    int before = hb->presentCount(t);
    ASSERT_EQ(holdPresentsUntilIdle(t), 1);
    Rect a = Rect::fromSize(10, 10, 5, 5);
    invalidate(t, &a);
    processPendingEvents();
    bool waited = false;
    hb->setIdleHandler([&waited] {
        waited = true;
        postQuit(0);
        return true;
    });
    std::vector<int> presentsAt; // by each tick, 20 ms apart
    unsigned timer = startTimer(10, [&](unsigned) {
        presentsAt.push_back(hb->presentCount(t));
        hb->advanceClock(20);
        if (presentsAt.size() == 20) postQuit(0);
    });
    hb->advanceClock(10);
    runMessageLoop();
    stopTimer(timer);
    hb->setIdleHandler({});
    EXPECT_FALSE(waited);
    ASSERT_EQ(presentsAt.size(), 20u);
    EXPECT_EQ(presentsAt[5], before); // 100 ms: still held
    EXPECT_EQ(presentsAt[19], before + 1);
    EXPECT_EQ(hb->lastPresented(t), a);
}

TEST_F(PaintTest, ResizingATopLevelResizesItsSurfaceAndRepaintsIt) {
    Window t = top(Rect::fromSize(0, 0, 50, 50));
    colours()[t.id] = 0x123456;
    processPendingEvents();
    deliverConfigure(t, Rect::fromSize(5, 5, 80, 60));
    log().clear();
    processPendingEvents();
    EXPECT_EQ(windowRect(t), Rect::fromSize(5, 5, 80, 60));
    EXPECT_EQ(log().of(Msg::Size, t).at(0).rect, Rect::fromSize(0, 0, 80, 60));
    ASSERT_EQ(log().count(Msg::Paint, t), 1);
    EXPECT_EQ(surfaceOf(t)->colorAt(79, 59), 0x123456u);
}

TEST_F(PaintTest, ATopLevelWindowIsWrittenToAPng) {
    Window t = top(Rect::fromSize(0, 0, 40, 30));
    colours()[t.id] = 0xABCDEF;
    processPendingEvents();
    auto path = std::filesystem::temp_directory_path() / "window_paint_test.png";
    ASSERT_EQ(hb->writePng(t, path.string()), 1);
    Surface back;
    ASSERT_EQ(Surface::readPng(path.string(), back), 1);
    EXPECT_EQ(back.width(), 40);
    EXPECT_EQ(back.colorAt(39, 29), 0xABCDEFu);
    std::filesystem::remove(path);
    EXPECT_EQ(hb->writePng(Window{12345}, path.string()), 0);
}

} // namespace
