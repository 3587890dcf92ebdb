// The Kip set where golden cases cannot reach: the save buffer's files on disk, the dialogs it
// shows (file selection, help, find), and mouse clicks in its modes.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "KeySetFixture.h"
#include "ScratchFiles.h"
#include "editor/zuKipCI.h"
#include "editor/zuedTextEditor.h"
#include "platform/os/Files.h"
#include "zu/ScriptedDialogHost.h"
#include "zu/textedit/zuFindDialogs.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Lines = std::vector<std::string>;
using namespace testfiles;

// Drives a zuKipCI command interpreter in an editor that has no real window, and checks what is
// left in the text, the save buffer, the files on disk and the reports the editor received. The
// fixture resets the settings, attaches the interpreter and turns its set on; a test then loads
// lines and sends keys or clicks. A key that opens a dialog takes its answer from the scripted
// host, so the answer must be pushed before the key is sent. Settings and injected file faults
// live outside the fixture, so they are reset around each test.
struct Editor : zuedTextEditor {
    explicit Editor(zuTextEdParent* p) : zuedTextEditor(p) {}
    std::string mode, status, error;
    // A null label is stored as an empty string, because a std::string must not be assigned a null
    // pointer.
    void ReportMode(int, const char* label) override { mode = label ? label : ""; }
    void StatusMessage(const char* msg) override { status = msg; }
    void ErrorMessage(const char* msg) override { error = msg; }
};

// Parent stub: menu updates are dropped, and each dispatched command is answered with 1.
struct Window : zuTextEdParent {
    void SetCommandSensitive(int, bool) override {}
    void SetCommandLabel(int, const char*) override {}
    int DispatchCommand(int, int, int) override { return 1; }
};

class KipSet : public testing::Test {
protected:
    void SetUp() override {
        // Must come before ActivateSet, which changes two of these settings; resetting afterwards
        // would undo that.
        zuTextEditor::SetSettings(zuTextEdSettings{});
        ed.SetFontMetrics(16, 8);
        // Room for 80 columns of 8 pixels and 24 rows of 16, plus 4 pixels each way: 644 by 388.
        ed.Resize(4 + 80 * 8, 4 + 24 * 16);
        kip = new zuKipCI(&ed, &window);
        ed.SetCmdInterp(kip);
        kip->ActivateSet();
        // A fatal failure in SetUp keeps the test body from running, so no test works on paths
        // built from an empty folder name.
        ASSERT_FALSE(scratch.path.empty());
    }
    // A fault that was injected but not reached would otherwise hit file access in a later test.
    void TearDown() override { plat::clearFileFaults(); }

    void Load(const Lines& lines, int line = 1) {
        ed.ResetBuffer();
        for (const std::string& l : lines)
            ed.AddLine(l.c_str());
        ed.DisplayFromLine(line, 1);
    }
    Lines Text() {
        Lines out;
        // Lines count from 1. The explicit length keeps the comparison independent of any
        // terminator in the line's storage.
        for (int n = 1; n <= ed.LastLine(); ++n)
            out.emplace_back(ed.LineText(n), ed.LineLength(n));
        return out;
    }
    // Types keys in the replay notation; the result of the last one.
    int Keys(const std::string& notation) { return keysettest::TypeKeys(ed, notation); }
    // The next file dialog is answered with this name.
    void ChooseFile(const fs::path& path, int filter = -1) {
        host.Push(keysettest::FileChoice(zuKipCI::fileNameId, zuKipCI::fileFilterId, path, filter));
    }
    // A click on a text cell (row and column 0-based), as the window delivers it.
    void Click(int row, int col) {
        ed.MouseDown(row, col, 1);
        ed.MouseUp(row, col, 1);
    }

    // Members are built in this order and destroyed in reverse: the window must exist before the
    // editor that takes its address, and the scratch folder before the path copied from it.
    ScriptedDialogHost host;
    Window window;
    Editor ed{&window};
    zuKipCI* kip = nullptr;
    ScratchFolder scratch{"kip-set"};
    fs::path dir{scratch.path};
};

// ---- Reading a file into the save buffer

TEST_F(KipSet, YReadsEveryKindOfLineEndAndGPutsTheLines) {
    fs::path file = dir / "in.txt";
    // The s suffix keeps the bytes after the embedded NUL; a plain literal would end at "n". The
    // data covers CR LF, a lone CR, a lone LF and a last line with no end, and the NUL is expected
    // back as a space.
    WriteBytes(file, "one\r\ntwo\rthree\nn\0l\nfour"s);
    Load({"x"});
    ChooseFile(file);
    EXPECT_EQ(Keys("y"), 1);
    EXPECT_EQ(Keys("g"), 1);
    EXPECT_EQ(Text(), (Lines{"one", "two", "three", "n l", "four", "x"}));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "File Select");
    EXPECT_STREQ(host.shown[0].table[0].title, "Yank file to save buffer");
}

TEST_F(KipSet, LongFileLinesAreKeptWholeInPiecesOfTheLineLimit) {
    fs::path file = dir / "long.txt";
    WriteBytes(file, std::string(3000, 'a') + "\n" + std::string(1999, 'b') + "\n");
    Load({"x"});
    ChooseFile(file);
    ASSERT_EQ(Keys("y"), 1);
    // 3000 characters split into 1999 + 1001. The line of exactly 1999 stays one piece, with no
    // empty piece after it.
    EXPECT_EQ(kip->SavedLines(),
              (Lines{std::string(1999, 'a'), std::string(1001, 'a'), std::string(1999, 'b')}));
}

TEST_F(KipSet, InAnEmptyTextYReadsAFileAndGInsertsExactlyItsLines) {
    fs::path file = dir / "in.txt";
    WriteBytes(file, "alpha\nbeta\n");
    ed.ResetBuffer();
    ChooseFile(file);
    EXPECT_EQ(Keys("y"), 1);
    EXPECT_EQ(Keys("g"), 1);
    // No empty line from the formerly empty text may remain around the two inserted ones.
    EXPECT_EQ(Text(), (Lines{"alpha", "beta"}));
}

TEST_F(KipSet, AFileThatCannotBeReadLeavesTheBufferAsItWas) {
    Load({"kept", "b"});
    ASSERT_EQ(Keys("s"), 1);
    struct Case {
        fs::path path;
        std::string error;
    } cases[] = {
        {dir / "missing.txt", "Unable to open " + (dir / "missing.txt").string() + "."},
        {dir, "Unable to open " + dir.string() + "."},
    };
    for (const Case& c : cases) {
        ChooseFile(c.path);
        EXPECT_EQ(Keys("y"), 0) << c.path;
        EXPECT_EQ(ed.error, c.error);
        EXPECT_EQ(kip->SavedLines(), Lines{"kept"});
    }
    fs::path file = dir / "in.txt";
    WriteBytes(file, "new\n");
    // This file exists and opens, so the failure comes at the read step and has its own message.
    // The old lines must survive even then.
    plat::injectFileFault(plat::FileStep::read, EIO);
    ChooseFile(file);
    EXPECT_EQ(Keys("y"), 0);
    EXPECT_EQ(ed.error, "Unable to read " + file.string() + ".");
    EXPECT_EQ(kip->SavedLines(), Lines{"kept"});
}

TEST_F(KipSet, ACancelledDialogOrAnEmptyNameReadsNothing) {
    Load({"kept"});
    ASSERT_EQ(Keys("s"), 1);
    host.Push(zuIdCancel);
    EXPECT_EQ(Keys("y"), 0);
    ChooseFile("");
    EXPECT_EQ(Keys("y"), 0);
    EXPECT_EQ(kip->SavedLines(), Lines{"kept"});
    // Neither a cancel nor an OK with an empty name counts as an error.
    EXPECT_EQ(ed.error, "");
}

// ---- Writing the save buffer to a file

TEST_F(KipSet, MinusYWritesTheSavedLinesWholeAndYReadsThemBack) {
    Lines lines{"first", std::string(1999, 'z'), "", "last"};
    Load(lines);
    ASSERT_EQ(Keys("4s"), 1);
    fs::path file = dir / "out.txt";
    ChooseFile(file);
    EXPECT_EQ(Keys("-y"), 1);
    EXPECT_EQ(ReadBytes(file), "first\n" + std::string(1999, 'z') + "\n\nlast\n");
    EXPECT_STREQ(host.shown[0].table[0].title, "Write save buffer to file");
    ASSERT_EQ(Keys("0s"), 1);
    ChooseFile(file);
    EXPECT_EQ(Keys("y"), 1);
    // Four lines again: the empty third one survives, and the newline after "last" adds no fifth.
    EXPECT_EQ(kip->SavedLines(), lines);
}

TEST_F(KipSet, AFailedWriteIsReportedAndKeepsTheFileThatWasThere) {
    Load({"new"});
    ASSERT_EQ(Keys("s"), 1);
    fs::path file = dir / "out.txt";
    WriteBytes(file, "old\n");
    // The disk-full error comes while writing, yet the old content must still be there afterwards.
    plat::injectFileFault(plat::FileStep::write, ENOSPC);
    ChooseFile(file);
    EXPECT_EQ(Keys("-y"), 0);
    EXPECT_EQ(ed.error, "Unable to write " + file.string() + ".");
    EXPECT_EQ(ReadBytes(file), "old\n");
    fs::path nowhere = dir / "no such folder" / "out.txt";
    ChooseFile(nowhere);
    EXPECT_EQ(Keys("-y"), 0);
    EXPECT_EQ(ed.error, "Unable to write " + nowhere.string() + ".");
}

TEST_F(KipSet, TheFilterChosenLastIsOfferedAgain) {
    Load({"a"});
    // The file does not exist, so the read fails, but filter 3 must still be remembered, and
    // offered by the write dialog too.
    ChooseFile(dir / "missing", 3);
    Keys("y");
    Keys("-y");
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[0].given.values.at(zuKipCI::fileFilterId), 0);
    EXPECT_EQ(host.shown[1].given.values.at(zuKipCI::fileFilterId), 3);
    auto filters = static_cast<const char* const*>(host.shown[0].table[2].items);
    EXPECT_STREQ(filters[0], "*");
    EXPECT_STREQ(filters[1], "*.c;*.cpp;*.cxx;*.h");
    EXPECT_STREQ(filters[2], "*.txt;*.htm;*.html");
    EXPECT_STREQ(filters[3], "*.java");
    EXPECT_EQ(filters[4], nullptr);
}

TEST_F(KipSet, BulkSavesAndPutsGiveScreenUpdatesBack) {
    Lines lines(30, "line");
    Load(lines);
    // Both starting values are needed: a command that simply switched painting on when done would
    // pass with 1 and fail with 0.
    for (int painting : {1, 0}) {
        ed.state.painting = painting;
        EXPECT_EQ(Keys("b20s"), 1);
        EXPECT_EQ(Keys("g"), 1);
        EXPECT_EQ(Keys("e"), 1);
        EXPECT_EQ(Keys("s"), 1);
        EXPECT_EQ(Keys("s"), 0); // the last line twice
        EXPECT_EQ(ed.state.painting, painting);
    }
}

// ---- The dialogs of help and find

TEST_F(KipSet, HelpShowsItsTableWithTheSeventyTwoLines) {
    Load({"a"});
    EXPECT_EQ(Keys("?"), 1);
    EXPECT_EQ(ed.EditCommand(zuTextEditor::cmdHelp, 0), 1);
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[0].title, "Kip Help");
    const CommandObject* t = host.shown[0].table;
    // The key and the menu command must show the very same table, not a copy.
    EXPECT_EQ(host.shown[1].table, t);
    EXPECT_EQ(t[0].kind, CmdKind::Button);
    EXPECT_EQ(t[0].id, 32152);
    EXPECT_STREQ(t[0].title, "Close");
    EXPECT_EQ(t[1].kind, CmdKind::Label);
    EXPECT_EQ(t[1].id, 8000);
    EXPECT_EQ(t[1].rightOf, 32152);
    EXPECT_STREQ(t[1].title, "List of Kip Editor commands");
    EXPECT_EQ(t[2].kind, CmdKind::List);
    EXPECT_EQ(t[2].id, 8001);
    EXPECT_EQ(t[2].below, 32152);
    EXPECT_EQ(t[2].attrs, CmdAttr::SizeRows);
    EXPECT_EQ(t[2].size, 32);
    EXPECT_STREQ(t[2].title, "Help");
    EXPECT_EQ(t[3].kind, CmdKind::EndOfTable);
    auto lines = static_cast<const char* const*>(t[2].items);
    int n = 0;
    while (lines[n])
        ++n;
    ASSERT_EQ(n, 72);
    EXPECT_STREQ(lines[0], "Kip Editor Emulation");
    EXPECT_STREQ(lines[45], " \"  --  Delete to line end");
    EXPECT_STREQ(lines[64], "\\<a-z>  --  set q-reg/buff for next op");
    EXPECT_STREQ(lines[65], "[\\<a-z>]q  --  record to q-register until ^Q");
    EXPECT_STREQ(lines[66], "[\\<a-z>]n@  --  execute q-register N times [^E]");
    EXPECT_STREQ(lines[71], "^Q  --  save file and close window");
}

TEST_F(KipSet, FOpensTheFindDialogEmptyAndTakesThePatternOnlyWhenFindIsPressed) {
    Load({"one two one two"});
    ASSERT_EQ(Keys("fone<Esc>"), 1);
    host.Push(ScriptedReply{zuIdOk, {}, {{zuFindText, "two"}}});
    EXPECT_EQ(Keys("F"), 1);
    EXPECT_EQ(host.shown[0].given.texts.count(zuFindText), 0u);
    // The cursor lands at the end of the match: the first "two" starts at 4, and 4 + 3 = 7. The
    // second starts at 12, which gives 15 below.
    EXPECT_EQ(ed.CursorOffset(), 7);
    EXPECT_EQ(Keys("F"), 0); // cancelled
    EXPECT_EQ(zuTextEditor::FindState().findPattern, "two");
    EXPECT_EQ(Keys(";"), 1);
    EXPECT_EQ(ed.CursorOffset(), 15);
}

TEST_F(KipSet, ActivateSetChangesOnlyWhereFindsLeaveTheCursorAndTypingOverAHighlight) {
    zuTextEdSettings s;
    s.findAtStart = 1;
    s.deleteSelectionOnType = 1;
    s.tabSpacing = 4;
    s.wrapLimit = 30;
    zuTextEditor::SetSettings(s);
    // SetSettings has just overwritten what SetUp's activation did, so the set is activated again.
    kip->ActivateSet();
    const zuTextEdSettings& now = zuTextEditor::Settings();
    EXPECT_EQ(now.findAtStart, 0);
    EXPECT_EQ(now.deleteSelectionOnType, 0);
    EXPECT_EQ(now.tabSpacing, 4);
    EXPECT_EQ(now.wrapLimit, 30);
}

// ---- Clicks

TEST_F(KipSet, AClickEndsInsertModeSoTheNextKeyIsACommand) {
    Load({"abc", "def"});
    ASSERT_EQ(Keys("i"), 1);
    // Lands on the "e" of "def". Still in insert mode, the k would be typed into the line instead
    // of deleting that character.
    Click(1, 1);
    EXPECT_EQ(ed.mode, "Command   ");
    EXPECT_EQ(Keys("k"), 1); // deletes, not typed
    EXPECT_EQ(Text(), (Lines{"abc", "df"}));
}

TEST_F(KipSet, AClickNeitherEndsNorLosesARecording) {
    Load({"abcdef"});
    ASSERT_EQ(Keys("\\rqk"), 1);
    Click(0, 3);
    EXPECT_EQ(ed.mode, "Recording ");
    EXPECT_EQ(Keys("k<C-q>"), 1);
    // Just the two k keys are stored, neither the click nor ^Q. Keys are recorded without being
    // run, so the text is still whole; @ then deletes "d" and "e" from the clicked column 3.
    ASSERT_EQ(zuBaseTECmdInterp::QRegisterLength('r'), 2);
    EXPECT_EQ(Text(), Lines{"abcdef"});
    EXPECT_EQ(Keys("@"), 1);
    EXPECT_EQ(Text(), Lines{"abcf"});
}

TEST_F(KipSet, AClickGoesOnTypingAPattern) {
    Load({"abc", "x abc"});
    ASSERT_EQ(Keys("fab"), 1);
    Click(1, 1);
    EXPECT_EQ(Keys("c<Esc>"), 1);
    EXPECT_EQ(ed.CurLine(), 2);
    // The pattern went on to "abc" across the click; in "x abc" it starts at 2 and ends at 5.
    EXPECT_EQ(ed.CursorOffset(), 5);
}

TEST_F(KipSet, AfterAClickSlashKillsNothingAndSStartsANewSave) {
    Load({"1", "2", "3", "4"});
    ASSERT_EQ(Keys("2s"), 1);
    Click(0, 0);
    EXPECT_EQ(Keys("/"), 0);
    EXPECT_EQ(Text(), (Lines{"1", "2", "3", "4"}));
    ASSERT_EQ(Keys("2s"), 1);
    Click(3, 0);
    ASSERT_EQ(Keys("s"), 1);
    // Without the new start, "1" and "2" from the save before the click would still stand ahead of
    // "4".
    EXPECT_EQ(kip->SavedLines(), Lines{"4"});
}

} // namespace
