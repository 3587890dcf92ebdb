// The text view as the canvas pane of a library window: layout and typing through the window.
#include "tests/zu/AppFixture.h"

#include "platform/window/Caret.h"
#include "zu/draw/zuTextGridCanvas.h"
#include "zu/textedit/zuTextEditor.h"

#include <string>

namespace {

// A window whose keys go to its text view, as an editor window's do.
struct EditorWindow : RecordingWindow {
    using RecordingWindow::RecordingWindow;
    zuTextGridCanvas* view = nullptr;
    void KeyIn(unsigned key, int shift) override {
        if (view) view->KeyIn(int(key), shift);
    }
};

class WindowViewTest : public AppTest {
protected:
    zuTextEditor editor; // outlives the window, which deletes its panes
};

} // namespace

TEST_F(WindowViewTest, TheViewFillsTheWindowAndTakesItsKeys) {
    auto* w = new EditorWindow("edit");
    app->RegisterWindow(w, "edit", 0, 0, nullptr);
    auto* view = new zuTextGridCanvas(editor);
    w->view = view;
    w->AddPane(view);
    editor.ResetBuffer();
    editor.AddLine("text");
    editor.DisplayFromLine(1, 1);
    plat::processPendingEvents();
    ASSERT_TRUE(view->CanvasWindow());
    EXPECT_EQ(plat::parentOf(view->CanvasWindow()), w->Handle());
    plat::Rect client = plat::clientRect(w->Handle());
    EXPECT_EQ(view->GetWidth(), client.width() - zuCanvasPane::scrollBarSize);
    EXPECT_EQ(view->GetHeight(), client.height());
    EXPECT_GT(editor.VisibleRows(), 0);
    plat::setFocus(w->Handle());
    plat::processPendingEvents();
    EXPECT_EQ(plat::focusWindow(), view->CanvasWindow());
    hb->injectText("ab");
    plat::processPendingEvents();
    EXPECT_EQ(std::string(editor.LineText(1), size_t(editor.LineLength(1))), "abtext");
    EXPECT_EQ(editor.CellChar(0, 1), 'b');
    EXPECT_EQ(plat::caretOwner(), view->CanvasWindow());
}
