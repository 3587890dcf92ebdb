// The BUTTON class: its state, its drawing in each kind, and its mouse and key handling.
#include "platform/controls/Button.h"

#include "platform/controls/ControlBase.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <map>

namespace plat {

namespace {

using namespace controls;

// Implements the button window class for its push, check, radio, group and owner-drawn kinds. Each
// window has a ButtonData in a map keyed by window id, made on Create and erased on Destroy.
// buttonProc offers a message to the shared control code, then handles painting itself and passes
// the rest through inputMessage and buttonMessage to defaultProc. A left press captures the mouse
// and tracks it, and a release while still pushed goes to click, which notifies the parent. Since
// the parent may destroy the button while it is being notified or asked to draw, code that runs
// afterwards has to look the state up again.
struct ButtonData {
    bool checked = false;
    bool pushed = false;   // drawn pushed in
    bool tracking = false; // the left button went down on it and is still held
    bool focus = false;
    unsigned action = DrawAction::DrawEntire; // what changed since the last paint
};

// A std::map keeps its elements in place, so a ButtonData reference held during a message survives
// the creation or removal of other buttons.
std::map<std::uint32_t, ButtonData>& buttons() {
    static std::map<std::uint32_t, ButtonData> all;
    return all;
}

// Null before Create and after Destroy, which is also how callers find out that a button vanished
// during a callback.
ButtonData* dataOf(Window w) {
    auto it = buttons().find(w.id);
    return it == buttons().end() ? nullptr : &it->second;
}

// Read from the style each time and not stored, because setDefaultLook changes the kind of a
// living button.
std::uint32_t kindOf(Window w) {
    return buttonKind(templateStyle(w));
}

bool checkable(std::uint32_t kind) {
    return kind == ButtonStyle::CheckBox || kind == ButtonStyle::AutoCheckBox ||
           kind == ButtonStyle::RadioButton;
}

bool isPush(std::uint32_t kind) {
    return kind == ButtonStyle::PushButton || kind == ButtonStyle::DefPushButton;
}

// Bits pile up until the next paint, so an owner-drawn button that changes both focus and pushed
// state reports both in one DrawItem.
void changed(Window w, ButtonData& d, unsigned action) {
    d.action |= action;
    invalidate(w);
}

// Drawing

Color sys(SysColor c) {
    return sysColor(c);
}

void paintPush(Dc& dc, Window w, const ButtonData& d) {
    Rect r = clientRect(w);
    dc.fillRect(r, sys(SysColor::ButtonFace));
    if (kindOf(w) == ButtonStyle::DefPushButton) {
        frameRect(dc, r, sys(SysColor::WindowFrame));
        // The default button's extra frame takes one pixel on each side; the edge and focus
        // rectangle below then follow the smaller rectangle.
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    drawEdge(dc, r, d.pushed ? Edge::Pushed : Edge::Raised);
    std::string title = titleOf(w);
    Size s = titleExtent(dc, title, false);
    // Moving the title one pixel right and down makes the face seem to sink while pushed.
    int shift = d.pushed ? 1 : 0;
    int x = (r.left + r.right - s.width) / 2 + shift;
    int y = (r.top + r.bottom - s.height) / 2 + shift;
    ControlColors colors = askColors(w, true);
    drawTitleState(dc, x, y, title, colors.text, !isEnabled(w), false);
    if (d.focus) drawFocusRect(dc, {r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
}

// The check mark: three pixels thick, seven wide, in the 9 x 9 inside of the box.
void drawCheckMark(Dc& dc, int x, int y, Color c) {
    dc.setPen({c, 1, PenStyle::Solid});
    // Each pass draws the same two strokes one pixel lower, which gives the thickness. The short
    // stroke passes through (x + 2, y + 4), where the long one starts, so they join.
    for (int i = 0; i < 3; ++i) {
        dc.line(x, y + 2 + i, x + 3, y + 5 + i);
        dc.line(x + 2, y + 4 + i, x + 7, y - 1 + i);
    }
}

// LeftText puts the box at the right end and the title before it. The box is centred vertically: a
// size of 13 in a height of 20 starts at 3.
Rect checkBoxRect(Window w, int size) {
    Rect r = clientRect(w);
    int x = (templateStyle(w) & ButtonStyle::LeftText) ? r.right - size : 0;
    return Rect::fromSize(x, (r.height() - size) / 2, size, size);
}

void drawBox(Dc& dc, Window w, const ButtonData& d, Rect box) {
    bool enabled = isEnabled(w);
    Color inside = d.pushed || !enabled ? sys(SysColor::ButtonFace) : sys(SysColor::Window);
    if (kindOf(w) == ButtonStyle::RadioButton) {
        dc.setPen({sys(SysColor::ButtonShadow), 1, PenStyle::Solid});
        dc.setBrush({inside, BrushStyle::Solid});
        dc.ellipse(box);
        dc.setPen({sys(SysColor::ButtonDarkShadow), 1, PenStyle::Solid});
        // The null brush lets the second, inner ring be drawn without painting over the fill of
        // the first.
        dc.setBrush({0, BrushStyle::Null});
        dc.ellipse({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1});
        if (!d.checked) return;
        Color dot = enabled ? sys(SysColor::ButtonText) : sys(SysColor::GrayText);
        int cx = box.left + box.width() / 2, cy = box.top + box.height() / 2;
        // Two crossing bars, 4 x 2 and 2 x 4, form a dot four pixels across with its corners
        // missing.
        dc.fillRect({cx - 2, cy - 1, cx + 2, cy + 1}, dot);
        dc.fillRect({cx - 1, cy - 2, cx + 1, cy + 2}, dot);
        return;
    }
    drawEdge(dc, box, Edge::Sunken);
    dc.fillRect({box.left + 2, box.top + 2, box.right - 2, box.bottom - 2}, inside);
    Color mark = enabled ? sys(SysColor::ButtonText) : sys(SysColor::GrayText);
    if (d.checked) drawCheckMark(dc, box.left + 3, box.top + 3, mark);
}

void paintCheck(Dc& dc, Window w, const ButtonData& d) {
    ControlColors colors = askColors(w, true);
    Rect r = clientRect(w);
    // With a transparent background nothing is filled, so what is already behind the title stays
    // visible.
    if (!colors.transparent) dc.fillRect(r, colors.background);
    bool radio = kindOf(w) == ButtonStyle::RadioButton;
    Rect box = checkBoxRect(w, radio ? 12 : 13);
    drawBox(dc, w, d, box);
    std::string title = titleOf(w);
    Size s = titleExtent(dc, title, false);
    bool left = templateStyle(w) & ButtonStyle::LeftText;
    int x = left ? 1 : box.right + 4;
    int y = (r.height() - s.height) / 2;
    drawTitleState(dc, x, y, title, colors.text, !isEnabled(w), false);
    if (d.focus && !title.empty()) drawFocusRect(dc, {x - 1, y, x + s.width + 1, y + s.height});
}

void paintGroup(Dc& dc, Window w) {
    // The inside is left alone: the controls in the group may lie below it among the siblings,
    // and the parent's background shows through anyway.
    ControlColors colors = askColors(w, true);
    Rect r = clientRect(w);
    std::string title = titleOf(w);
    Size s = titleExtent(dc, title, false);
    // The frame starts at half the title's height, so that its top edge runs through the middle of
    // the text: for a title 14 high it begins at 7.
    int top = s.height / 2;
    drawEdge(dc, {r.left, r.top + top, r.right, r.bottom}, Edge::Etched);
    if (title.empty()) return;
    // Blanks the piece of edge behind the title. The strip starts at 6 and is 4 wider than the
    // text drawn at 8, leaving two pixels free on either side.
    dc.fillRect(Rect::fromSize(6, 0, s.width + 4, s.height), colors.background);
    drawTitleState(dc, 8, 0, title, colors.text, !isEnabled(w), false);
}

// Hands the drawing to the parent through a DrawItem message. The info struct lives on this stack
// frame, so the parent may use it only until sendMessage returns.
void paintOwnerDrawn(Dc& dc, Window w, ButtonData& d) {
    DrawItemInfo info;
    info.controlId = idOf(w);
    info.control = w;
    info.action = d.action;
    info.state = (d.pushed ? DrawState::Selected : 0u) | (d.focus ? DrawState::Focus : 0u) |
                 (isEnabled(w) ? 0u : DrawState::Disabled) | (d.checked ? DrawState::Checked : 0u);
    info.dc = &dc;
    info.rect = clientRect(w);
    Message m{.window = parentOf(w), .id = DlgMsg::DrawItem};
    m.other = w;
    m.data = &info;
    // A clean face first: a parent that draws only part of the button leaves no stale pixels.
    dc.fillRect(info.rect, sys(SysColor::ButtonFace));
    if (m.window) sendMessage(m);
}

void paint(Window w, Dc* dc) {
    ButtonData* d = dataOf(w);
    if (!d || !dc) return;
    dc->setFont(fontOf(w));
    std::uint32_t kind = kindOf(w);
    if (kind == ButtonStyle::OwnerDraw) {
        paintOwnerDrawn(*dc, w, *d);
    } else if (kind == ButtonStyle::GroupBox) {
        paintGroup(*dc, w);
    } else if (checkable(kind)) {
        paintCheck(*dc, w, *d);
    } else {
        paintPush(*dc, w, *d);
    }
    // The parent may have done anything while asked for colours or drawing.
    if (ButtonData* after = dataOf(w)) after->action = DrawAction::DrawEntire;
}

// Input

// The button was pressed and released (or clicked by key or message): an automatic check box
// flips, and the parent hears of it.
void click(Window w) {
    ButtonData* d = dataOf(w);
    if (!d) return;
    // Only the automatic kind flips itself; for a plain check box or radio button the owner has to
    // answer the click with SetCheck. The flip comes before the notice so that a parent asking for
    // the state gets the new one.
    if (kindOf(w) == ButtonStyle::AutoCheckBox) {
        d->checked = !d->checked;
        changed(w, *d, DrawAction::Select);
    }
    notifyParent(w, notifyClicked);
}

void setPushed(Window w, ButtonData& d, bool pushed) {
    // Mouse moves arrive in numbers while tracking; without this test each of them would repaint
    // the button.
    if (d.pushed == pushed) return;
    d.pushed = pushed;
    changed(w, d, DrawAction::Select);
    updateWindow(w);
}

void stopTracking(Window w, ButtonData& d) {
    // Cleared before the capture is released, so that a CaptureChanged caused by the release finds
    // no tracking and does not enter here again. The capture is released only if this button still
    // owns it.
    d.tracking = false;
    if (captureWindow() == w) releaseCapture();
    setPushed(w, d, false);
}

void buttonDown(Window w, ButtonData& d, const Message& m) {
    if (m.a != 1 || kindOf(w) == ButtonStyle::GroupBox) return;
    if (focusWindow() != w) setFocus(w);
    if (!isWindow(w) || !dataOf(w)) return; // the focus change may have destroyed it
    d.tracking = true;
    // With the capture held, moves and the release are delivered here even outside the button,
    // which lets inputMessage raise it and press it again as the pointer leaves and returns.
    setCapture(w);
    setPushed(w, d, true);
}

void buttonUp(Window w, ButtonData& d, const Message& m) {
    if (m.a != 1 || !d.tracking) return;
    // Saved because stopTracking clears it. Releasing outside the button leaves pushed false, and
    // so makes no click.
    bool wasPushed = d.pushed;
    stopTracking(w, d);
    if (wasPushed) click(w);
}

long dlgCode(Window w) {
    std::uint32_t kind = kindOf(w);
    if (kind == ButtonStyle::GroupBox) return DlgCode::Static;
    if (kind == ButtonStyle::DefPushButton) return DlgCode::Button | DlgCode::DefPushButton;
    if (kind == ButtonStyle::RadioButton) return DlgCode::Button | DlgCode::RadioButton;
    if (checkable(kind)) return DlgCode::Button;
    return DlgCode::Button | DlgCode::UndefPushButton;
}

long setDefaultLook(Window w, bool on) {
    std::uint32_t style = templateStyle(w), kind = buttonKind(style);
    if (!isPush(kind)) return 0;
    std::uint32_t want = on ? ButtonStyle::DefPushButton : ButtonStyle::PushButton;
    if (kind != want) {
        // Only the kind bits are replaced; the other style bits stay as they were.
        setTemplateStyle(w, (style & ~std::uint32_t(ButtonStyle::KindMask)) | want);
        invalidate(w);
    }
    return 1;
}

// Refuses values other than 0 and 1 and kinds without a check state. Unlike click it does not
// notify the parent, so a dialog can set its boxes without hearing a command back.
long setCheck(Window w, ButtonData& d, long value) {
    if (!checkable(kindOf(w)) || (value != 0 && value != 1)) return 0;
    if (d.checked != (value == 1)) {
        d.checked = value == 1;
        changed(w, d, DrawAction::Select);
    }
    return 1;
}

long buttonState(const ButtonData& d) {
    long state = d.checked ? long(ButtonState::Checked) : 0;
    if (d.pushed) state |= ButtonState::Pushed;
    if (d.focus) state |= ButtonState::Focus;
    return state;
}

long focusChange(Window w, ButtonData& d, bool focus) {
    d.focus = focus;
    // Losing the focus in the middle of a press abandons it: the button rises and no click
    // follows.
    if (!focus && d.tracking) stopTracking(w, d);
    changed(w, d, DrawAction::Focus);
    return 0;
}

long buttonMessage(Window w, ButtonData& d, const Message& m) {
    switch (m.id) {
    case ButtonMsg::GetCheck:
    case DlgMsg::QueryChecked:
        return d.checked ? 1 : 0;
    case ButtonMsg::SetCheck:
        return setCheck(w, d, m.a);
    case ButtonMsg::GetState:
        return buttonState(d);
    case ButtonMsg::SetState:
        // Changes the pushed look alone; no tracking starts and the parent is not told.
        setPushed(w, d, m.a != 0);
        return 1;
    case DlgMsg::Click:
        if (!isEnabled(w) || kindOf(w) == ButtonStyle::GroupBox) return 0;
        click(w);
        return 1;
    case DlgMsg::SetDefaultLook:
        return setDefaultLook(w, m.a != 0);
    case DlgMsg::GetDlgCode:
        return dlgCode(w);
    default:
        return defaultProc(m);
    }
}

long inputMessage(Window w, ButtonData& d, const Message& m) {
    switch (m.id) {
    case Msg::ButtonDown:
        buttonDown(w, d, m);
        return 0;
    case Msg::MouseMove:
        if (d.tracking) setPushed(w, d, clientRect(w).contains(m.pt));
        return 0;
    case Msg::ButtonUp:
        buttonUp(w, d, m);
        return 0;
    case Msg::CaptureChanged:
        // Something else took the mouse, so the release may never arrive here; the press ends
        // without a click.
        if (d.tracking) stopTracking(w, d);
        return 0;
    case Msg::Char:
        // The space bar clicks at once, without a pushed phase, and is ignored together with Alt
        // or Control.
        if (m.a == ' ' && !(m.mods & (Mod::Alt | Mod::Control)) &&
            kindOf(w) != ButtonStyle::GroupBox)
            click(w);
        return 0;
    case Msg::SetFocus:
        return focusChange(w, d, true);
    case Msg::KillFocus:
        return focusChange(w, d, false);
    default:
        return buttonMessage(w, d, m);
    }
}

long buttonProc(const Message& m) {
    Window w = m.window;
    long result = 0;
    if (m.id == Msg::Create) {
        remember(w);
        buttons()[w.id] = ButtonData{};
        return 0;
    }
    if (m.id == Msg::Destroy) {
        // From here on dataOf returns null for this window, so a late message falls through to
        // defaultProc.
        buttons().erase(w.id);
        forget(w);
        return 0;
    }
    if (handleCommon(m, result)) return result;
    ButtonData* d = dataOf(w);
    if (!d) return defaultProc(m);
    if (m.id == Msg::Paint) return paint(w, m.dc), 0;
    if (m.id == Msg::Enable) return invalidate(w), 0;
    return inputMessage(w, *d, m);
}

} // namespace

int registerButtonClass() {
    // The static is initialised once, so a failed registration is remembered and not tried again.
    static bool done = registerClass({ControlClass::Button, buttonProc, Cursor::Arrow, -1}) == 1;
    return done ? 1 : 0;
}

int buttonChecked(Window button) {
    return classNameOf(button) == ControlClass::Button
               ? int(sendMessage(button, ButtonMsg::GetCheck))
               : 0;
}

int setButtonChecked(Window button, bool checked) {
    return classNameOf(button) == ControlClass::Button
               ? int(sendMessage(button, ButtonMsg::SetCheck, checked ? 1 : 0))
               : 0;
}

} // namespace plat
