// The Zu demo's windows in the test program: its loader under an editor that runs out of room,
// the engine's messages on the status bar, that bar drawn while a dialog stands over it, and
// the "Replace?" question standing clear of the match it asks about, and a window opening
// without a moment shown half made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "AppFixture.h"
#include "EditorFixture.h"
#include "platform/dialog/Dialog.h"
#include "platform/draw/Surface.h"
#include "platform/window/Keys.h"
#include "platform/window/Loop.h"
#include "zu/demo/zuDemo.h"
#include "zu/dialog/zuDialog.h"
#include "zu/draw/zuTextGridCanvas.h"
#include "zu/textedit/zuFindDialogs.h"

namespace {

namespace fs = std::filesystem;

// An editor that can hold only `room` lines, as one does when memory runs out.
class CrampedEditor : public zuTextEditor {
public:
    CrampedEditor(zuTextEdParent* p, int room) : zuTextEditor(p), room(room) {}
    int AddLine(const char* text) override {
        return LastLine() < room ? zuTextEditor::AddLine(text) : 0;
    }

private:
    int room;
};

TEST(ZuDemoLoad, ALineTheEditorCannotTakeEndsTheLoadAndTheTextIsNotWhole) {
    RecordingParent parent;
    const struct {
        int room;
        bool whole;
        int lines;
    } cases[] = {{10, true, 4}, {4, true, 4}, {2, false, 2}, {0, false, 0}};
    for (const auto& c : cases) {
        CrampedEditor ed(&parent, c.room);
        std::istringstream in("one\ntwo\r\nthree\nfour\n");
        zuDemoLoad r = zuDemoReadText(in, ed);
        EXPECT_EQ(r.whole, c.whole) << c.room;
        EXPECT_EQ(r.full, !c.whole) << c.room;
        EXPECT_EQ(r.lines, c.lines) << c.room;
        EXPECT_EQ(ed.LastLine(), c.lines) << c.room;
    }
    // NUL bytes end the editor's lines: the text is not the file either.
    zuTextEditor ed(&parent);
    std::istringstream nul(std::string("a\0b\nc\n", 6));
    zuDemoLoad r = zuDemoReadText(nul, ed);
    EXPECT_TRUE(r.nul);
    EXPECT_FALSE(r.whole);
}

class ZuDemoWindowTest : public testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<plat::HeadlessBackend>();
        hb = backend.get();
        ASSERT_EQ(plat::installBackend(std::move(backend)), 1);
        app = std::make_unique<zuDemoApp>();
        std::vector<std::string> args{"zu_demo"};
        ASSERT_TRUE(app->StartLibrary(args));
        file = fs::temp_directory_path() / ("zu-demo-window-" + std::to_string(getpid()));
        std::ofstream(file) << "alpha beta\nbeta\n";
    }
    void TearDown() override {
        StopApp(app);
        fs::remove(file);
    }
    std::string Message(zuDemoWindow* w) {
        char text[200] = "?";
        w->GetString(zuDemoMessageField, text, int(sizeof text));
        return text;
    }

    plat::HeadlessBackend* hb = nullptr;
    std::unique_ptr<zuDemoApp> app;
    fs::path file;
};

TEST_F(ZuDemoWindowTest, TheEnginesMessagesShowOnTheStatusBarUntilTheNextKey) {
    zuDemoWindow* w = app->OpenFile(file.string());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Message(w), "");
    EXPECT_EQ(w->Editor().Find("gamma", 0, 1, 0), 0);
    EXPECT_EQ(Message(w), " Pattern Not Found");
    w->Editor().EditKeyIn(plat::Key::Right, 0);
    EXPECT_EQ(Message(w), "");
    EXPECT_EQ(w->Editor().FindReplace("beta", "b", 0, 1, 0, 0, 1), 1);
    EXPECT_EQ(Message(w), "Replaced 2 occurrences");
}

// The window with `id` anywhere below w, or none.
plat::Window Descendant(plat::Window w, int id) {
    for (plat::Window c : plat::childrenOf(w)) {
        if (plat::idOf(c) == id) return c;
        if (plat::Window d = Descendant(c, id)) return d;
    }
    return {};
}

void InvalidateAll(plat::Window w) {
    plat::invalidate(w);
    plat::invalidateFrame(w);
    for (plat::Window c : plat::childrenOf(w))
        InvalidateAll(c);
}

// The pixels of a child window as the frame's picture shows them, row by row.
std::vector<std::uint32_t> PixelsOf(plat::Window frame, plat::Window child) {
    plat::Surface shot = plat::screenImage(frame);
    plat::Rect f = plat::windowRect(frame);
    plat::Point at = plat::clientToScreen(child, {0, 0});
    plat::Rect c = plat::clientRect(child);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            out.push_back(shot.colorAt(at.x - f.left + x, at.y - f.top + y));
    return out;
}

// The key that opens the Find dialog empties the message field first; the field is drawn while
// the dialog is up and must keep its sunken box once the dialog has gone.
TEST_F(ZuDemoWindowTest, TheMessageFieldKeepsItsBoxAcrossTheFindDialog) {
    zuDemoWindow* w = app->OpenFile(file.string());
    ASSERT_NE(w, nullptr);
    plat::Window field = Descendant(app->Frame(), zuDemoMessageField);
    ASSERT_TRUE(field);
    bool sawDialog = false;
    hb->setIdleHandler([&] {
        if (!zuModalDialog::Current()) return false;
        sawDialog = true;
        hb->injectKey(plat::Key::Esc);
        return true;
    });
    hb->injectKey(6, plat::Mod::Control); // Ctrl+F
    plat::processPendingEvents();
    hb->setIdleHandler({});
    ASSERT_TRUE(sawDialog);
    std::vector<std::uint32_t> afterDialog = PixelsOf(app->Frame(), field);
    InvalidateAll(app->Frame());
    plat::processPendingEvents();
    EXPECT_EQ(afterDialog, PixelsOf(app->Frame(), field));
}

// The screen rectangle of the cells the highlight covers on the cursor's row.
plat::Rect HighlightOnScreen(zuDemoWindow* w) {
    zuTextEditor& ed = w->Editor();
    zuTextGridCanvas* view = w->View();
    int bl, bp, el, ep;
    ed.SelectionRange(bl, bp, el, ep);
    int first = ed.DisplayColumn(bl, bp) - ed.HorizontalOffset();
    int last = ed.DisplayColumn(el, ep) - ed.HorizontalOffset();
    plat::Point o = plat::clientToScreen(view->CanvasWindow(), {0, 0});
    int m = zuTextCanvasPane::margin;
    return {o.x + m + first * view->ColumnWidth(),
            o.y + m + (ed.CursorScreenRow() - 1) * view->RowHeight(),
            o.x + m + last * view->ColumnWidth(),
            o.y + m + ed.CursorScreenRow() * view->RowHeight()};
}

TEST_F(ZuDemoWindowTest, TheReplaceQuestionLeavesTheMatchInSightAtTheTopMiddleAndBottom) {
    {
        // The match stands in the middle of the rows, where a centred dialog would cover it.
        std::ofstream out(file);
        for (int n = 1; n <= 200; ++n)
            out << "line " << n << std::string(50, ' ') << "target\n";
    }
    zuDemoWindow* w = app->OpenFile(file.string());
    ASSERT_NE(w, nullptr);
    zuTextEditor& ed = w->Editor();
    int rows = ed.VisibleRows();
    ASSERT_GT(rows, 10);
    for (int row : {1, rows / 2, rows - 1, rows}) {
        ed.DisplayFromLine(1, 1);
        ed.MoveLines(row - 1, 1);
        plat::Rect match{}, dialog{}, frame = plat::windowRect(app->Frame());
        int shownRow = 0, asked = 0;
        hb->setIdleHandler([&] {
            zuModalDialog* d = zuModalDialog::Current();
            if (!d || asked++ > 3) return false;
            dialog = plat::windowRect(d->Handle());
            match = HighlightOnScreen(w);
            shownRow = ed.CursorScreenRow();
            plat::Window stop = plat::dialogItem(d->Handle(), zuTEConfirm::Stop);
            plat::Rect r = plat::clientRect(stop);
            hb->injectClick(plat::clientToScreen(stop, {r.width() / 2, r.height() / 2}));
            return true;
        });
        EXPECT_EQ(ed.FindReplace("target", "T", 0, 1, 0, 1, 0), 1);
        hb->setIdleHandler({});
        EXPECT_EQ(shownRow, row);
        ASSERT_FALSE(match.empty()) << row;
        EXPECT_TRUE(dialog.intersect(match).empty()) << "row " << row;
        EXPECT_GT(dialog.width(), 0);
        EXPECT_EQ(dialog.intersect(frame), dialog) << "row " << row;
        EXPECT_EQ(asked, 1) << "row " << row;
        // Stop left the match as it was.
        EXPECT_EQ(std::string(ed.LineText(row), ed.LineLength(row)),
                  "line " + std::to_string(row) + std::string(50, ' ') + "target");
    }
}

// Clicks the button `id` of the current modal dialog when the loop runs dry, a few times at
// most: a dialog the click does not close then ends with its loop.
void ClickWhenAsked(plat::HeadlessBackend* hb, int id) {
    auto clicks = std::make_shared<int>(0);
    hb->setIdleHandler([hb, id, clicks] {
        zuModalDialog* d = zuModalDialog::Current();
        plat::Window button = d ? plat::dialogItem(d->Handle(), id) : plat::Window{};
        if (!button || ++*clicks > 3) return false;
        plat::Rect r = plat::clientRect(button);
        hb->injectClick(plat::clientToScreen(button, {r.width() / 2, r.height() / 2}));
        return true;
    });
}

TEST_F(ZuDemoWindowTest, EachButtonOfTheReplaceQuestionClosesItWithItsAnswer) {
    zuDemoWindow* w = app->OpenFile(file.string());
    ASSERT_NE(w, nullptr);
    zuTEConfirm question(w);
    for (int id = zuTEConfirm::Yes; id <= zuTEConfirm::YesAll; ++id) {
        ClickWhenAsked(hb, id);
        EXPECT_EQ(question.Ask(), id);
    }
    // Through the editor: "Yes" replaces the match and ends the run.
    ClickWhenAsked(hb, zuTEConfirm::Yes);
    EXPECT_EQ(w->Editor().FindReplace("beta", "gamma", 0, 1, 0, 1, 0), 1);
    hb->setIdleHandler({});
    EXPECT_EQ(std::string(w->Editor().LineText(1), w->Editor().LineLength(1)), "alpha gamma");
    EXPECT_EQ(std::string(w->Editor().LineText(2), w->Editor().LineLength(2)), "beta");
}

// The pixels of a rectangle of a surface, row by row.
std::vector<std::uint32_t> PixelsIn(const plat::Surface& s, const plat::Rect& r) {
    std::vector<std::uint32_t> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            out.push_back(s.colorAt(x, y));
    return out;
}

// Opening a second file makes a window whose tool bar, status bar and text come one after
// the other, with events processed in between; the display must see only the finished frame.
TEST_F(ZuDemoWindowTest, EveryPictureShownWhileAFileOpensHasTheToolBar) {
    ASSERT_NE(app->OpenFile(file.string()), nullptr);
    RunLoopUntilIdle(hb);
    plat::Window open = Descendant(app->Frame(), zuIdOpen);
    ASSERT_TRUE(open);
    plat::Window bar = plat::parentOf(open);
    plat::Rect f = plat::windowRect(app->Frame());
    plat::Point at = plat::clientToScreen(bar, {0, 0});
    plat::Rect strip = plat::clientRect(bar).offset(at.x - f.left, at.y - f.top);
    const std::vector<std::uint32_t> toolBar = PixelsIn(plat::screenImage(app->Frame()), strip);

    int shown = 0, withoutBar = 0;
    hb->setPresentWatch([&](plat::Window w, const plat::Surface& s, plat::Rect) {
        if (w != app->Frame()) return;
        ++shown;
        withoutBar += PixelsIn(s, strip) != toolBar;
    });
    ASSERT_NE(app->OpenFile(file.string()), nullptr);
    RunLoopUntilIdle(hb);
    hb->setPresentWatch({});
    EXPECT_GT(shown, 0);
    EXPECT_EQ(withoutBar, 0);
}

} // namespace
