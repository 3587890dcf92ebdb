// Menu bars and pop-up menus built from MenuSpec tables, with their accelerators.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/menu/Menu.h"
#include "zu/tables/MenuTable.h"
#include "zu/window/zuPane.h"

// The pull-downs of a menu bar and their items, shared by menu panes and pop-up menus.
class zuMenuBuilder {
public:
    static constexpr int maxPullDowns = zuMaxPullDowns;

    // The text an item shows: the label, then two blanks, a TAB and the key label when there is
    // one, at most 99 characters.
    static std::string ItemText(const MenuSpec& row);
    // Fills `menu` from the rows of `table`; cascades take pull-down slots while they last.
    void Fill(plat::Menu& menu, const MenuSpec* table);
    // The first sensitive item with this key and shift mask; -1 when none.
    int FindAccelerator(unsigned key, int shift) const;
    bool IsChecked(int id) const;
    // kind 1 sensitive; 0 and 2 the check mark.
    bool SetItem(int id, int value, int kind);
    // The item's text is rebuilt from `text` (copied) with its key label.
    bool SetLabel(int id, const char* text);
    int PullDownCount() const { return slots; }

protected:
    struct Item {
        const MenuSpec* row;
        std::string label;
        plat::Menu* menu;
        bool sensitive;
        bool checked;
    };
    std::vector<Item> items;
    int slots = 0;
};

class zuMenuPane : public zuPane, public zuMenuBuilder {
public:
    // `table` is the menu bar: one row per pull-down; "&Window" is appended when `windowMenu`.
    explicit zuMenuPane(const MenuSpec* table, bool windowMenu = true);
    ~zuMenuPane() override;

    void Initialize(zuWindow* w, int v) override;
    bool GetPaneValue(int id, int& v) override;
    void SetPaneValue(int id, int v, int kind) override;
    void SetPaneString(int id, const char* text) override;

    // Builds the pull-downs into `bar`; returns the top-level index of "&Window", -1 for none.
    int Build(plat::Menu& bar);
    int WindowMenuIndex() const { return windowIndex; }

private:
    std::vector<const MenuSpec*> pullDowns;
    bool withWindowMenu;
    plat::Menu* bar = nullptr;
    int windowIndex = -1;
};

// A floating menu built from one table, owned by a window that gets its choice.
class zuPopupMenu : public zuMenuBuilder {
public:
    zuPopupMenu(const MenuSpec* table, zuWindow* owner);
    zuPopupMenu(const zuPopupMenu&) = delete;
    zuPopupMenu& operator=(const zuPopupMenu&) = delete;

    // Shows the menu at a point of the owner's client area and tracks it; the chosen id goes
    // to the owner's MenuCommand. Returns the id, 0 when nothing was chosen.
    int ShowAt(int x, int y);
    plat::Menu& Menu() { return menu; }

private:
    plat::Menu menu;
    zuWindow* owner;
};
