// Timers and the clipboard of the application headless.
#include "AppFixture.h"

#include <climits>
#include <functional>

#include "platform/window/Clipboard.h"
#include "platform/window/Keys.h"
#include "zu/app/zuTimer.h"
#include "zu/dialog/zuDialog.h"
#include "zu/window/zuCommandPane.h"

namespace {

// The timer tests move the headless backend's clock by hand and let ProcessPendingEvents deliver
// the timers that have come due, so no real time has to pass. CountingTimer counts its ticks and
// their nesting and runs a callback inside the tick, where a test can restart the timer, pump
// events again or open a modal dialog. The clipboard tests compare what the application returns
// with what the backend and the text engine hold. One of them needs its own backend, so it starts
// and stops the application without the fixture.
struct CountingTimer : zuTimer {
    int ticks = 0;
    int depth = 0;
    int deepest = 0;
    std::function<void(CountingTimer&)> during;
    void TimerTick() override {
        ++ticks;
        // The depth is raised before it is compared, so a plain tick leaves deepest at 1 and a
        // tick nested in another would make it 2.
        deepest = std::max(deepest, ++depth);
        if (during) during(*this);
        --depth;
    }
};

// A timer whose tick deletes it.
struct SelfDeletingTimer : zuTimer {
    // Such a timer must come from new, and whoever calls the tick must not touch the timer
    // afterwards.
    void TimerTick() override { delete this; }
};

} // namespace

TEST_F(AppTest, RestartingATimerKeepsOneSystemTimerWithTheNewPeriod) {
    CountingTimer t;
    ASSERT_TRUE(t.Start(100));
    unsigned first = t.TimerId();
    ASSERT_TRUE(t.Start(30));
    EXPECT_EQ(zuTimer::RunningCount(), 1);
    EXPECT_FALSE(plat::timerRunning(first));
    hb->advanceClock(30);
    app->ProcessPendingEvents();
    EXPECT_EQ(t.ticks, 1);
    EXPECT_TRUE(t.Stop());
    EXPECT_FALSE(t.Stop());
    // 100 ms covers both the old and the new period, so a system timer left behind by either Start
    // would show up as a second tick.
    hb->advanceClock(100);
    app->ProcessPendingEvents();
    EXPECT_EQ(t.ticks, 1);
    EXPECT_FALSE(zuTimer::Dispatch(first)); // an id that is not in the map is ignored
}

TEST_F(AppTest, PeriodsAreClampedToTheirRange) {
    CountingTimer t;
    // The low 32 bits of this value are all zero, so cutting it to an int would give 0 instead of
    // the upper limit.
    ASSERT_TRUE(t.Start(std::int64_t(1) << 40));
    EXPECT_EQ(t.Period(), zuTimer::maxPeriod);
    ASSERT_TRUE(t.Start(-5));
    EXPECT_EQ(t.Period(), 1);
    ASSERT_TRUE(t.Start(std::int64_t(INT_MAX) + 1));
    EXPECT_EQ(t.Period(), INT_MAX);
}

TEST_F(AppTest, ATickDoesNotRunInsideItself) {
    CountingTimer t;
    t.during = [this](CountingTimer& self) {
        // The callback acts on the first tick alone; the later tick, which the test expects once
        // this one has returned, must pass straight through.
        if (self.ticks > 1) return;
        hb->advanceClock(20);
        app->ProcessPendingEvents(); // the timer is due again here
        // Asks for a tick directly as well, so the guard is tried both through the event queue and
        // through Dispatch.
        zuTimer::Dispatch(self.TimerId());
    };
    ASSERT_TRUE(t.Start(10));
    hb->advanceClock(10);
    app->ProcessPendingEvents();
    EXPECT_EQ(t.deepest, 1);
    EXPECT_EQ(t.ticks, 1);
    EXPECT_GE(t.DroppedTicks(), 1);
    // Once the tick has returned, the timer ticks again.
    hb->advanceClock(10);
    app->ProcessPendingEvents();
    EXPECT_EQ(t.ticks, 2);
}

TEST_F(AppTest, ATickDoesNotRunInsideItselfThroughAModalDialog) {
    static const CommandObject rows[] = {
        {CmdKind::Button, zuIdOk, 0, " OK ", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
        {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
    };
    CountingTimer t;
    CountingTimer other;
    bool shown = false;
    t.during = [&](CountingTimer& self) {
        if (self.ticks > 1) return;
        zuModalDialog d(app->Frame(), "Busy");
        d.AddItems(rows);
        int step = 0;
        // Runs when the dialog's own loop has nothing left to do. The first call makes both timers
        // due, the second closes the dialog after those ticks were handled, and a third would
        // return false because step is then 2.
        hb->setIdleHandler([&] {
            if (step == 0) hb->advanceClock(20); // both timers are due inside the dialog
            if (step == 1) {
                shown = d.IsShown();
                d.Close();
            }
            return step++ < 2;
        });
        d.ShowModal(nullptr, nullptr);
        // The handler holds references to d and step, which die with this callback, so it has to
        // be removed before they go.
        hb->setIdleHandler({});
    };
    ASSERT_TRUE(t.Start(10));
    ASSERT_TRUE(other.Start(10));
    hb->advanceClock(10);
    app->ProcessPendingEvents();
    EXPECT_TRUE(shown);
    EXPECT_EQ(t.deepest, 1);
    EXPECT_EQ(t.ticks, 1);
    EXPECT_GE(t.DroppedTicks(), 1);
    EXPECT_GE(other.ticks, 2); // other timers go on ticking meanwhile
}

TEST_F(AppTest, ATimerMayDeleteOrRestartItselfInItsTick) {
    auto* doomed = new SelfDeletingTimer;
    CountingTimer restarting;
    restarting.during = [](CountingTimer& self) { self.Start(50); };
    ASSERT_TRUE(doomed->Start(10));
    ASSERT_TRUE(restarting.Start(10));
    hb->advanceClock(10);
    app->ProcessPendingEvents();
    // The deleted timer has left the count, and the restarted one is counted once although Start
    // ran again inside its tick.
    EXPECT_EQ(zuTimer::RunningCount(), 1);
    EXPECT_EQ(restarting.Period(), 50);
    hb->advanceClock(50);
    app->ProcessPendingEvents();
    EXPECT_EQ(restarting.ticks, 2);
}

TEST_F(AppTest, ClipboardSetTextTurnsLineEndsIntoCrLf) {
    // Pairs of the text set and the text read back: a bare LF gains a CR, an existing CR LF is not
    // doubled, a CR at the end is dropped, and bytes above 127 stay as they are.
    const char* cases[][2] = {{"a\nb", "a\r\nb"},
                              {"a\r\nb", "a\r\nb"},
                              {"x\r", "x"},
                              {"", ""},
                              {"caf\xE9\n\x80\xFF", "caf\xE9\r\n\x80\xFF"}};
    for (auto& c : cases) {
        ASSERT_TRUE(app->ClipboardSetText(c[0])) << c[0];
        std::optional<std::string> got = app->ClipboardGetText();
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c[1]);
    }
    // Other programs get plain LF lines; bytes above 127 reach the display's clipboard as the
    // Windows-1252 characters they are, which the X11 backend turns into UTF-8.
    ASSERT_TRUE(app->ClipboardSetText("one\ntwo \x80"));
    std::string raw;
    ASSERT_EQ(plat::currentBackend().clipboardText(raw), 1);
    EXPECT_EQ(raw, "one\ntwo \x80");
    // Text that comes from the display with bare LF gets its CR when the application reads it.
    ASSERT_EQ(plat::currentBackend().setClipboardText("\xE9t\xE9\nx"), 1);
    EXPECT_EQ(app->ClipboardGetText().value_or(""), "\xE9t\xE9\r\nx");
}

TEST_F(AppTest, ClipboardCopiesBelongToTheCaller) {
    EXPECT_FALSE(app->ClipboardHasText());
    EXPECT_FALSE(app->ClipboardGetText().has_value());
    EXPECT_FALSE(app->ClipboardSetText(nullptr));
    EXPECT_FALSE(app->ClipboardHasText());
    ASSERT_TRUE(app->ClipboardSetText("keep"));
    std::optional<std::string> first = app->ClipboardGetText();
    ASSERT_TRUE(app->ClipboardSetText("other"));
    std::optional<std::string> second = app->ClipboardGetText();
    // Still the old text although the clipboard has been replaced since, so the returned string
    // does not follow later changes.
    EXPECT_EQ(*first, "keep");
    EXPECT_EQ(*second, "other");
    // The engine's clipboard is the application's.
    std::string viaEngine;
    ASSERT_TRUE(zuTheClipboard().ClipboardGetText(viaEngine));
    EXPECT_EQ(viaEngine, "other");
}

// A display whose clipboard owner never sends its whole text in time.
struct LateClipboardBackend : plat::HeadlessBackend {
    int clipboardText(std::string&) override { return -1; }
};

TEST(AppClipboard, APasteTheOwnerDidNotSendInTimeIsGivenUpWithAWarning) {
    auto backend = std::make_unique<LateClipboardBackend>();
    LateClipboardBackend* hb = backend.get();
    ASSERT_EQ(plat::installBackend(std::move(backend)), 1);
    auto app = std::make_unique<zuApp>("Test");
    std::vector<std::string> args{"prog"};
    ASSERT_TRUE(app->StartLibrary(args));
    std::string warned;
    // Answers the warning from inside its own loop: once a window other than the frame is active,
    // it collects the titles of the children, where the message stands, and presses Enter to close
    // it. The filled warned keeps it from pressing Enter twice.
    hb->setIdleHandler([&] {
        plat::Window box = plat::activeWindow();
        if (!warned.empty() || !box || box == app->Frame()) return false;
        for (plat::Window c : plat::childrenOf(box))
            warned += plat::titleOf(c) + "|";
        hb->injectKey(plat::Key::Enter);
        return true;
    });
    EXPECT_FALSE(app->ClipboardGetText().has_value());
    EXPECT_NE(warned.find("did not send its text within 5 seconds"), std::string::npos) << warned;
    // The handler reads app and warned by reference, and StopApp runs the loop once more and then
    // destroys the application, so it is removed first.
    hb->setIdleHandler({});
    StopApp(app);
}

TEST_F(AppTest, FocusEnablesPasteByTheClipboard) {
    static const CommandObject bar[] = {
        {CmdKind::Button, zuIdPaste, 0, "Paste", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
        {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
    };
    RecordingWindow* w = Open("a");
    auto* pane = new zuCommandPane(bar);
    w->AddPane(pane);
    // The focus message is sent by hand, with the clipboard still empty the first time and filled
    // the second, so the button's state must follow the clipboard at that moment.
    plat::sendMessage(w->Handle(), plat::Msg::SetFocus);
    EXPECT_FALSE(pane->Item(zuIdPaste)->sensitive);
    app->ClipboardSetText("x");
    plat::sendMessage(w->Handle(), plat::Msg::SetFocus);
    EXPECT_TRUE(pane->Item(zuIdPaste)->sensitive);
}
