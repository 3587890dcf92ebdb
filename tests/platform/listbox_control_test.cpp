// The LISTBOX and COMBOBOX controls in a window: strings at an index, selection by keys and
// clicks, double clicks, the notify style, the scroll bar, the combo's pop-up list opening,
// choosing and closing, and the looks.
#include "platform/controls/ComboBox.h"
#include "tests/platform/controls_fixture.h"

namespace {

using namespace ctltest;

constexpr std::uint32_t boxed = WinStyle::Border | WinStyle::VScroll;

class ListTest : public ControlTest {
protected:
    Window list(std::uint32_t style, int count, int height = 100) {
        Window l = make(ControlClass::ListBox, "", style, Rect::fromSize(10, 10, 150, height), 5);
        for (int i = 0; i < count; ++i)
            listAddString(l, "item " + std::to_string(i));
        setFocus(l);
        processPendingEvents();
        wintest::log().clear();
        return l;
    }
    int rowHeight(Window l) { return int(sendMessage(l, ListBoxMsg::GetItemHeight)); }
    // The middle of a row shown (0 = the top row), in client coordinates.
    Point row(Window l, int r) { return {40, 2 + r * rowHeight(l) + rowHeight(l) / 2}; }
    int codes(long id, long code) {
        int n = 0;
        for (auto& [i, c] : commands())
            n += i == id && c == code ? 1 : 0;
        return n;
    }
};

TEST_F(ListTest, StringsGoInAtTheirIndex) {
    Window l = list(boxed, 0);
    EXPECT_EQ(listInsertString(l, -1, "c"), 0);
    EXPECT_EQ(listInsertString(l, 0, "a"), 0);
    EXPECT_EQ(listInsertString(l, 1, "b"), 1);
    EXPECT_EQ(listInsertString(l, 9, "x"), -1);
    ASSERT_EQ(listCount(l), 3);
    EXPECT_EQ(listText(l, 0) + listText(l, 1) + listText(l, 2), "abc");
    EXPECT_EQ(sendMessage(l, ListBoxMsg::GetText, 3), -1);
    EXPECT_EQ(listSetCurSel(l, 2), 2);
    EXPECT_EQ(listSetCurSel(l, 3), -1); // outside: nothing selected, refused
    EXPECT_EQ(listCurSel(l), -1);
    EXPECT_EQ(sendMessage(l, ListBoxMsg::DeleteString, 0), 2);
    EXPECT_EQ(sendMessage(l, ListBoxMsg::ResetContent), 1);
    EXPECT_EQ(listCount(l), 0);
    // A sorted list orders what AddString brings, ignoring case.
    Window sorted = list(ListBoxStyle::Sort, 0);
    for (const char* s : {"pear", "Apple", "fig"})
        listAddString(sorted, s);
    EXPECT_EQ(listText(sorted, 0) + listText(sorted, 1) + listText(sorted, 2), "Applefigpear");
    EXPECT_EQ(commands().size(), 0u); // the program's changes are not told
}

TEST_F(ListTest, KeysAndClicksSelectAndTellTheParent) {
    Window l = list(boxed | ListBoxStyle::Notify, 30);
    key(Key::Down);
    EXPECT_EQ(listCurSel(l), 0);
    key(Key::Down);
    key(Key::End);
    EXPECT_EQ(listCurSel(l), 29);
    EXPECT_GT(sendMessage(l, ListBoxMsg::GetTopIndex), 0);
    key(Key::Home);
    key(Key::PageDown);
    int rows = (100 - 4) / rowHeight(l);
    EXPECT_EQ(listCurSel(l), rows - 1);
    key('I'); // the next string starting with the letter
    EXPECT_EQ(listCurSel(l), rows);
    EXPECT_EQ(codes(5, ListBoxNotify::SelChange), 6);
    click(l, row(l, 2));
    EXPECT_EQ(listCurSel(l), int(sendMessage(l, ListBoxMsg::GetTopIndex)) + 2);
    EXPECT_EQ(codes(5, ListBoxNotify::SelChange), 7);
    // A click on the selected string changes nothing and says nothing.
    wait(600);
    click(l, row(l, 2));
    EXPECT_EQ(codes(5, ListBoxNotify::SelChange), 7);
    // A click below the last string selects nothing.
    Window few = list(ListBoxStyle::Notify, 2);
    click(few, {40, 90});
    EXPECT_EQ(listCurSel(few), -1);
}

TEST_F(ListTest, DoubleClickNeedsTwoQuickClicksOnOneString) {
    Window l = list(boxed | ListBoxStyle::Notify, 5);
    click(l, row(l, 1));
    click(l, row(l, 1));
    EXPECT_EQ(codes(5, ListBoxNotify::DoubleClick), 1);
    EXPECT_EQ(listCurSel(l), 1);
    wait(600);
    click(l, row(l, 1));
    wait(600);
    click(l, row(l, 1));
    click(l, row(l, 3)); // quick, but another string
    EXPECT_EQ(codes(5, ListBoxNotify::DoubleClick), 1);
    // Without the notify style the parent hears of neither, though the selection moves.
    Window quiet = list(boxed, 5);
    click(quiet, row(quiet, 1));
    click(quiet, row(quiet, 1));
    EXPECT_EQ(listCurSel(quiet), 1);
    EXPECT_EQ(codes(5, ListBoxNotify::DoubleClick) + codes(5, ListBoxNotify::SelChange), 0);
}

TEST_F(ListTest, DraggingMovesTheSelection) {
    Window l = list(boxed | ListBoxStyle::Notify, 5);
    press(l, row(l, 0));
    moveTo(l, row(l, 3));
    EXPECT_EQ(listCurSel(l), 3);
    release(l, row(l, 3));
    EXPECT_EQ(captureWindow(), Window{});
    moveTo(l, row(l, 1));
    EXPECT_EQ(listCurSel(l), 3);
}

TEST_F(ListTest, TheScrollBarScrollsByRowPageAndThumb) {
    Window l = list(boxed, 40);
    auto top = [&] { return int(sendMessage(l, ListBoxMsg::GetTopIndex)); };
    int barX = 150 - 2 - 8;
    click(l, {barX, 100 - 2 - 8}); // the down arrow
    EXPECT_EQ(top(), 1);
    click(l, {barX, 2 + 8}); // the up arrow
    EXPECT_EQ(top(), 0);
    click(l, {barX, 80}); // the track below the thumb
    int rows = (100 - 4) / rowHeight(l);
    EXPECT_EQ(top(), rows - 1);
    // Drag the thumb to the bottom of the track: the last page shows.
    sendMessage(l, ListBoxMsg::SetTopIndex, 0);
    press(l, {barX, 2 + 16 + 2});
    moveTo(l, {barX, 100});
    release(l, {barX, 100});
    EXPECT_EQ(top(), 40 - rows);
    // The wheel scrolls three rows a notch.
    sendMessage(l, ListBoxMsg::SetTopIndex, 10);
    hb->injectWheel(screen(l, row(l, 1)), 120);
    processPendingEvents();
    EXPECT_EQ(top(), 7);
    // A list whose strings all fit shows no bar.
    EXPECT_NE(pixel(l, barX, 50), sys(SysColor::Window));
    destroyWindow(l);
    Window few = list(boxed, 2);
    EXPECT_EQ(pixel(few, barX, 50), sys(SysColor::Window));
}

TEST_F(ListTest, LooksOfSelectionFocusAndDisabledState) {
    Window l = list(boxed, 5);
    listSetCurSel(l, 1);
    Point p = row(l, 1);
    EXPECT_EQ(pixel(l, 0, 0), sys(SysColor::ButtonShadow));
    EXPECT_EQ(pixel(l, p.x + 80, p.y), sys(SysColor::Highlight));
    EXPECT_EQ(pixel(l, p.x + 80, row(l, 2).y), sys(SysColor::Window));
    // The focus dots run along the top of the selected row.
    int y = 2 + rowHeight(l);
    int dots = 0;
    for (int x = 10; x < 100; ++x)
        dots += pixel(l, x, y) != sys(SysColor::Highlight) ? 1 : 0;
    EXPECT_GT(dots, 30);
    enableWindow(l, false);
    processPendingEvents();
    EXPECT_EQ(pixel(l, p.x + 80, p.y), sys(SysColor::Window));
    EXPECT_GT(count(l, {4, 4, 100, 90}, sys(SysColor::GrayText)), 0);
    EXPECT_EQ(count(l, {4, 4, 100, 90}, sys(SysColor::WindowText)), 0);
}

class ComboTest : public ListTest {
protected:
    Window combo(int count, std::uint32_t style = ComboBoxStyle::DropDownList) {
        Window c = make(ControlClass::ComboBox, "", WinStyle::VScroll | style,
                        Rect::fromSize(20, 20, 140, 120), 9);
        for (int i = 0; i < count; ++i)
            listAddString(c, "choice " + std::to_string(i));
        listSetCurSel(c, 0);
        setFocus(c);
        processPendingEvents();
        wintest::log().clear();
        return c;
    }
    std::vector<long> comboCodes() {
        std::vector<long> out;
        for (auto& [id, code] : commands())
            if (id == 9) out.push_back(code);
        return out;
    }
};

TEST_F(ComboTest, ClickOpensThePopUpAndAClickInItChooses) {
    Window c = combo(5);
    EXPECT_LT(windowRect(c).height(), 40); // the box, not the room for the list
    click(c, {70, 10});
    Window pop = comboDropList(c);
    ASSERT_TRUE(pop);
    EXPECT_EQ(sendMessage(c, ComboBoxMsg::GetDroppedState), 1);
    EXPECT_EQ(parentOf(pop), Window{});
    EXPECT_NE(styleOf(pop) & Style::Popup, 0u);
    EXPECT_EQ(windowRect(pop).top, clientToScreen(c, {0, windowRect(c).height()}).y);
    EXPECT_EQ(focusWindow(), c);
    EXPECT_EQ(comboCodes(), (std::vector<long>{ComboBoxNotify::DropDown}));
    wintest::log().clear();
    int h = rowHeight(pop);
    Point third{30, 1 + 2 * h + h / 2};
    moveTo(pop, third);
    EXPECT_EQ(listCurSel(pop), 2);
    EXPECT_EQ(listCurSel(c), 0); // only lit until chosen
    click(pop, third);
    EXPECT_FALSE(isWindow(pop));
    EXPECT_EQ(listCurSel(c), 2);
    EXPECT_EQ(comboCodes(), (std::vector<long>{ComboBoxNotify::SelEndOk, ComboBoxNotify::CloseUp,
                                               ComboBoxNotify::SelChange}));
    EXPECT_EQ(captureWindow(), Window{});
}

TEST_F(ComboTest, EscAndAClickOutsideCloseWithoutAChoice) {
    Window c = combo(5);
    click(c, {70, 10});
    key(Key::Down);
    key(Key::Down);
    EXPECT_EQ(listCurSel(comboDropList(c)), 2);
    key(Key::Esc);
    EXPECT_FALSE(comboDropList(c));
    EXPECT_EQ(listCurSel(c), 0);
    click(c, {70, 10});
    ASSERT_TRUE(comboDropList(c));
    wintest::log().clear();
    click(parent, {300, 200});
    EXPECT_FALSE(comboDropList(c));
    EXPECT_EQ(listCurSel(c), 0);
    EXPECT_EQ(comboCodes(),
              (std::vector<long>{ComboBoxNotify::SelEndCancel, ComboBoxNotify::CloseUp}));
    // Enter chooses what the keys lit.
    key(Key::F1 + 3);
    key(Key::Down);
    key(Key::Enter);
    EXPECT_FALSE(comboDropList(c));
    EXPECT_EQ(listCurSel(c), 1);
}

TEST_F(ComboTest, KeysInTheClosedBoxChangeTheSelection) {
    Window c = combo(4);
    key(Key::Down);
    key(Key::Down);
    EXPECT_EQ(listCurSel(c), 2);
    key(Key::Up);
    key('c'); // the next string starting with it, round from the selection
    EXPECT_EQ(listCurSel(c), 2);
    EXPECT_EQ(comboCodes(), (std::vector<long>(4, ComboBoxNotify::SelChange)));
    key(Key::End);
    key(Key::Down);
    EXPECT_EQ(listCurSel(c), 3);
    EXPECT_EQ(sendMessage(c, ComboBoxMsg::GetDroppedState), 0);
    // Losing the focus closes an open list.
    sendMessage(c, ComboBoxMsg::ShowDropDown, 1);
    ASSERT_TRUE(comboDropList(c));
    setFocus(parent);
    processPendingEvents();
    EXPECT_FALSE(comboDropList(c));
}

TEST_F(ComboTest, TheListHoldsAtMostTheRowsItsHeightAllows) {
    Window c = combo(30);
    sendMessage(c, ComboBoxMsg::ShowDropDown, 1);
    Window pop = comboDropList(c);
    ASSERT_TRUE(pop);
    int h = rowHeight(pop);
    EXPECT_LE(windowRect(pop).height(), 120);
    EXPECT_GE(windowRect(pop).height(), h * 2);
    // The selection is shown in the open list even far down.
    sendMessage(c, ComboBoxMsg::ShowDropDown, 0);
    listSetCurSel(c, 25);
    sendMessage(c, ComboBoxMsg::ShowDropDown, 1);
    pop = comboDropList(c);
    EXPECT_EQ(listCurSel(pop), 25);
    EXPECT_GT(sendMessage(pop, ListBoxMsg::GetTopIndex), 0);
    destroyWindow(c);
    EXPECT_FALSE(isWindow(pop));
}

TEST_F(ComboTest, LooksOfTheBoxFocusAndButton) {
    Window c = combo(3);
    Rect r = clientRect(c);
    EXPECT_EQ(pixel(c, 0, 0), sys(SysColor::ButtonShadow));
    // The focused closed box shows its string lit; the button is a raised face.
    EXPECT_GT(count(c, {4, 4, 60, r.bottom - 4}, sys(SysColor::Highlight)), 20);
    int bx = r.right - 2 - 8;
    EXPECT_EQ(pixel(c, bx - 5, 4), sys(SysColor::ButtonFace));
    EXPECT_GT(count(c, {bx - 4, 4, bx + 4, r.bottom - 4}, sys(SysColor::ButtonText)), 5);
    setFocus(parent);
    processPendingEvents();
    EXPECT_EQ(count(c, {4, 4, 60, r.bottom - 4}, sys(SysColor::Highlight)), 0);
    enableWindow(c, false);
    processPendingEvents();
    EXPECT_EQ(count(c, {4, 4, 100, r.bottom - 4}, sys(SysColor::WindowText)), 0);
    EXPECT_GT(count(c, {4, 4, 100, r.bottom - 4}, sys(SysColor::GrayText)), 0);
    // The open list has a thin dark frame.
    enableWindow(c, true);
    sendMessage(c, ComboBoxMsg::ShowDropDown, 1);
    Window pop = comboDropList(c);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pixel(pop, 0, 5), sys(SysColor::WindowFrame));
}

} // namespace
