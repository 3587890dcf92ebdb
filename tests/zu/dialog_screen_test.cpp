// Dialog items and standard dialogs on the screen: icon and colour records drawn into pixels,
// the standard dialogs centred over the application's frame, and a dialog put clear of a part
// of the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "AppFixture.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/DialogTemplate.h"
#include "platform/draw/Dc.h"
#include "platform/draw/Surface.h"
#include "platform/window/Backend.h"
#include "zu/dialog/zuCmdKinds.h"
#include "zu/dialog/zuModalDialogHost.h"
#include "zu/dialog/zuStdDialogs.h"
#include "zu/draw/zuColor.h"
#include "zu/draw/zuDrawTools.h"
#include "zu/textedit/zuFindDialogs.h"
#include "zu/textedit/zuTextEditor.h"

namespace {

using namespace CmdKind;
using namespace CmdAttr;

class Built : public zuModalDialog {
public:
    explicit Built(std::vector<CommandObject> rows) : zuModalDialog({}, "Test") {
        rows.push_back(CommandObject{});
        AddItems(rows.data());
    }
    plat::ParsedTemplate Parsed() const {
        plat::ParsedTemplate p;
        EXPECT_EQ(plat::parseDialogTemplate(Template()->bytes(), p), 1);
        return p;
    }
};

CommandObject Row(int kind, int id, const void* items, int size = 0) {
    return {kind, id, 0, "", items, 0, 1, 0, 0, 0, size, nullptr};
}

// Draws one item into a fresh surface of w x h pixels.
plat::Surface Drawn(zuCmd* item, int w, int h) {
    plat::Surface s(w, h, 0x123456);
    plat::Dc dc(s);
    plat::DrawItemInfo info;
    info.controlId = item->Id();
    info.dc = &dc;
    info.rect = {0, 0, w, h};
    EXPECT_EQ(item->DrawItem(item->Id(), &info), 1);
    return s;
}

TEST(DialogScreen, IconRowsMeasureAndDrawTheirIconRecord) {
    // An 8 x 4 one-bit icon with only its top left pixel set.
    static const unsigned char bits[] = {0x01, 0, 0, 0};
    static const unsigned char shortBits[] = {0x01};
    const zuIcon icon(0, 4, 8, 1, bits, sizeof bits);
    const zuIcon broken(0, 4, 8, 1, shortBits, sizeof shortBits);
    Built d({Row(Icon, 1, &icon), Row(Icon, 2, nullptr), Row(Icon, 3, &broken),
             Row(IconButton, 4, &icon)});
    plat::ParsedTemplate p = d.Parsed();
    EXPECT_EQ(p.items[0].className, "BUTTON");
    EXPECT_EQ(d.FindItem(1)->Width(), 8 / 2 + 14);
    EXPECT_EQ(d.FindItem(1)->Height(), 4 / 2 + 6);
    // Without a usable record an Icon is a Label.
    EXPECT_EQ(p.items[1].className, "STATIC");
    EXPECT_EQ(p.items[2].className, "STATIC");
    EXPECT_EQ(d.FindItem(4)->Width(), 8 / 2 + 5);

    plat::Surface s = Drawn(d.FindItem(1), 20, 10);
    EXPECT_EQ(s.colorAt(0, 0), 0x000000u); // the set bit
    EXPECT_EQ(s.colorAt(1, 0), 0xFFFFFFu); // an opaque icon's clear bit
    EXPECT_EQ(s.colorAt(15, 8), plat::sysColor(plat::SysColor::ButtonFace));
}

TEST(DialogScreen, ColourRowsTakeTheirColourRecord) {
    zuRGB colour(200, 10, 30);
    Built d({Row(ColorButton, 1, &colour, 20), Row(ColorLabel, 2, &colour)});
    auto* button = dynamic_cast<zuColorButtonCmd*>(d.FindItem(1));
    auto* label = dynamic_cast<zuColorLabelCmd*>(d.FindItem(2));
    ASSERT_TRUE(button && label);
    EXPECT_EQ(button->Width(), 20);
    EXPECT_EQ(button->Color(), plat::rgb(200, 10, 30));
    EXPECT_EQ(label->Color(), plat::rgb(200, 10, 30));
    EXPECT_EQ(Drawn(button, 20, 20).colorAt(10, 5), plat::rgb(200, 10, 30));
    // One channel at a time, or the record read again.
    d.SetValue(1, 255, zuHow::Green);
    EXPECT_EQ(button->Color(), plat::rgb(200, 255, 30));
    colour.Set(1, 2, 3);
    d.SetValue(2, 0, zuHow::ReadColor);
    EXPECT_EQ(label->Color(), plat::rgb(1, 2, 3));
    EXPECT_EQ(button->Color(), plat::rgb(200, 255, 30));
}

// The dark pixels of a drawn item's top band, where a frame shows its title.
int InkInTopBand(const plat::Surface& s, int band) {
    int ink = 0;
    for (int y = 1; y < band; ++y)
        for (int x = 1; x < s.width() - 1; ++x)
            ink += plat::redOf(s.colorAt(x, y)) + plat::greenOf(s.colorAt(x, y)) < 200;
    return ink;
}

TEST(DialogScreen, AFrameShowsItsTitleAndIsAtLeastAsWideAsIt) {
    CommandObject titled{Frame, 1, 0, "Search Direction", nullptr, 0, 1, 0, 0, 0, 0, nullptr};
    CommandObject radio{RadioButton, 2, 0, "Up", nullptr, 0, 1, 1, 0, 0, 0, nullptr};
    Built d({titled, radio, Row(Frame, 3, nullptr)});
    EXPECT_GE(d.FindItem(1)->Width(), zuTextWidth("Search Direction") + 8);
    EXPECT_GE(d.FindItem(2)->Y(), d.FindItem(1)->Y() + zuFrameCaptionUnits);
    EXPECT_GT(InkInTopBand(Drawn(d.FindItem(1), 160, 60), 16), 20);
    EXPECT_EQ(InkInTopBand(Drawn(d.FindItem(3), 160, 60), 16), 0);
}

TEST(DialogScreen, TheNoticePictureIsAOneBitIcon) {
    zuNoticeDialog n;
    n.Prepare("Hi");
    plat::Surface s = Drawn(n.FindItem(91), 60, 40);
    EXPECT_EQ(s.colorAt(10, 1), 0x000000u);  // the frame's top line
    EXPECT_EQ(s.colorAt(0, 0), 0xFFFFFFu);   // paper
    EXPECT_EQ(s.colorAt(19, 6), 0x000000u);  // the stroke of the '!'
    EXPECT_EQ(s.colorAt(19, 21), 0xFFFFFFu); // the gap above its dot
    EXPECT_EQ(s.colorAt(19, 24), 0x000000u); // its dot
    EXPECT_EQ(s.colorAt(50, 36), plat::sysColor(plat::SysColor::ButtonFace));
}

// The standard dialogs stand over the frame wherever their own parent is.
class StandardDialogPlace : public AppTest {
protected:
    // Runs `ask` while the idle step records the rectangle of the dialog it shows, then
    // presses `key` to close it.
    // `meanwhile` runs first, while the dialog is shown.
    plat::Rect Shown(const std::function<void()>& ask, unsigned key,
                     const std::function<void()>& meanwhile = {}) {
        plat::Rect seen{};
        auto steps = std::make_shared<int>(0);
        hb->setIdleHandler([this, steps, key, &seen, &meanwhile] {
            if (*steps == 0 && meanwhile) {
                ++*steps;
                meanwhile();
                return true;
            }
            if ((*steps)++ > 1) return false;
            if (zuModalDialog* d = zuModalDialog::Current()) seen = plat::windowRect(d->Handle());
            hb->injectKey(key);
            return true;
        });
        ask();
        hb->setIdleHandler({});
        return seen;
    }
    static bool CentredOver(const plat::Rect& d, const plat::Rect& f) {
        return d.width() > 0 && std::abs((d.left + d.right) - (f.left + f.right)) <= 1 &&
               std::abs((d.top + d.bottom) - (f.top + f.bottom)) <= 1;
    }
};

TEST_F(StandardDialogPlace, TheyCentreOverTheFrameWhenSmallerAndElseKeepItsEdges) {
    ASSERT_EQ(plat::moveWindow(app->Frame(), plat::Rect::fromSize(40, 30, 700, 500)), 1);
    plat::Rect f = plat::windowRect(app->Frame());
    zuNoticeDialog notice;
    zuYNReplyDialog yesNo;
    zuReplyDialog reply;
    char answer[16];
    const std::vector<std::function<void()>> asks = {[&] { notice.Notice("Disk full"); },
                                                     [&] { yesNo.AskYesNo("Save?"); },
                                                     [&] { reply.Reply("Name?", answer, 16, ""); }};
    for (const auto& ask : asks)
        EXPECT_TRUE(CentredOver(Shown(ask, plat::Key::Enter), f));
    // A frame smaller than the dialog: the dialog keeps the frame's left and top edges.
    ASSERT_EQ(plat::moveWindow(app->Frame(), plat::Rect::fromSize(70, 50, 40, 30)), 1);
    plat::Rect d = Shown([&] { notice.Notice("Disk full"); }, plat::Key::Enter);
    EXPECT_EQ(d.left, 70);
    EXPECT_EQ(d.top, 50);
}

TEST_F(StandardDialogPlace, ATableBuiltModalDialogCentresOverTheFrameToo) {
    ASSERT_EQ(plat::moveWindow(app->Frame(), plat::Rect::fromSize(40, 30, 900, 700)), 1);
    zuModalDialogHost host(app->Frame());
    zuFindState find;
    auto ask = [&] {
        zuFindDialog dialog;
        zuSetDialogHost(&host);
        dialog.Run(find);
        zuSetDialogHost(nullptr);
    };
    EXPECT_TRUE(CentredOver(Shown(ask, plat::Key::Esc), plat::windowRect(app->Frame())));
}

// A window manager maximizes the frame a moment after the program has shown its first notice.
TEST_F(StandardDialogPlace, ACentredDialogFollowsTheFrameUntilItIsMoved) {
    ASSERT_EQ(plat::moveWindow(app->Frame(), plat::Rect::fromSize(0, 0, 600, 400)), 1);
    const plat::Rect big = plat::Rect::fromSize(0, 20, 1200, 900);
    zuNoticeDialog notice;
    plat::Rect d = Shown([&] { notice.Notice("First run"); }, plat::Key::Enter,
                         [&] { plat::deliverConfigure(app->Frame(), big); });
    EXPECT_TRUE(CentredOver(d, big));

    // Once the user has put the dialog elsewhere it stays there.
    ASSERT_EQ(plat::moveWindow(app->Frame(), plat::Rect::fromSize(0, 0, 600, 400)), 1);
    d = Shown([&] { notice.Notice("First run"); }, plat::Key::Enter,
              [&] {
                  plat::Window w = zuModalDialog::Current()->Handle();
                  plat::Rect r = plat::windowRect(w);
                  plat::moveWindow(w, r.offset(5, 5));
                  plat::deliverConfigure(app->Frame(), big);
              });
    EXPECT_FALSE(CentredOver(d, big));
}

// Frame 0..800 x 0..600 on a 1000 x 700 screen; the dialog is 200 x 100, centred at (300, 250).
TEST(DialogClearOf, BelowTheKeptRowWhenItFitsElseAboveElseOnTheScreenAndAlwaysOnIt) {
    const plat::Rect frame{0, 0, 800, 600}, screen{0, 0, 1000, 700};
    const plat::Rect centred = plat::Rect::fromSize(300, 250, 200, 100);
    const struct {
        const char* what;
        plat::Rect dialog, keep, screen;
        int left, top;
    } cases[] = {
        {"room below", centred, {0, 100, 800, 116}, screen, 300, 120},
        {"near the frame's bottom: above", centred, {0, 560, 800, 576}, screen, 300, 456},
        {"a frame too low for either side: below on the screen",
         centred,
         {0, 40, 800, 560},
         screen,
         300,
         564},
        {"no room on the screen either: the larger side, kept on it",
         centred,
         {0, 20, 800, 680},
         screen,
         300,
         600},
        {"a dialog off the screen's right comes back",
         plat::Rect::fromSize(900, 250, 200, 100),
         {0, 100, 800, 116},
         screen,
         800,
         120},
        {"no screen: the frame bounds it", centred, {0, 560, 800, 576}, {}, 300, 456},
        {"no screen and no room: inside the frame", centred, {0, 10, 800, 590}, {}, 300, 500},
    };
    for (const auto& c : cases) {
        plat::Rect r = zuClearOf(c.dialog, c.keep, frame, c.screen);
        EXPECT_EQ(r, plat::Rect::fromSize(c.left, c.top, 200, 100)) << c.what;
        plat::Rect bounds = c.screen.empty() ? frame : c.screen;
        EXPECT_EQ(r.intersect(bounds), r) << c.what;
    }
}

} // namespace
