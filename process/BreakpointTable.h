// The breakpoints the IDE keeps per source file, apart from any debugger.
#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Files are known by their real path, so that two names of one file share its breakpoints and
// a name given relative to a folder the IDE has since left still finds them. A window without a
// file name holds none. Each file holds up to 32 lines; the used slots form a prefix and free
// ones hold -1, a value no breakpoint ever takes.
class BreakpointTable {
public:
    static constexpr int slotsPerFile = 32;
    static constexpr int freeSlot = -1;

    struct Entry {
        std::string fileName; // the real path
        int lines[slotsPerFile];
    };

    BreakpointTable();

    // Adds the line (the same line may be added twice). False for a file without a name, a line
    // below 1, or a file whose 32 slots are used.
    bool addBreakpoint(const std::string& file, int line);
    // Removes the first equal line of the file; false when it holds none.
    bool removeBreakpoint(const std::string& file, int line);
    // Every line of every file goes; the files stay known.
    void clearBreakpoints();
    bool hasBreakpoint(const std::string& file, int line);
    // Lines were inserted (delta > 0) or deleted (delta < 0) right after line `after` of the
    // file: the breakpoints below move with their text, and those on deleted lines go.
    void shiftBreakpoints(const std::string& file, int after, int delta);

    // Whether any file holds a breakpoint.
    bool empty() const;
    // Every breakpoint as (real path, line), in the order they are sent to a debugger.
    std::vector<std::pair<std::string, int>> all() const;
    const std::vector<Entry>& entries() const { return table; }

    // The name the table knows the file by: its real path when it exists, else the name made
    // absolute. Empty for an empty name.
    std::string realName(const std::string& file);

private:
    Entry* find(const std::string& realFile);
    static int used(const Entry& e);
    static void removeSlot(Entry& e, int slot);

    // The first entry is always there; its name is empty until the first breakpoint.
    std::vector<Entry> table;
    // Names already turned into real paths, since the editors ask for every line they draw.
    std::unordered_map<std::string, std::string> realNames;
};
