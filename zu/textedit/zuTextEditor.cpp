// The text editor's line store primitives, loading and reading, construction.
#include "zu/textedit/zuTextEditor.h"

#include <algorithm>
#include <cstring>

#include "zu/textedit/zuFindDialogs.h"

// Keeps the text in a line store, with lines counted from 1 and positions from 0, and changes it
// through small primitives that larger commands build on. Loading appends lines directly, while an
// edit calls BeforeChange before it touches the store. When an edit alters the number of lines,
// the line count is refreshed, NoteLines tells the undo record and AdjustMarks moves the marks.
// Keys enter through EditKeyIn and go to the installed interpreter. The settings record is one for
// all editors.
zuTextEdSettings zuTextEditor::settings;

// Out-of-range values are pulled into range, not refused: a tabSpacing of 100 becomes 32 and -3
// becomes 0, and any nonzero flag becomes 1.
void zuTextEditor::SetSettings(const zuTextEdSettings& s) {
    settings = s;
    settings.findAtStart = s.findAtStart ? 1 : 0;
    settings.scrollMode = s.scrollMode ? 1 : 0;
    settings.deleteSelectionOnType = s.deleteSelectionOnType ? 1 : 0;
    settings.tabSpacing = std::clamp(s.tabSpacing, 0, 32);
    settings.wrapLimit = std::clamp(s.wrapLimit, 0, maxLine - 1);
    settings.braceIndent = std::clamp(s.braceIndent, 0, 16);
}

// The interpreter gets this editor while it is still under construction, which works because its
// constructor only stores the pointers.
zuTextEditor::zuTextEditor(zuTextEdParent* p) : parent(p) {
    interp = std::make_unique<zuTextEdCmdInterp>(this, parent);
    InitBuffer();
    ResetBuffer();
    confirm = std::make_unique<zuTEConfirm>(parent);
}

zuTextEditor::~zuTextEditor() = default;

void zuTextEditor::InitBuffer() {
    store.Clear();
    RefreshLineCount();
}

// File type, auto-indent, painting and read-only are left as they are; only what belongs to the
// old text starts afresh.
void zuTextEditor::ResetBuffer() {
    store.Clear();
    readLine = 1;
    sel = Selection{};
    curLine = 1;
    curPos = 0;
    state.changeCount = 0;
    state.resetCounter = 0;
    state.insertMode = 1;
    verticalMove = false;
    curRow = prefRow = targetRow = 1;
    scrollTop = -1;
    hOffset = 1;
    // The undo record describes lines that are gone, so it can't outlive the text.
    DiscardUndo();
    RefreshLineCount();
}

// Copies text up to its first CR, LF or NUL, in pieces of at most a line's length.
static int LineTextLength(const char* text) {
    return static_cast<int>(std::strcspn(text, "\r\n"));
}

int zuTextEditor::AddLine(const char* text) {
    // Whatever follows the first line break is ignored: "ab\r\ncd" adds just "ab". An empty string
    // adds an empty line, null adds nothing.
    return text ? AddLineChars(text, LineTextLength(text)) : 0;
}

int zuTextEditor::AddLineChars(const char* text, int len) {
    if (!text || len < 0) return 0;
    // The body runs at least once so that a length of 0 still appends an empty line. A text 5
    // characters longer than maxLine becomes two lines, the second of 5.
    do {
        int take = std::min(len, static_cast<int>(maxLine));
        if (!store.Append(text, take)) {
            RefreshLineCount();
            return 0;
        }
        text += take;
        len -= take;
    } while (len > 0);
    RefreshLineCount();
    return 1;
}

int zuTextEditor::InsertLine(const char* text, int before, int saveUndo) {
    // LastLine() + 1 is allowed and puts the text after the last line.
    if (!text || state.readOnly || before < 1 || before > LastLine() + 1) return 0;
    // Drops the undo record even while an undo owner is active, a case in which BeforeChange would
    // keep it.
    if (saveUndo) DiscardUndo();
    BeforeChange();
    int len = LineTextLength(text);
    int added = 0;
    do {
        int take = std::min(len, static_cast<int>(maxLine));
        // Each piece goes in after the one before it, which keeps their order. Pieces stored
        // before a failure stay, and the steps below count just those.
        if (!store.Insert(before + added, text, take)) break;
        ++added;
        text += take;
        len -= take;
    } while (len > 0);
    RefreshLineCount();
    NoteLines(added);
    if (added) AdjustMarks(before, added);
    return len == 0 ? 1 : 0;
}

int zuTextEditor::GetLine(char* buf, int max, int n) {
    if (n < 1 || n > LastLine()) return -1;
    // At most max characters are copied and a NUL is added, so buf needs max + 1 bytes. A
    // 10-character line read with max 4 returns 4 and puts the NUL at buf[4].
    int len = std::min(std::max(max, 0), store.Length(n));
    std::memcpy(buf, store.Line(n), static_cast<size_t>(len));
    buf[len] = 0;
    readLine = n;
    return len;
}

int zuTextEditor::GetFirstLine(char* buf, int max) {
    return GetLine(buf, max, 1);
}

int zuTextEditor::GetNextLine(char* buf, int max) {
    // readLine moves only on a successful read, so a loop can call this until it gets -1, and
    // further calls at the end keep giving -1.
    return GetLine(buf, max, readLine + 1);
}

int zuTextEditor::DisplayFromLine(int line, int paint) {
    curLine = std::clamp(line, 1, std::max(1, LastLine()));
    curPos = 0;
    sel.active = false;
    RefreshLineCount();
    int was = state.painting;
    // Painting is switched only for this redraw, so a paint of 0 moves the cursor without touching
    // the screen; the caller's setting is put back afterwards.
    state.painting = paint;
    RedrawView(prefRow);
    state.painting = was;
    return 1;
}

const char* zuTextEditor::LineText(int n) {
    return n < 1 || n > LastLine() ? store.Line(1) : store.Line(n);
}

// A character as the store keeps it: a byte 1..255 (signed values are the upper half).
static bool StorableChar(int& ch) {
    // A signed char of -23 becomes 233; 0 and anything outside the byte range are refused.
    if (ch < 0 && ch >= -128) ch += 256;
    return ch >= 1 && ch <= 255;
}

// On success pos and line are moved to just after the new character; on failure both keep their
// values.
int zuTextEditor::InsertCharAt(int ch, int* pos, int* line) {
    if (!StorableChar(ch) || *line < 1 || *line > LastLine()) return 0;
    if (ch == '\r') ch = '\n';
    const char* text = store.Line(*line);
    int len = store.Length(*line);
    int i = std::clamp(*pos, 0, len);
    if (ch != '\n') {
        if (len >= maxLine) return 0;
        char buf[zuLineStore::maxLineChars + 1];
        // The new line is built beside the old one: 'c' at position 2 of "abd" copies "ab", adds
        // 'c', then copies "d".
        std::memcpy(buf, text, static_cast<size_t>(i));
        buf[i] = static_cast<char>(ch);
        std::memcpy(buf + i + 1, text + i, static_cast<size_t>(len - i));
        BeforeChange();
        if (!store.Replace(*line, buf, len + 1)) return 0;
        ++state.changeCount;
        *pos = i + 1;
        return 1;
    }
    // A split stores the tail first, so that a failure leaves the line whole.
    BeforeChange();
    if (!store.Insert(*line + 1, text + i, len - i)) return 0;
    store.Truncate(*line, i);
    ++state.changeCount;
    RefreshLineCount();
    NoteLines(1);
    // Must run while line still names the split line: marks below it move down by one, a mark on
    // it stays.
    AdjustMarks(*line, 1);
    *line += 1;
    *pos = 0;
    return 1;
}

// Returns the position after the deletion, or -1 when nothing could be done. At the end of a line
// the next line is joined on; at the end of the last line the text stays unchanged.
int zuTextEditor::DeleteCharAt(int pos, int line) {
    if (Empty() || line < 1 || line > LastLine()) return -1;
    int len = store.Length(line);
    pos = std::clamp(pos, 0, len);
    if (pos < len) {
        RemoveChars(line, pos, 1);
        return pos;
    }
    if (line == LastLine()) return pos;
    int next = store.Length(line + 1);
    // A join that would exceed the line limit is refused before anything changes.
    if (len + next > maxLine) return -1;
    char buf[zuLineStore::maxLineChars + 1];
    std::memcpy(buf, store.Line(line), static_cast<size_t>(len));
    std::memcpy(buf + len, store.Line(line + 1), static_cast<size_t>(next));
    BeforeChange();
    // The joined line is stored before the next one is erased, so a failure here loses no text.
    if (!store.Replace(line, buf, len + next)) return -1;
    EraseLines(line + 1, line + 1);
    ++state.changeCount;
    AdjustMarks(line, -1);
    return pos;
}

void zuTextEditor::RemoveChars(int line, int pos, int n) {
    int len = store.Length(line);
    // Cutting n to the rest of the line also makes a position past the end do nothing.
    n = std::min(n, len - pos);
    if (n <= 0) return;
    BeforeChange();
    char* text = store.MutableLine(line);
    // The ranges overlap, hence memmove: removing 2 at position 1 of "abcdef" moves "def" down,
    // and the truncation to 4 leaves "adef".
    std::memmove(text + pos, text + pos + n, static_cast<size_t>(len - pos - n));
    store.Truncate(line, len - n);
    state.changeCount += n;
}

// Both ends are included, so 3 to 5 reports -3. BeforeChange, the change count and the marks are
// left to the caller.
void zuTextEditor::EraseLines(int first, int last) {
    store.Erase(first, last);
    RefreshLineCount();
    NoteLines(-(last - first + 1));
}

int zuTextEditor::DeleteLineRange(int first, int last) {
    if (Empty()) return 0;
    first = std::max(first, 1);
    last = std::min(last, LastLine());
    if (first > last) return LastLine();
    BeforeChange();
    EraseLines(first, last);
    ++state.changeCount;
    AdjustMarks(first, -(last - first + 1));
    return Empty() ? 1 : LastLine();
}

// A mark inside removed lines moves to the first line of the removal.
void zuTextEditor::AdjustMarks(int line, int delta) {
    for (int& m : marks)
        if (m > line) m = std::max(line, m + delta);
}

bool zuTextEditor::SetLineText(int n, const char* text, int len) {
    if (len > maxLine || n < 1 || n > LastLine()) return false;
    BeforeChange();
    if (!store.Replace(n, text, len)) return false;
    ++state.changeCount;
    return true;
}

bool zuTextEditor::InsertTextAtCursor(const char* text, int len) {
    if (Empty() || state.readOnly) return false;
    // Split the text into its lines first, so that nothing changes when a line would overflow.
    std::vector<std::string> pieces(1);
    for (int i = 0; i < len; ++i) {
        char c = text[i];
        // Dropping CR makes CR LF count as one line break.
        if (c == '\r') continue;
        if (c == '\n') {
            pieces.emplace_back();
            continue;
        }
        pieces.back() += c ? c : ' ';
    }
    const char* cur = store.Line(curLine);
    int curLen = store.Length(curLine);
    std::string head(cur, static_cast<size_t>(curPos));
    std::string tail(cur + curPos, static_cast<size_t>(curLen - curPos));
    pieces.front().insert(0, head);
    // Measured after the head is added and before the tail, this is where the cursor ends.
    // Inserting "x\ny" into "ab|cd" gives "abx" and "ycd" with the cursor at 1 on the second line.
    size_t endPos = pieces.back().size();
    pieces.back() += tail;
    for (const std::string& p : pieces)
        if (p.size() > static_cast<size_t>(maxLine)) return false;
    // Called only after the length check, so a refused insertion leaves the highlight and the undo
    // record alone.
    BeforeChange();
    // The new lines go in before the cursor line changes, so that memory running out on the
    // way leaves the text as it was: the lines made so far are taken out again.
    int added = 0;
    for (size_t k = 1; k < pieces.size(); ++k, ++added)
        if (!store.Insert(curLine + added + 1, pieces[k].data(),
                          static_cast<int>(pieces[k].size())))
            break;
    if (added != static_cast<int>(pieces.size()) - 1 ||
        !store.Replace(curLine, pieces[0].data(), static_cast<int>(pieces[0].size()))) {
        store.Erase(curLine + 1, curLine + added);
        return false;
    }
    ++state.changeCount;
    RefreshLineCount();
    if (added) {
        NoteLines(added);
        AdjustMarks(curLine, added);
    }
    curLine += added;
    curPos = static_cast<int>(endPos);
    return true;
}

void zuTextEditor::BeforeChange() {
    if (sel.active && !inDeleteSelection) ClearSelection();
    // A line of -1 means there is no undo record. An existing one is kept only while an operation
    // that owns it is running; any other change would make it stale.
    if (undo.line != -1 && undoOwners == 0) DiscardUndo();
}

void zuTextEditor::NoteLines(int delta) {
    // Adds up the net lines an owned operation made: a split (+1) and a join (-1) cancel out.
    if (undo.line != -1 && undoOwners > 0) undo.lineDelta += delta;
}

void zuTextEditor::SetCmdInterp(zuTextEdCmdInterp* i) {
    // The editor owns the interpreter it is given and destroys the previous one; null brings back
    // the library's generic set.
    interp.reset(i ? i : new zuTextEdCmdInterp(this, parent));
}

int zuTextEditor::EditKeyIn(int key, int shiftState) {
    return interp->HandleKey(static_cast<unsigned>(key), shiftState);
}

void zuTextEditor::SetSensitive(int id, bool on) {
    if (parent) parent->SetCommandSensitive(id, on);
}
