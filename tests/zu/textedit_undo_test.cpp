// The single undo record: what it restores, and what discards it.
#include "EditorFixture.h"

using UndoTest = EditorTest;

namespace {
std::initializer_list<const char*> tenLines = {"line 1", "line 2", "line 3", "line 4", "line 5",
                                               "line 6", "line 7", "line 8", "line 9", "line 10"};
}

// Deleting six characters from offset 4 takes out "quick ", and Undo must put back both the text
// and the cursor. The parent keeps what the editor reports about the Undo command, so its label
// and sensitivity are checked along with the text.
TEST_F(UndoTest, RestoresAFewCharactersAndTheColumn) {
    Load(ed, {"the quick brown fox"});
    Place(ed, 1, 4);
    ed.DeleteChars(6, 1, 1);
    EXPECT_EQ(Text(ed), "the brown fox");
    EXPECT_EQ(parent.labels[zuIdUndo], "Undo Delete");
    EXPECT_TRUE(parent.sensitive[zuIdUndo]);
    EXPECT_EQ(ed.Undo(), 1);
    EXPECT_EQ(Text(ed), "the quick brown fox");
    EXPECT_EQ(ed.CursorOffset(), 4);
    EXPECT_FALSE(parent.sensitive[zuIdUndo]);
    // The first Undo used the record up, so a second one finds nothing and returns 0.
    EXPECT_EQ(ed.Undo(), 0);
}

// Each deletion, then Undo, must give back the text exactly: no line duplicated or lost.
TEST_F(UndoTest, DeletionsAreRestoredExactly) {
    struct Case {
        const char* what;
        int line, pos;
        void (*run)(zuTextEditor&);
    } cases[] = {
        {"backspace joining", 10, 0, [](zuTextEditor& e) { e.DeleteChars(-1, 1, 1); }},
        {"three lines", 4, 0, [](zuTextEditor& e) { e.DeleteLines(3, 1); }},
        {"two lines and newlines", 3, 0, [](zuTextEditor& e) { e.DeleteChars(14, 1, 1); }},
        {"lines at the end", 9, 0, [](zuTextEditor& e) { e.DeleteLines(5, 1); }},
        {"lines above", 5, 0, [](zuTextEditor& e) { e.DeleteLines(-2, 1); }},
        {"highlight", 2, 3,
         [](zuTextEditor& e) {
             e.ExtendSelection(2, 2);
             e.DeleteSelection(1);
         }},
        {"to line end", 6, 2, [](zuTextEditor& e) { e.DeleteToLineEnd(1); }},
    };
    for (const Case& c : cases) {
        Load(ed, tenLines);
        std::string before = Text(ed);
        Place(ed, c.line, c.pos);
        c.run(ed);
        // Without this check a deletion that did nothing would pass the comparison after Undo.
        EXPECT_NE(Text(ed), before) << c.what;
        EXPECT_EQ(ed.Undo(), 1) << c.what;
        EXPECT_EQ(Text(ed), before) << c.what;
    }
}

TEST_F(UndoTest, ADeletionRefusedHalfWayIsRestoredExactly) {
    std::string a(1000, 'a'), b(1500, 'b');
    Load(ed, {a.c_str(), "x", b.c_str(), "end"});
    std::string before = Text(ed);
    Place(ed, 1, 500);
    EXPECT_EQ(ed.DeleteChars(600, 1, 1), 0); // joins line 2, then stops before line 3
    EXPECT_EQ(ed.LastLine(), 3);
    EXPECT_EQ(ed.Undo(), 1);
    EXPECT_EQ(Text(ed), before);
}

TEST_F(UndoTest, AChangeTheRecordDidNotSaveDiscardsIt) {
    struct Case {
        const char* what;
        void (*run)(zuTextEditor&);
    } cases[] = {
        {"typing", [](zuTextEditor& e) { e.TypeChar('x', 0); }},
        {"enter in overtype",
         [](zuTextEditor& e) {
             e.state.insertMode = 0;
             e.TypeChar('\r', 0);
         }},
        {"quiet deletion", [](zuTextEditor& e) { e.DeleteChars(1, 0, 0); }},
        {"fold case", [](zuTextEditor& e) { e.FoldCase(1); }},
        {"goto", [](zuTextEditor& e) { e.GoToLine(2); }},
        {"inserted line", [](zuTextEditor& e) { e.InsertLine("new", 1, 0); }},
    };
    for (const Case& c : cases) {
        Load(ed, tenLines);
        Place(ed, 3, 2);
        ed.DeleteChars(3, 1, 1);
        c.run(ed);
        EXPECT_EQ(ed.Undo(), 0) << c.what;
    }
}

// The deletion itself still goes through, leaving 120 - 100 = 20 lines; only the way back is
// missing.
TEST_F(UndoTest, TooManyLinesLeaveNoRecord) {
    ed.ResetBuffer();
    std::string line(80, 'q');
    for (int n = 0; n < 120; ++n)
        ed.AddLine(line.c_str());
    ed.DisplayFromLine(1, 1);
    ed.DeleteLines(100, 1);
    EXPECT_EQ(ed.LastLine(), 20);
    EXPECT_FALSE(parent.sensitive[zuIdUndo]);
    EXPECT_EQ(ed.Undo(), 0);
}
