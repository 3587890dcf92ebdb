// The character grid: cell image, text cursor, caret and mouse cells.
#include "zu/textedit/zuTextCanvasPane.h"

#include "platform/window/Text1252.h"
#include "zu/textedit/zuTextEncoding.h"

#include <algorithm>
#include <cstring>

// Keeps an image of the text as a grid of character cells and repaints whole rows of it through an
// optional painter, so the grid also works with none attached. Drawing calls write cells at the
// text cursor and advance it, and PaintRow turns the cells into painter calls. Scrolling and
// redrawing work from the same cells. Pane size and font metrics meet in RecomputeGrid, and until
// it has run visibleRows is below 1 and drawing does nothing. The caret has a position of its own,
// and this static pointer names the one pane that may move it.
zuTextCanvasPane* zuTextCanvasPane::caretOwner = nullptr;

zuTextCanvasPane::zuTextCanvasPane() = default;

// Clears the shared pointer so that it does not outlive the pane it names.
zuTextCanvasPane::~zuTextCanvasPane() {
    if (caretOwner == this) caretOwner = nullptr;
}

int zuTextCanvasPane::ClampRow(int row) const {
    // Before the grid has a size the upper bound would be -1, and std::clamp is undefined when its
    // bounds are reversed; the inner max makes it 0.
    return std::clamp(row, 0, std::max(visibleRows, 1) - 1);
}

int zuTextCanvasPane::ClampCol(int col) const {
    return std::clamp(col, 0, std::max(visibleCols, 1) - 1);
}

// A cell whose ch is 0 ends its row for PaintRow, so text placed beyond such a cell would not be
// painted. Turning the empty cells before col into spaces keeps the row unbroken.
void zuTextCanvasPane::FillBlanksBefore(int row, int col) {
    for (int c = 0; c < col && c < maxCols; ++c)
        if (cells[row][c].ch == 0) cells[row][c] = {' ', 0};
}

void zuTextCanvasPane::ClearView() {
    for (auto& row : cells)
        for (auto& cell : row)
            cell = {};
    if (painter) painter->ClearAll();
    textRow = textCol = 0;
}

void zuTextCanvasPane::ClearRow(int row, int fromCol) {
    if (row < 0 || row >= maxRows) return;
    fromCol = std::clamp(fromCol, 0, maxCols);
    FillBlanksBefore(row, fromCol);
    // Clears past the visible columns too, so that old text does not reappear when the pane gets
    // wider.
    for (int c = fromCol; c < maxCols; ++c)
        cells[row][c] = {};
    if (painter) painter->ClearCells(row, fromCol);
    textRow = row;
    textCol = fromCol;
}

void zuTextCanvasPane::ClearToEnd(int row, int col) {
    ClearRow(row, col);
    for (int r = row + 1; r < visibleRows; ++r)
        ClearRow(r, 0);
    // ClearRow moves the text cursor to each row it clears, so the cursor is put back here.
    textRow = row;
    textCol = col;
}

// The attrs bytes run parallel to text, with newlines counted, and null means attribute 0.
// Characters past the last visible column are dropped, but a later newline still takes effect.
// Each row is painted once, when its newline or the end of the text is reached.
void zuTextCanvasPane::DrawAttrText(const char* text, const char* attrs) {
    if (visibleRows < 1) return;
    FillBlanksBefore(textRow, textCol);
    for (int i = 0; text[i]; ++i) {
        if (text[i] == '\n') {
            PaintRow(textRow);
            textCol = 0;
            if (++textRow >= visibleRows) {
                ScrollRows(1);
                textRow = visibleRows - 1;
            }
            continue;
        }
        if (textCol < visibleCols) {
            Cell& cell = cells[textRow][textCol];
            cell = {text[i], attrs ? attrs[i] : static_cast<char>(0)};
            // Translates the grid column to an index into the row's characters: with rowCharsFirst
            // 40, column 3 takes rowChars[43]. Cells outside the array keep uc 0, which CellUtf8
            // reads as a Windows-1252 byte.
            int k = rowCharsFirst + textCol;
            if (rowChars && k >= 0 && k < rowCharsLen)
                cell.uc = rowChars[k], cell.mark = rowMarks[k];
            ++textCol;
        }
    }
    PaintRow(textRow);
}

// Only the pointers are kept, so both arrays must stay valid while text is drawn, and marks needs
// len entries whenever chars is given. They apply to every row drawn until the next call; null
// chars turns them off.
void zuTextCanvasPane::SetRowCharacters(const char32_t* chars, const char32_t* marks, int len,
                                        int first) {
    rowChars = chars;
    rowMarks = marks;
    rowCharsLen = chars ? len : 0;
    rowCharsFirst = first;
}

std::string zuTextCanvasPane::CellUtf8(int row, int col) const {
    const Cell& c = cells[row][col];
    std::string out;
    // The left cell already yields the whole wide character, so its right half adds nothing.
    if (c.uc == wideRightHalf) return out;
    if (c.uc == 0) return plat::utf8FromCp1252(std::string(1, c.ch ? c.ch : ' '));
    zuUtf8::Append(out, c.uc);
    if (c.mark) zuUtf8::Append(out, c.mark);
    return out;
}

void zuTextCanvasPane::DrawText(const char* text, int attr) {
    DrawTextN(text, static_cast<int>(std::strlen(text)), attr);
}

void zuTextCanvasPane::DrawTextN(const char* text, int len, int attr) {
    // Pieces of at most a row at a time, each with its own attribute bytes.
    char piece[maxCols + 1];
    char attrs[maxCols + 1];
    std::memset(attrs, attr, sizeof attrs);
    for (int done = 0; done < len;) {
        int take = std::min(len - done, static_cast<int>(maxCols));
        std::memcpy(piece, text + done, static_cast<size_t>(take));
        piece[take] = 0;
        DrawAttrText(piece, attrs);
        done += take;
    }
}

void zuTextCanvasPane::SetTextCursor(int row, int col) {
    textRow = ClampRow(row);
    textCol = ClampCol(col);
}

void zuTextCanvasPane::DrawChar(int ch, int attr) {
    if (visibleRows < 1) return;
    FillBlanksBefore(textRow, textCol);
    // DrawAttrText can leave the cursor one past the last visible column, hence the limit. At the
    // right edge the cursor stays put, and the next character overwrites the last cell.
    int col = std::min(textCol, visibleCols - 1);
    cells[textRow][col] = {static_cast<char>(ch), static_cast<char>(attr)};
    if (painter) painter->DrawRun(textRow, col, &cells[textRow][col].ch, 1, attr);
    textCol = std::min(col + 1, visibleCols - 1);
}

// Draws one row of the image, one painter call per run of equal attribute.
void zuTextCanvasPane::PaintRow(int row) {
    if (!painter || row < 0 || row >= visibleRows) return;
    painter->BeginRows();
    int textEnd = 0;
    while (textEnd < visibleCols && cells[row][textEnd].ch)
        ++textEnd;
    painter->ClearRowForRuns(row, textEnd);
    char text[maxCols];
    int c = 0;
    while (c < visibleCols && cells[row][c].ch) {
        int e = c;
        char attr = cells[row][c].attr;
        // A run ends at an empty cell or a change of attribute: "ab" with attribute 0 followed by
        // "cd" with 2 gives two calls, at columns 0 and 2, each of length 2.
        while (e < visibleCols && cells[row][e].ch && cells[row][e].attr == attr) {
            text[e - c] = cells[row][e].ch;
            ++e;
        }
        painter->DrawRun(row, c, text, e - c, static_cast<unsigned char>(attr));
        c = e;
    }
    painter->EndRows();
}

// A negative row or column hides the caret and leaves both positions alone; other values are
// clamped to the grid.
void zuTextCanvasPane::GotoRC(int row, int col) {
    if (row < 0 || col < 0) {
        ShowCaret(false);
        return;
    }
    row = ClampRow(row);
    col = ClampCol(col);
    FillBlanksBefore(row, col);
    textRow = row;
    textCol = col;
    caretRow = row;
    caretCol = col;
    caretShown = true;
    PlaceCaret();
}

// Positive n moves the text up. With 10 rows and n = 3, rows 3-9 become rows 0-6 and rows 7-9 are
// emptied. The caret stays where it is.
void zuTextCanvasPane::ScrollRows(int n) {
    if (n == 0 || visibleRows < 1) return;
    if (std::abs(n) >= visibleRows) {
        ClearView();
        return;
    }
    if (n > 0) {
        std::memmove(cells[0], cells[n], sizeof(cells[0]) * (visibleRows - n));
        for (int r = visibleRows - n; r < visibleRows; ++r)
            for (auto& cell : cells[r])
                cell = {};
    } else {
        int m = -n;
        std::memmove(cells[m], cells[0], sizeof(cells[0]) * (visibleRows - m));
        for (int r = 0; r < m; ++r)
            for (auto& cell : cells[r])
                cell = {};
    }
    for (int r = 0; r < visibleRows; ++r)
        PaintRow(r);
}

void zuTextCanvasPane::SetBackgroundColor(int red, int green, int blue) {
    background = (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
    if (painter) painter->BackgroundChanged(red, green, blue);
}

// The area passed in is ignored and every visible row is repainted. Without a grid it calls
// RecomputeGrid, which calls back here once there is at least one row, so the recursion ends.
void zuTextCanvasPane::Redraw(int, int, int, int) {
    if (visibleRows < 1) {
        RecomputeGrid();
        return;
    }
    if (!pointerSet && painter) {
        painter->SetPointerShape(textPointer);
        pointerSet = true;
    }
    for (int r = 0; r < visibleRows; ++r)
        PaintRow(r);
    PlaceCaret();
}

void zuTextCanvasPane::RecomputeGrid() {
    rowHeight = std::max(rowHeight, 1);
    columnWidth = std::max(columnWidth, 1);
    visibleRows = std::clamp((paneHeight - 2 * margin) / rowHeight, 1, maxRows);
    visibleCols = std::clamp((paneWidth - 2 * margin) / columnWidth, 1, maxVisibleCols);
    if (textRow >= visibleRows) textRow = 0;
    if (textCol >= visibleCols) textCol = 0;
    // Runs after the new size and text cursor are set and before the repaint.
    ResizeText(visibleRows, visibleCols);
    if (painter) Redraw(0, 0, paneWidth, paneHeight);
}

// On screen the window is resized around the pane and its size change recomputes the grid;
// a pane without a window takes the size itself.
void zuTextCanvasPane::SetGridSize(int rows, int cols) {
    rows = std::clamp(rows, 1, static_cast<int>(maxRows));
    cols = std::clamp(cols, 1, static_cast<int>(maxVisibleCols));
    int width = 2 * margin + (cols + 2) * columnWidth;
    int height = (rows + 5) * rowHeight + 2 * margin;
    if (!painter || !painter->ResizePane(width, height)) Resize(width, height);
}

void zuTextCanvasPane::Resize(int width, int height) {
    paneWidth = std::max(width, 0);
    paneHeight = std::max(height, 0);
    RecomputeGrid();
}

void zuTextCanvasPane::SetFontMetrics(int height, int width) {
    rowHeight = std::max(height, 1);
    columnWidth = std::max(width, 1);
    // Before the first sizing the metrics are only stored; RecomputeGrid picks them up later.
    if (visibleRows > 0) RecomputeGrid();
}

void zuTextCanvasPane::SetPainter(zuTextGridPainter* p) {
    painter = p;
    // A pane may get the focus before it has a painter, so the new painter is told of the
    // ownership now.
    if (painter && caretOwner == this) EnterFocus();
}

void zuTextCanvasPane::EnterFocus() {
    caretOwner = this;
    if (painter) painter->CaretOwnership(true);
    PlaceCaret();
}

void zuTextCanvasPane::LeaveFocus() {
    // Another pane may have taken the caret already; a late call must not take it away from that
    // pane.
    if (caretOwner != this) return;
    // Hides the caret without changing caretShown, so that EnterFocus brings it back as it was.
    if (painter) painter->MoveCaret(caretRow, caretCol, false);
    caretOwner = nullptr;
    if (painter) painter->CaretOwnership(false);
}

// Only the pane that owns the caret moves, hides or shows it.
void zuTextCanvasPane::PlaceCaret() {
    if (caretOwner == this && painter) painter->MoveCaret(caretRow, caretCol, caretShown);
}

void zuTextCanvasPane::ShowCaret(bool shown) {
    caretShown = shown;
    PlaceCaret();
}

void zuTextCanvasPane::SetScrollBar(int pageSize, int position) {
    scrollPage = pageSize;
    scrollPos = position;
    if (painter) painter->SetScrollBar(pageSize, position);
}

// Clamping sends a press in the margin or beyond the grid to the nearest edge cell. With rowHeight
// 16, a y 40 pixels below the margin gives row 2.
void zuTextCanvasPane::MouseDownAt(int x, int y, int button) {
    MouseDown(ClampRow((y - margin) / rowHeight), ClampCol((x - margin) / columnWidth), button);
}

void zuTextCanvasPane::MouseUpAt(int x, int y, int button) {
    MouseUp(ClampRow((y - margin) / rowHeight), ClampCol((x - margin) / columnWidth), button);
}

void zuTextCanvasPane::MouseMoveAt(int x, int y, int button) {
    MouseMove(ClampRow((y - margin) / rowHeight), ClampCol((x - margin) / columnWidth), button);
}
