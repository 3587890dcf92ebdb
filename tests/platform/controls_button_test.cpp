// Buttons: the look of each kind and state, clicks and Space, manual and automatic checking,
// owner drawing, the parent's colours and the dialog's messages.
#include "platform/controls/Button.h"
#include "tests/platform/controls_fixture.h"

namespace {

using namespace ctltest;

class ButtonTest : public ControlTest {
protected:
    // The size fixes the coordinates in the tests: 80 by 24 puts the last pixel at (79, 23) and
    // the centre at (40, 12), and x = 200 is well outside. Id 7 is what the parent's commands are
    // checked against.
    Window button(std::uint32_t style, const std::string& title = "OK", int id = 7) {
        return make(ControlClass::Button, title, style, Rect::fromSize(10, 10, 80, 24), id);
    }
};

// Tells the looks apart by a few bevel pixels. The title is left empty so that the centre pixel
// shows the plain face and no text.
TEST_F(ButtonTest, PushButtonLooks) {
    struct Case {
        const char* name;
        std::uint32_t style;
        bool pushed;
        Color at00, at11, atBottomRight;
    };
    // The default button has a frame on the outermost pixels and its bevel one pixel further in,
    // so the light colour that a raised button has at (0, 0) is found at (1, 1).
    const Case cases[] = {
        {"raised", ButtonStyle::PushButton, false, sys(SysColor::ButtonLight),
         sys(SysColor::ButtonHighlight), sys(SysColor::ButtonDarkShadow)},
        {"default", ButtonStyle::DefPushButton, false, sys(SysColor::WindowFrame),
         sys(SysColor::ButtonLight), sys(SysColor::WindowFrame)},
        {"pushed", ButtonStyle::PushButton, true, sys(SysColor::ButtonDarkShadow),
         sys(SysColor::ButtonShadow), sys(SysColor::ButtonDarkShadow)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window b = button(c.style, "");
        // Sets the pushed look directly, without a mouse press, so neither focus nor capture plays
        // a part in the pixels.
        if (c.pushed) sendMessage(b, ButtonMsg::SetState, 1);
        EXPECT_EQ(pixel(b, 0, 0), c.at00);
        EXPECT_EQ(pixel(b, 1, 1), c.at11);
        EXPECT_EQ(pixel(b, 79, 23), c.atBottomRight);
        EXPECT_EQ(pixel(b, 40, 12), sys(SysColor::ButtonFace));
        // The next case creates its button with the same id in the same place, so this one has to
        // go first.
        destroyWindow(b);
    }
}

TEST_F(ButtonTest, FocusAndDisabledLooks) {
    Window b = button(ButtonStyle::PushButton, "Save");
    // The middle of the button, clear of the bevel and of the focus rectangle, so the dark pixels
    // counted in it come from the title.
    Rect text{20, 4, 60, 20};
    EXPECT_GT(countWhere(b, text, dark), 10);
    EXPECT_EQ(pixel(b, 3, 3), sys(SysColor::ButtonFace));

    setFocus(b);
    processPendingEvents();
    // The dotted focus rectangle three pixels inside the edge.
    EXPECT_EQ(pixel(b, 3, 3), sys(SysColor::WindowText));
    // The focus rectangle is dotted: x = 3 and 5 are drawn and the pixel between them keeps the
    // face colour.
    EXPECT_EQ(pixel(b, 4, 3), sys(SysColor::ButtonFace));
    EXPECT_EQ(pixel(b, 5, 3), sys(SysColor::WindowText));

    enableWindow(b, false);
    processPendingEvents();
    // Disabled text is drawn in grey with no dark pixel left, so both counts are needed: the first
    // alone would also pass if the title vanished.
    EXPECT_EQ(countWhere(b, text, dark), 0);
    EXPECT_GT(countWhere(b, text, grey), 10);
}

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOverIt) {
    Window b = button(ButtonStyle::PushButton);
    press(b, {40, 12});
    EXPECT_EQ(sendMessage(b, ButtonMsg::GetState) & ButtonState::Pushed, ButtonState::Pushed);
    EXPECT_EQ(pixel(b, 1, 1), sys(SysColor::ButtonShadow));
    // The press changes the look and takes the mouse, but the command waits for the release.
    EXPECT_TRUE(commands().empty());
    release(b, {40, 12});
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(commands()[0], std::make_pair(7L, notifyClicked));
    // The command carries the button's window besides its id, which a parent can use to reach the
    // sender.
    EXPECT_EQ(wintest::log().of(Msg::Command, parent)[0].other, b);
    EXPECT_EQ(focusWindow(), b);

    // Leaving while held raises it; coming back pushes it again; letting go outside does nothing.
    wintest::log().clear();
    // With the button held, the pushed state follows the pointer: x = 200 is outside and raises
    // it, x = 30 pushes it again.
    press(b, {40, 12});
    moveTo(b, {200, 12});
    EXPECT_EQ(sendMessage(b, ButtonMsg::GetState) & ButtonState::Pushed, 0);
    moveTo(b, {30, 12});
    EXPECT_EQ(sendMessage(b, ButtonMsg::GetState) & ButtonState::Pushed, ButtonState::Pushed);
    moveTo(b, {200, 12});
    release(b, {200, 12});
    EXPECT_TRUE(commands().empty());
    // The capture must end on release even when no click comes of it, or later mouse input would
    // still go to this button.
    EXPECT_FALSE(captureWindow());
}

TEST_F(ButtonTest, SpaceAndDialogClick) {
    Window b = button(ButtonStyle::PushButton);
    setFocus(b);
    key(' ');
    EXPECT_EQ(commands().size(), 1u);
    // Space with Alt is no click, so the count stays at one.
    key(' ', Mod::Alt);
    EXPECT_EQ(commands().size(), 1u);
    // The dialog's Click message acts as a full click: it answers 1 and sends the command, which
    // makes two.
    EXPECT_EQ(sendMessage(b, DlgMsg::Click), 1);
    EXPECT_EQ(commands().size(), 2u);

    // A disabled button hears nothing: clicks fall to the parent, Click is refused.
    enableWindow(b, false);
    click(b, {40, 12});
    EXPECT_EQ(sendMessage(b, DlgMsg::Click), 0);
    EXPECT_EQ(commands().size(), 2u);
}

// Both kinds report the click but do not change their own mark; that is left to the parent,
// through setButtonChecked.
TEST_F(ButtonTest, ManualCheckBoxAndRadioLeaveCheckingToTheParent) {
    for (std::uint32_t kind : {ButtonStyle::CheckBox, ButtonStyle::RadioButton}) {
        SCOPED_TRACE(kind);
        wintest::log().clear();
        Window b = button(kind, "Case");
        click(b, {6, 12});
        EXPECT_EQ(commands().size(), 1u);
        EXPECT_EQ(buttonChecked(b), 0);
        // The inside of the box is the window colour; the mark shows once checked.
        Color mark = sys(SysColor::ButtonText);
        // The box may already hold pixels in the mark's colour, so they are counted first and the
        // check is judged by the increase.
        int before = count(b, {0, 5, 13, 19}, mark);
        EXPECT_EQ(setButtonChecked(b, true), 1);
        EXPECT_EQ(buttonChecked(b), 1);
        EXPECT_EQ(sendMessage(b, DlgMsg::QueryChecked), 1);
        EXPECT_GT(count(b, {0, 5, 13, 19}, mark), before + 8);
        EXPECT_EQ(pixel(b, 6, 12), mark);
        EXPECT_EQ(commands().size(), 1u); // setting the check tells nobody
        // 5 is not a check state that this button accepts: the message answers 0 and the button
        // stays checked.
        EXPECT_EQ(sendMessage(b, ButtonMsg::SetCheck, 5), 0);
        EXPECT_EQ(buttonChecked(b), 1);
        destroyWindow(b);
    }
}

// These flip their own state before the test looks and still send a command for both the click and
// the key. Space arrives without a setFocus call because the click has given the button the focus.
TEST_F(ButtonTest, AutoCheckBoxFlipsOnClickAndSpace) {
    Window b = button(ButtonStyle::AutoCheckBox, "Confirm");
    click(b, {6, 12});
    EXPECT_EQ(buttonChecked(b), 1);
    key(' ');
    EXPECT_EQ(buttonChecked(b), 0);
    EXPECT_EQ(commands().size(), 2u);
}

TEST_F(ButtonTest, PushButtonHasNoCheck) {
    Window b = button(ButtonStyle::PushButton);
    EXPECT_EQ(setButtonChecked(b, true), 0);
    EXPECT_EQ(buttonChecked(b), 0);
    // The parent is no button at all and must refuse the call in the same way.
    EXPECT_EQ(setButtonChecked(parent, true), 0);
}

// A group box is a button by class but acts as a label: click, key and Click message leave no
// command, and its dialog code is that of a static control.
TEST_F(ButtonTest, GroupBoxTakesNoInputAndDrawsAnEtchedFrame) {
    Window g = make(ControlClass::Button, "Options", ButtonStyle::GroupBox,
                    Rect::fromSize(10, 10, 150, 80), 9);
    click(g, {70, 40});
    key(' ');
    EXPECT_EQ(sendMessage(g, DlgMsg::Click), 0);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(sendMessage(g, DlgMsg::GetDlgCode), long(DlgCode::Static));
    // The frame's left side, below the title line; the title covers its top line.
    EXPECT_EQ(pixel(g, 0, 40), sys(SysColor::ButtonShadow));
    EXPECT_EQ(pixel(g, 1, 40), sys(SysColor::ButtonHighlight));
    EXPECT_EQ(pixel(g, 70, 40), 0xFFFFFFu); // the inside is the parent's
    EXPECT_GT(countWhere(g, {8, 0, 60, 16}, dark), 10);
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksTheParentWithItsState) {
    std::vector<unsigned> states;
    // The parent records its messages too, so a handler for this id takes over the drawing. It
    // keeps each state it is given, and the last one tells how the button was last drawn.
    wintest::handlers()[DlgMsg::DrawItem] = [&](const Message& m) {
        auto* info = static_cast<DrawItemInfo*>(m.data);
        states.push_back(info->state);
        EXPECT_EQ(info->controlId, 7);
        // A button has no items, so the item index is -1.
        EXPECT_EQ(info->itemId, -1);
        // The fill colour depends on the Selected bit alone, so one pixel tells which state was
        // drawn.
        info->dc->fillRect(info->rect, info->state & DrawState::Selected ? 0x0000FF : 0x00FF00);
        return 1L;
    };
    Window b = button(ButtonStyle::OwnerDraw);
    EXPECT_EQ(pixel(b, 5, 5), 0x00FF00u);
    press(b, {40, 12});
    EXPECT_EQ(pixel(b, 5, 5), 0x0000FFu);
    // The press both pushes the button and gives it the focus, so the two bits are expected
    // together.
    EXPECT_TRUE(states.back() & DrawState::Selected);
    EXPECT_TRUE(states.back() & DrawState::Focus);
    release(b, {40, 12});
    EXPECT_EQ(pixel(b, 5, 5), 0x00FF00u);
    EXPECT_EQ(commands().size(), 1u);
    enableWindow(b, false);
    // The colour does not matter here; the pixel is read to have the button drawn again, so that
    // the last recorded state is the disabled one.
    pixel(b, 0, 0);
    EXPECT_TRUE(states.back() & DrawState::Disabled);
}

// The handler changes the colours in place through the message's data and returns 1. The pixel
// checked lies to the right of both the box and the one-letter title.
TEST_F(ButtonTest, ParentColoursCheckBoxes) {
    wintest::handlers()[DlgMsg::ColorButton] = [](const Message& m) {
        static_cast<ControlColors*>(m.data)->background = 0x112233;
        return 1L;
    };
    Window b = button(ButtonStyle::CheckBox, "x");
    EXPECT_EQ(pixel(b, 70, 2), 0x112233u);
}

TEST_F(ButtonTest, DialogCodesAndDefaultLook) {
    Window b = button(ButtonStyle::PushButton);
    EXPECT_EQ(sendMessage(b, DlgMsg::GetDlgCode), long(DlgCode::Button | DlgCode::UndefPushButton));
    // The message switches the button between plain and default, and both the dialog code and the
    // frame pixel must follow in each direction.
    EXPECT_EQ(sendMessage(b, DlgMsg::SetDefaultLook, 1), 1);
    EXPECT_EQ(sendMessage(b, DlgMsg::GetDlgCode), long(DlgCode::Button | DlgCode::DefPushButton));
    EXPECT_EQ(pixel(b, 0, 0), sys(SysColor::WindowFrame));
    EXPECT_EQ(sendMessage(b, DlgMsg::SetDefaultLook, 0), 1);
    EXPECT_EQ(pixel(b, 0, 0), sys(SysColor::ButtonLight));

    Window r = button(ButtonStyle::RadioButton, "r", 8);
    EXPECT_EQ(sendMessage(r, DlgMsg::GetDlgCode), long(DlgCode::Button | DlgCode::RadioButton));
    // A radio button has no default look, so the request is answered with 0.
    EXPECT_EQ(sendMessage(r, DlgMsg::SetDefaultLook, 1), 0);
}

TEST_F(ButtonTest, ParentMayDestroyTheButtonWhenClicked) {
    Window b = button(ButtonStyle::AutoCheckBox);
    // The button is destroyed from inside the command it sends, while its own handling of the
    // release is still under way. After sending, the control must not rely on its window still
    // being there, and the capture must be gone too.
    wintest::handlers()[Msg::Command] = [](const Message& m) {
        destroyWindow(m.other);
        return 0L;
    };
    click(b, {6, 12});
    EXPECT_FALSE(isWindow(b));
    EXPECT_FALSE(captureWindow());
}

TEST_F(ButtonTest, FontAndStyleMessages) {
    Window b = button(ButtonStyle::PushButton);
    FontSpec f;
    // The font is copied into the FontSpec that data points to; the answer 1 says that it was
    // filled in.
    EXPECT_EQ(sendMessage({.window = b, .id = ControlMsg::GetFont, .data = &f}), 1);
    EXPECT_EQ(f, defaultControlFont());
    FontSpec big = f;
    big.size = 20;
    sendMessage({.window = b, .id = ControlMsg::SetFont, .a = 1, .data = &big});
    sendMessage({.window = b, .id = ControlMsg::GetFont, .data = &f});
    EXPECT_EQ(f.size, 20);
    // Without a font in data the message is refused.
    EXPECT_EQ(sendMessage({.window = b, .id = ControlMsg::SetFont}), 0);
    // Changing the style changes the kind: the window was created as a push button, which refuses
    // a check, and accepts one after this. The tab stop bit travels in the same value and must
    // come back with it.
    sendMessage(b, ControlMsg::SetStyle, long(ButtonStyle::CheckBox | WinStyle::TabStop));
    EXPECT_EQ(sendMessage(b, ControlMsg::GetStyle),
              long(ButtonStyle::CheckBox | WinStyle::TabStop));
    EXPECT_EQ(setButtonChecked(b, true), 1);
}

// The mnemonic is the letter after a single &, in lower case; a doubled & shows as one and is no
// mnemonic, and a trailing & is dropped. The underline is an index into the shown text: "&&x &Y"
// shows as "&x Y", where Y is at 3.
TEST(Mnemonic, TitlesAndTheirMnemonics) {
    struct Case {
        const char* title;
        char mnemonic;
        const char* shown;
        int underline;
    };
    const Case cases[] = {
        {"&File", 'f', "File", 0},  {"Save &As", 'a', "Save As", 5}, {"A && B", 0, "A & B", -1},
        {"&&x &Y", 'y', "&x Y", 3}, {"end&", 0, "end", -1},          {"", 0, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // 99 is no valid result for these titles, so a call that leaves the index unset is
        // noticed, also where -1 is expected.
        int u = 99;
        EXPECT_EQ(mnemonicOf(c.title), c.mnemonic);
        EXPECT_EQ(shownTitle(c.title, &u), c.shown);
        EXPECT_EQ(u, c.underline);
    }
}

} // namespace
