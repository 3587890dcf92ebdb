// The text on the character grid: rows, highlight, caret, horizontal offset, scrolling, the
// scroll bar and mouse cells. Grids are compared as text rows (see zuTextGridText).
#include "EditorFixture.h"

using ViewTest = EditorTest;

namespace {
void LoadNumbered(zuTextEditor& ed, int lines) {
    ed.ResetBuffer();
    for (int n = 1; n <= lines; ++n)
        ed.AddLine(("line " + std::to_string(n)).c_str());
    ed.DisplayFromLine(1, 1);
}
// The line shown on a grid row, read back from the cells.
std::string RowOf(const std::string& grid, int row) {
    size_t at = 0;
    // Skips one newline per row: with "int main()" on row 0, row 1 starts at index 11. Rows count
    // from 0 here, while CursorScreenRow counts from 1.
    for (int r = 0; r < row; ++r)
        at = grid.find('\n', at) + 1;
    return grid.substr(at, grid.find('\n', at) - at);
}
} // namespace

// With cells 8 pixels wide and 16 high, 300 x 200 holds 37 whole columns (296 pixels) and 12 whole
// rows (192); the rest is dropped. Huge sizes stop at 100 rows and 398 columns, and an empty area
// still has one row.
TEST_F(ViewTest, GridSizeFromPixels) {
    ed.Resize(300, 200);
    EXPECT_EQ(ed.VisibleRows(), 12);
    EXPECT_EQ(ed.VisibleCols(), 37);
    ed.Resize(100000, 100000);
    EXPECT_EQ(ed.VisibleRows(), 100);
    EXPECT_EQ(ed.VisibleCols(), 398);
    ed.Resize(0, 0);
    EXPECT_EQ(ed.VisibleRows(), 1);
}

// In the grid text, brackets enclose the highlight and a bar marks the caret. The Tab fills
// columns 0 to 7, so offset 1 is drawn at column 8, and the control character takes two cells as
// ^A.
TEST_F(ViewTest, LinesHighlightAndCaretOnTheGrid) {
    SizeGrid(20, 4);
    Load(ed, {"int main()", "\tx = 1;\x01", "}"});
    Place(ed, 2, 1);
    ed.ExtendSelection(0, 1);
    ed.ExtendSelection(0, 1);
    EXPECT_EQ(Grid(), "int main()\n"
                      "        [x ]|= 1;^A\n"
                      "}\n"
                      "\n");
}

TEST_F(ViewTest, HorizontalOffsetMovesBySixteen) {
    SizeGrid(20, 3);
    std::string longLine;
    for (char c = 'a'; c <= 'z'; ++c)
        longLine += c;
    Load(ed, {longLine.c_str(), "short"});
    // Columns count from 1 here: after 19 moves the cursor is in column 20, the last one visible.
    // The next move shifts the offset from 1 to 17, so the row begins with "q", the 17th letter,
    // and "short" lies wholly to the left of the view.
    ed.MoveChars(19, 1);
    EXPECT_EQ(ed.HorizontalOffset(), 1);
    ed.MoveChars(1, 1);
    EXPECT_EQ(ed.HorizontalOffset(), 17);
    EXPECT_EQ(Grid(), "qrst|uvwxyz\n\n\n");
    ed.MoveToLineStart();
    EXPECT_EQ(ed.HorizontalOffset(), 1);
    EXPECT_EQ(RowOf(Grid(), 1), "short");
}

// The view is narrower than the usual step of 16: with the cursor in column 6, an offset of 17
// would already have passed it. Both edges are therefore checked after every move.
TEST_F(ViewTest, ANarrowViewStillShowsTheCursorColumn) {
    SizeGrid(5, 2);
    Load(ed, {"0123456789abcdefghij"});
    for (int k = 0; k < 20; ++k) {
        ed.MoveChars(1, 1);
        int col = ed.CursorColumn();
        EXPECT_GE(col, ed.HorizontalOffset());
        EXPECT_LT(col, ed.HorizontalOffset() + ed.VisibleCols());
    }
}

TEST_F(ViewTest, ScrollModeZeroScrollsOneLineAtTheBottom) {
    SizeGrid(20, 5);
    LoadNumbered(ed, 40);
    ed.MoveLines(4, 1);
    EXPECT_EQ(ed.CursorScreenRow(), 5);
    ed.MoveLines(1, 1);
    EXPECT_EQ(ed.CursorScreenRow(), 5);
    EXPECT_EQ(RowOf(Grid(), 0), "line 2");
    EXPECT_EQ(RowOf(Grid(), 4), "|line 6");
    ed.MoveLines(10, 1);
    EXPECT_EQ(ed.CursorScreenRow(), 5);
    EXPECT_EQ(RowOf(Grid(), 4), "|line 16");
    EXPECT_EQ(RowOf(Grid(), 0), "line 12");
}

TEST_F(ViewTest, ScrollModeOneKeepsTheMiddleRow) {
    zuTextEdSettings s;
    s.scrollMode = 1;
    // The settings belong to the class, not to this one editor.
    zuTextEditor::SetSettings(s);
    SizeGrid(20, 6);
    LoadNumbered(ed, 20);
    ed.GoToLine(8);
    ed.CenterScreen();
    EXPECT_EQ(ed.CursorScreenRow(), 3);
    for (int line = 9; line <= 17; ++line) {
        ed.MoveLines(1, 1);
        EXPECT_EQ(ed.CursorScreenRow(), 3) << line;
        EXPECT_EQ(RowOf(Grid(), 2), "|line " + std::to_string(line));
    }
    // With the end of the text in view the cursor moves down the screen.
    ed.MoveLines(1, 1);
    EXPECT_EQ(ed.CursorScreenRow(), 4);
    EXPECT_EQ(RowOf(Grid(), 5), "line 20");
}

TEST_F(ViewTest, ScrollViewLeavesTheCursorAndEditsBringItBack) {
    SizeGrid(20, 4);
    LoadNumbered(ed, 10);
    ed.ScrollView(3);
    EXPECT_EQ(ed.ScrollTop(), 4);
    EXPECT_EQ(RowOf(Grid(), 0), "line 4");
    EXPECT_FALSE(ed.CaretShown());
    EXPECT_EQ(ed.CurLine(), 1);
    ed.ScrollView(10);
    EXPECT_EQ(ed.ScrollTop(), 10);
    ed.ScrollView(-9);
    EXPECT_EQ(ed.ScrollTop(), 1);
    ed.ScrollView(6);
    ed.TypeChar('X', 0);
    EXPECT_EQ(ed.ScrollTop(), -1);
    EXPECT_EQ(RowOf(Grid(), 0), "X|line 1");
}

TEST_F(ViewTest, ScrollViewAtTheEndChangesNothing) {
    SizeGrid(20, 4);
    LoadNumbered(ed, 4);
    std::string before = Grid();
    ed.ScrollView(1);
    EXPECT_EQ(Grid(), before);
    LoadNumbered(ed, 12);
    ed.MouseWheel(-120);
    EXPECT_EQ(RowOf(Grid(), 0), "line 6");
    ed.MouseWheel(120);
    EXPECT_EQ(RowOf(Grid(), 0), "|line 1");
}

TEST_F(ViewTest, ScrollBarPercentages) {
    SizeGrid(20, 5);
    LoadNumbered(ed, 50);
    EXPECT_EQ(ed.ScrollPage(), 10);
    EXPECT_EQ(ed.ScrollPos(), 0);
    ed.GoToLine(25);
    EXPECT_EQ(ed.ScrollPos(), 50);
    ed.MoveToFileEnd();
    EXPECT_EQ(ed.ScrollPos(), 100);
    ed.VScrollTo(10, 0);
    EXPECT_EQ(ed.ScrollTop(), 1);
    ed.VScrollTo(10, 40);
    EXPECT_EQ(ed.ScrollTop(), 20);
    LoadNumbered(ed, 3);
    EXPECT_EQ(ed.ScrollPage(), 100);
}

TEST_F(ViewTest, MouseClickPlacesTheCursorAndDragHighlights) {
    SizeGrid(20, 5);
    Load(ed, {"alpha", "\tbeta", "gamma"});
    int m = zuTextCanvasPane::margin;
    ed.MouseDownAt(m + 9 * 8 + 1, m + 16 + 3, 1); // row 1, column 9: the 'e' after the Tab
    // Tab and "b" are offsets 0 and 1, so the "e" in column 9 is offset 2: the click has to turn a
    // screen column back into a text offset.
    EXPECT_EQ(ed.CurLine(), 2);
    EXPECT_EQ(ed.CursorOffset(), 2);
    ed.MouseMoveAt(m + 2 * 8, m + 2 * 16 + 1, 1); // row 2, column 2
    EXPECT_EQ(ed.CurLine(), 3);
    EXPECT_EQ(ed.CursorOffset(), 2);
    EXPECT_EQ(RowOf(Grid(), 1), "        b[eta]");
    EXPECT_EQ(RowOf(Grid(), 2), "[ga]|mma");
    ed.MouseDownAt(m + 1 * 8, m, 1); // a drag within one row selects too
    ed.MouseMoveAt(m + 4 * 8, m, 1);
    // The drag from column 1 to column 4 leaves out the character under the pointer, where the
    // caret stands.
    EXPECT_EQ(RowOf(Grid(), 0), "a[lph]|a");
    ed.MouseDownAt(m + 100 * 8, m + 40 * 16, 1); // below the text: the last line
    EXPECT_EQ(ed.CurLine(), 3);
    EXPECT_FALSE(ed.HasSelection());
}

TEST_F(ViewTest, CaretOnlyMovesForThePaneThatOwnsIt) {
    RecordingParent other;
    // The editor keeps a pointer to its parent, so the parent is declared first and destroyed
    // last.
    zuTextEditor second(&other);
    second.SetFontMetrics(16, 8);
    second.Resize(200, 100);
    Load(second, {"abc"});
    second.EnterFocus();
    EXPECT_TRUE(second.CaretShown());
    EXPECT_FALSE(ed.CaretShown());
    // Loading text redraws this editor and places its cursor, which must neither show its caret
    // nor take it from the second editor.
    Load(ed, {"xyz"});
    EXPECT_FALSE(ed.CaretShown());
    EXPECT_TRUE(second.OwnsCaret());
}
