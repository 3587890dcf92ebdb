// The canvas pane on a headless window: layout, scroll bar events, mouse, focus, pointer, paint.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Controls.h"
#include "platform/draw/Surface.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/draw/zuCanvasPane.h"

#include <string>
#include <vector>

namespace {

// Records the pane's hooks as text.
class RecordingCanvas : public zuCanvasPane {
public:
    std::vector<std::string> calls;
    void Note(const std::string& s) { calls.push_back(s); }
    // Passes the call on after noting it, so the base class still does its own paging and the
    // tests can read its result.
    void VPage(int shown, int top) override {
        Note("VPage " + std::to_string(shown) + " " + std::to_string(top));
        zuCanvasPane::VPage(shown, top);
    }
    void HPage(int shown, int top) override {
        Note("HPage " + std::to_string(shown) + " " + std::to_string(top));
        zuCanvasPane::HPage(shown, top);
    }
    // The vertical arrow step has no such override, so tests of it read the top through GetVScroll
    // instead of calls.
    void HScroll(int step) override {
        Note("HScroll " + std::to_string(step));
        zuCanvasPane::HScroll(step);
    }
    void MouseDownAt(int x, int y, int b) override { Note(Event("down", x, y, b)); }
    void MouseUpAt(int x, int y, int b) override { Note(Event("up", x, y, b)); }
    void MouseMoveAt(int x, int y, int b) override { Note(Event("drag", x, y, b)); }
    void MouseMotionAt(int x, int y) override { Note(Event("motion", x, y, 0)); }
    void MouseWheel(int d) override { Note("wheel " + std::to_string(d)); }
    void FocusIn() override { Note("focus in"); }
    void FocusOut() override { Note("focus out"); }
    bool holdDrawing = false; // Redraw acquires the drawing and leaves it held
    // The acquire is left open here; the test that sets holdDrawing has to release it once the
    // paint is over.
    void Redraw(int, int, int, int) override {
        Note("redraw");
        if (holdDrawing && GetDC()) GetDC()->AcquireDrawing();
    }
    void Resize(int w, int h) override { Note(Event("resize", w, h, 0)); }
    // Builds "what x,y b", such as "down 20,30 1"; resize puts width and height in the place of x
    // and y and 0 last.
    static std::string Event(const char* what, int x, int y, int b) {
        return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
               std::to_string(b);
    }
};

// A window procedure is a plain function without an object, so it finds the pane through this
// pointer. Null sends messages to the default handling.
RecordingCanvas* hostPane = nullptr;

long HostProc(const plat::Message& m) {
    if (hostPane && hostPane->HandleHostMessage(m)) return 0;
    return plat::defaultProc(m);
}

class CanvasTest : public testing::Test {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) registered = plat::registerClass({"CanvasHost", HostProc}) == 1;
        auto backend = std::make_unique<plat::HeadlessBackend>();
        // Ownership moves to the platform in the next step, so the plain pointer for injecting
        // events has to be taken before.
        hb = backend.get();
        ASSERT_EQ(plat::installBackend(std::move(backend)), 1);
        // Set before the window exists, so that messages sent during its creation already go
        // through the pane.
        hostPane = &pane;
        host = plat::createWindow({.className = "CanvasHost", .rect = {10, 10, 210, 160}});
        ASSERT_TRUE(host);
        pane.InitializeOn(host, 5);
        plat::processPendingEvents();
    }
    void TearDown() override {
        // hostPane is cleared last, so the messages of the closing window still reach the pane;
        // clearing it first would hand them to defaultProc.
        plat::destroyWindow(host);
        plat::processPendingEvents();
        hostPane = nullptr;
    }
    plat::Point Screen(int x, int y) { return plat::clientToScreen(pane.CanvasWindow(), {x, y}); }
    // Imitates what a scroll bar tells its host: the code in a, the thumb position in b and the
    // bar itself in other, which the pane checks.
    void Scroll(long code, long pos = 0, bool vertical = true) {
        plat::Message m;
        m.window = host;
        m.id = vertical ? plat::DlgMsg::VScroll : plat::DlgMsg::HScroll;
        m.a = code;
        m.b = pos;
        m.other = vertical ? pane.VScrollBarWindow() : pane.HScrollBarWindow();
        plat::sendMessage(m);
    }
    bool Saw(const std::string& call) {
        for (auto& c : pane.calls)
            if (c == call) return true;
        return false;
    }

    plat::HeadlessBackend* hb = nullptr;
    RecordingCanvas pane;
    plat::Window host{};
};

} // namespace

TEST_F(CanvasTest, InitialisationAndScrollBarLayout) {
    EXPECT_TRUE(pane.CanvasWindow());
    EXPECT_EQ(pane.calls.front(), "resize 200,150 0");
    EXPECT_TRUE(Saw("focus in"));
    int shown = 0, top = -1;
    EXPECT_EQ(pane.GetVScroll(shown, top), 0);
    EXPECT_EQ(shown, 100);
    EXPECT_EQ(top, 0);
    pane.ShowVScroll(true);
    EXPECT_EQ(pane.GetVScroll(shown, top), 1);
    EXPECT_EQ(pane.GetWidth(), 200 - zuCanvasPane::scrollBarSize);
    EXPECT_TRUE(plat::isShown(pane.VScrollBarWindow()));
    // 200 less a bar 16 wide puts the left edge at 184.
    EXPECT_EQ(plat::windowRect(pane.VScrollBarWindow()).left, 184);
    // A size change of the host lays the canvas out again.
    plat::moveWindow(host, {10, 10, 310, 110});
    plat::processPendingEvents();
    // 300 wide less the 16 of the vertical bar gives 284; the height of 100 is untouched because
    // no horizontal bar is shown.
    EXPECT_TRUE(Saw("resize 284,100 0"));
}

TEST_F(CanvasTest, ScrollBarEventsMoveTheTopInPercent) {
    pane.ShowVScroll(true);
    // A page moves the top by 10 here, not by the 20 shown: 95 becomes 105 and is cut to 100, 5
    // becomes -5 and is cut to 0, and 50 becomes 60.
    pane.SetVScroll(20, 95);
    Scroll(plat::ScrollCode::PageDown);
    EXPECT_EQ(pane.calls.back(), "VPage 20 100");
    pane.SetVScroll(20, 5);
    Scroll(plat::ScrollCode::PageUp);
    EXPECT_EQ(pane.calls.back(), "VPage 20 0");
    pane.SetVScroll(20, 50);
    Scroll(plat::ScrollCode::PageDown);
    EXPECT_EQ(pane.calls.back(), "VPage 20 60");
    Scroll(plat::ScrollCode::ThumbPosition, 33);
    EXPECT_EQ(pane.calls.back(), "VPage 20 33");
    Scroll(plat::ScrollCode::Bottom);
    EXPECT_EQ(pane.calls.back(), "VPage 20 100");
    size_t before = pane.calls.size();
    Scroll(plat::ScrollCode::ThumbTrack, 10); // dragging is ignored
    Scroll(plat::ScrollCode::EndScroll);
    EXPECT_EQ(pane.calls.size(), before);
    // Arrows step by one within 0-100.
    Scroll(plat::ScrollCode::LineDown);
    int shown = 0, top = 0;
    pane.GetVScroll(shown, top);
    EXPECT_EQ(top, 100);
    pane.SetVScroll(20, 0);
    Scroll(plat::ScrollCode::LineUp);
    pane.GetVScroll(shown, top);
    EXPECT_EQ(top, 0);
    // Values outside 0-100 are ignored; the bar shows what was set.
    pane.SetVScroll(150, 10);
    // The call is refused as a whole: 30 would be a valid part, but the -1 beside it leaves the
    // earlier 20 in place.
    pane.SetVScroll(30, -1);
    pane.GetVScroll(shown, top);
    EXPECT_EQ(shown, 20);
    EXPECT_EQ(top, 0);
    pane.SetVScroll(30, 40);
    plat::ScrollInfo info = plat::scrollInfoOf(pane.VScrollBarWindow());
    EXPECT_EQ(info.page, 30);
    EXPECT_EQ(info.pos, 40);
    EXPECT_EQ(info.max, 100);
}

TEST_F(CanvasTest, TheHorizontalBarHasItsOwnHooksAndTop) {
    pane.ShowHScroll(true);
    EXPECT_EQ(pane.GetHeight(), 150 - zuCanvasPane::scrollBarSize);
    EXPECT_TRUE(plat::isShown(pane.HScrollBarWindow()));
    pane.SetHScroll(25, 50);
    Scroll(plat::ScrollCode::LineDown, 0, false);
    EXPECT_EQ(pane.calls.back(), "HScroll 1");
    Scroll(plat::ScrollCode::PageUp, 0, false);
    // The arrow before moved the top from 50 to 51, and the page takes 10 off, hence 41.
    EXPECT_EQ(pane.calls.back(), "HPage 25 41");
    Scroll(plat::ScrollCode::Top, 0, false);
    EXPECT_EQ(pane.calls.back(), "HPage 25 0");
    Scroll(plat::ScrollCode::LineUp, 0, false);
    // The hook is told the step even with the top at 0; the limit applies to the top, not to the
    // step.
    EXPECT_EQ(pane.calls.back(), "HScroll -1");
    int shown = 0, top = -1;
    EXPECT_EQ(pane.GetHScroll(shown, top), 1);
    EXPECT_EQ(top, 0); // the arrow stops at 0
    EXPECT_EQ(plat::scrollInfoOf(pane.HScrollBarWindow()).page, 25);
    // The vertical bar is not touched, and a notification naming the wrong bar is not taken.
    pane.GetVScroll(shown, top);
    EXPECT_EQ(shown, 100);
    EXPECT_EQ(top, 0);
    size_t before = pane.calls.size();
    plat::Message wrong;
    wrong.window = host;
    wrong.id = plat::DlgMsg::VScroll;
    wrong.a = plat::ScrollCode::PageDown;
    wrong.other = pane.HScrollBarWindow();
    plat::sendMessage(wrong);
    EXPECT_EQ(pane.calls.size(), before);
}

TEST_F(CanvasTest, MouseEventsCarryTheirButtons) {
    hb->injectButton(Screen(20, 30), 1, true);
    // With button 1 down a move is a drag carrying that button; after the release the same kind of
    // move is motion, which has no button and is noted with 0.
    hb->injectMove(Screen(25, 35));
    hb->injectButton(Screen(25, 35), 1, false);
    hb->injectMove(Screen(40, 45));
    hb->injectButton(Screen(40, 45), 3, true);
    hb->injectMove(Screen(41, 45));
    hb->injectButton(Screen(41, 45), 3, false);
    hb->injectWheel(Screen(41, 45), -120);
    plat::processPendingEvents();
    EXPECT_TRUE(Saw("down 20,30 1"));
    EXPECT_TRUE(Saw("drag 25,35 1"));
    EXPECT_TRUE(Saw("up 25,35 1"));
    EXPECT_TRUE(Saw("motion 40,45 0"));
    EXPECT_TRUE(Saw("down 40,45 3"));
    EXPECT_TRUE(Saw("drag 41,45 3"));
    EXPECT_TRUE(Saw("up 41,45 3"));
    EXPECT_TRUE(Saw("wheel -120"));
}

TEST_F(CanvasTest, ALeftReleaseWithoutItsPressIsNotPassedOn) {
    plat::Message up;
    up.window = pane.CanvasWindow();
    up.id = plat::Msg::ButtonUp;
    up.a = 1;
    up.pt = {5, 5};
    // Sent straight to the canvas window, so the pane sees a release whose press it never got.
    plat::sendMessage(up);
    EXPECT_FALSE(Saw("up 5,5 1"));
    // A move with the left button held but pressed elsewhere is plain motion.
    plat::Message move = up;
    move.id = plat::Msg::MouseMove;
    move.buttons = plat::Button::Left;
    // The message says the left button is down, but the pane goes by the presses it has seen
    // itself.
    plat::sendMessage(move);
    EXPECT_TRUE(Saw("motion 5,5 0"));
}

TEST_F(CanvasTest, FocusChangesAreToldOnceEach) {
    // A host that had the focus already handed it to its new canvas, which was told once.
    EXPECT_EQ(plat::focusWindow(), pane.CanvasWindow());
    EXPECT_TRUE(pane.HasFocus());
    EXPECT_EQ(std::count(pane.calls.begin(), pane.calls.end(), "focus in"), 1);
    // This window shares HostProc, so its messages also reach HandleHostMessage of the pane, which
    // must tell it from its own host.
    plat::Window other =
        plat::createWindow({.className = "CanvasHost", .rect = {300, 10, 350, 60}});
    plat::setFocus(other);
    EXPECT_FALSE(pane.HasFocus());
    pane.calls.clear();
    // Focus given to the host goes on to the canvas, and is told once.
    plat::setFocus(host);
    EXPECT_EQ(plat::focusWindow(), pane.CanvasWindow());
    // Entering again while focused, and leaving after the focus has already gone, must add no
    // second call.
    pane.EnterFocus();
    plat::setFocus(host);
    plat::setFocus(other);
    pane.LeaveFocus();
    int in = 0, out = 0;
    for (auto& c : pane.calls)
        in += c == "focus in", out += c == "focus out";
    EXPECT_EQ(in, 1);
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(pane.HasFocus());
    plat::destroyWindow(other);
}

TEST_F(CanvasTest, PointerShapesAreRememberedForLaterCanvases) {
    // The pointer has to be over the canvas first, since the test reads the shape that is
    // currently displayed.
    hb->injectMove(Screen(10, 10));
    plat::processPendingEvents();
    pane.SetCursorShape(6);
    EXPECT_EQ(plat::currentCursor(), plat::Cursor::IBeam);
    pane.SetCursorShape(14); // ignored
    EXPECT_EQ(zuCanvasPane::CursorShape(), 6);
    pane.SetCursorShape(12);
    EXPECT_EQ(plat::currentCursor(), plat::Cursor::Wait);
    // No shape is set on this pane; the Wait shape it shows comes from the value shared by the
    // class.
    RecordingCanvas later;
    later.InitializeOn(host, 6);
    hb->injectMove(Screen(11, 10));
    plat::processPendingEvents();
    EXPECT_EQ(plat::currentCursor(), plat::Cursor::Wait);
    // The shape outlives the pane, so it is put back to 0 for the tests that follow.
    pane.SetCursorShape(0);
}

TEST_F(CanvasTest, BackgroundClearsAndRedrawsAndPaintFillsTheUpdate) {
    pane.calls.clear();
    pane.SetBackground(zuRGB(0, 0, 255));
    EXPECT_TRUE(Saw("redraw"));
    plat::Surface* s = plat::surfaceOf(pane.CanvasWindow());
    ASSERT_NE(s, nullptr);
    plat::Point o = plat::surfaceOrigin(pane.CanvasWindow());
    EXPECT_EQ(s->colorAt(o.x + 100, o.y + 70), 0x0000FFu);
    // A paint request fills its rectangle with the background before Redraw.
    s->fillRect({o.x, o.y, o.x + 50, o.y + 50}, 0xFF0000);
    pane.calls.clear();
    plat::invalidate(pane.CanvasWindow());
    plat::updateWindow(pane.CanvasWindow());
    EXPECT_TRUE(Saw("redraw"));
    // The red square was painted directly on the surface and Redraw here draws nothing, so the
    // blue must come from the fill before it.
    EXPECT_EQ(s->colorAt(o.x + 10, o.y + 10), 0x0000FFu);
    // Drawing goes through the pane's context.
    pane.SetPen(zuPen(zuRGB(255, 0, 0)));
    pane.DrawLine(0, 100, 50, 100);
    EXPECT_EQ(s->colorAt(o.x + 20, o.y + 100), 0xFF0000u);
}

TEST_F(CanvasTest, DrawingHeldPastTheEndOfAPaintKeepsAWorkingHandle) {
    plat::Surface* s = plat::surfaceOf(pane.CanvasWindow());
    ASSERT_NE(s, nullptr);
    plat::Point o = plat::surfaceOrigin(pane.CanvasWindow());
    pane.holdDrawing = true;
    plat::invalidate(pane.CanvasWindow());
    plat::updateWindow(pane.CanvasWindow());
    // Switched off so that later paints do not take the drawing again; the depth of 1 checked next
    // comes from the one paint above.
    pane.holdDrawing = false;
    ASSERT_EQ(pane.GetDC()->DrawingDepth(), 1);
    EXPECT_FALSE(pane.GetDC()->Painting());
    pane.SetPen(zuPen(zuRGB(0, 0, 255)));
    pane.DrawLine(0, 40, 60, 40);
    pane.GetDC()->ReleaseDrawing();
    EXPECT_EQ(pane.GetDC()->DrawingDepth(), 0);
    EXPECT_EQ(s->colorAt(o.x + 30, o.y + 40), 0x0000FFu);
    // An outer bracket opened before a paint is kept through it.
    pane.GetDC()->AcquireDrawing();
    // Taken before the paint to compare afterwards: the paint must not swap the handle under a
    // caller that is still drawing.
    plat::Dc* outer = pane.GetDC()->Handle();
    plat::invalidate(pane.CanvasWindow());
    plat::updateWindow(pane.CanvasWindow());
    EXPECT_EQ(pane.GetDC()->Handle(), outer);
    pane.GetDC()->ReleaseDrawing();
}
