// The EDIT control in a window: typing and its notifications, selection by Shift+arrows and the
// mouse, the clipboard, the limit, password and read-only fields, sideways scrolling, the caret,
// multi-line texts, alignment and the looks.
#include "platform/controls/Edit.h"
#include "tests/platform/controls_fixture.h"

#include "platform/draw/Surface.h"
#include "platform/window/Caret.h"
#include "platform/window/Clipboard.h"

namespace {

using namespace ctltest;

constexpr std::uint32_t border = WinStyle::Border;

// Fixture for the control tests. The field built by edit() has id 7, and codes() counts
// notifications of that id, so a test that builds its own field must pass 7 if it wants its
// notifications counted.
class EditTest : public ControlTest {
protected:
    // Gives the field the focus and lets pending events run before clearing the log, so
    // notifications caused by the setup itself are not counted later. With the default width the
    // field covers x 0 to 119 and y 0 to 23 in its own coordinates, which the pixel checks rely
    // on.
    Window edit(std::uint32_t style, const std::string& text = "", int width = 120) {
        Window e = make(ControlClass::Edit, text, style, Rect::fromSize(10, 10, width, 24), 7);
        setFocus(e);
        processPendingEvents();
        wintest::log().clear();
        return e;
    }
    // The text goes in through the backend as keyboard input, so it lands in whichever window has
    // the focus; there is no window argument.
    void type(std::string_view text) {
        hb->injectText(text);
        processPendingEvents();
    }
    // The count runs from the last clearing of the log and reading it resets nothing, so later
    // expectations in a test are running totals.
    int codes(long code) {
        int n = 0;
        for (auto& [id, c] : commands())
            n += id == 7 && c == code ? 1 : 0;
        return n;
    }
};

TEST_F(EditTest, TypingChangesTheTextAndTellsTheParent) {
    Window e = edit(border | EditStyle::AutoHScroll);
    type("hello");
    EXPECT_EQ(editText(e), "hello");
    EXPECT_EQ(titleOf(e), "hello");
    // One notification per character, even though the five arrive in a single injectText call.
    EXPECT_EQ(codes(EditNotify::Change), 5);
    EXPECT_EQ(codes(EditNotify::Update), 5);
    key(Key::Backspace);
    key(Key::Home);
    key(Key::Delete);
    EXPECT_EQ(editText(e), "ell");
    // Five typed characters plus the Backspace and the Delete make 7; the Home between them moves
    // the caret without changing the text.
    EXPECT_EQ(codes(EditNotify::Change), 7);
    // Keys that change nothing say nothing.
    key(Key::Home);
    // The caret is already at 0, so there is nothing before it to erase.
    key(Key::Backspace);
    EXPECT_EQ(codes(EditNotify::Change), 7);
}

TEST_F(EditTest, ShiftArrowsAndTheMouseSelect) {
    Window e = edit(border | EditStyle::AutoHScroll, "abcdef");
    key(Key::Home);
    key(Key::Right, Mod::Shift);
    key(Key::Right, Mod::Shift);
    EditSelection s = editSel(e);
    EXPECT_EQ(s.start, 0);
    EXPECT_EQ(s.end, 2);
    // The anchor is still at 0 from the earlier Shift+Right presses, so the selection grows from
    // 0..2 to 0..6.
    key(Key::End, Mod::Shift | Mod::Control);
    EXPECT_EQ(editSel(e).end, 6);
    type("X"); // typing replaces the selection
    EXPECT_EQ(editText(e), "X");

    setEditText(e, "wide text here");
    // Press at the left end of the text and drag to the right edge of the field: all selected.
    press(e, {3, 12});
    moveTo(e, {118, 12});
    release(e, {118, 12});
    s = editSel(e);
    EXPECT_EQ(s.start, 0);
    EXPECT_EQ(s.end, 14);
    // The button press captures the mouse for the drag, and the release has to give it back.
    EXPECT_EQ(captureWindow(), Window{});
    // Shift+click extends from the anchor.
    click(e, {3, 12});
    // Without the pause the next press would follow the click closely enough to count as a double
    // click.
    wait(600);
    // Injected directly, in screen coordinates, because the press has to carry the Shift modifier.
    hb->injectButton(screen(e, {118, 12}), 1, true, Mod::Shift);
    hb->injectButton(screen(e, {118, 12}), 1, false, Mod::Shift);
    processPendingEvents();
    EXPECT_EQ(editSel(e).end - editSel(e).start, 14);
}

TEST_F(EditTest, DoubleClickSelectsAWord) {
    Window e = edit(border | EditStyle::AutoHScroll, "wwwwwwwwww next");
    click(e, {20, 12});
    // The first click places the caret and selects nothing; the second one, at the same point and
    // without a pause, selects the word.
    EXPECT_FALSE(editSel(e).end > editSel(e).start);
    click(e, {20, 12});
    EditSelection s = editSel(e);
    EXPECT_EQ(s.start, 0);
    // The ten w's alone: the space after the word is left out.
    EXPECT_EQ(s.end, 10);
    // A second click after the pause is a single click again.
    wait(600);
    click(e, {20, 12});
    EXPECT_EQ(editSel(e).start, editSel(e).end);
}

TEST_F(EditTest, ClipboardCutCopyPaste) {
    Window e = edit(border | EditStyle::AutoHScroll, "alpha beta");
    setEditSel(e, 0, 5);
    // Control with a letter arrives as the letter's place in the alphabet: C is 3, V is 22, X is
    // 24.
    key(3); // Ctrl+C
    std::string clip;
    ASSERT_EQ(clipboardGetText(clip), 1);
    EXPECT_EQ(clip, "alpha");
    // An end of -1 means the end of the text, so this selects " beta".
    setEditSel(e, 5, -1);
    key(24); // Ctrl+X
    EXPECT_EQ(editText(e), "alpha");
    clipboardGetText(clip);
    EXPECT_EQ(clip, " beta");
    setEditSel(e, 0, 0);
    key(22); // Ctrl+V
    EXPECT_EQ(editText(e), " betaalpha");
    // The first paste left the caret at 5, behind the inserted " beta", so the second copy goes in
    // there, before "alpha".
    key(Key::Insert, Mod::Shift);
    EXPECT_EQ(editText(e), " beta betaalpha");
    // A paste of several lines into a single-line field keeps the first line.
    clipboardSetText("first\nsecond");
    setEditSel(e, 0, -1);
    EXPECT_EQ(sendMessage(e, EditMsg::Paste), 1);
    EXPECT_EQ(editText(e), "first");
    // Nothing selected: nothing to copy or cut.
    setEditSel(e, -1, 2);
    EXPECT_EQ(sendMessage(e, EditMsg::Copy), 0);
    EXPECT_EQ(sendMessage(e, EditMsg::Cut), 0);
}

TEST_F(EditTest, TheLimitCutsWhatIsTypedOrPasted) {
    Window e = edit(border | EditStyle::AutoHScroll);
    sendMessage(e, EditMsg::LimitText, 4);
    type("abcdef");
    EXPECT_EQ(editText(e), "abcd");
    // "e" and "f" are each refused, with one notification apiece.
    EXPECT_EQ(codes(EditNotify::MaxText), 2);
    clipboardSetText("xyz");
    // Replacing "b" leaves three characters under a limit of 4, so there is room for just the "x"
    // of "xyz". The cut paste adds one more notification.
    setEditSel(e, 1, 2);
    key(22);
    EXPECT_EQ(editText(e), "axcd");
    EXPECT_EQ(codes(EditNotify::MaxText), 3);
}

TEST_F(EditTest, PasswordShowsStarsAndNeverCopies) {
    Window e = edit(border | EditStyle::Password | EditStyle::AutoHScroll);
    type("secret");
    EXPECT_EQ(editText(e), "secret");
    // A known text on the clipboard makes a copy or cut that got through visible.
    clipboardSetText("before");
    setEditSel(e, 0, -1);
    key(3);
    key(24);
    std::string clip;
    clipboardGetText(clip);
    EXPECT_EQ(clip, "before");
    EXPECT_EQ(editText(e), "secret");
    // The stars: the same text in a plain field paints differently.
    Window plain = make(ControlClass::Edit, "secret", border, Rect::fromSize(10, 50, 120, 24));
    // Clears the selection so that its highlight is not counted as ink below.
    setEditSel(e, -1, 0);
    setFocus(plain);
    processPendingEvents();
    Rect text{4, 4, 60, 20};
    // Ink is taken as every pixel that is not the window colour, hence the area minus the
    // background count.
    int area = text.width() * text.height();
    int inkPassword = area - count(e, text, sys(SysColor::Window));
    int inkPlain = area - count(plain, text, sys(SysColor::Window));
    // Guards the comparison after it: a field that painted nothing would also differ from the
    // plain one.
    EXPECT_GT(inkPassword, 0);
    EXPECT_NE(inkPassword, inkPlain);
}

TEST_F(EditTest, ReadOnlyRefusesChangesButSelectsAndCopies) {
    Window e = edit(border | EditStyle::ReadOnly, "fixed");
    type("x");
    key(Key::Backspace);
    key(22);
    EXPECT_EQ(editText(e), "fixed");
    EXPECT_EQ(codes(EditNotify::Change), 0);
    EXPECT_GT(hb->beeps(), 0);
    key(1); // Ctrl+A
    key(3);
    std::string clip;
    clipboardGetText(clip);
    EXPECT_EQ(clip, "fixed");
    // The face colour marks it as not for typing.
    EXPECT_EQ(pixel(e, 100, 12), sys(SysColor::ButtonFace));
    // Ctrl+A's selection is still in place, so once the field is writable the "!" replaces all of
    // "fixed".
    sendMessage(e, EditMsg::SetReadOnly, 0);
    type("!");
    EXPECT_EQ(editText(e), "!");
    EXPECT_EQ(pixel(e, 100, 12), sys(SysColor::Window));
}

TEST_F(EditTest, FocusNotificationsAndTheCaret) {
    // Built with make() because edit() would set the focus and then clear the very notification
    // this test counts. The second field has id 8 so that its own messages stay out of codes().
    Window e = make(ControlClass::Edit, "abc", border, Rect::fromSize(10, 10, 120, 24), 7);
    Window other = make(ControlClass::Edit, "", border, Rect::fromSize(10, 50, 120, 24), 8);
    wintest::log().clear();
    setFocus(e);
    processPendingEvents();
    EXPECT_EQ(codes(EditNotify::SetFocus), 1);
    EXPECT_EQ(caretOwner(), e);
    EXPECT_TRUE(caretVisible());
    Point start = caretPos();
    key(Key::End);
    EXPECT_GT(caretPos().x, start.x);
    setFocus(other);
    processPendingEvents();
    EXPECT_EQ(codes(EditNotify::KillFocus), 1);
    EXPECT_EQ(caretOwner(), other);
    // The dialog's Tab into a field selects all of it.
    EXPECT_NE(sendMessage(e, DlgMsg::GetDlgCode) & DlgCode::HasSetSel, 0);
    sendMessage(e, DlgMsg::SelectAll);
    EXPECT_EQ(editSel(e).end, 3);
}

TEST_F(EditTest, AutoScrollFollowsTheCaretAndWithoutItTypingStops) {
    Window e = edit(border | EditStyle::AutoHScroll, "", 60);
    type("a long line of text that does not fit");
    EXPECT_EQ(editText(e), "a long line of text that does not fit");
    EXPECT_GT(sendMessage(e, EditMsg::GetScroll), 0);
    EXPECT_GT(codes(EditNotify::HScroll), 0);
    EXPECT_LT(caretPos().x, 60);
    key(Key::Home);
    EXPECT_EQ(sendMessage(e, EditMsg::GetScroll), 0);

    // edit() clears the log, so the MaxText count below belongs to this field although both have
    // id 7.
    Window fixed = edit(border, "", 60);
    type("a long line of text that does not fit");
    std::string t = editText(fixed);
    EXPECT_FALSE(t.empty());
    // The typed line has 37 characters. How many fit in 60 pixels depends on the font, so the
    // bound is loose.
    EXPECT_LT(t.size(), 20u);
    EXPECT_GT(codes(EditNotify::MaxText), 0);
    EXPECT_EQ(sendMessage(fixed, EditMsg::GetScroll), 0);
}

TEST_F(EditTest, ATitleSetFromOutsideBecomesTheText) {
    Window e = edit(border | EditStyle::AutoHScroll, "old");
    setTitle(e, "new one\r\nsecond");
    EXPECT_EQ(editText(e), "new one");
    // The title is brought back in line with the shortened text, not left as it was set.
    EXPECT_EQ(titleOf(e), "new one");
}

TEST_F(EditTest, MultiLineReadOnlyTextShowsEveryLine) {
    Window e = make(ControlClass::Edit, "first\r\nsecond\r\nthird",
                    EditStyle::MultiLine | EditStyle::ReadOnly, Rect::fromSize(10, 10, 150, 60));
    EXPECT_EQ(editText(e), "first\r\nsecond\r\nthird");
    // Each line has ink in its own band.
    Surface scratch(1, 1);
    Dc measure(scratch);
    measure.setFont(defaultControlFont());
    int h = measure.fontMetrics().height;
    for (int line = 0; line < 3; ++line)
        EXPECT_GT(
            count(e, {2, 1 + line * h + 2, 60, 1 + line * h + h - 2}, sys(SysColor::WindowText)), 0)
            << line;
    // Down moves to the next line at the same place.
    setFocus(e);
    processPendingEvents();
    // The lines start at offsets 0, 7 and 15, counting each CR LF as two. From column 2, Down
    // should land near 9; the range 8 to 10 allows for letters of different widths.
    setEditSel(e, 0, 2);
    key(Key::Down);
    EXPECT_GE(editSel(e).caret, 8);
    EXPECT_LE(editSel(e).caret, 10);
    key(Key::Down);
    EXPECT_GE(editSel(e).caret, 15);
    key(Key::Up, Mod::Shift);
    EXPECT_LE(editSel(e).start, 13); // the selection holds the CR LF between the lines
    EXPECT_GE(editSel(e).end, 15);
}

TEST_F(EditTest, AlignmentPlacesTheText) {
    Window left = make(ControlClass::Edit, "42", border, Rect::fromSize(10, 10, 120, 24));
    Window right = make(ControlClass::Edit, "42", border | EditStyle::Right | EditStyle::MultiLine,
                        Rect::fromSize(10, 40, 120, 24));
    Window centre =
        make(ControlClass::Edit, "42", border | EditStyle::Center, Rect::fromSize(10, 70, 120, 24));
    Color ink = sys(SysColor::WindowText);
    // Left, middle and right parts of the field, with 2 pixels left out all round so the edge is
    // not counted as ink.
    Rect l{2, 2, 40, 22}, m{40, 2, 80, 22}, r{80, 2, 118, 22};
    EXPECT_GT(count(left, l, ink), 0);
    EXPECT_EQ(count(left, r, ink), 0);
    EXPECT_GT(count(right, r, ink), 0);
    EXPECT_EQ(count(right, l, ink), 0);
    EXPECT_GT(count(centre, m, ink), 0);
    // Counts cannot be negative, so a sum of 0 means both sides are empty.
    EXPECT_EQ(count(centre, l, ink) + count(centre, r, ink), 0);
}

TEST_F(EditTest, LooksOfTheEdgeSelectionAndDisabledState) {
    Window e = edit(border | EditStyle::AutoHScroll, "select me");
    EXPECT_EQ(pixel(e, 0, 0), sys(SysColor::ButtonShadow));
    EXPECT_EQ(pixel(e, 1, 1), sys(SysColor::ButtonDarkShadow));
    EXPECT_EQ(pixel(e, 119, 23), sys(SysColor::ButtonHighlight));
    EXPECT_EQ(pixel(e, 60, 12), sys(SysColor::Window));
    Rect text{2, 2, 100, 22};
    // Checked before selecting, so the highlight found afterwards must come from the selection.
    EXPECT_EQ(count(e, text, sys(SysColor::Highlight)), 0);
    setEditSel(e, 0, -1);
    EXPECT_GT(count(e, text, sys(SysColor::Highlight)), 20);
    // Without the focus the selection hides.
    Window other = make(ControlClass::Edit, "", border, Rect::fromSize(10, 50, 120, 24));
    setFocus(other);
    processPendingEvents();
    EXPECT_EQ(count(e, text, sys(SysColor::Highlight)), 0);
    enableWindow(e, false);
    processPendingEvents();
    EXPECT_EQ(pixel(e, 110, 12), sys(SysColor::ButtonFace));
    EXPECT_EQ(count(e, text, sys(SysColor::WindowText)), 0);
    EXPECT_GT(count(e, text, sys(SysColor::GrayText)), 0);
}

} // namespace
