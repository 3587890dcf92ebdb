// The SCROLLBAR class: its values, its drawing, and the arrows, page areas, thumb dragging and
// keys that it turns into scroll codes for its parent.
#include "platform/controls/ScrollBar.h"

#include "platform/controls/ControlBase.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <map>

namespace plat {

namespace {

using namespace controls;

// What the left button holds down.
enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// What one scroll bar remembers between messages. A press sets held, and release clears it; while
// a part is held, over tells whether it is drawn pressed and repeats. During a thumb drag
// info.trackPos follows the pointer while info.pos remains the value the parent has set, so the
// two can differ until the drag ends.
struct BarData {
    ScrollInfo info{};
    Part held = Part::None;
    bool over = true;   // the pointer is over the held part (arrows and pages repeat then)
    Point pointer{};    // the last pointer position while a part is held
    int dragOffset = 0; // from the thumb's start to the pointer, along the bar
    bool dragging = false;
};

// The first repeat comes after a longer pause than the ones after it.
constexpr unsigned repeatTimer = 1;
constexpr int firstRepeatMs = 400;
constexpr int repeatMs = 100;

// A std::map keeps references to its elements valid while others are added or removed, so handlers
// can hold a BarData reference until their own window's entry is erased.
std::map<std::uint32_t, BarData>& bars() {
    static std::map<std::uint32_t, BarData> all;
    return all;
}

// Returns null both for other windows and for a bar that has been destroyed, which notify and
// press rely on.
BarData* dataOf(Window w) {
    auto it = bars().find(w.id);
    return it == bars().end() ? nullptr : &it->second;
}

bool vertical(Window w) {
    return templateStyle(w) & ScrollBarStyle::Vertical;
}

// Drawing and hit testing both come through here, so they agree on where the thumb is. During a
// drag it is placed by the track position and not by the parent's value.
ScrollBarParts partsOf(Window w, const BarData& d) {
    return scrollBarParts(clientRect(w), vertical(w), d.info,
                          d.dragging ? d.info.trackPos : d.info.pos);
}

// Tells the parent; false when the bar is gone afterwards.
bool notify(Window w, long code, int pos) {
    Window parent = parentOf(w);
    if (parent) {
        Message m{.window = parent, .id = vertical(w) ? DlgMsg::VScroll : DlgMsg::HScroll};
        m.a = code;
        m.b = pos;
        m.other = w;
        sendMessage(m);
    }
    // The parent may destroy the bar while it handles the code. After a false result the caller
    // must not touch its BarData any more, because the map entry is gone.
    return isWindow(w) && dataOf(w);
}

// Drawing

Color sys(SysColor c) {
    return sysColor(c);
}

// A triangle pointing along the bar (dir 0 up/left, 1 down/right), centred in r.
void drawArrowGlyph(Dc& dc, Rect r, bool vert, int dir, Color c) {
    int size = std::max(1, std::min(r.width(), r.height()) / 4);
    int cx = r.left + r.width() / 2, cy = r.top + r.height() / 2;
    for (int i = 0; i < size; ++i) {
        int half = dir == 0 ? i : size - 1 - i;
        int at = i - size / 2;
        if (vert)
            hline(dc, cx - half, cx + half + 1, cy + at, c);
        else
            vline(dc, cx + at, cy - half, cy + half + 1, c);
    }
}

void drawArrow(Dc& dc, Rect r, bool vert, int dir, bool pushed, bool enabled) {
    if (r.empty()) return;
    dc.fillRect(r, sys(SysColor::ButtonFace));
    if (pushed)
        frameRect(dc, r, sys(SysColor::ButtonShadow));
    else
        drawEdge(dc, r, Edge::Raised);
    // A pushed arrow moves one pixel down and right together with its flat frame.
    Rect g = pushed ? r.offset(1, 1) : r;
    if (enabled) return drawArrowGlyph(dc, g, vert, dir, sys(SysColor::ButtonText));
    // The light copy has to be drawn first, so that the grey one lies over it and the glyph looks
    // engraved.
    drawArrowGlyph(dc, g.offset(1, 1), vert, dir, sys(SysColor::ButtonHighlight));
    drawArrowGlyph(dc, g, vert, dir, sys(SysColor::GrayText));
}

// The track is a checkerboard of the face and the highlight; a held page area is dark.
void drawTrack(Dc& dc, Rect r, Rect heldPage) {
    dc.fillRect(r, sys(SysColor::ButtonFace));
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left + ((r.left + y) & 1); x < r.right; x += 2)
            dc.setPixel(x, y, sys(SysColor::ButtonHighlight));
    if (!heldPage.empty()) dc.fillRect(heldPage.intersect(r), sys(SysColor::ButtonDarkShadow));
}

Rect pageRect(const ScrollBarParts& p, bool vert, Part part) {
    // Without a thumb there is nothing to divide the track into page areas, and the other parts
    // are not page areas.
    if (!p.hasThumb || (part != Part::PageUp && part != Part::PageDown)) return {};
    Rect t = p.track;
    if (part == Part::PageUp)
        return vert ? Rect{t.left, t.top, t.right, p.thumb.top}
                    : Rect{t.left, t.top, p.thumb.left, t.bottom};
    return vert ? Rect{t.left, p.thumb.bottom, t.right, t.bottom}
                : Rect{p.thumb.right, t.top, t.right, t.bottom};
}

void paint(Window w, Dc* dc) {
    BarData* d = dataOf(w);
    if (!d || !dc) return;
    bool vert = vertical(w), enabled = isEnabled(w);
    ScrollBarParts p = partsOf(w, *d);
    // A held part looks pressed only while the pointer is over it, just as it repeats only then.
    bool heldOver = d->held != Part::None && d->over;
    drawTrack(*dc, p.track, heldOver ? pageRect(p, vert, d->held) : Rect{});
    drawArrow(*dc, p.lineUp, vert, 0, heldOver && d->held == Part::LineUp, enabled);
    drawArrow(*dc, p.lineDown, vert, 1, heldOver && d->held == Part::LineDown, enabled);
    // A disabled bar, or one whose values leave no thumb, shows a plain track.
    if (p.hasThumb && enabled) {
        dc->fillRect(p.thumb, sys(SysColor::ButtonFace));
        drawEdge(*dc, p.thumb, Edge::Raised);
    }
    if (focusWindow() == w && p.hasThumb && enabled)
        drawFocusRect(*dc,
                      {p.thumb.left + 2, p.thumb.top + 2, p.thumb.right - 2, p.thumb.bottom - 2});
}

// Values

long setInfo(Window w, BarData& d, const ScrollInfo& in, long mask, bool repaint) {
    // Starts from the current values, so whatever the mask leaves out is kept.
    ScrollInfo next = d.info;
    if (mask & ScrollMask::Range) next.min = in.min, next.max = in.max;
    if (mask & ScrollMask::Page) next.page = in.page;
    if (mask & ScrollMask::Pos) next.pos = in.pos;
    int track = d.info.trackPos;
    ScrollInfo old = d.info;
    d.info = normalizedScrollInfo(next);
    // A drag goes on where the thumb is, whatever the parent does with the position.
    if (d.dragging) d.info.trackPos = track;
    // The text view sets its bar after every key: a bar that stays as it was is not drawn again.
    if (repaint && !(d.info == old)) invalidate(w);
    // The position after normalising, which may differ from the one asked for.
    return d.info.pos;
}

// Input

Part partAt(Window w, const BarData& d, Point p) {
    // The thumb is tested before the page areas, which are simply the rest of the track on either
    // side of it. A track without a thumb does not react to a press.
    ScrollBarParts parts = partsOf(w, d);
    if (parts.lineUp.contains(p)) return Part::LineUp;
    if (parts.lineDown.contains(p)) return Part::LineDown;
    if (!parts.track.contains(p)) return Part::None;
    if (!parts.hasThumb) return Part::None;
    if (parts.thumb.contains(p)) return Part::Thumb;
    bool before = vertical(w) ? p.y < parts.thumb.top : p.x < parts.thumb.left;
    return before ? Part::PageUp : Part::PageDown;
}

long codeOf(Part part) {
    switch (part) {
    case Part::LineUp:
        return ScrollCode::LineUp;
    case Part::LineDown:
        return ScrollCode::LineDown;
    case Part::PageUp:
        return ScrollCode::PageUp;
    // Only page down is left here, because callers do not pass None or Thumb.
    default:
        return ScrollCode::PageDown;
    }
}

// Sends the held part's code again when the pointer is still over it (for a page area: still
// beyond the thumb, which may have moved up to the pointer by now).
void repeat(Window w, BarData& d) {
    if (d.held == Part::None || d.held == Part::Thumb) return;
    // Tested afresh each time: once paging has brought the thumb under the pointer the part there
    // is Thumb, so the repeats stop.
    d.over = partAt(w, d, d.pointer) == d.held;
    if (d.over) notify(w, codeOf(d.held), d.info.pos);
}

void press(Window w, BarData& d, Point p) {
    Part part = partAt(w, d, p);
    if (part == Part::None) return;
    if ((templateStyle(w) & WinStyle::TabStop) && focusWindow() != w) setFocus(w);
    // Moving the focus runs other windows' handlers, which may destroy this bar. Comparing the
    // address also makes sure that d is still this window's entry.
    if (!isWindow(w) || dataOf(w) != &d) return;
    d.held = part;
    d.over = true;
    d.pointer = p;
    // With the capture the bar goes on receiving moves and the release when the pointer leaves it.
    setCapture(w);
    if (part == Part::Thumb) {
        ScrollBarParts parts = partsOf(w, d);
        d.dragging = true;
        // The drag starts from the present position, so the thumb does not jump when partsOf
        // switches to the track position.
        d.info.trackPos = d.info.pos;
        d.dragOffset = vertical(w) ? p.y - parts.thumb.top : p.x - parts.thumb.left;
        invalidate(w);
        return;
    }
    redraw(w);
    // The first step happens at once on the press; the timer is started only if the bar survives
    // it.
    if (!notify(w, codeOf(part), d.info.pos)) return;
    setTimer(w, repeatTimer, firstRepeatMs);
}

void drag(Window w, BarData& d, Point p) {
    // If the thumb starts at 40 and was taken at 46, the offset is 6, and a pointer at 70 puts its
    // start at 64.
    int start = (vertical(w) ? p.y : p.x) - d.dragOffset;
    int pos = scrollPosAt(clientRect(w), vertical(w), d.info, start);
    // Small movements that give the same position neither redraw the bar nor tell the parent.
    if (pos == d.info.trackPos) return;
    d.info.trackPos = pos;
    redraw(w);
    notify(w, ScrollCode::ThumbTrack, pos);
}

void moved(Window w, BarData& d, Point p) {
    if (d.held == Part::None) return;
    d.pointer = p;
    if (d.dragging) return drag(w, d, p);
    // Leaving the held part releases its pressed look but not the part itself, so coming back
    // presses it again.
    bool over = partAt(w, d, p) == d.held;
    if (over != d.over) {
        d.over = over;
        redraw(w);
    }
}

// The end of a held part: by the button's release, or by losing the capture.
void release(Window w, BarData& d) {
    // Releasing the capture below can bring a CaptureChanged that calls this again. As held is
    // already None by then, the second call ends here and the parent gets the closing codes once.
    if (d.held == Part::None) return;
    killTimer(w, repeatTimer);
    bool dragged = d.dragging;
    // Saved before the parent is told, since a call to setInfo in the meantime is no longer
    // protected by the dragging flag.
    int track = d.info.trackPos;
    d.held = Part::None;
    d.dragging = false;
    if (captureWindow() == w) releaseCapture();
    invalidate(w);
    // The final thumb position goes out before EndScroll, and a bar destroyed by the first message
    // sends no second one.
    if (dragged && !notify(w, ScrollCode::ThumbPosition, track)) return;
    notify(w, ScrollCode::EndScroll, d.info.pos);
}

long keyDown(Window w, BarData& d, long key) {
    long code = -1;
    bool vert = vertical(w);
    if (key == long(vert ? Key::Up : Key::Left)) code = ScrollCode::LineUp;
    if (key == long(vert ? Key::Down : Key::Right)) code = ScrollCode::LineDown;
    if (key == long(Key::PageUp)) code = ScrollCode::PageUp;
    if (key == long(Key::PageDown)) code = ScrollCode::PageDown;
    if (key == long(Key::Home)) code = ScrollCode::Top;
    if (key == long(Key::End)) code = ScrollCode::Bottom;
    // Keys are ignored while the mouse holds a part, so that two scroll sequences do not mix.
    if (code < 0 || d.held != Part::None) return 0;
    // A key press makes a complete sequence: its code, then EndScroll with the position the parent
    // has set by then.
    if (notify(w, code, d.info.pos)) notify(w, ScrollCode::EndScroll, d.info.pos);
    return 0;
}

long barMessage(Window w, BarData& d, const Message& m) {
    switch (m.id) {
    case ScrollBarMsg::SetInfo:
        if (!m.data) return d.info.pos;
        return setInfo(w, d, *static_cast<const ScrollInfo*>(m.data), m.a, m.b != 0);
    case ScrollBarMsg::GetInfo:
        if (!m.data) return 0;
        *static_cast<ScrollInfo*>(m.data) = d.info;
        return 1;
    case ScrollBarMsg::SetPos: {
        int old = d.info.pos;
        ScrollInfo in;
        // Only the position is filled in, and the mask makes setInfo ignore the other fields.
        in.pos = int(m.a);
        setInfo(w, d, in, ScrollMask::Pos, m.b != 0);
        // The position from before the change, unlike SetInfo and SetRange, which return the new
        // one.
        return old;
    }
    case ScrollBarMsg::GetPos:
        return d.info.pos;
    case ScrollBarMsg::SetRange: {
        ScrollInfo in;
        in.min = int(m.a);
        in.max = int(m.b);
        return setInfo(w, d, in, ScrollMask::Range, true);
    }
    case DlgMsg::GetDlgCode:
        return DlgCode::WantArrows;
    default:
        return defaultProc(m);
    }
}

long inputMessage(Window w, BarData& d, const Message& m) {
    switch (m.id) {
    case Msg::ButtonDown:
        // A second press while a part is held is ignored, so the first one keeps its state until
        // its release.
        if (m.a == 1 && d.held == Part::None) press(w, d, m.pt);
        return 0;
    case Msg::MouseMove:
        moved(w, d, m.pt);
        return 0;
    case Msg::ButtonUp:
        if (m.a == 1) release(w, d);
        return 0;
    case Msg::CaptureChanged:
        // Losing the mouse ends the hold like a release, so the timer does not go on repeating.
        release(w, d);
        return 0;
    case Msg::Timer:
        if (m.a == long(repeatTimer)) {
            // The timer is set to the shorter period before the parent is told, because repeat may
            // end with the bar destroyed.
            setTimer(w, repeatTimer, repeatMs);
            repeat(w, d);
        }
        return 0;
    case Msg::KeyDown:
        return keyDown(w, d, m.a);
    case Msg::SetFocus:
    case Msg::KillFocus:
    case Msg::Enable:
        invalidate(w);
        return 0;
    default:
        return barMessage(w, d, m);
    }
}

// Creates the bar's data on Create and drops it on Destroy, ahead of everything else. Other
// messages go to the common handling, and only a window that has data reaches the painting and
// input code.
long scrollBarProc(const Message& m) {
    Window w = m.window;
    long result = 0;
    if (m.id == Msg::Create) {
        remember(w);
        bars()[w.id] = BarData{};
        return 0;
    }
    if (m.id == Msg::Destroy) {
        bars().erase(w.id);
        forget(w);
        return 0;
    }
    if (handleCommon(m, result)) return result;
    // Looked up after the common handling and not before it, so the pointer is fresh when it is
    // used.
    BarData* d = dataOf(w);
    if (!d) return defaultProc(m);
    if (m.id == Msg::Paint) return paint(w, m.dc), 0;
    return inputMessage(w, *d, m);
}

} // namespace

int registerScrollBarClass() {
    // Registered on the first call only; later calls return the stored result, whether it
    // succeeded or not.
    static bool done =
        registerClass({ControlClass::ScrollBar, scrollBarProc, Cursor::Arrow, -1}) == 1;
    return done ? 1 : 0;
}

int setScrollInfo(Window scrollBar, const ScrollInfo& info, long mask) {
    if (classNameOf(scrollBar) != ControlClass::ScrollBar) return 0;
    // The b value of 1 asks for a repaint, which setInfo still skips when nothing has changed.
    Message m{.window = scrollBar, .id = ScrollBarMsg::SetInfo, .a = mask, .b = 1};
    // The handler reads the values through a const pointer, so the caller's data is not altered.
    m.data = const_cast<ScrollInfo*>(&info);
    sendMessage(m);
    return 1;
}

ScrollInfo scrollInfoOf(Window scrollBar) {
    ScrollInfo info;
    // For a window of another class the caller gets default values, and no message is sent.
    if (classNameOf(scrollBar) != ControlClass::ScrollBar) return info;
    Message m{.window = scrollBar, .id = ScrollBarMsg::GetInfo};
    m.data = &info;
    sendMessage(m);
    return info;
}

} // namespace plat
