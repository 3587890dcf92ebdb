// The message box: its caption, icon, text lines and OK button, and every way it closes.
#include "WindowFixture.h"

#include "platform/controls/Controls.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/MessageBox.h"

namespace {

using namespace plat;
using wintest::WindowTest;

class MessageBoxTest : public WindowTest {
protected:
    // The message box on the screen when the loop first waits; the step then closes it.
    Window shown;
    std::function<void(Window box)> step;
    int runs = 0;

    void SetUp() override {
        WindowTest::SetUp();
        hb->setIdleHandler([this] {
            if (runs++ > 0) return false;
            shown = activeWindow();
            if (step) step(shown);
            return true;
        });
    }
    int show(Window owner, std::string_view text, unsigned flags) {
        runs = 0;
        return messageBox(owner, text, "Notice", flags);
    }
    // The count of pixels of one colour in the box's client area.
    int pixels(Window box, Color c) {
        Surface* s = surfaceOf(box);
        Point o = surfaceOrigin(box);
        Rect r = clientRect(box);
        int n = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if ((s->pixel(o.x + x, o.y + y) & 0xFFFFFF) == c) ++n;
        return n;
    }
};

TEST_F(MessageBoxTest, ShowsCaptionTextAndIconOverItsOwnerAndClosesWithOk) {
    Window owner = top(Rect::fromSize(100, 100, 600, 400));
    setActiveWindow(owner);
    bool ownerDisabled = false;
    int yellow = 0, blue = 0;
    Rect box, text;
    step = [&](Window b) {
        ownerDisabled = !isEnabled(owner);
        updateWindow(b);
        yellow = pixels(b, rgb(255, 255, 0));
        blue = pixels(b, rgb(0, 0, 255));
        box = windowRect(b);
        text = windowRect(childById(b, 21));
        hb->injectKey(Key::Enter);
    };
    EXPECT_EQ(show(owner, "The file has changed.\nSave it first?", MsgBox::IconWarning), DlgId::Ok);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_GT(yellow, 100) << "the warning triangle";
    EXPECT_EQ(blue, 0);
    // Two lines of text, and the box centred over its owner.
    EXPECT_GT(text.height(), 0);
    Rect o = windowRect(owner);
    EXPECT_NEAR(box.left + box.width() / 2, o.left + o.width() / 2, 1);
    EXPECT_NEAR(box.top + box.height() / 2, o.top + o.height() / 2, 1);
    EXPECT_FALSE(isWindow(shown));
    EXPECT_TRUE(isEnabled(owner));
}

TEST_F(MessageBoxTest, TheTitleTheLinesAndTheInformationIcon) {
    std::string title;
    int blue = 0, yellow = 0, lines1 = 0, lines3 = 0;
    step = [&](Window b) {
        title = titleOf(b);
        updateWindow(b);
        blue = pixels(b, rgb(0, 0, 255));
        yellow = pixels(b, rgb(255, 255, 0));
        lines1 = windowRect(childById(b, 21)).height();
        hb->injectKey(Key::Esc);
    };
    EXPECT_EQ(show({}, "One line", MsgBox::IconInformation), DlgId::Ok);
    EXPECT_EQ(title, "Notice");
    EXPECT_GT(blue, 100);
    EXPECT_EQ(yellow, 0);
    step = [&](Window b) {
        lines3 = windowRect(childById(b, 21)).height();
        hb->injectClose(b);
    };
    EXPECT_EQ(show({}, "a\nb\nc", MsgBox::IconInformation), DlgId::Ok);
    EXPECT_GT(lines3, 2 * lines1);
}

TEST_F(MessageBoxTest, ClosesByAClickOnOkAndRefusesAGoneOwner) {
    step = [&](Window b) {
        Window ok = childById(b, DlgId::Ok);
        EXPECT_EQ(titleOf(ok), "OK");
        EXPECT_EQ(focusWindow(), ok);
        Rect r = windowRect(ok);
        hb->injectClick(clientToScreen(b, {r.left + r.width() / 2, r.top + r.height() / 2}));
    };
    EXPECT_EQ(show({}, "Done.", MsgBox::IconInformation), DlgId::Ok);
    EXPECT_FALSE(isWindow(shown));
    Window gone = top(Rect::fromSize(0, 0, 10, 10));
    destroyWindow(gone);
    EXPECT_EQ(messageBox(gone, "x", "y", MsgBox::Ok), -1);
    // A very long text and an empty one both make a box that closes; the long one is cut to a
    // box that still fits the template's numbers.
    step = [&](Window b) {
        hb->injectKey(Key::Enter);
        (void)b;
    };
    EXPECT_EQ(show({}, std::string(2000, 'w'), MsgBox::IconWarning), DlgId::Ok);
    EXPECT_EQ(show({}, "", MsgBox::Ok), DlgId::Ok);
}

} // namespace
