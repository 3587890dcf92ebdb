// Windows: creation and destruction, the tree, handles, messages, show/hide, move/size,
// z-order, activation, focus and capture.
#include "WindowFixture.h"

namespace {

using namespace wintest;

// Drives the window library through a test backend and checks the messages that window procedures
// receive and the state left behind. The tests build small trees with top and child, act on them
// by direct calls or by input injected through hb, and read the messages back from log(). Injected
// input and posted messages wait until processPendingEvents or a modal loop runs, while direct
// calls send their messages at once. Entries in handlers() replace the answer to one message, and
// clearing the log cuts off what the setup produced.
TEST_F(WindowTest, CreationSendsCreateSizeMoveAndActivatesAVisibleTopLevel) {
    Window w = top(Rect::fromSize(10, 20, 300, 200));
    ASSERT_TRUE(w);
    std::vector<std::uint32_t> ids;
    for (auto& m : log().all)
        if (m.window == w) ids.push_back(m.id);
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(ids[0], Msg::Create);
    EXPECT_EQ(ids[1], Msg::Size);
    EXPECT_EQ(ids[2], Msg::Move);
    // Size carries the client area, starting at 0,0, while the place on the screen comes with
    // Move.
    EXPECT_EQ(log().of(Msg::Size, w)[0].rect, Rect::fromSize(0, 0, 300, 200));
    EXPECT_EQ(log().of(Msg::Move, w)[0].pt, (Point{10, 20}));
    EXPECT_EQ(activeWindow(), w);
    EXPECT_TRUE(hb->nativeVisible(w));
    ASSERT_NE(surfaceOf(w), nullptr);
    EXPECT_EQ(surfaceOf(w)->width(), 300);
}

TEST_F(WindowTest, CreationIsRefusedForBadArgumentsAndWhenCreateAnswersMinusOne) {
    EXPECT_FALSE(createWindow({.className = "NoSuchClass"}));
    EXPECT_FALSE(createWindow({.className = "Recorder", .parent = Window{999999}}));
    // The class "Recorder" exists already, and a second registration under the same name is
    // refused.
    EXPECT_EQ(registerClass({"Recorder", recordingProc}), 0);
    EXPECT_EQ(registerClass({"", recordingProc}), 0);
    EXPECT_EQ(registerClass({"NoProc", {}}), 0);
    // A Create handler that answers -1 calls the creation off. No half-made window may stay in the
    // top-level list.
    handlers()[Msg::Create] = [](const Message&) { return -1L; };
    EXPECT_FALSE(top(Rect::fromSize(0, 0, 10, 10)));
    EXPECT_TRUE(topLevelWindows().empty());
}

TEST_F(WindowTest, OutlandishGeometryIsMadeSoundInsteadOfCrashing) {
    Window t = top({-5, -5, 2000000000, 2000000000});
    ASSERT_TRUE(t);
    // The requested width of about two thousand million is cut to 8192, and the surface follows
    // the cut size, not the requested one.
    EXPECT_EQ(windowRect(t).width(), 8192);
    EXPECT_EQ(surfaceOf(t)->width(), 8192);
    moveWindow(t, {10, 10, 0, 0}); // right before left: an empty window
    EXPECT_EQ(windowRect(t), Rect(10, 10, 10, 10));
    Window c = child(t, {-2000000000, 0, 2000000000, 10});
    // The child's left edge is held at -(1 << 24), and the parent's 10 is added to reach the
    // screen.
    EXPECT_EQ(clientToScreen(c, {0, 0}).x, 10 - (1 << 24));
    EXPECT_EQ(setFrameInsets(c, 1 << 20, 0, 0, 0), 0);
    EXPECT_EQ(invalidate(Window{}), 0);
    EXPECT_EQ(moveWindow(Window{}, {}), 0);
    EXPECT_FALSE(setFocus(Window{424242}));
    // Work queued for these odd sizes has to run through as well.
    processPendingEvents();
}

TEST_F(WindowTest, DestroyGoesParentFirstAndStaleHandlesAreRefused) {
    Window t = top(Rect::fromSize(0, 0, 200, 200));
    Window a = child(t, Rect::fromSize(0, 0, 50, 50), Style::Visible, 7);
    Window b = child(a, Rect::fromSize(0, 0, 10, 10));
    EXPECT_EQ(childById(t, 7), a);
    EXPECT_EQ(parentOf(b), a);
    EXPECT_EQ(topLevelOf(b), t);
    log().clear();
    ASSERT_EQ(destroyWindow(a), 1);
    auto destroys = log().of(Msg::Destroy);
    // Destroying a takes b along. Each gets one Destroy, the parent first, so a parent's handler
    // runs before its child's.
    ASSERT_EQ(destroys.size(), 2u);
    EXPECT_EQ(destroys[0].window, a);
    EXPECT_EQ(destroys[1].window, b);
    EXPECT_FALSE(isWindow(a));
    EXPECT_FALSE(isWindow(b));
    EXPECT_TRUE(childrenOf(t).empty());
    // Calls with a destroyed handle answer 0 and have no effect.
    EXPECT_EQ(destroyWindow(a), 0);
    EXPECT_EQ(showWindow(b, true), 0);
    EXPECT_EQ(sendMessage(b, Msg::User), 0);
    EXPECT_EQ(postMessage(b, Msg::User), 0);
    Window again = child(t, Rect::fromSize(0, 0, 5, 5));
    // Handles are not handed out again at once, or an old copy of a would suddenly name the new
    // window.
    EXPECT_NE(again, a);
    EXPECT_NE(again, b);
}

TEST_F(WindowTest, DestroyingAWindowDuringItsOwnDestroyIsHarmless) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    Window c = child(t, Rect::fromSize(0, 0, 10, 10));
    // The handler destroys the window already being destroyed, and its child too. The inner calls
    // must not start over, and the outer one must cope with c having gone in the meantime.
    handlers()[Msg::Destroy] = [&](const Message& m) {
        destroyWindow(m.window);
        destroyWindow(c);
        return 0L;
    };
    EXPECT_EQ(destroyWindow(t), 1);
    EXPECT_FALSE(isWindow(t));
    EXPECT_FALSE(isWindow(c));
}

TEST_F(WindowTest, OwnedWindowsGoWithTheirOwnerAndStayAboveIt) {
    Window a = top(Rect::fromSize(0, 0, 100, 100));
    // The last argument makes a the owner: dlg is a top-level window of its own but is tied to a.
    Window dlg = top(Rect::fromSize(10, 10, 50, 50), Style::Visible | Style::Dialog, a);
    Window b = top(Rect::fromSize(200, 0, 100, 100));
    // The list runs from front to back, and b was made last.
    EXPECT_EQ(topLevelWindows(), (std::vector<Window>{b, dlg, a}));
    // Raising the owner brings its dialog along, still above it.
    raiseWindow(a);
    EXPECT_EQ(topLevelWindows(), (std::vector<Window>{dlg, a, b}));
    // Lowering works the same way: both go behind b, and dlg stays in front of a.
    lowerWindow(a);
    EXPECT_EQ(topLevelWindows(), (std::vector<Window>{b, dlg, a}));
    destroyWindow(a);
    EXPECT_FALSE(isWindow(dlg));
    EXPECT_EQ(topLevelWindows(), (std::vector<Window>{b}));
}

TEST_F(WindowTest, ClickingATopLevelRaisesAndActivatesIt) {
    Window a = top(Rect::fromSize(0, 0, 100, 100));
    Window b = top(Rect::fromSize(50, 50, 100, 100));
    EXPECT_EQ(activeWindow(), b);
    // b starts at 50,50, so this point hits a alone.
    hb->injectClick({20, 20});
    processPendingEvents();
    EXPECT_EQ(activeWindow(), a);
    EXPECT_EQ(topLevelWindows().front(), a);
    auto acts = log().of(Msg::Activate);
    // Creating the windows logged activations too, so the pair of interest is counted from the
    // end: b loses the activation before a gets it.
    ASSERT_GE(acts.size(), 2u);
    EXPECT_EQ(acts[acts.size() - 2].window, b);
    EXPECT_EQ(acts[acts.size() - 2].a, 0);
    EXPECT_EQ(acts.back().window, a);
    EXPECT_EQ(acts.back().a, 1);
    EXPECT_EQ(acts.back().b, 1); // by a click
    // The overlap now belongs to a, which is on top.
    log().clear();
    hb->injectClick({60, 60});
    processPendingEvents();
    ASSERT_EQ(log().count(Msg::ButtonDown), 1);
    EXPECT_EQ(log().of(Msg::ButtonDown)[0].window, a);
}

TEST_F(WindowTest, ShowHideMoveAndSize) {
    Window t = top(Rect::fromSize(0, 0, 200, 200));
    // Style 0 lacks Visible, so the child starts hidden.
    Window c = child(t, Rect::fromSize(10, 10, 50, 50), 0);
    EXPECT_FALSE(isVisible(c));
    showWindow(c, true);
    EXPECT_TRUE(isShown(c));
    EXPECT_EQ(log().of(Msg::Show, c).back().a, 1);
    showWindow(t, false);
    // isVisible is the window's own flag and survives hiding the parent. isShown also needs the
    // parents to be visible.
    EXPECT_TRUE(isVisible(c));
    EXPECT_FALSE(isShown(c));
    EXPECT_FALSE(hb->nativeVisible(t));
    // No other top-level window is left to take over the activation.
    EXPECT_EQ(activeWindow(), Window{});
    showWindow(t, true);
    log().clear();
    moveWindow(c, Rect::fromSize(20, 30, 50, 50));
    // The size stays 50 by 50, so only Move is sent.
    EXPECT_EQ(log().count(Msg::Size, c), 0);
    EXPECT_EQ(log().of(Msg::Move, c).at(0).pt, (Point{20, 30}));
    moveWindow(c, Rect::fromSize(20, 30, 70, 40));
    EXPECT_EQ(log().of(Msg::Size, c).at(0).rect, Rect::fromSize(0, 0, 70, 40));
    EXPECT_EQ(clientToScreen(c, {1, 2}), (Point{21, 32}));
    moveWindow(t, Rect::fromSize(5, 5, 300, 250));
    EXPECT_EQ(surfaceOf(t)->width(), 300);
    // The parent moved to 5,5 and c sits at 20,30 inside it, which makes 25,35. c itself did not
    // have to be moved.
    EXPECT_EQ(clientToScreen(c, {0, 0}), (Point{25, 35}));
    EXPECT_EQ(screenToClient(c, {25, 35}), (Point{0, 0}));
}

TEST_F(WindowTest, FrameInsetsMakeAClientAreaAndANonClientPart) {
    Window t = top(Rect::fromSize(0, 0, 300, 300));
    Window c = child(t, Rect::fromSize(10, 10, 100, 80));
    ASSERT_EQ(setFrameInsets(c, 2, 20, 2, 2), 1);
    // The insets are left, top, right and bottom: 100 - 2 - 2 = 96 wide and 80 - 20 - 2 = 58 high.
    EXPECT_EQ(clientRect(c), Rect::fromSize(0, 0, 96, 58));
    EXPECT_EQ(clientRectIn(c), Rect::fromSize(2, 20, 96, 58));
    EXPECT_EQ(clientToScreen(c, {0, 0}), (Point{12, 30}));
    log().clear();
    // y = 15 is inside the window, which starts at 10, but above its client area, which starts at
    // 30.
    hb->injectButton({50, 15}, 1, true); // on the caption
    hb->injectButton({50, 50}, 1, false);
    processPendingEvents();
    ASSERT_EQ(log().count(Msg::NcButtonDown, c), 1);
    // Points of non-client messages count from the window's corner: 50 - 10 and 15 - 10.
    EXPECT_EQ(log().of(Msg::NcButtonDown, c)[0].pt, (Point{40, 5}));
    ASSERT_EQ(log().count(Msg::ButtonUp, c), 1);
    // Client messages count from the client area's corner at 12,30, giving 38 and 20.
    EXPECT_EQ(log().of(Msg::ButtonUp, c)[0].pt, (Point{38, 20}));
    EXPECT_EQ(setFrameInsets(c, -1, 0, 0, 0), 0);
}

TEST_F(WindowTest, FocusMovesWithKillAndSetFocusAndComesBackOnActivation) {
    Window a = top(Rect::fromSize(0, 0, 100, 100));
    Window edit = child(a, Rect::fromSize(0, 0, 50, 20));
    Window b = top(Rect::fromSize(200, 0, 100, 100));
    setFocus(edit);
    // b was active. Giving the focus to a child also activates the top-level window around it.
    EXPECT_EQ(activeWindow(), a);
    EXPECT_EQ(focusWindow(), edit);
    log().clear();
    setActiveWindow(b);
    // b has no earlier focus to restore, so it takes the focus itself.
    EXPECT_EQ(focusWindow(), b);
    EXPECT_EQ(log().count(Msg::KillFocus, edit), 1);
    setActiveWindow(a);
    EXPECT_EQ(focusWindow(), edit); // the default activation gives the focus back
    auto sets = log().of(Msg::SetFocus, edit);
    ASSERT_EQ(sets.size(), 1u);
    destroyWindow(edit);
    // The focus does not pass to the parent when the focused window is destroyed.
    EXPECT_EQ(focusWindow(), Window{});
    setFocus(b);
    destroyWindow(b);
    EXPECT_EQ(activeWindow(), a);
    // With b gone a is activated again. The edit it would give the focus back to no longer exists,
    // so a takes it.
    EXPECT_EQ(focusWindow(), a);
}

TEST_F(WindowTest, CaptureTakesTheMouseWherEverItIs) {
    Window t = top(Rect::fromSize(0, 0, 200, 200));
    Window l = child(t, Rect::fromSize(0, 0, 50, 50));
    Window r = child(t, Rect::fromSize(100, 0, 50, 50));
    setCapture(l);
    log().clear();
    // The pointer is over r, but l holds the capture.
    hb->injectMove({120, 10});
    hb->injectButton({120, 10}, 1, true);
    processPendingEvents();
    EXPECT_EQ(log().count(Msg::MouseMove, r), 0);
    ASSERT_EQ(log().count(Msg::MouseMove, l), 1);
    // The point is relative to l, so it can lie outside l, which is only 50 wide.
    EXPECT_EQ(log().of(Msg::MouseMove, l)[0].pt, (Point{120, 10}));
    EXPECT_EQ(log().of(Msg::ButtonDown, l).at(0).buttons, unsigned(Button::Left));
    // setCapture returns the previous holder, which is also told who took over.
    EXPECT_EQ(setCapture(r), l);
    EXPECT_EQ(log().of(Msg::CaptureChanged, l).at(0).other, r);
    destroyWindow(r);
    EXPECT_EQ(captureWindow(), Window{});
    log().clear();
    hb->injectButton({120, 10}, 1, false);
    processPendingEvents();
    // Destroying the holder ended the capture, so the release goes by position again. r is gone,
    // which leaves t.
    EXPECT_EQ(log().count(Msg::ButtonUp, t), 1);
}

TEST_F(WindowTest, PostedMessagesKeepOrderAndSentOnesRunAtOnce) {
    Window t = top(Rect::fromSize(0, 0, 10, 10));
    log().clear();
    postMessage(t, Msg::User + 1, 1);
    postMessage(t, Msg::User + 2, 2);
    handlers()[Msg::User + 3] = [](const Message& m) { return m.a * 2; };
    // Sending runs the handler inside the call and returns its answer, 21 * 2, while the two
    // posted messages still wait.
    EXPECT_EQ(sendMessage(t, Msg::User + 3, 21), 42);
    EXPECT_EQ(log().count(Msg::User + 1), 0);
    processPendingEvents();
    std::vector<long> order;
    for (auto& m : log().all)
        if (m.id == Msg::User + 1 || m.id == Msg::User + 2) order.push_back(m.a);
    EXPECT_EQ(order, (std::vector<long>{1, 2}));
    postMessage(t, Msg::User + 1);
    destroyWindow(t);
    log().clear();
    processPendingEvents(); // the message for the window that went is dropped
    EXPECT_EQ(log().all.size(), 0u);
}

TEST_F(WindowTest, ModalLoopDropsInputForOtherWindowsButNotForWindowsItOwns) {
    Window main = top(Rect::fromSize(0, 0, 100, 100));
    Window dlg = top(Rect::fromSize(200, 0, 100, 100), Style::Visible | Style::Dialog, main);
    ModalLoop modal{.window = dlg};
    int step = 0;
    // The loop asks the idle handler once its queue is empty, so each step's input has been
    // handled before the next step begins.
    hb->setIdleHandler([&] {
        if (step == 0) hb->injectClick({50, 50});  // on the main window: dropped
        if (step == 1) hb->injectClick({250, 50}); // on the dialog
        if (step == 2) endModalLoop(modal, 5);
        ++step;
        return true;
    });
    log().clear();
    // The return value says the loop was ended through endModalLoop, whose 5 arrives in
    // modal.result.
    EXPECT_EQ(runModalLoop(modal), 1);
    EXPECT_EQ(modal.result, 5);
    EXPECT_EQ(log().count(Msg::ButtonDown, main), 0);
    EXPECT_EQ(log().count(Msg::ButtonDown, dlg), 1);
    // The click that was dropped on the main window is answered with a beep.
    EXPECT_EQ(hb->beeps(), 1);
    EXPECT_EQ(modalDepth(), 0);
}

// A click on the window under a modal dialog hands it the display's keyboard; the dialog takes
// the activation back, so that its keys still answer it.
TEST_F(WindowTest, FocusGivenToAWindowUnderAModalDialogGoesBackToTheDialog) {
    Window main = top(Rect::fromSize(0, 0, 100, 100));
    Window dlg = top(Rect::fromSize(200, 0, 100, 100), Style::Visible | Style::Dialog, main);
    Window other = top(Rect::fromSize(400, 0, 100, 100));
    ModalLoop modal{.window = dlg};
    std::vector<Window> active;
    int step = 0;
    hb->setIdleHandler([&] {
        // other was made last and is active, so the dialog has to be activated first.
        if (step == 0) setActiveWindow(dlg);
        if (step == 1) {
            // Imitates the display taking the keyboard from the dialog and giving it to the window
            // underneath.
            hb->injectFocus(dlg, false);
            hb->injectFocus(main, true);
        }
        // Read one idle step later, when the focus events have been handled.
        if (step == 2) active.push_back(activeWindow());
        if (step == 3) endModalLoop(modal, 1);
        ++step;
        return true;
    });
    EXPECT_EQ(runModalLoop(modal), 1);
    EXPECT_EQ(active, std::vector<Window>{dlg});
    // Without a modal dialog the window the display activated stays active.
    hb->injectFocus(other, true);
    processPendingEvents();
    EXPECT_EQ(activeWindow(), other);
}

} // namespace
