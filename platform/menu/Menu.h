// Menus as data: items, separators, check marks, greying, mnemonics, key labels and submenus.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Menu;

// Told when a menu, or any menu below it, changes, so that whoever shows it can redraw.
class MenuObserver {
public:
    virtual ~MenuObserver() = default;
    virtual void menuChanged(Menu& menu) = 0;
    // The menu is being destroyed; the observer must forget it.
    virtual void menuDestroyed(Menu& menu) = 0;
};

// Flags of an item when it is added.
namespace MenuFlag {
enum : unsigned {
    Grayed = 0x1,  // shown greyed; it cannot be chosen
    Checked = 0x2, // a check mark stands before the text
};
} // namespace MenuFlag

// One row of a menu. The text is shown as it is given: "&" marks the mnemonic ("&&" is a
// plain "&") and a tab splits the label from the key label, which is shown right-aligned.
struct MenuItem {
    std::string text;
    int id = 0;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    std::unique_ptr<Menu> subMenu; // a cascade (or a pull-down, in a menu bar)

    // The text before the tab, with the "&" marks taken out.
    std::string label() const;
    // The text after the first tab; empty when there is none.
    std::string keyLabel() const;
    // The lower-case mnemonic character, 0 when the label has none.
    char mnemonic() const;
    // A separator, or an item that is greyed, cannot be chosen; one with a submenu opens it.
    bool choosable() const { return !separator && enabled; }
};

// A menu bar, a pull-down, a cascade or a pop-up menu: an ordered list of items. A menu owns
// its submenus. Every change is reported to the observers of the menu and of the menus above.
class Menu {
public:
    Menu() = default;
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Each of these adds a row at the end and returns its position.
    int appendItem(std::string_view text, int id, unsigned flags = 0);
    // A separator's id is 0 unless given (some owners mark their own separators with one).
    int appendSeparator(int id = 0);
    // Adds a row that opens sub; the menu takes it over. A null sub adds a plain item.
    int appendSubMenu(std::string_view text, std::unique_ptr<Menu> sub, unsigned flags = 0);
    // Inserts a plain item before position pos (at the end when pos is out of range).
    int insertItem(int pos, std::string_view text, int id, unsigned flags = 0);
    // Removes the rows from pos to the end. 1 done, 0 when pos is out of range.
    int truncate(int pos);
    // Removes the row at pos (with its submenu). 1 done, 0 when pos is out of range.
    int removeAt(int pos);

    int count() const { return int(items.size()); }
    // The row at pos; null when out of range.
    const MenuItem* at(int pos) const;
    Menu* subMenuAt(int pos) const;
    // The first row with this id, here or in a submenu; null when none has it.
    const MenuItem* find(int id) const;

    // These change every row with the id, here and in every submenu. 1 when one was found.
    int setChecked(int id, bool checked);
    int setEnabled(int id, bool enabled);
    int setText(int id, std::string_view text);
    bool isChecked(int id) const;
    bool isEnabled(int id) const;
    // The same by position in this menu only.
    int setCheckedAt(int pos, bool checked);
    int setEnabledAt(int pos, bool enabled);
    int setTextAt(int pos, std::string_view text);

    Menu* parent() const { return up; }
    // The number of changes so far, in this menu and every menu below it.
    unsigned long changeCount() const { return changes; }

    void addObserver(MenuObserver* observer);
    void removeObserver(MenuObserver* observer);

private:
    template <class F> int forEachWithId(int id, F change);
    int add(int pos, MenuItem item);
    void changed();

    std::vector<MenuItem> items;
    std::vector<MenuObserver*> observers;
    Menu* up = nullptr;
    unsigned long changes = 0;
};

} // namespace plat
