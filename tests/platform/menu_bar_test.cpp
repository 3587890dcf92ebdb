// Menu bars and pop-up menus in the headless backend: opening with Alt+letter, F10 and clicks,
// the command id a choice sends, greyed items, the key labels, pop-ups, redraw on changes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/draw/Surface.h"
#include "platform/menu/MenuBar.h"
#include "platform/menu/MenuPaint.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

namespace {

using namespace plat;

// These are globals because the window procedure is a plain function without access to the
// fixture. SetUp empties them, so a test sees just its own messages.
std::vector<long> commands;
std::vector<long> initPopups;

// Records the message and still passes it on, so the default handling is not disturbed.
long frameProc(const Message& m) {
    if (m.id == Msg::Command) commands.push_back(m.a);
    if (m.id == MenuMsg::InitPopup) initPopups.push_back(m.a);
    return defaultProc(m);
}

// &File: &New 100, &Open... 101 (Ctrl+O), -, greyed &Save 103 (F2), &Recent > {&1 a.c 150}
// &Edit: &Undo 120 (checked)
class MenuBarTest : public ::testing::Test {
protected:
    // The menus are complete before the frame exists, and submenus are moved into their parent, so
    // the local pointers are empty afterwards. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override {
        registerClass({"TestMenuFrame", frameProc});
        commands.clear();
        initPopups.clear();
        auto file = std::make_unique<Menu>();
        file->appendItem("&New", 100);
        file->appendItem("&Open...\t^O", 101);
        file->appendSeparator();
        file->appendItem("&Save\tF2", 103, MenuFlag::Grayed);
        auto recent = std::make_unique<Menu>();
        recent->appendItem("&1 a.c", 150);
        file->appendSubMenu("&Recent", std::move(recent));
        bar.appendSubMenu("&File", std::move(file));
        auto edit = std::make_unique<Menu>();
        edit->appendItem("&Undo", 120, MenuFlag::Checked);
        bar.appendSubMenu("&Edit", std::move(edit));

        CreateParams p;
        p.className = "TestMenuFrame";
        p.rect = Rect::fromSize(0, 0, 600, 400);
        frame = createWindow(p);
        ASSERT_TRUE(frame);
        setActiveWindow(frame);
        ASSERT_EQ(setMenuBar(frame, &bar), 1);
        processPendingEvents();
    }
    // The order matters: tracking ends first, while the frame still exists, then the frame goes,
    // and the last call drains what both left in the queue so that it cannot reach the next test.
    // The bar is a fixture member and outlives the frame.
    void TearDown() override {
        cancelMenu();
        destroyWindow(frame);
        processPendingEvents();
    }
    // Dereferenced without a check, so the headless backend has to be running before a test uses
    // it.
    HeadlessBackend& hb() { return *headlessBackend(); }
    // The keys are queued together and handled in one go, along with anything injected before. A
    // test that must look at the state between two keys needs two calls.
    void keys(std::initializer_list<unsigned> codes) {
        for (unsigned c : codes)
            hb().injectKey(c);
        processPendingEvents();
    }
    // The centre of a row of an open menu window, on the screen.
    Point itemPoint(Window menuWindow, int row) {
        // Row rectangles are relative to the menu window, so its screen origin is added. The row
        // is not range checked, and the window must still be open.
        Rect r = menuWindowItemRects(menuWindow)[row];
        Rect w = windowRect(menuWindow);
        return {w.left + (r.left + r.right) / 2, w.top + (r.top + r.bottom) / 2};
    }
    // No origin is added here: the frame sits at (0, 0), so its own coordinates equal those of the
    // screen. Moving the frame in SetUp would break this.
    Point barPoint(int item) {
        Rect r = menuBarItemRects(frame)[item];
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // The frame is handed a plain pointer to this menu, so the menu must live as long as it is
    // attached.
    Menu bar;
    Window frame;
};

TEST_F(MenuBarTest, TheBarTakesTheTopOfTheWindow) {
    int h = menuFontSize().textHeight + MenuSizes::barExtra;
    EXPECT_EQ(clientRectIn(frame).top, h);
    EXPECT_EQ(menuBarRect(frame), (Rect{0, 0, 600, h}));
    EXPECT_EQ(menuBarOf(frame), &bar);
    // Taking the bar away gives its height back to the client area.
    setMenuBar(frame, nullptr);
    EXPECT_EQ(clientRectIn(frame).top, 0);
    EXPECT_TRUE(menuBarRect(frame).empty());
    EXPECT_EQ(setMenuBar(Window{}, &bar), 0);
}

TEST_F(MenuBarTest, AltLetterOpensAndTheLetterChooses) {
    hb().injectKey('f', Mod::Alt);
    processPendingEvents();
    ASSERT_EQ(openMenuWindows().size(), 1u);
    // The message arrives once, with 0 for the first pull-down on the bar.
    EXPECT_EQ(initPopups, std::vector<long>{0});
    Window pd = openMenuWindows()[0];
    EXPECT_EQ(litItemOf(pd), 0);
    // The pull-down opens under its bar item.
    EXPECT_EQ(windowRect(pd).left, menuBarItemRects(frame)[0].left);
    EXPECT_EQ(windowRect(pd).top, menuBarRect(frame).bottom);
    // The count is compared with its value before the key, so earlier beeps do not matter.
    int beeps = hb().beeps();
    keys({'q'}); // no item has it: a beep, and the menu stays
    EXPECT_EQ(hb().beeps(), beeps + 1);
    EXPECT_TRUE(menuTracking());
    // A letter that fits a single enabled item chooses it without Enter: the command is sent,
    // tracking ends and the pull-down closes.
    keys({'o'});
    EXPECT_EQ(commands, std::vector<long>{101});
    EXPECT_FALSE(menuTracking());
    EXPECT_TRUE(openMenuWindows().empty());
}

TEST_F(MenuBarTest, GoingToAnotherProgramClosesTheMenuUnchosen) {
    hb().injectKey('f', Mod::Alt);
    processPendingEvents();
    ASSERT_TRUE(menuTracking());
    // The frame loses the focus while the pull-down is open; this has to end tracking without
    // sending a command.
    hb().injectFocus(frame, false);
    processPendingEvents();
    EXPECT_FALSE(menuTracking());
    EXPECT_TRUE(openMenuWindows().empty());
    EXPECT_TRUE(commands.empty());
}

TEST_F(MenuBarTest, GreyedItemsNeverSendTheirCommand) {
    // Alt+F is still in the queue here; keys() handles it together with S and Enter.
    hb().injectKey('f', Mod::Alt);
    keys({'s', Key::Enter});
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(menuTracking());
    // The first Esc closes the pull-down and leaves the bar lit, the second leaves the bar.
    keys({Key::Esc, Key::Esc});
    EXPECT_FALSE(menuTracking());
    // The id is looked up through the submenus, so enabling it on the bar reaches the row under
    // File. The same letter then chooses at once.
    bar.setEnabled(103, true);
    hb().injectKey('f', Mod::Alt);
    keys({'s'});
    EXPECT_EQ(commands, std::vector<long>{103});
}

TEST_F(MenuBarTest, F10AndArrowsReachACascade) {
    // F1 + 9 is F10.
    keys({Key::F1 + 9});
    EXPECT_TRUE(menuTracking());
    EXPECT_TRUE(openMenuWindows().empty()); // only the bar is lit
    // Right lights Edit, Left goes back to File, and Down opens File's pull-down with its first
    // row lit.
    keys({Key::Right, Key::Left, Key::Down});
    ASSERT_EQ(openMenuWindows().size(), 1u);
    keys({Key::Up, Key::Right}); // Up wraps to Recent, Right opens it
    ASSERT_EQ(openMenuWindows().size(), 2u);
    Rect outer = windowRect(openMenuWindows()[0]);
    Rect cascade = windowRect(openMenuWindows()[1]);
    // The cascade overlaps its parent by one border width instead of starting beside it.
    EXPECT_EQ(cascade.left, outer.right - MenuSizes::popupBorder);
    // Opened by the keyboard, the cascade already has its first row lit, so Enter is enough to
    // send 150.
    keys({Key::Enter});
    EXPECT_EQ(commands, std::vector<long>{150});
}

TEST_F(MenuBarTest, ClicksOpenPullDownsAndChoose) {
    hb().injectClick(barPoint(0));
    processPendingEvents();
    ASSERT_EQ(openMenuWindows().size(), 1u);
    // A pull-down opened by the pointer starts with no row lit, unlike one opened by a key.
    EXPECT_EQ(litItemOf(openMenuWindows()[0]), -1);
    // Moving over the other bar item opens its pull-down instead.
    hb().injectMove(barPoint(1));
    processPendingEvents();
    ASSERT_EQ(openMenuWindows().size(), 1u);
    // Fetched anew because another pull-down is open now; a handle kept from before the move would
    // be File's.
    Window edit = openMenuWindows()[0];
    hb().injectMove(itemPoint(edit, 0));
    processPendingEvents();
    EXPECT_EQ(litItemOf(edit), 0);
    hb().injectClick(itemPoint(edit, 0));
    processPendingEvents();
    EXPECT_EQ(commands, std::vector<long>{120});

    // Pressing on the bar and releasing on an item chooses it, as dragging down does.
    hb().injectButton(barPoint(0), 1, true);
    // The press must be handled before the next line, since the row's position can be asked for
    // only once the pull-down is open.
    processPendingEvents();
    Window file = openMenuWindows()[0];
    Point open = itemPoint(file, 1);
    hb().injectMove(open);
    hb().injectButton(open, 1, false);
    processPendingEvents();
    EXPECT_EQ(commands, (std::vector<long>{120, 101}));

    // A click outside closes the menu without a choice; a click on the open item too.
    hb().injectClick(barPoint(0));
    hb().injectClick({300, 300});
    processPendingEvents();
    EXPECT_FALSE(menuTracking());
    hb().injectClick(barPoint(0));
    hb().injectClick(barPoint(0));
    processPendingEvents();
    EXPECT_FALSE(menuTracking());
    // Still the two earlier commands, so neither way of closing the menu sent one.
    EXPECT_EQ(commands.size(), 2u);
}

TEST_F(MenuBarTest, PopupMenusSendOrReturnTheirChoice) {
    Menu popup;
    popup.appendItem("&Copy", 32111);
    popup.appendItem("&Paste", 32112);
    // This form returns while the menu is still open; the choice arrives later as a command to the
    // frame.
    ASSERT_EQ(showPopupMenu(&popup, frame, {100, 120}), 1);
    ASSERT_EQ(openMenuWindows().size(), 1u);
    EXPECT_EQ(windowRect(openMenuWindows()[0]).left, 100);
    EXPECT_EQ(windowRect(openMenuWindows()[0]).top, 120);
    // A pop-up starts with nothing lit: the first Down lights Copy, the second Paste.
    keys({Key::Down, Key::Down, Key::Enter});
    EXPECT_EQ(commands, std::vector<long>{32112});

    // Releasing the right button over an item chooses it, as after a right-button press
    // opened the menu.
    showPopupMenu(&popup, frame, {100, 120});
    Point paste = itemPoint(openMenuWindows()[0], 1);
    // The press lands on the menu's own corner and must leave it open, so that the release further
    // down can choose.
    hb().injectButton({100, 120}, 3, true);
    hb().injectMove(paste);
    hb().injectButton(paste, 3, false);
    processPendingEvents();
    EXPECT_EQ(commands, (std::vector<long>{32112, 32112}));

    // The tracked form returns the id and posts nothing.
    commands.clear();
    // Queued before the call, because trackPopupMenu does not return until the menu is finished
    // and takes its input from the queue.
    hb().injectKey('c');
    EXPECT_EQ(trackPopupMenu(&popup, frame, {50, 50}, PopupFlag::ReturnCommand), 32111);
    processPendingEvents();
    EXPECT_TRUE(commands.empty());
    // With no input to come the tracked menu gives up without a choice.
    EXPECT_EQ(trackPopupMenu(&popup, frame, {50, 50}), 0);
    EXPECT_FALSE(menuTracking());
    EXPECT_EQ(showPopupMenu(nullptr, frame, {0, 0}), 0);
}

TEST_F(MenuBarTest, ItemsDrawAndRedrawWhenTheyChange) {
    updateWindow(frame);
    Surface* s = surfaceOf(frame);
    ASSERT_NE(s, nullptr);
    Rect item = menuBarItemRects(frame)[1];
    // Counts the black pixels of a rectangle, a measure of drawn text that does not depend on the
    // exact glyph shapes.
    auto inkIn = [&](const Rect& r) {
        int dark = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                dark += s->colorAt(x, y) == 0x000000;
        return dark;
    };
    int before = inkIn(item);
    EXPECT_GT(before, 10);
    // Position 1 is Edit. The longer text changes the layout, so the item's rectangle has to be
    // asked for again before the pixels are counted.
    bar.setTextAt(1, "&Edit more");
    updateWindow(frame);
    Rect wider = menuBarItemRects(frame)[1];
    EXPECT_GT(wider.width(), item.width());
    EXPECT_GT(inkIn(wider), before);

    // The open pull-down shows its lit row in the highlight colour and its check mark.
    hb().injectKey('e', Mod::Alt);
    processPendingEvents();
    updateWindow(frame);
    Window pd = openMenuWindows()[0];
    Surface* ps = surfaceOf(pd);
    ASSERT_NE(ps, nullptr);
    Rect row = menuWindowItemRects(pd)[0];
    // A pixel near the row's upper right corner, away from the label and the check mark, shows the
    // plain background.
    EXPECT_EQ(ps->colorAt(row.right - 2, row.top + 1), sysColor(SysColor::Highlight));
    // The check mark is looked for in the first 14 pixels of the row, left of the label. The row
    // is lit, so the mark has the highlight text colour.
    int checkInk = 0;
    for (int y = row.top; y < row.bottom; ++y)
        for (int x = row.left; x < row.left + 14; ++x)
            checkInk += ps->colorAt(x, y) == sysColor(SysColor::HighlightText);
    EXPECT_GT(checkInk, 6);
    // Changed through the bar while the pull-down is open; the open window has to repaint without
    // the mark, leaving 0 such pixels.
    bar.setChecked(120, false);
    updateWindow(pd);
    int after = 0;
    for (int y = row.top; y < row.bottom; ++y)
        for (int x = row.left; x < row.left + 14; ++x)
            after += ps->colorAt(x, y) == sysColor(SysColor::HighlightText);
    EXPECT_EQ(after, 0);
}

TEST_F(MenuBarTest, AMenuDestroyedWhileOpenClosesIt) {
    auto temp = std::make_unique<Menu>();
    temp->appendItem("&Go", 1);
    showPopupMenu(temp.get(), frame, {10, 10});
    EXPECT_TRUE(menuTracking());
    // No events are processed between this line and the checks, so destroying the menu has to end
    // tracking by itself.
    temp.reset();
    EXPECT_FALSE(menuTracking());
    EXPECT_TRUE(openMenuWindows().empty());
    {
        Menu shortLived;
        // The submenu has no rows, and Alt+X still starts tracking.
        shortLived.appendSubMenu("&X", std::make_unique<Menu>());
        setMenuBar(frame, &shortLived);
        hb().injectKey('x', Mod::Alt);
        processPendingEvents();
        EXPECT_TRUE(menuTracking());
    }
    EXPECT_FALSE(menuTracking());
    // The frame has to drop its pointer when the bar is destroyed; the repaint below would
    // otherwise reach a dead menu.
    EXPECT_EQ(menuBarOf(frame), nullptr);
    updateWindow(frame);
}

} // namespace
