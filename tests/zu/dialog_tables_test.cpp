// Dialogs built from tables without showing them: the standard dialogs' sizes and template
// entries, each kind's measure, values and their clamping, radio groups, and copied texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/Edit.h"
#include "platform/dialog/DialogTemplate.h"
#include "platform/window/Window.h"
#include "zu/dialog/zuCmdKinds.h"
#include "zu/dialog/zuDialog.h"
#include "zu/dialog/zuStdDialogs.h"

namespace {

using namespace CmdKind;
using namespace CmdAttr;

// A row with its fields all zero or null marks the end of a table. AddItems gets a bare pointer
// and no count, so the rows need this terminator behind them.
constexpr CommandObject End{};

// The parameters are not in the order of CommandObject's fields: attrs comes before value here,
// and size before frame, rightOf and below, so that the arguments tests use most come first. Check
// the initializer below before adding a parameter, because a swap of two ints would still compile.
CommandObject Row(int kind, int id, const char* title = "", int attrs = 0, int value = 0,
                  const void* items = nullptr, int size = 0, int frame = 0, int rightOf = 0,
                  int below = 0) {
    return {kind, id, value, title, items, attrs, 1, frame, rightOf, below, size, nullptr};
}

// A dialog that records what its items report.
class Recorder : public zuModalDialog {
public:
    Recorder() : zuModalDialog({}, "Test") {}
    void HandleCommand(int id, int value, int kind) override {
        // Recorded before the base class handles it, so an entry stands ahead of whatever that
        // handling may report in turn.
        heard.push_back({id, value});
        zuModalDialog::HandleCommand(id, value, kind);
    }
    // Takes the rows by value, so the terminator goes onto a private copy and the caller's vector
    // is unchanged. That copy is gone when Build returns, while the texts and item arrays its
    // pointers refer to still belong to the caller.
    void Build(std::vector<CommandObject> rows) {
        rows.push_back(End);
        AddItems(rows.data());
    }
    // Decodes the template bytes afresh on each call, so a result taken earlier does not show
    // later changes. The check is an EXPECT because a gtest ASSERT cannot be used in a function
    // that returns a value.
    plat::ParsedTemplate Parsed() const {
        plat::ParsedTemplate p;
        EXPECT_EQ(plat::parseDialogTemplate(Template()->bytes(), p), 1);
        return p;
    }
    // Pairs of item id and value in the order of the reports; the order matters to the radio
    // button test.
    std::vector<std::pair<int, int>> heard;
};

// The same decoding for the standard dialogs, which do not derive from Recorder.
plat::ParsedTemplate ParsedOf(const zuCmdParent& d) {
    plat::ParsedTemplate p;
    EXPECT_EQ(plat::parseDialogTemplate(d.Template()->bytes(), p), 1);
    return p;
}

// Gathers an entry's place and size so that one EXPECT_EQ compares all four numbers.
struct Box {
    int x, y, w, h;
    bool operator==(const Box&) const = default;
};

Box BoxOf(const plat::DialogItem& e) {
    return {e.x, e.y, e.cx, e.cy};
}

TEST(DialogBuild, TheNoticeTableHasKnownSizesAndEntries) {
    zuNoticeDialog n;
    n.Prepare("Hello");
    plat::ParsedTemplate p = ParsedOf(n);
    EXPECT_EQ(p.header.style, 0x90C000C0u);
    EXPECT_EQ(p.header.x, 10);
    EXPECT_EQ(p.header.y, 25);
    EXPECT_EQ(p.header.title, "Notice");
    EXPECT_EQ(p.header.face, "Helv");
    EXPECT_EQ(p.header.pointSize, 8);
    // The frame ends at 2 + 59 = 61 and a margin of 2 gives 63. Downwards, the button ends at 28 +
    // 14 = 42, and the same margin gives 44.
    EXPECT_EQ(p.header.cx, 63);
    EXPECT_EQ(p.header.cy, 44);
    ASSERT_EQ(p.items.size(), 4u);
    // The frame's entry was patched as the icon and the message grew it.
    EXPECT_EQ(BoxOf(p.items[0]), (Box{2, 2, 59, 24}));
    // The icon starts one unit inside the frame and is 34 wide, which puts the message at 3 + 34 =
    // 37. The message ends at 60, one unit short of the frame's right edge at 61.
    EXPECT_EQ(BoxOf(p.items[1]), (Box{3, 3, 34, 22}));
    EXPECT_EQ(p.items[1].className, "BUTTON");
    EXPECT_EQ(BoxOf(p.items[2]), (Box{37, 3, 23, 12}));
    EXPECT_EQ(p.items[2].className, "EDIT");
    EXPECT_EQ(p.items[2].title, "Hello");
    // A message of one line gets neither a border nor the multi-line style; the two-line message
    // in a later test does get the latter.
    EXPECT_EQ(p.items[2].style & plat::WinStyle::Border, 0u);
    EXPECT_EQ(p.items[2].style & plat::EditStyle::MultiLine, 0u);
    EXPECT_EQ(BoxOf(p.items[3]), (Box{2, 28, 26, 14}));
    EXPECT_EQ(p.items[3].id, zuIdOk);
    EXPECT_EQ(p.items[3].style & 0xF, 1u); // the default push button
    EXPECT_EQ(p.items[3].style & plat::WinStyle::Child, plat::WinStyle::Child);
}

TEST(DialogBuild, TheReplyAndYesNoTablesHaveKnownSizes) {
    zuReplyDialog r;
    r.Prepare("Name?", "", 100);
    plat::ParsedTemplate p = ParsedOf(r);
    // The Large field sets this width: 146 plus a margin of 2 on both sides. The height is the
    // button row's 44 + 14 + 2 = 60.
    EXPECT_EQ(p.header.cx, 150);
    EXPECT_EQ(p.header.cy, 60);
    ASSERT_EQ(p.items.size(), 6u);
    EXPECT_EQ(BoxOf(p.items[3]), (Box{2, 28, 146, 14})); // the Large text field
    EXPECT_EQ(BoxOf(p.items[4]), (Box{2, 44, 26, 14}));
    EXPECT_EQ(BoxOf(p.items[5]), (Box{30, 44, 42, 14}));

    zuYNReplyDialog yn;
    yn.Prepare("Save?");
    p = ParsedOf(yn);
    // Here the button row sets the width. The buttons are 30, 26 and 42 wide with gaps of 2, so
    // the last ends at 62 + 42 = 104, and the margin makes 106.
    EXPECT_EQ(p.header.cx, 106);
    EXPECT_EQ(p.header.cy, 44);
    ASSERT_EQ(p.items.size(), 6u);
    EXPECT_EQ(BoxOf(p.items[3]), (Box{2, 28, 30, 14}));
    EXPECT_EQ(BoxOf(p.items[4]), (Box{34, 28, 26, 14}));
    EXPECT_EQ(BoxOf(p.items[5]), (Box{62, 28, 42, 14}));
}

TEST(DialogBuild, AStandardDialogIsSizedForEachMessage) {
    // One object is prepared three times, so sizes left over from an earlier message would show up
    // in the later checks.
    zuNoticeDialog n;
    n.Prepare("Hi");
    int small = ParsedOf(n).header.cx;
    n.Prepare("A much longer message than the first one\nand a second line");
    plat::ParsedTemplate p = ParsedOf(n);
    EXPECT_GT(p.header.cx, small);
    // Two lines of 11 units plus 1 make 23, where the single line of "Hello" took 12.
    EXPECT_EQ(p.items[2].cy, 2 * 11 + 1);
    EXPECT_NE(p.items[2].style & plat::EditStyle::MultiLine, 0u);
    // Back to a short message, the dialog shrinks again rather than keeping the largest size.
    n.Prepare("Hi");
    EXPECT_EQ(ParsedOf(n).header.cx, small);
}

// w and h are what the item itself reports, entryH is the height written to its template entry.
// They can differ: a Label reports 14 but its entry is 11 high, and a ComboBox reports 14 while
// its entry, which covers the dropped list, has 62.
struct Measure {
    CommandObject row;
    int w, h, entryH;
};

TEST(DialogBuild, EachKindMeasuresItself) {
    // The longest string has 15 characters, which gives the ComboBox its width of 15 * 4 + 10 =
    // 70.
    static const char* const names[] = {"one", "a longer string", nullptr};
    static const int range[] = {-100, 5000, 1};
    // Far longer than the 8 characters the expected BoxedLabel width allows for, so that width
    // cannot simply follow the title. The string must outlive the cases, whose row holds only a
    // pointer to it.
    std::string eighty(80, 'x');
    // For a List with SizeRows the size is a number of rows, and the height stops growing at 8 of
    // them: 5 gives 5 * 8 + 4 = 44, but 33 gives 8 * 8 + 4 = 68. A Text is as wide as its longest
    // line, so "ab\ncdef" counts 4 characters, and its two lines make 2 * 11 + 1 = 23.
    const std::vector<Measure> cases = {
        {Row(TextIn, 1), 86, 14, 14},
        {Row(TextIn, 1, "", Small), 46, 14, 14},
        {Row(TextIn, 1, "", Large), 146, 14, 14},
        {Row(TextIn, 1, "a default longer than twenty"), (28 + 6) * 4 + 6, 14, 14},
        {Row(Label, 1, "ab", MainMessage), 88, 14, 11},
        {Row(Label, 1, "Wi"), 7 + 2 + 8, 14, 11},
        {Row(SmallLabel, 1, "Wi"), 17, 11, 9},
        {Row(CheckBox, 1, "Case"), 4 * 4 + 14, 14, 11},
        {Row(Button, 1, " OK ", 0, 0, nullptr, 40), 40, 14, 14},
        {Row(SmallButton, 1, "Go"), 18, 11, 11},
        {Row(ComboBox, 1, "", 0, 0, names), 15 * 4 + 10, 14, 62},
        {Row(List, 1, "", SizeRows, 0, names, 33), 70, 8 * 8 + 4, 68},
        {Row(List, 1, "", SizeRows, 0, names, 5), 70, 5 * 8 + 4, 44},
        {Row(List, 1, "", NoSpace, 120, names), 120, 68, 68},
        {Row(BoxedLabel, 1, eighty.c_str()), 8 * 4 + 4, 11, 11},
        {Row(Slider, 1, "", Vertical), 12, 110, 110},
        {Row(ProgressBar, 1, "", Large), 150, 14, 14},
        {Row(Spinner, 1, "", 0, 0, range), 5 * 4 + 2 + 10, 14, 14},
        {Row(Spinner, 1), 6 * 4 + 2 + 10, 14, 14},
        {Row(Text, 1, "ab\ncdef"), 4 * 4 + 3, 23, 23},
    };
    for (const Measure& c : cases) {
        // A new dialog for each case, since the rows share id 1 and must not affect one another's
        // layout.
        Recorder d;
        d.Build({c.row});
        zuCmd* item = d.FindItem(1);
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE("kind " + std::to_string(c.row.kind));
        EXPECT_EQ(item->Width(), c.w);
        EXPECT_EQ(item->Height(), c.h);
        EXPECT_EQ(d.Parsed().items[0].cy, c.entryH);
    }
}

TEST(DialogBuild, UnsupportedKindsBecomeAWarningLabelAndAnEmptyTableIsTwoByTwo) {
    Recorder d;
    // The row's own title is replaced by the warning, but its id is kept, so FindItem still
    // reaches the item.
    d.Build({Row(8, 1, "gone"), Row(99, 2, "gone too")});
    ASSERT_EQ(d.Parsed().items.size(), 2u);
    EXPECT_EQ(d.Parsed().items[0].title, "?? Bad CommandObject ??");
    EXPECT_EQ(d.FindItem(2)->Kind(), Label);
    Recorder empty;
    empty.Build({});
    EXPECT_EQ(empty.Parsed().header.cx, 2);
    EXPECT_EQ(empty.Parsed().header.cy, 2);
}

TEST(DialogBuild, ListValuesAreClampedAndAnEmptyListSelectsNothing) {
    static const char* const three[] = {"a", "b", "c", nullptr};
    static const char* const none[] = {nullptr};
    Recorder d;
    // The three lists have strings, a terminator alone, and no array at all; the last two count as
    // equally empty.
    d.Build({Row(List, 1, "", 0, 2, three), Row(List, 2, "", 0, 0, none), Row(List, 3)});
    // A list starts at its first string whatever the row's value.
    EXPECT_EQ(d.GetValue(1), 0);
    EXPECT_EQ(d.GetValue(2), -1);
    EXPECT_EQ(d.GetValue(3), -1);
    d.SetValue(1, 2, zuHow::Value);
    EXPECT_EQ(d.GetValue(1), 2);
    d.SetValue(1, 3, zuHow::Value); // the count: nothing new
    EXPECT_EQ(d.GetValue(1), 2);
    // A negative index clears the selection, unlike one at or past the count, which leaves it
    // alone.
    d.SetValue(1, -5, zuHow::Value);
    EXPECT_EQ(d.GetValue(1), -1);
    d.SetValue(2, 0, zuHow::Value);
    EXPECT_EQ(d.GetValue(2), -1);
    // Ids of no item read as 0 and empty text.
    EXPECT_EQ(d.GetValue(77), 0);
    // Filled beforehand so that the empty result proves GetText wrote a terminator even for an
    // unknown id.
    char buf[8] = "junk";
    EXPECT_EQ(d.GetText(77, buf, 8), 0);
    EXPECT_STREQ(buf, "");
}

TEST(DialogBuild, SpinnersAndSlidersKeepTheirRanges) {
    // Minimum, maximum and step.
    static const int fiveStep[] = {0, 10, 5};
    static const char* const words[] = {"low", "mid", "high", nullptr};
    static const int upsideDown[] = {50, 10};
    Recorder d;
    d.Build({Row(Spinner, 1, "", 0, 10, fiveStep), Row(Spinner, 2, "", TextItems, 2, words),
             Row(Slider, 3, "", 0, 0, upsideDown), Row(Spinner, 4, "", 0, 40, fiveStep)});
    zuCmd* numbers = d.FindItem(1);
    numbers->OnNotify(plat::ScrollCode::LineUp, 0); // 15 would pass the maximum
    EXPECT_EQ(d.GetValue(1), 10);
    numbers->OnNotify(plat::ScrollCode::LineDown, 0);
    EXPECT_EQ(d.GetValue(1), 5);
    zuCmd* text = d.FindItem(2);
    // LineDown moves a text spinner on to a later string, whereas it lowers a numeric one. From
    // index 2 of three strings there is nowhere to go.
    text->OnNotify(plat::ScrollCode::LineDown, 0); // already at the last string
    EXPECT_EQ(d.GetValue(2), 2);
    text->OnNotify(plat::ScrollCode::LineUp, 0);
    EXPECT_EQ(d.GetValue(2), 1);
    // Four steps were tried but two are reported: those refused at the end of a range changed
    // nothing and stay silent.
    EXPECT_EQ(d.heard, (std::vector<std::pair<int, int>>{{1, 5}, {2, 1}}));
    // A value outside the range is clamped, for rows and for SetValue alike.
    EXPECT_EQ(d.GetValue(4), 10);
    d.SetValue(1, -3, zuHow::Value);
    EXPECT_EQ(d.GetValue(1), 0);
    // A text spinner's range is its string indexes, so 9 becomes 2, the last of three.
    d.SetValue(2, 9, zuHow::Value);
    EXPECT_EQ(d.GetValue(2), 2);
    // An upside-down range is 0..100; values outside it are ignored.
    d.SetValue(3, 100, zuHow::Value);
    EXPECT_EQ(d.GetValue(3), 100);
    d.SetValue(3, 101, zuHow::Value);
    EXPECT_EQ(d.GetValue(3), 100);
    // The thumb counts where it is dropped, not at each step of the drag.
    zuCmd* slider = d.FindItem(3);
    // Drops the spinner reports so that the final comparison sees the slider's alone.
    d.heard.clear();
    slider->OnNotify(plat::ScrollCode::ThumbTrack, 40);
    EXPECT_EQ(d.GetValue(3), 100);
    slider->OnNotify(plat::ScrollCode::ThumbPosition, 40);
    EXPECT_EQ(d.GetValue(3), 40);
    EXPECT_EQ(d.heard, (std::vector<std::pair<int, int>>{{3, 40}}));
}

TEST(DialogBuild, RadioButtonsAreExclusiveWithinTheirFrameAndTheirDialog) {
    // Both dialogs get the same ids and the same checked buttons, 11 and 21, so a group that
    // reached across dialogs would be noticed. The last argument puts 11 and 12 in frame 1 and 21
    // in frame 2.
    auto rows = [] {
        return std::vector<CommandObject>{Row(Frame, 1), Row(Frame, 2),
                                          Row(RadioButton, 11, "a", 0, 1, nullptr, 0, 1),
                                          Row(RadioButton, 12, "b", 0, 0, nullptr, 0, 1),
                                          Row(RadioButton, 21, "c", 0, 1, nullptr, 0, 2)};
    };
    Recorder first, second;
    first.Build(rows());
    second.Build(rows());
    first.SetValue(12, 1, zuHow::Value);
    EXPECT_EQ(first.GetValue(11), 0);
    EXPECT_EQ(first.GetValue(12), 1);
    EXPECT_EQ(first.GetValue(21), 1);  // another frame
    EXPECT_EQ(second.GetValue(11), 1); // another dialog
    // A click on an unchecked button reports the one it clears, then itself.
    second.FindItem(12)->OnNotify(plat::notifyClicked, 0);
    EXPECT_EQ(second.heard, (std::vector<std::pair<int, int>>{{11, 0}, {12, 1}}));
    EXPECT_EQ(first.GetValue(12), 1);
}

TEST(DialogBuild, TheLibraryKeepsCopiesOfTheCallersTexts) {
    Recorder d;
    {
        // The caller's texts and rows go before the dialog is used.
        auto title = std::make_unique<std::string>("Original");
        auto rows = std::make_unique<std::vector<CommandObject>>(std::vector<CommandObject>{
            Row(Label, 1, title->c_str()), Row(TextIn, 2, title->c_str())});
        // Copying the rows copies just their title pointers, so the texts survive only if the
        // library duplicates them. The string is then overwritten with one of equal length and
        // freed, which would expose a pointer that was kept.
        d.Build(*rows);
        *title = "Changed!";
    }
    EXPECT_EQ(d.FindItem(1)->Title(), "Original");
    EXPECT_STREQ(d.FindItem(1)->Row().title, "Original");
    EXPECT_EQ(d.GetTextString(2), "Original");
}

TEST(DialogBuild, ATextFieldHoldsAnyLengthAndGetTextCutsOnlyTheCopy) {
    std::string longText(500, 'q');
    Recorder d;
    d.Build({Row(TextIn, 1)});
    d.SetString(1, longText.c_str());
    EXPECT_EQ(d.GetTextString(1), longText);
    char small[10];
    // The size includes the terminator, so a buffer of 10 takes 9 characters, and the result is
    // the number copied rather than the full 500.
    EXPECT_EQ(d.GetText(1, small, 10), 9);
    EXPECT_EQ(std::string(small), std::string(9, 'q'));
}

} // namespace
