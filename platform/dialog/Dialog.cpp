// Making dialogs from template blocks: the dialog window, its controls, the init message, the
// modal loop with its disabled owner, and the dialog's default handling of messages.
#include "platform/dialog/DialogInternal.h"

#include "platform/window/Window.h"

#include <map>
#include <unordered_map>

namespace plat {

using dlgimpl::DialogState;

namespace dlgimpl {

namespace {

std::map<std::uint32_t, std::shared_ptr<DialogState>>& registry() {
    static std::map<std::uint32_t, std::shared_ptr<DialogState>> r;
    return r;
}

std::unordered_map<std::uint32_t, std::uint32_t>& controlStyles() {
    static std::unordered_map<std::uint32_t, std::uint32_t> s;
    return s;
}

} // namespace

std::shared_ptr<DialogState> stateOf(Window w) {
    auto it = registry().find(w.id);
    return it == registry().end() ? nullptr : it->second;
}

void sendCommand(Window dialog, int id) {
    Message m{.window = dialog, .id = Msg::Command, .a = id, .b = notifyClicked};
    m.other = dialogItem(dialog, id);
    sendMessage(m);
}

namespace {

// Close (the close box, the window manager) asks the dialog to cancel; the dialog goes only
// when its procedure ends it.
long defaultHandling(DialogState& st, const Message& m) {
    switch (m.id) {
    case Msg::Close:
        sendCommand(st.window, DlgId::Cancel);
        return 0;
    case Msg::NcPaint:
        paintFrame(st, m);
        return 0;
    case Msg::Activate:
        invalidateFrame(st.window);
        return defaultProc(m);
    case Msg::SetFocus:
        // The dialog itself never keeps the focus: it hands it to its first tab stop.
        if (Window first = nextTabItem(st.window, {}, false)) focusDialogItem(st.window, first);
        return 0;
    case DlgMsg::ColorStatic:
    case DlgMsg::ColorButton:
        return 0;
    default:
        if (frameMouse(st, m)) return 0;
        return defaultProc(m);
    }
}

void forget(Window dialog) {
    for (Window c : childrenOf(dialog))
        controlStyles().erase(c.id);
    registry().erase(dialog.id);
}

long dialogWindowProc(const Message& m) {
    std::shared_ptr<DialogState> st = stateOf(m.window);
    if (!st) return defaultProc(m);
    long handled = 0;
    if (st->proc && m.id != DlgMsg::InitDialog) handled = st->proc(m);
    if (m.id == Msg::Destroy) {
        // A modal dialog destroyed from outside ends its loop as a dialog that could not run.
        if (st->modal && !st->ended) {
            st->ended = true;
            st->result = -1;
            if (st->loopRunning) endModalLoop(st->loop, -1);
        }
        forget(m.window);
        return 0;
    }
    if (handled != 0) return handled;
    return defaultHandling(*st, m);
}

} // namespace

} // namespace dlgimpl

using namespace dlgimpl;

namespace {

bool ensureClass() {
    static bool done = false;
    if (done) return true;
    WindowClass cls;
    cls.name = dialogClassName;
    cls.proc = dlgimpl::dialogWindowProc;
    cls.background = long(sysColor(SysColor::ButtonFace));
    done = registerClass(cls) == 1;
    return done;
}

// Every dialog's keys pass through its keyboard navigation before they are dispatched.
void ensureFilter() {
    static bool done = false;
    if (done) return;
    done = true;
    addMessageFilter([](const Message& m) {
        if (m.id != Msg::KeyDown && m.id != Msg::Char) return false;
        Window d = dialogOf(m.window);
        return d && isDialogMessage(d, m);
    });
}

unsigned platStyleOf(std::uint32_t style) {
    unsigned s = 0;
    if (style & WinStyle::Disabled) s |= Style::Disabled;
    return s;
}

// Where a top-level dialog stands: its template position from the owner's client area, or
// centred over the owner when asked.
Rect placeTopLevel(const DialogHeader& h, const DialogUnits& u, Window owner, Size outer) {
    Point origin = owner ? clientToScreen(owner, {0, 0}) : Point{};
    Rect r = Rect::fromSize(origin.x + unitsToPixelsX(u, h.x), origin.y + unitsToPixelsY(u, h.y),
                            outer.width, outer.height);
    if ((h.style & DlgStyle::CenterOnOwner) && owner) {
        Rect o = windowRect(owner);
        r = Rect::fromSize(o.left + (o.width() - outer.width) / 2,
                           o.top + (o.height() - outer.height) / 2, outer.width, outer.height);
    }
    return r;
}

FrameSize frameFor(std::uint32_t style) {
    return dialogsDrawOwnFrames() ? frameSizeOf(style) : FrameSize{};
}

Window makeWindow(const DialogHeader& h, const DialogUnits& u, Window parent) {
    int cw = unitsToPixelsX(u, h.cx), ch = unitsToPixelsY(u, h.cy);
    CreateParams p;
    p.className = dialogClassName;
    p.title = h.title;
    p.style = platStyleOf(h.style);
    if (h.style & WinStyle::Child) {
        if (!parent) return {};
        p.parent = parent;
        p.rect = Rect::fromSize(unitsToPixelsX(u, h.x), unitsToPixelsY(u, h.y), cw, ch);
        return createWindow(p);
    }
    Window owner = parent ? topLevelOf(parent) : Window{};
    FrameSize f = frameFor(h.style);
    Size outer{cw + 2 * f.border, ch + 2 * f.border + f.caption};
    p.style |= Style::Dialog;
    p.owner = owner;
    p.rect = placeTopLevel(h, u, owner, outer);
    Window w = createWindow(p);
    if (w) setFrameInsets(w, f.border, f.border + f.caption, f.border, f.border);
    return w;
}

// The controls' message that gives them a font (data = the FontSpec*, a = 1 to repaint).
constexpr std::uint32_t controlSetFont = Msg::Platform + 0x40;

// Controls draw in the dialog's font; they start with the standard one, so only another font
// needs telling.
bool makeControls(Window dlg, const ParsedTemplate& t, const DialogUnits& u) {
    bool ownFont = (t.header.style & DlgStyle::SetFont) &&
                   (t.header.pointSize != 8 || t.header.face != "Helv");
    FontSpec font;
    font.face = t.header.face;
    font.size = t.header.pointSize;
    for (const DialogItem& it : t.items) {
        Rect px = unitsToPixels(u, Rect::fromSize(it.x, it.y, it.cx, it.cy));
        Window c = createControl(dlg, it, px);
        if (!c) return false;
        if (ownFont) {
            Message m{.window = c, .id = controlSetFont};
            m.data = &font;
            sendMessage(m);
        }
    }
    return true;
}

// The first push button that looks like the default one becomes the default id.
void findDefault(DialogState& st) {
    if (st.defId) return;
    for (Window c : controlsOf(st.window))
        if (dlgCodeOf(c) & DlgCode::DefPushButton) {
            st.defId = idOf(c);
            return;
        }
}

// Builds the window and its controls and sends InitDialog; the state of the new dialog, or null
// when the block or a control was refused.
std::shared_ptr<DialogState> makeDialog(std::span<const std::uint8_t> block, Window parent,
                                        DialogProc proc, void* param, bool modal) {
    ParsedTemplate t;
    if (!ensureClass() || !parseDialogTemplate(block, t)) return nullptr;
    if (parent && !isWindow(parent)) return nullptr;
    // A modal dialog is always a window of its own: its owner is disabled while it runs.
    if (modal) t.header.style &= ~std::uint32_t(WinStyle::Child);
    ensureFilter();
    DialogUnits u = dialogUnitsOf(t.header);
    Window w = makeWindow(t.header, u, parent);
    if (!w) return nullptr;
    auto st = std::make_shared<DialogState>();
    st->window = w;
    st->proc = std::move(proc);
    st->param = param;
    st->units = u;
    st->style = t.header.style;
    st->frame = frameFor(t.header.style);
    st->modal = modal;
    registry()[w.id] = st;
    if (!makeControls(w, t, u)) {
        destroyWindow(w);
        return nullptr;
    }
    findDefault(*st);
    return st;
}

// The init message, then the dialog is shown and the focus goes where InitDialog said.
void initAndShow(DialogState& st, bool show) {
    Window first = nextTabItem(st.window, {}, false);
    Message init{.window = st.window, .id = DlgMsg::InitDialog, .other = first};
    init.data = st.param;
    long giveFocus = st.proc ? st.proc(init) : 1;
    if (!isWindow(st.window) || st.ended) return;
    if (show) showWindow(st.window, true);
    if (!isWindow(st.window) || st.ended) return;
    if (!(st.style & WinStyle::Child) && show) setActiveWindow(st.window);
    // Activation may already have handed the focus to the first tab stop.
    if (giveFocus != 0 && first && isShown(st.window) && focusWindow() != first)
        focusDialogItem(st.window, first);
}

} // namespace

int dialogBox(std::span<const std::uint8_t> block, Window owner, DialogProc proc, void* param) {
    if (owner && !isWindow(owner)) return -1;
    Window ownerTop = owner ? topLevelOf(owner) : Window{};
    auto st = makeDialog(block, ownerTop, std::move(proc), param, true);
    if (!st) return -1;
    bool reenable = ownerTop && isEnabled(ownerTop);
    if (reenable) enableWindow(ownerTop, false);
    st->loop.window = st->window;
    initAndShow(*st, true);
    if (!st->ended && isWindow(st->window)) {
        st->loopRunning = true;
        if (!runModalLoop(st->loop) && !st->ended) st->result = -1;
        st->loopRunning = false;
    } else if (!st->ended) {
        st->result = -1;
    }
    // The owner comes back before the dialog goes, so that it is the window activated next.
    if (reenable && isWindow(ownerTop)) enableWindow(ownerTop, true);
    destroyWindow(st->window);
    if (reenable && isWindow(ownerTop)) setActiveWindow(ownerTop);
    return st->result;
}

Window createDialog(std::span<const std::uint8_t> block, Window parent, DialogProc proc,
                    void* param) {
    auto st = makeDialog(block, parent, std::move(proc), param, false);
    if (!st) return {};
    initAndShow(*st, (st->style & WinStyle::Visible) != 0);
    return isWindow(st->window) ? st->window : Window{};
}

int endDialog(Window dialog, int result) {
    auto st = stateOf(dialog);
    if (!st) return 0;
    if (st->ended) return 1;
    st->ended = true;
    st->result = result;
    if (st->modal) {
        showWindow(dialog, false);
        if (st->loopRunning) endModalLoop(st->loop, result);
    } else {
        destroyWindow(dialog);
    }
    return 1;
}

bool isDialog(Window w) {
    return stateOf(w) != nullptr;
}

Window dialogOf(Window w) {
    for (; w; w = parentOf(w))
        if (isDialog(w)) return w;
    return {};
}

void* dialogParam(Window dialog) {
    auto st = stateOf(dialog);
    return st ? st->param : nullptr;
}

DialogUnits dialogUnits(Window dialog) {
    auto st = stateOf(dialog);
    return st ? st->units : dialogUnitsOf(DialogHeader{});
}

int mapDialogRect(Window dialog, Rect& r) {
    auto st = stateOf(dialog);
    if (!st) return 0;
    r = unitsToPixels(st->units, r);
    return 1;
}

Window dialogItem(Window dialog, int id) {
    return isWindow(dialog) ? childById(dialog, id) : Window{};
}

int setDialogItemText(Window dialog, int id, std::string_view text) {
    Window c = dialogItem(dialog, id);
    if (!c || !setTitle(c, text)) return 0;
    // The title alone does not repaint; an edit takes it as its text when it paints.
    invalidate(c);
    return 1;
}

std::string dialogItemText(Window dialog, int id) {
    Window c = dialogItem(dialog, id);
    return c ? titleOf(c) : std::string();
}

Window createControl(Window parent, const DialogItem& item, Rect pixels) {
    ControlCreateInfo info{item.style, item.exStyle, item.data};
    CreateParams p;
    p.className = item.className;
    p.title = item.title;
    p.style = platStyleOf(item.style);
    p.rect = pixels;
    p.parent = parent;
    p.id = item.id;
    p.userData = &info;
    if (item.style & WinStyle::Visible) p.style |= Style::Visible;
    Window w = createWindow(p);
    if (!w) return {};
    // The record lives only for the call; a control that kept the pointer must not find it.
    if (userDataOf(w) == &info) setUserData(w, nullptr);
    controlStyles()[w.id] = item.style;
    return w;
}

std::uint32_t controlStyleOf(Window control) {
    auto it = controlStyles().find(control.id);
    return it == controlStyles().end() ? 0 : it->second;
}

int setControlStyle(Window control, std::uint32_t style) {
    if (!isWindow(control)) return 0;
    controlStyles()[control.id] = style;
    return 1;
}

ControlColors defaultControlColors(Window control) {
    ControlColors c;
    c.control = control;
    c.text = sysColor(SysColor::ButtonText);
    c.background = sysColor(SysColor::ButtonFace);
    return c;
}

ControlColors controlColorsFor(Window control, bool button) {
    ControlColors c = defaultControlColors(control);
    Window parent = parentOf(control);
    if (!parent) return c;
    Message m{.window = parent, .id = button ? DlgMsg::ColorButton : DlgMsg::ColorStatic};
    m.other = control;
    m.data = &c;
    sendMessage(m);
    c.control = control;
    return c;
}

} // namespace plat
