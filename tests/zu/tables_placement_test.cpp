// Placement of command tables: margins, right-of and below, frames, bars, status-bar fields,
// unsupported kinds, ids that name no earlier row, and the bounds of sizes and coordinates.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "zu/tables/CommandObject.h"
#include "zu/tables/StatusTable.h"
#include "zu/tables/zuPlacement.h"

namespace {

using namespace CmdKind;
using namespace CmdAttr;

struct Box {
    int x, y, w, h;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << ")";
}

Box BoxOf(const zuItemPlace& p) {
    return {p.x, p.y, p.width, p.height};
}

CommandObject Row(int kind, int id, int frame = 0, int rightOf = 0, int below = 0, int attrs = 0,
                  const char* title = "") {
    return {kind, id, 0, title, nullptr, attrs, 1, frame, rightOf, below, 0, nullptr};
}

// A table of rows ended by the end row, as the owners are given it.
std::vector<CommandObject> Table(std::vector<CommandObject> rows) {
    rows.push_back(CommandObject{});
    return rows;
}

TEST(TablesPlacement, EmptyTablesGiveTheSmallestOwner) {
    const CommandObject endOnly[] = {CommandObject{}};
    // Rows after the end row must not be looked at.
    const CommandObject endFirst[] = {CommandObject{}, Row(Label, 1), CommandObject{}};
    struct Case {
        const CommandObject* table;
        int mode;
        int width, height;
    };
    const Case cases[] = {
        {nullptr, zuLayoutMode::Dialog, 2, 2},    {endOnly, zuLayoutMode::Dialog, 2, 2},
        {endFirst, zuLayoutMode::Dialog, 2, 2},   {nullptr, zuLayoutMode::ToolBar, 2, 2},
        {endOnly, zuLayoutMode::ToolBar, 2, 2}, // A status bar keeps room for its sunken line.
        {endOnly, zuLayoutMode::StatusBar, 6, 6},
    };
    for (const Case& c : cases) {
        int measured = 0;
        const zuPlacement p = zuPlaceTable(c.table, c.mode, [&](const CommandObject&, int) {
            ++measured;
            return zuItemSize{50, 50};
        });
        SCOPED_TRACE(c.mode);
        EXPECT_TRUE(p.items.empty());
        EXPECT_EQ(measured, 0);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
    }
    EXPECT_EQ(zuTableLength(nullptr), 0);
    EXPECT_EQ(zuTableLength(endFirst), 0);
}

TEST(TablesPlacement, ItemsBelowTheSameLabelShareTheirHeight) {
    const auto table = Table(
        {Row(Label, 1), Row(TextIn, 2, 0, 0, 1), Row(Button, 3, 0, 2, 1), Row(Button, 4, 0, 0, 2)});
    const zuPlacement p =
        zuPlaceTable(table.data(), zuLayoutMode::Dialog,
                     std::vector<zuItemSize>{{40, 14}, {60, 12}, {30, 14}, {20, 10}});
    ASSERT_EQ(p.items.size(), 4u);
    EXPECT_EQ(BoxOf(p.items[0]), (Box{2, 2, 40, 14}));
    // Below the label: its bottom (16) + the margin.
    EXPECT_EQ(BoxOf(p.items[1]), (Box{2, 18, 60, 12}));
    // Below the same label and right of the text field: beside it, one margin away.
    EXPECT_EQ(BoxOf(p.items[2]), (Box{64, 18, 30, 14}));
    EXPECT_EQ(BoxOf(p.items[3]), (Box{2, 32, 20, 10}));
    // The owner reaches 2 past the farthest right edge (94) and bottom (42).
    EXPECT_EQ(p.width, 96);
    EXPECT_EQ(p.height, 44);
}

TEST(TablesPlacement, FrameMarginsSetWhereItemsStandAndHowFarTheFrameReaches) {
    struct Case {
        int attrs;
        int inset; // where the first item stands from the frame's corner
        int reach; // how far the frame reaches past its items
    };
    const Case cases[] = {{0, 2, 2}, {NoSpace, 1, 1}, {NoSpace | NoBorder, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        // The frame stands below a label so that its corner is not the owner's.
        const auto table =
            Table({Row(Label, 1), Row(Frame, 10, 0, 0, 1, c.attrs), Row(CheckBox, 11, 10),
                   Row(CheckBox, 12, 10, 11), Row(CheckBox, 13, 10, 0, 11)});
        const zuPlacement p =
            zuPlaceTable(table.data(), zuLayoutMode::Dialog,
                         std::vector<zuItemSize>{{30, 10}, {0, 0}, {20, 8}, {25, 8}, {20, 8}});
        ASSERT_EQ(p.items.size(), 5u);
        const zuItemPlace& frame = p.items[1];
        EXPECT_EQ(frame.x, 2);
        EXPECT_EQ(frame.y, 14);
        const int m = c.inset == 1 ? 0 : 2;
        const Box first{frame.x + c.inset, frame.y + c.inset, 20, 8};
        EXPECT_EQ(BoxOf(p.items[2]), first);
        EXPECT_EQ(BoxOf(p.items[3]), (Box{first.x + 20 + m, first.y, 25, 8}));
        EXPECT_EQ(BoxOf(p.items[4]), (Box{first.x, first.y + 8 + m, 20, 8}));
        EXPECT_EQ(frame.x + frame.width, p.items[3].x + 25 + c.reach);
        EXPECT_EQ(frame.y + frame.height, p.items[4].y + 8 + c.reach);
        EXPECT_EQ(p.width, frame.x + frame.width + 2);
        EXPECT_EQ(p.height, frame.y + frame.height + 2);
    }
}

TEST(TablesPlacement, ADialogFrameWithATitleKeepsABandForItAboveItsItems) {
    zuPlacer placer;
    placer.Place(Row(Frame, 10, 0, 0, 0, 0, "Options"), 30, 4);
    placer.Place(Row(CheckBox, 11, 10), 40, 14);
    placer.Place(Row(CheckBox, 12, 10, 0, 11), 40, 14);
    EXPECT_EQ(BoxOf(placer.Item(1)), (Box{4, 4 + zuFrameCaptionUnits, 40, 14}));
    EXPECT_EQ(BoxOf(placer.Item(2)), (Box{4, 4 + zuFrameCaptionUnits + 16, 40, 14}));
    EXPECT_EQ(BoxOf(placer.Item(0)), (Box{2, 2, 44, zuFrameCaptionUnits + 34}));
    // Frames without a title, and the frames of bars, have no band.
    zuPlacer plain;
    plain.Place(Row(Frame, 10), 4, 4);
    plain.Place(Row(CheckBox, 11, 10), 40, 14);
    EXPECT_EQ(plain.Item(1).y, 4);
    zuPlacer bar(zuLayoutMode::ToolBar);
    bar.Place(Row(Frame, 10, 0, 0, 0, 0, "Tools"), 4, 4);
    bar.Place(Row(Button, 11, 10), 40, 14);
    EXPECT_EQ(bar.Item(1).y, 4);
}

TEST(TablesPlacement, NestedFramesGrowOutwardAndReportInnermostFirst) {
    // Frame 10 holds ToggleFrame 20, which holds the NoSpace frame 30, which holds item 31.
    zuPlacer placer;
    placer.Place(Row(Frame, 10), 0, 0);
    EXPECT_TRUE(placer.GrownFrames().empty());
    placer.Place(Row(ToggleFrame, 20, 10), 0, 0);
    EXPECT_EQ(placer.GrownFrames(), (std::vector<int>{0}));
    placer.Place(Row(Frame, 30, 20, 0, 0, NoSpace), 0, 0);
    EXPECT_EQ(placer.GrownFrames(), (std::vector<int>{1, 0}));
    placer.Place(Row(Label, 31, 30), 40, 11);
    EXPECT_EQ(placer.GrownFrames(), (std::vector<int>{2, 1, 0}));

    EXPECT_EQ(BoxOf(placer.Item(3)), (Box{7, 7, 40, 11}));
    // The NoSpace frame reaches one unit past its item; the frames around it keep 2.
    EXPECT_EQ(BoxOf(placer.Item(2)), (Box{6, 6, 42, 13}));
    EXPECT_EQ(BoxOf(placer.Item(1)), (Box{4, 4, 46, 17}));
    EXPECT_EQ(BoxOf(placer.Item(0)), (Box{2, 2, 50, 21}));
    EXPECT_EQ(placer.ExtentRight(), 52);
    EXPECT_EQ(placer.ExtentBottom(), 23);
    EXPECT_EQ(placer.OwnerSize().width, 54);
    EXPECT_EQ(placer.OwnerSize().height, 25);

    // A wide item directly in the outer frame grows that frame alone.
    placer.Place(Row(Label, 32, 10, 0, 20), 100, 1);
    EXPECT_EQ(placer.GrownFrames(), (std::vector<int>{0}));
    EXPECT_EQ(BoxOf(placer.Item(0)), (Box{2, 2, 104, 24}));
    // An item that widens the inner frames stops where a frame is already wide enough.
    placer.Place(Row(Label, 33, 30, 31), 1, 1);
    EXPECT_EQ(BoxOf(placer.Item(5)), (Box{47, 7, 1, 1}));
    EXPECT_EQ(placer.GrownFrames(), (std::vector<int>{2, 1}));
    EXPECT_EQ(BoxOf(placer.Item(2)), (Box{6, 6, 43, 13}));
    EXPECT_EQ(BoxOf(placer.Item(1)), (Box{4, 4, 47, 17}));
    EXPECT_EQ(BoxOf(placer.Item(0)), (Box{2, 2, 104, 24}));
    // A smaller item changes no frame, so there is nothing to patch.
    placer.Place(Row(Label, 34, 30), 10, 1);
    EXPECT_TRUE(placer.GrownFrames().empty());
}

TEST(TablesPlacement, FramelessItemsOfBarsStandSideBySide) {
    struct Case {
        int mode;
        int firstX;
        int y;
    };
    const Case cases[] = {{zuLayoutMode::ToolBar, 2, 2}, {zuLayoutMode::StatusBar, 6, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Right-of and below do not move frameless items of a bar.
        const auto table =
            Table({Row(IconButton, 1), Row(IconButton, 2, 0, 0, 1), Row(ComboBox, 3, 0, 1, 2)});
        const zuPlacement p = zuPlaceTable(table.data(), c.mode,
                                           std::vector<zuItemSize>{{16, 14}, {16, 14}, {60, 12}});
        ASSERT_EQ(p.items.size(), 3u);
        EXPECT_EQ(BoxOf(p.items[0]), (Box{c.firstX, c.y, 16, 14}));
        EXPECT_EQ(BoxOf(p.items[1]), (Box{c.firstX + 18, c.y, 16, 14}));
        EXPECT_EQ(BoxOf(p.items[2]), (Box{c.firstX + 36, c.y, 60, 12}));
        EXPECT_EQ(p.width, c.firstX + 98);
        EXPECT_EQ(p.height, c.y + 16);
    }
}

TEST(TablesPlacement, ItemsInAFrameOfABarFollowTheFrame) {
    const auto table = Table({Row(Button, 1), Row(Frame, 10), Row(Label, 11, 10),
                              Row(Label, 12, 10, 11), Row(Button, 2)});
    const zuPlacement p =
        zuPlaceTable(table.data(), zuLayoutMode::ToolBar,
                     std::vector<zuItemSize>{{20, 14}, {0, 0}, {30, 11}, {30, 11}, {20, 14}});
    ASSERT_EQ(p.items.size(), 5u);
    EXPECT_EQ(BoxOf(p.items[1]), (Box{24, 2, 66, 15}));
    EXPECT_EQ(BoxOf(p.items[2]), (Box{26, 4, 30, 11}));
    EXPECT_EQ(BoxOf(p.items[3]), (Box{58, 4, 30, 11}));
    // The next frameless item stands right of the frame as it has grown.
    EXPECT_EQ(BoxOf(p.items[4]), (Box{92, 2, 20, 14}));
}

TEST(TablesPlacement, StatusBarFieldsAreMeasuredFromTheirOwnTexts) {
    char first[] = "Line 1";
    const StatusSpec fields[] = {{first, 4001, 0, 1, 0},
                                 {"   Insert   ", 4002, NoBorder, 0, 0},
                                 {"", 4003, 0, 1, 0},
                                 {"Col 12", 4004, 0, 1, 0},
                                 {nullptr, 0, 0, 0, 0}};
    ASSERT_EQ(zuStatusSpecLength(fields), 4);
    zuStatusBarTable built(fields);
    // The fields keep their texts when the table is moved and when the source fields change
    // afterwards.
    zuStatusBarTable bar(std::move(built));
    std::strcpy(first, "XXXXXX");
    ASSERT_EQ(bar.Count(), 4);
    const CommandObject* rows = bar.Rows();
    const char* texts[] = {"Line 1", "   Insert   ", "", "Col 12"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].kind, BoxedLabel);
        EXPECT_EQ(rows[i].id, fields[i].id);
        EXPECT_EQ(rows[i].attrs, fields[i].attrs);
        EXPECT_EQ(rows[i].sensitive, fields[i].sensitive);
        EXPECT_EQ(rows[i].size, 0);
        EXPECT_EQ(rows[i].value, 0);
        EXPECT_EQ(rows[i].items, nullptr);
        EXPECT_EQ(rows[i].tip, nullptr);
        EXPECT_EQ(rows[i].frame | rows[i].rightOf | rows[i].below, 0);
        ASSERT_NE(rows[i].title, nullptr);
        EXPECT_STREQ(rows[i].title, texts[i]);
        EXPECT_NE(rows[i].title, fields[i].text);
    }
    EXPECT_EQ(rows[4].kind, EndOfTable);

    // A field of width 0 is as wide as its text (4 units a character here) and 8 more.
    std::vector<std::string> seen;
    const zuPlacement p =
        zuPlaceTable(rows, zuLayoutMode::StatusBar, [&](const CommandObject& row, int index) {
            EXPECT_EQ(index, static_cast<int>(seen.size()));
            seen.emplace_back(row.title);
            const int w =
                row.size > 0 ? row.size : 4 * static_cast<int>(std::strlen(row.title)) + 8;
            return zuItemSize{w, 9};
        });
    EXPECT_EQ(seen, (std::vector<std::string>(texts, texts + 4)));
    ASSERT_EQ(p.items.size(), 4u);
    EXPECT_EQ(BoxOf(p.items[0]), (Box{6, 3, 32, 9}));
    EXPECT_EQ(BoxOf(p.items[1]), (Box{40, 3, 56, 9}));
    EXPECT_EQ(BoxOf(p.items[2]), (Box{98, 3, 8, 9}));
    EXPECT_EQ(BoxOf(p.items[3]), (Box{108, 3, 32, 9}));
    EXPECT_EQ(p.width, 142);
}

TEST(TablesPlacement, StatusBarFieldsKeepTheirGivenWidths) {
    const StatusSpec fields[] = {{"a", 1, 0, 1, 120}, {"b", 2, 0, 1, 0}, {nullptr, 0, 0, 0, 0}};
    const zuStatusBarTable bar(fields);
    ASSERT_EQ(bar.Count(), 2);
    EXPECT_EQ(bar.Rows()[0].size, 120);
    EXPECT_EQ(bar.Rows()[1].size, 0);

    const zuStatusBarTable none(nullptr);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.Rows()[0].kind, EndOfTable);
    EXPECT_EQ(zuStatusSpecLength(nullptr), 0);
}

TEST(TablesPlacement, UnsupportedKindsBecomeAMeasuredBadLabel) {
    const int bad[] = {1, 8, 15, 18, 20, 29, 1000, -1, INT_MIN, INT_MAX};
    for (int kind : bad) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(zuIsSupportedKind(kind));
        CommandObject row = Row(kind, 7, 0, 0, 0, Large, "Original");
        row.value = 3;
        const CommandObject shown = zuEffectiveRow(row);
        EXPECT_EQ(shown.kind, Label);
        EXPECT_STREQ(shown.title, zuBadCommandObjectText);
        EXPECT_EQ(shown.id, 7);
        EXPECT_EQ(shown.attrs, Large);
        EXPECT_EQ(shown.value, 3);

        const auto table = Table({Row(Label, 1), Row(kind, 7, 0, 1)});
        std::vector<std::string> titles;
        const zuPlacement p =
            zuPlaceTable(table.data(), zuLayoutMode::Dialog, [&](const CommandObject& r, int) {
                titles.emplace_back(r.title);
                EXPECT_EQ(r.kind, Label);
                return zuItemSize{4 * static_cast<int>(std::strlen(r.title)), 11};
            });
        ASSERT_EQ(p.items.size(), 2u);
        EXPECT_EQ(titles[1], "?? Bad CommandObject ??");
        EXPECT_EQ(BoxOf(p.items[1]), (Box{4, 2, 92, 11}));
    }
    const int good[] = {
        Spacer,      BoxedLabel, Button,     CheckBox, ColorButton,  ColorLabel,  ComboBox,
        Frame,       Icon,       IconButton, Label,    List,         ProgressBar, RadioButton,
        Slider,      Spinner,    TextIn,     Text,     ToggleButton, ToggleFrame, ToggleIconButton,
        SmallButton, SmallLabel};
    for (int kind : good) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(zuIsSupportedKind(kind));
        const CommandObject row = Row(kind, 7, 0, 0, 0, 0, "Mine");
        EXPECT_EQ(zuEffectiveRow(row).kind, kind);
        EXPECT_STREQ(zuEffectiveRow(row).title, "Mine");
    }
    EXPECT_FALSE(zuIsSupportedKind(EndOfTable));
    EXPECT_EQ(zuEffectiveRow(CommandObject{}).kind, EndOfTable);
}

TEST(TablesPlacement, IdsNamingNoEarlierRowContributeNothing) {
    // Row 1 (id 1) is a 40 x 14 label, row 2 (id 0) a label without an id, row 3 is placed
    // with the fields of each case, row 4 (id 9) comes after it.
    struct Case {
        const char* what;
        int frame, rightOf, below;
        Box expected;
    };
    const Case cases[] = {
        {"right of a missing id", 0, 55, 0, {2, 2, 10, 10}},
        {"below a missing id", 0, 0, 55, {2, 2, 10, 10}},
        {"right of itself", 0, 3, 3, {2, 2, 10, 10}},
        {"right of a later row", 0, 9, 9, {2, 2, 10, 10}},
        {"right of id 0 is the left edge", 0, 0, 0, {2, 2, 10, 10}},
        {"in a missing frame", 55, 1, 0, {44, 2, 10, 10}},
        {"in itself", 3, 0, 1, {2, 18, 10, 10}},
        {"in a later frame", 9, 0, 0, {2, 2, 10, 10}},
        {"in a row that is not a frame", 1, 0, 0, {2, 2, 10, 10}},
        {"right of a real row still counts", 0, 1, 0, {44, 2, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto table = Table({Row(Label, 1), Row(Label, 0),
                                  Row(Button, 3, c.frame, c.rightOf, c.below), Row(Frame, 9)});
        const zuPlacement p = zuPlaceTable(table.data(), zuLayoutMode::Dialog,
                                           std::vector<zuItemSize>{{40, 14}, {0, 0}, {10, 10}});
        ASSERT_EQ(p.items.size(), 4u);
        EXPECT_EQ(BoxOf(p.items[2]), c.expected);
        // The row it names as its frame did not grow around it.
        EXPECT_EQ(BoxOf(p.items[0]), (Box{2, 2, 40, 14}));
    }
}

TEST(TablesPlacement, SizesAndCoordinatesStayWithinTemplateRange) {
    struct Case {
        int width, height;
        Box expected;
    };
    const Case cases[] = {{-5, -1, {2, 2, 0, 0}},
                          {INT_MIN, INT_MIN, {2, 2, 0, 0}},
                          {40000, 32768, {2, 2, 32767, 32767}},
                          {INT_MAX, INT_MAX, {2, 2, 32767, 32767}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        zuPlacer placer;
        placer.Place(Row(Frame, 10), 0, 0);
        placer.Place(Row(Label, 11, 10), c.width, c.height);
        placer.Place(Row(Label, 12, 10, 11, 11), c.width, c.height);
        placer.Place(Row(Label, 13, 0, 10, 10), c.width, c.height);
        EXPECT_EQ(BoxOf(placer.Item(1)), (Box{4, 4, c.expected.w, c.expected.h}));
        for (int i = 0; i < placer.Count(); ++i) {
            const zuItemPlace& item = placer.Item(i);
            for (int v : {item.x, item.y, item.width, item.height}) {
                EXPECT_GE(v, 0);
                EXPECT_LE(v, 32767);
            }
        }
        const zuItemSize owner = placer.OwnerSize();
        EXPECT_GE(owner.width, 2);
        EXPECT_LE(owner.width, 32767);
        EXPECT_LE(owner.height, 32767);
        if (c.expected.w == 0) {
            // Nothing has size, so everything stands at the margins it is given.
            EXPECT_EQ(BoxOf(placer.Item(2)), (Box{6, 6, 0, 0}));
            EXPECT_EQ(BoxOf(placer.Item(0)), (Box{2, 2, 6, 6}));
            EXPECT_EQ(BoxOf(placer.Item(3)), (Box{10, 10, 0, 0}));
        } else {
            EXPECT_EQ(owner.width, 32767);
            EXPECT_EQ(owner.height, 32767);
            EXPECT_EQ(placer.Item(3).x, 32767);
        }
    }
}

} // namespace
