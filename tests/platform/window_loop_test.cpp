// The message loop: quit with an exit code, nested modal loops, timers on the virtual clock
// (also inside processPendingEvents and modal loops), filters and descriptor watches.
#include "WindowFixture.h"

#include <unistd.h>

namespace {

using namespace wintest;

TEST_F(WindowTest, QuitEndsTheLoopWithItsExitCodeAndAStalledLoopReturns) {
    Window t = top(Rect::fromSize(0, 0, 10, 10));
    handlers()[Msg::User] = [](const Message& m) {
        // The exit code travels in the message itself, so the 7 returned below shows that the loop
        // dispatched the posted message before it quit.
        postQuit(int(m.a));
        return 0L;
    };
    postMessage(t, Msg::User, 7);
    EXPECT_EQ(runMessageLoop(), 7);
    // Returning from the loop uses up the quit. If it stayed pending, the second run would return
    // 7 again instead of -1.
    EXPECT_FALSE(quitPending());
    // Nothing can ever arrive: the loop says so instead of hanging.
    EXPECT_EQ(runMessageLoop(), -1);
}

TEST_F(WindowTest, QuitInsideNestedModalLoopsEndsThemAllAndTheOuterLoopGetsTheCode) {
    Window t = top(Rect::fromSize(0, 0, 10, 10));
    std::vector<int> results;
    ModalLoop outer, inner;
    handlers()[Msg::User] = [&](const Message& m) {
        if (m.a == 1) {
            // The next message must be queued before the modal loop starts, because runModalLoop
            // does not return until that loop has ended. Message 1 thus opens the outer loop, 2
            // the inner one, and 3 quits at depth 2.
            postMessage(t, Msg::User, 2);
            results.push_back(runModalLoop(outer));
        } else if (m.a == 2) {
            postMessage(t, Msg::User, 3);
            results.push_back(runModalLoop(inner));
            EXPECT_EQ(modalDepth(), 1);
        } else {
            EXPECT_EQ(modalDepth(), 2);
            postQuit(3);
        }
        return 0L;
    };
    postMessage(t, Msg::User, 1);
    EXPECT_EQ(runMessageLoop(), 3);
    // A modal loop ended by a quit returns 0, while one closed by endModalLoop returns 1. The
    // inner loop pushes its result first, and the code 3 goes only to runMessageLoop.
    EXPECT_EQ(results, (std::vector<int>{0, 0}));
    EXPECT_EQ(modalDepth(), 0);
}

TEST_F(WindowTest, TimersTickOnlyFromTheLoopOncePerPeriodAndNeverPileUp) {
    int ticks = 0;
    unsigned id = startTimer(300, [&](unsigned) { ++ticks; });
    ASSERT_NE(id, 0u);
    hb->advanceClock(299);
    processPendingEvents();
    EXPECT_EQ(ticks, 0);
    hb->advanceClock(1);
    EXPECT_EQ(ticks, 0); // time passing alone never runs a tick
    processPendingEvents();
    EXPECT_EQ(ticks, 1);
    processPendingEvents();
    EXPECT_EQ(ticks, 1);
    hb->advanceClock(3000); // far behind: one tick, and the period counts from now
    processPendingEvents();
    EXPECT_EQ(ticks, 2);
    // The late tick ran at 3300 ms, so the next is due at 3600 and 3599 is still too early.
    hb->advanceClock(299);
    processPendingEvents();
    EXPECT_EQ(ticks, 2);
    hb->advanceClock(1);
    processPendingEvents();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(stopTimer(id), 1);
    EXPECT_EQ(stopTimer(id), 0);
    hb->advanceClock(1000);
    processPendingEvents();
    EXPECT_EQ(ticks, 3);
}

TEST_F(WindowTest, RestartingATimerGivesItTheNewPeriodFromNow) {
    int ticks = 0;
    unsigned id = startTimer(100, [&](unsigned) { ++ticks; });
    hb->advanceClock(90);
    // Restarting at 90 ms moves the deadline from 100 to 590. The check at 190 is past the old
    // deadline and must see no tick; the one at 590 sees exactly one.
    ASSERT_EQ(restartTimer(id, 500), 1);
    hb->advanceClock(100);
    processPendingEvents();
    EXPECT_EQ(ticks, 0);
    hb->advanceClock(400);
    processPendingEvents();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(restartTimer(9999, 10), 0);
    stopTimer(id);
}

TEST_F(WindowTest, WindowTimersSendTimerAndStopWithTheirWindow) {
    Window t = top(Rect::fromSize(0, 0, 10, 10));
    ASSERT_EQ(setTimer(t, 42, 50), 1);
    ASSERT_EQ(setTimer(t, 42, 80), 1); // the same id restarts, no second timer
    // At 80 ms a leftover 50 ms timer would be due as well and make the count 2.
    hb->advanceClock(80);
    processPendingEvents();
    ASSERT_EQ(log().count(Msg::Timer, t), 1);
    EXPECT_EQ(log().of(Msg::Timer, t)[0].a, 42);
    destroyWindow(t);
    hb->advanceClock(1000);
    EXPECT_EQ(processPendingEvents(), 0);
    EXPECT_EQ(killTimer(t, 42), 0);
}

TEST_F(WindowTest, ATimerEndsAModalLoopWhileTheVirtualClockRunsToItsDeadline) {
    ModalLoop modal;
    int ticks = 0;
    unsigned id = startTimer(300, [&](unsigned) {
        if (++ticks == 3) endModalLoop(modal, 9);
    });
    std::int64_t start = nowMs();
    // Nothing here advances the clock: the idle loop moves it to each deadline itself, so three
    // ticks of 300 ms give exactly 900.
    EXPECT_EQ(runModalLoop(modal), 1);
    EXPECT_EQ(modal.result, 9);
    EXPECT_EQ(nowMs() - start, 900);
    stopTimer(id);
}

TEST_F(WindowTest, ATickCanStartAndStopTimersAndProcessPendingEventsInsideIt) {
    int outer = 0, inner = 0;
    unsigned innerId = 0;
    unsigned outerId = startTimer(10, [&](unsigned self) {
        ++outer;
        innerId = startTimer(5, [&](unsigned) { ++inner; });
        // The clock goes from 10 to 15 ms, which is when the inner timer is due; the outer period
        // of 10 ms has not passed again.
        hb->advanceClock(5);
        processPendingEvents(); // the inner timer ticks inside this tick
        stopTimer(self);
    });
    hb->advanceClock(10);
    processPendingEvents();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
    EXPECT_FALSE(timerRunning(outerId));
    stopTimer(innerId);
}

TEST_F(WindowTest, FiltersTakeQueuedMessagesBeforeDispatch) {
    Window t = top(Rect::fromSize(0, 0, 50, 50));
    // Returning true consumes the message, so the 'x' never reaches the window's log.
    unsigned f = addMessageFilter([](const Message& m) { return m.id == Msg::Char && m.a == 'x'; });
    log().clear();
    hb->injectText("axb");
    processPendingEvents();
    std::string got;
    for (auto& m : log().of(Msg::Char, t))
        got += char(m.a);
    EXPECT_EQ(got, "ab");
    EXPECT_EQ(removeMessageFilter(f), 1);
    EXPECT_EQ(removeMessageFilter(f), 0);
}

TEST_F(WindowTest, AWatchedDescriptorWakesTheLoop) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string got;
    unsigned w = watchFd(fds[0], [&](int fd) {
        char buf[16];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) got.append(buf, size_t(n));
        postQuit(1);
    });
    ASSERT_NE(w, 0u);
    // With the pipe still empty this must return without calling the watcher.
    processPendingEvents();
    EXPECT_EQ(got, "");
    ASSERT_EQ(write(fds[1], "hi", 2), 2);
    EXPECT_EQ(runMessageLoop(), 1);
    EXPECT_EQ(got, "hi");
    // The watch is removed before its descriptor is closed, so the loop is not left watching a
    // closed or reused number.
    EXPECT_EQ(unwatchFd(w), 1);
    EXPECT_EQ(watchFd(-1, [](int) {}), 0u);
    close(fds[0]);
    close(fds[1]);
}

} // namespace
