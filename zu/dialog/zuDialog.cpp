// Dialogs built from command tables: their template, the dialog procedure and the modal stack.
#include "zu/dialog/zuDialog.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Edit.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/app/zuApp.h"
#include "zu/dialog/zuCmdKinds.h"

using namespace CmdAttr;

namespace {

// Header picks between these two by the modal flag; they differ only in the 0x80 bit, which the
// modal style has set.
constexpr std::uint32_t modalStyle = 0x90C000C0;
constexpr std::uint32_t modelessStyle = 0x90C00040;

bool TakesFocus(const zuCmd* c) {
    return (c->Attrs() & DefaultButton) || c->Kind() == CmdKind::TextIn;
}

// InitItems disables these kinds whatever the sensitive bit of their table row says.
bool NeverTakesInput(const zuCmd* c) {
    int k = c->Kind();
    return k == CmdKind::Frame || k == CmdKind::ToggleFrame || k == CmdKind::Icon;
}

// Items whose control reports clicks.
bool Clickable(const zuCmd* c) {
    switch (c->Kind()) {
    case CmdKind::Button:
    case CmdKind::SmallButton:
    case CmdKind::ToggleButton:
    case CmdKind::IconButton:
    case CmdKind::ToggleIconButton:
    case CmdKind::ColorButton:
    case CmdKind::CheckBox:
    case CmdKind::RadioButton:
        return true;
    default:
        return false;
    }
}

// The messages that ask an item to draw or measure itself.
bool IsDrawing(std::uint32_t id) {
    return id == plat::DlgMsg::DrawItem || id == plat::DlgMsg::MeasureItem ||
           id == plat::DlgMsg::ColorStatic;
}

} // namespace

// A frame whose handle no longer names a living window counts as no frame at all. The fallback may
// itself be empty, so callers test the result before using it.
plat::Window zuMainWindow(plat::Window fallback) {
    zuApp* app = CurrentApp();
    plat::Window frame = app ? app->Frame() : plat::Window{};
    return frame && plat::isWindow(frame) ? frame : fallback;
}

void zuFatalError(const char* text) {
    plat::messageBox({}, text ? text : "", "Zu", plat::MsgBox::IconWarning);
    plat::postQuit(99);
}

// Any non-zero modal is stored as 1 and a null title as an empty string. Header reads both
// members, so the template can only be started in the body, after they are set.
zuDialog::zuDialog(plat::Window parent, int modal, const char* title)
    : zuCmdParent(DialogLayout), modal(modal ? 1 : 0), parent(parent), title(title ? title : "") {
    ResetItems(Header());
}

// This runs zuDialog's own Close, not an override: by now the derived part is gone, so a derived
// class has to do its extra closing work in its own destructor.
zuDialog::~zuDialog() {
    if (shown) zuDialog::Close();
}

plat::DialogHeader zuDialog::Header() const {
    plat::DialogHeader h;
    h.style = modal ? modalStyle : modelessStyle;
    h.x = 10;
    h.y = 25;
    // The 1 by 1 size is a placeholder until AddItems or Show sets the real one from the extents
    // of the items.
    h.cx = h.cy = 1;
    h.title = title;
    return h;
}

void zuDialog::ClearItems() {
    ResetItems(Header());
    // Both pointers refer to items of the old template, so they are dropped together with it.
    defaultItem = firstTextIn = nullptr;
    built = false;
}

void zuDialog::AddItems(const CommandObject* table) {
    // One table per template: a second call does nothing until ClearItems resets built, and a
    // shown dialog takes no new items.
    if (built || shown) return;
    built = true;
    // The table must end with an EndOfTable row, since nothing else stops the walk; a null table
    // simply adds no items.
    for (const CommandObject* row = table; row && row->kind != CmdKind::EndOfTable; ++row)
        AdoptItem(row, CreateItem(row));
    // A margin of 2 is left at the right and at the bottom: extents of 120 and 60 give a size of
    // 122 by 62.
    tmpl->setSize(extentRight + 2, extentBottom + 2);
}

// The first text field is kept, but the last default button wins: with two rows marked
// DefaultButton, defaultItem ends up as the second.
void zuDialog::AdoptItem(const CommandObject* row, zuCmd* item) {
    if (!row || !item) return;
    AddItem(item);
    if (!firstTextIn && item->Kind() == CmdKind::TextIn) firstTextIn = item;
    if (row->attrs & DefaultButton) defaultItem = item;
}

// Values go back before Close, while the window of a modeless dialog still exists. They are the
// ones Show had each item remember.
void zuDialog::Cancel() {
    for (zuCmd* c : Items())
        c->RestoreValue();
    Close();
}

// Only a modeless window is destroyed here; for a modal dialog, Show drops the handle once
// dialogBox returns. Clearing shown first makes Procedure ignore draw and measure requests that
// arrive during the teardown, and emptying the handles makes a repeated call harmless.
void zuDialog::Close() {
    shown = false;
    if (tooltip) plat::destroyWindow(tooltip);
    tooltip = {};
    if (!modal && handle) plat::destroyWindow(handle);
    if (!modal) handle = {};
}

void zuDialog::SetTitle(const char* text) {
    title = text ? text : "";
    if (handle) plat::setTitle(handle, title);
}

void zuDialog::HandleCommand(int id, int, int) {
    if (id == zuIdCancel) {
        Cancel();
    } else if (id == zuIdOk1 || id == zuIdOk) {
        Close();
    }
}

void zuDialog::Shown() {}

void zuDialog::OnItem(int id, int value, int kind) {
    HandleCommand(id, value, kind);
}

int zuDialog::Show(const char* message) {
    if (shown) return 0;
    // Items added without AddItems leave built false, so the template has not been given its size
    // yet.
    if (!built) tmpl->setSize(extentRight + 2, extentBottom + 2);
    if (message && *message) {
        for (zuCmd* c : Items())
            if (c->Attrs() & MainMessage) c->SetItemString(message);
    }
    // Taken after the message is in place and before the window exists; Cancel restores exactly
    // this state.
    for (zuCmd* c : Items())
        c->RememberValue();
    plat::registerControlClasses();
    // Set before the window is created because dialogBox runs the whole dialog inside the call,
    // and Procedure answers draw and measure requests only while shown is true.
    shown = true;
    auto proc = [this](const plat::Message& m) { return Procedure(m); };
    if (modal) {
        int r = plat::dialogBox(tmpl->bytes(), parent, proc, this);
        shown = false;
        handle = {};
        // The result tells only whether the dialog ran, not which item closed it: -1 is failure,
        // anything else counts as success.
        return r == -1 ? 0 : 1;
    }
    handle = plat::createDialog(tmpl->bytes(), parent, proc, this);
    if (!handle) shown = false;
    return handle ? 1 : 0;
}

// Each output pointer may be null, and without a window none is written. With the client origin at
// 300 and the dialog's left edge at 340, x becomes 40.
int zuDialog::GetPosition(int* x, int* y, int* w, int* h) const {
    if (!handle) return 0;
    plat::Rect r = plat::windowRect(handle);
    plat::Window origin = zuMainWindow(parent);
    plat::Point o = origin ? plat::clientToScreen(origin, {0, 0}) : plat::Point{0, 0};
    if (x) *x = r.left - o.x;
    if (y) *y = r.top - o.y;
    if (w) *w = r.width();
    if (h) *h = r.height();
    return 1;
}

// The inverse of GetPosition: it uses the same origin and keeps the size, so x = 40 over an origin
// at 300 puts the left edge back at 340.
int zuDialog::SetPosition(int x, int y) {
    if (!handle) return 0;
    plat::Rect r = plat::windowRect(handle);
    plat::Window origin = zuMainWindow(parent);
    plat::Point o = origin ? plat::clientToScreen(origin, {0, 0}) : plat::Point{0, 0};
    return plat::moveWindow(handle, plat::Rect::fromSize(o.x + x, o.y + y, r.width(), r.height()));
}

void zuDialog::CentreOverMainWindow() {
    plat::Window main = zuMainWindow(parent);
    if (!handle || !main) return;
    plat::Rect d = plat::windowRect(handle), m = plat::windowRect(main);
    // For a main window at left 100 and 800 wide, a dialog 300 wide goes to 100 + 250 = 350, while
    // one 900 wide starts at 100.
    int x = d.width() < m.width() ? m.left + (m.width() - d.width()) / 2 : m.left;
    int y = d.height() < m.height() ? m.top + (m.height() - d.height()) / 2 : m.top;
    plat::moveWindow(handle, plat::Rect::fromSize(x, y, d.width(), d.height()));
    // Read back from the window rather than taken from the computed values, because
    // FollowMainWindow compares for exact equality.
    centredAt = plat::windowRect(handle);
}

// A dialog moved by even one pixel since it was centred no longer matches and stays put; one never
// centred has an empty centredAt and is left alone too.
void zuDialog::FollowMainWindow() {
    if (handle && !centredAt.empty() && plat::windowRect(handle) == centredAt)
        CentreOverMainWindow();
}

long zuDialog::Procedure(const plat::Message& m) {
    // While a modal dialog runs, every other dialog is inert, but it still draws itself: a
    // status bar written to just before a dialog opened would otherwise lose its boxes.
    zuModalDialog* cur = zuModalDialog::Current();
    // InitDialog is let through as well, so a dialog created while a modal one is current still
    // gets its handle and its controls.
    if (cur && cur != this && m.id != plat::DlgMsg::InitDialog && !IsDrawing(m.id)) return 0;
    switch (m.id) {
    case plat::DlgMsg::InitDialog:
        return InitDialog(m.window);
    case plat::Msg::Command:
        return Command(m);
    case plat::DlgMsg::HScroll:
    case plat::DlgMsg::VScroll: {
        zuCmd* c = FindControl(plat::idOf(m.other));
        // The end of a scroll is not passed on to the item, yet it is reported as handled when the
        // item exists.
        if (c && m.a != plat::ScrollCode::EndScroll) c->OnNotify(int(m.a), int(m.b));
        return c ? 1 : 0;
    }
    case plat::DlgMsg::DrawItem: {
        auto* info = static_cast<plat::DrawItemInfo*>(m.data);
        zuCmd* c = shown && info ? FindControl(info->controlId) : nullptr;
        return c ? c->DrawItem(info->controlId, info) : 0;
    }
    case plat::DlgMsg::MeasureItem: {
        auto* info = static_cast<plat::MeasureItemInfo*>(m.data);
        zuCmd* c = shown && info ? FindControl(info->controlId) : nullptr;
        return c ? c->MeasureItem(info->controlId, info) : 0;
    }
    case plat::DlgMsg::ColorStatic: {
        auto* colors = static_cast<plat::ControlColors*>(m.data);
        auto* label = colors
                          ? dynamic_cast<zuColorLabelCmd*>(FindControl(plat::idOf(colors->control)))
                          : nullptr;
        // Any other static control, or an id without an item, ends up null through the cast and
        // keeps its usual colours.
        if (!label) return 0;
        colors->text = label->Color();
        colors->background = plat::sysColor(plat::SysColor::ButtonFace);
        return 1;
    }
    case plat::Msg::Destroy:
        if (m.window == handle) handle = {};
        return 0;
    default:
        return 0;
    }
}

long zuDialog::InitDialog(plat::Window w) {
    // The handle has to be stored first: InitItems, the tooltip and the centring below all work
    // through it.
    handle = w;
    plat::setTitle(w, title);
    InitItems();
    // Only a real Button becomes the window's default id; an item of another kind marked
    // DefaultButton can still take the focus below.
    if (defaultItem && defaultItem->Kind() == CmdKind::Button)
        plat::setDefaultId(w, defaultItem->Id());
    // The first row in table order that is a default button or a text field takes the focus.
    bool focused = false;
    for (zuCmd* c : Items()) {
        if (!TakesFocus(c) || !c->ItemWindow(c->Id())) continue;
        plat::focusDialogItem(w, c->ItemWindow(c->Id()));
        focused = true;
        break;
    }
    // A modal dialog stands where the user looks: over the middle of the frame.
    centredAt = {};
    if (modal) CentreOverMainWindow();
    Shown();
    // 0 says the focus has been placed here; 1 leaves the choice to the platform.
    return focused ? 0 : 1;
}

void zuDialog::InitItems() {
    // Two passes, because setting a closed ToggleFrame affects other items: all controls are set
    // up before any of them is hidden that way.
    for (zuCmd* c = items; c; c = c->next) {
        c->InitControl();
        plat::Window cw = c->ItemWindow(c->Id());
        if (!cw) continue;
        if (!(c->Row().sensitive & 1) || NeverTakesInput(c)) plat::enableWindow(cw, false);
        if (c->Attrs() & Hidden) plat::showWindow(cw, false);
        AddTip(c);
    }
    // A closed tab page hides what it holds.
    for (zuCmd* c = items; c; c = c->next)
        if (c->Kind() == CmdKind::ToggleFrame && !c->Value()) c->SetItemValue(0, zuHow::Value);
}

void zuDialog::AddTip(zuCmd* item) {
    const char* tip = item->Row().tip;
    if (!tip || !*tip) return;
    // One tooltip window serves all items; it is created at the first non-empty tip and destroyed
    // by Close.
    if (!tooltip) {
        plat::ControlCreateInfo info{plat::TooltipStyle::AlwaysTip, 0, {}};
        plat::CreateParams p;
        p.className = plat::ControlClass::Tooltip;
        p.style = plat::Style::Popup;
        p.rect = plat::Rect::fromSize(0, 0, 10, 10);
        p.owner = handle;
        p.userData = &info;
        tooltip = plat::createWindow(p);
        // The user data pointed at info, a local that ends with this block, so the pointer must
        // not stay in the window.
        if (tooltip) plat::setUserData(tooltip, nullptr);
    }
    if (tooltip) plat::addTool(tooltip, item->ItemWindow(item->Id()), tip);
}

long zuDialog::Command(const plat::Message& m) {
    long code = m.b;
    if (code == plat::EditNotify::SetFocus || code == plat::EditNotify::Update ||
        code == plat::EditNotify::MaxText || code == plat::EditNotify::HScroll)
        return 0;
    zuCmd* c = FindControl(int(m.a));
    // Esc and the close box arrive as a click of id 2; an item with that id that cannot be
    // clicked (a text field, a list) must not swallow them.
    bool escape = m.a == plat::DlgId::Cancel && code == plat::notifyClicked && !(c && Clickable(c));
    // A Button with id 2 is clickable, so it gets its own click here; a text field with id 2, or
    // no item at all, falls through to the Cancel handling.
    if (c && !escape) {
        c->OnNotify(int(code), 0);
        return 1;
    }
    // Esc and the close box reach the Cancel item when the table has one.
    if (escape) {
        if (zuCmd* cancel = FindItem(zuIdCancel)) {
            cancel->OnNotify(plat::notifyClicked, 0);
            return 1;
        }
        // A modeless dialog window without one (a palette of buttons) is put away, as its
        // close box promises; a modal one keeps its own way out, and a tool or status bar,
        // which is a pane of its window, stays.
        if (!modal && plat::topLevelOf(handle) == handle) {
            Cancel();
            return 1;
        }
    }
    return 0;
}
