// The editor's movement, insertion, deletion and case operations, and the command entry.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/window/Text1252.h"
#include "zu/textedit/zuTextEditor.h"

// ---- Columns

bool zuTextEditor::IsWordChar(int c) {
    // Bytes from 0x80 up fail every range here, whatever the sign of char. An accented letter
    // therefore counts as a gap between words, and all bytes of a UTF-8 sequence are skipped
    // together, so word moves never stop inside a character.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '\\';
}

int zuTextEditor::NextColumn(int col, int ch) {
    int tab = zuTextEditor::Settings().tabSpacing;
    // Columns count from 1, so with a spacing of 8 the stops are 9, 17, 25. Column 3 gives (0 + 1)
    // * 8 + 1 = 9. Column 8 is the last before a stop and needs its own case, because the formula
    // would carry it to 17.
    if (ch == '\t' && tab >= 1) return col % tab == 0 ? col + 1 : (col / tab + 1) * tab + 1;
    // Control characters take two columns, and so does a tab when the spacing is 0. Negative
    // codes, which are high bytes read as signed char, fall through to one column.
    if (ch >= 0 && ch < 32) return col + 2;
    return col + 1;
}

// Tabs make a column depend on everything before it, so the line is walked from its start on each
// call. An offset past the end gives the column after the last character.
int zuTextEditor::DisplayColumn(int n, int pos) {
    const char* text = store.Line(n);
    int len = store.Length(n);
    int col = 1;
    if (!IsUtf8()) {
        for (int i = 0; i < pos && i < len; ++i)
            col = NextColumn(col, static_cast<signed char>(text[i]));
        return col;
    }
    for (int i = 0; i < pos && i < len;)
        col = Utf8Column(col, text, len, i);
    return col;
}

// The column after the character at text[i] of a UTF-8 line; i moves past it.
int zuTextEditor::Utf8Column(int col, const char* text, int len, int& i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        ++i;
        return NextColumn(col, c);
    }
    // Below U+0300 (lead bytes up to 0xCB) every character takes one column.
    if (c < 0xCC && c >= 0xC2 && i + 1 < len &&
        (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
        i += 2;
        return col + 1;
    }
    int n;
    char32_t u = zuUtf8::Decode(text, len, i, n);
    i += n;
    return col + zuUtf8::Width(u);
}

// Walks right from the present offset, so a caller that wants a column counted from the line's
// start sets curPos to 0 first, as MoveLines does. A line that is too short leaves the cursor at
// its end.
void zuTextEditor::MoveToScreenColumn(int goal) {
    const char* text = store.Line(curLine);
    int len = store.Length(curLine);
    int col = DisplayColumn(curLine, curPos);
    // A wide character can carry the cursor past the goal. With goal 5, hOffset 1 and tab spacing
    // 8, a leading tab takes the column from 1 to 9, and the cursor rests just after the tab.
    while (col - hOffset + 1 < goal && curPos < len) {
        if (IsUtf8())
            col = Utf8Column(col, text, len, curPos);
        else
            col = NextColumn(col, static_cast<signed char>(text[curPos++]));
    }
    // Combining marks go with the character before them.
    while (IsUtf8() && curPos > 0 && curPos < len && ZeroWidthAt(text, len, curPos))
        curPos = NextCharPos(curLine, curPos);
}

// Reads text[pos] without a check, so pos must lie below len. ASCII is answered without decoding.
bool zuTextEditor::ZeroWidthAt(const char* text, int len, int pos) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) return false;
    int n;
    return zuUtf8::Width(zuUtf8::Decode(text, len, pos, n)) == 0;
}

// ---- Character steps

static_assert(zuUnicodeKey == plat::unicodeCharBase, "typed characters arrive as they travel");

int zuTextEditor::NextCharPos(int n, int pos) const {
    int len = store.Length(n);
    // At or beyond the end the answer is the line's length, so this step never crosses the
    // newline; StepCursor does that.
    if (pos >= len) return len;
    return IsUtf8() ? zuUtf8::Next(store.Line(n), len, pos) : pos + 1;
}

int zuTextEditor::PrevCharPos(int n, int pos) const {
    if (pos <= 0) return 0;
    return IsUtf8() ? zuUtf8::Previous(store.Line(n), store.Length(n), pos) : pos - 1;
}

int zuTextEditor::CharsBack(int n, int from, int count) const {
    // The start is clamped first, so a stale offset cannot reach outside the line. A zero or
    // negative count moves nothing in either encoding.
    from = std::clamp(from, 0, store.Length(n));
    if (!IsUtf8()) return from - std::min(std::max(count, 0), from);
    for (; count > 0 && from > 0; --count)
        from = PrevCharPos(n, from);
    return from;
}

int zuTextEditor::CharCount(int n, int from, int to) const {
    int len = store.Length(n);
    from = std::clamp(from, 0, len);
    // The upper end is clamped to at least `from`, so a reversed range counts 0 characters and
    // never a negative number. It relies on `from` having been clamped already, as std::clamp
    // needs its lower bound not above its upper one.
    to = std::clamp(to, from, len);
    return IsUtf8() ? zuUtf8::CountChars(store.Line(n), len, from, to) : to - from;
}

int zuTextEditor::CharsForward(int n, int from, int count) const {
    int len = store.Length(n);
    from = std::clamp(from, 0, len);
    // The count is compared with the room left, not added first, so a huge count cannot overflow.
    if (!IsUtf8()) return from + std::min(std::max(count, 0), len - from);
    return zuUtf8::Advance(store.Line(n), len, from, count);
}

std::string zuTextEditor::CharBytes(int ch) const {
    std::string out;
    if (ch >= zuUnicodeKey) {
        char32_t u = static_cast<char32_t>(ch - zuUnicodeKey);
        if (IsUtf8()) {
            zuUtf8::Append(out, u);
        } else {
            int b = plat::cp1252FromUnicode(u);
            // Only a positive result is stored, so a character without a Windows-1252 form leaves
            // the string empty, which InsertChar takes as a refusal.
            if (b > 0) out += static_cast<char>(b);
        }
        return out;
    }
    // A code that came through a signed char is brought back to its byte value, so -28 becomes
    // 228.
    if (ch < 0 && ch >= -128) ch += 256;
    if (ch < 1 || ch > 255) return out;
    // ASCII has the same byte in both encodings. A higher code goes through Unicode for a UTF-8
    // text: 128, the euro sign in Windows-1252, becomes the three bytes of U+20AC.
    if (ch < 0x80 || !IsUtf8())
        out += static_cast<char>(ch);
    else
        zuUtf8::Append(
            out, static_cast<char32_t>(plat::unicodeFromCp1252(static_cast<unsigned char>(ch))));
    return out;
}

int zuTextEditor::Magnitude(int count) {
    // INT_MIN has no positive counterpart in an int and std::abs of it is undefined, so the
    // largest int stands in.
    return count == INT_MIN ? INT_MAX : std::abs(count);
}

int zuTextEditor::LineAway(long long count) const {
    long long line = curLine + count;
    return static_cast<int>(std::clamp<long long>(line, 1, std::max(1, store.Count())));
}

// Changes only curLine and curPos; the caller must bring the view up to date afterwards. At either
// end of the text the position stays as it was.
bool zuTextEditor::StepCursor(int dir) {
    if (dir > 0) {
        if (curPos < store.Length(curLine))
            curPos = NextCharPos(curLine, curPos);
        else if (curLine < LastLine())
            ++curLine, curPos = 0;
        else
            return false;
    } else {
        if (curPos > 0)
            curPos = PrevCharPos(curLine, curPos);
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
        // With the cursor at offset 3 of a 5-character line and a count of 4, the first take is 2
        // and reaches the line's end. StepCursor then spends 1 on the newline, and the last 1 is
        // taken in the next line.
        int take = std::min(left, dir > 0 ? CharCount(curLine, curPos, store.Length(curLine))
                                          : CharCount(curLine, 0, curPos));
        curPos = dir > 0 ? CharsForward(curLine, curPos, take) : CharsBack(curLine, curPos, take);
        left -= take;
        if (left == 0) break;
        if (!StepCursor(dir)) {
            // The cursor stays at the text's end that it reached; the result only tells that the
            // full count was not possible.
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
    // A run of vertical moves keeps aiming at the column where it began. Going from column 20
    // through a 5-character line puts the cursor in column 6, yet the next line brings it back to
    // 20. Other moves clear verticalMove, which makes the next vertical move take a fresh column.
    int goal = verticalMove ? rememberedCol : ScreenColumn();
    rememberedCol = goal;
    int old = curLine;
    int oldOffset = hOffset;
    curLine = LineAway(count);
    curPos = 0;
    MoveToScreenColumn(goal);
    verticalMove = true;
    FollowCursor(old);
    // A changed horizontal offset shifts the text of all rows, so they are drawn again even when
    // no vertical scrolling took place.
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
    // There is no line below to go to, so the cursor runs to the end of the last one. The result
    // is then 0, as no line was changed.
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
    // The scrolled-away state has to end before the redraw, so that the view follows the cursor
    // again. The cursor is aimed at the row it already had.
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
    // The run ends at the first step that fails, so even an enormous count costs no more than the
    // words left in the text.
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
    // A line's end is a stop of its own: the step from there goes to the start of the next line,
    // even if that begins with blanks, and adds 1 to the distance for the newline.
    if (curPos >= len) {
        if (curLine >= LastLine()) return false;
        ++curLine, curPos = 0, ++distance;
        return true;
    }
    int start = curPos;
    // First the rest of the word, then the gap after it. In "foo  bar" from offset 0 the loops
    // reach 3 and then 5, a distance of 5. Without another word the cursor stops at the line's
    // end.
    while (curPos < len && IsWordChar(text[curPos]))
        ++curPos;
    while (curPos < len && !IsWordChar(text[curPos]))
        ++curPos;
    distance += CharCount(curLine, start, curPos);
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
    // From the b of "foo bar" at offset 4, this loop steps to the blank at 3, the next to the o at
    // 2, and the last one to offset 0. The distance changes by -4.
    while (curPos > 0 && IsWordChar(text[curPos]))
        --curPos;
    while (curPos > 0 && !IsWordChar(text[curPos]))
        --curPos;
    // Land on the first character of the word.
    while (curPos > 0 && IsWordChar(text[curPos - 1]))
        --curPos;
    distance -= CharCount(curLine, curPos, start);
    return true;
}

void zuTextEditor::CenterScreen() {
    // A text shorter than the window is centred by its own line count: 25 rows and 100 lines give
    // row 12, while 3 lines give row 1.
    int n = std::min(std::max(visibleRowsOrOne(), 1), std::max(LastLine(), 1));
    RedrawView(std::max(1, n / 2));
    // The row actually reached becomes the preferred one, so later repaints keep the cursor there.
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
    // Lines are split at a newline only, so a carriage return is turned into one before it is
    // stored.
    if (ch == '\r') ch = '\n';
    std::string bytes = CharBytes(ch);
    if (bytes.empty()) {
        // Only a Unicode character gets a message; a code that stands for no character at all,
        // such as 0, is refused silently.
        if (ch >= zuUnicodeKey)
            StatusMessage("That character has no form in this file's encoding (Windows-1252).");
        return 0;
    }
    return InsertCharBytes(bytes);
}

// Stores one character's bytes at the cursor; a character that would not fit whole in the
// line is refused.
int zuTextEditor::InsertCharBytes(const std::string& bytes) {
    if (Empty()) return StartText(bytes);
    int oldLine = curLine;
    if (bytes.size() == 1) {
        // InsertCharAt moves the cursor through the two pointers. A newline raises curLine, and
        // the comparison with oldLine below detects the split by that.
        if (!InsertCharAt(static_cast<unsigned char>(bytes[0]), &curPos, &curLine)) return 0;
    } else if (!InsertSequenceAt(bytes)) {
        return 0;
    }
    RefreshLineCount();
    if (curLine != oldLine) {
        // When the new line would fall below the last row, the whole view is redrawn with the
        // cursor at the bottom. Otherwise drawing starts one row above the cursor, because the
        // split also shortened the line there.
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

bool zuTextEditor::InsertSequenceAt(const std::string& bytes) {
    int len = store.Length(curLine);
    int n = static_cast<int>(bytes.size());
    // The limit is tested for the whole sequence, so a character is never stored in part. The test
    // comes before BeforeChange, so a refusal leaves the highlight and the undo record as they
    // were.
    if (len + n > maxLine) return false;
    std::string line(store.Line(curLine), static_cast<size_t>(len));
    line.insert(static_cast<size_t>(curPos), bytes);
    BeforeChange();
    if (!store.Replace(curLine, line.data(), len + n)) return false;
    ++state.changeCount;
    curPos += n;
    return true;
}

// Typing into an empty text creates it: a newline makes two empty lines.
int zuTextEditor::StartText(const std::string& bytes) {
    BeforeChange();
    bool newline = bytes == "\n";
    bool ok = newline ? store.Insert(1, "", 0) && store.Insert(2, "", 0)
                      : store.Insert(1, bytes.data(), static_cast<int>(bytes.size()));
    // The second of the two lines may fail after the first went in; clearing the store makes the
    // text empty again instead of leaving half the change.
    if (!ok) store.Clear();
    RefreshLineCount();
    if (!ok) return 0;
    ++state.changeCount;
    curLine = 1;
    // After a newline the cursor stays on the first of the two lines, unlike a newline typed into
    // existing text. OpenLines relies on this when it takes its starting line.
    curPos = newline ? 0 : static_cast<int>(bytes.size());
    RedrawView(1);
    return 1;
}

int zuTextEditor::TypeChar(int ch, int shiftState) {
    // The result -1 means that the key is not text, as opposed to 0 for an insertion that was
    // refused. With one of these shift bits set, only printable ASCII counts as text.
    if ((shiftState & (zuControl | 8)) && !(ch >= 32 && ch <= 126)) return -1;
    if (ch < 32 && ch != '\t' && ch != '\n' && ch != '\r') return -1;
    if (ch > 254 && ch < zuUnicodeKey) return -1;
    int done;
    // Overtype replaces the character under the cursor; a newline never overwrites.
    if (!state.insertMode && ch != '\n' && ch != '\r' && !Empty()) {
        // An active highlight is deleted in place of the single character. At the end of the text
        // there is nothing to remove, but DeleteChars still reports success, so overtyping goes on
        // by appending.
        if (!DeleteChars(1, 0, 1)) return 0;
        done = InsertChar(ch, 1);
    } else {
        done = InsertChar(ch, 1);
    }
    // Indentation is copied only once the newline is really in, and the result is then that of
    // CopyIndent.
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
        // Starting the empty text already supplied one of the requested newlines.
        --n;
    }
    int start = curLine;
    std::string newlines(static_cast<size_t>(n), '\n');
    bool ok = InsertTextAtCursor(newlines.data(), n);
    // The insertion leaves the cursor after the newlines, so it is taken back to where it was.
    // Opening 2 lines at offset 2 of "abcd" gives "ab", an empty line and "cd", with the cursor
    // after "ab".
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
    // A backward deletion first walks the cursor back and then removes forward from there, so both
    // directions share the rest of the code. Near the text's start n shrinks to the steps that
    // were possible.
    if (count < 0) {
        int moved = 0;
        while (moved < n && StepCursor(-1))
            ++moved;
        n = moved;
    }
    // The scope must be open while the characters go, or BeforeChange would discard the record
    // just saved. SaveUndo starts at curLine, so the walk back has to be done by now.
    UndoScope scope(this, saveUndo != 0);
    if (saveUndo && n > 0) SaveUndo(LinesTouched(n));
    int lineBefore = LastLine();
    int removed = RemoveForward(n);
    // Running out of text counts as success: deleting 10 characters where 4 are left removes the 4
    // and returns 1. Failure means that a join was refused.
    bool ok = removed == n || (removed < n && AtTextEnd());
    // The characters that could not be removed lie to the right of the cursor, so stepping over
    // them restores its place. A backspace at a line's start whose join is refused ends at that
    // line's start again.
    if (!ok && count < 0) MoveCharsQuiet(n - removed);
    FollowCursor(old);
    // A join moves up all the lines below, so the rows from the cursor down are drawn; otherwise
    // one row is enough.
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
        int room = CharCount(line, pos, store.Length(line));
        // With 2 characters left in the line, a count of 2 stays within it. A count of 3 also
        // takes the newline and gives 2 lines, since the line joined on changes too and must be in
        // the undo record.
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
        int take = std::min(n - removed, CharCount(curLine, curPos, store.Length(curLine)));
        // Counts are in characters while RemoveChars works on bytes, so the end offset is found
        // first and the difference passed on.
        if (take > 0) RemoveChars(curLine, curPos, CharsForward(curLine, curPos, take) - curPos);
        removed += take;
        if (removed == n || curLine == LastLine()) break;
        // The rest of the line is gone, so the cursor stands at its end and this call removes the
        // newline. A negative answer is a refused join and ends the run.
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
    // DeleteChars counts characters, so the byte offset is converted. The final 0 means that a
    // highlight is dropped and not deleted in place of the range.
    return DeleteChars(-CharCount(curLine, 0, curPos), saveUndo, 0);
}

int zuTextEditor::DeleteToLineEnd(int saveUndo) {
    // The newline is not counted, so the line is never joined with the next one.
    int rest = CharCount(curLine, curPos, store.Length(curLine));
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
    // The cursor goes to the first doomed line before the undo record is made, because SaveUndo
    // reads its lines from curLine on.
    curLine = first;
    curPos = 0;
    UndoScope scope(this, saveUndo != 0);
    if (saveUndo) SaveUndo(last - first + 1);
    DeleteLineRange(first, last);
    // When the text's last lines were deleted, `first` no longer exists and the cursor goes to the
    // new last line.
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
        // The pointer is fetched anew for each character, since the step at the loop's end can
        // move to another line.
        char* text = store.MutableLine(curLine);
        if (curPos < store.Length(curLine)) {
            unsigned char c = static_cast<unsigned char>(text[curPos]);
            // Only ASCII letters change case. Higher bytes are left alone, which keeps UTF-8
            // sequences whole and the line's length unchanged.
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
    // Any other value, capital letters included, shares the first slot, so the index always lies
    // within the marks.
    return 0;
}

// The meaning of value depends on the command: a signed count, a character code, a line number or
// a mark. Several commands return 1 whatever their operation reported, so a 1 does not prove that
// the text or the cursor changed.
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
        // Without an earlier pattern there is nothing to repeat, and the search is not started.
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
