// The edit control's text, caret, selection and limit.
#include "platform/controls/EditBuffer.h"

#include <algorithm>

namespace plat {

namespace {

// Edits a byte string through two positions, the caret and the anchor, whose span is the
// selection. New text passes through clean, and insertions and deletions meet in replaceSelection:
// eraseBack and eraseForward first move the anchor over one character, then replace that span with
// nothing. Motions work out a target and end in moveTo, which uses snap to keep it inside the text
// and out of a CR LF pair. Lines are not stored; they are found again from the text at each call,
// so an edit has nothing to bring up to date.
bool isWordByte(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 128 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
           u == '_';
}

// Line ends count as spaces, so word motions run on from one line to the next.
bool isSpaceByte(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The kind of a byte for word motions: spaces, word characters, or other marks.
int kindOf(char c) {
    return isSpaceByte(c) ? 0 : isWordByte(c) ? 1 : 2;
}

} // namespace

std::string EditBuffer::clean(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A single-line control takes text up to its first line end, as a pasted paragraph
        // would otherwise run its lines together.
        if (!multiLine_ && (c == '\r' || c == '\n')) break;
        // Zero bytes are dropped in both modes, without ending the text.
        if (c != '\0') out.push_back(c);
    }
    return out;
}

void EditBuffer::setText(std::string_view text) {
    text_ = clean(text);
    // The old positions could lie beyond the new text, so both are reset.
    caret_ = anchor_ = 0;
}

std::string EditBuffer::selectedText() const {
    return text_.substr(size_t(selStart()), size_t(selEnd() - selStart()));
}

int EditBuffer::snap(int pos) const {
    pos = std::clamp(pos, 0, int(text_.size()));
    // In "a", CR, LF, "b" position 2 lies inside the pair and becomes 1, before the CR.
    if (pos > 0 && pos < int(text_.size()) && text_[size_t(pos - 1)] == '\r' &&
        text_[size_t(pos)] == '\n')
        --pos;
    return pos;
}

void EditBuffer::setSelection(int anchor, int caret) {
    // The caret is settled first because a negative anchor copies it.
    caret_ = caret < 0 ? int(text_.size()) : snap(caret);
    anchor_ = anchor < 0 ? caret_ : snap(anchor);
}

void EditBuffer::setLimit(int limit) {
    limit_ = limit <= 0 ? largestLimit : limit;
}

EditBuffer::Result EditBuffer::replaceSelection(std::string_view text) {
    std::string add = clean(text);
    // The selected bytes count as room, since they are about to go: limit 10, 8 bytes of text and
    // 3 selected leave 5. After setText has stored more than the limit this can be negative, hence
    // the floor of 0 below.
    long room = long(limit_) - long(text_.size()) + (selEnd() - selStart());
    bool truncated = false;
    if (long(add.size()) > room) {
        add.resize(size_t(std::max(0L, room)));
        // Never keep half of a CR LF pair at the cut.
        if (!add.empty() && add.back() == '\r') add.pop_back();
        truncated = true;
    }
    // Empty input without a selection is Done, not Refused, as nothing was lost.
    if (add.empty() && !hasSelection()) return truncated ? Refused : Done;
    int start = selStart();
    text_.replace(size_t(start), size_t(selEnd() - start), add);
    caret_ = anchor_ = start + int(add.size());
    return truncated ? Truncated : Done;
}

bool EditBuffer::eraseBack() {
    if (!hasSelection()) {
        if (caret_ == 0) return false;
        // Selecting the character first lets one removal path serve both cases; prevPos takes a CR
        // LF pair as one character.
        anchor_ = prevPos(caret_);
    }
    replaceSelection({});
    return true;
}

bool EditBuffer::eraseForward() {
    if (!hasSelection()) {
        if (caret_ >= int(text_.size())) return false;
        anchor_ = nextPos(caret_);
    }
    replaceSelection({});
    return true;
}

int EditBuffer::prevPos(int pos) const {
    if (pos <= 0) return 0;
    if (pos >= 2 && text_[size_t(pos - 1)] == '\n' && text_[size_t(pos - 2)] == '\r')
        return pos - 2;
    return pos - 1;
}

int EditBuffer::nextPos(int pos) const {
    int n = int(text_.size());
    if (pos >= n) return n;
    if (text_[size_t(pos)] == '\r' && pos + 1 < n && text_[size_t(pos + 1)] == '\n') return pos + 2;
    return pos + 1;
}

void EditBuffer::moveTo(int pos, bool extend) {
    caret_ = snap(pos);
    if (!extend) anchor_ = caret_;
}

void EditBuffer::move(EditMotion motion, bool extend) {
    int n = int(text_.size());
    int p = caret_;
    // A copy, because the vector returned by lines() is gone after this statement.
    const Line line = lines()[size_t(lineOf(p))];
    switch (motion) {
    case EditMotion::Left:
        // Without Shift, a selection collapses to its start rather than moving past it.
        p = hasSelection() && !extend ? selStart() : prevPos(p);
        break;
    case EditMotion::Right:
        p = hasSelection() && !extend ? selEnd() : nextPos(p);
        break;
    case EditMotion::WordLeft:
        // Spaces are skipped first, then one run of a single kind. In "foo, bar" the caret goes
        // from 8 to 5, then to 3 before the comma, then to 0.
        while (p > 0 && isSpaceByte(text_[size_t(p - 1)]))
            --p;
        if (p > 0) {
            int k = kindOf(text_[size_t(p - 1)]);
            while (p > 0 && kindOf(text_[size_t(p - 1)]) == k)
                --p;
        }
        break;
    case EditMotion::WordRight:
        // The other way round: the run first, then the spaces after it, so in "foo, bar" the stops
        // from 0 are 3, 5 and 8.
        if (p < n) {
            int k = kindOf(text_[size_t(p)]);
            while (p < n && k != 0 && kindOf(text_[size_t(p)]) == k)
                ++p;
        }
        while (p < n && isSpaceByte(text_[size_t(p)]))
            ++p;
        break;
    case EditMotion::LineStart:
        p = line.start;
        break;
    case EditMotion::LineEnd:
        p = line.end;
        break;
    case EditMotion::TextStart:
        p = 0;
        break;
    case EditMotion::TextEnd:
        p = n;
        break;
    }
    moveTo(p, extend);
}

void EditBuffer::selectWordAt(int pos) {
    int n = int(text_.size());
    pos = std::clamp(pos, 0, n);
    // A click past the end takes the last character's run.
    if (pos == n && pos > 0) --pos;
    if (n == 0) return setSelection(0, 0);
    int k = kindOf(text_[size_t(pos)]);
    int a = pos, b = pos;
    while (a > 0 && kindOf(text_[size_t(a - 1)]) == k && text_[size_t(a - 1)] != '\n')
        --a;
    while (b < n && kindOf(text_[size_t(b)]) == k && text_[size_t(b)] != '\r' &&
           text_[size_t(b)] != '\n')
        ++b;
    // Nothing was gathered, as when the click falls on a line end right after a word; the line end
    // itself is then selected.
    if (b == a) b = nextPos(a);
    setSelection(a, b);
}

std::vector<EditBuffer::Line> EditBuffer::lines() const {
    std::vector<Line> out;
    int start = 0, n = int(text_.size());
    for (int i = 0; i < n; ++i) {
        if (text_[size_t(i)] == '\n') {
            int end = i > start && text_[size_t(i - 1)] == '\r' ? i - 1 : i;
            out.push_back({start, end});
            start = i + 1;
        }
    }
    // The rest after the last line feed is a line too, even when empty, so the result has at least
    // one entry. "ab", CR LF, "c", LF gives 0 to 2, 4 to 5 and 6 to 6.
    int end = n > start && text_[size_t(n - 1)] == '\r' ? n - 1 : n;
    out.push_back({start, end});
    return out;
}

int EditBuffer::lineOf(int pos) const {
    auto ls = lines();
    // A position on a line end belongs to the line it closes.
    for (size_t i = 0; i + 1 < ls.size(); ++i)
        if (pos < ls[i + 1].start) return int(i);
    return int(ls.size()) - 1;
}

int editScrollFor(int scroll, int caretX, int viewWidth, int textWidth) {
    if (viewWidth <= 0) return 0;
    // With a view of 90, text of 200 and scroll 0, a caret at 150 gives 150 - 90 + 30 = 90. A
    // caret at 200 would give 140 but is held to 111, which puts it on the view's last pixel.
    int third = std::max(1, viewWidth / 3);
    if (caretX < scroll)
        scroll = caretX - third;
    else if (caretX >= scroll + viewWidth)
        scroll = caretX - viewWidth + third;
    // The caret itself sits just after the text, so leave room for it at the end.
    int most = std::max(0, textWidth + 1 - viewWidth);
    return std::clamp(scroll, 0, most);
}

} // namespace plat
