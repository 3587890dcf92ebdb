// The editor's movement, insertion, deletion and case operations, and the command entry.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "zu/textedit/zuTextEditor.h"

// ---- Columns

bool zuTextEditor::IsWordChar(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '\\';
}

int zuTextEditor::NextColumn(int col, int ch) {
    int tab = zuTextEditor::Settings().tabSpacing;
    if (ch == '\t' && tab >= 1) return col % tab == 0 ? col + 1 : (col / tab + 1) * tab + 1;
    if (ch >= 0 && ch < 32) return col + 2;
    return col + 1;
}

int zuTextEditor::DisplayColumn(int n, int pos) {
    const char* text = store.Line(n);
    int len = store.Length(n);
    int col = 1;
    for (int i = 0; i < pos && i < len; ++i)
        col = NextColumn(col, static_cast<signed char>(text[i]));
    return col;
}

void zuTextEditor::MoveToScreenColumn(int goal) {
    const char* text = store.Line(curLine);
    int len = store.Length(curLine);
    int col = DisplayColumn(curLine, curPos);
    while (col - hOffset + 1 < goal && curPos < len)
        col = NextColumn(col, static_cast<signed char>(text[curPos++]));
}

int zuTextEditor::Magnitude(int count) {
    return count == INT_MIN ? INT_MAX : std::abs(count);
}

int zuTextEditor::LineAway(long long count) const {
    long long line = curLine + count;
    return static_cast<int>(std::clamp<long long>(line, 1, std::max(1, store.Count())));
}

bool zuTextEditor::StepCursor(int dir) {
    if (dir > 0) {
        if (curPos < store.Length(curLine))
            ++curPos;
        else if (curLine < LastLine())
            ++curLine, curPos = 0;
        else
            return false;
    } else {
        if (curPos > 0)
            --curPos;
        else if (curLine > 1)
            --curLine, curPos = store.Length(curLine);
        else
            return false;
    }
    return true;
}

// ---- Movement

int zuTextEditor::MoveChars(int count, int clearSelection) {
    if (Empty()) return 0;
    if (clearSelection) ClearSelection();
    ToCursor();
    verticalMove = false;
    int old = curLine;
    int ok = 1;
    int dir = count < 0 ? -1 : 1;
    // Whole runs within a line at a time, so long moves stay cheap.
    for (int left = Magnitude(count); left > 0;) {
        int room = dir > 0 ? store.Length(curLine) - curPos : curPos;
        int take = std::min(left, room);
        curPos += dir * take;
        left -= take;
        if (left == 0) break;
        if (!StepCursor(dir)) {
            ok = 0;
            break;
        }
        --left;
    }
    FollowCursor(old);
    if (clearSelection) Report();
    return ok;
}

int zuTextEditor::MoveLines(int count, int clearSelection) {
    if (Empty()) return 0;
    if (clearSelection) ClearSelection();
    ToCursor();
    int goal = verticalMove ? rememberedCol : ScreenColumn();
    rememberedCol = goal;
    int old = curLine;
    int oldOffset = hOffset;
    curLine = LineAway(count);
    curPos = 0;
    MoveToScreenColumn(goal);
    verticalMove = true;
    FollowCursor(old);
    if (hOffset != oldOffset) DrawRowsFrom(1);
    Report();
    return curLine != old;
}

int zuTextEditor::MoveLinesToStart(int count, int report, int clearSelection) {
    if (Empty()) return 0;
    if (clearSelection) ClearSelection();
    ToCursor();
    verticalMove = false;
    int old = curLine;
    int moved = 0;
    if (curLine == LastLine() && count >= 1) {
        curPos = store.Length(curLine);
    } else {
        curLine = LineAway(count);
        curPos = 0;
        moved = curLine != old;
    }
    FollowCursor(old);
    if (report) Report();
    return moved;
}

void zuTextEditor::MoveToLineStart() {
    ClearSelection();
    ToCursor();
    verticalMove = false;
    curPos = 0;
    PlaceCursor();
    Report();
}

void zuTextEditor::MoveToLineEnd(int clearSelection) {
    if (clearSelection) ClearSelection();
    ToCursor();
    verticalMove = false;
    curPos = store.Length(curLine);
    PlaceCursor();
    Report();
}

void zuTextEditor::MoveToFileEnd() {
    ClearSelection();
    ToCursor();
    verticalMove = false;
    int old = curLine;
    curLine = std::max(1, LastLine());
    curPos = store.Length(curLine);
    FollowCursor(old);
    Report();
}

int zuTextEditor::GoToLine(int line) {
    if (line < 0) return 0;
    DiscardUndo();
    JumpToLine(line);
    return 1;
}

void zuTextEditor::JumpToLine(int line) {
    ClearSelection();
    verticalMove = false;
    scrollTop = -1;
    curLine = std::clamp(line, 1, std::max(1, LastLine()));
    curPos = 0;
    RedrawView(curRow);
}

int zuTextEditor::MoveWords(int count) {
    if (Empty()) return 0;
    ToCursor();
    verticalMove = false;
    int old = curLine;
    int distance = 0;
    int ok = 1;
    for (int k = 0; k < Magnitude(count) && ok; ++k)
        ok = count > 0 ? WordRight(distance) : WordLeft(distance);
    wordMoveDistance = distance;
    FollowCursor(old);
    Report();
    return ok;
}

bool zuTextEditor::WordRight(int& distance) {
    const char* text = store.Line(curLine);
    int len = store.Length(curLine);
    if (curPos >= len) {
        if (curLine >= LastLine()) return false;
        ++curLine, curPos = 0, ++distance;
        return true;
    }
    int start = curPos;
    while (curPos < len && IsWordChar(text[curPos]))
        ++curPos;
    while (curPos < len && !IsWordChar(text[curPos]))
        ++curPos;
    distance += curPos - start;
    return true;
}

bool zuTextEditor::WordLeft(int& distance) {
    if (curPos == 0) {
        if (curLine <= 1) return false;
        --curLine, curPos = store.Length(curLine), --distance;
        return true;
    }
    const char* text = store.Line(curLine);
    int start = curPos;
    while (curPos > 0 && IsWordChar(text[curPos]))
        --curPos;
    while (curPos > 0 && !IsWordChar(text[curPos]))
        --curPos;
    // Land on the first character of the word.
    while (curPos > 0 && IsWordChar(text[curPos - 1]))
        --curPos;
    distance -= start - curPos;
    return true;
}

void zuTextEditor::CenterScreen() {
    int n = std::min(std::max(visibleRowsOrOne(), 1), std::max(LastLine(), 1));
    RedrawView(std::max(1, n / 2));
    prefRow = curRow;
    UpdateScrollBar();
    Report();
}

void zuTextEditor::Repaint() {
    if (!state.painting) return;
    RedrawView(prefRow);
}

// ---- Insertion

int zuTextEditor::InsertChar(int ch, int saveUndo) {
    if (state.readOnly) return 0;
    ToCursor();
    if (saveUndo) DiscardUndo();
    if (settings.deleteSelectionOnType) DeleteSelection(saveUndo);
    verticalMove = false;
    if (ch == '\r') ch = '\n';
    if (!StorableCharCode(ch)) return 0;
    if (Empty()) return StartText(ch);
    int oldLine = curLine;
    if (!InsertCharAt(ch, &curPos, &curLine)) return 0;
    RefreshLineCount();
    if (curLine != oldLine) {
        if (curRow + 1 > visibleRowsOrOne()) {
            RedrawView(visibleRowsOrOne());
        } else {
            ++curRow;
            DrawRowsFrom(curRow - 1);
        }
        prefRow = settings.scrollMode ? prefRow : curRow;
    } else {
        DrawLine(curRow, curLine);
    }
    PlaceCursor();
    Report();
    return 1;
}

bool zuTextEditor::StorableCharCode(int& ch) {
    if (ch < 0 && ch >= -128) ch += 256;
    return ch >= 1 && ch <= 255;
}

// Typing into an empty text creates it: a newline makes two empty lines.
int zuTextEditor::StartText(int ch) {
    BeforeChange();
    bool ok = ch == '\n' ? store.Insert(1, "", 0) && store.Insert(2, "", 0)
                         : store.Insert(1, reinterpret_cast<const char*>(&ch), 1);
    if (!ok) store.Clear();
    RefreshLineCount();
    if (!ok) return 0;
    ++state.changeCount;
    curLine = 1;
    curPos = ch == '\n' ? 0 : 1;
    RedrawView(1);
    return 1;
}

int zuTextEditor::TypeChar(int ch, int shiftState) {
    if ((shiftState & (zuControl | 8)) && !(ch >= 32 && ch <= 126)) return -1;
    if (ch < 32 && ch != '\t' && ch != '\n' && ch != '\r') return -1;
    if (ch > 254) return -1;
    int done;
    // Overtype replaces the character under the cursor; a newline never overwrites.
    if (!state.insertMode && ch != '\n' && ch != '\r' && !Empty()) {
        if (!DeleteChars(1, 0, 1)) return 0;
        done = InsertChar(ch, 1);
    } else {
        done = InsertChar(ch, 1);
    }
    if (done == 1 && (ch == '\n' || ch == '\r')) return CopyIndent();
    return done;
}

int zuTextEditor::OpenLines(int count) {
    if (state.readOnly) return 0;
    ToCursor();
    DiscardUndo();
    int n = Magnitude(count);
    if (n == 0) return 1;
    // All the newlines go in at once; a count beyond any sensible text is refused.
    if (n > maxOpenLines) return 0;
    if (settings.deleteSelectionOnType) DeleteSelection(1);
    if (Empty()) {
        if (!InsertChar('\n', 1)) return 0;
        --n;
    }
    int start = curLine;
    std::string newlines(static_cast<size_t>(n), '\n');
    bool ok = InsertTextAtCursor(newlines.data(), n);
    curLine = start;
    curPos = store.Length(curLine);
    DrawRowsFrom(curRow);
    PlaceCursor();
    Report();
    return ok ? 1 : 0;
}

// ---- Deletion

int zuTextEditor::DeleteChars(int count, int saveUndo, int selectionFirst) {
    if (state.readOnly || Empty()) return 0;
    ToCursor();
    if (selectionFirst && sel.active) return DeleteSelection(saveUndo);
    ClearSelection();
    verticalMove = false;
    int n = Magnitude(count);
    int old = curLine;
    if (count < 0) {
        int moved = 0;
        while (moved < n && StepCursor(-1))
            ++moved;
        n = moved;
    }
    UndoScope scope(this, saveUndo != 0);
    if (saveUndo && n > 0) SaveUndo(LinesTouched(n));
    int lineBefore = LastLine();
    int removed = RemoveForward(n);
    bool ok = removed == n || (removed < n && AtTextEnd());
    if (!ok && count < 0) MoveCharsQuiet(n - removed);
    FollowCursor(old);
    if (LastLine() != lineBefore)
        DrawRowsFrom(curRow);
    else
        DrawLine(curRow, curLine);
    PlaceCursor();
    Report();
    return ok ? 1 : 0;
}

// The number of lines that n characters from the cursor reach into.
int zuTextEditor::LinesTouched(int n) {
    int line = curLine, pos = curPos, lines = 1;
    while (n > 0) {
        int room = store.Length(line) - pos;
        if (n <= room || line >= LastLine()) break;
        n -= room + 1;
        ++line, ++lines, pos = 0;
    }
    return lines;
}

// Removes n characters forward from the cursor, joining lines at newlines; stops at a join over
// the line limit or at the end of the text. Returns how many were removed.
int zuTextEditor::RemoveForward(int n) {
    int removed = 0;
    while (removed < n) {
        int take = std::min(n - removed, store.Length(curLine) - curPos);
        if (take > 0) RemoveChars(curLine, curPos, take);
        removed += take;
        if (removed == n || curLine == LastLine()) break;
        if (DeleteCharAt(curPos, curLine) < 0) break;
        ++removed;
    }
    return removed;
}

bool zuTextEditor::AtTextEnd() {
    return curLine == LastLine() && curPos == store.Length(curLine);
}

void zuTextEditor::MoveCharsQuiet(int n) {
    for (int k = 0; k < n && StepCursor(1); ++k) {
    }
}

int zuTextEditor::DeleteToLineStart(int saveUndo) {
    if (curPos == 0) return 1;
    return DeleteChars(-curPos, saveUndo, 0);
}

int zuTextEditor::DeleteToLineEnd(int saveUndo) {
    int rest = store.Length(curLine) - curPos;
    if (rest <= 0) return 1;
    return DeleteChars(rest, saveUndo, 0);
}

int zuTextEditor::DeleteLines(int count, int saveUndo) {
    if (state.readOnly || Empty()) return 0;
    ToCursor();
    ClearSelection();
    verticalMove = false;
    if (count == 0) return 1;
    int old = curLine;
    int first = count > 0 ? curLine : LineAway(count);
    int last = count > 0 ? LineAway(count - 1) : curLine - 1;
    if (first > last) return 0;
    curLine = first;
    curPos = 0;
    UndoScope scope(this, saveUndo != 0);
    if (saveUndo) SaveUndo(last - first + 1);
    DeleteLineRange(first, last);
    curLine = std::min(first, std::max(1, LastLine()));
    FollowCursor(old);
    DrawRowsFrom(curRow);
    PlaceCursor();
    Report();
    return 1;
}

int zuTextEditor::FoldCase(int count) {
    if (state.readOnly || Empty()) return 0;
    ToCursor();
    ClearSelection();
    verticalMove = false;
    int old = curLine;
    int n = Magnitude(count);
    if (count < 0) {
        int moved = 0;
        while (moved < n && StepCursor(-1))
            ++moved;
        n = moved;
    }
    BeforeChange();
    for (int k = 0; k < n; ++k) {
        char* text = store.MutableLine(curLine);
        if (curPos < store.Length(curLine)) {
            unsigned char c = static_cast<unsigned char>(text[curPos]);
            if (c < 128 && std::islower(c))
                text[curPos] = static_cast<char>(std::toupper(c));
            else if (c < 128 && std::isupper(c))
                text[curPos] = static_cast<char>(std::tolower(c));
            ++state.changeCount;
        }
        if (!StepCursor(1)) break;
    }
    int top = std::min(old, curLine);
    FollowCursor(old);
    DrawRowsFrom(std::max(1, curRow - (curLine - top)));
    PlaceCursor();
    Report();
    return 1;
}

// ---- The command entry

static int MarkIndex(int value) {
    if (value >= 'a' && value <= 'z') return value - 'a';
    if (value >= 0 && value <= 25) return value;
    return 0;
}

int zuTextEditor::EditCommand(int id, int value) {
    switch (id) {
    case 10000:
        return MatchParen(value);
    case 10001:
        MoveToFileEnd();
        return 1;
    case 10002:
        CenterScreen();
        return 1;
    case 10003:
        return DeleteChars(value, 1, 1);
    case 10004:
        return FoldCase(value);
    case 10005:
        return InsertChar(value, 1);
    case 10006:
        return MoveChars(value, 1);
    case 10007:
        CutSelection();
        return 1;
    case 10008:
        CopySelection();
        return 1;
    case 10009:
        PasteClipboard();
        return 1;
    case 10010:
        return FormatText(value);
    case 10011:
        return RunFindDialog();
    case 10012:
        if (findState.findPattern.empty()) return 0;
        return FindNext(findState.findCaseSensitive, findState.findForward,
                        findState.findEntireFile);
    case 10013:
        interp->ShowHelp();
        return 1;
    case 10014:
        return CopyIndent();
    case 10015:
        MoveToLineStart();
        return 1;
    case 10016:
        return MoveLines(value, 1);
    case 10017:
        return MoveLinesToStart(value, 1, 1);
    case 10018:
        DeleteLines(value, 1);
        return 1;
    case 10019:
        return DeleteToLineStart(1);
    case 10020:
        return DeleteToLineEnd(1);
    case 10021:
        MoveToLineEnd(1);
        return 1;
    case 10022:
        return GoToLine(value);
    case 10023:
        return OpenLines(value);
    case 10024:
        return BeautifyLines(value);
    case 10025:
        marks[MarkIndex(value)] = curLine;
        return 1;
    case 10026:
        return GoToLine(marks[MarkIndex(value)]);
    case 10027:
        ScrollView(value);
        return 1;
    case 10028:
        return RunReplaceDialog();
    case 10029:
        return Undo();
    case 10031:
        Repaint();
        return 1;
    case 10032:
        MoveWords(value);
        return 1;
    default:
        return -1;
    }
}
