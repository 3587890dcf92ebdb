// The interpreter framework and the generic sets where key replays cannot show it: the help
// tables, keys the replay notation has no name for, and the q-register store's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/zuStandardCI.h"
#include "zu/EditorFixture.h"
#include "zu/ScriptedDialogHost.h"
#include "zu/textedit/zuTextEditor.h"

namespace {

// An editor that keeps what it shows and, for every typed key, whether painting was on.
struct WatchedEditor : zuTextEditor {
    explicit WatchedEditor(zuTextEdParent* p) : zuTextEditor(p) {}
    std::string status, error;
    std::vector<int> paintingWhenTyped;
    void StatusMessage(const char* msg) override { status = msg; }
    void ErrorMessage(const char* msg) override { error = msg; }
    int TypeChar(int ch, int shift) override {
        paintingWhenTyped.push_back(state.painting);
        return zuTextEditor::TypeChar(ch, shift);
    }
};

// A parent window that records every command with its value and kind.
struct CommandWindow : RecordingParent {
    struct Sent {
        int id, value, kind;
    };
    std::vector<Sent> sent;
    int answer = 1;
    int DispatchCommand(int id, int value, int kind) override {
        sent.push_back({id, value, kind});
        return answer;
    }
};

class SetTest : public testing::Test {
protected:
    void SetUp() override {
        zuTextEditor::SetSettings(zuTextEdSettings{});
        ed.SetFontMetrics(16, 8);
        ed.Resize(2 * zuTextCanvasPane::margin + 80 * 8, 2 * zuTextCanvasPane::margin + 24 * 16);
    }
    // Installs the generic set (or the library set) and loads the text with the cursor on
    // line 1, offset pos.
    void Use(bool library, std::initializer_list<const char*> lines, int pos = 0) {
        ci = library ? new zuTextEdCmdInterp(&ed, &window) : new zuStandardCI(&ed, &window);
        ed.SetCmdInterp(ci);
        Load(ed, lines);
        ed.MoveChars(pos, 1);
    }
    zuStandardCI& Generic() { return *static_cast<zuStandardCI*>(ci); }
    int Key(unsigned key, int shift = 0) { return ed.EditKeyIn(static_cast<int>(key), shift); }
    void Keys(const std::string& s) {
        for (char c : s)
            Key(static_cast<unsigned char>(c));
    }
    // Records keys into the selected register of the generic set: ^Q, the keys, ^Q.
    void Record(const std::vector<unsigned>& keys) {
        Key(17);
        for (unsigned k : keys)
            Key(k);
        Key(17);
    }

    CommandWindow window;
    WatchedEditor ed{&window};
    zuTextEdCmdInterp* ci = nullptr;
};

// ---- The help dialogs

std::vector<std::string> ListItems(const CommandObject& row) {
    std::vector<std::string> lines;
    for (auto p = static_cast<const char* const*>(row.items); p && *p; ++p)
        lines.emplace_back(*p);
    return lines;
}

bool Lists(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each set shows its own listing in the one help table; the listing is the set's own where the
// sets differ: only the generic set matches with ^] and records q-registers.
TEST_F(SetTest, EditorHelpShowsEachSetsTable) {
    struct Case {
        bool library;
        const zuHelpDialog* help;
        const char* heading;
        const char* match;   // how the listing names bracket matching
        bool listsRegisters; // whether it has the q-register section
    };
    for (const Case& c :
         {Case{false, &zuStandardCI::help, "- Standard Zu Editor -", "^[  --  Balance match", true},
          Case{true, &zuTextEdCmdInterp::help, "Standard Zu Generic Editor",
               "^A[  --  Balance match", false}}) {
        SCOPED_TRACE(c.library ? "library set" : "generic set");
        ScriptedDialogHost host;
        host.Push(zuIdCancel);
        Use(c.library, {"abc"});
        EXPECT_EQ(ed.EditCommand(zuTextEditor::cmdHelp, 0), 1);
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].title, "Editor Help");
        EXPECT_STREQ(c.help->message, "Generic Editor Help");
        const CommandObject* t = host.shown[0].table;
        EXPECT_EQ(t, c.help->table);
        EXPECT_EQ(t[0].kind, CmdKind::Button);
        EXPECT_EQ(t[0].id, zuIdCancel);
        EXPECT_STREQ(t[0].title, "Close");
        EXPECT_EQ(t[1].kind, CmdKind::Label);
        EXPECT_EQ(t[1].id, zuHelpLabelId);
        EXPECT_STREQ(t[1].title, "List of Editor commands");
        EXPECT_EQ(t[1].rightOf, zuIdCancel);
        EXPECT_EQ(t[2].kind, CmdKind::List);
        EXPECT_EQ(t[2].id, zuHelpListId);
        EXPECT_STREQ(t[2].title, "Help");
        EXPECT_EQ(t[2].value, 0);
        EXPECT_EQ(t[2].attrs, CmdAttr::SizeRows);
        EXPECT_EQ(t[2].size, 32);
        EXPECT_EQ(t[2].below, zuIdCancel);
        EXPECT_EQ(t[3].kind, CmdKind::EndOfTable);
        std::vector<std::string> lines = ListItems(t[2]);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.heading);
        EXPECT_EQ(lines.back(), "^S -- Save file");
        EXPECT_TRUE(Lists(lines, c.match));
        EXPECT_EQ(Lists(lines, "  ***  Q-Register commands  ***"), c.listsRegisters);
        EXPECT_EQ(Text(ed), "abc");
    }
}

// ---- Keys without a name in the replay notation

TEST_F(SetTest, ShiftCtrlCFoldsCaseInBothSets) {
    for (bool library : {false, true}) {
        Use(library, {"abCd"});
        Key(27), Key('3');
        EXPECT_EQ(Key(3, zuShift), 1);
        EXPECT_EQ(Text(ed), "ABcd");
    }
}

TEST_F(SetTest, ShiftCtrlFFindsTheNextMatch) {
    // The generic set searches again in the count's direction; the library set runs the
    // editor's find-next command with the find state's own direction.
    for (bool library : {false, true}) {
        Use(library, {"ab ab ab"});
        zuTextEditor::FindState().findPattern = "ab";
        zuTextEditor::FindState().findForward = 1;
        EXPECT_EQ(Key(6, zuShift), 1);
        EXPECT_EQ(ed.CursorOffset(), 2);
        EXPECT_EQ(Key(6, zuShift), 1);
        EXPECT_EQ(ed.CursorOffset(), 5);
    }
    Use(false, {"ab ab ab"}, 7);
    Keys("\x1b-1");
    EXPECT_EQ(Key(6, zuShift), 1);
    EXPECT_EQ(ed.CursorOffset(), 5);
    EXPECT_TRUE(ed.HasSelection());
}

TEST_F(SetTest, CtrlBracketMatchesOnlyInTheGenericSet) {
    Use(false, {"(a [b] c)"});
    EXPECT_EQ(Key(29), 1);
    EXPECT_EQ(ed.CursorOffset(), 8);
    Use(true, {"(a [b] c)"});
    EXPECT_EQ(Key(29), -1);
    EXPECT_EQ(ed.CursorOffset(), 0);
}

TEST_F(SetTest, KeypadAliasesActLikeTheirKeys) {
    struct Case {
        unsigned alias;
        int shift;
        const char* text;
        int line, pos;
    };
    // From "abc" / "def" with the cursor on line 1 before 'b'.
    const Case cases[] = {
        {0xFF95, 0, "abc\ndef", 1, 0},   {0xFF96, 0, "abc\ndef", 1, 0},
        {0xFF99, 0, "abc\ndef", 2, 1},   {0xFF98, 0, "abc\ndef", 1, 2},
        {0xFF9C, 0, "abc\ndef", 1, 3},   {0xFF9B, 0, "abc\ndef", 2, 1},
        {0xFF7F, 0, "ac\ndef", 1, 1},    {0xFF7F, zuShift, "def", 1, 0},
        {0xFF0D, 0, "a\nbc\ndef", 2, 0},
    };
    for (bool library : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << c.alias << " library " << library);
            Use(library, {"abc", "def"}, 1);
            EXPECT_EQ(Key(c.alias, c.shift), 1);
            EXPECT_EQ(Text(ed), c.text);
            EXPECT_EQ(ed.CurLine(), c.line);
            EXPECT_EQ(ed.CursorOffset(), c.pos);
        }
        Use(library, {"abc", "def"}, 1);
        EXPECT_EQ(Key(0xFF97), 0);
        Key(0xFF99);
        EXPECT_EQ(Key(0xFF97), 1);
        EXPECT_EQ(ed.CurLine(), 1);
        Key(0xFF9E);
        EXPECT_EQ(ed.state.insertMode, 0);
        Key(0xFF9A);
        Key('x');
        EXPECT_EQ(Text(ed), "axc\ndef");
    }
}

TEST_F(SetTest, ShiftedControlLetterSynonymsSelectNothing) {
    Use(false, {"abc", "def", "ghi"}, 1);
    Key(4);
    for (unsigned k : {12u, 18u, 21u, 4u}) {
        EXPECT_EQ(Key(k, zuShift), 1);
        EXPECT_EQ(ed.CurLine(), 2);
        EXPECT_EQ(ed.CursorOffset(), 1);
        EXPECT_FALSE(ed.HasSelection());
    }
}

TEST_F(SetTest, ShiftDownWithAHugeCountSelectsToTheEnd) {
    Use(false, {"abc", "def", "ghi"}, 1);
    Keys("\x1b"
         "99999999999");
    EXPECT_EQ(Key(zuKeyDown, zuShift), 1);
    EXPECT_EQ(Key(zuKeyDelete), 1);
    EXPECT_EQ(Text(ed), "aghi");
}

TEST_F(SetTest, FileCommandsGoToTheWindowAsMenuCommands) {
    for (bool library : {false, true}) {
        Use(library, {"abc"});
        window.sent.clear();
        for (unsigned k : {14u, 15u, 19u})
            EXPECT_EQ(Key(k), 1);
        ASSERT_EQ(window.sent.size(), 3u);
        int ids[] = {32100, 32101, 32103};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(window.sent[i].id, ids[i]);
            EXPECT_EQ(window.sent[i].value, 1);
            EXPECT_EQ(window.sent[i].kind, 4);
        }
    }
    // A window that does not take the command makes the key fail; it is still a command.
    window.answer = -1;
    EXPECT_EQ(Key(19), 0);
}

TEST_F(SetTest, CutCopyAndPasteInTheLibrarySet) {
    Use(true, {"abc def"});
    ed.SetSelection(1, 0, 1, 4);
    EXPECT_EQ(Key(24), 1);
    EXPECT_EQ(Text(ed), "def");
    Key(zuKeyEnd);
    EXPECT_EQ(Key(22), 1);
    EXPECT_EQ(Text(ed), "defabc ");
    ed.SetSelection(1, 0, 1, 3);
    EXPECT_EQ(Key(3), 1);
    Key(zuKeyHome);
    Key(22);
    EXPECT_EQ(Text(ed), "defdefabc ");
}

// ---- Recording and playing q-registers

TEST_F(SetTest, AKeyCodeZeroStaysInTheRecording) {
    Use(false, {""});
    Generic().qreg = 'k';
    Record({'a', 0, 'b'});
    ASSERT_EQ(zuBaseTECmdInterp::QRegisterLength('k'), 3);
    const uint32_t* keys = zuBaseTECmdInterp::QRegisterKeys('k');
    EXPECT_EQ(keys[0], 'a');
    EXPECT_EQ(keys[1], 0u);
    EXPECT_EQ(keys[2], 'b');
    EXPECT_EQ(keys[3], 0u);
    // Playback reaches the key 0, which is not a command, and stops there.
    EXPECT_EQ(Key(5), 0);
    EXPECT_EQ(Text(ed), "a");
    EXPECT_EQ(ed.status, "Q[k] - Did not complete");
}

TEST_F(SetTest, ShiftStatesAreRecordedWithTheirKeys) {
    Use(false, {"abc def"});
    Generic().qreg = 'k';
    Key(17);
    Key(zuKeyRight, zuShift);
    Key(zuKeyRight, zuShift);
    Key(17);
    EXPECT_EQ(zuBaseTECmdInterp::QRegisterShifts('k')[0], zuShift);
    EXPECT_EQ(Key(5), 1);
    EXPECT_EQ(Key(zuKeyDelete), 1);
    EXPECT_EQ(Text(ed), "c def");
}

TEST_F(SetTest, TheRecordingHoldsAtMost2000Keys) {
    Use(false, {"x"});
    Generic().qreg = 'k';
    Key(17);
    for (int i = 0; i < 2005; ++i)
        Key('a' + i % 3);
    EXPECT_EQ(Generic().RecordLength(), 2000);
    EXPECT_EQ(ed.status.size(), 250u);
    Key(zuKeyBackspace);
    Key('z');
    Key(17);
    ASSERT_EQ(zuBaseTECmdInterp::QRegisterLength('k'), 2000);
    EXPECT_EQ(zuBaseTECmdInterp::QRegisterKeys('k')[1999], 'z');
    EXPECT_EQ(Text(ed), "x");
}

TEST_F(SetTest, TheRecordEchoIsCutAt250Characters) {
    Use(false, {"x"});
    Key(17);
    for (int i = 0; i < 100; ++i)
        Key(zuKeyUp);
    EXPECT_EQ(ed.status.size(), 250u);
    EXPECT_EQ(ed.status.substr(0, 8), "{fn}{fn}");
    EXPECT_EQ(ed.status.substr(244), "{fn}{f");
}

TEST_F(SetTest, ThePatternHoldsAtMost1999CharactersAndShows254) {
    Use(false, {"x"});
    Key(6);
    for (int i = 0; i < 2100; ++i)
        Key('p');
    EXPECT_EQ(std::string(Generic().TypedPattern()).size(), 1999u);
    EXPECT_EQ(ed.status, std::string(254, 'p'));
}

TEST_F(SetTest, ARegisterPlaysInAnotherWindow) {
    Use(false, {"abc"});
    Generic().qreg = 'm';
    Record({'1', '2'});
    CommandWindow otherWindow;
    WatchedEditor other(&otherWindow);
    auto* otherSet = new zuStandardCI(&other, &otherWindow);
    other.SetCmdInterp(otherSet);
    Load(other, {"xyz"});
    otherSet->qreg = 'm';
    EXPECT_EQ(other.EditKeyIn(5, 0), 1);
    EXPECT_EQ(Text(other), "12xyz");
    EXPECT_EQ(Text(ed), "abc");
}

TEST_F(SetTest, PaintingIsOffOnlyForRepeatedPlayback) {
    Use(false, {"abc"});
    Record({'x'});
    ed.paintingWhenTyped.clear();
    Key(5);
    Keys("\x1b"
         "3");
    Key(5);
    EXPECT_EQ(ed.paintingWhenTyped, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(ed.state.painting, 1);
    EXPECT_EQ(Text(ed), "xxxxabc");
}

TEST_F(SetTest, ARegisterThatPlaysItselfStopsAtTheDepthLimit) {
    Use(false, {""});
    Record({'x', 5});
    EXPECT_EQ(Key(5), 0);
    EXPECT_EQ(Text(ed), std::string(zuBaseTECmdInterp::maxPlayDepth, 'x'));
    EXPECT_EQ(ed.status, "Q[a] - Did not complete");
    EXPECT_EQ(ed.state.painting, 1);
    // The guard is released: an ordinary register plays again afterwards.
    Record({'y'});
    EXPECT_EQ(Key(5), 1);
    EXPECT_EQ(ed.status, "Q[a] - Done");
}

TEST_F(SetTest, RegistersPlayingEachOtherStopToo) {
    Use(false, {""});
    // a selects b and plays it; b selects a and plays it.
    Generic().qreg = 'a';
    Record({'1', 1, 'q', 'b', 5});
    Key(1), Key('q'), Key('b');
    Record({'2', 1, 'q', 'a', 27, '2', 5});
    Key(1), Key('q'), Key('a');
    EXPECT_EQ(Key(5), 0);
    EXPECT_EQ(ed.status, "Q[a] - Did not complete");
    EXPECT_EQ(ed.state.painting, 1);
    EXPECT_EQ(ed.LineLength(1), zuBaseTECmdInterp::maxPlayDepth);
}

TEST_F(SetTest, ARegisterRecordedWhileItPlaysFinishesWithItsOwnKeys) {
    Use(false, {""});
    zuStandardCI& set = Generic();
    // ^Q ends a recording, so the register is filled from the record buffer directly: when
    // played, ^Q y ^Q records "y" into the register being played, then z is typed.
    for (unsigned k : {17u, unsigned('y'), 17u, unsigned('z')})
        set.RecordKey(static_cast<int>(k), 0);
    ASSERT_EQ(set.StoreQRegister('a'), 1);
    EXPECT_EQ(Key(5), 1);
    EXPECT_EQ(Text(ed), "z");
    EXPECT_EQ(ed.status, "Q[a] - Done");
    ASSERT_EQ(zuBaseTECmdInterp::QRegisterLength('a'), 1);
    EXPECT_EQ(zuBaseTECmdInterp::QRegisterKeys('a')[0], unsigned('y'));
}

TEST_F(SetTest, RegisterLettersOutsideTheRangeAreRefused) {
    Use(false, {"abc"});
    zuBaseTECmdInterp& set = Generic();
    EXPECT_EQ(set.StoreQRegister('A'), 0);
    EXPECT_EQ(set.StoreQRegister('{'), 0);
    EXPECT_EQ(zuBaseTECmdInterp::QRegisterKeys('A'), nullptr);
    EXPECT_EQ(zuBaseTECmdInterp::QRegisterLength(0), 0);
    EXPECT_EQ(set.ExecuteQRegister('1', 1), 0);
    EXPECT_EQ(ed.error, "Valid range is <a-z>!");
    EXPECT_EQ(Text(ed), "abc");
}

TEST_F(SetTest, ALongerRecordingReplacesAShorterOne) {
    Use(false, {""});
    Generic().qreg = 'n';
    Record({'a', 'b'});
    Record({'c', 'd', 'e', 'f', 'g'});
    ASSERT_EQ(zuBaseTECmdInterp::QRegisterLength('n'), 5);
    Record({'h'});
    ASSERT_EQ(zuBaseTECmdInterp::QRegisterLength('n'), 1);
    EXPECT_EQ(zuBaseTECmdInterp::QRegisterKeys('n')[1], 0u);
    EXPECT_EQ(Key(5), 1);
    EXPECT_EQ(Text(ed), "h");
}

} // namespace
