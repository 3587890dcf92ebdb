// Breakpoints per file: adding, removing, moving them with edits of the text.
#include "process/BreakpointTable.h"

#include <climits>
#include <cstdlib>

#include "process/BuildPaths.h"

namespace {

// The lines array has no initial values of its own, and used() relies on free slots holding
// freeSlot, so every slot is filled here.
BreakpointTable::Entry emptyEntry(const std::string& name) {
    BreakpointTable::Entry e;
    e.fileName = name;
    for (int& l : e.lines)
        l = BreakpointTable::freeSlot;
    return e;
}

} // namespace

BreakpointTable::BreakpointTable() {
    // The nameless entry makes table.front() valid from the start; addBreakpoint gives it the
    // first file's name.
    table.push_back(emptyEntry(std::string()));
}

std::string BreakpointTable::realName(const std::string& file) {
    if (file.empty()) return file;
    auto it = realNames.find(file);
    if (it != realNames.end()) return it->second;
    std::string name;
    // Given a null buffer, realpath allocates the result, which has to be released with free. It
    // fails for a file that does not exist, and the name is then only made absolute.
    if (char* real = ::realpath(file.c_str(), nullptr)) {
        name = real;
        std::free(real);
    } else {
        name = buildpaths::absolute(file);
    }
    // A name given relative to the working folder means another file once the folder moves.
    if (!file.empty() && file[0] == '/') realNames.emplace(file, name);
    return name;
}

// The pointer leads into the vector, so it holds only until an entry is inserted.
BreakpointTable::Entry* BreakpointTable::find(const std::string& realFile) {
    for (Entry& e : table)
        if (e.fileName == realFile) return &e;
    return nullptr;
}

// Counts up to the first free slot, which is right only while the used slots form a prefix.
int BreakpointTable::used(const Entry& e) {
    int n = 0;
    while (n < slotsPerFile && e.lines[n] != freeSlot)
        ++n;
    return n;
}

// Closes the gap to keep that prefix and the order: removing slot 0 of 10, 20, 30 leaves 20, 30
// and a free slot.
void BreakpointTable::removeSlot(Entry& e, int slot) {
    for (int i = slot; i + 1 < slotsPerFile; ++i)
        e.lines[i] = e.lines[i + 1];
    e.lines[slotsPerFile - 1] = freeSlot;
}

bool BreakpointTable::addBreakpoint(const std::string& file, int line) {
    if (file.empty() || line < 1) return false;
    std::string name = realName(file);
    // Must come before the search, so that the first file is found in the front entry instead of
    // getting a second one.
    if (table.front().fileName.empty()) table.front().fileName = name;
    Entry* e = find(name);
    if (!e) {
        // New files go right after the first, as the chain has always linked them.
        e = &*table.insert(table.begin() + 1, emptyEntry(name));
    }
    // The count is also the index of the first free slot.
    int n = used(*e);
    if (n == slotsPerFile) return false;
    e->lines[n] = line;
    return true;
}

bool BreakpointTable::removeBreakpoint(const std::string& file, int line) {
    if (file.empty()) return false;
    Entry* e = find(realName(file));
    if (!e) return false;
    for (int i = 0; i < used(*e); ++i) {
        if (e->lines[i] == line) {
            removeSlot(*e, i);
            return true;
        }
    }
    return false;
}

void BreakpointTable::clearBreakpoints() {
    for (Entry& e : table)
        for (int& l : e.lines)
            l = freeSlot;
}

bool BreakpointTable::hasBreakpoint(const std::string& file, int line) {
    // Asking empty() first spares resolving the path while there are no breakpoints at all.
    if (file.empty() || line < 1 || empty()) return false;
    const Entry* e = find(realName(file));
    if (!e) return false;
    for (int i = 0; i < used(*e); ++i)
        if (e->lines[i] == line) return true;
    return false;
}

void BreakpointTable::shiftBreakpoints(const std::string& file, int after, int delta) {
    if (file.empty() || delta == 0) return;
    Entry* e = find(realName(file));
    if (!e) return;
    // Deleted lines are after+1 .. after-delta; their breakpoints go with them.
    long long lastDeleted = delta < 0 ? static_cast<long long>(after) - delta : after;
    for (int i = 0; i < used(*e);) {
        int& l = e->lines[i];
        if (l > after && l <= lastDeleted) {
            removeSlot(*e, i);
            continue;
        }
        if (l > after) {
            // Computed in long long so that a large insertion cannot overflow; the result stops at
            // INT_MAX.
            long long moved = static_cast<long long>(l) + delta;
            l = moved > INT_MAX ? INT_MAX : static_cast<int>(moved);
        }
        ++i;
    }
}

bool BreakpointTable::empty() const {
    // Used slots form a prefix, so the first slot alone tells whether a file has any.
    for (const Entry& e : table)
        if (e.lines[0] != freeSlot) return false;
    return true;
}

std::vector<std::pair<std::string, int>> BreakpointTable::all() const {
    std::vector<std::pair<std::string, int>> out;
    // Follows the table: the first file, then the others with the latest added first. Files added
    // as A, B, C come out as A, C, B.
    for (const Entry& e : table)
        for (int i = 0; i < used(e); ++i)
            out.emplace_back(e.fileName, e.lines[i]);
    return out;
}
