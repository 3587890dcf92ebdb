// The text view as the canvas pane of a library window: layout and typing through the window.
#include "tests/zu/AppFixture.h"

#include "platform/mdi/Mdi.h"
#include "platform/window/Caret.h"
#include "zu/draw/zuTextGridCanvas.h"
#include "zu/textedit/zuTextEditor.h"

#include <string>

namespace {

// A window whose keys go to its text view, as an editor window's do.
struct EditorWindow : RecordingWindow {
    using RecordingWindow::RecordingWindow;
    zuTextGridCanvas* view = nullptr;
    // Passes the window's keys on to the view. The check covers keys that arrive before a view has
    // been assigned.
    void KeyIn(unsigned key, int shift) override {
        if (view) view->KeyIn(int(key), shift);
    }
};

class WindowViewTest : public AppTest {
protected:
    // A registered window showing `ed` in its text view.
    EditorWindow* OpenView(const char* title, zuTextEditor& ed) {
        auto* w = new EditorWindow(title);
        app->RegisterWindow(w, title, 0, 0, nullptr);
        // The view is stored here for the tests and for KeyIn, while AddPane gives it to the
        // window, which deletes it.
        w->view = new zuTextGridCanvas(ed);
        w->AddPane(w->view);
        ed.ResetBuffer();
        for (const char* line : {"first", "second", "third"})
            ed.AddLine(line);
        ed.DisplayFromLine(1, 1);
        // Layout and painting happen through events, so they have to run before a test reads sizes
        // or cell positions.
        plat::processPendingEvents();
        return w;
    }
    // Gives a point one pixel inside the cell, in the screen coordinates that injected clicks use.
    plat::Point ScreenOfCell(zuTextGridCanvas* v, int row, int col) {
        return plat::clientToScreen(v->CanvasWindow(),
                                    {zuTextCanvasPane::margin + col * v->ColumnWidth() + 1,
                                     zuTextCanvasPane::margin + row * v->RowHeight() + 1});
    }

    zuTextEditor editor; // outlives the window, which deletes its panes
    zuTextEditor second;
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
    // The scroll bar takes its width from the pane, while the height is the full client height.
    EXPECT_EQ(view->GetWidth(), client.width() - zuCanvasPane::scrollBarSize);
    EXPECT_EQ(view->GetHeight(), client.height());
    EXPECT_GT(editor.VisibleRows(), 0);
    plat::setFocus(w->Handle());
    plat::processPendingEvents();
    // Focus given to the window moves on to the canvas, which then owns the caret. Typed text
    // still reaches the editor by way of the view.
    EXPECT_EQ(plat::focusWindow(), view->CanvasWindow());
    hb->injectText("ab");
    plat::processPendingEvents();
    EXPECT_EQ(std::string(editor.LineText(1), size_t(editor.LineLength(1))), "abtext");
    EXPECT_EQ(editor.CellChar(0, 1), 'b');
    EXPECT_EQ(plat::caretOwner(), view->CanvasWindow());
}

TEST_F(WindowViewTest, TheViewDrawsInTheApplicationsDefaultFont) {
    EditorWindow* w = OpenView("font", editor);
    zuFont f = w->view->GetFont();
    zuFont want = app->DefaultFont();
    EXPECT_EQ(f.GetFamily(), want.GetFamily());
    EXPECT_EQ(f.GetSize(), want.GetSize());
    // The grid takes the width of "c" as its column width, so a font change also changes the
    // number of columns.
    EXPECT_EQ(w->view->ColumnWidth(), w->view->TextWidth("c"));
}

TEST_F(WindowViewTest, AGridSizeResizesTheWindowAroundTheView) {
    EditorWindow* w = OpenView("grid", editor);
    zuTextGridCanvas* v = w->view;
    int cw = v->ColumnWidth(), rh = v->RowHeight();
    editor.SetGridSize(10, 40);
    plat::processPendingEvents();
    // The view comes out two columns and five rows larger than the requested 10 by 40 grid, plus a
    // margin on each side.
    EXPECT_EQ(v->GetWidth(), 2 * zuTextCanvasPane::margin + 42 * cw);
    EXPECT_EQ(v->GetHeight(), 15 * rh + 2 * zuTextCanvasPane::margin);
    EXPECT_EQ(editor.VisibleCols(), 42);
    EXPECT_EQ(editor.VisibleRows(), 15);
    // Sizes beyond the grid's limits are cut to them rather than overflowing the pixel size.
    editor.SetGridSize(1 << 30, 1 << 30);
    plat::processPendingEvents();
    // A request of 1 << 30 columns times the column width would exceed an int, so the limit of 400
    // columns has to apply before the pixel size is computed.
    EXPECT_EQ(v->GetWidth(), 2 * zuTextCanvasPane::margin + 400 * cw);
    EXPECT_EQ(editor.VisibleCols(), zuTextCanvasPane::maxVisibleCols);
    EXPECT_EQ(editor.VisibleRows(), zuTextCanvasPane::maxRows);
}

TEST_F(WindowViewTest, AClickThatOnlyActivatesAWindowIsNotPassedOn) {
    EditorWindow* a = OpenView("a", editor);
    EditorWindow* b = OpenView("b", second);
    a->SetPosition(0, 0);
    // Window b is moved to the right so that it doesn't cover the cell of a that gets clicked.
    b->SetPosition(300, 0);
    plat::setFocus(b->Handle());
    plat::processPendingEvents();
    // The test means something only if b is active first; otherwise the click on a would activate
    // nothing.
    ASSERT_EQ(plat::mdiActiveChild(plat::mdiClientOf(b->Handle())), b->Handle());
    hb->injectClick(ScreenOfCell(a->view, 2, 3));
    plat::processPendingEvents();
    EXPECT_EQ(plat::mdiActiveChild(plat::mdiClientOf(a->Handle())), a->Handle());
    EXPECT_EQ(editor.CurLine(), 1);
    EXPECT_EQ(plat::focusWindow(), a->view->CanvasWindow());
    // Once the window is active its clicks place the cursor.
    hb->injectClick(ScreenOfCell(a->view, 2, 3));
    plat::processPendingEvents();
    EXPECT_EQ(editor.CurLine(), 3);
    EXPECT_EQ(editor.CursorOffset(), 3);
}
