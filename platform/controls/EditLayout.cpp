// Where an edit control's lines, characters and caret lie, and how it paints them.
#include "platform/controls/EditLayout.h"

#include "platform/controls/ControlBase.h"
#include "platform/controls/Edit.h"
#include "platform/controls/EditDraw.h"
#include "platform/window/Window.h"

#include <algorithm>

namespace plat {

// Converts between positions in the buffer and pixels in the window. editTextRect gives the area
// that lines are placed in, editPosX adds the measured width of the text before a position, and
// editHitTest goes the other way. The x values from editLineX and editPosX leave the scroll out,
// so callers apply it for single-line controls. Measuring uses shown(), whose one star per byte
// keeps positions valid for passwords.
EditState::EditState(unsigned s)
    : buffer((s & EditStyle::MultiLine) != 0), style(s), readOnly((s & EditStyle::ReadOnly) != 0) {}

std::string EditState::shown() const {
    if (style & EditStyle::Password) return std::string(buffer.text().size(), '*');
    return buffer.text();
}

Rect editTextRect(Window w, const EditState& s) {
    Rect r = clientRect(w);
    (void)s;
    // A bordered client area of 100 by 20 gives a text area from (4, 3) to (96, 17).
    int edge = (controls::templateStyle(w) & WinStyle::Border) ? 2 : 0;
    return {r.left + edge + 2, r.top + edge + 1, r.right - edge - 2, r.bottom - edge - 1};
}

int editLineX(Window w, const EditState& s, int line) {
    Rect tr = editTextRect(w, s);
    auto l = s.buffer.lines()[size_t(line)];
    std::string shown = s.shown();
    int width = controlTextWidth(
        w, std::string_view(shown).substr(size_t(l.start), size_t(l.end - l.start)));
    // Text wider than the view starts at the left whatever the alignment, so that scrolling
    // can bring every part of it into view.
    if (width >= tr.width()) return tr.left;
    switch (s.style & EditStyle::AlignMask) {
    case EditStyle::Center:
        return tr.left + (tr.width() - width) / 2;
    case EditStyle::Right:
        // One pixel is kept free for the caret after the last character.
        return tr.right - width - 1;
    default:
        return tr.left;
    }
}

int editLineTop(Window w, const EditState& s, int line) {
    Rect tr = editTextRect(w, s);
    int h = controlLineHeight(w);
    if (s.buffer.multiLine()) return tr.top + line * h;
    // A line taller than the view starts at its top.
    return tr.top + std::max(0, (tr.height() - h) / 2);
}

int editPosX(Window w, const EditState& s, int pos) {
    int line = s.buffer.lineOf(pos);
    auto l = s.buffer.lines()[size_t(line)];
    std::string shown = s.shown();
    return editLineX(w, s, line) + controlTextWidth(w, std::string_view(shown).substr(
                                                           size_t(l.start), size_t(pos - l.start)));
}

int editHitTest(Window w, const EditState& s, Point p) {
    auto lines = s.buffer.lines();
    int line = 0;
    if (s.buffer.multiLine()) {
        int h = controlLineHeight(w);
        // Points below the last line count as on it.
        line = std::clamp((p.y - editLineTop(w, s, 0)) / std::max(1, h), 0, int(lines.size()) - 1);
        if (p.y < editLineTop(w, s, 0)) line = 0;
    }
    auto l = lines[size_t(line)];
    std::string shown = s.shown();
    int x = p.x + (s.buffer.multiLine() ? 0 : s.scroll) - editLineX(w, s, line);
    int best = l.start, bestDist = 1 << 30;
    // Takes the nearest gap between characters. With 10-pixel characters, x = 14 gives position 1;
    // a tie at 15 also keeps 1, the earlier one.
    for (int pos = l.start; pos <= l.end; ++pos) {
        int px = controlTextWidth(
            w, std::string_view(shown).substr(size_t(l.start), size_t(pos - l.start)));
        int dist = std::abs(px - x);
        if (dist < bestDist) {
            best = pos;
            bestDist = dist;
        }
        if (px > x) break;
    }
    return best;
}

} // namespace plat
