// Input: keys as key codes and as keysyms, modifiers, mouse buttons with their state, the
// wheel, the click that only activates a window, disabled windows and the pointer shape.
#include "WindowFixture.h"

namespace {

using namespace wintest;

// Checks how raw keyboard and mouse input turns into messages and which window gets them. Each
// test injects events through hb, lets processPendingEvents deliver them, and reads the result
// from log() or from the pointer shape. Keys and the wheel go to the window with the focus, while
// clicks go to the window under the pointer or, when that is disabled, to its parent. Each
// KeysymCase row pairs a keysym and its modifiers with the one message and code expected.
struct KeysymCase {
    unsigned long keysym;
    unsigned mods;
    std::uint32_t msg;
    unsigned code;
};

TEST_F(WindowTest, KeysymsBecomeTheLibrarysKeyCodes) {
    // Two inputs mean ShiftTab: the keysym 0xFE20, and 0xFF09 with Shift held. Without Shift,
    // 0xFF09 is the character 9. Control with a letter gives its place in the alphabet, so x
    // becomes 24.
    const KeysymCase cases[] = {
        {0xFF63, 0, Msg::KeyDown, Key::Insert},
        {0xFFBE, 0, Msg::KeyDown, Key::F1},
        {0xFFCD, 0, Msg::KeyDown, Key::F16},
        {0xFFFF, 0, Msg::KeyDown, Key::Delete},
        {0xFE20, Mod::Shift, Msg::KeyDown, Key::ShiftTab},
        {0xFF09, Mod::Shift, Msg::KeyDown, Key::ShiftTab},
        {0xFF8D, 0, Msg::KeyDown, Key::KeypadEnter},
        {0xFF9F, 0, Msg::KeyDown, Key::KeypadDelete},
        {0xFF50, 0, Msg::KeyDown, Key::Home},
        {0xFF57, 0, Msg::KeyDown, Key::End},
        {0xFF0D, 0, Msg::Char, 13},
        {0xFF09, 0, Msg::Char, 9},
        {'a', 0, Msg::Char, 'a'},
        {'x', Mod::Control, Msg::Char, 24},
    };
    Window t = top(Rect::fromSize(0, 0, 50, 50));
    for (const auto& c : cases) {
        log().clear();
        hb->injectKeysym(c.keysym, c.mods);
        processPendingEvents();
        auto got = log().of(c.msg, t);
        ASSERT_EQ(got.size(), 1u) << std::hex << c.keysym;
        EXPECT_EQ(unsigned(got[0].a), c.code) << std::hex << c.keysym;
        // A key arrives as KeyDown or as Char, never as both, or a program handling both would act
        // twice.
        EXPECT_EQ(log().count(c.msg == Msg::Char ? Msg::KeyDown : Msg::Char), 0);
    }
    log().clear();
    hb->injectKeysym(0xFFE1); // Shift alone means nothing
    processPendingEvents();
    EXPECT_EQ(log().count(Msg::KeyDown) + log().count(Msg::Char), 0);
}

TEST_F(WindowTest, KeysGoToTheFocusWithTheirModifiers) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    Window edit = child(t, Rect::fromSize(0, 0, 50, 20));
    setFocus(edit);
    log().clear();
    // Function key codes follow one another, so this is F7. Both modifiers must arrive together in
    // mods.
    hb->injectKey(Key::F1 + 6, Mod::Shift | Mod::Control);
    // A printable key comes as Char only, which is why a single KeyDown is expected below.
    hb->injectKey('Q', Mod::Shift);
    processPendingEvents();
    auto downs = log().of(Msg::KeyDown, edit);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].a, long(Key::F1 + 6));
    EXPECT_EQ(downs[0].mods, unsigned(Mod::Shift | Mod::Control));
    auto chars = log().of(Msg::Char, edit);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].a, 'Q');
    EXPECT_EQ(chars[0].mods, unsigned(Mod::Shift));
}

TEST_F(WindowTest, ButtonsOneToThreeWithTheirStateInMoves) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    Window c = child(t, Rect::fromSize(10, 10, 50, 50));
    log().clear();
    // Button 3 is the right one and 2 the middle one. They overlap here, so that each move happens
    // with a different button held.
    hb->injectButton({20, 20}, 3, true);
    hb->injectMove({25, 22});
    hb->injectButton({25, 22}, 2, true);
    hb->injectButton({25, 22}, 3, false);
    hb->injectMove({26, 22});
    hb->injectButton({26, 22}, 2, false);
    hb->injectButton({26, 22}, 4, true); // no such button
    processPendingEvents();
    auto downs = log().of(Msg::ButtonDown, c);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].a, 3);
    // c starts at 10,10, so the point 20,20 becomes 10,10 in its own coordinates.
    EXPECT_EQ(downs[0].pt, (Point{10, 10}));
    EXPECT_EQ(downs[1].a, 2);
    auto moves = log().of(Msg::MouseMove, c);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].buttons, unsigned(Button::Right));
    // By the second move the right button has been released and only the middle one is still down.
    EXPECT_EQ(moves[1].buttons, unsigned(Button::Middle));
    auto ups = log().of(Msg::ButtonUp, c);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0].a, 3);
    // The state sent with a release no longer includes the released button, so the last one leaves
    // 0.
    EXPECT_EQ(ups[1].buttons, 0u);
}

TEST_F(WindowTest, TheClickThatOnlyActivatesCanBeEatenWithItsRelease) {
    Window a = top(Rect::fromSize(0, 0, 100, 100));
    Window b = top(Rect::fromSize(200, 0, 100, 100));
    // A window that eats the click which activates it, as a frame's children do.
    handlers()[Msg::MouseActivate] = [](const Message& m) {
        // m.other is the top-level window the click would activate. At the first click b is still
        // active, so the click is eaten; at the second a is active already and the click passes.
        return activeWindow() == m.other ? long(MouseActivate::Activate) : long(MouseActivate::Eat);
    };
    EXPECT_EQ(activeWindow(), b);
    log().clear();
    hb->injectClick({50, 50});
    processPendingEvents();
    EXPECT_EQ(activeWindow(), a);
    EXPECT_EQ(log().count(Msg::ButtonDown, a), 0);
    // The release must go with the eaten press, or a would see a button come up that never went
    // down.
    EXPECT_EQ(log().count(Msg::ButtonUp, a), 0);
    hb->injectClick({50, 50});
    processPendingEvents();
    EXPECT_EQ(log().count(Msg::ButtonDown, a), 1);
    EXPECT_EQ(log().count(Msg::ButtonUp, a), 1);
}

TEST_F(WindowTest, MouseActivateAsksTheParentsByDefault) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    Window c = child(t, Rect::fromSize(0, 0, 50, 50));
    Window g = child(c, Rect::fromSize(0, 0, 20, 20));
    log().clear();
    hb->injectClick({5, 5});
    processPendingEvents();
    auto asks = log().of(Msg::MouseActivate);
    // The default answer passes the question on, so it climbs from the innermost window g through
    // c to t.
    ASSERT_EQ(asks.size(), 3u);
    EXPECT_EQ(asks[0].window, g);
    EXPECT_EQ(asks[1].window, c);
    EXPECT_EQ(asks[2].window, t);
    // Asking the parents does not move the click: the press still goes to g.
    EXPECT_EQ(log().count(Msg::ButtonDown, g), 1);
}

TEST_F(WindowTest, TheWheelGoesToTheFocusAndUpToItsParents) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    Window c = child(t, Rect::fromSize(10, 10, 50, 50));
    setFocus(c);
    log().clear();
    // The point lies outside c, which ends at 60,60, and yet c gets the wheel because it has the
    // focus.
    hb->injectWheel({80, 80}, -120);
    processPendingEvents();
    ASSERT_EQ(log().count(Msg::Wheel, c), 1);
    EXPECT_EQ(log().of(Msg::Wheel, c)[0].a, -120);
    // c does not use the wheel, so the default passes it on to the parent.
    ASSERT_EQ(log().count(Msg::Wheel, t), 1);
    EXPECT_EQ(log().of(Msg::Wheel, t)[0].pt, (Point{80, 80}));
}

TEST_F(WindowTest, DisabledWindowsGetNoMouseButTheirParentDoes) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    Window c = child(t, Rect::fromSize(0, 0, 50, 50), Style::Visible | Style::Disabled);
    log().clear();
    hb->injectClick({10, 10});
    processPendingEvents();
    // The disabled child is passed over, and its enabled parent gets the click.
    EXPECT_EQ(log().count(Msg::ButtonDown, c), 0);
    EXPECT_EQ(log().count(Msg::ButtonDown, t), 1);
    enableWindow(t, false);
    EXPECT_EQ(log().count(Msg::Enable, t), 1);
    log().clear();
    hb->injectClick({70, 70});
    processPendingEvents();
    EXPECT_EQ(log().count(Msg::ButtonDown), 0);
    // With t itself disabled no window can take the click, so the user hears a beep. The first
    // click, which t received, made none.
    EXPECT_EQ(hb->beeps(), 1);
}

TEST_F(WindowTest, ThePointerTakesTheShapeOfTheWindowUnderItUnlessOverridden) {
    // The class brings its own pointer shape, which its windows show unless told otherwise.
    registerClass({"TextClass", recordingProc, Cursor::IBeam});
    Window t = top(Rect::fromSize(0, 0, 200, 100));
    Window text = createWindow(
        {.className = "TextClass", .rect = Rect::fromSize(0, 0, 100, 100), .parent = t});
    hb->injectMove({10, 10});
    processPendingEvents();
    EXPECT_EQ(hb->pointer(), Cursor::IBeam);
    hb->injectMove({150, 10});
    processPendingEvents();
    EXPECT_EQ(hb->pointer(), Cursor::Arrow);
    setWindowCursor(t, Cursor::SizeWE);
    // The pointer is over t, so the new shape shows at once, without another mouse move.
    EXPECT_EQ(hb->pointer(), Cursor::SizeWE);
    setOverrideCursor(Cursor::Wait);
    // The pointer moves onto the text window while the override hides the change.
    hb->injectMove({10, 10});
    processPendingEvents();
    EXPECT_EQ(currentCursor(), Cursor::Wait);
    EXPECT_EQ(hb->pointer(), Cursor::Wait);
    clearOverrideCursor();
    // Ending the override gives the shape of the window now under the pointer, not the SizeWE
    // shown before it.
    EXPECT_EQ(hb->pointer(), Cursor::IBeam);
    destroyWindow(text);
}

TEST_F(WindowTest, CloseRequestsGoToTheWindowAndTheDefaultDestroys) {
    Window a = top(Rect::fromSize(0, 0, 10, 10));
    Window b = top(Rect::fromSize(0, 0, 10, 10));
    // Close is only a request: for a it is answered without the default and the window stays,
    // while for b defaultProc destroys it.
    handlers()[Msg::Close] = [&](const Message& m) { return m.window == a ? 0L : defaultProc(m); };
    hb->injectClose(a);
    hb->injectClose(b);
    processPendingEvents();
    EXPECT_TRUE(isWindow(a));
    EXPECT_FALSE(isWindow(b));
    // b was made last and was active, so its end hands the activation to a.
    EXPECT_EQ(activeWindow(), a);
}

} // namespace
