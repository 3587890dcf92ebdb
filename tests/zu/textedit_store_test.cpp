// The line store and the engine's store primitives: limits, growth, marks, reading back.
#include <random>

#include "EditorFixture.h"
#include "zu/textedit/zuLineStore.h"

using StoreTest = EditorTest;

// In "a\r\nb" the text ends at the carriage return, so "a" is stored and "b" is dropped instead of
// becoming another line. A null pointer is refused and leaves the count at 2.
TEST_F(StoreTest, NewEditorIsEmptyAndAddLineCopiesUpToLineEnd) {
    EXPECT_EQ(ed.LastLine(), 0);
    EXPECT_EQ(ed.lineCount, 0);
    ASSERT_EQ(ed.AddLine("x"), 1);
    EXPECT_EQ(ed.LastLine(), 1);
    ed.AddLine("a\r\nb");
    EXPECT_EQ(Text(ed), "x\na");
    EXPECT_EQ(ed.AddLine(nullptr), 0);
    EXPECT_EQ(ed.lineCount, 2);
}

TEST_F(StoreTest, TableGrowsWithoutLimit) {
    // Taken before the first line is added, so that the comparison after the loop shows that the
    // table really had to grow.
    int first = ed.TableCapacity();
    for (int n = 1; n <= 20000; ++n)
        ASSERT_EQ(ed.AddLine(std::to_string(n).c_str()), 1);
    EXPECT_GT(ed.TableCapacity(), first);
    EXPECT_EQ(ed.LastLine(), 20000);
    // LineText gives the line with its newline and a zero byte behind it, while GetLine leaves the
    // newline out.
    EXPECT_STREQ(ed.LineText(4999), "4999\n");
    EXPECT_STREQ(ed.LineText(20000), "20000\n");
}

TEST_F(StoreTest, GetLineCopiesAtMostMax) {
    Load(ed, {"abcdef", ""});
    char buf[16];
    EXPECT_EQ(ed.GetLine(buf, 10, 0), -1);
    EXPECT_EQ(ed.GetLine(buf, 10, 3), -1);
    EXPECT_EQ(ed.GetLine(buf, 10, 2), 0);
    EXPECT_STREQ(buf, "");
    // The limit does not include the zero byte: a limit of 3 fills four bytes of the buffer.
    EXPECT_EQ(ed.GetLine(buf, 3, 1), 3);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(ed.GetNextLine(buf, 10), 0);
    EXPECT_EQ(ed.GetNextLine(buf, 10), -1);
    EXPECT_EQ(ed.LineLength(1), 6);
    EXPECT_EQ(ed.LineLength(9), 0);
}

TEST_F(StoreTest, DisplayColumns) {
    struct Case {
        const char* text;
        int pos;
        int tab;
        // The 1-based column reached after `pos` characters. With stops at every 4, "\t\t" goes 1,
        // 5, 9. The control character "\x01" takes two columns, and so does a Tab when the spacing
        // is 0; "\xe9" takes one.
        int col;
    } cases[] = {
        {"\tx", 2, 8, 10}, {"ab\t", 3, 8, 9}, {"\x01", 1, 8, 3},
        {"\t", 1, 0, 3},   {"\t\t", 2, 4, 9}, {"\xe9t", 2, 8, 3},
    };
    for (const Case& c : cases) {
        zuTextEdSettings s;
        s.tabSpacing = c.tab;
        zuTextEditor::SetSettings(s);
        Load(ed, {c.text});
        EXPECT_EQ(ed.DisplayColumn(1, c.pos), c.col) << c.text;
    }
}

TEST_F(StoreTest, JoinOverTheLineLimitIsRefused) {
    std::string a(1500, 'a'), b(600, 'b'), c(1000, 'c'), d(999, 'd');
    Load(ed, {a.c_str(), b.c_str(), c.c_str(), d.c_str()});
    EXPECT_EQ(ed.DeleteCharAt(1500, 1), -1);
    EXPECT_EQ(ed.LastLine(), 4);
    EXPECT_EQ(ed.LineLength(1), 1500);
    EXPECT_EQ(ed.DeleteCharAt(1000, 3), 1000);
    EXPECT_EQ(ed.LastLine(), 3);
    EXPECT_EQ(ed.LineLength(3), 1999);
    // The last line's newline is never deleted.
    EXPECT_EQ(ed.DeleteCharAt(1999, 3), 1999);
    EXPECT_EQ(ed.LastLine(), 3);
}

TEST_F(StoreTest, NoLineEverHoldsMoreThanTheLimit) {
    std::string full(1999, 'f');
    Load(ed, {full.c_str()});
    int pos = 5, line = 1;
    // A full line refuses the character instead of pushing its last one out.
    EXPECT_EQ(ed.InsertCharAt('x', &pos, &line), 0);
    EXPECT_EQ(ed.LineLength(1), 1999);
    EXPECT_EQ(ed.LineText(1)[1998], 'f');
    std::string longText(4500, 'L');
    ed.AddLine(longText.c_str());
    ASSERT_EQ(ed.LastLine(), 4);
    EXPECT_EQ(ed.LineLength(2), 1999);
    EXPECT_EQ(ed.LineLength(4), 502);
    ed.InsertLine(longText.c_str(), 1, 0);
    EXPECT_EQ(ed.LastLine(), 7);
    EXPECT_EQ(ed.LineLength(3), 502);
}

TEST_F(StoreTest, CharactersOutsideTheByteRangeAreRefused) {
    Load(ed, {"ab"});
    int pos = 1, line = 1;
    EXPECT_EQ(ed.InsertCharAt(0, &pos, &line), 0);
    EXPECT_EQ(ed.InsertCharAt(256, &pos, &line), 0);
    EXPECT_EQ(ed.InsertCharAt(-129, &pos, &line), 0);
    // Negative values from -128 up stand for bytes held in a signed char: -23 is stored as 256 -
    // 23 = 233.
    EXPECT_EQ(ed.InsertCharAt(-23, &pos, &line), 1);
    EXPECT_EQ(static_cast<unsigned char>(ed.LineText(1)[1]), 233);
    EXPECT_EQ(Text(ed).size(), 3u);
}

TEST_F(StoreTest, MarksFollowInsertedAndDeletedLines) {
    Load(ed, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    ed.marks[0] = 7;
    ed.marks[1] = 5;
    ed.InsertLine("new", 5, 0);
    EXPECT_EQ(ed.marks[0], 8);
    EXPECT_EQ(ed.marks[1], 5);
    // A mark inside deleted lines moves to the first of them.
    ed.marks[2] = 4;
    ed.DeleteLineRange(3, 5);
    EXPECT_EQ(ed.marks[2], 3);
    // Three lines above this mark are gone, so it moves from 8 to 5.
    EXPECT_EQ(ed.marks[0], 5);
    // Splitting a line moves the marks below it, not the mark on it.
    ed.marks[3] = 2;
    ed.marks[4] = 3;
    int pos = 0, line = 2;
    ed.InsertCharAt('\n', &pos, &line);
    EXPECT_EQ(ed.marks[3], 2);
    EXPECT_EQ(ed.marks[4], 4);
}

TEST_F(StoreTest, DeletingEveryLineLeavesAnEmptyText) {
    Load(ed, {"a", "b", "c"});
    EXPECT_EQ(ed.DeleteLineRange(1, 3), 1);
    EXPECT_EQ(ed.LastLine(), 0);
    EXPECT_EQ(ed.DeleteLineRange(1, 1), 0);
    EXPECT_STREQ(ed.LineText(1), "\n");
}

// The gap buffer against a plain model under random edits, on a store small enough to grow
// often.
TEST(LineStore, RandomEditsMatchAModel) {
    zuLineStore store;
    std::vector<std::string> model;
    std::mt19937 rng(7);
    for (int step = 0; step < 40000; ++step) {
        // Half of the steps insert a line, two in ten erase one to four lines and three in ten
        // replace one. Five inserts stand against two erases of 2.5 lines on average, so the size
        // wanders instead of only growing. An empty store has to insert, since a remainder by a
        // count of 0 is undefined.
        int op = static_cast<int>(rng() % 10);
        int count = static_cast<int>(model.size());
        if (op < 5 || count == 0) {
            // Ranges from 1 to count + 1, and the last value appends. The store counts from 1 and
            // the model from 0, hence the minus one at the model's iterators.
            int before = 1 + static_cast<int>(rng() % (count + 1));
            std::string text = "l" + std::to_string(step);
            ASSERT_TRUE(store.Insert(before, text.data(), static_cast<int>(text.size())));
            model.insert(model.begin() + (before - 1), text);
        } else if (op < 7) {
            int first = 1 + static_cast<int>(rng() % count);
            int last = std::min(count, first + static_cast<int>(rng() % 4));
            store.Erase(first, last);
            // The end of the range is exclusive: line `last` has index last - 1, so `begin() +
            // last` is one past it.
            model.erase(model.begin() + (first - 1), model.begin() + last);
        } else {
            int n = 1 + static_cast<int>(rng() % count);
            std::string text = "r" + std::to_string(step);
            ASSERT_TRUE(store.Replace(n, text.data(), static_cast<int>(text.size())));
            model[n - 1] = text;
        }
        // Comparing the whole store at each step would be slow, so it is done now and then and
        // once more after the final step.
        if (step % 997 == 0 || step == 39999) {
            ASSERT_EQ(store.Count(), static_cast<int>(model.size()));
            for (int n = 1; n <= store.Count(); ++n) {
                ASSERT_EQ(std::string(store.Line(n), store.Length(n)), model[n - 1]);
                // The newline follows the text in memory but is not part of Length.
                ASSERT_EQ(store.Line(n)[store.Length(n)], '\n');
            }
        }
    }
}

TEST(Settings, AreClampedWhenSet) {
    zuTextEdSettings s;
    s.tabSpacing = 1000;
    s.wrapLimit = 5000;
    s.braceIndent = -5;
    s.scrollMode = 7;
    zuTextEditor::SetSettings(s);
    // Values out of range are not refused but moved to the nearest bound: 1000 becomes 32 and -5
    // becomes 0.
    EXPECT_EQ(zuTextEditor::Settings().tabSpacing, 32);
    EXPECT_EQ(zuTextEditor::Settings().wrapLimit, 1998);
    EXPECT_EQ(zuTextEditor::Settings().braceIndent, 0);
    EXPECT_EQ(zuTextEditor::Settings().scrollMode, 1);
    // This test has no fixture to restore the settings, which are shared by all editors, so it
    // puts the defaults back itself.
    zuTextEditor::SetSettings(zuTextEdSettings{});
}
