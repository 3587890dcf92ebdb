// A bounded list of owned strings: every list of the project objects and their dialogs.
#pragma once
#include <string>
#include <vector>

// The entries always form a prefix of the slots; the capacity is fixed when the list is made.
// Every operation answers -1 when it cannot be done and then changes nothing.
class StringSlots {
public:
    explicit StringSlots(int capacity);

    int capacity() const { return cap; }
    int count() const { return static_cast<int>(entries.size()); }
    bool full() const { return count() >= cap; }
    bool empty() const { return entries.empty(); }

    // Copies text into a new slot before index; an index below 0 or at or beyond count appends.
    // The new count, or -1 when the list is full.
    int insert(int index, const std::string& text);
    int append(const std::string& text) { return insert(-1, text); }
    // Replaces entry index (below count). The index, or -1. A list whose every slot is used
    // refuses replacing and moving, as the dialogs that use it expect.
    int replace(int index, const std::string& text);
    // Deletes entry index and closes the gap; -1 names the last entry. The new count, or -1.
    int remove(int index);
    // Swaps an entry with the one above (moveUp) or below (moveDown). The entry's new index,
    // or -1 when it cannot move.
    int moveUp(int index);
    int moveDown(int index);
    void clearAll() { entries.clear(); }

    // Entry index, or an empty text for an index out of range.
    const std::string& at(int index) const;
    // The index of the first entry equal to text (exact comparison), or -1.
    int find(const std::string& text) const;
    bool contains(const std::string& text) const { return find(text) >= 0; }

    const std::vector<std::string>& items() const { return entries; }
    // Equal entries in the same order; the capacities are not compared.
    bool operator==(const StringSlots& o) const { return entries == o.entries; }

private:
    bool valid(int index) const { return index >= 0 && index < count(); }

    int cap;
    std::vector<std::string> entries;
};
