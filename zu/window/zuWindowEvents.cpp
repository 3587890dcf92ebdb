// Windows: the frame child's procedure, key translation, activation, release, the window bar
// and tiling.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/mdi/Mdi.h"
#include "platform/window/Window.h"
#include "zu/app/zuApp.h"
#include "zu/draw/zuCanvasPane.h"
#include "zu/window/zuCommandPane.h"
#include "zu/window/zuMenuPane.h"
#include "zu/window/zuWindow.h"
#include "zu/window/zuWindowState.h"

namespace {

// Keypad keys stand for the main keys of the same name.
unsigned mainKey(unsigned code) {
    static const unsigned keypad[][2] = {
        {0xFF95, 0xFF50}, {0xFF96, 0xFF51}, {0xFF97, 0xFF52}, {0xFF98, 0xFF53},
        {0xFF99, 0xFF54}, {0xFF9A, 0xFF55}, {0xFF9B, 0xFF56}, {0xFF9C, 0xFF57},
        {0xFF9E, 0xFF58}, {0xFF7F, 0x7F},   {0xFF0D, 13},
    };
    for (auto& k : keypad)
        if (k[0] == code) return k[1];
    return code;
}

bool translatedNamedKey(unsigned code) {
    return (code >= plat::Key::Home && code <= plat::Key::Insert) || code == plat::Key::Delete ||
           (code >= plat::Key::F1 && code <= plat::Key::F16) || code == plat::Key::ShiftTab ||
           code == plat::Key::Enter;
}

} // namespace

bool zuTranslateKey(const plat::Message& m, unsigned& code, int& mask) {
    if (m.id != plat::Msg::Char && m.id != plat::Msg::KeyDown) return false;
    code = m.id == plat::Msg::Char ? unsigned(m.a) : mainKey(unsigned(m.a));
    mask = int(m.mods & (plat::Mod::Shift | plat::Mod::Control));
    if (m.id == plat::Msg::KeyDown && !translatedNamedKey(code)) return false;
    if (code == plat::Key::Tab && (mask & plat::Mod::Shift)) code = plat::Key::ShiftTab;
    if (code == plat::Key::ShiftTab) mask |= plat::Mod::Shift;
    if (code <= 31) mask &= ~int(plat::Mod::Control);
    return true;
}

bool zuWindow::TranslateKey(const plat::Message& m) {
    unsigned code = 0;
    int mask = 0;
    if (!zuTranslateKey(m, code, mask)) return false;
    int id = menuPane ? menuPane->FindAccelerator(code, mask) : -1;
    if (id >= 0)
        MenuCommand(id);
    else
        KeyIn(code, mask);
    return true;
}

long zuWindow::ChildProcThunk(const plat::Message& m) {
    auto* w = static_cast<zuWindow*>(plat::userDataOf(m.window));
    return w ? w->ChildProc(m) : plat::mdiChildDefProc(m);
}

long zuWindow::ChildProc(const plat::Message& m) {
    zuApp* app = CurrentApp();
    switch (m.id) {
    case plat::Msg::SetFocus:
        RefreshWindowBar();
        if (app) SetValueAll(zuIdPaste, app->ClipboardHasText() ? 1 : 0, 1);
        break;
    case plat::Msg::Paint:
        RefreshWindowBar();
        break;
    case plat::Msg::Close:
        if (app) app->CloseWindow(this);
        return 0;
    case plat::Msg::KeyDown:
    case plat::Msg::Char:
        TranslateKey(m);
        return 0;
    case plat::Msg::Command:
        MenuCommand(int(m.a));
        return 0;
    case plat::MdiMsg::SysCommand:
        return SystemCommand(m);
    case plat::Msg::Size:
        // Minimizing or restoring without a system command (tiling, the window list) tells
        // the panes as well.
        if (!inSystemCommand) NoteShowState(false);
        break;
    case plat::MdiMsg::Activate:
        Activated(m.a != 0);
        break;
    case plat::Msg::MouseActivate:
        NoteMouseActivate(m);
        break;
    case plat::Msg::NcButtonDown:
        // A press on the caption or border goes to the frame: it is never the dropped one.
        activationClick = false;
        break;
    default:
        break;
    }
    if (canvas && canvas->WindowMessage(m)) return 0;
    return plat::mdiChildDefProc(m);
}

// Maximize sets the maximized mode, restore and minimize clear it; the default handling then
// carries the command out, and the panes hear when the window was restored or minimized.
long zuWindow::SystemCommand(const plat::Message& m) {
    if (m.a == plat::MdiCommand::Maximize) zuWindowState::Get().maximized = true;
    if (m.a == plat::MdiCommand::Restore || m.a == plat::MdiCommand::Minimize)
        zuWindowState::Get().maximized = false;
    bool outer = !inSystemCommand;
    inSystemCommand = true;
    plat::Window child = handle;
    long r = plat::mdiChildDefProc(m);
    if (outer) inSystemCommand = false;
    // A close releases the child (the object itself lives until the loop ends).
    if (outer && child && handle == child) NoteShowState(m.a == plat::MdiCommand::Restore);
    return r;
}

// Tells every pane when the window left or reached the minimized state, and on a restore.
void zuWindow::NoteShowState(bool restored) {
    bool now = handle && plat::mdiShowState(handle) == plat::MdiShow::Minimized;
    if (now == minimized && !restored) return;
    minimized = now;
    std::vector<zuPane*> list;
    for (auto& p : panes)
        list.push_back(p.get());
    for (zuPane* p : list)
        p->ShowPane(!now);
}

// The frame shows the active window's menu bar (the MDI client swaps it) and its command bars.
void zuWindow::Activated(bool active) {
    if (!active) return;
    zuWindowState& st = zuWindowState::Get();
    if (st.activated[0] != this) {
        st.activated[1] = st.activated[0];
        st.activated[0] = this;
    }
    zuLayoutCommandBars();
}

// A press is about to reach this window (or its canvas). An activation alone does not say
// whether a click caused it, so the guard is decided here, per press: only a left press that
// brings this window forward while another window was active is dropped.
void zuWindow::NoteMouseActivate(const plat::Message& m) {
    zuApp* app = CurrentApp();
    plat::Window active = app ? plat::mdiActiveChild(app->MdiClient()) : plat::Window{};
    activationClick = m.a == 1 && active && active != handle;
}

namespace {

// The window object of the MDI child that holds w (w itself or one of its descendants).
zuWindow* windowHolding(plat::Window w) {
    for (; w; w = plat::parentOf(w))
        if (plat::classNameOf(w) == "MdiWindowClass")
            return static_cast<zuWindow*>(plat::userDataOf(w));
    return nullptr;
}

} // namespace

bool zuWindow::FilterActivationClick(const plat::Message& m) {
    if ((m.id != plat::Msg::ButtonDown && m.id != plat::Msg::ButtonUp) || m.a != 1) return false;
    zuWindow* w = windowHolding(m.window);
    if (!w) return false;
    if (m.id == plat::Msg::ButtonDown) {
        // Scroll bars and other controls inside the window take their press as it comes.
        bool onCanvas =
            m.window == w->handle || plat::classNameOf(m.window) == zuCanvasPane::canvasClass;
        w->dropLeftRelease = w->activationClick && onCanvas;
        w->activationClick = false;
        return w->dropLeftRelease;
    }
    bool drop = w->dropLeftRelease;
    w->dropLeftRelease = false;
    return drop;
}

// A window that never got its child (single-window mode) still leaves the window lists.
void zuWindow::ReleaseFrameChild() {
    Unlink();
    if (!handle) return;
    plat::Window child = handle;
    handle = {};
    created = false;
    plat::setUserData(child, nullptr);
    plat::mdiDestroyChild(child);
    zuLayoutCommandBars();
    RefreshWindowBar();
}

std::string zuWindowBarLabel(const char* caption) {
    std::string c = caption ? caption : "";
    if (c.size() < 15) return c;
    size_t slash = c.find_last_of("\\/");
    if (slash != std::string::npos) {
        std::string tail = c.substr(slash + 1);
        if (!tail.empty() && tail.size() < 15) return tail;
    }
    return c.substr(c.size() - 14);
}

void zuWindow::RefreshWindowBar() {
    zuApp* app = CurrentApp();
    if (!app || !app->WindowBar() || app->Closing()) return;
    std::vector<zuWindow*> all = AllWindows();
    for (zuWindow* w : all) {
        if (!w->windowBar) continue;
        for (int i = 0; i < 8; ++i) {
            bool present = size_t(i) < all.size();
            if (present)
                w->windowBar->SetPaneString(zuIdSelectWindow1 + i,
                                            zuWindowBarLabel(all[size_t(i)]->Name()).c_str());
            w->windowBar->SetPaneValue(zuIdSelectWindow1 + i, present ? 0 : 1, 3);
        }
        w->windowBar->SetPaneValue(zuIdMoreWindows, all.size() <= 8 ? 1 : 0, 3);
    }
}

int zuClampTilePercent(int p) {
    if (p > 90) return 90;
    if (p >= 1 && p <= 9) return 10;
    if (p < -90) return -90;
    if (p >= -9 && p <= -1) return -10;
    return p;
}

void zuWindow::SetTile(int percent, zuWindow* w1, zuWindow* w2, zuWindow* w3, zuWindow* w4) {
    zuApp* app = CurrentApp();
    if (app && app->Closing()) return;
    zuWindowState& st = zuWindowState::Get();
    st.band.clear();
    st.tilePercent = zuClampTilePercent(percent);
    if (st.tilePercent == 0) return;
    for (zuWindow* w : {w1, w2, w3, w4})
        if (w && std::ranges::find(st.band, w) == st.band.end()) st.band.push_back(w);
    Retile();
}

void zuWindow::Retile() {
    zuApp* app = CurrentApp();
    zuWindowState& st = zuWindowState::Get();
    if (!app || app->Closing() || st.tilePercent == 0) return;
    for (zuWindow* w : AllWindows())
        w->PlaceInBand(std::ranges::find(st.band, w) != st.band.end());
}

// The band rectangles come from the client's size; fractions of a pixel are dropped.
void zuWindow::PlaceInBand(bool first) {
    zuApp* app = CurrentApp();
    int pct = zuWindowState::Get().tilePercent;
    if (!app || !handle || pct == 0) return;
    plat::Rect c = plat::clientRect(app->MdiClient());
    int W = c.width(), H = c.height(), p = std::abs(pct);
    plat::Rect r;
    if (pct > 0) {
        int band = p * H / 100;
        r = first ? plat::Rect::fromSize(0, 0, W, band)
                  : plat::Rect::fromSize(0, band + 1, W, (100 - p) * H / 100 - 1);
    } else {
        int band = p * W / 100;
        r = first ? plat::Rect::fromSize(0, 0, band, H)
                  : plat::Rect::fromSize(band + 1, 0, (100 - p) * W / 100 - 1, H);
    }
    if (plat::mdiShowState(handle) != plat::MdiShow::Normal) plat::mdiRestore(handle);
    plat::moveWindow(handle, r);
}

void zuWindow::JoinFirstBand() {
    auto& band = zuWindowState::Get().band;
    bool member = std::ranges::find(band, this) != band.end();
    if (!member && band.size() >= 4) return;
    if (!member) band.push_back(this);
    PlaceInBand(true);
}

void zuWindow::PlaceInSecondBand() {
    PlaceInBand(false);
}

int zuWindow::TilePercent() {
    return zuWindowState::Get().tilePercent;
}

std::vector<zuWindow*> zuWindow::FirstBand() {
    return zuWindowState::Get().band;
}
