// The mapping of the text to the character grid: which line is on which row, the horizontal
// offset, the caret at the cursor, scrolling and the scroll bar.
#include <algorithm>
#include <cstring>

#include "zu/textedit/zuTextEditor.h"

namespace {
// A highlight that runs to the end of a line ends beyond any display column.
constexpr int beyondLine = 1 << 20;
// The horizontal offset moves in steps of this many columns.
constexpr int offsetStep = 16;
} // namespace

int zuTextEditor::FirstShownLine() const {
    return scrollTop != -1 ? scrollTop : curLine - curRow + 1;
}

// ---- Drawing lines

// Turns line n into its display text: Tabs become blanks to the next stop (or ^I), other
// control characters a caret and a letter.
// Returns the display length; `n` is the display index where out starts (for tab stops).
static int PrepareLine(const char* text, int len, char* out, int n, int tab) {
    out -= n;
    for (int i = 0; i < len && n < zuTextEditor::maxLine; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 32) {
            out[n++] = static_cast<char>(c);
        } else if (c == '\t' && tab >= 1) {
            int col = n + 1;
            int next = col % tab == 0 ? col + 1 : (col / tab + 1) * tab + 1;
            while (n + 1 < next && n < zuTextEditor::maxLine)
                out[n++] = ' ';
        } else {
            out[n++] = '^';
            if (n < zuTextEditor::maxLine) out[n++] = static_cast<char>(c == '\t' ? 'I' : c + 64);
        }
    }
    out[n] = 0;
    return n;
}

// A UTF-8 line holding other than ASCII: each character takes its columns (a wide one two, a
// combining mark none, going with the letter before it). The display text holds a stand-in
// byte for each column of such a character, so that colouring and the highlight see one byte
// per column; chars and marks say what the columns show.
int zuTextEditor::PrepareUtf8Line(const char* text, int len, char* out, char32_t* chars,
                                  char32_t* marks) {
    int n = 0;
    for (int i = 0; i < len && n < maxLine;) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            int was = n;
            n = PrepareLine(text + i, 1, out + n, n, settings.tabSpacing);
            for (int k = was; k < n; ++k)
                chars[k] = marks[k] = 0;
            ++i;
            continue;
        }
        int bytes;
        char32_t u = zuUtf8::Decode(text, len, i, bytes);
        i += bytes;
        int width = zuUtf8::Width(u);
        if (width == 0) {
            int base = n > 0 && chars[n - 1] == wideRightHalf ? n - 2 : n - 1;
            if (base >= 0 && !marks[base]) {
                if (!chars[base]) chars[base] = static_cast<unsigned char>(out[base]);
                marks[base] = u;
            }
            continue;
        }
        if (width == 2 && n + 1 >= maxLine) break;
        out[n] = utf8StandIn, chars[n] = u, marks[n++] = 0;
        if (width == 2) out[n] = utf8StandIn, chars[n] = wideRightHalf, marks[n++] = 0;
    }
    out[n] = 0;
    return n;
}

static bool AllAscii(const char* text, int len) {
    for (int i = 0; i < len; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

void zuTextEditor::DrawLine(int row, int line) {
    if (!state.painting || VisibleRows() < 1 || row < 1 || row > VisibleRows()) return;
    SetTextCursor(row - 1, 0);
    if (line < 1 || line > LastLine()) {
        ClearRow(row - 1, 0);
        return;
    }
    char text[maxLine + 2];
    const char* bytes = store.Line(line);
    int len = store.Length(line);
    bool unicode = IsUtf8() && !AllAscii(bytes, len);
    if (unicode) {
        int n = PrepareUtf8Line(bytes, len, text, rowUnicode.chars, rowUnicode.marks);
        SetRowCharacters(rowUnicode.chars, rowUnicode.marks, n, hOffset - 1);
    } else {
        PrepareLine(bytes, len, text, 0, settings.tabSpacing);
    }
    int hiBegin = beyondLine, hiEnd = beyondLine;
    if (sel.active) {
        int bl, bp, el, ep;
        SelectionRange(bl, bp, el, ep);
        if (line >= bl && line <= el) {
            hiBegin = line == bl ? DisplayColumn(line, bp) - 1 : 0;
            hiEnd = line == el && ep != -1 ? DisplayColumn(line, ep) - 1 : beyondLine;
        }
    }
    PaintLine(text, hOffset - 1, hiBegin, hiEnd, line);
    if (unicode) SetRowCharacters(nullptr, nullptr, 0, 0);
    if (CursorCol() < VisibleCols() && CursorRow() == row - 1) ClearRow(row - 1, CursorCol());
}

// Draws the visible part of a prepared line: plain, then the highlight, then plain again.
// Nothing past the grid's width or the prepared text is read.
void zuTextEditor::PaintLine(const char* text, int firstVisible, int hiBegin, int hiEnd, int) {
    int len = static_cast<int>(std::strlen(text));
    int end = std::min(len, firstVisible + VisibleCols());
    if (firstVisible >= end) return;
    int a = std::clamp(hiBegin, firstVisible, end);
    int b = std::clamp(hiEnd, a, end);
    DrawTextN(text + firstVisible, a - firstVisible, 0);
    DrawTextN(text + a, b - a, hiAttr);
    DrawTextN(text + b, end - b, 0);
}

void zuTextEditor::DrawRowsFrom(int row) {
    if (!state.painting) return;
    int first = FirstShownLine();
    BeginRows();
    for (int r = std::max(row, 1); r <= VisibleRows(); ++r)
        DrawLine(r, first + r - 1);
    EndRows();
}

// ---- Whole view

void zuTextEditor::RedrawView(int row) {
    scrollTop = -1;
    caretOff = false;
    int rows = visibleRowsOrOne();
    targetRow = std::clamp(row, 1, rows);
    if (Empty()) {
        curRow = 1;
        if (state.painting) ClearView();
        PlaceCursor();
        UpdateScrollBar();
        Report();
        return;
    }
    int first = 1;
    if (curLine > targetRow) {
        first = curLine - targetRow + 1;
        // Near the end of the text the last screenful is shown instead.
        if (LastLine() - curLine < rows - targetRow) first = std::max(1, LastLine() - rows + 1);
    }
    DrawViewFrom(first);
}

void zuTextEditor::DrawViewFrom(int first) {
    curRow = curLine - first + 1;
    if (state.painting) {
        BeginRows();
        if (LastLine() < VisibleRows()) ClearView();
        for (int r = 1; r <= VisibleRows(); ++r)
            DrawLine(r, first + r - 1);
        EndRows();
    }
    PlaceCursor();
    UpdateScrollBar();
    Report();
}

void zuTextEditor::ToCursor() {
    if (scrollTop == -1 && !caretOff) return;
    scrollTop = -1;
    caretOff = false;
    RedrawView(curRow);
}

// ---- The caret and the horizontal offset

void zuTextEditor::PlaceCursor() {
    if (!state.painting || VisibleCols() < 1) return;
    int col = CursorColumn();
    int width = VisibleCols();
    int old = hOffset;
    if (width > offsetStep) {
        while (col < hOffset)
            hOffset = std::max(1, hOffset - offsetStep);
        while (col >= hOffset + width)
            hOffset += offsetStep;
    } else {
        // A narrow view still shows the cursor's column, whatever the steps give.
        hOffset = 1 + (col - 1) / offsetStep * offsetStep;
        if (col >= hOffset + width) hOffset = col - width + 1;
    }
    // The cursor's line is drawn again where it stands: off the grid when the view is
    // scrolled away from it.
    if (hOffset != old)
        DrawRowsFrom(1);
    else if (sel.active)
        DrawLine(scrollTop != -1 ? curLine - scrollTop + 1 : curRow, curLine);
    if (scrollTop != -1) {
        int row = curLine - scrollTop + 1;
        if (row >= 1 && row <= VisibleRows())
            GotoRC(row - 1, col - hOffset);
        else
            ShowCaret(false);
        return;
    }
    GotoRC(curRow - 1, col - hOffset);
}

// ---- Keeping the cursor visible

void zuTextEditor::ShiftView(int oldFirst, int newFirst) {
    curRow = curLine - newFirst + 1;
    int delta = newFirst - oldFirst;
    if (!state.painting || delta == 0) return;
    int rows = VisibleRows();
    if (std::abs(delta) >= rows) {
        DrawViewFrom(newFirst);
        return;
    }
    ScrollRows(delta);
    if (delta > 0)
        for (int r = rows - delta + 1; r <= rows; ++r)
            DrawLine(r, newFirst + r - 1);
    else
        for (int r = 1; r <= -delta; ++r)
            DrawLine(r, newFirst + r - 1);
}

void zuTextEditor::FollowCursor(int oldLine) {
    int n = curLine - oldLine;
    if (n == 0) {
        PlaceCursor();
        return;
    }
    int rows = visibleRowsOrOne();
    int oldFirst = oldLine - curRow + 1;
    if (settings.scrollMode == 0) {
        int row = curRow + n;
        if (row < 1 && n == -1)
            ShiftView(oldFirst, oldFirst - 1);
        else if (row > rows && n == 1)
            ShiftView(oldFirst, oldFirst + 1);
        else if (row < 1 || row > rows)
            RedrawView(curRow);
        else
            curRow = row;
        prefRow = curRow;
    } else {
        // The text moves under the cursor, which keeps to the preferred row where it can.
        int row = curRow + n;
        row = n > 0 ? std::min(row, std::max(prefRow, curRow))
                    : std::max(row, std::min(prefRow, curRow));
        row = std::clamp(row, 1, rows);
        int first = std::max(1, std::min(curLine - row + 1, std::max(1, LastLine() - rows + 1)));
        ShiftView(oldFirst, first);
    }
    UpdateScrollBar();
    PlaceCursor();
}

// ---- Scrolling without moving the cursor

void zuTextEditor::ScrollView(int n) {
    if (!state.painting) return;
    if (Empty() || n == 0) {
        UpdateScrollBar();
        return;
    }
    int rows = visibleRowsOrOne();
    int first = FirstShownLine();
    int last = LastLine();
    if (settings.scrollMode == 0 && scrollTop == -1 && (n == 1 || n == -1)) {
        // The view keeps following the cursor, which moves one row the other way.
        if (n == 1 && curRow > 1) {
            if (first + rows - 1 < last) ShiftView(first, first + 1);
            PlaceCursor();
            UpdateScrollBar();
            return;
        }
        if (n == -1 && curRow < rows) {
            if (first > 1) ShiftView(first, first - 1);
            PlaceCursor();
            UpdateScrollBar();
            return;
        }
    }
    if (scrollTop == -1) scrollTop = first;
    int top = scrollTop;
    if (n < 0 && top > 1)
        top = static_cast<int>(std::max<long long>(1, static_cast<long long>(top) + n));
    else if (n > 0 && top + rows - 1 < last)
        top = static_cast<int>(std::min<long long>(last, static_cast<long long>(top) + n));
    ScrollAwayTo(top);
}

// Shows the text from `top` while the cursor stays where it is.
void zuTextEditor::ScrollAwayTo(int top) {
    int rows = visibleRowsOrOne();
    int old = scrollTop;
    scrollTop = top;
    int delta = top - old;
    if (delta != 0) {
        if (std::abs(delta) == 1) {
            ScrollRows(delta);
            DrawLine(delta > 0 ? rows : 1, delta > 0 ? top + rows - 1 : top);
        } else {
            for (int r = 1; r <= rows; ++r)
                DrawLine(r, top + r - 1);
        }
    }
    PlaceCursor();
    UpdateScrollBar();
}

// ---- The scroll bar

void zuTextEditor::UpdateScrollBar() {
    if (!state.painting) return;
    int lines = std::max(LastLine(), 1);
    int rows = visibleRowsOrOne();
    int page = lines > rows ? std::max(1, rows * 100 / lines) : 100;
    int line = scrollTop != -1 ? scrollTop : curLine;
    int pos = line <= 1       ? 0
              : line >= lines ? 100
                              : static_cast<int>(static_cast<long long>(line) * 100 / lines);
    SetScrollBar(page, pos);
}

void zuTextEditor::VScrollTo(int shown, int position) {
    int lines = LastLine();
    if (lines <= visibleRowsOrOne()) {
        UpdateScrollBar();
        return;
    }
    int target;
    if (position < 1)
        target = 1;
    else if (shown + position >= 100)
        target = lines;
    else
        target =
            std::clamp(static_cast<int>(static_cast<long long>(position) * lines / 100), 1, lines);
    ScrollView(target - FirstShownLine());
}

void zuTextEditor::VScrollStep(int step) {
    ScrollView(step < 0 ? -1 : 1);
}

void zuTextEditor::MouseWheel(int delta) {
    ScrollView(delta < 0 ? 5 : -5);
}

void zuTextEditor::ResizeText(int rows, int) {
    curRow = std::clamp(curRow, 1, rows);
    prefRow = std::clamp(prefRow, 1, rows);
    if (!state.painting) return;
    RedrawView(curRow);
}
