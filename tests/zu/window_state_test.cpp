// Window state headless: system commands and the maximized mode, panes told of minimize and
// restore, and the frame's menu bar following the active window.
#include "AppFixture.h"

#include <cstdint>

#include "platform/draw/Surface.h"
#include "platform/mdi/Mdi.h"
#include "platform/menu/MenuBar.h"
#include "zu/window/zuCommandPane.h"
#include "zu/window/zuMenuPane.h"

namespace {

// A pane that notes every ShowPane it gets.
struct ShowRecordingPane : zuPane {
    ShowRecordingPane() : zuPane(zuPaneCanvas + 100) {}
    std::vector<bool> states;
    void ShowPane(bool state) override { states.push_back(state); }
};

const MenuSpec endRow = {nullptr, 0, 0, nullptr, 0, nullptr, 0};
const MenuSpec fileRows[] = {
    {"&Save", 103, 1, nullptr, 0, nullptr, 0},
    endRow,
};
const MenuSpec bar[] = {
    {"&File", 32000, 1, nullptr, 0, fileRows, 0},
    {"&Build", 32001, 1, nullptr, 0, fileRows, 0},
    {"&Edit", 32002, 1, nullptr, 0, fileRows, 0},
    endRow,
};
const CommandObject toolBar[] = {
    {CmdKind::Button, 301, 0, "Go", nullptr, 0, 1, 0, 0, 0, 0, "Go"},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

void sysCommand(zuWindow* w, long cmd) {
    plat::sendMessage({.window = w->Handle(), .id = plat::MdiMsg::SysCommand, .a = cmd});
}

class WindowStateTest : public AppTest {
protected:
    // A fingerprint of the frame's menu bar as it is on the screen now.
    std::uint64_t BarPixels() {
        plat::updateWindow(app->Frame());
        const plat::Surface* s = plat::surfaceOf(app->Frame());
        plat::Rect r = plat::menuBarRect(app->Frame());
        std::uint64_t h = 1469598103934665603ull;
        for (int y = r.top; s && y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                h = (h ^ s->pixel(x, y)) * 1099511628211ull;
        return h;
    }
};

} // namespace

TEST_F(WindowStateTest, SystemCommandsSetTheModeAndTellThePanes) {
    RecordingWindow* w = Open("a.cpp");
    auto* pane = new ShowRecordingPane;
    w->AddPane(pane);
    auto* tools = new zuCommandPane(toolBar);
    w->AddPane(tools);
    ASSERT_TRUE(plat::isShown(tools->Dialog()));

    struct Step {
        long cmd;
        plat::MdiShow show;
        bool mode;
        std::vector<bool> heard;
        bool toolBarShown;
    } steps[] = {
        // Maximizing a restored window neither minimizes nor restores it.
        {plat::MdiCommand::Maximize, plat::MdiShow::Maximized, true, {}, true},
        {plat::MdiCommand::Minimize, plat::MdiShow::Minimized, false, {false}, false},
        {plat::MdiCommand::Maximize, plat::MdiShow::Maximized, true, {false, true}, true},
        {plat::MdiCommand::Restore, plat::MdiShow::Normal, false, {false, true, true}, true},
        {plat::MdiCommand::Minimize,
         plat::MdiShow::Minimized,
         false,
         {false, true, true, false},
         false},
        {plat::MdiCommand::Restore,
         plat::MdiShow::Normal,
         false,
         {false, true, true, false, true},
         true},
    };
    for (const Step& s : steps) {
        sysCommand(w, s.cmd);
        EXPECT_EQ(plat::mdiShowState(w->Handle()), s.show) << s.cmd;
        EXPECT_EQ(zuWindow::MaximizedMode(), s.mode) << s.cmd;
        EXPECT_EQ(pane->states, s.heard) << s.cmd;
        EXPECT_EQ(tools->Shown(), s.toolBarShown) << s.cmd;
        EXPECT_EQ(plat::isShown(tools->Dialog()), s.toolBarShown) << s.cmd;
    }
}

TEST_F(WindowStateTest, ARestoreWithoutASystemCommandTellsThePanesToo) {
    RecordingWindow* a = Open("a.cpp");
    RecordingWindow* b = Open("b.cpp");
    auto* pane = new ShowRecordingPane;
    a->AddPane(pane);
    sysCommand(a, plat::MdiCommand::Minimize);
    ASSERT_EQ(pane->states, std::vector<bool>{false});
    // Tiling brings every window back to its band, a minimized one included.
    a->SetTile(50, b);
    EXPECT_EQ(plat::mdiShowState(a->Handle()), plat::MdiShow::Normal);
    EXPECT_EQ(pane->states, (std::vector<bool>{false, true}));
}

TEST_F(WindowStateTest, TheMaximizedModeReachesNewAndRaisedWindows) {
    RecordingWindow* a = Open("a.cpp");
    RecordingWindow* b = Open("b.cpp");
    sysCommand(b, plat::MdiCommand::Maximize);
    a->Raise();
    EXPECT_EQ(plat::mdiShowState(a->Handle()), plat::MdiShow::Maximized);
    sysCommand(a, plat::MdiCommand::Restore);
    b->Raise();
    EXPECT_EQ(plat::mdiShowState(b->Handle()), plat::MdiShow::Normal);
}

TEST_F(WindowStateTest, TheFrameMenuBarFollowsTheActiveWindow) {
    std::uint64_t frameBar = BarPixels();
    ASSERT_EQ(plat::menuBarOf(app->Frame()), &app->FrameMenu());

    RecordingWindow* a = Open("a.cpp");
    a->AddPane(new zuMenuPane(bar));
    EXPECT_EQ(plat::menuBarOf(app->Frame()), &a->MenuBar());
    EXPECT_EQ(plat::menuBarItemRects(app->Frame()).size(), 4u); // with "&Window"
    std::uint64_t aBar = BarPixels();
    EXPECT_NE(aBar, frameBar);

    // A window without a menu of its own shows the frame's; activating the other brings its bar.
    RecordingWindow* b = Open("b.cpp");
    EXPECT_EQ(plat::menuBarOf(app->Frame()), &app->FrameMenu());
    EXPECT_EQ(BarPixels(), frameBar);
    a->Raise();
    EXPECT_EQ(plat::menuBarOf(app->Frame()), &a->MenuBar());
    EXPECT_EQ(BarPixels(), aBar);

    // The last command window to go leaves the frame's own menu on the screen.
    app->CloseWindow(b);
    app->CloseWindow(a);
    EXPECT_EQ(plat::menuBarOf(app->Frame()), &app->FrameMenu());
    EXPECT_EQ(BarPixels(), frameBar);
}
