// Menu tables: separators, the shown item texts, the pull-downs of bars and pop-ups with their
// limit, and the accelerators with their shift states and sensitivity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zu/tables/CommandObject.h"
#include "zu/tables/MenuTable.h"

namespace {

using namespace MenuFlags;

// The all-zero row that ends a table. Tables are passed as bare pointers, so their length is known
// just from this row.
constexpr MenuSpec End{};
constexpr int F2 = 0xFFBF;
constexpr int F5 = 0xFFC5;

// By default an item is sensitive and has key 0, which means that it has no accelerator. It never
// has a sub-table; rows that open one come from Sub.
MenuSpec Item(const char* label, int id, int flags = Sensitive, const char* keyLabel = nullptr,
              int key = 0, int keyMod = 0) {
    return {label, id, flags, keyLabel, key, nullptr, keyMod};
}

// A null subMenu is allowed and gives a bar an empty pull-down. The pointer is stored as it is, so
// the sub-table must outlive the row.
MenuSpec Sub(const char* label, const MenuSpec* subMenu, int id = 0) {
    return {label, id, Sensitive, nullptr, 0, subMenu, 0};
}

std::vector<zuMenuEntry::Type> TypesOf(const zuPullDown& pullDown) {
    std::vector<zuMenuEntry::Type> types;
    for (const zuMenuEntry& entry : pullDown.entries)
        types.push_back(entry.type);
    return types;
}

// A pull-down that cascades into itself, and an item with an accelerator after the cascade.
extern const MenuSpec kLoop[];
// The initialiser takes the address of the array itself, which is why the array is declared before
// it is defined.
const MenuSpec kLoop[] = {Sub("&Again", kLoop, 1), Item("&Item", 2, Sensitive, "F2", F2), End};

TEST(TablesMenu, TheSeparatorIdMakesASeparatorWhateverTheLabel) {
    const MenuSpec inner[] = {Item("Inner", 50), End};
    // The first three rows share the separator id but differ in label, key and sub-table. The
    // fourth has the usual "-" label with an ordinary id, which leaves it an item.
    const MenuSpec rows[] = {
        Item("-", zuIdSeparator),
        Item("&Save", zuIdSeparator, Sensitive, "F5", F5),
        {"", zuIdSeparator, Sensitive, nullptr, 0, inner, 0},
        Item("-", 7),
        End,
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(zuIsMenuSeparator(rows[i])) << i;
    EXPECT_FALSE(zuIsMenuSeparator(rows[3]));

    const std::vector<zuPullDown> plan = zuPlanPopupMenu(rows);
    // The separator with a sub-table opens no cascade.
    ASSERT_EQ(plan.size(), 1u);
    using T = zuMenuEntry::Type;
    EXPECT_EQ(TypesOf(plan[0]),
              (std::vector<T>{T::Separator, T::Separator, T::Separator, T::Item}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plan[0].entries[i].text, "") << i;
        EXPECT_EQ(plan[0].entries[i].cascade, -1) << i;
        // An entry points at the caller's own row and not at a copy, so the menu table has to live
        // as long as the plan is used.
        EXPECT_EQ(plan[0].entries[i].row, &rows[i]) << i;
    }
    EXPECT_EQ(plan[0].entries[3].text, "-");
    // A separator's key is no accelerator.
    const zuAcceleratorTable keys(plan);
    // The "&Save" row has F5 as its key, yet as a separator it adds nothing to the table.
    EXPECT_EQ(keys.Count(), 0);
    EXPECT_EQ(keys.Find(F5, 0), 0);
}

TEST(TablesMenu, ShownTextJoinsLabelAndKeyLabelWithinTheLimit) {
    // Lengths chosen around the limit of 99 characters: 120 is cut, 97 leaves room for just the
    // two spaces, and 99 leaves room for nothing. The strings live outside the table of cases
    // because the cases keep pointers into them.
    const std::string long120(120, 'a');
    const std::string label97(97, 'b');
    const std::string label99(99, 'c');
    struct Case {
        const char* label;
        const char* keyLabel;
        std::string expected;
    };
    // The parts are joined by two spaces and a tab, and the joined text is then cut. In the last
    // case "x", the spaces and the tab take 4 characters, so 95 of the key label remain.
    const Case cases[] = {
        {"&Open", nullptr, "&Open"},
        {"&Open", "", "&Open"},
        {"&Open", "^O", "&Open  \t^O"},
        {"Build &All", "Shift-F5", "Build &All  \tShift-F5"},
        {"", "F5", "  \tF5"},
        {long120.c_str(), nullptr, std::string(99, 'a')},
        {label97.c_str(), "F5", label97 + "  "},
        {label99.c_str(), "F5", label99},
        {"x", long120.c_str(), "x  \t" + std::string(95, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string text = zuMenuItemText(Item(c.label, 1, Sensitive, c.keyLabel));
        EXPECT_EQ(text, c.expected);
        EXPECT_LE(text.size(), static_cast<size_t>(zuMaxMenuItemText));
    }
}

TEST(TablesMenu, PullDownsTakeSlotsInOrderWithTheirCascades) {
    const MenuSpec recent[] = {Item("one", 11), Item("two", 12), End};
    const MenuSpec file[] = {Item("&Open", zuIdOpen), Sub("&Recent", recent),
                             Item("-", zuIdSeparator), Item("E&xit", zuIdExit), End};
    const MenuSpec edit[] = {Item("&Undo", zuIdUndo), End};
    // The separator between the pull-downs gets no slot and no number of its own, so "&Edit" has
    // top index 1. "&Help" has no sub-table but still gets a slot.
    const MenuSpec bar[] = {Sub("&File", file, zuIdFile), Item("-", zuIdSeparator),
                            Sub("&Edit", edit, zuIdEdit), Sub("&Help", nullptr), End};
    const std::vector<zuPullDown> plan = zuPlanMenuBar(bar);
    ASSERT_EQ(plan.size(), 4u);
    struct Expected {
        const MenuSpec* row;
        int parent, topIndex;
        size_t entries;
    };
    // A cascade takes its slot before the next pull-down of the bar does: "&Recent" is slot 1 with
    // parent 0, and "&Edit" follows as slot 2. Cascades have top index -1, and pull-downs of the
    // bar have parent -1.
    const Expected expected[] = {
        {&bar[0], -1, 0, 4}, {&file[1], 0, -1, 2}, {&bar[2], -1, 1, 1}, {&bar[3], -1, 2, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plan[i].row, expected[i].row);
        EXPECT_EQ(plan[i].parent, expected[i].parent);
        EXPECT_EQ(plan[i].topIndex, expected[i].topIndex);
        EXPECT_EQ(plan[i].entries.size(), expected[i].entries);
    }
    using T = zuMenuEntry::Type;
    EXPECT_EQ(TypesOf(plan[0]), (std::vector<T>{T::Item, T::Cascade, T::Separator, T::Item}));
    // The cascade value is the index of the opened pull-down in the plan.
    EXPECT_EQ(plan[0].entries[1].cascade, 1);
    EXPECT_EQ(plan[0].entries[1].text, "&Recent");
    EXPECT_EQ(plan[1].entries[1].row, &recent[1]);

    // A null table is treated as an empty one.
    EXPECT_TRUE(zuPlanMenuBar(nullptr).empty());
    EXPECT_EQ(zuMenuSpecLength(nullptr), 0);
    // The length counts the separator row but not the end row.
    EXPECT_EQ(zuMenuSpecLength(bar), 4);
}

TEST(TablesMenu, NoMoreThanTwentyPullDownsCascadesIncluded) {
    const MenuSpec last[] = {Item("&Late", 99, Sensitive, "F5", F5), End};
    const MenuSpec plain[] = {Item("x", 1), End};
    const MenuSpec nested[] = {Sub("&More", plain), End};
    struct Case {
        const char* what;
        const MenuSpec* firstSub;
        int rows;
        int topLevel; // pull-downs of the bar itself in the plan
    };
    // In the second case "&First" and its cascade take two slots, which leaves 18 for the other 19
    // rows, so 19 pull-downs of the bar fit and the last is dropped.
    const Case cases[] = {
        {"twenty-five plain pull-downs", plain, 25, 20},
        {"twenty pull-downs, the first with a cascade", nested, 20, 19},
        {"exactly twenty", plain, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MenuSpec> bar(c.rows, Sub("&Menu", plain));
        bar[0] = Sub("&First", c.firstSub);
        // The last pull-down carries an accelerator, which must go when the pull-down does.
        bar.back() = Sub("&Last", last);
        // The end row goes on after the last pull-down has been set, since back() would otherwise
        // name the end row.
        bar.push_back(End);
        const std::vector<zuPullDown> plan = zuPlanMenuBar(bar.data());
        ASSERT_EQ(plan.size(), 20u);
        int top = 0;
        for (const zuPullDown& pullDown : plan) {
            // Cascades are passed over; the top indexes of the others must run from 0 without a
            // gap.
            if (pullDown.topIndex < 0) continue;
            EXPECT_EQ(pullDown.topIndex, top++);
        }
        EXPECT_EQ(top, c.topLevel);
        // The last row keeps its pull-down just when every row of the bar got one. Otherwise F5
        // must find nothing, which is 0.
        const bool lastKept = c.topLevel == c.rows;
        EXPECT_EQ(zuAcceleratorTable(plan).Find(F5, 0), lastKept ? 99 : 0);
    }
}

TEST(TablesMenu, AMenuThatCascadesIntoItselfEndsAtTheLimit) {
    // The cascades under "&File" use up all the slots, so "&Edit" gets none.
    const MenuSpec bar[] = {Sub("&File", kLoop), Sub("&Edit", kLoop), End};
    const std::vector<zuPullDown> barPlan = zuPlanMenuBar(bar);
    const std::vector<zuPullDown> popupPlan = zuPlanPopupMenu(kLoop);
    for (const auto* plan : {&barPlan, &popupPlan}) {
        ASSERT_EQ(plan->size(), 20u);
        // Each pull-down is opened by the one before it, so the plan is a single chain 20 deep.
        for (int i = 1; i < 20; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ((*plan)[i].parent, i - 1);
            EXPECT_EQ((*plan)[i].row, &kLoop[0]);
            EXPECT_EQ((*plan)[i].topIndex, -1);
        }
        using T = zuMenuEntry::Type;
        for (int i = 0; i < 19; ++i) {
            EXPECT_EQ(TypesOf((*plan)[i]), (std::vector<T>{T::Cascade, T::Item})) << i;
            EXPECT_EQ((*plan)[i].entries[0].cascade, i + 1) << i;
        }
        // The last slot has no room for its cascade but keeps the rows after it.
        EXPECT_EQ(TypesOf((*plan)[19]), (std::vector<T>{T::Item}));
        const zuAcceleratorTable keys(*plan);
        // Each of the 20 slots repeats the F2 item, and each repeat is counted. They share the id
        // 2, so it does not matter which one is found.
        EXPECT_EQ(keys.Count(), 20);
        EXPECT_EQ(keys.Find(F2, 0), 2);
    }
    EXPECT_EQ(barPlan[0].row, &bar[0]);
    // No row opens the pop-up's own pull-down, but it still counts as the first at the top level.
    EXPECT_EQ(popupPlan[0].row, nullptr);
    EXPECT_EQ(popupPlan[0].topIndex, 0);
}

TEST(TablesMenu, AnAcceleratorFiresOnItsExactShiftStateWhileSensitive) {
    const MenuSpec run[] = {Item("&Run", 5, Sensitive, "Shift-F5", F5, 1), End};
    const MenuSpec bar[] = {Sub("&Debug", run), End};
    // The plan is a temporary that is gone after this statement, so the accelerator table must not
    // depend on it later.
    zuAcceleratorTable keys(zuPlanMenuBar(bar));
    ASSERT_EQ(keys.Count(), 1);
    struct Case {
        unsigned key;
        int keyMod;
        int expected;
    };
    // The state has to be equal, not merely contain the wanted bits: 5 includes the item's 1 and
    // still finds nothing.
    const Case cases[] = {{F5, 1, 5}, {F5, 0, 0},     {F5, 5, 0},
                          {F5, 4, 0}, {F5 - 1, 1, 0}, {0, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(keys.Find(c.key, c.keyMod), c.expected) << c.key << " " << c.keyMod;

    EXPECT_TRUE(keys.SetSensitive(5, false));
    EXPECT_EQ(keys.Find(F5, 1), 0);
    EXPECT_TRUE(keys.SetSensitive(5, true));
    EXPECT_EQ(keys.Find(F5, 1), 5);
    // The result tells whether an item with that id exists; an unknown id leaves the other items
    // as they were.
    EXPECT_FALSE(keys.SetSensitive(77, false));
    EXPECT_EQ(keys.Find(F5, 1), 5);
}

TEST(TablesMenu, TheFirstSensitiveItemWithTheKeyWins) {
    // "&Stop" starts insensitive but is still counted, so that it can be switched on later.
    const MenuSpec rows[] = {Item("&Stop", 7, 0, "^C", 'c', 4),
                             Item("&Copy", 8, Sensitive, "^C", 'c', 4),
                             Item("&Halt", 9, Sensitive, "^C", 'c', 4), Item("&None", 10), End};
    zuAcceleratorTable keys(zuPlanPopupMenu(rows));
    // An item without a key is not an accelerator.
    EXPECT_EQ(keys.Count(), 3);
    EXPECT_EQ(keys.Find('c', 4), 8);
    EXPECT_TRUE(keys.SetSensitive(7, true));
    // Order in the table decides, not the order of switching on: once "&Stop" is sensitive it
    // comes before "&Copy" again.
    EXPECT_EQ(keys.Find('c', 4), 7);
    EXPECT_TRUE(keys.SetSensitive(7, false));
    EXPECT_TRUE(keys.SetSensitive(8, false));
    EXPECT_EQ(keys.Find('c', 4), 9);
    EXPECT_TRUE(keys.SetSensitive(9, false));
    EXPECT_EQ(keys.Find('c', 4), 0);

    // A table made without a plan is empty and can be searched like any other.
    const zuAcceleratorTable none;
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.Find('c', 4), 0);
}

} // namespace
