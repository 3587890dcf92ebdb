// The frame of top-level dialogs: the raised border, the caption with the title and the close
// box, and moving the dialog by dragging its caption.
#include "platform/dialog/DialogInternal.h"

#include "platform/window/Window.h"

namespace plat::dlgimpl {

namespace {

// Frame painting and mouse handling share one geometry: captionRect and closeBoxRect measure from
// the window's outer top-left corner, and both the drawing and the hit tests use them. paintFrame
// draws the border and then the caption over it, while frameMouse routes messages to press, move
// and release. A press stores either a drag or a held close box in DialogState and takes the mouse
// capture. Later moves and the release act on those flags, and a lost capture clears them.
constexpr int captionHeight = 18;
constexpr int closeWidth = 16;
constexpr int closeHeight = 14;

Color sys(SysColor c) {
    return sysColor(c);
}

void hline(Dc& dc, int x1, int x2, int y, Color c) {
    dc.fillRect({x1, y, x2, y + 1}, c);
}

void vline(Dc& dc, int x, int y1, int y2, Color c) {
    dc.fillRect({x, y1, x + 1, y2}, c);
}

// Two lines of raised (or sunken) 3D edge just inside r.
void edge(Dc& dc, const Rect& r, bool sunken) {
    Color outerLight = sys(sunken ? SysColor::ButtonDarkShadow : SysColor::ButtonLight);
    Color outerDark = sys(sunken ? SysColor::ButtonHighlight : SysColor::ButtonDarkShadow);
    Color innerLight = sys(sunken ? SysColor::ButtonShadow : SysColor::ButtonHighlight);
    Color innerDark = sys(sunken ? SysColor::ButtonLight : SysColor::ButtonShadow);
    // The light lines stop one pixel short and the dark ones run full length, so the dark colour
    // owns the shared corners. For a 10 by 10 rect at 0, the top line covers x 0 to 8 and the
    // right line fills x 9.
    hline(dc, r.left, r.right - 1, r.top, outerLight);
    vline(dc, r.left, r.top, r.bottom - 1, outerLight);
    hline(dc, r.left, r.right, r.bottom - 1, outerDark);
    vline(dc, r.right - 1, r.top, r.bottom, outerDark);
    hline(dc, r.left + 1, r.right - 2, r.top + 1, innerLight);
    vline(dc, r.left + 1, r.top + 1, r.bottom - 2, innerLight);
    hline(dc, r.left + 1, r.right - 1, r.bottom - 2, innerDark);
    vline(dc, r.right - 2, r.top + 1, r.bottom - 1, innerDark);
}

Rect captionRect(const DialogState& st) {
    FrameSize f = st.frame;
    if (!f.caption) return {};
    Rect outer = windowRect(st.window);
    return Rect::fromSize(f.border, f.border, outer.width() - 2 * f.border, f.caption);
}

void paintClose(Dc& dc, const Rect& r, bool pressed) {
    dc.fillRect(r, sys(SysColor::ButtonFace));
    edge(dc, r, pressed);
    int x = r.left + (r.width() - 8) / 2 + (pressed ? 1 : 0);
    int y = r.top + (r.height() - 7) / 2 + (pressed ? 1 : 0);
    for (int i = 0; i < 7; ++i) {
        // Two strokes, each 2 pixels wide, cross at i = 3, where both cover columns 3 and 4.
        // Together they span 8 by 7 pixels, the size used for the centring above.
        dc.fillRect(Rect::fromSize(x + i, y + i, 2, 1), sys(SysColor::ButtonText));
        dc.fillRect(Rect::fromSize(x + 6 - i, y + i, 2, 1), sys(SysColor::ButtonText));
    }
}

void paintCaption(DialogState& st, Dc& dc) {
    Rect cap = captionRect(st);
    if (cap.empty()) return;
    bool active = activeWindow() == st.window;
    dc.fillRect(cap, sys(active ? SysColor::ActiveCaption : SysColor::InactiveCaption));
    FontSpec f;
    f.face = "Helv";
    f.size = 8;
    f.weight = 700;
    dc.setFont(f);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setTextColor(sys(active ? SysColor::CaptionText : SysColor::InactiveCaptionText));
    Rect close = closeBoxRect(st);
    if (!close.empty()) paintClose(dc, close, st.closePressed && st.closeHot);
    Rect text{cap.left + 4, cap.top, close.empty() ? cap.right - 2 : close.left - 2, cap.bottom};
    // A long title is cut before the close box. The clip is not widened again here, so the title
    // has to be drawn last.
    dc.intersectClip(text);
    dc.textOut(text.left, cap.top + (cap.height() - dc.fontMetrics().height) / 2,
               titleOf(st.window));
}

} // namespace

namespace {
// Only the accessors at the end touch this switch; the sizing and painting here do not consult it.
bool ownFrames = true;
}

FrameSize frameSizeOf(std::uint32_t style) {
    FrameSize f;
    if (style & WinStyle::Child) return f;
    // Caption is two bits and one of them is Border, so the whole mask must match. A style of
    // 0x00800000 shares a bit with Caption but is only a border, and gets width 1.
    if ((style & WinStyle::Caption) == WinStyle::Caption || (style & DlgStyle::ModalFrame))
        f.border = 3;
    else if (style & WinStyle::Border)
        f.border = 1;
    if ((style & WinStyle::Caption) == WinStyle::Caption) f.caption = captionHeight;
    return f;
}

Rect closeBoxRect(const DialogState& st) {
    Rect cap = captionRect(st);
    if (cap.empty()) return {};
    // For a caption from x 3 to 197 and y 3 to 21, the box spans x 179 to 195 and y 5 to 19.
    return Rect::fromSize(cap.right - 2 - closeWidth, cap.top + (cap.height() - closeHeight) / 2,
                          closeWidth, closeHeight);
}

void paintFrame(DialogState& st, const Message& m) {
    if (!m.dc) return;
    Dc& dc = *m.dc;
    Rect outer =
        Rect::fromSize(0, 0, windowRect(st.window).width(), windowRect(st.window).height());
    FrameSize f = st.frame;
    if (f.border == 1) {
        dc.setPen({sys(SysColor::WindowFrame)});
        dc.setBrush({0, BrushStyle::Null});
        dc.rectangle(outer);
    } else if (f.border > 1) {
        // This fills the whole outer rect, not just a strip, so it must come before the edge and
        // the caption.
        dc.fillRect(outer, sys(SysColor::ButtonFace));
        edge(dc, outer, false);
    }
    paintCaption(st, dc);
}

namespace {

// The pointer on the screen, from a client or a frame mouse message.
Point screenPoint(const Message& m) {
    bool nc = m.id == Msg::NcMouseMove || m.id == Msg::NcButtonDown || m.id == Msg::NcButtonUp;
    if (!nc) return clientToScreen(m.window, m.pt);
    Rect r = windowRect(m.window);
    return {r.left + m.pt.x, r.top + m.pt.y};
}

Point outerPoint(const DialogState& st, Point screen) {
    Rect r = windowRect(st.window);
    return {screen.x - r.left, screen.y - r.top};
}

bool press(DialogState& st, const Message& m) {
    if (m.a != 1) return false;
    Point p = outerPoint(st, screenPoint(m));
    // The close box lies inside the caption, so it is tested first; otherwise pressing it would
    // start a drag.
    if (closeBoxRect(st).contains(p)) {
        st.closePressed = st.closeHot = true;
        setCapture(st.window);
        invalidateFrame(st.window);
        return true;
    }
    if (!captionRect(st).contains(p)) return false;
    st.dragging = true;
    st.dragFrom = screenPoint(m);
    st.dragStart = windowRect(st.window);
    setCapture(st.window);
    return true;
}

bool move(DialogState& st, const Message& m) {
    Point s = screenPoint(m);
    if (st.dragging) {
        // The offset is the total travel since the press, applied to the starting rect, so
        // repeated moves add up no error. Pressed at (100, 50) with the pointer now at (130, 45),
        // the window sits 30 right of and 5 above its start.
        moveWindow(st.window, st.dragStart.offset(s.x - st.dragFrom.x, s.y - st.dragFrom.y));
        return true;
    }
    if (!st.closePressed) return false;
    bool hot = closeBoxRect(st).contains(outerPoint(st, s));
    if (hot != st.closeHot) {
        st.closeHot = hot;
        invalidateFrame(st.window);
    }
    return true;
}

bool release(DialogState& st, const Message& m) {
    if (m.a != 1 || (!st.dragging && !st.closePressed)) return false;
    // Worked out before the flags are cleared, because it reads closePressed. Letting go outside
    // the box closes nothing.
    bool closing = st.closePressed && closeBoxRect(st).contains(outerPoint(st, screenPoint(m)));
    // Cleared before the capture is released, so that a CaptureChanged arriving from that finds no
    // gesture to end.
    st.dragging = st.closePressed = st.closeHot = false;
    Window w = st.window;
    if (captureWindow() == w) releaseCapture();
    invalidateFrame(w);
    // The close box asks the dialog to cancel, as Esc does.
    if (closing) sendCommand(w, DlgId::Cancel);
    return true;
}

} // namespace

bool frameMouse(DialogState& st, const Message& m) {
    if (st.frame.caption == 0) return false;
    switch (m.id) {
    case Msg::NcButtonDown:
        return press(st, m);
    case Msg::NcMouseMove:
    case Msg::MouseMove:
        return move(st, m);
    case Msg::NcButtonUp:
    case Msg::ButtonUp:
        return release(st, m);
    case Msg::CaptureChanged:
        // The flags decide whether a repaint is needed, so they are read before being reset.
        // Returning false lets the message go on to other handling.
        if (st.dragging || st.closePressed) invalidateFrame(st.window);
        st.dragging = st.closePressed = st.closeHot = false;
        return false;
    default:
        return false;
    }
}

} // namespace plat::dlgimpl

namespace plat {

void setDialogsDrawOwnFrames(bool own) {
    dlgimpl::ownFrames = own;
}

bool dialogsDrawOwnFrames() {
    return dlgimpl::ownFrames;
}

} // namespace plat
