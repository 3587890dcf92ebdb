// The Vi set beyond what the golden cases show: every key it does not offer, keypad aliases,
// marks, the help dialog, clicks, ZZ, the yank buffer's growth and its files on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "KeySetFixture.h"
#include "ScratchFiles.h"
#include "editor/zuViCI.h"
#include "zu/EditorFixture.h"
#include "zu/ScriptedDialogHost.h"

namespace {

namespace fs = std::filesystem;

// The editor as the window sees it: the last mode label and messages.
struct ViEditor : zuTextEditor {
    // The parent is passed on to zuTextEditor; ViSet hands in its recording window, so a command
    // the set sends can be checked after the keys are typed.
    explicit ViEditor(zuTextEdParent* p) : zuTextEditor(p) {}
    std::string mode, status, error;
    // A label wins over the insert flag, so the command mode text arrives here with its own
    // blanks, as in "  Command ". The two fallbacks apply when label is null.
    void ReportMode(int insert, const char* label) override {
        mode = label ? label : insert ? "(insert)" : "(overtype)";
    }
    void StatusMessage(const char* msg) override { status = msg; }
    // An error lands in both strings, so status holds the latest message of either kind while
    // error keeps the last real error, even when a plain status message follows it.
    void ErrorMessage(const char* msg) override { error = msg, status = msg; }
};

// A window that records the commands it is sent with their kinds.
struct ViWindow : RecordingParent {
    // Filled before the base class records the call, so the ZZ test can read kinds[0] beside
    // commands[0].
    std::vector<int> kinds;
    int DispatchCommand(int id, int value, int kind) override {
        kinds.push_back(kind);
        return RecordingParent::DispatchCommand(id, value, kind);
    }
};

// Fixture with a Vi set on an editor of 80 by 24 cells. The window is declared before the editor,
// which is given its address, and so outlives it. The editor deletes the interpreter handed to
// SetCmdInterp, so vi is a borrowed pointer that a test must not delete.
class ViSet : public testing::Test {
protected:
    void SetUp() override {
        // The settings are static and shared by the editors of the whole program, so values left
        // by an earlier test are reset here. This has to come before ActivateSet, which changes
        // two of them; the other way round the reset would undo that.
        zuTextEditor::SetSettings(zuTextEdSettings{});
        ed.SetFontMetrics(16, 8);
        ed.Resize(4 + 80 * 8, 4 + 24 * 16);
        vi = new zuViCI(&ed, &window);
        ed.SetCmdInterp(vi);
        vi->ActivateSet();
    }
    void Lines(std::initializer_list<const char*> lines) { Load(ed, lines); }
    // Sends a raw key code past the notation parser, which is how the tables below reach codes
    // that notation cannot write. In these tests the result is 1 for a key that was carried out
    // and 0 for one that was refused.
    int Key(unsigned key, int shift = 0) { return ed.EditKeyIn(static_cast<int>(key), shift); }
    int Keys(const std::string& notation) { return keysettest::TypeKeys(ed, notation); }

    ViWindow window;
    ViEditor ed{&window};
    zuViCI* vi = nullptr;
};

// ---- Keys the set does not offer, including those no key notation can write

struct RefusedKey {
    // One key code and the full text of the message expected for it, compared by content with what
    // the editor recorded.
    unsigned key;
    const char* error;
};

constexpr const char* notImplemented = "Command not implemented.";
constexpr const char* invalid = "Invalid Command.";

// The answer depends on the mode as well as on the key: 26 is "not implemented" here but "invalid"
// in insert mode, and 0 is the reverse. A key that gains a function has to leave the table of that
// mode.
const RefusedKey commandModeRefusals[] = {
    {0, invalid},          {11, invalid},          {17, invalid},         {19, invalid},
    {27, invalid},         {28, invalid},          {31, invalid},         {'\\', invalid},
    {'=', invalid},        {0xFF09, invalid},      {0xFFC1, invalid},     {200, invalid},
    {1, notImplemented},   {5, notImplemented},    {7, notImplemented},   {9, notImplemented},
    {15, notImplemented},  {18, notImplemented},   {20, notImplemented},  {25, notImplemented},
    {26, notImplemented},  {29, notImplemented},   {30, notImplemented},  {'#', notImplemented},
    {'&', notImplemented}, {'(', notImplemented},  {')', notImplemented}, {'*', notImplemented},
    {'+', notImplemented}, {',', notImplemented},  {'-', notImplemented}, {'.', notImplemented},
    {';', notImplemented}, {'E', notImplemented},  {'H', notImplemented}, {'I', notImplemented},
    {'K', notImplemented}, {'L', notImplemented},  {'M', notImplemented}, {'V', notImplemented},
    {'^', notImplemented}, {'_', notImplemented},  {'e', notImplemented}, {'v', notImplemented},
    {'{', notImplemented}, {'|', notImplemented},  {'}', notImplemented}, {23, notImplemented},
    {'!', notImplemented}, {'\'', notImplemented}, {'<', notImplemented}, {'>', notImplemented},
    {'F', notImplemented}, {'T', notImplemented},  {'[', notImplemented}, {']', notImplemented},
    {'`', notImplemented}, {'f', notImplemented},  {'g', notImplemented}, {'r', notImplemented},
    {'t', notImplemented}, {'z', notImplemented},
};

TEST_F(ViSet, CommandModeRefusesTheKeysItDoesNotOfferAndChangesNothing) {
    for (const RefusedKey& r : commandModeRefusals) {
        Lines({"ab", "cd"});
        // Many neighbouring rows expect the same text, so without clearing it a key that reported
        // nothing would pass on the message of the row before.
        ed.error.clear();
        EXPECT_EQ(Key(r.key), 0) << "key " << r.key;
        EXPECT_EQ(ed.error, r.error) << "key " << r.key;
        EXPECT_EQ(Text(ed), "ab\ncd") << "key " << r.key;
        // Catches a key that is refused yet leaves the set waiting for a second key, which would
        // swallow the next command typed.
        EXPECT_EQ(vi->viState, zuViCI::viCommand) << "key " << r.key;
    }
}

const RefusedKey insertModeRefusals[] = {
    {2, invalid},         {6, invalid},         {17, invalid},        {19, invalid},
    {26, invalid},        {28, invalid},        {30, invalid},        {0, notImplemented},
    {1, notImplemented},  {3, notImplemented},  {4, notImplemented},  {5, notImplemented},
    {7, notImplemented},  {11, notImplemented}, {12, notImplemented}, {14, notImplemented},
    {15, notImplemented}, {16, notImplemented}, {18, notImplemented}, {20, notImplemented},
    {21, notImplemented}, {23, notImplemented}, {24, notImplemented}, {25, notImplemented},
    {29, notImplemented}, {31, notImplemented},
};

TEST_F(ViSet, InsertModeRefusesItsControlKeysAndStaysInInsertMode) {
    for (const RefusedKey& r : insertModeRefusals) {
        Lines({"ab"});
        Key('i');
        ed.error.clear();
        EXPECT_EQ(Key(r.key), 0) << "key " << r.key;
        EXPECT_EQ(ed.error, r.error) << "key " << r.key;
        EXPECT_EQ(Text(ed), "ab") << "key " << r.key;
        EXPECT_EQ(vi->viState, zuViCI::viInsert) << "key " << r.key;
        // Back to command mode, so that the i of the next round starts insert mode instead of
        // being typed into the text.
        Key(zuKeyEsc);
    }
}

TEST_F(ViSet, AnUnknownStateAnswersLikeAPendingCommandThatIsNotImplemented) {
    Lines({"ab"});
    // Forces a state outside the ones the set uses. The first x is refused and puts the set back
    // in command mode, the second deletes a character. The final "b" shows that just one of the
    // two acted.
    vi->viState = 3;
    EXPECT_EQ(Key('x'), 0);
    EXPECT_EQ(ed.error, notImplemented);
    EXPECT_EQ(vi->viState, zuViCI::viCommand);
    EXPECT_EQ(Key('x'), 1);
    EXPECT_EQ(Text(ed), "b");
}

// ---- Keypad aliases act as the main keys

TEST_F(ViSet, KeypadAliasesActAsTheirMainKeys) {
    Lines({"abc", "def", "ghi"});
    EXPECT_EQ(Key(0xFF99), 1); // Down
    EXPECT_EQ(ed.CurLine(), 2);
    Key(0xFF9C); // End
    // Offsets count from 0, so 3 is the place behind the last letter of "def". Home then goes back
    // to the d, which the keypad Delete removes.
    EXPECT_EQ(ed.CursorOffset(), 3);
    Key(0xFF95); // Home
    Key(zuKeyDelete2);
    EXPECT_EQ(Text(ed), "abc\nef\nghi");
    Key(0xFF9E); // Insert starts typing
    Key('X');
    Key(zuKeyEsc);
    EXPECT_EQ(Text(ed), "abc\nXef\nghi");
    Keys("/gh");
    EXPECT_EQ(Key(zuKeyEnter2), 1); // the keypad Enter ends the pattern
    EXPECT_EQ(ed.CurLine(), 3);
    EXPECT_EQ(vi->viState, zuViCI::viCommand);
}

// ---- Marks, settings, clicks

TEST_F(ViSet, MarkNotesTheCurrentLine) {
    Lines({"a", "b", "c"});
    Keys("jjmbkmz");
    EXPECT_EQ(ed.marks[1], 3);
    EXPECT_EQ(ed.marks[25], 2);
}

TEST_F(ViSet, ActivateSetChangesTwoSettingsAndKeepsTheOthers) {
    zuTextEdSettings s;
    s.tabSpacing = 4;
    s.wrapLimit = 70;
    s.scrollMode = 1;
    s.braceIndent = 4; // not the default, so that a reset to the defaults shows
    // This overwrites what SetUp's ActivateSet had changed, so the second call below has to make
    // its two changes again on top of these values.
    zuTextEditor::SetSettings(s);
    vi->ActivateSet();
    const zuTextEdSettings& now = zuTextEditor::Settings();
    EXPECT_EQ(now.findAtStart, 1);
    EXPECT_EQ(now.deleteSelectionOnType, 0);
    EXPECT_EQ(now.tabSpacing, 4);
    EXPECT_EQ(now.wrapLimit, 70);
    EXPECT_EQ(now.scrollMode, 1);
    EXPECT_EQ(now.braceIndent, 4);
}

TEST_F(ViSet, AClickEndsInsertModeAndAPendingCommand) {
    Lines({"abc"});
    Keys("iX");
    // Calls the interpreter's click handler directly. After "iX" the text is "Xabc" with the
    // cursor on the a, so an x taken as a command gives "Xbc", whereas in insert mode it would be
    // typed.
    vi->CursorMoved(1, 1);
    EXPECT_EQ(ed.mode, "  Command ");
    Keys("x");
    EXPECT_EQ(Text(ed), "Xbc");
    Keys("d");
    // Were the d still pending, the x would be taken as its second key; as a command of its own it
    // deletes the b.
    vi->CursorMoved(1, 1);
    Keys("x");
    EXPECT_EQ(Text(ed), "Xc");
}

TEST_F(ViSet, AClickNeitherEndsNorLosesARecording) {
    Lines({"abc"});
    Keys("qh");
    vi->CursorMoved(1, 1);
    EXPECT_EQ(vi->viState, zuViCI::viRecording);
    // While recording, keys are stored and not carried out, so the text is still "abc" after x.
    // Playing register h then deletes the a, which shows that the key typed after the click was
    // recorded.
    Keys("x<C-q>");
    EXPECT_EQ(Text(ed), "abc");
    EXPECT_EQ(Keys("@h"), 1);
    EXPECT_EQ(Text(ed), "bc");
}

TEST_F(ViSet, AClickLeavesAPatternBeingTyped) {
    Lines({"one two"});
    Keys("/tw");
    vi->CursorMoved(1, 1);
    // The pattern goes on as "two", found at offset 4 of "one two". Had the click ended the entry,
    // this o would have been read as a command.
    Keys("o<CR>");
    EXPECT_EQ(ed.CursorOffset(), 4);
}

TEST_F(ViSet, PlayingAnEmptyRegisterSaysSo) {
    Lines({"ab"});
    EXPECT_EQ(Keys("@w"), 0);
    EXPECT_EQ(ed.status, "Q[w] - Empty - no commands");
}

// ---- The help dialog

TEST_F(ViSet, HelpShowsTheListingInTheThreeRowTable) {
    ScriptedDialogHost host;
    // The answer is queued before the command runs, because EditCommand returns after the dialog
    // has been answered.
    host.Push(zuIdCancel);
    EXPECT_EQ(ed.EditCommand(zuTextEditor::cmdHelp, 0), 1);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "Editor Help");
    EXPECT_STREQ(zuViCI::help.message, "help");
    const CommandObject* t = host.shown[0].table;
    EXPECT_EQ(t[0].kind, CmdKind::Button);
    EXPECT_EQ(t[0].id, 32150);
    EXPECT_STREQ(t[0].title, "Close");
    EXPECT_EQ(t[1].kind, CmdKind::Label);
    EXPECT_EQ(t[1].id, 8000);
    EXPECT_STREQ(t[1].title, "List of Vi Editor commands");
    EXPECT_EQ(t[2].kind, CmdKind::List);
    EXPECT_EQ(t[2].id, 8001);
    EXPECT_STREQ(t[2].title, "Help");
    EXPECT_EQ(t[2].attrs & CmdAttr::SizeRows, CmdAttr::SizeRows);
    EXPECT_EQ(t[2].size, 32);
    EXPECT_EQ(t[3].kind, CmdKind::EndOfTable);
    // The list's items are an array of C strings that ends with a null pointer, which is what
    // stops the loop below.
    const char* const* items = static_cast<const char* const*>(t[2].items);
    std::string all;
    for (int i = 0; items[i]; ++i)
        all += std::string(items[i]) + "\n";
    EXPECT_EQ(std::string(items[0]), "Vi Editor Emulation");
    EXPECT_NE(all.find("(* after cmd means emulation not exact)\n"), std::string::npos);
    // The mark jumps and gb, gm are listed though they answer "Command not implemented.".
    for (const char* named : {" '<a-z>", " `<a-z>", " gb ", " gm ", " ZZ ", "nyy ", " J* "})
        EXPECT_NE(all.find(named), std::string::npos) << named;
}

// ---- ZZ

TEST_F(ViSet, ZZSendsSaveAndCloseAsAMenuCommand) {
    Lines({"ab"});
    EXPECT_EQ(Keys("ZZ"), 1);
    ASSERT_EQ(window.commands.size(), 1u);
    EXPECT_EQ(window.commands[0], std::make_pair(32122, 1));
    EXPECT_EQ(window.kinds[0], 4);
}

// A window that closes at once deletes the editor, and the interpreter with it, while ZZ is
// still being handled: the set must not touch itself afterwards (the sanitizers watch).
struct ClosingWindow : RecordingParent {
    // Set after the editor is built, since the editor's constructor needs the window first. It
    // goes back to null once the editor is deleted, which tells the test that the window has
    // closed.
    zuTextEditor* editor = nullptr;
    int DispatchCommand(int, int, int) override {
        delete editor;
        editor = nullptr;
        return 1;
    }
};

// Uses no fixture, because the editor must be on the heap for the window to delete it; ViSet's
// editor is a member.
TEST(ViSetZZ, TheWindowMayCloseWhileZZIsHandled) {
    ClosingWindow window;
    auto* ed = new zuTextEditor(&window);
    window.editor = ed;
    ed->SetCmdInterp(new zuViCI(ed, &window));
    ed->AddLine("ab");
    ed->EditKeyIn('Z', 0);
    // The first Z just waits for the second, which sends the command and so deletes the editor
    // inside this very call. The result must therefore not be read from the editor or the
    // interpreter, and ed dangles from here on.
    EXPECT_EQ(ed->EditKeyIn('Z', 0), 1);
    EXPECT_EQ(window.editor, nullptr);
}

// ---- The yank buffer's growth

TEST_F(ViSet, TheYankBufferGrowsBy500SlotsAndKeepsEveryLine) {
    ed.ResetBuffer();
    for (int i = 1; i <= 1200; ++i)
        ed.AddLine(("line " + std::to_string(i)).c_str());
    ed.DisplayFromLine(1, 1);
    EXPECT_EQ(vi->YankLimit(), 499);
    EXPECT_EQ(Keys("1200yy"), 1);
    EXPECT_EQ(vi->YankCount(), 1200);
    // 1497 is three times the starting limit of 499; twice that, 998, would be too few for 1200
    // lines.
    EXPECT_EQ(vi->YankLimit(), 1497);
    EXPECT_EQ(ed.state.painting, 1);
    EXPECT_EQ(ed.CurLine(), 1);
    Keys("GP");
    EXPECT_EQ(ed.LastLine(), 2400);
    for (int i = 1; i <= 1200; ++i)
        ASSERT_EQ(vi->YankLine(i - 1), "line " + std::to_string(i));
    for (int i = 1; i <= 1199; ++i)
        ASSERT_EQ(std::string(ed.LineText(1199 + i), ed.LineLength(1199 + i)),
                  "line " + std::to_string(i));
    EXPECT_EQ(ed.state.painting, 1);
}

TEST_F(ViSet, PaintingComesBackAfterLongSavesDeletionsAndPuts) {
    ed.ResetBuffer();
    for (int i = 1; i <= 40; ++i)
        ed.AddLine("x");
    ed.DisplayFromLine(1, 1);
    // The strings run on the same text one after the other, so each starts from the cursor and
    // yank buffer the last one left. Painting is checked after each, so a command that leaves it
    // off is named in the failure.
    for (const char* keys : {"20yy", "15dd", "p", "P", "30yy", "Gyy"}) {
        Keys(keys);
        EXPECT_EQ(ed.state.painting, 1) << keys;
    }
    EXPECT_EQ(ed.error, "Can't save last line twice! ");
}

// ---- The yank buffer's files

class ViBufferFile : public ViSet {
protected:
    // The base SetUp comes first because it creates the interpreter. A failed assertion here keeps
    // the test body from running without a scratch folder.
    void SetUp() override {
        ViSet::SetUp();
        ASSERT_FALSE(dir.empty());
    }
    std::string Path(const char* name) { return scratch.file(name); }
    // The dialog's answer: OK with a file name, and optionally a filter.
    void Answer(const std::string& path, int filter = -1) {
        // Queues one answer for one dialog, so it has to be called before the keys that open that
        // dialog.
        host.Push(keysettest::FileChoice(zuViCI::fileNameId, zuViCI::fileFilterId, path, filter));
    }

    ScriptedDialogHost host;
    // Must stay above dir, which is initialised from its path; members are built in the order they
    // are declared.
    testfiles::ScratchFolder scratch{"vi-set"};
    std::string dir = scratch.path;
};

TEST_F(ViBufferFile, WritingPutsEverySavedLineWithANewline) {
    Lines({"ab", "", "cd", "ef"});
    // Saves three of the four lines, so "ef" must be missing from the file, while the empty second
    // line comes out as a bare newline.
    Keys("3yy");
    Answer(Path("out.txt"));
    EXPECT_EQ(Keys("y>"), 1);
    EXPECT_EQ(testfiles::ReadBytes(Path("out.txt")), "ab\n\ncd\n");
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "File Select");
    EXPECT_EQ(host.shown[0].table, zuViCI::writeFileTable);
    EXPECT_STREQ(host.shown[0].table[0].title, "Write yank buffer to file");
}

TEST_F(ViBufferFile, ReadingFillsTheBufferForAPut) {
    std::string longLine(1500, 'L');
    // Mixes the line ends CR LF, lone CR and LF, and leaves the last line without one, which still
    // counts: five lines in all.
    testfiles::WriteBytes(Path("in.txt"), "one\r\ntwo\rthree\n" + longLine + "\nlast");
    Lines({"x"});
    Answer(Path("in.txt"));
    // The notation writes the < key as <lt>, since a plain < opens a key name.
    EXPECT_EQ(Keys("y<lt>"), 1);
    EXPECT_STREQ(host.shown[0].table[0].title, "Read file to yank buffer");
    EXPECT_EQ(vi->YankCount(), 5);
    Keys("P");
    EXPECT_EQ(Text(ed), "one\ntwo\nthree\n" + longLine + "\nlast\nx");
    EXPECT_EQ(ed.state.painting, 1);
}

TEST_F(ViBufferFile, AnOverlongLineGoesOnInTheNextAndANulByteBecomesABlank) {
    std::string line(2500, 'a');
    // The byte sits inside the line, so a reader that took it for the end of a string would lose
    // the rest.
    line[10] = '\0';
    testfiles::WriteBytes(Path("in.txt"), line + "\n");
    Lines({"x"});
    Answer(Path("in.txt"));
    EXPECT_EQ(Keys("y<lt>"), 1);
    ASSERT_EQ(vi->YankCount(), 2);
    // A saved line holds at most 1999 characters here, so 2500 are split into 1999 and 501. The
    // newline ends the second piece and adds no third line.
    std::string first(1999, 'a');
    first[10] = ' ';
    EXPECT_EQ(vi->YankLine(0), first);
    EXPECT_EQ(vi->YankLine(1), std::string(501, 'a'));
}

TEST_F(ViBufferFile, AFileThatCannotBeReadLeavesTheBufferAsItWas) {
    Lines({"keep", "x"});
    Keys("yy");
    Answer(Path("missing.txt"));
    EXPECT_EQ(Keys("y<lt>"), 0);
    EXPECT_NE(ed.error.find("missing.txt"), std::string::npos) << ed.error;
    Answer(dir); // a folder opens but does not read
    EXPECT_EQ(Keys("y<lt>"), 0);
    EXPECT_NE(ed.error.find("Can't read"), std::string::npos) << ed.error;
    // The line yanked at the start is still there after both failures, so a read must not empty
    // the buffer before it has succeeded.
    ASSERT_EQ(vi->YankCount(), 1);
    EXPECT_EQ(vi->YankLine(0), "keep");
}

TEST_F(ViBufferFile, AFifoOrADeviceIsRefusedAtOnce) {
    std::string fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Should the read wait for a writer, this one comes when the read has not come back after a
    // while, so that the test ends (with the read wrongly taken as done) instead of hanging.
    std::mutex m;
    std::condition_variable cv;
    bool answered = false;
    // Waits longer than the one second allowed below, so a read that hung until this thread
    // released it fails the time check. Opening without blocking returns at once when nobody reads
    // the fifo, and opening then closing it gives a waiting reader its end of file.
    std::thread writer([&] {
        std::unique_lock<std::mutex> lock(m);
        if (cv.wait_for(lock, std::chrono::seconds(2), [&] { return answered; })) return;
        int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });
    Lines({"keep"});
    Keys("yy");
    Answer(fifo);
    auto started = std::chrono::steady_clock::now();
    // Keep to EXPECT until the join: an ASSERT that failed here would leave the test with the
    // thread still joinable, and its destructor would end the whole program.
    EXPECT_EQ(Keys("y<lt>"), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    {
        // The flag is set under the lock and tested by the wait itself, so the thread sees it even
        // if the notification comes before it starts waiting.
        std::lock_guard<std::mutex> lock(m);
        answered = true;
    }
    cv.notify_one();
    EXPECT_EQ(ed.error, "Can't read " + fifo + ": not a regular file");
    writer.join();
    // Reading this device would give an empty file without an error, so the refusal has to come
    // from the kind of file.
    Answer("/dev/null");
    EXPECT_EQ(Keys("y<lt>"), 0);
    EXPECT_EQ(ed.error, "Can't read /dev/null: not a regular file");
    ASSERT_EQ(vi->YankCount(), 1);
    EXPECT_EQ(vi->YankLine(0), "keep");
}

TEST_F(ViBufferFile, AFileThatCannotBeWrittenIsReportedAndLeftAlone) {
    Lines({"ab"});
    Keys("yy");
    Answer(Path("no/such/folder/out.txt"));
    EXPECT_EQ(Keys("y>"), 0);
    EXPECT_NE(ed.error.find("Can't write"), std::string::npos) << ed.error;
}

TEST_F(ViBufferFile, CancelOrNoNameDoesNothing) {
    Lines({"ab"});
    Keys("yy");
    host.Push(zuIdCancel);
    EXPECT_EQ(Keys("y<lt>"), 0);
    Answer("");
    EXPECT_EQ(Keys("y>"), 0);
    // Neither way of backing out counts as an error: the command returns 0, but no message is
    // raised.
    EXPECT_EQ(ed.error, "");
    EXPECT_EQ(vi->YankCount(), 1);
}

TEST_F(ViBufferFile, TheChosenFilterIsOfferedNextTime) {
    Lines({"ab"});
    Keys("yy");
    Answer(Path("a.txt"), 2);
    Keys("y>");
    Answer(Path("a.txt"));
    Keys("y<lt>");
    ASSERT_EQ(host.shown.size(), 2u);
    // The write dialog starts with filter 0. The read dialog after it offers the 2 chosen there,
    // so both directions share one remembered filter.
    EXPECT_EQ(host.shown[0].given.values.at(zuViCI::fileFilterId), 0);
    EXPECT_EQ(host.shown[1].given.values.at(zuViCI::fileFilterId), 2);
    const char* const* filters = static_cast<const char* const*>(host.shown[0].table[2].items);
    EXPECT_STREQ(filters[1], "*.c;*.cpp;*.cxx;*.h");
    EXPECT_STREQ(filters[3], "*.java");
}

} // namespace
