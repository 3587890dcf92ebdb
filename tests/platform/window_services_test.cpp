// The clipboard with its line-end rules, file drops, the caret and the bell.
#include "WindowFixture.h"

#include "platform/draw/Surface.h"
#include "platform/window/Caret.h"
#include "platform/window/Clipboard.h"
#include "platform/window/WindowDrawing.h"

namespace {

using namespace wintest;

TEST_F(WindowTest, ClipboardRoundTripTurnsLineEndsIntoCrLfWithoutDoublingCr) {
    struct Case {
        const char* put;
        const char* other; // what another program would get
        const char* back;
    };
    const Case cases[] = {
        {"a\nb", "a\nb", "a\r\nb"},
        {"a\r\nb", "a\nb", "a\r\nb"},
        {"x\r\r\ny\n", "x\ny\n", "x\r\ny\r\n"},
        {"", "", ""},
    };
    EXPECT_FALSE(clipboardHasText());
    std::string got = "kept";
    EXPECT_EQ(clipboardGetText(got), 0);
    EXPECT_EQ(got, "kept");
    for (const auto& c : cases) {
        ASSERT_EQ(clipboardSetText(c.put), 1);
        std::string raw;
        ASSERT_EQ(hb->clipboardText(raw), 1);
        EXPECT_EQ(raw, c.other);
        ASSERT_EQ(clipboardGetText(got), 1);
        EXPECT_EQ(got, c.back);
    }
    EXPECT_TRUE(clipboardHasText());
    // Text from another program that already has CR LF stays as it is.
    hb->setClipboardText("p\r\nq\nr");
    ASSERT_EQ(clipboardGetText(got), 1);
    EXPECT_EQ(got, "p\r\nq\r\nr");
}

TEST_F(WindowTest, DroppedFilesReachTheWindowThatAcceptsThem) {
    Window frame = top(Rect::fromSize(0, 0, 200, 200));
    Window client = child(frame, Rect::fromSize(0, 0, 200, 200));
    std::vector<std::string> got;
    handlers()[Msg::DropFiles] = [&](const Message& m) {
        got = *m.files;
        return 0L;
    };
    hb->injectDrop({10, 10}, {"/a/b.c"});
    processPendingEvents();
    EXPECT_TRUE(got.empty()); // nobody accepts drops yet
    ASSERT_EQ(acceptFileDrops(frame, true), 1);
    EXPECT_TRUE(hb->acceptsDrops(frame));
    hb->injectDrop({10, 10}, {"/a/b.c", "/d e/f.cpp"});
    processPendingEvents();
    EXPECT_EQ(got, (std::vector<std::string>{"/a/b.c", "/d e/f.cpp"}));
    auto drops = log().of(Msg::DropFiles);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].window, frame); // the child does not take drops, its frame does
    EXPECT_EQ(drops[0].pt, (Point{10, 10}));
    (void)client;
    acceptFileDrops(frame, false);
    EXPECT_FALSE(hb->acceptsDrops(frame));
}

TEST_F(WindowTest, OneCaretForTheProcessDrawnSteadyByInversion) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    Window a = child(t, Rect::fromSize(10, 10, 40, 40));
    Window b = child(t, Rect::fromSize(50, 10, 40, 40));
    processPendingEvents();
    Surface& s = *surfaceOf(t);
    ASSERT_EQ(createCaret(a, 2, 10), 1);
    EXPECT_EQ(s.colorAt(10, 10), 0xFFFFFFu); // created hidden
    showCaret(a);
    EXPECT_EQ(s.colorAt(10, 10), 0x000000u);
    EXPECT_EQ(s.colorAt(11, 19), 0x000000u);
    EXPECT_EQ(s.colorAt(12, 10), 0xFFFFFFu);
    hb->advanceClock(5000); // no blinking without a display
    processPendingEvents();
    EXPECT_EQ(s.colorAt(10, 10), 0x000000u);
    setCaretPos(a, {5, 5});
    EXPECT_EQ(s.colorAt(10, 10), 0xFFFFFFu);
    EXPECT_EQ(s.colorAt(15, 15), 0x000000u);
    invalidate(a); // a repaint leaves the caret where it is
    processPendingEvents();
    EXPECT_EQ(s.colorAt(15, 15), 0x000000u);
    EXPECT_EQ(s.colorAt(17, 15), 0xFFFFFFu);
    EXPECT_EQ(showCaret(b), 0); // only the owner moves it
    EXPECT_EQ(createCaret(b, 2, 10), 1);
    EXPECT_EQ(caretOwner(), b);
    EXPECT_EQ(s.colorAt(15, 15), 0xFFFFFFu); // the other window's caret went
    showCaret(b);
    hideCaret(b);
    EXPECT_EQ(s.colorAt(50, 10), 0xFFFFFFu);
    showCaret(b);
    destroyWindow(b);
    EXPECT_EQ(caretOwner(), Window{});
    EXPECT_FALSE(caretVisible());
    EXPECT_EQ(s.colorAt(50, 10), 0xFFFFFFu); // its pixels were given back
}

// A display whose caret blinks, as the real one's does.
class BlinkingBackend : public HeadlessBackend {
public:
    bool caretBlinks() const override { return true; }
};

TEST(CaretBlink, TheCaretBlinksFromTheLoopAndAMoveShowsItAtOnce) {
    auto owned = std::make_unique<BlinkingBackend>();
    BlinkingBackend* b = owned.get();
    ASSERT_EQ(installBackend(std::move(owned)), 1);
    registerClass({"Blinker", defaultProc});
    Window t = createWindow({.className = "Blinker", .rect = Rect::fromSize(0, 0, 50, 50)});
    processPendingEvents();
    Surface& s = *surfaceOf(t);
    createCaret(t, 2, 10);
    showCaret(t);
    EXPECT_EQ(s.colorAt(0, 0), 0x000000u);
    b->advanceClock(600);
    processPendingEvents();
    EXPECT_EQ(s.colorAt(0, 0), 0xFFFFFFu); // the off phase
    b->advanceClock(600);
    processPendingEvents();
    EXPECT_EQ(s.colorAt(0, 0), 0x000000u);
    b->advanceClock(600);
    processPendingEvents();
    setCaretPos(t, {10, 0}); // moving shows it at once, and the old place is clean
    EXPECT_EQ(s.colorAt(0, 0), 0xFFFFFFu);
    EXPECT_EQ(s.colorAt(10, 0), 0x000000u);
    destroyWindow(t);
    EXPECT_EQ(caretOwner(), Window{});
    b->advanceClock(600);
    processPendingEvents(); // the blink timer went with the caret
}

TEST_F(WindowTest, DrawingOutsideAPaintIsShownAndKeepsTheCaretIntact) {
    Window t = top(Rect::fromSize(0, 0, 100, 100));
    Window c = child(t, Rect::fromSize(10, 10, 50, 50));
    processPendingEvents();
    createCaret(c, 2, 10);
    showCaret(c);
    int before = hb->presentCount(t);
    {
        WindowDrawing d(c);
        ASSERT_NE(d.dc(), nullptr);
        d.dc()->fillRect(Rect::fromSize(0, 0, 5, 5), 0x00FF00);
        d.drawn(Rect::fromSize(0, 0, 5, 5));
    }
    Surface& s = *surfaceOf(t);
    EXPECT_EQ(s.colorAt(13, 13), 0x00FF00u);
    EXPECT_EQ(s.colorAt(10, 10), 0xFF00FFu); // the caret inverts what is there now
    EXPECT_GT(hb->presentCount(t), before);
    showWindow(c, false);
    WindowDrawing hidden(c);
    EXPECT_EQ(hidden.dc(), nullptr);
}

TEST_F(WindowTest, TheBellRingsAtTheBackend) {
    beep();
    beep();
    EXPECT_EQ(hb->beeps(), 2);
}

} // namespace
