// The editor's movement, insertion, deletion, highlight, clipboard and command entry.
#include "EditorFixture.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Loop.h"
#include "zu/app/zuClipboard.h"

using EditTest = EditorTest;

TEST_F(EditTest, MovesStopAtTheTextEnds) {
    Load(ed, {"ab", "cd"});
    // A move that cannot be made in full returns 0, even if the cursor travelled part of the way.
    EXPECT_EQ(ed.MoveChars(-1, 1), 0);
    // The line end counts as one step: two characters of "ab", then the newline, give 2:0.
    EXPECT_EQ(ed.MoveChars(3, 1), 1);
    EXPECT_EQ(ed.CurLine(), 2);
    EXPECT_EQ(ed.CursorOffset(), 0);
    // Only two of the five steps fit, so the cursor stops at offset 2 and the result is 0.
    EXPECT_EQ(ed.MoveChars(5, 1), 0);
    EXPECT_EQ(ed.CursorOffset(), 2);
    EXPECT_EQ(ed.MoveChars(1, 1), 0);
    EXPECT_EQ(ed.CurLine(), 2);
}

TEST_F(EditTest, DeletionsAtTheEdges) {
    Load(ed, {"abc", "def"});
    // Deleting backwards at the start of the text returns 1 although nothing changes, so the
    // result is no sign of an edit.
    EXPECT_EQ(ed.DeleteChars(-1, 1, 1), 1);
    EXPECT_EQ(Text(ed), "abc\ndef");
    Place(ed, 1, 1);
    // Only one character stands before the cursor, so a count of -3 removes just the "a".
    ed.DeleteChars(-3, 1, 1);
    EXPECT_EQ(Text(ed), "bc\ndef");
    Place(ed, 2, 3);
    ed.DeleteChars(1, 1, 1);
    EXPECT_EQ(Text(ed), "bc\ndef");
    Place(ed, 1, 2);
    // The cursor is at the end of "bc", so the first deletion takes the newline and joins the
    // lines, and the second takes the "d".
    ed.DeleteChars(2, 1, 1);
    EXPECT_EQ(Text(ed), "bcef");
}

TEST_F(EditTest, DeleteLinesAboveClampsToTheLinesThereAre) {
    Load(ed, {"1", "2", "3", "4"});
    ed.GoToLine(3);
    ed.DeleteLines(-5, 1);
    EXPECT_EQ(Text(ed), "3\n4");
    EXPECT_EQ(ed.CurLine(), 1);
    ed.DeleteLines(9, 1);
    // A text with its last line deleted has 0 lines, not one empty line.
    EXPECT_EQ(ed.LastLine(), 0);
}

TEST_F(EditTest, GoToLineAndColumnMemory) {
    std::string longLine(30, 'x');
    Load(ed, {longLine.c_str(), "abcd", longLine.c_str()});
    EXPECT_EQ(ed.GoToLine(-1), 0);
    EXPECT_EQ(ed.GoToLine(0), 1);
    EXPECT_EQ(ed.CurLine(), 1);
    // Offset 9 is column 10. The short line holds the cursor at offset 4, but the column is
    // remembered and comes back on the next long line.
    ed.MoveChars(9, 1);
    ed.MoveLines(1, 1);
    EXPECT_EQ(ed.CursorOffset(), 4);
    ed.MoveLines(1, 1);
    EXPECT_EQ(ed.CursorColumn(), 10);
}

TEST_F(EditTest, WordMoves) {
    Load(ed, {"foo bar", "baz"});
    EXPECT_EQ(ed.MoveWords(1), 1);
    EXPECT_EQ(ed.CursorOffset(), 4);
    EXPECT_EQ(ed.wordMoveDistance, 4);
    ed.MoveChars(1, 1);
    // From offset 5, inside "bar", one word back goes to "foo" at 0 and not to the start of "bar"
    // at 4.
    ed.MoveWords(-1);
    EXPECT_EQ(ed.CursorOffset(), 0);
    ed.MoveWords(3);
    EXPECT_EQ(ed.CurLine(), 2);
    EXPECT_EQ(ed.MoveWords(2), 0);
}

TEST_F(EditTest, FoldCaseIsTheSameInOvertype) {
    // Folding writes characters back over themselves, so it must give the same text in insert mode
    // (1) and overtype (0). The digit stays as it is.
    for (int insert : {1, 0}) {
        Load(ed, {"a1B"});
        ed.state.insertMode = insert;
        ed.FoldCase(3);
        EXPECT_EQ(Text(ed), "A1b");
        EXPECT_GT(ed.state.changeCount, 0);
    }
}

TEST_F(EditTest, TypingIntoAnEmptyTextCreatesIt) {
    ed.ResetBuffer();
    EXPECT_EQ(ed.TypeChar('\r', 0), 1);
    // A return typed into a text of 0 lines leaves two lines, with the cursor still on the first.
    EXPECT_EQ(ed.LastLine(), 2);
    EXPECT_EQ(ed.CurLine(), 1);
    ed.ResetBuffer();
    ed.TypeChar('q', 0);
    EXPECT_EQ(Text(ed), "q");
    // Making the first line is not counted as a change of its own, so one typed character gives a
    // count of 1.
    EXPECT_EQ(ed.state.changeCount, 1);
    EXPECT_EQ(ed.TypeChar(3, zuControl), -1);
    EXPECT_EQ(ed.TypeChar(2, 0), -1);
}

TEST_F(EditTest, OvertypeAffectsTypedCharactersOnly) {
    zuMemoryClipboard clip;
    // The clipboard is a local object handed over by address, so it has to be unset before the
    // test returns.
    zuSetClipboard(&clip);
    Load(ed, {"abcd"});
    ed.state.insertMode = 0;
    ed.TypeChar('X', 0);
    EXPECT_EQ(Text(ed), "Xbcd");
    // A return in overtype splits the line and overwrites nothing. The paste and the opened line
    // below insert in the same way.
    ed.TypeChar('\r', 0);
    EXPECT_EQ(Text(ed), "X\nbcd");
    clip.ClipboardSetText("PP");
    ed.PasteClipboard();
    EXPECT_EQ(Text(ed), "X\nPPbcd");
    ed.OpenLines(1);
    EXPECT_EQ(Text(ed), "X\nPP\nbcd");
    zuSetClipboard(nullptr);
}

TEST_F(EditTest, EditCommandNumbersAndMarks) {
    Load(ed, {"1", "2", "3"});
    EXPECT_EQ(ed.EditCommand(9999, 0), -1);
    EXPECT_EQ(ed.EditCommand(10030, 0), -1);
    ed.GoToLine(3);
    ed.EditCommand(10025, 30);
    // The argument picks the mark's slot: 30 ends up in slot 0, while 'c' fills slot 2, which the
    // recall with 2 reads below.
    EXPECT_EQ(ed.marks[0], 3);
    ed.EditCommand(10025, 'c');
    ed.GoToLine(1);
    EXPECT_EQ(ed.EditCommand(10026, 2), 1);
    EXPECT_EQ(ed.CurLine(), 3);
    EXPECT_EQ(ed.EditCommand(10017, 1), 0); // at the last line it only goes to the end
}

TEST_F(EditTest, CutAtALineEndAndPasteBackRestoresTheText) {
    zuMemoryClipboard clip;
    zuSetClipboard(&clip);
    Load(ed, {"one two", "three", "four"});
    Place(ed, 1, 4);
    ed.ExtendSelection(1, 0);
    // A sideways step of 1000 stops at the end of "three" and does not run on into "four".
    ed.ExtendSelection(0, 1000);
    // The length counts the newline as one: 3 for "two", 1 for the line end and 5 for "three".
    EXPECT_EQ(ed.SelectionLength(), 9);
    EXPECT_TRUE(parent.sensitive[zuIdCut]);
    ed.CutSelection();
    EXPECT_EQ(Text(ed), "one \nfour");
    EXPECT_FALSE(parent.sensitive[zuIdCut]);
    std::string got;
    clip.ClipboardGetText(got);
    // Line ends leave for the clipboard as CR LF and come back as plain line feeds, so the paste
    // restores the text exactly.
    EXPECT_EQ(got, "two\r\nthree");
    ed.PasteClipboard();
    EXPECT_EQ(Text(ed), "one two\nthree\nfour");
    zuSetClipboard(nullptr);
}

TEST_F(EditTest, ExtendSelectionToTheEndOfTheText) {
    Load(ed, {"abc", "def", "ghi"});
    Place(ed, 1, 1);
    ed.ExtendSelection(99999, 1000);
    char buf[64];
    ASSERT_EQ(ed.GetSelectionText(buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "bc\ndef\nghi");
    // The highlight holds 10 characters and needs room for a terminator too, so a buffer of 5 is
    // refused with 0.
    EXPECT_EQ(ed.GetSelectionText(buf, 5), 0);
    // The anchor stays at 1:1 and only the moving end goes up a line, from 3:3 to 2:3.
    ed.ExtendSelection(-1, 0);
    ASSERT_EQ(ed.GetSelectionText(buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "bc\ndef");
}

TEST_F(EditTest, SelectAtCursorKinds) {
    Load(ed, {"  x = call(a[i], b)->next + 1;"});
    Place(ed, 1, 6);
    char buf[64];
    struct Case {
        int kind;
        const char* text;
    } cases[] = {{1, "call"}, {2, "call(a[i], b)"}, {3, "  x = call(a[i], b)->next + 1;"}};
    for (const Case& c : cases) {
        ed.SelectAtCursor(c.kind);
        ASSERT_EQ(ed.GetSelectionText(buf, sizeof buf), 1);
        EXPECT_STREQ(buf, c.text);
        // The cursor has to stay at 6, because the next kind is selected from the same place.
        EXPECT_EQ(ed.CursorOffset(), 6);
    }
}

TEST_F(EditTest, AnEditDropsTheHighlightSoItNeverPointsAtGoneText) {
    zuTextEdSettings s;
    // With this setting on, typing would replace the highlight. Off, the typed character must drop
    // the highlight and leave its text alone.
    s.deleteSelectionOnType = 0;
    zuTextEditor::SetSettings(s);
    Load(ed, {"abc", "def", "ghi"});
    Place(ed, 2, 1);
    ed.ExtendSelection(1, 1);
    ed.DeleteLines(3, 1);
    EXPECT_FALSE(ed.HasSelection());
    EXPECT_EQ(ed.SelectionLength(), 0);
    ed.ExtendSelection(0, 1);
    ed.TypeChar('z', 0);
    EXPECT_FALSE(ed.HasSelection());
    EXPECT_EQ(ed.DeleteSelection(1), 0);
}

TEST_F(EditTest, DeleteSelectionCountsAndRefusesAnOverlongJoin) {
    std::string a(1500, 'a'), b(1500, 'b');
    Load(ed, {a.c_str(), "mid", b.c_str()});
    ed.ClearChanges();
    ed.SetSelection(1, 1000, 3, 100);
    EXPECT_EQ(ed.DeleteSelection(1), 0);
    EXPECT_EQ(ed.LastLine(), 3);
    // Here 1400 and 100 characters remain, which makes a line of 1500.
    ed.SetSelection(1, 1400, 3, 1400);
    EXPECT_EQ(ed.DeleteSelection(1), 1);
    EXPECT_EQ(ed.LastLine(), 1);
    EXPECT_EQ(ed.LineLength(1), 1500);
    EXPECT_GT(ed.state.changeCount, 0);
}

TEST_F(EditTest, ReadOnlyRefusesEveryChange) {
    zuMemoryClipboard clip;
    zuSetClipboard(&clip);
    clip.ClipboardSetText("zz");
    Load(ed, {"abc", "def"});
    ed.state.readOnly = 1;
    EXPECT_EQ(ed.InsertChar('x', 1), 0);
    EXPECT_EQ(ed.DeleteChars(1, 1, 1), 0);
    EXPECT_EQ(ed.DeleteLines(1, 1), 0);
    EXPECT_EQ(ed.FoldCase(2), 0);
    EXPECT_EQ(ed.OpenLines(1), 0);
    EXPECT_EQ(ed.PasteClipboard(), 0);
    EXPECT_EQ(Text(ed), "abc\ndef");
    zuSetClipboard(nullptr);
}

TEST_F(EditTest, PasteOfManyLinesLandsInOrder) {
    zuMemoryClipboard clip;
    zuSetClipboard(&clip);
    std::string text;
    for (int n = 0; n < 3000; ++n)
        text += "line " + std::to_string(n) + "\n";
    clip.ClipboardSetText(text.c_str());
    Load(ed, {"head", "tail"});
    Place(ed, 2, 0);
    ed.PasteClipboard();
    EXPECT_EQ(ed.LastLine(), 3002);
    EXPECT_STREQ(ed.LineText(2), "line 0\n");
    EXPECT_STREQ(ed.LineText(3001), "line 2999\n");
    EXPECT_STREQ(ed.LineText(3002), "tail\n");
    EXPECT_EQ(ed.CurLine(), 3002);
    zuSetClipboard(nullptr);
}

TEST_F(EditTest, WhatTheUserSelectsIsThePrimarySelectionAndAMiddleClickPastesIt) {
    zuMemoryClipboard clip;
    zuSetClipboard(&clip);
    clip.ClipboardSetText("clip");
    Load(ed, {"alpha beta", "gamma"});
    std::string primary;
    // A drag offers its highlight when the button comes up, not at every move.
    ed.MouseDown(0, 0, 1);
    ed.MouseMove(0, 3, 1);
    EXPECT_FALSE(clip.PrimaryGetText(primary));
    ed.MouseMove(0, 5, 1);
    ed.MouseUp(0, 5, 1);
    ASSERT_TRUE(clip.PrimaryGetText(primary));
    EXPECT_EQ(primary, "alpha");
    // Shift+keys offer theirs at each step, across lines in the clipboard's form.
    Place(ed, 1, 6);
    ed.ExtendSelection(0, 1000);
    // The step of 1000 stopped at the line end, so one more step is needed to take in the newline.
    ed.ExtendSelection(0, 1);
    ASSERT_TRUE(clip.PrimaryGetText(primary));
    EXPECT_EQ(primary, "beta\r\n");
    // A found text is highlighted but not offered.
    ed.Find("gamma", 0, 1, 0);
    ASSERT_TRUE(clip.PrimaryGetText(primary));
    EXPECT_EQ(primary, "beta\r\n");
    // The middle button pastes it at the clicked cell; the clipboard is left as it was.
    ed.MouseDown(1, 5, 2);
    EXPECT_EQ(Text(ed), "alpha beta\ngammabeta\n");
    std::string still;
    ASSERT_TRUE(clip.ClipboardGetText(still));
    EXPECT_EQ(still, "clip");
    // A view-only text takes nothing.
    ed.state.readOnly = 1;
    ed.MouseDown(0, 0, 2);
    EXPECT_EQ(Text(ed), "alpha beta\ngammabeta\n");
    zuSetClipboard(nullptr);
}

TEST_F(EditTest, ALargeHighlightIsOfferedOnceTheUserPausesOrLetsItGo) {
    zuMemoryClipboard clip;
    zuSetClipboard(&clip);
    auto* hb = dynamic_cast<plat::HeadlessBackend*>(&plat::currentBackend());
    ASSERT_NE(hb, nullptr);
    ed.ResetBuffer();
    for (int n = 0; n < 5000; ++n)
        ed.AddLine("a line of text");
    ed.DisplayFromLine(1, 1);
    std::string primary;
    ed.ExtendSelection(3000, 0);
    ed.ExtendSelection(1, 0);
    EXPECT_FALSE(clip.PrimaryGetText(primary));
    // Time stands still on this backend until the test moves it, and the waiting offer is made
    // only when events are processed.
    hb->advanceClock(250);
    plat::processPendingEvents();
    ASSERT_TRUE(clip.PrimaryGetText(primary));
    // Two steps down highlight 3000 + 1 whole lines of 14 characters and CR LF, 3001 * 16 = 48016
    // bytes.
    EXPECT_EQ(primary.size(), 3001 * std::string("a line of text\r\n").size());
    // Let go before the pause, it is offered all the same.
    ed.ExtendSelection(1, 0);
    ed.ClearSelection();
    ASSERT_TRUE(clip.PrimaryGetText(primary));
    EXPECT_EQ(primary.size(), 3002 * std::string("a line of text\r\n").size());
    zuSetClipboard(nullptr);
}
