// The rows of status-bar tables, and their conversion into boxed-label command rows.
#pragma once
#include <string>
#include <vector>

#include "zu/tables/CommandObject.h"

// One status-bar field. A table of them ends with a row whose text is null.
struct StatusSpec {
    const char* text;
    int id;
    int attrs;
    int sensitive;
    int width; // dialog units; 0 = measured from the text
};

// A status bar's fields as a CommandObject table: every StatusSpec row becomes a BoxedLabel
// with the same id, attrs and sensitive bit, a copy of the text, and size = width. The table
// keeps the copied texts, so it can be moved but not copied.
class zuStatusBarTable {
public:
    // Converts `spec` up to its end row; a null spec gives an empty table.
    explicit zuStatusBarTable(const StatusSpec* spec);
    zuStatusBarTable(const zuStatusBarTable&) = delete;
    zuStatusBarTable& operator=(const zuStatusBarTable&) = delete;
    zuStatusBarTable(zuStatusBarTable&&) = default;
    zuStatusBarTable& operator=(zuStatusBarTable&&) = default;

    // The rows, ended by a row of kind 0; valid as long as this object lives.
    const CommandObject* Rows() const { return rows_.data(); }
    // The number of fields (rows before the end row).
    int Count() const { return static_cast<int>(rows_.size()) - 1; }

private:
    std::vector<std::string> texts_;
    std::vector<CommandObject> rows_;
};

// The number of rows before the end row; 0 for a null table.
int zuStatusSpecLength(const StatusSpec* spec);
