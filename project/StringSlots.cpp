// The bounded list of owned strings.
#include "project/StringSlots.h"

#include <utility>

// Keeps the strings in one vector and checks each change against the capacity or the current count
// first, so a refused call leaves the list as it was. A negative capacity becomes 0, giving a list
// that is both empty and full and refuses every insertion.
StringSlots::StringSlots(int capacity) : cap(capacity < 0 ? 0 : capacity) {}

int StringSlots::insert(int index, const std::string& text) {
    if (full()) return -1;
    // An index past the used entries appends, so the entries stay a prefix of the slots.
    if (index < 0 || index >= count())
        entries.push_back(text);
    else
        entries.insert(entries.begin() + index, text);
    return count();
}

int StringSlots::replace(int index, const std::string& text) {
    if (full() || !valid(index)) return -1;
    entries[static_cast<size_t>(index)] = text;
    return index;
}

int StringSlots::remove(int index) {
    // On an empty list this gives -1 again, which valid then refuses.
    if (index == -1) index = count() - 1;
    if (!valid(index)) return -1;
    entries.erase(entries.begin() + index);
    return count();
}

int StringSlots::moveUp(int index) {
    if (full() || !valid(index) || index == 0) return -1;
    std::swap(entries[static_cast<size_t>(index)], entries[static_cast<size_t>(index - 1)]);
    return index - 1;
}

int StringSlots::moveDown(int index) {
    if (full() || !valid(index) || index == count() - 1) return -1;
    std::swap(entries[static_cast<size_t>(index)], entries[static_cast<size_t>(index + 1)]);
    return index + 1;
}

const std::string& StringSlots::at(int index) const {
    // Being static, this outlives the call, so the reference returned for a bad index stays
    // usable; one to an entry holds only until the list changes.
    static const std::string nothing;
    return valid(index) ? entries[static_cast<size_t>(index)] : nothing;
}

int StringSlots::find(const std::string& text) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == text) return static_cast<int>(i);
    return -1;
}
