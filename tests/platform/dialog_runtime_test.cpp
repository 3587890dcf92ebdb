// Dialogs made from templates: the init message and its focus rule, Tab and arrow navigation,
// Enter, Esc and mnemonics, modal loops with their disabled owner, the caption's close box and
// dragging, child dialogs of a frame, and the messages controls send their dialog.
#include "WindowFixture.h"

#include "platform/dialog/Dialog.h"

#include <map>
#include <set>

namespace {

using namespace plat;
using wintest::WindowTest;

// A control of the test's own, whose kind (the low bits of its template style) says what it
// answers to GetDlgCode: enough of a button, a radio button, a label and an edit field for the
// dialog to steer.
enum Kind : std::uint32_t { Edit = 0, DefPush = 1, Push = 2, Radio = 4, Label = 5, AllKeys = 6 };

std::set<std::uint32_t> checked;
std::map<std::uint32_t, int> selectAlls;
std::map<std::uint32_t, int> clicks;
std::map<std::uint32_t, std::string> fonts;

unsigned codeOf(Window w) {
    switch (controlStyleOf(w) & 0xF) {
    case DefPush:
        return DlgCode::Button | DlgCode::DefPushButton;
    case Push:
        return DlgCode::Button | DlgCode::UndefPushButton;
    case Radio:
        return DlgCode::Button | DlgCode::RadioButton;
    case Label:
        return DlgCode::Static;
    case AllKeys:
        return DlgCode::WantAllKeys;
    default:
        return DlgCode::WantChars | DlgCode::HasSetSel | DlgCode::WantArrows;
    }
}

long testControlProc(const Message& m) {
    Window w = m.window;
    switch (m.id) {
    case DlgMsg::GetDlgCode:
        return long(codeOf(w));
    case DlgMsg::SetDefaultLook:
        setControlStyle(w, (controlStyleOf(w) & ~0xFu) | (m.a ? DefPush : Push));
        return 0;
    case DlgMsg::QueryChecked:
        return checked.count(w.id) ? 1 : 0;
    case Msg::Platform + 0x40: // the controls' SetFont
        fonts[w.id] = static_cast<const FontSpec*>(m.data)->face + " " +
                      std::to_string(static_cast<const FontSpec*>(m.data)->size);
        return 0;
    case DlgMsg::SelectAll:
        ++selectAlls[w.id];
        return 0;
    case DlgMsg::Click:
        ++clicks[w.id];
        if ((controlStyleOf(w) & 0xF) == Radio) {
            for (Window s : childrenOf(parentOf(w)))
                if ((controlStyleOf(s) & 0xF) == Radio) checked.erase(s.id);
            checked.insert(w.id);
        }
        sendMessage(Message{.window = parentOf(w),
                            .id = Msg::Command,
                            .a = idOf(w),
                            .b = notifyClicked,
                            .other = w});
        return 0;
    default:
        return defaultProc(m);
    }
}

constexpr std::uint32_t shownChild = WinStyle::Child | WinStyle::Visible;
constexpr std::uint32_t tab = shownChild | WinStyle::TabStop;
constexpr std::uint32_t group = WinStyle::Group;

DialogItem item(std::uint32_t style, int id, int x, int y, std::string title = "") {
    return {style, 0, x, y, 40, 12, id, "TestCtl", std::move(title), {}};
}

DialogTemplate makeTemplate(const std::vector<DialogItem>& items, std::uint32_t style) {
    DialogHeader h;
    h.style = style;
    h.x = 10;
    h.y = 10;
    h.cx = 200;
    h.cy = 120;
    h.title = "Test dialog";
    DialogTemplate t(h);
    for (auto& it : items)
        t.addItem(it);
    return t;
}

// The styles the library's dialogs have: popup, visible, caption and font, and the modal frame.
constexpr std::uint32_t modeless = 0x90C00040u;
constexpr std::uint32_t modal = 0x90C000C0u;

struct Heard {
    std::vector<long> commands;
    std::vector<Message> others;
};

class DialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        registerClass({"TestCtl", testControlProc, Cursor::Arrow, 0xFFFFFF});
        checked.clear();
        selectAlls.clear();
        clicks.clear();
        fonts.clear();
        heard = {};
    }
    // A procedure that records commands and the dialog messages it is sent.
    DialogProc recorder(long initResult = 1) {
        return [this, initResult](const Message& m) -> long {
            if (m.id == Msg::Command) {
                heard.commands.push_back(m.a);
                return 1;
            }
            if (m.id == DlgMsg::InitDialog) return initResult;
            if (m.id >= DlgMsg::InitDialog && m.id <= DlgMsg::VScroll) heard.others.push_back(m);
            return 0;
        };
    }
    Window open(const std::vector<DialogItem>& items, std::uint32_t style = modeless) {
        DialogTemplate t = makeTemplate(items, style);
        Window d = createDialog(t.bytes(), {}, recorder());
        processPendingEvents();
        return d;
    }
    void key(unsigned code, unsigned mods = 0) {
        hb->injectKey(code, mods);
        processPendingEvents();
    }
    Heard heard;
};

TEST_F(DialogTest, InitGivesTheFocusToTheFirstTabStopUnlessTheProcedureSetsIt) {
    std::vector<DialogItem> items = {item(shownChild | Label, 10, 2, 2, "&Name"),
                                     item(tab | WinStyle::Disabled, 11, 2, 16),
                                     item(tab, 12, 2, 30), item(tab | Push, 13, 2, 44)};
    DialogTemplate t = makeTemplate(items, modeless);
    Message init;
    int marker = 7;
    Window d = createDialog(
        t.bytes(), {},
        [&](const Message& m) -> long {
            if (m.id == DlgMsg::InitDialog) init = m;
            return m.id == DlgMsg::InitDialog ? 1 : 0;
        },
        &marker);
    ASSERT_TRUE(d);
    EXPECT_EQ(init.other, dialogItem(d, 12));
    EXPECT_EQ(init.data, &marker);
    EXPECT_EQ(dialogParam(d), &marker);
    EXPECT_EQ(focusWindow(), dialogItem(d, 12));
    EXPECT_EQ(selectAlls[dialogItem(d, 12).id], 1);
    // The controls stand where the template put them, in the dialog's units.
    DialogUnits u = dialogUnits(d);
    EXPECT_EQ(windowRect(dialogItem(d, 13)),
              Rect::fromSize(unitsToPixelsX(u, 2), unitsToPixelsY(u, 44), unitsToPixelsX(u, 40),
                             unitsToPixelsY(u, 12)));
    EXPECT_EQ(clientRect(d).width(), unitsToPixelsX(u, 200));
    EXPECT_FALSE(isEnabled(dialogItem(d, 11)));
    EXPECT_TRUE(fonts.empty()) << "the standard font needs no telling";
    destroyWindow(d);

    // A procedure that answers 0 has set the focus itself, and keeps it.
    Window d2 = createDialog(t.bytes(), {}, [](const Message& m) -> long {
        if (m.id != DlgMsg::InitDialog) return 0;
        setFocus(dialogItem(m.window, 13));
        return 0;
    });
    EXPECT_EQ(focusWindow(), dialogItem(d2, 13));
}

TEST_F(DialogTest, TabAndShiftTabVisitEnabledShownTabStopsInOrderAndWrap) {
    Window d = open({item(tab, 1, 2, 2), item(tab | WinStyle::Disabled, 2, 2, 16),
                     item(tab, 3, 2, 30), item(WinStyle::Child | WinStyle::TabStop, 4, 2, 44),
                     item(shownChild, 5, 2, 58), item(tab | Push, 6, 2, 72)});
    ASSERT_TRUE(d);
    auto at = [&] { return idOf(focusWindow()); };
    EXPECT_EQ(at(), 1);
    std::vector<int> forward;
    for (int i = 0; i < 4; ++i) {
        key(Key::Tab);
        forward.push_back(at());
    }
    EXPECT_EQ(forward, (std::vector<int>{3, 6, 1, 3}));
    key(Key::ShiftTab);
    EXPECT_EQ(at(), 1);
    key(Key::Tab, Mod::Shift);
    EXPECT_EQ(at(), 6);
    // Tab into an edit field selects its text each time.
    EXPECT_EQ(selectAlls[dialogItem(d, 3).id], 2);
    // A control that wants every key keeps Tab.
    Window d2 = open({item(tab | AllKeys, 1, 2, 2), item(tab, 2, 2, 16)});
    key(Key::Tab);
    EXPECT_EQ(focusWindow(), dialogItem(d2, 1));
}

TEST_F(DialogTest, ArrowsMoveWithinAGroupAndTabEntersARadioGroupAtTheCheckedButton) {
    Window d = open({item(tab | group | Radio, 1, 2, 2), item(shownChild | Radio, 2, 2, 16),
                     item(shownChild | Radio | WinStyle::Disabled, 3, 2, 30),
                     item(shownChild | Radio, 4, 2, 44), item(tab | group | Push, 5, 2, 60)});
    auto at = [&] { return idOf(focusWindow()); };
    ASSERT_EQ(at(), 1);
    key(Key::Down);
    EXPECT_EQ(at(), 2);
    EXPECT_TRUE(checked.count(dialogItem(d, 2).id));
    EXPECT_EQ(heard.commands, (std::vector<long>{2}));
    key(Key::Right); // the disabled one is passed over
    EXPECT_EQ(at(), 4);
    key(Key::Down); // and the group wraps without leaving it
    EXPECT_EQ(at(), 1);
    key(Key::Up);
    EXPECT_EQ(at(), 4);
    key(Key::Left);
    EXPECT_EQ(at(), 2);
    key(Key::Tab);
    EXPECT_EQ(at(), 5);
    key(Key::Down); // a group of one: the focus stays
    EXPECT_EQ(at(), 5);
    key(Key::Tab);
    EXPECT_EQ(at(), 2) << "the checked radio button, not the group's first";
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscSendsCancel) {
    Window d =
        open({item(tab, 1, 2, 2), item(tab | Push, 20, 2, 16), item(tab | DefPush, 21, 2, 30)});
    EXPECT_EQ(defaultId(d), 21);
    key(Key::Enter);
    key(Key::KeypadEnter);
    key(Key::Esc);
    EXPECT_EQ(heard.commands, (std::vector<long>{21, 21, DlgId::Cancel}));
    // On a push button Enter is that button's, and the button takes the default look.
    key(Key::Tab);
    ASSERT_EQ(idOf(focusWindow()), 20);
    EXPECT_EQ(controlStyleOf(dialogItem(d, 20)) & 0xF, DefPush);
    EXPECT_EQ(controlStyleOf(dialogItem(d, 21)) & 0xF, Push);
    heard.commands.clear();
    key(Key::Enter);
    EXPECT_EQ(heard.commands, (std::vector<long>{20}));
    // Back in the edit field, the default button has its look again.
    key(Key::Tab);
    key(Key::Tab);
    EXPECT_EQ(controlStyleOf(dialogItem(d, 21)) & 0xF, DefPush);
    EXPECT_EQ(controlStyleOf(dialogItem(d, 20)) & 0xF, Push);
    // A disabled default button ignores Enter.
    enableWindow(dialogItem(d, 21), false);
    heard.commands.clear();
    key(Key::Enter);
    EXPECT_TRUE(heard.commands.empty());
    EXPECT_EQ(hb->beeps(), 1);
    // Without a default button Enter sends Ok.
    open({item(tab, 1, 2, 2)});
    heard.commands.clear();
    key(Key::Enter);
    EXPECT_EQ(heard.commands, (std::vector<long>{DlgId::Ok}));
}

TEST_F(DialogTest, AltAndAMnemonicReachTheControlOrTheOneAfterItsLabel) {
    Window d =
        open({item(tab, 1, 2, 2), item(shownChild | Label, 2, 2, 16, "&Name"), item(tab, 3, 50, 16),
              item(tab | Push, 4, 2, 30, "&Apply"), item(tab | Push, 5, 2, 44, "Save && &quit")});
    key('n', Mod::Alt);
    EXPECT_EQ(focusWindow(), dialogItem(d, 3));
    key('A', Mod::Alt);
    EXPECT_EQ(focusWindow(), dialogItem(d, 4));
    EXPECT_EQ(clicks[dialogItem(d, 4).id], 1);
    EXPECT_EQ(heard.commands, (std::vector<long>{4}));
    // On a button a plain letter is a mnemonic too; in an edit field it is typed text.
    key('q');
    EXPECT_EQ(clicks[dialogItem(d, 5).id], 1);
    setFocus(dialogItem(d, 1));
    key('a');
    EXPECT_EQ(clicks[dialogItem(d, 4).id], 1);
    // "&&" is no mnemonic, and a letter no title has is left to others.
    key('z', Mod::Alt);
    EXPECT_EQ(focusWindow(), dialogItem(d, 1));
}

TEST_F(DialogTest, AModalDialogDisablesItsOwnerUntilItEndsWithItsResult) {
    Window owner = top(Rect::fromSize(50, 50, 500, 400));
    setActiveWindow(owner);
    DialogTemplate t = makeTemplate({item(tab, 1, 2, 2), item(tab | DefPush, 30, 2, 16)}, modal);
    Window dialog;
    bool ownerDisabled = false, dialogActive = false, placedRight = false;
    int idles = 0;
    hb->setIdleHandler([&] {
        if (++idles > 1) return false;
        ownerDisabled = !isEnabled(owner);
        dialogActive = activeWindow() == dialog;
        DialogUnits u = dialogUnits(dialog);
        Point origin = clientToScreen(owner, {0, 0});
        placedRight = windowRect(dialog).left == origin.x + unitsToPixelsX(u, 10) &&
                      windowRect(dialog).top == origin.y + unitsToPixelsY(u, 10);
        // A click on the owner while the dialog runs goes nowhere.
        hb->injectClick({300, 300});
        hb->injectKey(Key::Enter);
        return true;
    });
    int result = dialogBox(t.bytes(), owner, [&](const Message& m) -> long {
        if (m.id == DlgMsg::InitDialog) dialog = m.window;
        if (m.id == Msg::Command) endDialog(m.window, int(m.a) + 1000);
        return m.id == Msg::Command ? 1 : (m.id == DlgMsg::InitDialog ? 1 : 0);
    });
    EXPECT_EQ(result, 1030);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(dialogActive);
    EXPECT_FALSE(isWindow(dialog));
    EXPECT_TRUE(isEnabled(owner));
    EXPECT_EQ(activeWindow(), owner);
    EXPECT_EQ(wintest::log().count(Msg::ButtonDown, owner), 0);
    // The dialog stood at its template position from the owner's client area.
    EXPECT_TRUE(placedRight);
    hb->setIdleHandler({});
    // Ending in InitDialog gives the result without a loop.
    EXPECT_EQ(dialogBox(t.bytes(), owner,
                        [](const Message& m) -> long {
                            if (m.id == DlgMsg::InitDialog) endDialog(m.window, 5);
                            return 0;
                        }),
              5);
    // A dialog destroyed instead of ended gives -1, and its owner comes back all the same.
    idles = 0;
    hb->setIdleHandler([&] {
        hb->injectKey(Key::Enter);
        return ++idles == 1;
    });
    EXPECT_EQ(dialogBox(t.bytes(), owner,
                        [](const Message& m) -> long {
                            if (m.id == Msg::Command) destroyWindow(m.window);
                            return m.id == Msg::Command ? 1 : 0;
                        }),
              -1);
    EXPECT_TRUE(isEnabled(owner));
    hb->setIdleHandler({});
    // Nothing can ever end a loop without input: refused instead of hanging.
    EXPECT_EQ(dialogBox(t.bytes(), owner, recorder()), -1);
    EXPECT_TRUE(isEnabled(owner));
}

TEST_F(DialogTest, AModalDialogOpenedFromAModalDialogReturnsToIt) {
    Window owner = top(Rect::fromSize(50, 50, 500, 400));
    DialogTemplate t = makeTemplate({item(tab | DefPush, 30, 2, 2)}, modal);
    std::vector<std::string> steps;
    Window outer;
    int idle = 0;
    hb->setIdleHandler([&] {
        ++idle;
        if (idle == 1 || idle == 3) hb->injectKey(Key::Enter); // opens the inner, ends the outer
        if (idle == 2) hb->injectKey(Key::Esc);                // ends the inner
        return idle <= 3;
    });
    int result = dialogBox(t.bytes(), owner, [&](const Message& m) -> long {
        if (m.id == DlgMsg::InitDialog) outer = m.window;
        if (m.id != Msg::Command) return 0;
        if (steps.empty()) {
            steps.push_back("inner opens");
            int inner = dialogBox(t.bytes(), m.window, [&](const Message& n) -> long {
                if (n.id == Msg::Command) endDialog(n.window, int(n.a));
                return 0;
            });
            steps.push_back("inner " + std::to_string(inner));
            steps.push_back(isEnabled(outer) && activeWindow() == outer ? "outer back" : "lost");
        } else {
            endDialog(m.window, 77);
        }
        return 1;
    });
    EXPECT_EQ(result, 77);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner opens", "inner 2", "outer back"}));
    EXPECT_TRUE(isEnabled(owner));
}

TEST_F(DialogTest, TheCloseBoxAndTheWindowManagersCloseSendCancelAndTheCaptionDrags) {
    Window d = open({item(tab, 1, 2, 2)});
    ASSERT_TRUE(d);
    Rect before = windowRect(d);
    Rect inner = clientRectIn(d);
    // The caption: above the client area, inside the frame.
    Point grab{before.left + 30, before.top + inner.top / 2 + 1};
    hb->injectButton(grab, 1, true);
    hb->injectMove({grab.x + 30, grab.y + 20});
    hb->injectButton({grab.x + 30, grab.y + 20}, 1, false);
    processPendingEvents();
    EXPECT_EQ(windowRect(d), before.offset(30, 20));
    EXPECT_TRUE(heard.commands.empty());
    // The close box at the caption's right end.
    Rect now = windowRect(d);
    Point box{now.right - inner.left - 10, now.top + inner.top / 2 + 1};
    hb->injectClick(box);
    processPendingEvents();
    EXPECT_EQ(heard.commands, (std::vector<long>{DlgId::Cancel}));
    // Pressing the box and letting go elsewhere does nothing.
    hb->injectButton(box, 1, true);
    hb->injectButton({box.x - 60, box.y + 40}, 1, false);
    hb->injectClose(d);
    processPendingEvents();
    EXPECT_EQ(heard.commands, (std::vector<long>{DlgId::Cancel, DlgId::Cancel}));
    EXPECT_TRUE(isWindow(d)) << "the dialog goes only when its procedure ends it";
    EXPECT_EQ(endDialog(d, 0), 1);
    EXPECT_FALSE(isWindow(d));
    EXPECT_EQ(endDialog(d, 0), 0);

    // Where the display decorates dialogs, they draw no frame of their own.
    setDialogsDrawOwnFrames(false);
    Window bare = open({item(tab, 1, 2, 2)});
    setDialogsDrawOwnFrames(true);
    EXPECT_EQ(clientRectIn(bare), clientRect(bare));
    EXPECT_EQ(windowRect(bare).width(), unitsToPixelsX(dialogUnits(bare), 200));
}

TEST_F(DialogTest, AChildDialogOfAFrameIsOneOfItsChildrenWithItsOwnNavigation) {
    Window frame = top(Rect::fromSize(0, 0, 600, 400));
    Window other = child(frame, Rect::fromSize(0, 200, 100, 100));
    DialogHeader h;
    h.style = WinStyle::Child | WinStyle::Visible | DlgStyle::SetFont;
    h.pointSize = 10;
    h.face = "Arial";
    h.x = 4;
    h.y = 8;
    h.cx = 300;
    h.cy = 16;
    DialogTemplate t(h);
    t.addItem(item(tab | Push, 1, 2, 2));
    t.addItem(item(tab | Push, 2, 50, 2));
    Window bar = createDialog(t.bytes(), frame, recorder());
    ASSERT_TRUE(bar);
    EXPECT_EQ(parentOf(bar), frame);
    EXPECT_EQ(clientRectIn(bar).top, 0) << "a child dialog has no frame";
    DialogUnits u = dialogUnits(bar);
    EXPECT_EQ(windowRect(bar), Rect::fromSize(unitsToPixelsX(u, 4), unitsToPixelsY(u, 8),
                                              unitsToPixelsX(u, 300), unitsToPixelsY(u, 16)));
    EXPECT_EQ(dialogOf(dialogItem(bar, 2)), bar);
    // The controls were told the dialog's own font.
    EXPECT_EQ(fonts[dialogItem(bar, 1).id], "Arial 10");
    EXPECT_EQ(dialogUnits(bar).baseY, dialogUnitsOf(FontSpec{.face = "Arial", .size = 10}).baseY);
    setActiveWindow(frame);
    setFocus(dialogItem(bar, 1));
    key(Key::Tab);
    EXPECT_EQ(focusWindow(), dialogItem(bar, 2));
    // Keys of the frame's other windows are theirs.
    setFocus(other);
    wintest::log().clear();
    key(Key::Tab);
    EXPECT_EQ(focusWindow(), other);
    EXPECT_EQ(wintest::log().count(Msg::Char, other), 1);
}

TEST_F(DialogTest, BrokenTemplatesUnknownClassesAndGoneOwnersAreRefused) {
    std::vector<std::uint8_t> junk = {1, 2, 3};
    EXPECT_EQ(dialogBox(junk, {}, recorder()), -1);
    EXPECT_FALSE(createDialog(junk, {}, recorder()));
    DialogTemplate t =
        makeTemplate({{shownChild, 0, 2, 2, 10, 10, 1, "NoSuchClass", "", {}}}, modal);
    std::size_t before = topLevelWindows().size();
    EXPECT_EQ(dialogBox(t.bytes(), {}, recorder()), -1);
    EXPECT_FALSE(createDialog(t.bytes(), {}, recorder()));
    EXPECT_EQ(topLevelWindows().size(), before);
    Window gone = top(Rect::fromSize(0, 0, 10, 10));
    destroyWindow(gone);
    DialogTemplate ok = makeTemplate({item(tab, 1, 2, 2)}, modal);
    EXPECT_EQ(dialogBox(ok.bytes(), gone, recorder()), -1);
    // A child dialog needs a parent.
    DialogHeader h;
    h.style = WinStyle::Child | WinStyle::Visible;
    EXPECT_FALSE(createDialog(DialogTemplate(h).bytes(), {}, recorder()));
    EXPECT_FALSE(isDialog(gone));
    EXPECT_EQ(defaultId(gone), 0);
}

TEST_F(DialogTest, ControlsReachTheProcedureWithDrawingScrollingAndColours) {
    Window d = open({item(tab, 1, 2, 2), item(shownChild | Label, 2, 2, 16)});
    Window label = dialogItem(d, 2);
    // The default colours: button face behind, button text in front.
    ControlColors c = controlColorsFor(label, false);
    EXPECT_EQ(c.background, sysColor(SysColor::ButtonFace));
    EXPECT_EQ(c.text, sysColor(SysColor::ButtonText));
    EXPECT_EQ(heard.others.back().id, DlgMsg::ColorStatic);
    EXPECT_EQ(heard.others.back().other, label);
    DrawItemInfo draw{.controlId = 2, .control = label};
    sendMessage(Message{.window = d, .id = DlgMsg::DrawItem, .data = &draw});
    sendMessage(Message{
        .window = d, .id = DlgMsg::HScroll, .a = ScrollCode::ThumbTrack, .b = 40, .other = label});
    ASSERT_EQ(heard.others.size(), 3u);
    EXPECT_EQ(heard.others[1].data, &draw);
    EXPECT_EQ(heard.others[2].a, ScrollCode::ThumbTrack);
    EXPECT_EQ(heard.others[2].b, 40);
    // A procedure may colour a label.
    DialogTemplate t = makeTemplate({item(shownChild | Label, 2, 2, 16)}, modeless);
    Window d2 = createDialog(t.bytes(), {}, [](const Message& m) -> long {
        if (m.id != DlgMsg::ColorStatic) return 0;
        static_cast<ControlColors*>(m.data)->text = 0xFF0000;
        return 1;
    });
    EXPECT_EQ(controlColorsFor(dialogItem(d2, 2), false).text, 0xFF0000u);
    EXPECT_EQ(controlColorsFor(dialogItem(d2, 2), false).background,
              sysColor(SysColor::ButtonFace));
    // Texts of controls by id.
    EXPECT_EQ(setDialogItemText(d, 2, "Hello"), 1);
    EXPECT_EQ(dialogItemText(d, 2), "Hello");
    EXPECT_EQ(setDialogItemText(d, 99, "x"), 0);
    EXPECT_EQ(dialogItemText(d, 99), "");
}

} // namespace
