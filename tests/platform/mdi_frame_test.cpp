// An MDI frame in the headless backend: children, activation messages, maximize, minimize and
// restore, cascade and tile, dragging, caption buttons, the MDI keys, and the window list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/draw/Surface.h"
#include "platform/mdi/Mdi.h"
#include "platform/menu/MenuBar.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

namespace {

using namespace plat;

// One recorded message. The last field is filled for what a child receives and left empty for the
// frame's Command, so a check on it means something just for activation messages.
struct Seen {
    Window window;
    std::uint32_t id;
    long a;
    Window other;
};

// These are globals because the window procedures are plain functions and cannot reach the
// fixture. Each test starts from an empty log and with closing allowed, since SetUp resets both.
std::vector<Seen> seen;
Window theClient;
bool refuseClose = false;

// Logs the command and still passes it on. The default handling is what turns an id from the
// window list into an activation, so returning early here would break the tests that choose a
// child from the menu.
long frameProc(const Message& m) {
    if (m.id == Msg::Command) seen.push_back({m.window, m.id, m.a, {}});
    return mdiFrameDefProc(theClient, m);
}

// Logs first and handles second, so the log keeps the order in which the messages arrived.
// SysCommand goes into the same log and therefore counts in checks on its size.
long childProc(const Message& m) {
    if (m.id == MdiMsg::Activate || m.id == MdiMsg::SysCommand)
        seen.push_back({m.window, m.id, m.a, m.other});
    // Answering Close without calling mdiChildDefProc is the refusal: the default handling, which
    // would destroy the child, never sees the message.
    if (m.id == Msg::Close && refuseClose) return 0;
    return mdiChildDefProc(m);
}

// A frame of 800 x 600 at (0, 0) with a bar of File and Window, and its client area.
class MdiFrame : public ::testing::Test {
protected:
    // The order matters: classes before the windows made from them, the frame before its client,
    // and the client before the bar is handed to it. The fatal assertions end the setup early, so
    // that nothing is built on an empty handle.
    void SetUp() override {
        registerClass({"TestMdiFrame", frameProc});
        registerClass({"TestMdiChild", childProc});
        seen.clear();
        refuseClose = false;
        auto file = std::make_unique<Menu>();
        file->appendItem("&New", 100);
        auto recent = std::make_unique<Menu>();
        recent->appendItem("&1 a.c", 150);
        file->appendSubMenu("&Recent", std::move(recent)); // a cascade before the Window menu
        bar.appendSubMenu("&File", std::move(file));
        auto window = std::make_unique<Menu>();
        window->appendItem("&Cascade", 32160);
        window->appendItem("&Tile", 32161);
        window->appendItem("&Arrange icons", 32162);
        bar.appendSubMenu("&Window", std::move(window));

        CreateParams p;
        p.className = "TestMdiFrame";
        p.title = "App";
        p.rect = Rect::fromSize(0, 0, 800, 600);
        frame = createWindow(p);
        ASSERT_TRUE(frame);
        setActiveWindow(frame);
        // The handle is kept twice, in the fixture for the tests and in the global for frameProc,
        // which passes it to mdiFrameDefProc with each message.
        client = theClient = mdiCreateClient(frame, clientRect(frame));
        ASSERT_TRUE(client);
        // The 1 is the position in the bar of the pull-down that receives the list of children;
        // windowMenuTexts reads the same position. The client is given the address of the bar,
        // which stays owned by the fixture.
        mdiSetFrameMenu(client, &bar, 1);
        processPendingEvents();
    }
    // Closes a pop-up that a test may have left open, then destroys the frame while the bar is
    // still alive, as the fixture's members go only after TearDown.
    void TearDown() override {
        cancelMenu();
        destroyWindow(frame);
        processPendingEvents();
    }
    // A new child becomes the active one, which many tests build on. Children made with the
    // default rectangle lie exactly on top of each other, so tests that click on one of several
    // children give them places of their own.
    Window child(const char* title, Rect r = Rect::fromSize(10, 10, 300, 200)) {
        MdiChildParams p;
        p.className = "TestMdiChild";
        p.title = title;
        p.rect = r;
        return mdiCreateChild(client, p);
    }
    // A point of a child given in its outer coordinates, on the screen.
    Point onScreen(Window w, Point outer) {
        // A child's window rectangle is in the client's coordinates, so its corner is converted
        // first and the offset added after. For a child at (10, 10), the outer point (100, 10) is
        // (110, 20) in the client. The child's position is read at the time of the call.
        Point o = clientToScreen(client, {windowRect(w).left, windowRect(w).top});
        return {o.x + outer.x, o.y + outer.y};
    }
    // The Window pull-down as text: a separator becomes "-" and a checked entry gets " *" at its
    // end, so one comparison covers order, texts and the mark of the active child.
    std::vector<std::string> windowMenuTexts() {
        std::vector<std::string> out;
        Menu* m = bar.subMenuAt(1);
        for (int i = 0; i < m->count(); ++i)
            out.push_back(m->at(i)->separator ? "-"
                                              : m->at(i)->text + (m->at(i)->checked ? " *" : ""));
        return out;
    }
    HeadlessBackend& hb() { return *headlessBackend(); }

    Menu bar;
    Window frame, client;
};

// Making a gives one message, and making b gives two: a is told of the loss before b is told of
// the gain, and each names the other child.
TEST_F(MdiFrame, ActivationMessagesGoToBothChildren) {
    Window a = child("A");
    Window b = child("B", Rect::fromSize(200, 150, 300, 200));
    EXPECT_EQ(mdiActiveChild(client), b);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].window, a);
    EXPECT_EQ(seen[0].a, 1);
    EXPECT_EQ(seen[1].window, a); // a loses it to b
    EXPECT_EQ(seen[1].a, 0);
    EXPECT_EQ(seen[1].other, b);
    EXPECT_EQ(seen[2].window, b);
    EXPECT_EQ(seen[2].a, 1);
    EXPECT_EQ(seen[2].other, a);

    // A click on a's caption makes it active and brings it to the top.
    seen.clear();
    hb().injectClick(onScreen(a, {100, 10}));
    processPendingEvents();
    EXPECT_EQ(mdiActiveChild(client), a);
    // The last window in childrenOf is the topmost one.
    EXPECT_EQ(childrenOf(client).back(), a);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].window, b);
    EXPECT_EQ(seen[0].a, 0);
    EXPECT_EQ(seen[1].window, a);
    EXPECT_EQ(seen[1].a, 1);
    EXPECT_EQ(focusWindow(), a);
}

// From c the steps lead to b, to a and round to c. A step that merely swapped the two latest
// children would go back to c the second time.
TEST_F(MdiFrame, NextChildVisitsEveryChildAndTheKeysDoItToo) {
    Window a = child("A"), b = child("B"), c = child("C");
    EXPECT_EQ(mdiActiveChild(client), c);
    mdiNext(client);
    EXPECT_EQ(mdiActiveChild(client), b);
    mdiNext(client);
    EXPECT_EQ(mdiActiveChild(client), a);
    mdiNext(client);
    EXPECT_EQ(mdiActiveChild(client), c);
    hb().injectKey(Key::F1 + 5, Mod::Control); // Ctrl+F6
    processPendingEvents();
    EXPECT_EQ(mdiActiveChild(client), b);
    // With Shift the step goes the other way, from b back to c.
    hb().injectKey(Key::F1 + 5, Mod::Control | Mod::Shift);
    processPendingEvents();
    EXPECT_EQ(mdiActiveChild(client), c);
    hb().injectKey(Key::F1 + 3, Mod::Control); // Ctrl+F4 closes the active child
    processPendingEvents();
    EXPECT_FALSE(isWindow(c));
    EXPECT_EQ(mdiChildren(client), (std::vector<Window>{a, b}));
    // Which of the two remaining children takes over is left open here; the check is just that a
    // living one does.
    EXPECT_TRUE(isWindow(mdiActiveChild(client)));
}

// An ampersand in a title is doubled in the menu text, so it is shown and not taken as the mark of
// a shortcut letter. Ids count up from 32200 in the order of the list, and activating another
// child moves the check mark but not the entries.
TEST_F(MdiFrame, TheWindowListFollowsTheChildrenAndTheActiveOne) {
    EXPECT_EQ(windowMenuTexts(), (std::vector<std::string>{"&Cascade", "&Tile", "&Arrange icons"}));
    Window a = child("A & B");
    Window b = child("Second");
    EXPECT_EQ(windowMenuTexts(), (std::vector<std::string>{"&Cascade", "&Tile", "&Arrange icons",
                                                           "-", "&1 A && B", "&2 Second *"}));
    mdiActivate(a);
    EXPECT_TRUE(bar.subMenuAt(1)->isChecked(32200));
    EXPECT_FALSE(bar.subMenuAt(1)->isChecked(32201));
    mdiSetTitle(b, "Renamed");
    // Entry 5 is the second child: three commands at 0 to 2, the separator at 3, the first child
    // at 4.
    EXPECT_EQ(bar.subMenuAt(1)->at(5)->text, "&2 Renamed");
    // The cascade in File does not count: the list stays in the Window pull-down.
    EXPECT_EQ(bar.subMenuAt(0)->count(), 2);

    // Choosing an entry from the keyboard activates that child.
    hb().injectKey('w', Mod::Alt);
    // Alt+W has opened the Window pull-down, and the digit picks the entry whose text starts with
    // "&2".
    hb().injectKey('2');
    processPendingEvents();
    // The log also holds activation messages, so the command is searched for and not expected at a
    // fixed place.
    auto command =
        std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.id == Msg::Command; });
    ASSERT_NE(command, seen.end());
    EXPECT_EQ(command->a, 32201);
    EXPECT_EQ(mdiActiveChild(client), b);

    // When the last child goes, the separator goes with it and the pull-down is back to its three
    // commands.
    mdiDestroyChild(b);
    mdiDestroyChild(a);
    EXPECT_EQ(windowMenuTexts(), (std::vector<std::string>{"&Cascade", "&Tile", "&Arrange icons"}));
}

TEST_F(MdiFrame, NoWindowListWithoutAWindowPullDown) {
    Menu plain;
    plain.appendItem("&Go", 7); // a bar item without a pull-down
    // Position 0 is valid but has no pull-down behind it, so there is nowhere to put a list and
    // the bar must stay as it is.
    mdiSetFrameMenu(client, &plain, 0);
    child("A");
    EXPECT_EQ(plain.count(), 1);
    EXPECT_EQ(plain.subMenuAt(0), nullptr);
    // A position of -1 means no pull-down for the list, even though this bar has two. Setting the
    // fixture's bar again also takes the local one out of use before it is destroyed at the end of
    // the test.
    mdiSetFrameMenu(client, &bar, -1);
    child("B");
    EXPECT_EQ(bar.subMenuAt(1)->count(), 3);
    EXPECT_EQ(bar.subMenuAt(0)->count(), 2);
}

TEST_F(MdiFrame, MoreThanNineChildrenEndTheListWithMoreWindows) {
    std::vector<Window> kids;
    for (int i = 0; i < 11; ++i)
        kids.push_back(child(("W" + std::to_string(i)).c_str()));
    auto texts = windowMenuTexts();
    // Three commands, a separator, nine children and the closing entry make 14. Index 12 is thus
    // the ninth child, W8, as the names count from 0.
    ASSERT_EQ(texts.size(), 3u + 1 + 9 + 1);
    EXPECT_EQ(texts[12], "&9 W8");
    EXPECT_EQ(texts.back(), "&More Windows...");
    // It opens a pop-up of every child; choosing the last activates it.
    sendMessage({.window = frame, .id = Msg::Command, .a = 32200 + mdiMoreWindows});
    ASSERT_EQ(openMenuWindows().size(), 1u);
    // W10 was made last and is already active, so choosing it would prove nothing. W0 is made
    // active first, and the pop-up is then asked for again.
    mdiActivate(kids[0]);
    sendMessage({.window = frame, .id = Msg::Command, .a = 32200 + mdiMoreWindows});
    hb().injectKey(Key::End);
    hb().injectKey(Key::Enter);
    processPendingEvents();
    EXPECT_EQ(mdiActiveChild(client), kids[10]);
}

TEST_F(MdiFrame, MaximizedChildrenFillTheClientAndPassTheStateOn) {
    Window a = child("A", Rect::fromSize(10, 10, 300, 200));
    Window b = child("B", Rect::fromSize(50, 60, 320, 210));
    mdiMaximize(b);
    EXPECT_EQ(mdiShowState(b), MdiShow::Maximized);
    // The child's inner area, moved into the client's coordinates, must equal the whole client
    // area. The child's frame and caption therefore lie outside what the client shows.
    Rect inner = clientRectIn(b).offset(windowRect(b).left, windowRect(b).top);
    EXPECT_EQ(inner, clientRect(client));
    EXPECT_EQ(titleOf(frame), "App - [B]");
    // The bar makes room for the child's icon and buttons.
    EXPECT_EQ(menuBarItemRects(frame)[0].left, 18);

    // Activating another child hands over the maximized state: b returns to the rectangle it had
    // before, and the frame's title names a.
    mdiActivate(a);
    EXPECT_EQ(mdiShowState(a), MdiShow::Maximized);
    EXPECT_EQ(mdiShowState(b), MdiShow::Normal);
    EXPECT_EQ(windowRect(b), Rect::fromSize(50, 60, 320, 210));
    EXPECT_EQ(titleOf(frame), "App - [A]");

    // The restore button in the bar: press and release on it.
    Rect restore = mdiBarButtonRect(mdiMetrics(), menuBarRect(frame), MdiHit::MaxButton);
    // The frame is at (0, 0), so a point in its menu bar can serve as a screen point without
    // conversion.
    Point p{restore.left + 4, restore.top + 4};
    hb().injectClick(p);
    processPendingEvents();
    EXPECT_EQ(mdiShowState(a), MdiShow::Normal);
    EXPECT_EQ(windowRect(a), Rect::fromSize(10, 10, 300, 200));
    EXPECT_EQ(titleOf(frame), "App");
    EXPECT_EQ(menuBarItemRects(frame)[0].left, 0);

    // A maximized child follows the client's size, and the client the frame's.
    mdiMaximize(a);
    // Only the frame is moved; the client and the maximized child must follow by themselves.
    moveWindow(frame, Rect::fromSize(0, 0, 500, 400));
    EXPECT_EQ(windowRect(client), clientRect(frame));
    EXPECT_EQ(windowRect(a), mdiMaximizedRect(mdiMetrics(), clientRect(frame)));
}

TEST_F(MdiFrame, CaptionButtonsMinimizeMaximizeAndClose) {
    Window a = child("A", Rect::fromSize(10, 10, 300, 200));
    Window b = child("B", Rect::fromSize(40, 40, 300, 200));
    // The rectangle is worked out from the child's width of 300 and is in the child's outer
    // coordinates, as onScreen expects. Adding 3 to each side lands inside the button.
    Rect min = mdiButtonRect(mdiMetrics(), 300, MdiHit::MinButton);
    hb().injectClick(onScreen(b, {min.left + 3, min.top + 3}));
    processPendingEvents();
    EXPECT_EQ(mdiShowState(b), MdiShow::Minimized);
    Rect area = clientRect(client);
    // The icon is 160 x 26 and sits in the lower left corner of the client, while the normal
    // rectangle is kept for restoring.
    EXPECT_EQ(windowRect(b), Rect::fromSize(0, area.bottom - 26, 160, 26));
    EXPECT_EQ(mdiRestoreRect(b), Rect::fromSize(40, 40, 300, 200));

    // Pressing a button and leaving it before the release does nothing.
    Rect max = mdiButtonRect(mdiMetrics(), 300, MdiHit::MaxButton);
    mdiActivate(a);
    hb().injectButton(onScreen(a, {max.left + 3, max.top + 3}), 1, true);
    hb().injectMove(onScreen(a, {100, 100}));
    hb().injectButton(onScreen(a, {100, 100}), 1, false);
    processPendingEvents();
    EXPECT_EQ(mdiShowState(a), MdiShow::Normal);
    hb().injectClick(onScreen(a, {max.left + 3, max.top + 3}));
    processPendingEvents();
    EXPECT_EQ(mdiShowState(a), MdiShow::Maximized);
    // Back to 300 wide, so that the close button's rectangle worked out for that width is right.
    mdiRestore(a);

    // Close asks the child first; a refusal keeps it.
    Rect close = mdiButtonRect(mdiMetrics(), 300, MdiHit::CloseButton);
    refuseClose = true;
    hb().injectClick(onScreen(a, {close.left + 3, close.top + 3}));
    processPendingEvents();
    EXPECT_TRUE(isWindow(a));
    refuseClose = false;
    hb().injectClick(onScreen(a, {close.left + 3, close.top + 3}));
    processPendingEvents();
    EXPECT_FALSE(isWindow(a));
    // The remaining child becomes active although it is minimized.
    EXPECT_EQ(mdiActiveChild(client), b);
    EXPECT_EQ(mdiChildren(client), std::vector<Window>{b});
}

TEST_F(MdiFrame, DraggingTheCaptionMovesAndTheCornerSizes) {
    Window a = child("A", Rect::fromSize(10, 10, 300, 200));
    // The injected events wait until processPendingEvents, so all these points are measured from
    // the child's first position. From (100, 10) to (150, 60) is 50 each way, which takes the
    // corner from (10, 10) to (60, 60). Handling events between the moves would shift the later
    // points along with the child.
    hb().injectButton(onScreen(a, {100, 10}), 1, true);
    hb().injectMove(onScreen(a, {130, 50}));
    hb().injectMove(onScreen(a, {150, 60}));
    hb().injectButton(onScreen(a, {150, 60}), 1, false);
    processPendingEvents();
    EXPECT_EQ(windowRect(a), Rect::fromSize(60, 60, 300, 200));
    EXPECT_FALSE(captureWindow());

    // Two pixels inside the lower right corner of a 300 x 200 child. Moving by (40, -20) gives 340
    // x 180, and the upper left corner stays put.
    Point corner = onScreen(a, {298, 198});
    hb().injectButton(corner, 1, true);
    hb().injectMove({corner.x + 40, corner.y - 20});
    hb().injectButton({corner.x + 40, corner.y - 20}, 1, false);
    processPendingEvents();
    EXPECT_EQ(windowRect(a), Rect::fromSize(60, 60, 340, 180));
    EXPECT_EQ(clientRect(a).width(), 340 - 8);

    // Esc during a drag puts the child back.
    hb().injectButton(onScreen(a, {100, 10}), 1, true);
    hb().injectMove(onScreen(a, {200, 100}));
    hb().injectKey(Key::Esc);
    processPendingEvents();
    EXPECT_EQ(windowRect(a), Rect::fromSize(60, 60, 340, 180));
    // Esc ended the drag but the injected button is still down, so it is released here to leave no
    // press behind.
    hb().injectButton(onScreen(a, {100, 100}), 1, false);
    processPendingEvents();
}

TEST_F(MdiFrame, ADoubleClickOnTheCaptionMaximizesAndRestores) {
    Window a = child("A", Rect::fromSize(10, 10, 300, 200));
    hb().injectClick(onScreen(a, {100, 10}));
    processPendingEvents();
    hb().advanceClock(600); // too slow: two single clicks
    hb().injectClick(onScreen(a, {100, 10}));
    processPendingEvents();
    EXPECT_EQ(mdiShowState(a), MdiShow::Normal);
    // The clock has not moved since the last click, so this one pairs with it, and being off by
    // (2, 1) still counts as the same place.
    hb().injectClick(onScreen(a, {102, 11}));
    processPendingEvents();
    EXPECT_EQ(mdiShowState(a), MdiShow::Maximized);
    mdiRestore(a);
    mdiMinimize(a);
    // Keeps the first click on the icon from pairing with the click that maximized the child. The
    // point (60, 10) lies within the icon's 160 x 26.
    hb().advanceClock(600);
    hb().injectClick(onScreen(a, {60, 10}));
    hb().injectClick(onScreen(a, {60, 10}));
    processPendingEvents();
    EXPECT_EQ(mdiShowState(a), MdiShow::Normal);
    EXPECT_EQ(windowRect(a), Rect::fromSize(10, 10, 300, 200));
}

TEST_F(MdiFrame, CascadeTileAndIconsFromTheWindowMenu) {
    Window a = child("A"), b = child("B"), c = child("C"), d = child("D");
    mdiMinimize(d);
    mdiActivate(b);
    Rect area = clientRect(client);
    mdiTile(client);
    // Three children share the area, because d is minimized and keeps its place at the bottom
    // edge.
    auto tiles = mdiTileRects(mdiMetrics(), area, 3, 1);
    EXPECT_EQ(windowRect(b), tiles[0]); // the active child first
    EXPECT_EQ(windowRect(c), tiles[1]);
    EXPECT_EQ(windowRect(a), tiles[2]);
    EXPECT_EQ(windowRect(d).bottom, area.bottom);

    mdiCascade(client);
    auto steps = mdiCascadeRects(mdiMetrics(), area, 3, 1);
    // The cascade runs from back to front, so the active child gets the last rectangle, where
    // tiling gave it the first.
    EXPECT_EQ(windowRect(b), steps[2]); // the active child in front
    EXPECT_EQ(mdiActiveChild(client), b);
    EXPECT_EQ(childrenOf(client).back(), b);

    // The icon is moved away so that arranging has something to do. The places then go to a before
    // d, although d was minimized first.
    moveWindow(d, Rect::fromSize(300, 100, 160, 26));
    mdiMinimize(a);
    mdiArrangeIcons(client);
    auto icons = mdiIconRects(mdiMetrics(), area, 2);
    EXPECT_EQ(windowRect(a), icons[0]);
    EXPECT_EQ(windowRect(d), icons[1]);
}

TEST_F(MdiFrame, ChildFramesAreDrawnActiveAndInactive) {
    Window a = child("A", Rect::fromSize(10, 10, 300, 200));
    Window b = child("B", Rect::fromSize(400, 10, 300, 200));
    EXPECT_EQ(mdiActiveChild(client), b);
    updateWindow(frame);
    Surface* s = surfaceOf(frame);
    ASSERT_NE(s, nullptr);
    // The middle of a 300-wide caption, 8 pixels below its top: clear of the short title on one
    // side and the buttons on the other, so the pixel has the plain caption colour.
    Point pa = clientToScreen(client, {10 + 150, 10 + 8}); // the frame is at (0, 0)
    Point pb = clientToScreen(client, {400 + 150, 10 + 8});
    EXPECT_EQ(s->colorAt(pb.x, pb.y), sysColor(SysColor::ActiveCaption));
    EXPECT_EQ(s->colorAt(pa.x, pa.y), sysColor(SysColor::InactiveCaption));
    // Both children end at y = 210, so this point shows the client's own background.
    Point bg = clientToScreen(client, {5, 400});
    EXPECT_EQ(s->colorAt(bg.x, bg.y), sysColor(SysColor::AppWorkspace));
    Point barPoint{2, 2};
    EXPECT_EQ(s->colorAt(barPoint.x, barPoint.y), sysColor(SysColor::Menu));
    mdiActivate(a);
    // The change of active child has to be painted before the pixels are read again.
    updateWindow(frame);
    EXPECT_EQ(s->colorAt(pa.x, pa.y), sysColor(SysColor::ActiveCaption));
    EXPECT_EQ(s->colorAt(pb.x, pb.y), sysColor(SysColor::InactiveCaption));
}

TEST_F(MdiFrame, EachChildsOwnBarIsShownWhileItIsActive) {
    Window a = child("A");
    Menu aBar;
    auto edit = std::make_unique<Menu>();
    edit->appendItem("&Undo", 32120);
    aBar.appendSubMenu("&Edit", std::move(edit));
    // This pull-down starts empty, so the list needs no separator: one child gives a count of 1,
    // and two give 2.
    aBar.appendSubMenu("&Window", std::make_unique<Menu>());
    mdiSetChildMenu(a, &aBar, 1);
    EXPECT_EQ(menuBarOf(frame), &aBar);
    EXPECT_EQ(aBar.subMenuAt(1)->count(), 1); // the list: "&1 A", no separator first
    Window b = child("B");
    EXPECT_EQ(menuBarOf(frame), &bar);
    EXPECT_EQ(aBar.subMenuAt(1)->count(), 0); // the list left the bar no longer shown
    mdiActivate(a);
    EXPECT_EQ(menuBarOf(frame), &aBar);
    EXPECT_EQ(aBar.subMenuAt(1)->count(), 2);
    // Besides checking that the frame's bar returns, this takes aBar out of use before it is
    // destroyed at the end of the test, ahead of TearDown.
    mdiDestroyChild(a);
    EXPECT_EQ(menuBarOf(frame), &bar);
    EXPECT_EQ(mdiActiveChild(client), b);
}

// Each call gets a handle of the wrong kind, such as the frame where a child or the client is
// wanted, and must answer 0 or an empty window.
TEST_F(MdiFrame, BadHandlesAreRefused) {
    Window none;
    EXPECT_EQ(mdiCreateClient(none, {}), Window{});
    EXPECT_EQ(mdiActivate(frame), 0);
    EXPECT_EQ(mdiMaximize(client), 0);
    EXPECT_EQ(mdiDestroyChild(frame), 0);
    EXPECT_EQ(mdiCascade(frame), 0);
    // The client itself is valid here; the step is refused because it has no children yet, so this
    // check must come before any child is made.
    EXPECT_EQ(mdiNext(client), 0);
    EXPECT_EQ(mdiSetTitle(frame, "x"), 0);
    MdiChildParams p;
    p.className = "NoSuchClass";
    EXPECT_EQ(mdiCreateChild(client, p), Window{});
    EXPECT_TRUE(mdiChildren(client).empty());
    // A child destroyed behind the client's back leaves it cleanly.
    Window a = child("A"), b = child("B");
    // The child is destroyed by the general window call and not by mdiDestroyChild, and the client
    // must still drop it from its list and activate a.
    destroyWindow(b);
    EXPECT_EQ(mdiActiveChild(client), a);
    EXPECT_EQ(mdiChildren(client), std::vector<Window>{a});
}

} // namespace
