// Tooltips: tools registered by control, the rest before a tip shows, its place and look, and
// the leave, click, key and deactivation that hide it.
#include "tests/platform/controls_fixture.h"

namespace {

using namespace ctltest;

// Three buttons side by side, of which the tip knows save and open. The third, plain, stands for a
// control that is not a tool.
class TooltipTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        save = make(ControlClass::Button, "Save", ButtonStyle::PushButton,
                    Rect::fromSize(10, 10, 60, 24), 1);
        open = make(ControlClass::Button, "Open", ButtonStyle::PushButton,
                    Rect::fromSize(80, 10, 60, 24), 2);
        plain = make(ControlClass::Button, "None", ButtonStyle::PushButton,
                     Rect::fromSize(150, 10, 60, 24), 3);
        tip = makeTip(0);
        ASSERT_EQ(addTool(tip, save, "Save the file"), 1);
        ASSERT_EQ(addTool(tip, open, "Open a file"), 1);
    }
    // The tip is a popup owned by the parent, not its child, and is created without the Visible
    // style, so it stays hidden until a tool calls for it. Its 10 by 10 size is only a start, as
    // the tip is sized to its text when shown.
    Window makeTip(std::uint32_t style) {
        ControlCreateInfo info{style, 0, {}};
        CreateParams p;
        p.className = ControlClass::Tooltip;
        p.style = Style::Popup;
        p.rect = Rect::fromSize(0, 0, 10, 10);
        p.owner = parent;
        p.userData = &info;
        Window w = createWindow(p);
        // The user data pointed at info, a local that ends with this function, so the pointer is
        // cleared once the creation is over.
        setUserData(w, nullptr);
        return w;
    }
    Window save{}, open{}, plain{}, tip{};
};

TEST_F(TooltipTest, ShowsAfterTheRestBelowThePointer) {
    EXPECT_FALSE(isVisible(tip));
    moveTo(save, {20, 12});
    // One millisecond short of the delay nothing may show, and the next one brings the tip, so the
    // limit is checked exactly.
    wait(tooltipDefaultDelayMs - 1);
    EXPECT_FALSE(shownTool(tip));
    wait(1);
    EXPECT_EQ(shownTool(tip), save);
    EXPECT_TRUE(isVisible(tip));
    Rect r = windowRect(tip);
    Point at = screen(save, {20, 12});
    // The tip lines up with the pointer on the left and starts more than 10 pixels below it, which
    // keeps it from covering the spot pointed at.
    EXPECT_EQ(r.left, at.x);
    EXPECT_GT(r.top, at.y + 10);
    EXPECT_GT(r.width(), 40);
    // The tip's look: the info colours with a frame.
    EXPECT_EQ(pixel(tip, 0, 0), sys(SysColor::WindowFrame));
    EXPECT_EQ(pixel(tip, 1, 1), sys(SysColor::InfoBackground));
    EXPECT_GT(countWhere(tip, clientRect(tip), dark), 20);
    std::string text;
    EXPECT_EQ(sendMessage({.window = tip, .id = TooltipMsg::GetText, .other = save, .data = &text}),
              1);
    EXPECT_EQ(text, "Save the file");
    // Moving within the tool keeps it.
    moveTo(save, {30, 14});
    EXPECT_EQ(shownTool(tip), save);
}

// The two waits add up to 600 ms over the tool, but the move between them starts the count again.
// The tip comes only with the last 200, 500 ms after that move.
TEST_F(TooltipTest, MovingRestartsTheRest) {
    moveTo(save, {20, 12});
    wait(300);
    moveTo(save, {22, 12});
    wait(300);
    EXPECT_FALSE(shownTool(tip));
    wait(200);
    EXPECT_EQ(shownTool(tip), save);
}

TEST_F(TooltipTest, LeavingHidesAndAnotherToolTakesItsOwnRest) {
    moveTo(save, {20, 12});
    wait(500);
    ASSERT_EQ(shownTool(tip), save);
    // Going straight to another tool hides the tip at once, with no time passing, and does not
    // carry the tip over: the new tool waits for its full delay.
    moveTo(open, {20, 12});
    EXPECT_FALSE(shownTool(tip));
    EXPECT_FALSE(isVisible(tip));
    wait(500);
    EXPECT_EQ(shownTool(tip), open);
    moveTo(plain, {20, 12}); // not a tool
    EXPECT_FALSE(shownTool(tip));
    wait(1000);
    EXPECT_FALSE(shownTool(tip));
    moveTo(parent, {300, 200}); // the parent's own area
    wait(1000);
    EXPECT_FALSE(shownTool(tip));
}

TEST_F(TooltipTest, ClickOrKeyHidesUntilThePointerLeaves) {
    moveTo(save, {20, 12});
    wait(500);
    ASSERT_EQ(shownTool(tip), save);
    press(save, {20, 12});
    EXPECT_FALSE(shownTool(tip));
    release(save, {20, 12});
    // Moving inside the same tool would normally start a new rest. After a click it must not, and
    // only the trip to plain and back makes the tool ready again.
    moveTo(save, {25, 12});
    wait(1000);
    EXPECT_FALSE(shownTool(tip));
    moveTo(plain, {20, 12});
    moveTo(save, {20, 12});
    wait(500);
    EXPECT_EQ(shownTool(tip), save);
    key('x');
    EXPECT_FALSE(shownTool(tip));
}

TEST_F(TooltipTest, ActivationDelayAndToolChanges) {
    EXPECT_EQ(sendMessage(tip, TooltipMsg::SetDelay, 50), 1);
    // A negative delay is refused and the earlier 50 ms stays in force, as the tip showing after
    // just 50 ms proves.
    EXPECT_EQ(sendMessage(tip, TooltipMsg::SetDelay, -1), 0);
    moveTo(save, {20, 12});
    wait(50);
    EXPECT_EQ(shownTool(tip), save);
    // Deactivating hides a tip that is showing and also keeps new ones from coming, even after a
    // full rest on another tool.
    sendMessage(tip, TooltipMsg::Activate, 0);
    EXPECT_FALSE(shownTool(tip));
    moveTo(open, {20, 12});
    wait(500);
    EXPECT_FALSE(shownTool(tip));
    sendMessage(tip, TooltipMsg::Activate, 1);

    // A new text for a tool; a tool taken away; a destroyed tool; tools that cannot be.
    ToolInfo update{save, "Keep it"};
    EXPECT_EQ(sendMessage({.window = tip, .id = TooltipMsg::UpdateText, .data = &update}), 1);
    ToolInfo stranger{plain, "x"};
    EXPECT_EQ(sendMessage({.window = tip, .id = TooltipMsg::UpdateText, .data = &stranger}), 0);
    EXPECT_EQ(delTool(tip, open), 1);
    EXPECT_EQ(delTool(tip, open), 0);
    EXPECT_EQ(sendMessage(tip, TooltipMsg::ToolCount), 1);
    // A destroyed control leaves the list without a call to delTool, so the count drops from 1 to
    // 0.
    destroyWindow(save);
    EXPECT_EQ(sendMessage(tip, TooltipMsg::ToolCount), 0);
    // Each refusal gives 0: a handle that is no window, the tip as its own tool, a receiver that
    // is not a tooltip, and a message without tool data.
    EXPECT_EQ(addTool(tip, Window{9999}, "none"), 0);
    EXPECT_EQ(addTool(tip, tip, "itself"), 0);
    EXPECT_EQ(addTool(plain, open, "not a tooltip"), 0);
    EXPECT_EQ(sendMessage({.window = tip, .id = TooltipMsg::AddTool}), 0);
}

TEST_F(TooltipTest, OnlyForTheActiveWindowUnlessAlwaysTip) {
    // The second window takes the activation away from the tip's owner and lies to the right of
    // it, so the buttons stay uncovered and can still be pointed at.
    Window other = top(Rect::fromSize(600, 100, 100, 100));
    setActiveWindow(other);
    processPendingEvents();
    moveTo(save, {20, 12});
    wait(500);
    EXPECT_FALSE(shownTool(tip));

    Window always = makeTip(TooltipStyle::AlwaysTip);
    addTool(always, open, "Open a file");
    moveTo(open, {20, 12});
    wait(500);
    // Both tips have open as a tool and see the same rest, so the style alone decides which one
    // shows.
    EXPECT_EQ(shownTool(always), open);
    EXPECT_FALSE(shownTool(tip));
}

TEST_F(TooltipTest, ToolDestroyedWhileItsTipShows) {
    moveTo(save, {20, 12});
    wait(500);
    ASSERT_EQ(shownTool(tip), save);
    destroyWindow(save);
    // The tip gets up to 200 ms to notice that its tool is gone. The pointer does not move, so no
    // mouse event can be what hides it.
    wait(200);
    EXPECT_FALSE(shownTool(tip));
    EXPECT_FALSE(isVisible(tip));
    // So does a tool that is hidden.
    moveTo(open, {20, 12});
    wait(500);
    ASSERT_EQ(shownTool(tip), open);
    showWindow(open, false);
    wait(200);
    EXPECT_FALSE(isVisible(tip));
    // No expectation follows. The test passes if input and time can still go on after the tip has
    // been destroyed.
    destroyWindow(tip);
    moveTo(open, {20, 12}); // the filter went with the tip
    wait(500);
}

} // namespace
