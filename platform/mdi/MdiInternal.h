// What the parts of the MDI client share inside platform/mdi: the records of clients and
// children and the helpers that keep the frame's menu, title and bar buttons up to date.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Dc.h"
#include "platform/mdi/Mdi.h"

namespace plat::mdiimpl {

struct Child {
    Window window;
    MdiShow show = MdiShow::Normal;
    Rect restore; // the normal rectangle, kept while minimized or maximized
    Menu* menu = nullptr;
    int menuIndex = -1;
    bool hasMenu = false;
};

// The pull-down that holds the window list, watched so that a destroyed one is forgotten.
struct WindowList : MenuObserver {
    Menu* menu = nullptr;
    ~WindowList() override {
        if (menu) menu->removeObserver(this);
    }
    void watch(Menu* m) {
        if (menu == m) return;
        if (menu) menu->removeObserver(this);
        menu = m;
        if (m) m->addObserver(this);
    }
    void menuChanged(Menu&) override {}
    void menuDestroyed(Menu&) override { menu = nullptr; }
};

struct Client {
    Window window;
    Window frame;
    int firstId = 32200;
    std::vector<Child> children; // in the order of creation
    Window active;
    Menu* shown = nullptr; // the bar the frame shows through us
    int shownIndex = -1;
    Menu* frameMenu = nullptr;
    int frameIndex = -1;
    bool hasFrameMenu = false;
    std::unique_ptr<WindowList> list;
    std::unique_ptr<Menu> allWindows; // the pop-up of every child, while it is open
    std::string baseTitle, setTitle;  // the frame's own title and the one we last gave it
    bool barButtons = false;          // a maximized child's buttons stand in the frame's bar
    Menu* barButtonsOn = nullptr;     // the bar they were set up with
    int barPressed = 0;               // a bar button held down (MdiHit as int), 0 none
    int createdCount = 0;
};

Client* clientOf(Window client);
Client* clientOfChild(Window child);
Child* childRecord(Window child);
// Drops children whose windows are gone.
void prune(Client& c);
// The children in stacking order, top first.
std::vector<Window> stackOrder(const Client& c);

// After activation, state or title changes: the frame's bar, its buttons, the window list
// and the frame's title.
void updateFrame(Client& c);
void refreshList(Client& c);
void forgetList(Client& c);
void updateBarButtons(Client& c);
// The commands of the window list and of the "More Windows..." pop-up; true when taken.
bool windowListCommand(Client& c, int id);

// Drawing.
void paintChildFrame(Dc& dc, Window child, MdiShow show, bool active, int pressed);
void paintCaptionButton(Dc& dc, const Rect& r, MdiHit which, MdiShow show, bool pressed);
void paintSysIcon(Dc& dc, const Rect& r);

} // namespace plat::mdiimpl
