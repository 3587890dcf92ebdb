// Tool bars and status bars as child dialogs of the frame: where they sit, the commands their
// buttons send, the texts their fields show and how they follow the active window.
#include "AppFixture.h"

#include "platform/dialog/Dialog.h"
#include "platform/draw/Surface.h"
#include "platform/mdi/Mdi.h"
#include "zu/dialog/zuCmdKinds.h"
#include "zu/tables/StatusTable.h"
#include "zu/window/zuCommandPane.h"
#include "zu/window/zuCommandPaneDialog.h"

namespace {

constexpr int buildId = 40001, runId = 40002, statusId = 40100, lineId = 40101;

const CommandObject toolRows[] = {
    {CmdKind::Button, buildId, 0, "Build", nullptr, 0, 1, 0, 0, 0, 0, "Build it"},
    {CmdKind::Button, runId, 0, "Run", nullptr, 0, 1, 0, buildId, 0, 0, nullptr},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

const StatusSpec statusRows[] = {
    {"Ready", statusId, 0, 1, 80},
    {"Line 1", lineId, 0, 1, 40},
    {nullptr, 0, 0, 0, 0},
};

class CommandBarTest : public AppTest {
protected:
    struct Bars {
        RecordingWindow* window;
        zuCommandPane* tools;
        zuCommandPane* status;
    };
    Bars OpenWithBars(const char* title) {
        RecordingWindow* w = Open(title);
        auto* tools = new zuCommandPane(toolRows);
        auto* status = new zuCommandPane(statusTable.Rows(), zuPaneStatusBar);
        w->AddPane(tools);
        w->AddPane(status);
        app->ProcessPendingEvents();
        return {w, tools, status};
    }
    // A child's rectangle in its parent's client coordinates (the bars are the frame's).
    static plat::Rect InFrame(plat::Window w) { return plat::windowRect(w); }
    void Click(plat::Window bar, int id) {
        plat::Window control = plat::dialogItem(bar, id);
        ASSERT_TRUE(control);
        plat::Rect r = plat::clientRect(control);
        hb->injectClick(plat::clientToScreen(control, {r.width() / 2, r.height() / 2}));
        app->ProcessPendingEvents();
    }
    static std::string FieldText(zuCommandPane* pane, int id) {
        auto* view = dynamic_cast<zuCommandPaneDialog*>(pane->View());
        auto* field = view ? dynamic_cast<zuBoxedLabelCmd*>(view->Owner()->FindItem(id)) : nullptr;
        return field ? field->Text() : "(none)";
    }
    zuStatusBarTable statusTable{statusRows};
};

TEST_F(CommandBarTest, BarsAreChildDialogsAtTheTopAndBottomOfTheFrame) {
    Bars b = OpenWithBars("a.cpp");
    plat::Window tools = b.tools->Dialog(), status = b.status->Dialog();
    ASSERT_TRUE(tools);
    ASSERT_TRUE(status);
    EXPECT_TRUE(plat::isDialog(tools));
    EXPECT_TRUE(plat::isVisible(tools));
    EXPECT_TRUE(plat::isVisible(status));
    EXPECT_GT(b.tools->PaneHeight(), 0);
    EXPECT_GT(b.status->PaneHeight(), 0);

    plat::Rect c = plat::clientRect(app->Frame());
    plat::Rect t = InFrame(tools), s = InFrame(status);
    EXPECT_EQ(t.left, 0);
    EXPECT_EQ(t.top, 0);
    EXPECT_EQ(t.width(), c.width());
    EXPECT_EQ(s.left, 0);
    EXPECT_EQ(s.bottom, c.height());
    EXPECT_EQ(s.width(), c.width());
    // The MDI client takes exactly what lies between the bars.
    plat::Rect m = InFrame(app->MdiClient());
    EXPECT_EQ(m.top, t.bottom);
    EXPECT_EQ(m.bottom, s.top);
    // The buttons and fields are real controls of the bars.
    EXPECT_TRUE(plat::dialogItem(tools, buildId));
    EXPECT_TRUE(plat::dialogItem(status, lineId));
    EXPECT_EQ(FieldText(b.status, statusId), "Ready");
}

TEST_F(CommandBarTest, AClickOnAToolBarButtonReachesDispatchCommand) {
    Bars b = OpenWithBars("a.cpp");
    Click(b.tools->Dialog(), runId);
    ASSERT_EQ(b.window->commands.size(), 1u);
    EXPECT_EQ(b.window->commands[0].id, runId);
    EXPECT_EQ(b.window->commands[0].kind, CmdKind::Button);
}

TEST_F(CommandBarTest, StatusFieldTextAndToolStateReachTheControls) {
    Bars b = OpenWithBars("a.cpp");
    RunLoopUntilIdle(hb);
    plat::Window field = plat::dialogItem(b.status->Dialog(), lineId);
    int presents = hb->presentCount(app->Frame());
    b.window->SetString(lineId, "Line 42");
    app->ProcessPendingEvents();
    EXPECT_EQ(FieldText(b.status, lineId), "Line 42");
    EXPECT_EQ(FieldText(b.status, statusId), "Ready");
    // The field is drawn again with its new text.
    EXPECT_GT(hb->presentCount(app->Frame()), presents);
    EXPECT_TRUE(plat::isVisible(field));
    char text[32];
    ASSERT_TRUE(b.window->GetString(lineId, text, sizeof text));
    EXPECT_STREQ(text, "Line 42");

    plat::Window build = plat::dialogItem(b.tools->Dialog(), buildId);
    b.window->SetValue(buildId, 0, 1);
    EXPECT_FALSE(plat::isEnabled(build));
    b.window->SetValue(buildId, 1, 3);
    EXPECT_FALSE(plat::isVisible(build));
    b.window->SetValue(buildId, 1, 1);
    b.window->SetValue(buildId, 0, 3);
    EXPECT_TRUE(plat::isEnabled(build));
    EXPECT_TRUE(plat::isVisible(build));
    // An id no bar has changes nothing and reads as absent.
    b.window->SetString(49999, "x");
    EXPECT_FALSE(b.window->GetString(49999, text, sizeof text));
}

TEST_F(CommandBarTest, ActivatingAnotherWindowSwapsTheBars) {
    Bars a = OpenWithBars("a.cpp");
    Bars b = OpenWithBars("b.cpp");
    ASSERT_EQ(plat::mdiActiveChild(app->MdiClient()), b.window->Handle());
    EXPECT_TRUE(plat::isVisible(b.tools->Dialog()));
    EXPECT_TRUE(plat::isVisible(b.status->Dialog()));
    EXPECT_FALSE(plat::isVisible(a.tools->Dialog()));
    EXPECT_FALSE(plat::isVisible(a.status->Dialog()));

    a.window->Raise();
    app->ProcessPendingEvents();
    EXPECT_TRUE(plat::isVisible(a.tools->Dialog()));
    EXPECT_TRUE(plat::isVisible(a.status->Dialog()));
    EXPECT_FALSE(plat::isVisible(b.tools->Dialog()));
    EXPECT_FALSE(plat::isVisible(b.status->Dialog()));
    // The shown bar sits where the other one was, and its clicks go to its own window.
    EXPECT_EQ(InFrame(a.tools->Dialog()).top, 0);
    Click(a.tools->Dialog(), buildId);
    ASSERT_EQ(a.window->commands.size(), 1u);
    EXPECT_EQ(a.window->commands[0].id, buildId);
    EXPECT_TRUE(b.window->commands.empty());
}

// The colour shown at (x, y) of a bar's client area; y < 0 counts from the bottom.
plat::Color BarPixel(plat::Window bar, int x, int y) {
    plat::updateWindow(plat::topLevelOf(bar));
    plat::Point o = plat::surfaceOrigin(bar);
    if (y < 0) y += plat::clientRect(bar).height();
    return plat::surfaceOf(bar)->colorAt(o.x + x, o.y + y);
}

TEST_F(CommandBarTest, BarsDrawTheirSeparatorLinesOnTheButtonFace) {
    Bars b = OpenWithBars("a.cpp");
    const zuBarTools& tools = app->BarTools();
    plat::Color face = tools.faceBrush.SysBrush().color;
    plat::Color light = tools.highlightPen.SysPen().color;
    EXPECT_EQ(tools.greyPen.SysPen().color, plat::rgb(128, 128, 128));
    EXPECT_NE(light, face);

    plat::Window t = b.tools->Dialog();
    int w = plat::clientRect(t).width();
    EXPECT_EQ(BarPixel(t, w - 2, 0), light);
    EXPECT_EQ(BarPixel(t, w - 2, -1), plat::rgb(128, 128, 128));
    EXPECT_EQ(BarPixel(t, w - 2, 2), face);

    // The status bar: lines at its top, a sunken panel 10 pixels in from the sides.
    plat::Window s = b.status->Dialog();
    int sw = plat::clientRect(s).width();
    EXPECT_EQ(BarPixel(s, sw / 2, 0), plat::rgb(128, 128, 128));
    EXPECT_EQ(BarPixel(s, 5, 1), plat::rgb(255, 255, 255));
    EXPECT_EQ(BarPixel(s, 10, 6), tools.shadowPen.SysPen().color);
    EXPECT_EQ(BarPixel(s, sw - 11, 6), plat::rgb(255, 255, 255));
    EXPECT_EQ(BarPixel(s, 5, 6), face);
}

TEST_F(CommandBarTest, DisablingAPaneGreysEveryControlAndKeepsItemStates) {
    Bars b = OpenWithBars("a.cpp");
    plat::Window build = plat::dialogItem(b.tools->Dialog(), buildId);
    plat::Window run = plat::dialogItem(b.tools->Dialog(), runId);
    b.window->SetValue(runId, 0, 1);
    b.tools->Enable(false);
    EXPECT_FALSE(plat::isEnabled(build));
    EXPECT_FALSE(plat::isEnabled(run));
    // An item enabled while the pane is off waits for the pane.
    b.window->SetValue(runId, 1, 1);
    EXPECT_FALSE(plat::isEnabled(run));
    b.window->SetValue(buildId, 0, 1);
    b.tools->Enable(true);
    EXPECT_FALSE(plat::isEnabled(build));
    EXPECT_TRUE(plat::isEnabled(run));
    // A click on a disabled pane sends nothing.
    b.tools->Enable(false);
    Click(b.tools->Dialog(), runId);
    EXPECT_TRUE(b.window->commands.empty());
}

TEST_F(CommandBarTest, ClosingTheLastWindowHidesItsBars) {
    Bars a = OpenWithBars("a.cpp");
    plat::Window tools = a.tools->Dialog();
    EXPECT_TRUE(app->CloseWindow(a.window));
    EXPECT_FALSE(plat::isWindow(tools) && plat::isVisible(tools));
}

} // namespace
