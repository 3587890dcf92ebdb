// Menu bars and pop-up menus built from MenuSpec tables.
#include "zu/window/zuMenuPane.h"

#include "platform/menu/MenuBar.h"
#include "platform/window/Window.h"
#include "zu/app/zuApp.h"
#include "zu/tables/CommandObject.h"
#include "zu/window/zuWindow.h"

namespace {

// Turns MenuSpec tables into platform menus and keeps a record of each plain item, so later
// lookups and changes can go by command id or by key. Fill walks a table and its cascades and
// feeds both the menu and the records; a menu pane runs it through Build when it is initialized, a
// pop-up menu in its constructor. The records point at the table rows and at the menus holding the
// items, so both must last as long as the records. The rows here make the built-in "&Window" menu.
const MenuSpec windowRows[] = {
    {"&Cascade", zuIdCascade, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {"&Tile", zuIdTile, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {"&Arrange icons", zuIdArrange, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {nullptr, 0, 0, nullptr, 0, nullptr, 0},
};

std::string textFor(const char* label, const char* keyLabel) {
    MenuSpec row{label, 0, 0, keyLabel, 0, nullptr, 0};
    return zuMenuItemText(row);
}

} // namespace

std::string zuMenuBuilder::ItemText(const MenuSpec& row) {
    return zuMenuItemText(row);
}

void zuMenuBuilder::Fill(plat::Menu& menu, const MenuSpec* table) {
    // A null table or a row without a label ends the walk, so a pull-down without rows becomes an
    // empty menu.
    for (const MenuSpec* row = table; row && row->label; ++row) {
        if (zuIsMenuSeparator(*row)) {
            menu.appendSeparator();
            continue;
        }
        if (row->subMenu) {
            if (slots >= maxPullDowns) continue; // out of pull-down slots: the row is left out
            // The slot is taken before the recursion, so cascades inside this one count against
            // the same limit.
            ++slots;
            auto sub = std::make_unique<plat::Menu>();
            Fill(*sub, row->subMenu);
            menu.appendSubMenu(textFor(row->label, nullptr), std::move(sub));
            continue;
        }
        bool sensitive = row->flags & MenuFlags::Sensitive;
        bool checked = row->flags & MenuFlags::Checked;
        unsigned f = (sensitive ? 0u : unsigned(plat::MenuFlag::Grayed)) |
                     (checked ? unsigned(plat::MenuFlag::Checked) : 0u);
        menu.appendItem(ItemText(*row), row->id, f);
        items.push_back({row, row->label ? row->label : "", &menu, sensitive, checked});
    }
}

int zuMenuBuilder::FindAccelerator(unsigned key, int shift) const {
    // Key 0 means a row has no accelerator. Without this test, key 0 with shift 0 would match the
    // first such sensitive row, for example Cascade.
    if (key == 0) return -1;
    for (const Item& it : items)
        if (it.sensitive && unsigned(it.row->key) == key && it.row->keyMod == shift)
            return it.row->id;
    return -1;
}

bool zuMenuBuilder::IsChecked(int id) const {
    for (const Item& it : items)
        if (it.row->id == id) return it.checked;
    return false;
}

// Changes every record with the id, so an item that stands in two menus stays alike in both. Kind
// 3 changes nothing but still reports the item as found.
bool zuMenuBuilder::SetItem(int id, int value, int kind) {
    bool found = false;
    for (Item& it : items) {
        if (it.row->id != id) continue;
        found = true;
        if (kind == 1) {
            it.sensitive = value != 0;
            it.menu->setEnabled(id, it.sensitive);
        } else if (kind == 0 || kind == 2) {
            it.checked = value != 0;
            it.menu->setChecked(id, it.checked);
        }
    }
    return found;
}

bool zuMenuBuilder::SetLabel(int id, const char* text) {
    bool found = false;
    for (Item& it : items) {
        if (it.row->id != id) continue;
        found = true;
        it.label = text ? text : "";
        // The key label is taken from the table row again, so the new text keeps showing the
        // accelerator.
        it.menu->setText(id, textFor(it.label.c_str(), it.row->keyLabel));
    }
    return found;
}

zuMenuPane::zuMenuPane(const MenuSpec* table, bool windowMenu)
    : zuPane(zuPaneMenu), withWindowMenu(windowMenu) {
    // Only pointers to the rows are kept, so the table must outlive the pane. Rows past
    // maxPullDowns are dropped.
    for (const MenuSpec* row = table; row && row->label && pullDowns.size() < size_t(maxPullDowns);
         ++row)
        pullDowns.push_back(row);
}

zuMenuPane::~zuMenuPane() = default;

void zuMenuPane::Initialize(zuWindow* w, int v) {
    zuPane::Initialize(w, v);
    // Building belongs here because zuWindow::AddPane reads WindowMenuIndex right after
    // Initialize.
    if (w) Build(w->MenuBar());
}

int zuMenuPane::Build(plat::Menu& menuBar) {
    bar = &menuBar;
    menuBar.truncate(0);
    // The old records point into the menus just cut from the bar, so they must not survive a
    // rebuild.
    items.clear();
    slots = 0;
    zuApp* app = CurrentApp();
    // With three pull-downs and "&Window", slots starts at 4 and the cascades share the remaining
    // maxPullDowns - 4.
    bool windowMenu = withWindowMenu && !(app && app->SingleWindowMode());
    // The pull-downs of the bar, "&Window" included, hold their slots before any cascade.
    slots = int(pullDowns.size()) + (windowMenu && pullDowns.size() < size_t(maxPullDowns));
    for (const MenuSpec* row : pullDowns) {
        auto sub = std::make_unique<plat::Menu>();
        Fill(*sub, row->subMenu);
        menuBar.appendSubMenu(textFor(row->label, nullptr), std::move(sub));
    }
    windowIndex = -1;
    // A bar already full of its own pull-downs gets no "&Window", and the index stays -1.
    if (windowMenu && pullDowns.size() < size_t(maxPullDowns)) {
        auto sub = std::make_unique<plat::Menu>();
        Fill(*sub, windowRows);
        windowIndex = menuBar.appendSubMenu("&Window", std::move(sub));
    }
    return windowIndex;
}

bool zuMenuPane::GetPaneValue(int id, int& v) {
    for (const Item& it : items)
        if (it.row->id == id) {
            v = it.checked ? 1 : 0;
            return true;
        }
    return false;
}

void zuMenuPane::SetPaneValue(int id, int v, int kind) {
    SetItem(id, v, kind);
}

void zuMenuPane::SetPaneString(int id, const char* text) {
    SetLabel(id, text);
}

zuPopupMenu::zuPopupMenu(const MenuSpec* table, zuWindow* o) : owner(o) {
    // Nothing is set aside for a bar here, so cascades can use all maxPullDowns slots.
    Fill(menu, table);
}

int zuPopupMenu::ShowAt(int x, int y) {
    if (!owner || !owner->Handle()) return 0;
    plat::Point screen = plat::clientToScreen(owner->Handle(), plat::Point{x, y});
    int id = plat::trackPopupMenu(&menu, owner->Handle(), screen, plat::PopupFlag::ReturnCommand);
    if (id > 0) owner->MenuCommand(id);
    return id;
}
