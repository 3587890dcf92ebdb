// The canvas pane: its canvas window, scroll bars, events, pointer shape and forwarded drawing.
#include "zu/draw/zuCanvasPane.h"

#include "platform/controls/Controls.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/window/zuWindow.h"

#include <algorithm>

int zuCanvasPane::cursorShape = 0;

namespace {

long CanvasProc(const plat::Message& m) {
    auto* pane = static_cast<zuCanvasPane*>(plat::userDataOf(m.window));
    if (pane && pane->CanvasWindow() == m.window) return pane->HandleCanvasMessage(m);
    return plat::defaultProc(m);
}

bool RegisterCanvasClass() {
    static bool done = false;
    if (!done) {
        // The pane fills the update rectangle with its own background colour.
        done = plat::registerClass(
                   {zuCanvasPane::canvasClass, CanvasProc, plat::Cursor::Arrow, -1}) == 1;
        plat::registerScrollBarClass();
    }
    return done;
}

plat::Cursor CursorOf(int shape) {
    switch (shape) {
    case 2:
        return plat::Cursor::UpArrow;
    case 3:
    case 10:
        return plat::Cursor::Cross;
    case 4:
        return plat::Cursor::SizeWE;
    case 6:
        return plat::Cursor::IBeam;
    case 8:
        return plat::Cursor::SizeNS;
    case 11:
        return plat::Cursor::SizeAll;
    case 12:
        return plat::Cursor::Wait;
    default:
        return plat::Cursor::Arrow;
    }
}

plat::Window MakeBar(plat::Window host, bool vertical) {
    plat::ControlCreateInfo info{
        vertical ? plat::ScrollBarStyle::Vertical : plat::ScrollBarStyle::Horizontal, 0, {}};
    return plat::createWindow({.className = plat::ControlClass::ScrollBar,
                               .style = 0,
                               .rect = {0, 0, 1, 1},
                               .parent = host,
                               .userData = &info});
}

} // namespace

zuCanvasPane::zuCanvasPane() : zuPane(zuPaneCanvas) {}

zuCanvasPane::~zuCanvasPane() {
    // The canvas window no longer reaches this pane; the windows go before the context.
    if (canvas) plat::setUserData(canvas, nullptr);
    for (plat::Window w : {canvas, hBar, vBar})
        if (w) plat::destroyWindow(w);
    dc.reset();
}

void zuCanvasPane::Initialize(zuWindow* w, int id) {
    zuPane::Initialize(w, id);
    InitializeOn(w ? w->Handle() : plat::Window{}, id);
}

void zuCanvasPane::InitializeOn(plat::Window hostWindow, int id) {
    paneId = id;
    hShown = vShown = 100;
    hTop = vTop = 0;
    dc.reset(CreateDC());
    CreateWindows(hostWindow);
    SetCursorShape(cursorShape);
    // A new canvas is told it has the focus, once: the host may have handed it the real focus
    // already. The flag keeps the next gain from telling it again and lets the next loss tell.
    zuCanvasPane::EnterFocus();
}

void zuCanvasPane::CreateWindows(plat::Window hostWindow) {
    if (canvas || !RegisterCanvasClass() || !plat::isWindow(hostWindow)) return;
    host = hostWindow;
    canvas = plat::createWindow({.className = canvasClass,
                                 .style = plat::Style::Visible,
                                 .rect = plat::clientRect(host),
                                 .parent = host,
                                 .id = paneId,
                                 .userData = this});
    hBar = MakeBar(host, false);
    vBar = MakeBar(host, true);
    if (canvas) plat::setWindowCursor(canvas, CursorOf(cursorShape));
    SyncBar(false);
    SyncBar(true);
    Layout();
    // A host that has the focus already hands it to its canvas, as it would on getting it.
    if (canvas && plat::focusWindow() == host) plat::setFocus(canvas);
}

bool zuCanvasPane::WindowMessage(const plat::Message& m) {
    if (!canvas && dc) CreateWindows(m.window);
    return HandleHostMessage(m);
}

zuCanvasPaneDC* zuCanvasPane::CreateDC() {
    return new zuCanvasPaneDC(this);
}

void zuCanvasPane::SetCursorShape(int shape) {
    if (shape < 0 || shape > 13) return;
    cursorShape = shape;
    if (canvas) plat::setWindowCursor(canvas, CursorOf(shape));
}

// The host grows or shrinks by the difference, so that its frame, bars and other panes keep
// their room.
bool zuCanvasPane::ResizeCanvas(int w, int h) {
    if (w < 1 || h < 1 || !canvas || !plat::isWindow(host)) return false;
    plat::Rect r = plat::windowRect(host);
    plat::moveWindow(host, plat::Rect::fromSize(r.left, r.top, std::max(r.width() + w - width, 1),
                                                std::max(r.height() + h - height, 1)));
    return true;
}

// The canvas fills the host's client area less the scroll bars that are shown.
void zuCanvasPane::Layout() {
    if (!plat::isWindow(host)) return;
    plat::Rect r = plat::clientRect(host);
    int w = std::max(r.width() - (vVisible ? scrollBarSize : 0), 0);
    int h = std::max(r.height() - (hVisible ? scrollBarSize : 0), 0);
    if (canvas) plat::moveWindow(canvas, {0, 0, w, h});
    if (vBar) {
        plat::moveWindow(vBar, {w, 0, w + scrollBarSize, h});
        plat::showWindow(vBar, vVisible);
    }
    if (hBar) {
        plat::moveWindow(hBar, {0, h, w, h + scrollBarSize});
        plat::showWindow(hBar, hVisible);
    }
    if (width != w || height != h) {
        width = w;
        height = h;
        Resize(w, h);
    }
}

bool zuCanvasPane::HandleHostMessage(const plat::Message& m) {
    if (m.window != host || !host) return false;
    if (m.id == plat::Msg::Size) {
        Layout();
        return true;
    }
    if (m.id == plat::Msg::SetFocus) {
        // The keyboard focus goes on to the canvas, whose keys come back to the host.
        if (canvas && plat::isShown(canvas)) plat::setFocus(canvas);
        return false;
    }
    bool vertical = m.id == plat::DlgMsg::VScroll;
    if ((vertical || m.id == plat::DlgMsg::HScroll) && m.other == (vertical ? vBar : hBar) &&
        m.other) {
        ScrollEvent(vertical, m.a, m.b);
        return true;
    }
    return false;
}

long zuCanvasPane::HandleCanvasMessage(const plat::Message& m) {
    switch (m.id) {
    case plat::Msg::Paint:
        Paint(m);
        return 0;
    case plat::Msg::SetFocus:
        EnterFocus();
        return 0;
    case plat::Msg::KillFocus:
        // Focus given to the host comes straight back to the canvas: no change to tell.
        if (m.other != host || !plat::isShown(canvas)) LeaveFocus();
        return 0;
    case plat::Msg::ButtonDown:
        Button(m, true);
        return 0;
    case plat::Msg::ButtonUp:
        Button(m, false);
        return 0;
    case plat::Msg::MouseMove:
        Move(m);
        return 0;
    case plat::Msg::Wheel:
        MouseWheel(int(m.a));
        return 0;
    case plat::Msg::KeyDown:
    case plat::Msg::Char: {
        // Keys belong to the window's key translation: they go on to the host.
        plat::Message toHost = m;
        toHost.window = host;
        return plat::isWindow(host) ? plat::sendMessage(toHost) : 0;
    }
    default:
        return plat::defaultProc(m);
    }
}

// The update rectangle is filled with the background and the pane redraws it.
void zuCanvasPane::Paint(const plat::Message& m) {
    if (!dc || !m.dc) return;
    dc->SetPaintHandle(m.dc);
    dc->BeginPaint();
    dc->ClearRect(m.rect.left, m.rect.top, m.rect.width(), m.rect.height());
    Redraw(m.rect.left, m.rect.top, m.rect.width(), m.rect.height());
    dc->EndPaint();
}

void zuCanvasPane::Button(const plat::Message& m, bool down) {
    int button = int(m.a);
    if (button < 1 || button > 3) return;
    if (down) {
        if (button == 1) {
            leftPressed = true;
            plat::setCapture(canvas);
        }
        if (plat::focusWindow() != canvas) plat::setFocus(canvas);
        MouseDownAt(m.pt.x, m.pt.y, button);
        return;
    }
    if (button == 1) {
        // A release whose press went elsewhere (or only activated the window) is not passed on.
        if (!leftPressed) return;
        leftPressed = false;
        if (plat::captureWindow() == canvas) plat::releaseCapture();
    }
    MouseUpAt(m.pt.x, m.pt.y, button);
}

void zuCanvasPane::Move(const plat::Message& m) {
    if ((m.buttons & plat::Button::Left) && leftPressed)
        MouseMoveAt(m.pt.x, m.pt.y, 1);
    else if (m.buttons & plat::Button::Middle)
        MouseMoveAt(m.pt.x, m.pt.y, 2);
    else if (m.buttons & plat::Button::Right)
        MouseMoveAt(m.pt.x, m.pt.y, 3);
    else
        MouseMotionAt(m.pt.x, m.pt.y);
}

void zuCanvasPane::ScrollEvent(bool vertical, long code, long pos) {
    int& top = vertical ? vTop : hTop;
    int shown = vertical ? vShown : hShown;
    switch (code) {
    case plat::ScrollCode::LineUp:
        vertical ? VScroll(-1) : HScroll(-1);
        return;
    case plat::ScrollCode::LineDown:
        vertical ? VScroll(1) : HScroll(1);
        return;
    case plat::ScrollCode::PageUp:
        top = top >= 10 ? top - 10 : 0;
        break;
    case plat::ScrollCode::PageDown:
        top = top < 91 ? top + 10 : 100;
        break;
    case plat::ScrollCode::ThumbPosition:
        top = int(std::clamp(pos, 0L, 100L));
        break;
    case plat::ScrollCode::Top:
        top = 0;
        break;
    case plat::ScrollCode::Bottom:
        top = 100;
        break;
    case plat::ScrollCode::ThumbTrack:
        vertical ? VTrack(shown, int(std::clamp(pos, 0L, 100L)))
                 : HTrack(shown, int(std::clamp(pos, 0L, 100L)));
        return;
    default:
        return; // the end of an action changes nothing
    }
    vertical ? VPage(shown, top) : HPage(shown, top);
}

void zuCanvasPane::HScroll(int step) {
    SetHScroll(hShown, std::clamp(hTop + (step < 0 ? -1 : 1), 0, 100));
}

void zuCanvasPane::VScroll(int step) {
    SetVScroll(vShown, std::clamp(vTop + (step < 0 ? -1 : 1), 0, 100));
}

void zuCanvasPane::SetHScroll(int shown, int top) {
    if (shown < 0 || shown > 100 || top < 0 || top > 100) return;
    hShown = shown, hTop = top;
    SyncBar(false);
}

void zuCanvasPane::SetVScroll(int shown, int top) {
    if (shown < 0 || shown > 100 || top < 0 || top > 100) return;
    vShown = shown, vTop = top;
    SyncBar(true);
}

// The bar's thumb is as long as the shown part; its positions run 0-100.
void zuCanvasPane::SyncBar(bool vertical) {
    plat::Window bar = vertical ? vBar : hBar;
    if (!bar) return;
    plat::ScrollInfo info;
    info.min = 0;
    info.max = 100;
    info.page = std::max(vertical ? vShown : hShown, 1);
    info.pos = vertical ? vTop : hTop;
    plat::setScrollInfo(bar, info);
}

int zuCanvasPane::GetHScroll(int& shown, int& top) {
    shown = hShown, top = hTop;
    return hVisible;
}

int zuCanvasPane::GetVScroll(int& shown, int& top) {
    shown = vShown, top = vTop;
    return vVisible;
}

void zuCanvasPane::ShowHScroll(bool show) {
    hVisible = show;
    if (show) SyncBar(false);
    Layout();
}

void zuCanvasPane::ShowVScroll(bool show) {
    vVisible = show;
    if (show) SyncBar(true);
    Layout();
}

void zuCanvasPane::EnterFocus() {
    if (focus) return;
    focus = true;
    FocusIn();
}

void zuCanvasPane::LeaveFocus() {
    if (!focus) return;
    focus = false;
    FocusOut();
}
