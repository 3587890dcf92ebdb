// Windows: construction, the frame child and its procedure, panes, values and commands.
#include "zu/window/zuWindow.h"

#include <algorithm>
#include <cstring>

#include "platform/mdi/Mdi.h"
#include "platform/menu/MenuBar.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/app/zuApp.h"
#include "zu/tables/CommandObject.h"
#include "zu/window/zuCommandPane.h"
#include "zu/window/zuMenuPane.h"
#include "zu/window/zuWindowState.h"

// Keeps the application's windows in shared lists and ties each one to an MDI child of the frame,
// its panes and its commands. A window enters the list when constructed, then gets its child and,
// if wanted, its window bar; it may also exist without a child, so most work on the screen first
// tests the handle. Values and texts are written to every pane but read from the first that knows
// the id. Commands for switching or maximizing windows are handled here and the rest go to the
// application. Command windows are also kept in a second list, whose emptying triggers the
// last-window work.
zuWindowState& zuWindowState::Get() {
    static zuWindowState state;
    return state;
}

zuWindow::zuWindow(const char* title, int w, int h, int k) : zuBaseWindow(title), kind(k) {
    zuApp* app = CurrentApp();
    // A size of zero or less asks for the application's default, or 400 by 300 when there is no
    // application.
    width = w > 0 ? w : (app ? app->DefaultWindowWidth() : 400);
    height = h > 0 ? h : (app ? app->DefaultWindowHeight() : 300);
    auto& all = zuWindowState::Get().all;
    all.insert(all.begin(), this);
    CreateFrameChild();
    if (app && app->WindowBar()) {
        windowBar = new zuWindowBar();
        // AddPane takes ownership; windowBar is just a second pointer to the same pane.
        AddPane(windowBar);
    }
}

zuWindow::~zuWindow() {
    if (handle) {
        // The user data is cleared first, so messages sent while the child is destroyed cannot
        // find this object through it.
        plat::setUserData(handle, nullptr);
        plat::mdiDestroyChild(handle);
        handle = {};
    }
    Unlink();
    if (zuApp* app = CurrentApp()) {
        app->RemoveFromRegistry(this);
        std::erase(app->closed, this);
    }
    // The panes go while the window's other members still exist, since each pane holds a pointer
    // back to its window.
    panes.clear();
}

void zuWindow::Unlink() {
    zuWindowState& st = zuWindowState::Get();
    std::erase(st.all, this);
    std::erase(st.band, this);
    // Entries here are set to null, not erased, so the others keep their positions.
    for (zuWindow*& w : st.activated)
        if (w == this) w = nullptr;
    activationClick = false;
    dropLeftRelease = false;
}

void zuWindow::CreateFrameChild() {
    zuApp* app = CurrentApp();
    if (!app || !app->MdiClient() || handle) return;
    if (app->SingleWindowMode()) {
        // In single-window mode just one window has a child at a time; a later one stays listed
        // but without a handle.
        for (zuWindow* w : zuWindowState::Get().all)
            if (w != this && w->handle) return;
    }
    // The frame shows the new window with its panes and text, which the application adds
    // next, processing events in between; until the loop waits for input again it is not
    // shown half made (without its tool bar, say).
    plat::holdPresentsUntilIdle(app->Frame());
    // The child's outer size is the wanted inner size plus its edges: with a border of 4 and a
    // caption of 20, 400 by 300 becomes 408 by 328.
    const plat::MdiMetrics& mm = plat::mdiMetrics();
    plat::MdiChildParams p{
        .className = "MdiWindowClass",
        .title = name,
        .rect =
            plat::Rect::fromSize(0, 0, width + 2 * mm.border, height + 2 * mm.border + mm.caption),
        .defaultPosition = true,
        .maximized = app->SingleWindowMode(),
        .userData = this,
    };
    handle = plat::mdiCreateChild(app->MdiClient(), p);
    if (!handle) return;
    plat::setUserData(handle, this);
    ++zuWindowState::Get().children;
    plat::setWindowCursor(handle, plat::Cursor::Arrow);
    plat::setFocus(handle);
    created = true;
}

void zuWindow::KeyIn(unsigned key, int shift) {
    if (zuApp* app = CurrentApp()) app->AppKeyIn(this, key, shift);
}

void zuWindow::MenuCommand(int id) {
    DispatchCommand(id, id, zuKindMenu);
}

int zuWindow::DispatchCommand(int id, int value, int k) {
    zuApp* app = CurrentApp();
    if (!app) return -1;
    // Sixteen consecutive ids pick a window by its present place in the list: zuIdSelectWindow1 +
    // 2 raises all[2]. An id past the end raises nothing, yet still counts as handled.
    if (id >= zuIdSelectWindow1 && id <= zuIdSelectWindow1 + 15) {
        std::vector<zuWindow*> all = AllWindows();
        size_t i = size_t(id - zuIdSelectWindow1);
        if (app->WindowBar() && !app->Closing() && i < all.size()) all[i]->Raise();
        return 1;
    }
    if (id == zuIdMaximizeRestore) {
        if (!handle) return 0;
        // The choice follows this child's real state, while the shared flag records the new mode
        // for Raise and ShowWindow to apply to other windows.
        bool maxed = plat::mdiShowState(handle) == plat::MdiShow::Maximized;
        zuWindowState::Get().maximized = !maxed;
        return maxed ? plat::mdiRestore(handle) : plat::mdiMaximize(handle);
    }
    if (id == zuIdNextWindow) return plat::mdiNext(app->MdiClient());
    return app->AppCommand(this, id, value, k);
}

// Takes ownership of the pane. New panes go to the front, so the latest one is asked first by
// GetValue and GetString.
void zuWindow::AddPane(zuPane* pane) {
    if (!pane) return;
    panes.insert(panes.begin(), std::unique_ptr<zuPane>(pane));
    pane->Initialize(this, 0);
    if (pane->PaneKind() == zuPaneMenu) {
        // The cast is unchecked: only a zuMenuPane may carry the kind zuPaneMenu.
        menuPane = static_cast<zuMenuPane*>(pane);
        windowMenuIndex = menuPane->WindowMenuIndex();
        if (handle) plat::mdiSetChildMenu(handle, &menu, windowMenuIndex);
    } else if (pane->PaneKind() == zuPaneCanvas) {
        canvas = pane;
    }
}

// An unknown id gives 0, which a caller cannot tell from an item whose value is 0.
int zuWindow::GetValue(int id) {
    int v = 0;
    for (auto& p : panes)
        if (p->GetPaneValue(id, v)) return v;
    return 0;
}

bool zuWindow::GetString(int id, char* buffer, int max) {
    for (auto& p : panes)
        if (p->GetPaneString(id, buffer, max)) return true;
    return false;
}

void zuWindow::Raise() {
    if (!handle) return;
    plat::mdiActivate(handle);
    if (zuWindowState::Get().maximized) plat::mdiMaximize(handle);
}

// All panes are told, so a menu item and a tool bar button with the same id change together.
void zuWindow::SetValue(int id, int v, int k) {
    for (auto& p : panes)
        p->SetPaneValue(id, v, k);
}

void zuWindow::SetString(int id, const char* text) {
    for (auto& p : panes)
        p->SetPaneString(id, text);
}

void zuWindow::SetValueAll(int id, int v, int k) {
    for (zuWindow* w : AllWindows())
        w->SetValue(id, v, k);
}

void zuWindow::SetStringAll(int id, const char* text) {
    for (zuWindow* w : AllWindows())
        w->SetString(id, text);
}

void zuWindow::SetTitle(const char* text) {
    // The name is kept even without a child, because CreateFrameChild uses it as the title later.
    name = text ? text : "";
    if (handle) plat::mdiSetTitle(handle, name);
    RefreshWindowBar();
}

bool zuWindow::GetTitle(char* buffer, int max) {
    // A max below 1 must be refused before the cast, where max - 1 would turn into a huge size.
    // With max 5, "Report" is cut to "Repo" plus the ending zero.
    if (!buffer || max <= 0) return false;
    size_t n = std::min(name.size(), size_t(max - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = 0;
    return true;
}

void zuWindow::ShowWindow() {
    RefreshWindowBar();
    // A window already in the band list joins the first band; any other is placed in the second.
    if (std::ranges::find(zuWindowState::Get().band, this) != zuWindowState::Get().band.end())
        JoinFirstBand();
    else
        PlaceInSecondBand();
    zuApp* app = CurrentApp();
    if (handle && zuWindowState::Get().maximized && app && app->WindowBar())
        plat::mdiMaximize(handle);
}

void zuWindow::GetPosition(int& x, int& y, int& w, int& h) {
    // Without a child all four results are 0.
    plat::Rect r = handle ? plat::windowRect(handle) : plat::Rect{};
    x = r.left;
    y = r.top;
    w = r.width();
    h = r.height();
}

void zuWindow::SetPosition(int x, int y) {
    if (!handle) return;
    plat::Rect r = plat::windowRect(handle);
    plat::moveWindow(handle, plat::Rect::fromSize(x, y, r.width(), r.height()));
}

std::vector<zuWindow*> zuWindow::AllWindows() {
    // Callers get a copy, so their loops hold when the list changes meanwhile; the copy does not
    // keep the windows themselves alive.
    return zuWindowState::Get().all;
}

bool zuWindow::MaximizedMode() {
    return zuWindowState::Get().maximized;
}

zuCmdWindow::zuCmdWindow(const char* title, int w, int h) : zuWindow(title, w, h, 0) {
    auto& list = zuWindowState::Get().cmd;
    list.insert(list.begin(), this);
}

zuCmdWindow::~zuCmdWindow() {
    UnlinkCmd();
}

void zuCmdWindow::UnlinkCmd() {
    // Erasing a window that is no longer listed does nothing, so the destructor can call this
    // after ReleaseFrameChild already has.
    std::erase(zuWindowState::Get().cmd, this);
}

int zuCmdWindow::DispatchCommand(int id, int value, int k) {
    return zuWindow::DispatchCommand(id, value, k);
}

// The last command window to go hides the command bars and gives the frame its own menu back.
void zuCmdWindow::ReleaseFrameChild() {
    auto& list = zuWindowState::Get().cmd;
    // Being listed makes the last-window work run once: a second call finds the window gone and
    // skips to the base class. With two command windows, releasing the first leaves one listed and
    // the bars stay.
    bool listed = std::ranges::find(list, this) != list.end();
    if (listed) {
        UnlinkCmd();
        if (list.empty()) {
            zuHideAllCommandBars();
            zuApp* app = CurrentApp();
            if (app && app->MdiClient()) plat::drawMenuBar(app->Frame());
            if (app) app->LastWindowClosed(this);
        }
    }
    zuWindow::ReleaseFrameChild();
}

void zuCmdWindow::SetCommandSensitive(int id, bool sensitive) {
    // Kind 1 is the sensitive state, so the value is 1 or 0 and check marks are left alone.
    SetValue(id, sensitive ? 1 : 0, 1);
}

void zuCmdWindow::SetCommandLabel(int id, const char* label) {
    SetString(id, label);
}

std::vector<zuCmdWindow*> zuCmdWindow::CmdWindows() {
    return zuWindowState::Get().cmd;
}

int zuCmdWindow::CmdWindowCount() {
    return int(zuWindowState::Get().cmd.size());
}
