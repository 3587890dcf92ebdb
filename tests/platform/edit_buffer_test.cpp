// The edit buffer and the list model apart from any window: replacing the selection within the
// limit, line ends, caret motions, the sideways scroll, and the list's selection and top row.
#include "platform/controls/EditBuffer.h"
#include "platform/controls/ListBoxModel.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;

TEST(EditBuffer, ReplacingTheSelectionKeepsWithinTheLimit) {
    EditBuffer b;
    b.setLimit(4);
    b.setText("abc");
    b.setSelection(1, 2); // "b"
    EXPECT_EQ(b.replaceSelection("XYZ"), EditBuffer::Truncated);
    EXPECT_EQ(b.text(), "aXYc");
    EXPECT_EQ(b.caret(), 3);
    EXPECT_FALSE(b.hasSelection());
    EXPECT_EQ(b.replaceSelection("q"), EditBuffer::Refused);
    EXPECT_EQ(b.text(), "aXYc");
    // A selection makes room: replacing it with a shorter text is done in full.
    b.setSelection(0, -1);
    EXPECT_EQ(b.replaceSelection("hi"), EditBuffer::Done);
    EXPECT_EQ(b.text(), "hi");
    // setText is not bound by the limit (it is the program's text, not the user's).
    b.setText("much longer");
    EXPECT_EQ(b.text(), "much longer");
}

TEST(EditBuffer, SingleLineTextStopsAtItsFirstLineEnd) {
    EditBuffer b;
    b.setText("one\r\ntwo");
    EXPECT_EQ(b.text(), "one");
    b.moveTo(3, false);
    b.replaceSelection(" and\nmore");
    EXPECT_EQ(b.text(), "one and");
    EditBuffer nul;
    nul.setText(std::string("a\0b", 3));
    EXPECT_EQ(nul.text(), "ab");
}

TEST(EditBuffer, MultiLineCaretNeverStopsInsideCrLf) {
    EditBuffer b(true);
    b.setText("ab\r\ncd\nef");
    auto lines = b.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].end, 2);
    EXPECT_EQ(lines[1].start, 4);
    EXPECT_EQ(lines[2].start, 7);
    b.moveTo(2, false);
    b.move(EditMotion::Right, false);
    EXPECT_EQ(b.caret(), 4);
    b.move(EditMotion::Left, false);
    EXPECT_EQ(b.caret(), 2);
    b.setSelection(3, 3); // between CR and LF
    EXPECT_EQ(b.caret(), 2);
    b.moveTo(4, false);
    EXPECT_TRUE(b.eraseBack());
    EXPECT_EQ(b.text(), "abcd\nef");
    // A cut at the limit never leaves half of a pair.
    EditBuffer c(true);
    c.setLimit(3);
    c.replaceSelection("ab\r\n");
    EXPECT_EQ(c.text(), "ab");
}

struct MotionCase {
    const char* text;
    int from;
    EditMotion motion;
    int to;
};

TEST(EditBuffer, CaretMotions) {
    const MotionCase cases[] = {
        {"hello big world", 0, EditMotion::WordRight, 6},
        {"hello big world", 6, EditMotion::WordRight, 10},
        {"hello big world", 10, EditMotion::WordRight, 15},
        {"hello big world", 15, EditMotion::WordLeft, 10},
        {"hello big world", 10, EditMotion::WordLeft, 6},
        {"hello  big", 7, EditMotion::WordLeft, 0},
        {"a.b", 0, EditMotion::WordRight, 1},
        {"hello", 3, EditMotion::LineEnd, 5},
        {"hello", 3, EditMotion::LineStart, 0},
        {"hello", 0, EditMotion::Left, 0},
        {"hello", 5, EditMotion::Right, 5},
        {"", 0, EditMotion::WordRight, 0},
    };
    for (const auto& c : cases) {
        EditBuffer b;
        b.setText(c.text);
        b.moveTo(c.from, false);
        b.move(c.motion, false);
        EXPECT_EQ(b.caret(), c.to) << c.text << " from " << c.from;
    }
}

TEST(EditBuffer, ShiftMotionsGrowAndShrinkTheSelection) {
    EditBuffer b;
    b.setText("abcdef");
    b.moveTo(2, false);
    b.move(EditMotion::Right, true);
    b.move(EditMotion::Right, true);
    EXPECT_EQ(b.selectedText(), "cd");
    b.move(EditMotion::Left, true);
    EXPECT_EQ(b.selectedText(), "c");
    b.move(EditMotion::LineStart, true);
    EXPECT_EQ(b.selectedText(), "ab");
    EXPECT_EQ(b.anchor(), 2);
    // Without Shift a selection collapses to the end the arrow points at.
    b.move(EditMotion::Right, false);
    EXPECT_EQ(b.caret(), 2);
    EXPECT_FALSE(b.hasSelection());
    b.selectWordAt(1);
    EXPECT_EQ(b.selectedText(), "abcdef");
}

TEST(EditBuffer, SelectionIsClampedToTheText) {
    EditBuffer b;
    b.setText("abc");
    b.setSelection(-7, 99);
    EXPECT_EQ(b.caret(), 3);
    EXPECT_EQ(b.anchor(), 3);
    b.setSelection(0, -1);
    EXPECT_EQ(b.selectedText(), "abc");
    EXPECT_FALSE(b.eraseForward() && b.eraseForward());
    EXPECT_EQ(b.text(), "");
    EXPECT_FALSE(b.eraseBack());
}

TEST(EditBuffer, ScrollFollowsTheCaret) {
    struct Case {
        int scroll, caretX, view, textWidth, want;
    };
    const Case cases[] = {
        {0, 50, 100, 200, 0},     // inside the view: stays
        {0, 120, 100, 200, 53},   // past the right edge: a third of the view back in
        {50, 10, 100, 200, 0},    // before the left edge, near the start
        {100, 150, 90, 200, 100}, // inside
        {0, 200, 90, 200, 111},   // at the end: no more than the text needs
        {30, 20, 100, 60, 0},     // text shorter than the view never scrolls
    };
    for (const auto& c : cases)
        EXPECT_EQ(editScrollFor(c.scroll, c.caretX, c.view, c.textWidth), c.want)
            << c.scroll << " " << c.caretX;
    EXPECT_EQ(editScrollFor(10, 5, 0, 100), 0);
}

TEST(ListBoxModel, InsertAndRemoveKeepTheSelectionOnItsString) {
    ListBoxModel m;
    EXPECT_EQ(m.insert(0, "b"), 0);
    EXPECT_EQ(m.insert(-1, "c"), 1);
    EXPECT_EQ(m.insert(0, "a"), 0);
    EXPECT_EQ(m.insert(5, "x"), -1);
    EXPECT_EQ(m.insert(-2, "x"), -1);
    ASSERT_EQ(m.count(), 3);
    EXPECT_EQ(m.select(1), 1);
    m.insert(0, "first");
    EXPECT_EQ(m.item(m.selection()), "b");
    m.remove(0);
    EXPECT_EQ(m.item(m.selection()), "b");
    m.remove(1);
    EXPECT_EQ(m.selection(), -1);
    EXPECT_EQ(m.remove(9), -1);
    EXPECT_EQ(m.select(2), 0); // outside the list: refused, nothing changes
    EXPECT_EQ(m.item(7), "");
}

TEST(ListBoxModel, StepsAndTheTopRow) {
    ListBoxModel m;
    for (int i = 0; i < 20; ++i)
        m.insert(-1, "item " + std::to_string(i));
    m.setRows(5);
    using Step = ListBoxModel::Step;
    EXPECT_EQ(m.stepFrom(Step::Down), 0); // nothing selected: the first
    EXPECT_EQ(m.stepFrom(Step::PageDown), 3);
    m.select(10);
    EXPECT_EQ(m.top(), 6); // scrolled just enough to show it
    EXPECT_EQ(m.stepFrom(Step::PageDown), 14);
    EXPECT_EQ(m.stepFrom(Step::PageUp), 6);
    EXPECT_EQ(m.stepFrom(Step::Last), 19);
    m.select(19);
    EXPECT_EQ(m.stepFrom(Step::Down), 19);
    EXPECT_EQ(m.top(), 15);
    m.setTop(100);
    EXPECT_EQ(m.top(), 15);
    m.setTop(-3);
    EXPECT_EQ(m.top(), 0);
    m.select(2);
    m.setRows(0);
    EXPECT_EQ(m.rows(), 1);
}

TEST(ListBoxModel, PrefixSearchWrapsAndIgnoresCase) {
    ListBoxModel m;
    for (const char* s : {"Apple", "banana", "avocado", "Blueberry"})
        m.insert(-1, s);
    EXPECT_EQ(m.findPrefix("a"), 0);
    EXPECT_EQ(m.findPrefix("A", 0), 2);
    EXPECT_EQ(m.findPrefix("a", 2), 0);
    EXPECT_EQ(m.findPrefix("bl"), 3);
    EXPECT_EQ(m.findPrefix("zz"), -1);
    EXPECT_EQ(m.findPrefix("b", 99), 1);
    ListBoxModel empty;
    EXPECT_EQ(empty.findPrefix("a"), -1);
    EXPECT_EQ(empty.stepFrom(ListBoxModel::Step::Down), -1);
}

} // namespace
