// Command panes shown as modeless child dialogs of the frame.
#include "zu/window/zuCommandPaneDialog.h"

#include <memory>

#include "platform/dialog/DialogTemplate.h"
#include "platform/draw/Dc.h"
#include "platform/mdi/Mdi.h"
#include "platform/window/Window.h"
#include "zu/app/zuApp.h"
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

void HLine(plat::Dc& dc, const zuPen& pen, int x1, int x2, int y) {
    dc.setPen(pen.SysPen());
    dc.line(x1, y, x2, y);
}

void VLine(plat::Dc& dc, const zuPen& pen, int x, int y1, int y2) {
    dc.setPen(pen.SysPen());
    dc.line(x, y1, x, y2);
}

} // namespace

// A tool bar stands out from the frame by a light line along its top and a dark one along its
// bottom; a status bar has lines at its top and a sunken panel 10 pixels in from its sides.
void zuPaintBarLines(plat::Dc& dc, int paneKind, int width, int height) {
    zuApp* app = CurrentApp();
    zuBarTools tools = app ? app->BarTools() : zuMakeBarTools();
    int right = width - 1, bottom = height - 1;
    if (width <= 0 || height <= 0) return;
    if (paneKind != zuPaneStatusBar) {
        HLine(dc, tools.highlightPen, 0, right, 0);
        HLine(dc, tools.greyPen, 0, right, bottom);
        return;
    }
    HLine(dc, tools.greyPen, 0, right, 0);
    HLine(dc, tools.whitePen, 0, right, 1);
    int left = 10, inner = width - 11, top = 3, low = height - 3;
    if (inner <= left || low <= top) return;
    HLine(dc, tools.shadowPen, left, inner, top);
    VLine(dc, tools.shadowPen, left, top, low);
    HLine(dc, tools.whitePen, left, inner, low);
    VLine(dc, tools.whitePen, inner, top, low);
}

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
        // The keyboard goes back to the window shown active, which the command may have
        // changed (a file opened in a new window, the window closed).
        zuApp* app = CurrentApp();
        plat::Window active = app ? plat::mdiActiveChild(app->MdiClient()) : plat::Window{};
        if (!KeepsFocus(kind) && active) plat::setFocus(active);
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
    PaintLinesOn(bar->Handle());
    return bar->Handle();
}

// The lines go over whatever the dialog itself paints, so its procedure runs first.
void zuCommandPaneDialog::PaintLinesOn(plat::Window dialog) {
    auto previous = std::make_shared<plat::WindowProc>();
    int paneKind = kind;
    *previous = plat::setWindowProc(dialog, [previous, paneKind](const plat::Message& m) {
        long r = *previous ? (*previous)(m) : plat::defaultProc(m);
        if (m.id == plat::Msg::Paint && m.dc) {
            plat::Rect c = plat::clientRect(m.window);
            zuPaintBarLines(*m.dc, paneKind, c.width(), c.height());
        }
        return r;
    });
    plat::invalidate(dialog);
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
