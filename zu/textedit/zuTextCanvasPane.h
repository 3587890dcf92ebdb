// The character-grid view: an image of the cells on screen, the text cursor, the caret, mouse
// cells. The pixels are drawn by whatever zuTextGridPainter is attached.
#pragma once
#include <string>

// What draws the grid's pixels. The canvas pane of the window system implements it; without a
// painter the grid is kept in memory only (headless use and tests).
class zuTextGridPainter {
public:
    virtual ~zuTextGridPainter() = default;
    // Draws `len` characters of one attribute at a cell.
    virtual void DrawRun(int row, int col, const char* text, int len, int attr) = 0;
    // Fills the cells from (row, col) to the right edge of the pane with the background.
    virtual void ClearCells(int row, int col) = 0;
    // Makes a row ready for its runs, which are about to cover its first textEnd cells: a
    // painter whose runs fill their own cells' background may leave those cells alone.
    virtual void ClearRowForRuns(int row, int) { ClearCells(row, 0); }
    // Fills the whole pane with the background.
    virtual void ClearAll() = 0;
    // Shows the caret at a cell, or hides it when `shown` is false.
    virtual void MoveCaret(int row, int col, bool shown) = 0;
    // The vertical scroll bar: range 0-100, page size and position in per cent.
    virtual void SetScrollBar(int pageSize, int position) = 0;
    // The mouse pointer shape over the pane.
    virtual void SetPointerShape(int shape) = 0;
    // The pane took the program's one caret (owns) or gave it up; the screen caret is created
    // or destroyed with it.
    virtual void CaretOwnership(bool) {}
    // Asks for the pane to be made width x height pixels; the window around it follows and
    // the pane's new size comes back through Resize. False when the painter cannot resize.
    virtual bool ResizePane(int, int) { return false; }
    // Brackets the runs of one row, so that a painter can keep one drawing open for all of
    // them; the calls nest.
    virtual void BeginRows() {}
    virtual void EndRows() {}
    // The view's background colour changed: the pane is cleared in it and the grid drawn again.
    virtual void BackgroundChanged(int, int, int) {}
    // The screen position of the pane's top left pixel; false when the pane is not on a screen.
    virtual bool ScreenOrigin(int&, int&) { return false; }
};

class zuTextCanvasPane {
public:
    static constexpr int maxRows = 100;
    static constexpr int maxCols = 400;
    static constexpr int maxVisibleCols = 398;
    static constexpr int margin = 2;
    static constexpr int textPointer = 6; // the I-beam pointer shape

    zuTextCanvasPane();
    virtual ~zuTextCanvasPane();

    // Grid operations; rows and columns are 0-based.
    virtual void ClearView();
    virtual void ClearRow(int row, int fromCol);
    virtual void ClearToEnd(int row, int col);
    virtual void DrawText(const char* text, int attr);
    virtual void DrawAttrText(const char* text, const char* attrs);
    virtual void DrawChar(int ch, int attr);
    // Draws len characters of text with one attribute (the text needs no NUL).
    void DrawTextN(const char* text, int len, int attr);
    void GotoRC(int row, int col);
    void ScrollRows(int n);
    virtual void Redraw(int x, int y, int w, int h);
    virtual void RecomputeGrid();
    void SetGridSize(int rows, int cols);
    virtual void EnterFocus();
    virtual void LeaveFocus();
    virtual void MouseDownAt(int x, int y, int button);
    virtual void MouseUpAt(int x, int y, int button);
    virtual void MouseMoveAt(int x, int y, int button);

    // What the window system tells the pane: its size in pixels and the font's cell size.
    void Resize(int width, int height);
    void SetFontMetrics(int rowHeight, int columnWidth);
    // A pane that got the focus before its painter came hands the caret to the painter now.
    void SetPainter(zuTextGridPainter* p);
    // The colour behind the text and empty cells (white until set), as 0xRRGGBB.
    void SetBackgroundColor(int red, int green, int blue);
    int BackgroundColor() const { return background; }

    // Reading the grid back (tests and the text dump).
    int VisibleRows() const { return visibleRows; }
    int VisibleCols() const { return visibleCols; }
    int PaneWidth() const { return paneWidth; }
    int PaneHeight() const { return paneHeight; }
    int RowHeight() const { return rowHeight; }
    // The screen position of the pane's top left pixel, from the painter; false without one.
    bool PaneScreenOrigin(int& x, int& y) const { return painter && painter->ScreenOrigin(x, y); }
    char CellChar(int row, int col) const { return cells[row][col].ch; }
    // The Unicode character a cell of a UTF-8 text shows and the combining mark drawn over it;
    // 0 when the cell shows its byte as Windows-1252, wideRightHalf for the second cell of a
    // wide character.
    char32_t CellUnicode(int row, int col) const { return cells[row][col].uc; }
    char32_t CellMark(int row, int col) const { return cells[row][col].mark; }
    static constexpr char32_t wideRightHalf = 0x110000;
    // One cell's character as UTF-8 (empty for the right half of a wide character).
    std::string CellUtf8(int row, int col) const;
    char CellAttr(int row, int col) const { return cells[row][col].attr; }
    int CursorRow() const { return textRow; }
    int CursorCol() const { return textCol; }
    bool CaretShown() const { return caretShown && OwnsCaret(); }
    int CaretRow() const { return caretRow; }
    int CaretCol() const { return caretCol; }
    bool OwnsCaret() const { return caretOwner == this; }
    int ScrollPage() const { return scrollPage; }
    int ScrollPos() const { return scrollPos; }

protected:
    // The editor's hooks for mouse cells and grid size changes.
    virtual void MouseDown(int, int, int) {}
    virtual void MouseUp(int, int, int) {}
    virtual void MouseMove(int, int, int) {}
    virtual void ResizeText(int, int) {}
    void SetScrollBar(int pageSize, int position);
    void ShowCaret(bool shown);
    // The Unicode characters of the row about to be drawn: the cell at column c gets
    // chars[first + c] and marks[first + c] (0 past len). Null chars ends it.
    void SetRowCharacters(const char32_t* chars, const char32_t* marks, int len, int first);
    // Moves only the text cursor, where the next drawn character goes; the caret stays.
    void SetTextCursor(int row, int col);
    // Keeps one drawing open while many rows are drawn; the calls nest.
    void BeginRows() {
        if (painter) painter->BeginRows();
    }
    void EndRows() {
        if (painter) painter->EndRows();
    }

private:
    struct Cell {
        char ch = 0; // 0 marks an empty cell
        char attr = 0;
        char32_t uc = 0; // see CellUnicode
        char32_t mark = 0;
    };
    const char32_t* rowChars = nullptr;
    const char32_t* rowMarks = nullptr;
    int rowCharsLen = 0, rowCharsFirst = 0;
    void FillBlanksBefore(int row, int col);
    void PaintRow(int row);
    void PlaceCaret();
    int ClampRow(int row) const;
    int ClampCol(int col) const;

    Cell cells[maxRows][maxCols];
    zuTextGridPainter* painter = nullptr;
    int rowHeight = 16;
    int columnWidth = 8;
    int paneWidth = 0;
    int paneHeight = 0;
    int visibleRows = -1;
    int visibleCols = -1;
    int textRow = 0;
    int textCol = 0;
    int caretRow = 0;
    int caretCol = 0;
    bool caretShown = false;
    bool pointerSet = false;
    int scrollPage = 100;
    int scrollPos = 0;
    int background = 0xFFFFFF;

    // One caret exists for the whole program; this is the pane that owns it.
    static zuTextCanvasPane* caretOwner;
};
