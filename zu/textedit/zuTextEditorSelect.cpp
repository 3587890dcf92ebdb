// The editor's highlight, its text, the clipboard and the mouse.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/window/Text1252.h"
#include "zu/app/zuClipboard.h"
#include "zu/textedit/zuTextEditor.h"

namespace {

// Orders two positions; an offset of -1 stands past the end of its line (its newline taken).
bool Before(int l1, int p1, int l2, int p2) {
    if (l1 != l2) return l1 < l2;
    if (p1 == -1) return false;
    return p2 == -1 || p1 < p2;
}

} // namespace

void zuTextEditor::SelectionRange(int& bl, int& bp, int& el, int& ep) const {
    if (!sel.active) {
        bl = bp = el = ep = 0;
        return;
    }
    bool anchorFirst = !Before(sel.followLine, sel.followPos, sel.anchorLine, sel.anchorPos);
    bl = anchorFirst ? sel.anchorLine : sel.followLine;
    bp = anchorFirst ? sel.anchorPos : sel.followPos;
    el = anchorFirst ? sel.followLine : sel.anchorLine;
    ep = anchorFirst ? sel.followPos : sel.anchorPos;
}

void zuTextEditor::SetSelection(int bl, int bp, int el, int ep) {
    if (Empty()) return;
    OfferPendingPrimary();
    int last = LastLine();
    bl = std::clamp(bl, 1, last);
    el = std::clamp(el, 1, last);
    bp = std::clamp(bp, 0, store.Length(bl));
    ep = ep == -1 ? -1 : std::clamp(ep, 0, store.Length(el));
    sel = {true, bl, bp, el, ep};
    SetSensitive(zuIdCut, true);
    SetSensitive(zuIdCopy, true);
    DrawRowsFrom(1);
    PlaceCursor();
}

void zuTextEditor::ClearSelection() {
    OfferPendingPrimary();
    bool had = sel.active;
    sel.active = false;
    if (had) {
        DrawRowsFrom(1);
        PlaceCursor();
    }
    SetSensitive(zuIdCut, false);
    SetSensitive(zuIdCopy, false);
}

// The highlighted text: the rest of the begin line, the lines between, the start of the end
// line; an end offset of -1 takes the whole end line and its newline.
static std::string RangeText(const zuLineStore& store, int bl, int bp, int el, int ep) {
    std::string out;
    for (int n = bl; n <= el; ++n) {
        const char* text = store.Line(n);
        int len = store.Length(n);
        int from = n == bl ? std::min(bp, len) : 0;
        int to = n == el && ep != -1 ? std::min(ep, len) : len;
        if (to > from) out.append(text + from, static_cast<size_t>(to - from));
        if (n < el || ep == -1) out += '\n';
    }
    return out;
}

int zuTextEditor::SelectionLength() {
    if (!sel.active) return 0;
    int bl, bp, el, ep;
    SelectionRange(bl, bp, el, ep);
    int total = 0;
    for (int n = bl; n <= el; ++n) {
        int len = store.Length(n);
        int from = n == bl ? std::min(bp, len) : 0;
        int to = n == el && ep != -1 ? std::min(ep, len) : len;
        total += std::max(0, to - from) + (n < el || ep == -1 ? 1 : 0);
    }
    return total;
}

int zuTextEditor::GetSelectionText(char* buf, int max) {
    int len = SelectionLength();
    if (len <= 0 || len >= max - 1) return 0;
    int bl, bp, el, ep;
    SelectionRange(bl, bp, el, ep);
    std::string text = RangeText(store, bl, bp, el, ep);
    std::memcpy(buf, text.data(), text.size());
    buf[text.size()] = 0;
    return 1;
}

int zuTextEditor::CopySelection() {
    std::string text;
    if (sel.active) {
        int bl, bp, el, ep;
        SelectionRange(bl, bp, el, ep);
        text = RangeText(store, bl, bp, el, ep);
    }
    if (IsUtf8())
        zuTheClipboard().ClipboardSetUtf8(text.c_str());
    else
        zuTheClipboard().ClipboardSetText(text.c_str());
    return 1;
}

// Other programs give and take UTF-8; a Windows-1252 text takes a pasted text only when the
// code page holds every character of it.
bool zuTextEditor::ClipboardTextIn(bool primary, std::string& text) {
    std::string utf8;
    zuClipboard& clip = zuTheClipboard();
    if (!(primary ? clip.PrimaryGetUtf8(utf8) : clip.ClipboardGetUtf8(utf8))) return false;
    if (IsUtf8()) {
        text = std::move(utf8);
        return true;
    }
    text = plat::cp1252FromUtf8(utf8);
    if (plat::utf8FromCp1252(text) == utf8) return true;
    StatusMessage("Nothing was pasted: the text holds characters that this file's encoding "
                  "(Windows-1252) cannot hold.");
    return false;
}

int zuTextEditor::CutSelection() {
    CopySelection();
    DeleteSelection(1);
    return 1;
}

namespace {

// A highlight of more lines than this is offered once the user has paused for offerDelayMs.
constexpr int largeHighlight = 2000;
constexpr int offerDelayMs = 200;

class PrimaryDelay : public zuTimer {
public:
    explicit PrimaryDelay(std::function<void()> offer) : offer(std::move(offer)) {}
    void TimerTick() override {
        Stop();
        offer();
    }

private:
    std::function<void()> offer;
};

} // namespace

// Other programs get the text the user selects; a highlight that only shows where something
// was found is not offered.
void zuTextEditor::OfferPrimary() {
    if (primaryDelay) primaryDelay->Stop();
    if (!sel.active) return;
    int bl, bp, el, ep;
    SelectionRange(bl, bp, el, ep);
    std::string text = RangeText(store, bl, bp, el, ep);
    if (IsUtf8())
        zuTheClipboard().PrimarySetUtf8(text.c_str());
    else
        zuTheClipboard().PrimarySetText(text.c_str());
}

void zuTextEditor::OfferPrimarySoon() {
    int bl, bp, el, ep;
    SelectionRange(bl, bp, el, ep);
    if (el - bl < largeHighlight) {
        OfferPrimary();
        return;
    }
    if (!primaryDelay) primaryDelay = std::make_unique<PrimaryDelay>([this] { OfferPrimary(); });
    primaryDelay->Start(offerDelayMs);
}

// A highlight about to go is offered now if its offer was still waiting.
void zuTextEditor::OfferPendingPrimary() {
    if (primaryDelay && primaryDelay->Running()) OfferPrimary();
}

int zuTextEditor::PasteClipboard() {
    std::string text;
    if (!ClipboardTextIn(false, text)) return 0;
    return PasteText(std::move(text));
}

int zuTextEditor::PasteText(std::string text) {
    if (state.readOnly) return 0;
    ToCursor();
    if (settings.deleteSelectionOnType && sel.active) DeleteSelection(0);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    if (text.empty()) return 1;
    int old = curLine;
    verticalMove = false;
    if (Empty()) {
        size_t first =
            IsUtf8()
                ? static_cast<size_t>(zuUtf8::Next(text.data(), static_cast<int>(text.size()), 0))
                : 1;
        if (!InsertCharBytes(text.substr(0, first))) return 0;
        text.erase(0, first);
    }
    // The whole text in one step when every line fits; otherwise character by character, where
    // a full line refuses what does not fit.
    if (!InsertTextAtCursor(text.data(), static_cast<int>(text.size()))) {
        int was = state.painting;
        state.painting = 0;
        int len = static_cast<int>(text.size());
        for (int i = 0; i < len;) {
            int next = IsUtf8() ? zuUtf8::Next(text.data(), len, i) : i + 1;
            InsertCharBytes(text.substr(static_cast<size_t>(i), static_cast<size_t>(next - i)));
            i = next;
        }
        state.painting = was;
    }
    FollowCursor(old);
    DrawRowsFrom(1);
    PlaceCursor();
    Report();
    return 1;
}

int zuTextEditor::DeleteSelection(int saveUndo) {
    if (inDeleteSelection || !sel.active) return 0;
    OfferPendingPrimary();
    int bl, bp, el, ep;
    SelectionRange(bl, bp, el, ep);
    sel.active = false;
    int old = curLine;
    curLine = bl;
    curPos = bp;
    if (state.readOnly) {
        FollowCursor(old);
        DrawRowsFrom(1);
        return 0;
    }
    // Taking the end line's newline joins the line after it; the last line has none to give.
    int lastRemoved = ep == -1 && el < LastLine() ? el + 1 : el;
    std::string joined(store.Line(bl), static_cast<size_t>(bp));
    if (ep != -1)
        joined.append(store.Line(el) + ep, static_cast<size_t>(store.Length(el) - ep));
    else if (lastRemoved > el)
        joined.append(store.Line(lastRemoved), static_cast<size_t>(store.Length(lastRemoved)));
    if (joined.size() > static_cast<size_t>(maxLine)) {
        FollowCursor(old);
        DrawRowsFrom(1);
        return 0;
    }
    inDeleteSelection = true;
    UndoScope scope(this, saveUndo != 0);
    if (saveUndo) SaveUndo(lastRemoved - bl + 1);
    SetLineText(bl, joined.data(), static_cast<int>(joined.size()));
    if (lastRemoved > bl) {
        EraseLines(bl + 1, lastRemoved);
        AdjustMarks(bl, -(lastRemoved - bl));
    }
    inDeleteSelection = false;
    SetSensitive(zuIdCut, false);
    SetSensitive(zuIdCopy, false);
    FollowCursor(old);
    if (lastRemoved > bl || old != curLine)
        DrawRowsFrom(1);
    else
        DrawLine(curRow, curLine);
    PlaceCursor();
    Report();
    return 1;
}

void zuTextEditor::SelectAtCursor(int kind) {
    if (Empty() || kind < 1 || kind > 3) return;
    const char* text = store.Line(curLine);
    int len = store.Length(curLine);
    int start = curPos, end = curPos;
    if (kind == 3) {
        start = 0;
        end = len;
    } else {
        while (start > 0 && IsWordChar(text[start - 1]))
            --start;
        end = kind == 1 ? WordEnd(text, len, curPos) : ExpressionEnd(text, len, curPos);
    }
    sel = {true, curLine, start, curLine, end};
    SetSensitive(zuIdCut, true);
    SetSensitive(zuIdCopy, true);
    DrawLine(curRow, curLine);
    PlaceCursor();
    OfferPrimary();
}

int zuTextEditor::WordEnd(const char* text, int len, int pos) {
    while (pos < len && IsWordChar(text[pos]))
        ++pos;
    return pos;
}

// An expression runs over word characters, '.', '-', '>' and whole bracketed groups.
int zuTextEditor::ExpressionEnd(const char* text, int len, int pos) {
    int depth = 0;
    while (pos < len) {
        char c = text[pos];
        if (depth > 0) {
            if (c == '(' || c == '[')
                ++depth;
            else if (c == ')' || c == ']')
                --depth;
            ++pos;
            if (depth == 0) break;
        } else if (IsWordChar(c) || c == '.' || c == '-' || c == '>') {
            ++pos;
        } else if (c == '(' || c == '[') {
            depth = 1;
            ++pos;
        } else {
            break;
        }
    }
    return pos;
}

void zuTextEditor::ExtendSelection(int lines, int chars) {
    if (Empty()) return;
    if (!sel.active) sel = {true, curLine, curPos, curLine, curPos};
    lines = LineAway(lines) - curLine;
    int was = state.painting;
    if (lines <= -2) state.painting = 0;
    if (lines != 0) MoveLines(lines, 0);
    if (lines > 0) {
        sel.followLine = curLine;
        sel.followPos = 0;
    }
    if (chars != 0) {
        verticalMove = false;
        if (chars <= -1000)
            curPos = 0;
        else if (chars >= 1000)
            curPos = store.Length(curLine);
        else
            StepCursor(chars < 0 ? -1 : 1);
    }
    // A move down covers whole lines; any other step puts the end exactly at the cursor.
    if (chars != 0 || lines <= 0) {
        sel.followLine = curLine;
        sel.followPos = curPos;
    }
    state.painting = was;
    bool any = sel.followLine != sel.anchorLine || sel.followPos != sel.anchorPos;
    sel.active = any;
    SetSensitive(zuIdCut, any);
    SetSensitive(zuIdCopy, any);
    if (lines <= -2)
        RedrawView(curRow);
    else
        DrawRowsFrom(1);
    PlaceCursor();
    Report();
    // A drag offers its highlight once, when the button comes up.
    if (!dragging && sel.active) OfferPrimarySoon();
}

// The left button puts the cursor on the cell and starts a highlight; the middle one pastes
// the primary selection there.
void zuTextEditor::MouseDown(int row, int col, int button) {
    if (button == 2) {
        std::string text;
        if (state.readOnly || !ClipboardTextIn(true, text)) return;
        PlaceAtCell(row, col);
        PasteText(std::move(text));
        return;
    }
    if (button != 1) return;
    mouseDownRow = mouseMoveRow = row;
    mouseDownCol = mouseMoveCol = col;
    dragging = true;
    PlaceAtCell(row, col);
}

void zuTextEditor::PlaceAtCell(int row, int col) {
    int first = FirstShownLine();
    scrollTop = -1;
    ClearSelection();
    verticalMove = false;
    curLine = std::clamp(first + row, 1, std::max(1, LastLine()));
    curRow = curLine - first + 1;
    curPos = 0;
    MoveToScreenColumn(col + 1);
    interp->CursorMoved(curLine, CursorColumn());
    DrawRowsFrom(1);
    PlaceCursor();
    UpdateScrollBar();
    Report();
}

void zuTextEditor::MouseMove(int row, int col, int button) {
    if (button != 1 || mouseDownRow < 0 || Empty()) return;
    if (row == mouseMoveRow && col == mouseMoveCol) return;
    int rows = row - mouseMoveRow;
    mouseMoveRow = row;
    mouseMoveCol = col;
    // The highlight is anchored where the button went down, where the cursor still stands.
    if (!sel.active) sel = {true, curLine, curPos, curLine, curPos};
    if (rows != 0) ExtendSelection(rows, 0);
    curPos = 0;
    MoveToScreenColumn(col + 1);
    ExtendSelection(0, 0);
}

void zuTextEditor::MouseUp(int, int, int button) {
    if (button != 1 || !dragging) return;
    dragging = false;
    OfferPrimary();
}
