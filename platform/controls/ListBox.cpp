// The LISTBOX control: selection by keys, clicks and drags, double clicks, its plain scroll
// bar, painting, and the pop-up list mode the combo box uses.
#include "platform/controls/ListBox.h"

#include "platform/controls/ControlBase.h"
#include "platform/controls/EditDraw.h"
#include "platform/controls/ListBoxInternal.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace plat {

namespace {

// Runs a scrolling list of strings, either as an ordinary control that reports to its parent or as
// a pop-up that reports to a combo box. Each window has one ListState, looked up by window id,
// which lives from Create to Destroy and holds a ListBoxModel. listProc tries the common handling
// first, then the item messages, then the handler for the particular input. Handlers that depend
// on geometry call layout first, because that is what gives the model its row count; they then
// change the model and invalidate, and painting works from the same layout.
constexpr int doubleClickMs = 500;

// The state of one list window. At most one of dragging and thumbDrag is set by a press, and both
// are cleared by a release or a lost capture. A non-null combo switches the whole control to
// pop-up behaviour.
struct ListState {
    ListBoxModel model;
    bool focused = false;
    bool dragging = false;  // the button is held on the strings: the selection follows
    bool thumbDrag = false; // the button is held on the thumb
    int thumbGrab = 0;      // where in the thumb it was taken (pixels from its top)
    Window combo{};         // set for a combo box's pop-up list
    std::int64_t lastClick = -100000;
    int lastClickItem = -1;
};

// The map is built on first use, so it does not depend on the order in which static objects are
// initialised.
std::map<std::uint32_t, std::shared_ptr<ListState>>& states() {
    static std::map<std::uint32_t, std::shared_ptr<ListState>> all;
    return all;
}

// Uses find rather than the index operator, so asking about a window that is not a list adds no
// entry.
ListState* stateOf(Window w) {
    auto it = states().find(w.id);
    return it == states().end() ? nullptr : it->second.get();
}

struct Layout {
    Rect items; // where the strings are
    Rect bar;   // the scroll bar (empty without one)
    int itemHeight = 1;
};

// The width must match what paintList draws: one pixel for the combo's frame, two for the sunken
// edge.
int edgeOf(Window w, const ListState& s) {
    if (s.combo) return 1;
    return (controls::templateStyle(w) & WinStyle::Border) ? 2 : 0;
}

// Lays the list out and tells the model how many rows it shows.
Layout layout(Window w, ListState& s) {
    Layout l;
    Rect c = clientRect(w);
    int e = edgeOf(w, s);
    Rect inner{c.left + e, c.top + e, c.right - e, c.bottom - e};
    // At least 1, because this height is a divisor here and in itemAt.
    l.itemHeight = std::max(1, controlLineHeight(w));
    // Only whole rows count: a client height of 100 with a border leaves 96 pixels, which is 6
    // rows of 15 with 6 pixels over. This must come before the scroll bar test, which compares the
    // count with the rows.
    s.model.setRows(inner.height() / l.itemHeight);
    bool wantsBar = s.combo || (controls::templateStyle(w) & WinStyle::VScroll);
    l.items = inner;
    // The bar takes its width from the strings only when they do not all fit; otherwise it stays
    // empty, and callers test for that.
    if (wantsBar && s.model.count() > s.model.rows()) {
        l.bar = {inner.right - listScrollBarWidth, inner.top, inner.right, inner.bottom};
        l.items.right = l.bar.left;
    }
    return l;
}

// The thumb of the bar: its top and height within the bar's track.
struct Thumb {
    int top = 0;
    int height = 0;
    int trackTop = 0;
    int trackHeight = 0;
};

// Places the thumb in proportion to the model. With a bar 132 high the arrows take 16 each and the
// track is 100; 5 rows of 20 strings give a thumb of 25, leaving 75 to travel, and a top row of 6
// out of 15 puts it 30 below the track's start.
Thumb thumbOf(const Layout& l, const ListBoxModel& m) {
    Thumb t;
    // On a very short bar the two arrows share the height, so the track shrinks to nothing rather
    // than going negative.
    int arrow = std::min(listScrollBarWidth, l.bar.height() / 2);
    t.trackTop = l.bar.top + arrow;
    t.trackHeight = std::max(0, l.bar.height() - 2 * arrow);
    int count = std::max(1, m.count());
    t.height =
        std::clamp(t.trackHeight * m.rows() / count, std::min(8, t.trackHeight), t.trackHeight);
    int room = t.trackHeight - t.height;
    t.top = t.trackTop + (m.maxTop() > 0 ? room * m.top() / m.maxTop() : 0);
    return t;
}

// Sends a code to the combo box or to the parent. The receiver may destroy the list while handling
// it, so a caller that goes on afterwards has to check the window; for a combo the result says
// whether the list still exists.
bool notify(Window w, const ListState& s, long code) {
    if (s.combo) {
        Message m{.window = s.combo, .id = Msg::Command, .a = idOf(w), .b = code};
        m.other = w;
        sendMessage(m);
        return isWindow(w);
    }
    bool wanted = code == ListBoxNotify::SetFocus || code == ListBoxNotify::KillFocus ||
                  (controls::templateStyle(w) & ListBoxStyle::Notify);
    // A code the parent did not ask for counts as delivered.
    return !wanted || controls::notifyParent(w, code);
}

// Selects as the user does: shows it, and tells of a change.
void userSelect(Window w, ListState& s, int index) {
    // No string, or the one already selected, is not a change, so nobody is told. The selected
    // string is still scrolled into view.
    if (index < 0 || index == s.model.selection()) {
        if (index >= 0) s.model.showIndex(index);
        invalidate(w);
        return;
    }
    s.model.select(index);
    invalidate(w);
    // A pop-up list stays quiet here, since its combo box is told only of a final choice or a
    // dismissal.
    if (!s.combo) notify(w, s, ListBoxNotify::SelChange);
}

int itemAt(const Layout& l, const ListBoxModel& m, Point p) {
    if (!l.items.contains(p)) return -1;
    // With a top row of 4 and rows 16 high, a point 35 pixels down is in row 2 and gives string 6.
    // Blank space below the last string gives -1.
    int i = m.top() + (p.y - l.items.top) / l.itemHeight;
    return i < m.count() ? i : -1;
}

void onKeyDown(Window w, ListState& s, unsigned key) {
    // Page steps and scrolling into view depend on the row count, so it is brought up to date
    // first.
    layout(w, s);
    using Step = ListBoxModel::Step;
    Step step;
    switch (key) {
    case Key::Up:
        step = Step::Up;
        break;
    case Key::Down:
        step = Step::Down;
        break;
    case Key::PageUp:
        step = Step::PageUp;
        break;
    case Key::PageDown:
        step = Step::PageDown;
        break;
    case Key::Home:
        step = Step::First;
        break;
    case Key::End:
        step = Step::Last;
        break;
    default:
        return;
    }
    userSelect(w, s, s.model.stepFrom(step));
}

void onChar(Window w, ListState& s, unsigned code) {
    // Skips control characters and the space, and codes that do not fit in one byte.
    if (code <= 32 || code > 255) return;
    char c = char(code);
    // The search starts after the selection and wraps round, so pressing the same letter again
    // walks through the strings that begin with it. Without a match the result is -1 and the
    // selection stays.
    userSelect(w, s, s.model.findPrefix(std::string_view(&c, 1), s.model.selection()));
}

void barClick(Window w, ListState& s, const Layout& l, Point p) {
    Thumb t = thumbOf(l, s.model);
    // A page keeps one row of the old view visible, and with a single row it still moves by one.
    int page = std::max(1, s.model.rows() - 1);
    if (p.y < t.trackTop)
        s.model.setTop(s.model.top() - 1);
    else if (p.y >= t.trackTop + t.trackHeight)
        s.model.setTop(s.model.top() + 1);
    else if (p.y < t.top)
        s.model.setTop(s.model.top() - page);
    else if (p.y >= t.top + t.height)
        s.model.setTop(s.model.top() + page);
    else {
        s.thumbDrag = true;
        // Remembering the grab point keeps the thumb from jumping so that its top meets the
        // pointer.
        s.thumbGrab = p.y - t.top;
        setCapture(w);
    }
    invalidate(w);
}

void dragThumb(Window w, ListState& s, const Layout& l, Point p) {
    Thumb t = thumbOf(l, s.model);
    int room = t.trackHeight - t.height;
    // A thumb that fills the track cannot move, and room is the divisor below.
    if (room <= 0) return;
    int y = std::clamp(p.y - s.thumbGrab - t.trackTop, 0, room);
    // The inverse of the placing in thumbOf, rounded to the nearest row by adding half the
    // divisor: with 75 pixels of room and a largest top row of 15, 30 pixels give (450 + 37) / 75
    // = 6.
    s.model.setTop((y * s.model.maxTop() + room / 2) / room);
    invalidate(w);
}

void onButtonDown(Window w, ListState& s, const Message& m) {
    if (m.a != 1) return;
    Layout l = layout(w, s);
    // The pop-up gets presses outside its own area too, and such a press closes it instead of
    // selecting.
    if (s.combo && !clientRect(w).contains(m.pt)) {
        notify(w, s, PopupListNotify::Dismissed);
        return;
    }
    if (!s.combo && focusWindow() != w) setFocus(w);
    if (!l.bar.empty() && l.bar.contains(m.pt)) return barClick(w, s, l, m.pt);
    int item = itemAt(l, s.model, m.pt);
    if (item < 0) return;
    std::int64_t now = nowMs();
    // Both clicks must hit the same string, at most doubleClickMs apart.
    bool dbl = item == s.lastClickItem && now - s.lastClick <= doubleClickMs;
    // After a double click the time is set far back, so a quick third click starts a new pair
    // instead of counting as another double click.
    s.lastClick = dbl ? -100000 : now;
    s.lastClickItem = item;
    userSelect(w, s, item);
    // The parent's answer to the selection change may have destroyed the list.
    if (!isWindow(w)) return;
    if (dbl && !s.combo) {
        notify(w, s, ListBoxNotify::DoubleClick);
        return;
    }
    s.dragging = true;
    if (!s.combo) setCapture(w);
}

void onMouseMove(Window w, ListState& s, const Message& m) {
    Layout l = layout(w, s);
    // A thumb drag takes precedence, so the selection does not follow the pointer meanwhile.
    if (s.thumbDrag) return dragThumb(w, s, l, m.pt);
    // A pop-up list follows the pointer whether a button is held or not.
    if (!s.dragging && !s.combo) return;
    if (s.combo && !l.items.contains(m.pt)) return;
    Point p = m.pt;
    // Dragging past the top or bottom scrolls one row at a time.
    if (p.y < l.items.top) p.y = l.items.top, s.model.setTop(s.model.top() - 1);
    if (p.y >= l.items.bottom) p.y = l.items.bottom - 1, s.model.setTop(s.model.top() + 1);
    // Sideways movement is ignored during a drag: the point is pulled back into the strings'
    // columns so that itemAt still finds a row.
    p.x = std::clamp(p.x, l.items.left, l.items.right - 1);
    int item = itemAt(l, s.model, p);
    // In a short list, dragging into the blank space below selects the last string.
    if (item < 0 && s.model.count() > 0 && !s.combo) item = s.model.count() - 1;
    if (s.combo) {
        // Hovering changes only the highlight; the combo hears nothing until the button is
        // released over a string.
        if (item >= 0 && item != s.model.selection()) s.model.select(item);
        invalidate(w);
        return;
    }
    userSelect(w, s, item);
}

void onButtonUp(Window w, ListState& s, const Message& m) {
    bool wasDragging = s.dragging || s.thumbDrag;
    // The flags are cleared before the capture is released, so a CaptureChanged that arrives
    // during the release finds no drag under way.
    s.dragging = s.thumbDrag = false;
    if (!s.combo && wasDragging && captureWindow() == w) releaseCapture();
    if (s.combo && m.a == 1) {
        Layout l = layout(w, s);
        int item = itemAt(l, s.model, m.pt);
        if (item >= 0) {
            // The index is not part of the message, so the selection must be set before the combo
            // is told to read it.
            s.model.select(item);
            notify(w, s, PopupListNotify::Chosen);
        }
    }
}

void paintBar(Dc& dc, const Layout& l, const ListBoxModel& m, bool enabled) {
    using controls::Edge;
    dc.fillRect(l.bar, sysColor(SysColor::ScrollBar));
    Thumb t = thumbOf(l, m);
    Rect up{l.bar.left, l.bar.top, l.bar.right, t.trackTop};
    Rect down{l.bar.left, t.trackTop + t.trackHeight, l.bar.right, l.bar.bottom};
    Color glyph = sysColor(enabled ? SysColor::ButtonText : SysColor::GrayText);
    const Rect arrows[2] = {up, down};
    for (int i = 0; i < 2; ++i) {
        const Rect& r = arrows[i];
        dc.fillRect(r, sysColor(SysColor::ButtonFace));
        controls::drawEdge(dc, r, Edge::Raised);
        drawArrowGlyph(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2, i == 0, glyph);
    }
    Rect thumb{l.bar.left, t.top, l.bar.right, t.top + t.height};
    // A disabled bar shows its arrows greyed and has no thumb.
    if (enabled && t.height > 0) {
        dc.fillRect(thumb, sysColor(SysColor::ButtonFace));
        controls::drawEdge(dc, thumb, Edge::Raised);
    }
}

void paintList(Window w, ListState& s, Dc& dc) {
    Layout l = layout(w, s);
    Rect c = clientRect(w);
    bool enabled = isEnabled(w);
    dc.fillRect(c, sysColor(SysColor::Window));
    if (s.combo)
        controls::frameRect(dc, c, sysColor(SysColor::WindowFrame));
    else if (edgeOf(w, s))
        controls::drawEdge(dc, c, controls::Edge::Sunken);
    if (!l.bar.empty()) paintBar(dc, l, s.model, enabled);
    // The clip keeps long strings and a cut last row from running over the bar or the edge.
    dc.intersectClip(l.items);
    dc.setFont(controls::fontOf(w));
    dc.setBackgroundMode(BackgroundMode::Transparent);
    // One row more than the whole ones, to show the part of a string that fits at the bottom.
    for (int row = 0; row < s.model.rows() + 1; ++row) {
        int i = s.model.top() + row;
        if (i >= s.model.count()) break;
        Rect r{l.items.left, l.items.top + row * l.itemHeight, l.items.right,
               l.items.top + (row + 1) * l.itemHeight};
        // A disabled list shows no highlight, though its model keeps the selection.
        bool sel = i == s.model.selection() && enabled;
        if (sel) dc.fillRect(r, sysColor(SysColor::Highlight));
        dc.setTextColor(sysColor(!enabled ? SysColor::GrayText
                                 : sel    ? SysColor::HighlightText
                                          : SysColor::WindowText));
        dc.textOut(r.left + 2, r.top, s.model.item(i));
    }
    // The focus mark sits on the selected string, or on the first shown when none is.
    if (s.focused && enabled && !s.combo && s.model.count() > 0) {
        int i = s.model.selection() >= 0 ? s.model.selection() : s.model.top();
        int row = i - s.model.top();
        // The selection may be scrolled out of view; the mark is then left out.
        if (row >= 0 && row <= s.model.rows())
            controls::drawFocusRect(dc, {l.items.left, l.items.top + row * l.itemHeight,
                                         l.items.right, l.items.top + (row + 1) * l.itemHeight});
    }
}

long onItemMessage(Window w, ListState& s, const Message& m, bool& handled) {
    bool sorted = (controls::templateStyle(w) & ListBoxStyle::Sort) != 0;
    Layout l = layout(w, s);
    long r = handleListMessage(s.model, m, sorted, l.itemHeight, handled);
    if (handled) {
        // Adding or removing strings can make the bar appear or vanish, so the list is laid out
        // again before it is repainted.
        layout(w, s);
        invalidate(w);
    }
    return r;
}

long listProc(const Message& m) {
    Window w = m.window;
    if (m.id == Msg::Create) {
        controls::remember(w);
        states()[w.id] = std::make_shared<ListState>();
        return 0;
    }
    // This test must come before the lookup below, whose index operator would add an empty entry
    // for an unknown window.
    if (!stateOf(w)) return defaultProc(m);
    // The shared pointer keeps the state alive until this call returns, even if a notification
    // leads to a nested Destroy that erases the map entry.
    std::shared_ptr<ListState> keep = states()[w.id];
    ListState& s = *keep;
    long result = 0;
    if (controls::handleCommon(m, result)) return result;
    bool handled = false;
    result = onItemMessage(w, s, m, handled);
    if (handled) return result;
    switch (m.id) {
    case Msg::Destroy:
        states().erase(w.id);
        controls::forget(w);
        return 0;
    case Msg::Paint:
        if (m.dc) paintList(w, s, *m.dc);
        return 0;
    case Msg::SetFocus:
    case Msg::KillFocus:
        s.focused = m.id == Msg::SetFocus;
        invalidate(w);
        notify(w, s, s.focused ? ListBoxNotify::SetFocus : ListBoxNotify::KillFocus);
        return 0;
    case Msg::KeyDown:
        onKeyDown(w, s, unsigned(m.a));
        return 0;
    case Msg::Char:
        onChar(w, s, unsigned(m.a));
        return 0;
    case Msg::ButtonDown:
        onButtonDown(w, s, m);
        return 0;
    case Msg::MouseMove:
        onMouseMove(w, s, m);
        return 0;
    case Msg::ButtonUp:
        onButtonUp(w, s, m);
        return 0;
    case Msg::CaptureChanged:
        s.dragging = s.thumbDrag = false;
        // A pop-up list that loses the mouse can no longer see a click outside it: it goes.
        if (s.combo) notify(w, s, PopupListNotify::Dismissed);
        return 0;
    case Msg::Wheel:
        layout(w, s);
        // A positive value scrolls towards the start, three rows for each 120: a value of 120
        // moves a top row of 10 to 7. setTop keeps the result in range.
        s.model.setTop(s.model.top() - int(m.a) / 120 * 3);
        invalidate(w);
        return 0;
    case DlgMsg::GetDlgCode:
        // Arrow keys move the selection and characters search the strings, so both are requested
        // from the dialog.
        return DlgCode::WantArrows | DlgCode::WantChars;
    case Msg::Size:
    case Msg::Enable:
        invalidate(w);
        return 0;
    default:
        return defaultProc(m);
    }
}

} // namespace

void setListBoxComboOwner(Window list, Window combo) {
    if (ListState* s = stateOf(list)) s->combo = combo;
}

// The pointer is good only until the list is destroyed. Changes made directly through it do not
// repaint anything, so listBoxChanged has to follow them.
ListBoxModel* listBoxModelOf(Window list) {
    ListState* s = stateOf(list);
    return s ? &s->model : nullptr;
}

void listBoxChanged(Window list) {
    if (ListState* s = stateOf(list)) {
        layout(list, *s);
        invalidate(list);
    }
}

int registerListBoxClass() {
    static int done = 0;
    // A result of 0 is not remembered as done, so the next call tries to register again.
    if (!done) done = registerClass({ControlClass::ListBox, listProc, Cursor::Arrow, -1});
    return done;
}

} // namespace plat
