// The bounded string list: inserts, moves and removals at the edges and beyond them.
#include <gtest/gtest.h>

#include <functional>

#include "project/StringSlots.h"

namespace {

// Checks both the answer and the effect of each operation on a StringSlots list, whose capacity is
// fixed when it is made. In these tests insert and remove answer the new count, replace and the
// moves answer the index where the entry ends up, and -1 means refused with the list unchanged.
// The helpers build the three-entry list that most checks start from.
std::vector<std::string> abc() {
    return {"a", "b", "c"};
}

// The result of append is not checked, so capacity must be at least the number of items.
StringSlots filled(int capacity, const std::vector<std::string>& items) {
    StringSlots s(capacity);
    for (const std::string& i : items)
        s.append(i);
    return s;
}

TEST(StringSlots, InsertPlacesOrAppendsAndFullListRefuses) {
    StringSlots s(3);
    EXPECT_EQ(s.insert(0, "b"), 1);
    EXPECT_EQ(s.insert(0, "a"), 2);
    // An index past the used entries appends instead of leaving a gap.
    EXPECT_EQ(s.insert(2, "c"), 3);
    EXPECT_EQ(s.items(), abc());
    // Once the list is full no index helps, neither a negative one nor a valid one.
    EXPECT_EQ(s.insert(-1, "d"), -1);
    EXPECT_EQ(s.insert(1, "d"), -1);
    EXPECT_EQ(s.items(), abc());

    StringSlots t(5);
    t.append("a");
    // Index 4 is within the capacity but only one entry is used, so z lands at index 1 and the
    // count becomes 2.
    EXPECT_EQ(t.insert(4, "z"), 2);
    EXPECT_EQ(t.insert(99, "y"), 3);
    EXPECT_EQ(t.items(), (std::vector<std::string>{"a", "z", "y"}));
    // A negative index appends too, as long as there is room.
    EXPECT_EQ(t.insert(-7, ""), 4);
    EXPECT_EQ(t.at(3), ""); // an empty entry is an entry
    EXPECT_EQ(t.count(), 4);
}

TEST(StringSlots, OutOfRangeAnswersMinusOneAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<int(StringSlots&)> op;
    };
    // The list has spare room in each case, so only the index can cause the refusal. Removal is
    // tried with -2 because -1 is valid: it takes off the last entry.
    std::vector<Case> cases = {
        {"replace past count", [](StringSlots& s) { return s.replace(3, "x"); }},
        {"replace below zero", [](StringSlots& s) { return s.replace(-1, "x"); }},
        {"remove past count", [](StringSlots& s) { return s.remove(3); }},
        {"remove below -1", [](StringSlots& s) { return s.remove(-2); }},
        {"moveUp of the first", [](StringSlots& s) { return s.moveUp(0); }},
        {"moveUp past count", [](StringSlots& s) { return s.moveUp(5); }},
        {"moveDown of the last", [](StringSlots& s) { return s.moveDown(2); }},
        {"moveDown below zero", [](StringSlots& s) { return s.moveDown(-1); }},
    };
    for (const Case& c : cases) {
        StringSlots s = filled(10, abc());
        EXPECT_EQ(c.op(s), -1) << c.what;
        EXPECT_EQ(s.items(), abc()) << c.what;
    }
    StringSlots empty(4);
    // With no last entry to take off, even -1 is refused.
    EXPECT_EQ(empty.remove(-1), -1);
    EXPECT_EQ(empty.at(0), "");
    EXPECT_EQ(empty.at(-1), "");
}

TEST(StringSlots, MovesRemovalsAndTheFullListRule) {
    StringSlots s = filled(10, abc());
    EXPECT_EQ(s.moveUp(2), 1);
    EXPECT_EQ(s.items(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(s.moveDown(0), 1);
    EXPECT_EQ(s.items(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(s.replace(1, "x"), 1);
    // The list is c, x, b at this point; b goes and two entries are left.
    EXPECT_EQ(s.remove(-1), 2);
    EXPECT_EQ(s.items(), (std::vector<std::string>{"c", "x"}));
    EXPECT_EQ(s.remove(0), 1);
    EXPECT_EQ(s.find("x"), 0);
    EXPECT_EQ(s.find("c"), -1);
    s.clearAll();
    EXPECT_EQ(s.count(), 0);

    // A list whose every slot is used takes no replacing or moving, as its dialogs expect.
    StringSlots full = filled(3, abc());
    EXPECT_EQ(full.replace(0, "x"), -1);
    EXPECT_EQ(full.moveUp(1), -1);
    EXPECT_EQ(full.moveDown(1), -1);
    EXPECT_EQ(full.items(), abc());
    // Removing still works on a full list.
    EXPECT_EQ(full.remove(1), 2);
}

} // namespace
