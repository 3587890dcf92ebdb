// Menus as data: adding, removing and changing rows, and telling observers about it.
#include "platform/menu/Menu.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace plat {

// Text "&Save\tCtrl+S" gives "Save". An "&" skips to the character after it and keeps that one, so
// "&&" leaves a single "&"; an "&" at the very end is dropped.
std::string MenuItem::label() const {
    std::string out;
    // Without a tab, find returns npos, the largest value, and the minimum falls back to the whole
    // length.
    size_t end = std::min(text.find('\t'), text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '&' && i + 1 < end)
            ++i;
        else if (text[i] == '&')
            continue;
        out += text[i];
    }
    return out;
}

std::string MenuItem::keyLabel() const {
    size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

char MenuItem::mnemonic() const {
    size_t end = std::min(text.find('\t'), text.size());
    for (size_t i = 0; i + 1 < end; ++i) {
        if (text[i] != '&') continue;
        // The cast matters for characters outside ASCII, as tolower is not defined for negative
        // values other than EOF.
        if (text[i + 1] != '&') return char(std::tolower((unsigned char)text[i + 1]));
        ++i; // "&&" is a plain "&"
    }
    return 0;
}

// Observers are told while the rows still exist, since members are destroyed after this body. The
// submenus then go with the rows and tell their own observers.
Menu::~Menu() {
    // Copied first, since an observer may remove itself while it is told.
    std::vector<MenuObserver*> told = observers;
    for (MenuObserver* o : told)
        o->menuDestroyed(*this);
}

int Menu::add(int pos, MenuItem item) {
    // The link upwards lets a change in the submenu reach this menu's observers. It stays valid
    // when the rows are moved in memory, because the menu itself cannot be copied or moved.
    if (item.subMenu) item.subMenu->up = this;
    if (pos < 0 || pos > count()) pos = count();
    items.insert(items.begin() + pos, std::move(item));
    changed();
    return pos;
}

int Menu::appendItem(std::string_view text, int id, unsigned flags) {
    return insertItem(count(), text, id, flags);
}

int Menu::insertItem(int pos, std::string_view text, int id, unsigned flags) {
    MenuItem item;
    item.text = text;
    item.id = id;
    item.enabled = !(flags & MenuFlag::Grayed);
    item.checked = flags & MenuFlag::Checked;
    return add(pos, std::move(item));
}

int Menu::appendSeparator(int id) {
    MenuItem item;
    item.text = "-";
    item.id = id;
    item.separator = true;
    return add(count(), std::move(item));
}

// The row keeps id 0, and find and the setters by id look inside such a row rather than at it.
int Menu::appendSubMenu(std::string_view text, std::unique_ptr<Menu> sub, unsigned flags) {
    MenuItem item;
    item.text = text;
    item.enabled = !(flags & MenuFlag::Grayed);
    item.checked = flags & MenuFlag::Checked;
    item.subMenu = std::move(sub);
    return add(count(), std::move(item));
}

int Menu::truncate(int pos) {
    if (pos < 0 || pos > count()) return 0;
    // Cutting at the very end succeeds without removing anything, so observers hear nothing.
    if (pos == count()) return 1;
    items.erase(items.begin() + pos, items.end());
    changed();
    return 1;
}

int Menu::removeAt(int pos) {
    if (pos < 0 || pos >= count()) return 0;
    items.erase(items.begin() + pos);
    changed();
    return 1;
}

// The pointer leads into the row storage; adding or removing rows can make it invalid, so do not
// keep it across a change.
const MenuItem* Menu::at(int pos) const {
    return pos >= 0 && pos < count() ? &items[pos] : nullptr;
}

Menu* Menu::subMenuAt(int pos) const {
    const MenuItem* item = at(pos);
    return item ? item->subMenu.get() : nullptr;
}

// Searches depth first in row order. Separators are passed over even when they carry an id, as the
// one before the window list does.
const MenuItem* Menu::find(int id) const {
    for (const MenuItem& item : items) {
        if (!item.separator && !item.subMenu && item.id == id) return &item;
        if (item.subMenu)
            if (const MenuItem* inner = item.subMenu->find(id)) return inner;
    }
    return nullptr;
}

// Applies change to every plain row with the id in this tree; the change returns whether it
// altered anything, so that observers hear only of real changes.
template <class F> int Menu::forEachWithId(int id, F change) {
    int found = 0;
    bool altered = false;
    for (MenuItem& item : items) {
        if (item.subMenu) {
            // A submenu reports its own changes, and that report climbs to this menu too. So only
            // found is taken over; setting altered as well would tell the observers here twice.
            found |= item.subMenu->forEachWithId(id, change);
        } else if (!item.separator && item.id == id) {
            found = 1;
            altered |= change(item);
        }
    }
    // Told once after the loop, however many rows were altered in this menu.
    if (altered) changed();
    return found;
}

int Menu::setChecked(int id, bool checked) {
    return forEachWithId(
        id, [&](MenuItem& item) { return std::exchange(item.checked, checked) != checked; });
}

int Menu::setEnabled(int id, bool enabled) {
    return forEachWithId(
        id, [&](MenuItem& item) { return std::exchange(item.enabled, enabled) != enabled; });
}

int Menu::setText(int id, std::string_view text) {
    return forEachWithId(id, [&](MenuItem& item) {
        if (item.text == text) return false;
        item.text = text;
        return true;
    });
}

bool Menu::isChecked(int id) const {
    const MenuItem* item = find(id);
    return item && item->checked;
}

bool Menu::isEnabled(int id) const {
    const MenuItem* item = find(id);
    return item && item->enabled;
}

int Menu::setCheckedAt(int pos, bool checked) {
    if (pos < 0 || pos >= count()) return 0;
    if (std::exchange(items[pos].checked, checked) != checked) changed();
    return 1;
}

int Menu::setEnabledAt(int pos, bool enabled) {
    if (pos < 0 || pos >= count()) return 0;
    if (std::exchange(items[pos].enabled, enabled) != enabled) changed();
    return 1;
}

int Menu::setTextAt(int pos, std::string_view text) {
    // The text of a separator cannot be set, and the attempt returns 0 just like a position out of
    // range.
    if (pos < 0 || pos >= count() || items[pos].separator) return 0;
    if (items[pos].text != text) {
        items[pos].text = text;
        changed();
    }
    return 1;
}

void Menu::addObserver(MenuObserver* observer) {
    // Null and repeated observers are ignored, so each is told once for a change and one removal
    // is enough.
    if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void Menu::removeObserver(MenuObserver* observer) {
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

// A change counts for this menu and every menu above it, and each of their observers hears of it.
void Menu::changed() {
    for (Menu* m = this; m; m = m->up) {
        // Counted before the observers are told, so one that reads changeCount sees the new
        // number.
        ++m->changes;
        // The list is copied because an observer may add or remove itself while it is told, which
        // would upset a loop over the original.
        std::vector<MenuObserver*> told = m->observers;
        for (MenuObserver* o : told)
            o->menuChanged(*m);
    }
}

} // namespace plat
