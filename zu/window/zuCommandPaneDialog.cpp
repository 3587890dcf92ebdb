// Command panes shown as modeless child dialogs of the frame.
#include "zu/window/zuCommandPaneDialog.h"

#include "platform/dialog/DialogTemplate.h"
#include "platform/window/Window.h"
#include "zu/dialog/zuDialog.h"
#include "zu/window/zuWindow.h"

namespace {

// A bar is a visible child of the frame without a caption; the frame places it.
plat::DialogHeader BarHeader() {
    plat::DialogHeader h;
    h.style = plat::WinStyle::Child | plat::WinStyle::Visible | plat::DlgStyle::SetFont;
    h.cx = h.cy = 1;
    return h;
}

// Text fields, lists and combo boxes keep the focus after a command; everything else gives it
// back to the window, so typing goes on where it was.
bool KeepsFocus(int kind) {
    return kind == CmdKind::TextIn || kind == CmdKind::List || kind == CmdKind::ComboBox ||
           kind == CmdKind::Spinner;
}

// The pane's value kinds (0 value, 1 sensitive, 2 check mark, 3 hidden) as the items' own.
int HowOf(int kind) {
    switch (kind) {
    case 0:
        return zuHow::Value;
    case 1:
        return zuHow::Enabled;
    case 2:
        return zuHow::CheckState;
    default:
        return zuHow::Hidden;
    }
}

} // namespace

// The dialog behind the pane: laid out as a tool bar or status bar, its commands going to the
// window that owns the pane.
class zuCommandPaneDialog::Bar : public zuDialog {
public:
    Bar(plat::Window frame, int paneKind, zuWindow*& target)
        : zuDialog(frame, 0, ""), target(target) {
        layoutMode = paneKind == zuPaneStatusBar ? StatusBarLayout : ToolBarLayout;
        ownerType = paneKind == zuPaneStatusBar ? StatusBarOwner : ToolBarOwner;
        ResetItems(BarHeader());
    }
    void HandleCommand(int id, int value, int kind) override {
        zuWindow* w = target;
        if (!w) return;
        w->DispatchCommand(id, value, kind);
        if (!KeepsFocus(kind) && w->Handle()) plat::setFocus(w->Handle());
    }

private:
    zuWindow*& target;
};

zuCommandPaneDialog::zuCommandPaneDialog(int k) : kind(k) {}

zuCommandPaneDialog::~zuCommandPaneDialog() = default;

void zuCommandPaneDialog::Attach(zuWindow* window) {
    target = window;
}

plat::Window zuCommandPaneDialog::Create(plat::Window frame, const CommandObject* table) {
    if (bar || !frame) return bar ? bar->Handle() : plat::Window{};
    bar = std::make_unique<Bar>(frame, kind, target);
    bar->AddItems(table);
    if (!bar->Show(nullptr)) {
        bar.reset();
        return {};
    }
    return bar->Handle();
}

const zuCmdParent* zuCommandPaneDialog::Owner() const {
    return bar.get();
}

void zuCommandPaneDialog::SetItemValue(int id, int value, int k) {
    if (bar && bar->FindItem(id)) bar->SetValue(id, value, HowOf(k));
}

void zuCommandPaneDialog::SetItemString(int id, const char* text) {
    if (bar && bar->FindItem(id)) bar->SetString(id, text ? text : "");
}

bool zuCommandPaneDialog::GetItemValue(int id, int& value) {
    zuCmd* item = bar ? bar->FindItem(id) : nullptr;
    if (!item || !item->HasValue()) return false;
    value = bar->GetValue(id);
    return true;
}

// Only a text field holds text the user may have changed; other items show what was set.
bool zuCommandPaneDialog::GetItemString(int id, std::string& text) {
    zuCmd* item = bar ? bar->FindItem(id) : nullptr;
    if (!item || item->Kind() != CmdKind::TextIn) return false;
    text = bar->GetTextString(id);
    return true;
}
