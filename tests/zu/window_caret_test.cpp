// Editor windows in the frame: the one caret and the keyboard belong to the window shown active,
// after the window is made, after another is opened and after a switch between them.
#include "AppFixture.h"

#include "platform/dialog/Dialog.h"
#include "platform/mdi/Mdi.h"
#include "platform/window/Caret.h"
#include "zu/draw/zuTextGridCanvas.h"
#include "zu/textedit/zuTextEditor.h"
#include "zu/window/zuCommandPane.h"

namespace {

// The editor outlives the window's panes, which the window's base deletes.
struct EditorHolder {
    zuTextEditor editor;
};

constexpr int openId = 700;
const CommandObject toolRows[] = {
    {CmdKind::Button, openId, 0, "Open", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

// A window as an application builds one: made first, its tool bar and text view added as
// panes after. Its Open button opens another such window.
struct EditWindow : EditorHolder, zuCmdWindow {
    explicit EditWindow(const char* title) : zuCmdWindow(title, 300, 200) {}
    void Build() {
        tools = new zuCommandPane(toolRows);
        AddPane(tools);
        view = new zuTextGridCanvas(editor);
        AddPane(view);
        editor.ResetBuffer();
        editor.AddLine("text");
        editor.DisplayFromLine(1, 1);
    }
    void KeyIn(unsigned key, int shift) override { view->KeyIn(int(key), shift); }
    std::string Line() { return {editor.LineText(1), size_t(editor.LineLength(1))}; }

    int DispatchCommand(int id, int value, int kind) override;

    zuCommandPane* tools = nullptr;
    zuTextGridCanvas* view = nullptr;
    EditWindow* opened = nullptr;
};

EditWindow* OpenEditor(zuApp& app, const char* title) {
    auto* w = new EditWindow(title);
    app.RegisterWindow(w, title, 0, 0, nullptr);
    w->Build();
    app.ProcessPendingEvents();
    return w;
}

int EditWindow::DispatchCommand(int id, int value, int kind) {
    if (id != openId) return zuCmdWindow::DispatchCommand(id, value, kind);
    opened = OpenEditor(*CurrentApp(), "opened");
    return 1;
}

class CaretTest : public AppTest {
protected:
    EditWindow* OpenEditor(const char* title) { return ::OpenEditor(*app, title); }
    // The caret is shown on this window's text, steady on its surface, and the keys go there.
    void ExpectCaretIn(EditWindow* w) {
        plat::Window canvas = w->view->CanvasWindow();
        EXPECT_EQ(plat::mdiActiveChild(app->MdiClient()), w->Handle());
        EXPECT_EQ(plat::focusWindow(), canvas);
        EXPECT_EQ(plat::caretOwner(), canvas);
        EXPECT_TRUE(plat::caretVisible());
        plat::Point o = plat::surfaceOrigin(canvas), at = plat::caretPos();
        // The caret inverts the white background left of the first character.
        EXPECT_EQ(plat::surfaceOf(canvas)->colorAt(o.x + at.x, o.y + at.y + 1), 0x000000u);
    }
};

TEST_F(CaretTest, TheActiveEditorHasTheCaretFromTheStart) {
    EditWindow* a = OpenEditor("a");
    ExpectCaretIn(a);
    hb->injectText("x");
    app->ProcessPendingEvents();
    EXPECT_EQ(a->Line(), "xtext");
}

TEST_F(CaretTest, TheCaretAndTheKeysFollowEveryActivation) {
    EditWindow* a = OpenEditor("a");
    EditWindow* b = OpenEditor("b");
    ExpectCaretIn(b);
    hb->injectText("b");
    app->ProcessPendingEvents();
    EXPECT_EQ(b->Line(), "btext");
    EXPECT_EQ(a->Line(), "text");

    // As the Window menu chooses a window.
    plat::mdiActivate(a->Handle());
    app->ProcessPendingEvents();
    ExpectCaretIn(a);
    hb->injectText("a");
    app->ProcessPendingEvents();
    EXPECT_EQ(a->Line(), "atext");
    EXPECT_EQ(b->Line(), "btext");

    // As the next-window key does.
    plat::mdiNext(app->MdiClient());
    app->ProcessPendingEvents();
    ExpectCaretIn(b);
}

TEST_F(CaretTest, AWindowOpenedFromTheToolBarGetsTheKeys) {
    EditWindow* a = OpenEditor("a");
    plat::Window button = plat::dialogItem(a->tools->Dialog(), openId);
    plat::Rect r = plat::clientRect(button);
    hb->injectClick(plat::clientToScreen(button, {r.width() / 2, r.height() / 2}));
    app->ProcessPendingEvents();
    ASSERT_NE(a->opened, nullptr);
    ExpectCaretIn(a->opened);
    hb->injectText("n");
    app->ProcessPendingEvents();
    EXPECT_EQ(a->opened->Line(), "ntext");
    EXPECT_EQ(a->Line(), "text");
}

TEST_F(CaretTest, AWindowBehindAnotherNeverDrawsOverIt) {
    EditWindow* a = OpenEditor("a");
    EditWindow* b = OpenEditor("b");
    plat::Window frame = app->Frame();
    plat::Point o = plat::surfaceOrigin(b->Handle());
    plat::Rect r = plat::windowRect(b->Handle());
    auto pixelsOfB = [&] {
        std::vector<plat::Color> out;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                out.push_back(plat::surfaceOf(frame)->colorAt(o.x + x, o.y + y));
        return out;
    };
    std::vector<plat::Color> before = pixelsOfB();
    // The window behind changes every row of its text, as an edit there redraws it.
    for (int row = 0; row < a->editor.VisibleRows(); ++row)
        a->view->DrawRun(row, 0, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 40, 0x01);
    a->view->ClearCells(1, 2);
    EXPECT_TRUE(pixelsOfB() == before);
}

} // namespace
