// The rows of menu tables, the shape of a menu bar built from them, and its accelerators.
#pragma once
#include <string>
#include <vector>

// One menu item, or one pull-down of a menu bar. A table of them ends with a row whose label
// is null.
struct MenuSpec {
    const char* label;    // "&" marks the mnemonic
    int id;               // sent when chosen; zuIdSeparator makes the row a separator
    int flags;            // MenuFlags bits
    const char* keyLabel; // accelerator text shown at the right; null = none
    int key;              // accelerator key code; 0 = none
    const MenuSpec* subMenu;
    int keyMod; // shift state required with key: 1 Shift, 4 Control
};

// The bits of MenuSpec::flags.
namespace MenuFlags {
enum : int {
    Sensitive = 1,
    Checked = 2,
};
} // namespace MenuFlags

// The most pull-downs one menu bar (or pop-up menu) holds, cascading ones included.
inline constexpr int zuMaxPullDowns = 20;
// The most characters of a menu item's shown text.
inline constexpr int zuMaxMenuItemText = 99;

// The number of rows before the end row; 0 for a null table.
int zuMenuSpecLength(const MenuSpec* table);
// Whether the row is a separator: its id is zuIdSeparator, whatever its label.
bool zuIsMenuSeparator(const MenuSpec& row);
// The text an item shows: its label, and when it has a key label (not null, not empty), two
// blanks, a tab and the key label; at most zuMaxMenuItemText characters.
std::string zuMenuItemText(const MenuSpec& row);

// What one row of a pull-down becomes.
struct zuMenuEntry {
    enum Type { Item, Separator, Cascade };
    Type type;
    const MenuSpec* row;
    std::string text; // the shown text of items and cascades; empty for separators
    int cascade;      // for a cascade, the pull-down it opens; otherwise -1
};

// One pull-down: a pop-up menu filled from a row table.
struct zuPullDown {
    const MenuSpec* row; // the row that opens it
    int parent;          // the pull-down holding that row; -1 for a pull-down of the bar itself
    int topIndex;        // its place among the bar's pull-downs; -1 for a cascade
    std::vector<zuMenuEntry> entries;
};

// The pull-downs of a menu bar, in the order they take their slots: each pull-down of the bar
// takes the next slot and is filled at once, its cascades taking the slots after it. Rows that
// would need a slot beyond `maxPullDowns` are left out, which also ends menu tables that
// cascade into themselves. A bar row without a sub-table gives an empty pull-down; separator
// rows of the bar itself are skipped.
std::vector<zuPullDown> zuPlanMenuBar(const MenuSpec* bar, int maxPullDowns = zuMaxPullDowns);
// The same for a pop-up menu: slot 0 is `table` itself (topIndex 0, no opening row).
std::vector<zuPullDown> zuPlanPopupMenu(const MenuSpec* table, int maxPullDowns = zuMaxPullDowns);

// The accelerators of a menu: key and shift state to id, for the items that are in the menu.
class zuAcceleratorTable {
public:
    zuAcceleratorTable() = default;
    // The accelerators of every item of `plan` with a key, sensitive as their flags say.
    explicit zuAcceleratorTable(const std::vector<zuPullDown>& plan);

    // The id of the first sensitive item whose key and shift state are `key` and `keyMod`
    // exactly; 0 when there is none.
    int Find(unsigned key, int keyMod) const;
    // Makes every item with `id` sensitive or not; returns whether there was one.
    bool SetSensitive(int id, bool sensitive);
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        unsigned key;
        int keyMod;
        int id;
        bool sensitive;
    };
    std::vector<Entry> entries_;
};
