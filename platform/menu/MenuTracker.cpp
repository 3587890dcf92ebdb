// Moving through an open menu bar or pop-up menu with keys and the pointer.
#include "platform/menu/MenuTracker.h"

#include <cctype>

namespace plat {

int MenuTracker::startBar(Menu* bar, int barItem, bool openPullDown, bool firstLit) {
    end();
    if (!bar || !bar->at(barItem) || bar->at(barItem)->separator) return 0;
    levels.push_back({bar, barItem});
    barMode = true;
    if (openPullDown && bar->at(barItem)->enabled) open(0, firstLit);
    return 1;
}

int MenuTracker::startBarMnemonic(Menu* bar, char letter) {
    if (!bar) return 0;
    char want = char(std::tolower((unsigned char)letter));
    for (int i = 0; i < bar->count(); ++i)
        if (bar->at(i)->mnemonic() == want && !bar->at(i)->separator)
            return startBar(bar, i, true, true);
    return 0;
}

int MenuTracker::startPopup(Menu* popup) {
    end();
    if (!popup) return 0;
    levels.push_back({popup, -1});
    return 1;
}

void MenuTracker::end() {
    levels.clear();
    barMode = false;
}

Menu* MenuTracker::menuAt(int level) const {
    return level >= 0 && level < depth() ? levels[level].menu : nullptr;
}

int MenuTracker::litAt(int level) const {
    return level >= 0 && level < depth() ? levels[level].lit : -1;
}

MenuKeyResult MenuTracker::key(int code) {
    if (!active()) return MenuKeyResult::Ignored;
    if (barMode && depth() == 1) return keyInBar(code);
    return keyInPullDown(code);
}

MenuKeyResult MenuTracker::keyInBar(int code) {
    switch (code) {
    case MenuKeys::Left:
        moveBar(-1);
        return MenuKeyResult::Handled;
    case MenuKeys::Right:
        moveBar(1);
        return MenuKeyResult::Handled;
    case MenuKeys::Up:
    case MenuKeys::Down:
    case MenuKeys::Enter:
    case MenuKeys::Return:
        return activate(0);
    case MenuKeys::Escape:
    case MenuKeys::F10:
        end();
        return MenuKeyResult::Closed;
    default:
        break;
    }
    if (code > ' ' && code < 0x100) return mnemonic(char(code));
    return MenuKeyResult::Ignored;
}

MenuKeyResult MenuTracker::keyInPullDown(int code) {
    int deepest = depth() - 1;
    Level& l = levels[deepest];
    int top = barMode ? 1 : 0; // the outermost level that is a pull-down or the pop-up
    switch (code) {
    case MenuKeys::Up:
        moveLit(deepest, -1);
        return MenuKeyResult::Handled;
    case MenuKeys::Down:
        moveLit(deepest, 1);
        return MenuKeyResult::Handled;
    case MenuKeys::Home:
        l.lit = firstSelectable(l.menu, 0, 1);
        return MenuKeyResult::Handled;
    case MenuKeys::End:
        l.lit = firstSelectable(l.menu, l.menu->count() - 1, -1);
        return MenuKeyResult::Handled;
    case MenuKeys::Right: {
        const MenuItem* item = l.menu->at(l.lit);
        if (item && item->subMenu && item->enabled)
            open(deepest, true);
        else if (barMode)
            nextPullDown(1);
        return MenuKeyResult::Handled;
    }
    case MenuKeys::Left:
        if (deepest > top)
            levels.pop_back();
        else if (barMode)
            nextPullDown(-1);
        return MenuKeyResult::Handled;
    case MenuKeys::Enter:
    case MenuKeys::Return:
        return activate(deepest);
    case MenuKeys::Escape:
        return escape();
    case MenuKeys::F10:
        end();
        return MenuKeyResult::Closed;
    default:
        break;
    }
    if (code > ' ' && code < 0x100) return mnemonic(char(code));
    return MenuKeyResult::Ignored;
}

// Picks the item with the letter in the deepest level; when several share it, the next of
// them is lit and nothing is chosen, so that repeated presses walk through them.
MenuKeyResult MenuTracker::mnemonic(char letter) {
    int deepest = depth() - 1;
    Level& l = levels[deepest];
    char want = char(std::tolower((unsigned char)letter));
    std::vector<int> hits;
    for (int i = 0; i < l.menu->count(); ++i)
        if (!l.menu->at(i)->separator && l.menu->at(i)->mnemonic() == want) hits.push_back(i);
    if (hits.empty()) return MenuKeyResult::Ignored;
    if (hits.size() > 1) {
        int next = hits[0];
        for (int h : hits)
            if (h > l.lit) {
                next = h;
                break;
            }
        l.lit = next;
        return MenuKeyResult::Handled;
    }
    l.lit = hits[0];
    return activate(deepest);
}

// Enter on the lit item of a level: a submenu opens with its first item lit, a choosable item
// is chosen, a greyed one does nothing.
MenuKeyResult MenuTracker::activate(int level) {
    const MenuItem* item = levels[level].menu->at(levels[level].lit);
    if (!item || !item->enabled || item->separator) return MenuKeyResult::Handled;
    if (item->subMenu) {
        open(level, true);
        return MenuKeyResult::Handled;
    }
    chosen = item->id;
    end();
    return MenuKeyResult::Chosen;
}

// Escape closes the deepest level; closing a bar's pull-down leaves its bar item lit.
MenuKeyResult MenuTracker::escape() {
    if (depth() > 1) {
        levels.pop_back();
        return MenuKeyResult::Handled;
    }
    end();
    return MenuKeyResult::Closed;
}

void MenuTracker::open(int level, bool firstLit) {
    Menu* sub = levels[level].menu->subMenuAt(levels[level].lit);
    levels.resize(level + 1);
    if (!sub) return;
    levels.push_back({sub, firstLit ? firstSelectable(sub, 0, 1) : -1});
}

void MenuTracker::moveLit(int level, int step) {
    Level& l = levels[level];
    int from = l.lit < 0 ? (step > 0 ? 0 : l.menu->count() - 1) : l.lit + step;
    l.lit = firstSelectable(l.menu, from, step);
}

void MenuTracker::moveBar(int step) {
    levels.resize(1);
    moveLit(0, step);
}

// Left and Right past the end of a pull-down go to the bar's neighbour and open it.
void MenuTracker::nextPullDown(int step) {
    moveBar(step);
    open(0, true);
}

// The first row from `from` on, going by step and wrapping round, that is not a separator.
int MenuTracker::firstSelectable(const Menu* m, int from, int step) const {
    int n = m->count();
    if (n == 0) return -1;
    int i = ((from % n) + n) % n;
    for (int tries = 0; tries < n; ++tries, i = ((i + step) % n + n) % n)
        if (!m->at(i)->separator) return i;
    return -1;
}

void MenuTracker::pointAt(int level, int index) {
    if (level < 0 || level >= depth()) return;
    Level& l = levels[level];
    const MenuItem* item = l.menu->at(index);
    bool alreadyOpen = l.lit == index && depth() > level + 1;
    if (alreadyOpen && item && levels[level + 1].menu == item->subMenu.get()) return;
    levels.resize(level + 1);
    levels[level].lit = item && !item->separator ? index : -1;
    if (item && item->subMenu && item->enabled) open(level, false);
}

MenuKeyResult MenuTracker::release(int level, int index) {
    if (level < 0 || level >= depth()) return MenuKeyResult::Ignored;
    const MenuItem* item = levels[level].menu->at(index);
    if (!item || item->separator || !item->enabled || item->subMenu) return MenuKeyResult::Handled;
    chosen = item->id;
    end();
    return MenuKeyResult::Chosen;
}

// Keeps only the levels that still hang from the lit item above them.
void MenuTracker::menuChanged() {
    for (size_t i = 0; i < levels.size(); ++i) {
        Level& l = levels[i];
        if (l.lit >= l.menu->count()) l.lit = -1;
        if (i + 1 < levels.size() && levels[i + 1].menu != l.menu->subMenuAt(l.lit)) {
            levels.resize(i + 1);
            break;
        }
    }
}

} // namespace plat
