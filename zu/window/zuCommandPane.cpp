// Command panes, the frame's list of them with its layout, and the window bar.
#include "zu/window/zuCommandPane.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/window/Window.h"
#include "zu/app/zuApp.h"
#include "zu/window/zuCommandPaneDialog.h"
#include "zu/window/zuWindow.h"
#include "zu/window/zuWindowState.h"

namespace {

// The frame's command-bar list: every command pane that has been created.
std::vector<zuCommandPane*>& commandBars() {
    // The list holds plain pointers and owns no pane; Create adds each pane once and the
    // destructor takes it out.
    static std::vector<zuCommandPane*> list;
    return list;
}

} // namespace

// Only the pointer to the table is kept, so the table must outlive the pane. A null table gives a
// pane without items.
zuCommandPane::zuCommandPane(const CommandObject* t, int kind, std::unique_ptr<zuCommandPaneView> v)
    : zuPane(kind), table(t), view(std::move(v)) {
    if (!view) view = std::make_unique<zuCommandPaneDialog>(kind);
    // The EndOfTable row is the only stop, so a table must end with one. Rows that share an id
    // share one state entry, and the last of them wins.
    for (const CommandObject* row = table; row && row->kind != CmdKind::EndOfTable; ++row) {
        ItemState& s = state[row->id];
        s.value = row->value;
        s.sensitive = row->sensitive != 0;
        s.hidden = (row->attrs & CmdAttr::Hidden) != 0;
        s.text = row->title ? row->title : "";
    }
}

zuCommandPane::~zuCommandPane() {
    // Leaving the list first means no later layout pass can reach a pane that is gone.
    std::erase(commandBars(), this);
    if (dialog) plat::destroyWindow(dialog);
}

void zuCommandPane::Initialize(zuWindow* w, int v) {
    zuPane::Initialize(w, v);
    Create(w);
}

void zuCommandPane::Create(zuWindow* w) {
    window = w;
    zuApp* app = CurrentApp();
    if (view) view->Attach(w);
    // The dialog is made once and needs a frame. Without one the pane is still listed, and a later
    // Create call can make the dialog.
    if (view && app && app->Frame() && !dialog) {
        dialog = view->Create(app->Frame(), table);
        if (dialog) height = plat::clientRect(dialog).height();
    }
    shown = true;
    // Create may run again for the same pane; a second entry would make the layout reserve its
    // height twice.
    if (std::ranges::find(commandBars(), this) == commandBars().end())
        commandBars().push_back(this);
    zuLayoutCommandBars();
}

void zuCommandPane::Show(bool flag) {
    if (flag == shown) return;
    shown = flag;
    zuLayoutCommandBars();
}

const zuCommandPane::ItemState* zuCommandPane::Item(int id) const {
    auto it = state.find(id);
    return it == state.end() ? nullptr : &it->second;
}

bool zuCommandPane::GetPaneValue(int id, int& v) {
    auto it = state.find(id);
    if (it == state.end()) return false;
    // The view is offered the stored value and may replace it; its answer is written back, so Item
    // sees it too. An unknown id returns false and leaves v untouched.
    int shownValue = it->second.value;
    if (view && view->GetItemValue(id, shownValue)) it->second.value = shownValue;
    v = it->second.value;
    return true;
}

bool zuCommandPane::GetPaneString(int id, char* buffer, int max) {
    auto it = state.find(id);
    if (it == state.end() || !buffer || max <= 0) return false;
    std::string text = it->second.text;
    if (view && view->GetItemString(id, text)) it->second.text = text;
    // Long text is cut to leave room for the closing null: with max 8, ten bytes become seven plus
    // the null. The check above keeps max - 1 from going negative.
    size_t n = std::min(text.size(), size_t(max - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return true;
}

void zuCommandPane::SetPaneValue(int id, int v, int kind) {
    auto it = state.find(id);
    if (it == state.end()) return;
    ItemState& s = it->second;
    // Kind selects the field: 0 value, 1 sensitive, 2 checked, 3 hidden. Another kind alters no
    // stored state but is still passed to the view.
    if (kind == 0) s.value = v;
    if (kind == 1) s.sensitive = v != 0;
    if (kind == 2) s.checked = v != 0;
    if (kind == 3) s.hidden = v != 0;
    if (!view) return;
    // While the pane is disabled its controls stay grey; the item's own state waits.
    if (kind == 1)
        view->SetItemValue(id, enabled && s.sensitive ? 1 : 0, 1);
    else
        view->SetItemValue(id, v, kind);
}

void zuCommandPane::Enable(bool flag) {
    // Item sensitivity is left as stored, so enabling again restores the earlier mix: an item made
    // insensitive before or during the disabled time stays grey.
    enabled = flag;
    if (!view) return;
    for (const auto& [id, s] : state)
        view->SetItemValue(id, enabled && s.sensitive ? 1 : 0, 1);
}

void zuCommandPane::SetPaneString(int id, const char* text) {
    auto it = state.find(id);
    if (it == state.end()) return;
    it->second.text = text ? text : "";
    if (view) view->SetItemString(id, it->second.text.c_str());
}

// The active window's shown bars are stacked: status bars from the bottom, the others from the
// top; the MDI client takes what is left between them.
void zuLayoutCommandBars() {
    zuApp* app = CurrentApp();
    if (!app || !app->Frame()) return;
    zuWindow* active = zuWindowState::Get().activated[0];
    plat::Rect c = plat::clientRect(app->Frame());
    int top = 0, bottom = c.height();
    for (zuCommandPane* p : commandBars()) {
        // Bars of other windows are hidden in the same pass, so switching the active window needs
        // only another layout call.
        bool on = p->Shown() && active && p->GetPaneWindow() == active;
        if (!p->Dialog()) continue;
        plat::showWindow(p->Dialog(), on);
        if (!on) continue;
        int h = p->PaneHeight();
        // In a frame 600 high, a status bar of 20 lands at y 580; bars of 30 and 25 land at 0 and
        // 30, leaving the client 525 from y 55. List order decides which bar is outermost.
        int y = p->PaneKind() == zuPaneStatusBar ? (bottom -= h) : (top += h) - h;
        plat::moveWindow(p->Dialog(), plat::Rect::fromSize(0, y, c.width(), h));
    }
    // Bars taller than the frame together leave the client a height of zero, not a negative one.
    if (app->MdiClient())
        plat::moveWindow(app->MdiClient(),
                         plat::Rect::fromSize(0, top, c.width(), std::max(0, bottom - top)));
}

// The panes' shown flags are not touched, so the next layout brings back the active window's bars.
void zuHideAllCommandBars() {
    for (zuCommandPane* p : commandBars())
        if (p->Dialog()) plat::showWindow(p->Dialog(), false);
}

namespace {
constexpr const char* selectTip = "Select This Window";
}

// The window buttons need consecutive ids, because ButtonLabel and ButtonShown find button i by
// adding i to a base id. From the second row on, the ninth value repeats the id of the row before,
// so it has to follow when rows are inserted or reordered.
const CommandObject zuWindowBar::table[] = {
    {CmdKind::SmallButton, zuIdNextWindow, 0, "NextWin", nullptr, 0, 1, 0, 0, 0, 0, "Next Window"},
    {CmdKind::SmallButton, zuIdMaximizeRestore, 0, "Min/Max", nullptr, 0, 1, 0, zuIdNextWindow, 0,
     0, "Maximize/Unmaximize"},
    {CmdKind::SmallButton, 32051, 0, "", nullptr, 0, 1, 0, zuIdMaximizeRestore, 0, 0, selectTip},
    {CmdKind::SmallButton, 32052, 0, "", nullptr, 0, 1, 0, 32051, 0, 0, selectTip},
    {CmdKind::SmallButton, 32053, 0, "", nullptr, 0, 1, 0, 32052, 0, 0, selectTip},
    {CmdKind::SmallButton, 32054, 0, "", nullptr, 0, 1, 0, 32053, 0, 0, selectTip},
    {CmdKind::SmallButton, 32055, 0, "", nullptr, 0, 1, 0, 32054, 0, 0, selectTip},
    {CmdKind::SmallButton, 32056, 0, "", nullptr, 0, 1, 0, 32055, 0, 0, selectTip},
    {CmdKind::SmallButton, 32057, 0, "", nullptr, 0, 1, 0, 32056, 0, 0, selectTip},
    {CmdKind::SmallButton, 32058, 0, "", nullptr, 0, 1, 0, 32057, 0, 0, selectTip},
    {CmdKind::SmallLabel, zuIdMoreWindows, 0, "More on Window Menu", nullptr, CmdAttr::Hidden, 1, 0,
     32058, 0, 0, "More windows shown on Window menu."},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

zuWindowBar::zuWindowBar(std::unique_ptr<zuCommandPaneView> v)
    : zuCommandPane(table, zuPaneCommandBar, std::move(v)) {}

std::string zuWindowBar::ButtonLabel(int i) const {
    // This reads the stored text without asking the view, unlike GetPaneString. An index whose id
    // is not in the table gives an empty label.
    const ItemState* s = Item(zuIdSelectWindow1 + i);
    return s ? s->text : std::string();
}

bool zuWindowBar::ButtonShown(int i) const {
    // An index whose id is not in the table counts as not shown, so callers can probe past the
    // last button.
    const ItemState* s = Item(zuIdSelectWindow1 + i);
    return s && !s->hidden;
}

bool zuWindowBar::MoreShown() const {
    const ItemState* s = Item(zuIdMoreWindows);
    return s && !s->hidden;
}
