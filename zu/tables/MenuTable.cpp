// The shown texts of menu rows, the pull-downs of a menu bar, and its accelerator table.
#include "zu/tables/MenuTable.h"

#include "zu/tables/CommandObject.h"

int zuMenuSpecLength(const MenuSpec* table) {
    int n = 0;
    while (table && table[n].label)
        ++n;
    return n;
}

bool zuIsMenuSeparator(const MenuSpec& row) {
    return row.id == zuIdSeparator;
}

std::string zuMenuItemText(const MenuSpec& row) {
    std::string text = row.label ? row.label : "";
    if (row.keyLabel && row.keyLabel[0]) {
        text += "  \t";
        text += row.keyLabel;
    }
    if (text.size() > static_cast<size_t>(zuMaxMenuItemText)) text.resize(zuMaxMenuItemText);
    return text;
}

namespace {

// Fills pull-downs slot by slot. A cascade takes the next free slot when its row is met, and
// is filled right after the pull-down that holds it, before any later one.
class MenuPlanner {
public:
    MenuPlanner(std::vector<zuPullDown>& plan, int max) : plan_(plan), max_(max) {}

    // Takes a slot for `rows` and fills it (with its cascades); -1 when no slot is left.
    int Open(const MenuSpec* row, const MenuSpec* rows, int parent, int topIndex) {
        if (static_cast<int>(plan_.size()) >= max_) return -1;
        const int slot = static_cast<int>(plan_.size());
        plan_.push_back(zuPullDown{row, parent, topIndex, {}});
        Fill(slot, rows);
        return slot;
    }

private:
    void Fill(int slot, const MenuSpec* rows) {
        const int n = zuMenuSpecLength(rows);
        for (int i = 0; i < n; ++i) {
            const MenuSpec& row = rows[i];
            if (zuIsMenuSeparator(row)) {
                Add(slot, zuMenuEntry{zuMenuEntry::Separator, &row, "", -1});
            } else if (row.subMenu) {
                const int cascade = Open(&row, row.subMenu, slot, -1);
                if (cascade >= 0)
                    Add(slot,
                        zuMenuEntry{zuMenuEntry::Cascade, &row, zuMenuItemText(row), cascade});
            } else {
                Add(slot, zuMenuEntry{zuMenuEntry::Item, &row, zuMenuItemText(row), -1});
            }
        }
    }
    // The plan grows while a slot is filled, so entries are added by index, never through a
    // reference kept across Open.
    void Add(int slot, zuMenuEntry entry) { plan_[slot].entries.push_back(std::move(entry)); }

    std::vector<zuPullDown>& plan_;
    int max_;
};

} // namespace

std::vector<zuPullDown> zuPlanMenuBar(const MenuSpec* bar, int maxPullDowns) {
    std::vector<zuPullDown> plan;
    MenuPlanner planner(plan, maxPullDowns);
    const int n = zuMenuSpecLength(bar);
    for (int i = 0, top = 0; i < n; ++i) {
        if (zuIsMenuSeparator(bar[i])) continue;
        if (planner.Open(&bar[i], bar[i].subMenu, -1, top) < 0) break;
        ++top;
    }
    return plan;
}

std::vector<zuPullDown> zuPlanPopupMenu(const MenuSpec* table, int maxPullDowns) {
    std::vector<zuPullDown> plan;
    MenuPlanner(plan, maxPullDowns).Open(nullptr, table, -1, 0);
    return plan;
}

zuAcceleratorTable::zuAcceleratorTable(const std::vector<zuPullDown>& plan) {
    for (const zuPullDown& pullDown : plan) {
        for (const zuMenuEntry& entry : pullDown.entries) {
            const MenuSpec& row = *entry.row;
            if (entry.type != zuMenuEntry::Item || row.key == 0) continue;
            entries_.push_back(Entry{static_cast<unsigned>(row.key), row.keyMod, row.id,
                                     (row.flags & MenuFlags::Sensitive) != 0});
        }
    }
}

int zuAcceleratorTable::Find(unsigned key, int keyMod) const {
    for (const Entry& entry : entries_)
        if (entry.sensitive && entry.key == key && entry.keyMod == keyMod) return entry.id;
    return 0;
}

bool zuAcceleratorTable::SetSensitive(int id, bool sensitive) {
    bool found = false;
    for (Entry& entry : entries_) {
        if (entry.id != id) continue;
        entry.sensitive = sensitive;
        found = true;
    }
    return found;
}
