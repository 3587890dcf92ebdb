// The IDE run in the test's process: start-up from the command line, one window per file,
// saving with its prompts and failures, backups, auto-save and the console.
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "IdeFixture.h"
#include "editor/zuKipCI.h"
#include "platform/os/Files.h"
#include "shell/tavoCmdTables.h"
#include "shell/tavoRecovery.h"
#include "zu/textedit/zuTextEditor.h"
#include "zu/window/zuCommandPane.h"
#include "zu/window/zuMenuPane.h"

namespace {

using shelltest::readFile;
using shelltest::writeFile;

// Files() holds the file windows in the order of the command line; the console is not among them
// and is reached through app->consoleWindow.
TEST_F(IdeTest, StartsWithTheConsoleAndAWindowPerFile) {
    writeFile(path("a.c"), "int a;\n");
    writeFile(path("b.txt"), "bee\n");
    Start({"a.c", "b.txt"});
    ASSERT_NE(app->consoleWindow, nullptr);
    char title[256];
    ASSERT_TRUE(app->consoleWindow->GetTitle(title, sizeof title));
    EXPECT_STREQ(title, "Tavo Console");
    EXPECT_EQ(ConsoleText(), "--------- Tavo ---------\n\n");
    EXPECT_EQ(app->consoleWindow->Editor().state.readOnly, 1);
    ASSERT_EQ(Files().size(), 2u);
    EXPECT_EQ(Files()[0]->FileName(), path("a.c"));
    EXPECT_EQ(Text(Files()[0]), "int a;\n");
    EXPECT_EQ(Text(Files()[1]), "bee\n");
}

// The preferences move the working directory before the files are opened; a relative name
// means the file where the IDE was started.
TEST_F(IdeTest, CommandLineNamesAreTakenWhereTheIdeWasStarted) {
    std::filesystem::create_directories(path("src"));
    std::filesystem::create_directories(path("elsewhere/src"));
    writeFile(path("src/a.c"), "right\n");
    // A file of the same relative name waits in the other folder, so a name resolved too late
    // would open without any error and show only in the text.
    writeFile(path("elsewhere/src/a.c"), "wrong\n");
    prefsText += "CurrentDir=" + path("elsewhere") + "\n";
    Start({"src/a.c"});
    ASSERT_EQ(Files().size(), 1u);
    EXPECT_EQ(Files()[0]->FileName(), path("src/a.c"));
    EXPECT_EQ(Text(Files()[0]), "right\n");
}

TEST_F(IdeTest, OneWindowPerRealFileFromEveryDoor) {
    writeFile(path("a.c"), "a\n");
    writeFile(path("b.c"), "b\n");
    ASSERT_EQ(symlink(path("a.c").c_str(), path("link.c").c_str()), 0);
    // Three spellings of one file: its plain name, a symbolic link to it and a path with "./".
    // Comparing names as strings would open three windows.
    Start({"a.c", "link.c", "./a.c"});
    EXPECT_EQ(Files().size(), 1u) << "the command line opened one file twice";
    app->OpenDroppedFile(path("link.c").c_str());
    EXPECT_EQ(Files().size(), 1u) << "a drop opened a second copy";
    app->OpenDroppedFile(path("b.c").c_str());
    ASSERT_EQ(Files().size(), 2u);

    // Save As onto the file another window edits is refused, and nothing is written.
    tavoCmdWindow* b = Files()[1];
    // The change makes b's text differ from what is on disk, so a write through the link would be
    // visible in a.c.
    Type(b, "x");
    // Entries in names are the replies to the file dialog, queued before the command that opens
    // it.
    names.push_back(path("link.c"));
    b->DispatchCommand(cmdSaveAs, 1, kindButton);
    EXPECT_EQ(readFile(path("a.c")), "a\n");
    EXPECT_EQ(b->FileName(), path("b.c"));
    ASSERT_FALSE(host->notices.empty());
    EXPECT_EQ(host->notices.back().second, "Sorry - you can only edit one copy of each file.");

    // Opening through the dialog finds the open window too.
    names.push_back(path("a.c"));
    Files()[0]->DispatchCommand(cmdOpen, 1, kindButton);
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(IdeTest, AFailedSaveKeepsTheChangesAndSaysSo) {
    writeFile(path("a.c"), "old\n");
    Start({"a.c"});
    tavoCmdWindow* w = Files()[0];
    Type(w, "new ");
    // The fault strikes at the rename step of the save, so the old file must still be whole
    // afterwards and the window must still count as changed.
    plat::injectFileFault(plat::FileStep::rename, EIO);
    EXPECT_EQ(w->DispatchCommand(cmdSave, 1, kindButton), 0);
    // Cleared at once, so that later file operations in this test do not meet the fault.
    plat::clearFileFaults();
    EXPECT_GT(w->Editor().state.changeCount, 0);
    EXPECT_EQ(Text(w), "new old\n");
    EXPECT_EQ(readFile(path("a.c")), "old\n");
    ASSERT_FALSE(host->notices.empty());
    EXPECT_EQ(host->notices.back().second.rfind("Unable to save file", 0), 0u);

    // Closing after the failure still asks, and Cancel keeps the window.
    answers.push_back(-1);
    // The queued -1 is Cancel. The question appears at all only because the failed save left the
    // change count above zero.
    w->DispatchCommand(cmdClose, 1, kindButton);
    EXPECT_EQ(Files().size(), 1u);
}

TEST_F(IdeTest, TheReadCopyGoesOnlyWhenTheFileIsClosed) {
    writeFile(path("a.c"), "one\n");
    prefsText += "MakeBackup=1\n";
    Start({"a.c"});
    tavoCmdWindow* w = Files()[0];
    // Opening the file with backups on already makes the ".bk0" copy, which holds the text as it
    // was read.
    EXPECT_TRUE(plat::isRegularFile(path("a.c.bk0")));
    // A save of the unchanged window (Save All, auto-save) leaves the copy alone...
    w->DispatchCommand(cmdSave, 1, kindButton);
    app->SendCommandToAll(cmdSave, 1, kindButton);
    EXPECT_TRUE(plat::isRegularFile(path("a.c.bk0")));
    // ...so the first real save makes it the ".bak".
    Type(w, "x");
    w->DispatchCommand(cmdSave, 1, kindButton);
    // The backup holds the text from before the typing, "one", and not the saved "xone".
    EXPECT_EQ(readFile(path("a.c.bak")), "one\n");

    writeFile(path("b.c"), "two\n");
    app->OpenDroppedFile(path("b.c").c_str());
    EXPECT_TRUE(plat::isRegularFile(path("b.c.bk0")));
    // The window closes unchanged, so no question is asked and its read copy is removed with it.
    Files()[1]->DispatchCommand(cmdClose, 1, kindButton);
    EXPECT_FALSE(plat::fileExists(path("b.c.bk0")));
}

TEST_F(IdeTest, AutoSaveSavesNamedChangedFilesOnly) {
    writeFile(path("a.c"), "a\n");
    // Replaces the fixture's preferences with a period of one minute, which the clock step of
    // 60000 milliseconds below reaches exactly.
    prefsText = "[Tavo Preferences]\nAutoSave=1\n";
    Start({"a.c"});
    tavoCmdWindow* named = Files()[0];
    tavoCmdWindow* unnamed = app->NewFileWindow();
    Type(named, "n");
    Type(unnamed, "u");
    hb->advanceClock(60000);
    // Moving the clock runs nothing by itself; the auto-save happens while the events are
    // processed.
    app->ProcessPendingEvents();
    EXPECT_EQ(readFile(path("a.c")), "na\n");
    EXPECT_TRUE(questions.empty()) << "auto-save asked about an unnamed window";
    // The unnamed window has to stay marked as changed, otherwise its text could later be closed
    // without a question.
    EXPECT_GT(unnamed->Editor().state.changeCount, 0);
}

// Minutes x 60000 must not wrap into a short or negative period.
TEST_F(IdeTest, AHugeAutoSavePeriodNeverFiresAtOnce) {
    writeFile(path("a.c"), "a\n");
    // 40000 x 60000 is 2400000000, above the 2147483647 a 32-bit int can hold; wrapped, it would
    // be -1894967296.
    prefsText = "[Tavo Preferences]\nAutoSave=40000\n";
    Start({"a.c"});
    Type(Files()[0], "n");
    // Ten minutes pass in steps, far less than the period asked for, so the typed change must
    // still be unsaved.
    for (int i = 0; i < 10; ++i) {
        hb->advanceClock(60000);
        app->ProcessPendingEvents();
    }
    EXPECT_EQ(readFile(path("a.c")), "a\n");
}

TEST_F(IdeTest, SavingOverAFileChangedByAnotherProgramAsksFirst) {
    writeFile(path("a.c"), "mine\n");
    Start({"a.c"});
    tavoCmdWindow* w = Files()[0];
    Type(w, "x");
    // Written after the window has read the file, so the disk no longer holds what the window
    // started from.
    writeFile(path("a.c"), "written by another program\n");
    // In answers, 1 is Yes, 0 is No and -1 is Cancel. Here No stops the save: the command returns
    // 0, the other program's text stays and the window keeps its change.
    answers.push_back(0);
    EXPECT_EQ(w->DispatchCommand(cmdSave, 1, kindButton), 0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find(path("a.c")), std::string::npos);
    EXPECT_EQ(readFile(path("a.c")), "written by another program\n");
    EXPECT_GT(w->Editor().state.changeCount, 0);

    answers.push_back(1);
    EXPECT_EQ(w->DispatchCommand(cmdSave, 1, kindButton), 1);
    EXPECT_EQ(readFile(path("a.c")), "xmine\n");
    // Once saved, the file is the window's own again: no question.
    Type(w, "y");
    EXPECT_EQ(w->DispatchCommand(cmdSave, 1, kindButton), 1);
    // The count covers the whole test: one question for the refused save, one for the accepted one
    // and none for the third.
    EXPECT_EQ(questions.size(), 2u);
}

TEST_F(IdeTest, SavingAFileWhoseLongLinesWereSplitAsksFirst) {
    // The line is longer than the editor keeps in one piece, so it is split on loading. Saving the
    // window would write the extra line ends into the file, which is why the user is asked.
    std::string longLine(100000, 'x');
    writeFile(path("long.txt"), "head\n" + longLine + "\n");
    Start({"long.txt"});
    tavoCmdWindow* w = Files()[0];
    // An unedited save writes nothing.
    EXPECT_EQ(w->DispatchCommand(cmdSave, 1, kindButton), 1);
    EXPECT_TRUE(questions.empty());
    // The save goes past the unchanged check only after an edit, and only then does the split
    // matter.
    Type(w, "h");
    answers.push_back(0);
    EXPECT_EQ(w->DispatchCommand(cmdSave, 1, kindButton), 0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("1 line was longer"), std::string::npos) << questions[0];
    EXPECT_EQ(readFile(path("long.txt")), "head\n" + longLine + "\n");
}

TEST_F(IdeTest, ClosingAChangedWindowAsksEachWay) {
    writeFile(path("a.c"), "a\n");
    Start({"a.c"});
    tavoCmdWindow* w = Files()[0];
    Type(w, "1");
    // Assigning replaces the whole queue, so no reply left from an earlier step can answer this
    // question.
    answers = {-1};
    w->DispatchCommand(cmdClose, 1, kindButton);
    EXPECT_EQ(Files().size(), 1u) << "Cancel closed the window";
    answers = {0};
    w->DispatchCommand(cmdClose, 1, kindButton);
    EXPECT_TRUE(Files().empty());
    // No closes the window and drops the typed "1"; the file keeps its old text.
    EXPECT_EQ(readFile(path("a.c")), "a\n");
    EXPECT_EQ(questions.back(), "Save changes to " + path("a.c") + "?");

    app->OpenDroppedFile(path("a.c").c_str());
    // The earlier window is gone, so the new one is taken from Files() again and the old pointer w
    // is not used.
    Type(Files()[0], "2");
    answers = {1};
    Files()[0]->DispatchCommand(cmdClose, 1, kindButton);
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(readFile(path("a.c")), "2a\n");
}

TEST_F(IdeTest, BadFilesOnTheCommandLineEachGetTheirMessage) {
    std::filesystem::create_directories(path("folder"));
    // Opening a pipe that has no writer for reading can block for good, so it has to be refused
    // before it is read.
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    // The literal is split because a hex escape takes in every hex digit that follows, and the E
    // of "ELF" is one. The length 8 is given because the text holds zero bytes, at which the
    // string would otherwise end.
    writeFile(path("bin.dat"), std::string("\x7f"
                                           "ELF\0\0\x01\x02",
                                           8));
    writeFile(path("good.c"), "good\n");
    // Junk, empty, "===" and 5000-character lines stand around two real settings; both must still
    // be read, so a bad line may not end the reading.
    prefsText = "[Tavo Preferences]\njunk line\n\n===\nTabSpacing=4\n" + std::string(5000, 'z') +
                "\nEmulation=2\n";
    Start({"missing.c", "folder", "fifo", "bin.dat", "good.c"});
    std::vector<std::string> n = NoticeTexts();
    for (const char* name : {"missing.c", "folder", "fifo"})
        EXPECT_NE(std::find(n.begin(), n.end(), "Unable to open " + path(name) + "."), n.end())
            << name;
    // good.c comes last on the command line, so its window shows that the failures before it did
    // not stop the opening.
    EXPECT_EQ(Text(Files().back()), "good\n");
    EXPECT_EQ(zuTextEditor::Settings().tabSpacing, 4);
    EXPECT_EQ(app->prefs.emulation, 2);
}

// ---- The console

TEST_F(IdeTest, ANarrowConsoleStillWrapsAtItsOwnWidth) {
    Start();
    tavoCmdWindow* c = app->consoleWindow;
    // Only ten columns are visible, yet the message must be wrapped at the console's own width,
    // with rows of up to 80 characters.
    c->Editor().SetGridSize(10, 3);
    std::string text(200, 'm');
    ASSERT_TRUE(c->AppendMessage(text));
    std::string joined;
    zuTextEditor& ed = c->Editor();
    for (int n = 3; n <= ed.LastLine(); ++n) {
        std::string line(ed.LineText(n), size_t(ed.LineLength(n)));
        EXPECT_LE(line.size(), 80u);
        // The first row is taken whole; each later one loses its three-character continuation
        // lead, so the joined text must equal the message.
        joined += n == 3 ? line : line.substr(3);
    }
    EXPECT_EQ(joined, text);
}

TEST_F(IdeTest, TheConsoleDropsItsOldestHalf) {
    Start();
    tavoCmdWindow* c = app->consoleWindow;
    // Fills the console to 1001 lines, each numbered by its place.
    while (c->Editor().LastLine() < 1001)
        c->AppendMessage("line " + std::to_string(c->Editor().LastLine() + 1));
    c->AppendMessage("next");
    // The new line makes 1002, and dropping the oldest 500 leaves 502.
    EXPECT_EQ(c->Editor().LastLine(), 502);
    // Console output and trimming must not count as edits.
    EXPECT_EQ(c->Editor().state.changeCount, 0);
    c->DispatchCommand(cmdClearMessages, 1, kindButton);
    EXPECT_EQ(ConsoleText(), "-------- Tavo --------\n\n");
}

// Adds the two halves of following an error: filling the console as a tool run would, and going
// from a console line to the file it names.
class ErrorLineTest : public IdeTest {
protected:
    // The lines of a real make run, as the make runner passes them on.
    void AppendRun(const std::string& output) {
        std::istringstream in(output);
        std::string line;
        while (std::getline(in, line))
            app->consoleWindow->AppendMessage(
                (line.find(": ") != std::string::npos ? "  ! " : "> ") + line);
    }
    // Puts the console's cursor on the first line holding text and goes to its error line.
    void ClickLine(const std::string& text) {
        zuTextEditor& ed = app->consoleWindow->Editor();
        // The first match wins, and each row is searched alone. The text looked for must therefore
        // lie within one wrapped row and be specific enough not to hit an earlier line.
        for (int n = 1; n <= ed.LastLine(); ++n)
            if (std::string(ed.LineText(n), size_t(ed.LineLength(n))).find(text) !=
                std::string::npos) {
                // GotoErrorLine takes no argument and works from the cursor's line, so the cursor
                // has to be moved first.
                ed.GoToLine(n);
                app->consoleWindow->GotoErrorLine();
                return;
            }
        // Without this, a text that is missing from the console would leave the windows untouched
        // and the later checks would blame the wrong thing.
        ADD_FAILURE() << "no console line holds " << text;
    }
    // Gives null when no window edits the file, so callers assert on the result before using it.
    tavoCmdWindow* WindowFor(const std::string& file) {
        return tavoCmdWindow::FindWindowForFile(file);
    }
};

TEST_F(ErrorLineTest, ARealGccRunOpensEachFileAtItsLine) {
    std::string fixture = std::string(TAVO_FIXTURES) + "/shell/gcc12";
    // The project is copied into the scratch folder, so the windows open the copies and not the
    // fixture itself.
    std::filesystem::copy(fixture, dir + "/proj", std::filesystem::copy_options::recursive);
    Start();
    // The output names files relative to the makefile, so "src/main.c" becomes proj/src/main.c
    // only once this is set.
    app->makefileName = path("proj/Makefile");
    AppendRun(readFile(fixture + "/make-output.txt"));

    ClickLine("src/main.c:5:13: error");
    tavoCmdWindow* main = WindowFor(path("proj/src/main.c"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Editor().CurLine(), 5);

    ClickLine("src/util.h:3:17: error");
    tavoCmdWindow* util = WindowFor(path("proj/src/util.h"));
    ASSERT_NE(util, nullptr);
    EXPECT_EQ(util->Editor().CurLine(), 3);

    ClickLine("In file included from src/main.c:1");
    EXPECT_EQ(main->Editor().CurLine(), 1);
    // The file already open is reused.
    ClickLine("src/main.c:5:13: note");
    // Three of the four clicks lead to main.c and one to util.h, so two windows are right.
    EXPECT_EQ(Files().size(), 2u);
    EXPECT_EQ(main->Editor().CurLine(), 5);
}

// javac names files by their absolute path, which can be far longer than the console is wide.
TEST_F(ErrorLineTest, AWrappedMessageWithALongPathStillOpensItsFile) {
    // The two folder names alone take more than 120 characters, so the message is spread over
    // several console rows.
    std::string deep = path(std::string(60, 'd') + "/" + std::string(60, 'e'));
    std::filesystem::create_directories(deep);
    writeFile(deep + "/Hello.java", "class Hello {\n\n\n\n\n\n  int x = ;\n}\n");
    Start();
    AppendRun(deep + "/Hello.java:7: error: illegal start of expression\n");
    // This text stands on a later row than the path, so the rows of the message have to be joined
    // again before it can be parsed.
    ClickLine("illegal start");
    tavoCmdWindow* w = WindowFor(deep + "/Hello.java");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Editor().CurLine(), 7);
}

TEST_F(ErrorLineTest, LinesThatAreNoMessageSaySo) {
    Start();
    // The bare mark is too short to be a message, while the next line parses well but names a file
    // that does not exist. The two cases have different notices.
    app->consoleWindow->AppendMessage("  !");
    app->consoleWindow->AppendMessage("  ! nowhere.c:3: error: gone");
    ClickLine("  !");
    ClickLine("nowhere.c");
    // The banner line carries no mark, so it gets the same notice as the bare one.
    ClickLine("Tavo");
    std::vector<std::string> n = NoticeTexts();
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[0], "Selected line is not a g++/bcc/java error message.");
    EXPECT_EQ(n[1], "Unable to open file from error/info line.");
    EXPECT_EQ(n[2], "Selected line is not a g++/bcc/java error message.");
    EXPECT_TRUE(Files().empty());
}

// ---- Ending without the user

TEST_F(IdeTest, ASignalToEndKeepsChangedTextInRecoveryCopies) {
    writeFile(path("a.c"), "a\n");
    writeFile(path("b.c"), "b\n");
    // An earlier recovery copy may be the only one of its text, so it must survive and the new
    // copy takes the "-2" name.
    writeFile(path("a.c.tavo-recover"), "older copy\n");
    // An uncommon mode, so that the check below shows the copy taking the file's permissions and
    // not a default.
    chmod(path("a.c").c_str(), 0640);
    Start({"a.c", "b.c"});
    Type(Files()[0], "typed ");
    // Must come before the raise: the default action of SIGTERM would end the test process.
    tavoInstallEndHandlers();
    raise(SIGTERM);
    // The copies are looked for only after the event loop has had some turns to act on the signal.
    for (int i = 0; i < 5; ++i)
        app->ProcessPendingEvents();
    EXPECT_EQ(readFile(path("a.c.tavo-recover")), "older copy\n");
    EXPECT_EQ(readFile(path("a.c.tavo-recover-2")), "typed a\n");
    struct stat st;
    ASSERT_EQ(stat(path("a.c.tavo-recover-2").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // b.c was not changed, so it needs no copy.
    EXPECT_FALSE(plat::fileExists(path("b.c.tavo-recover")));
    EXPECT_EQ(readFile(path("a.c")), "a\n");
    EXPECT_NE(readFile(path("cfg/Tavo/Tavo.ini")).find("FileName0=" + path("a.c")),
              std::string::npos);

    // The next start says where the copy is.
    Stop();
    // Feeds the preferences written while ending into the next start, as a real restart would read
    // them.
    prefsText = readFile(path("cfg/Tavo/Tavo.ini"));
    Start();
    EXPECT_NE(ConsoleText().find(path("a.c.tavo-recover-2")), std::string::npos) << ConsoleText();
}

} // namespace

namespace {

TEST_F(IdeTest, TheNewestFileWindowHasTheCaret) {
    writeFile(path("a.c"), "a\n");
    writeFile(path("b.c"), "b\n");
    Start({"a.c", "b.c"});
    // Exactly one window may show the caret, and after start-up it is the one opened last.
    EXPECT_TRUE(Files()[1]->Editor().CaretShown());
    EXPECT_FALSE(Files()[0]->Editor().CaretShown());
    EXPECT_FALSE(app->consoleWindow->Editor().CaretShown());
    Files()[0]->Raise();
    // The caret follows once the events caused by the raise have been handled, so they are
    // processed before the check.
    app->ProcessPendingEvents();
    EXPECT_TRUE(Files()[0]->Editor().CaretShown());
}

} // namespace

namespace {

// Searches the window's panes in order, passing over those that are not command panes, and gives
// the first item with this id. The result is null if no pane has it, so a test that reads through
// it relies on the item being there.
const zuCommandPane::ItemState* PaneItem(tavoCmdWindow* w, int id) {
    for (const auto& p : w->Panes())
        if (auto* pane = dynamic_cast<zuCommandPane*>(p.get()))
            if (const auto* item = pane->Item(id)) return item;
    return nullptr;
}

// The start state: the build commands wait for a project, F5 runs and Shift+F5 debugs.
TEST_F(IdeTest, MenusAndBarsStartAsTheTablesSay) {
    writeFile(path("a.c"), "a\n");
    Start({"a.c"});
    tavoCmdWindow* w = Files()[0];
    ASSERT_NE(w->MenuPane(), nullptr);
    // -1 means that no enabled command answers to the key, although Make has its item in the pane.
    EXPECT_EQ(w->MenuPane()->FindAccelerator(0xFFC7, 0), -1) << "Make is enabled at start";
    EXPECT_EQ(w->MenuPane()->FindAccelerator(0xFFC5, 0), cmdRunProject);
    EXPECT_EQ(w->MenuPane()->FindAccelerator(0xFFC5, 1), cmdStartDebugger);
    ASSERT_NE(PaneItem(w, cmdMake), nullptr);
    EXPECT_FALSE(PaneItem(w, cmdMake)->sensitive);
    EXPECT_FALSE(PaneItem(w, cmdUndo)->sensitive);
    EXPECT_TRUE(PaneItem(w, cmdEdFind)->sensitive);
    EXPECT_EQ(PaneItem(w, fieldPosition)->text, "   1/1   ");
    EXPECT_EQ(PaneItem(w, fieldMode)->text, "  Insert  ");
    EXPECT_EQ(PaneItem(app->consoleWindow, fieldMode)->text, "   View   ");
    w->ShowStatusPosition(1234, 56);
    // The position is centred in nine columns: "1234/56" takes seven and leaves one blank on each
    // side, where "1/1" has three.
    EXPECT_EQ(PaneItem(w, fieldPosition)->text, " 1234/56 ");
}

// The label is the text before the "=", or the whole definition if there is none, cut to 31
// characters.
TEST_F(IdeTest, ToolLabelsComeFromTheirDefinitions) {
    EXPECT_EQ(tavoDefinitionLabel("Grep sources=grep -n %*"), "Grep sources");
    EXPECT_EQ(tavoDefinitionLabel(std::string(40, 'w')), std::string(31, 'w'));
    EXPECT_EQ(tavoDefinitionLabel("None"), "None");
}

TEST_F(IdeTest, OptionsOfTheCommandLine) {
    writeFile(path("a.c"), "a\n");
    writeFile(path("b.c"), "b\n");
    prefsText = "[Tavo Preferences]\nAutoSave=0\nTabSpacing=3\n";
    // The spacing differs from the 3 in the default preferences, so the value read tells which
    // file was used.
    shelltest::writeFile(path("cfg/Tavo/work.ini"), "[Tavo Preferences]\nTabSpacing=6\n");
    Start({"-p=work", "-es", "a.c", path("b.c")});
    EXPECT_EQ(zuTextEditor::Settings().tabSpacing, 6) << "-p=work did not read work.ini";
    EXPECT_NE(dynamic_cast<zuKipCI*>(Files()[0]->Editor().CmdInterp()), nullptr);
    // The editing set chosen by "-es" applies to file windows; the console keeps its own
    // interpreter.
    EXPECT_EQ(dynamic_cast<zuKipCI*>(app->consoleWindow->Editor().CmdInterp()), nullptr);
    // A moded set starts in its command mode, and the status bar says so.
    EXPECT_EQ(PaneItem(Files()[0], fieldMode)->text, zuKipCI::commandLabel);
    // "/home/..." is a file on Linux, never an option.
    ASSERT_EQ(Files().size(), 2u);
    EXPECT_EQ(Files()[1]->FileName(), path("b.c"));
}

// Unnamed windows leave no gap in the list, and an empty entry does not end the reopening.
TEST_F(IdeTest, TheFilesToReopenSkipUnnamedWindowsAndEmptyEntries) {
    writeFile(path("a.c"), "a\n");
    writeFile(path("b.c"), "b\n");
    Start({"a.c"});
    // The unnamed window stands between the two named ones, so numbering by window position would
    // leave FileName1 out.
    app->NewFileWindow();
    app->OpenDroppedFile(path("b.c").c_str());
    ASSERT_TRUE(app->SavePreferences());
    std::string prefs = readFile(path("cfg/Tavo/Tavo.ini"));
    EXPECT_NE(prefs.find("FileName0=" + path("a.c") + "\nFileName1=" + path("b.c") + "\n"),
              std::string::npos)
        << prefs;
    Stop();
    // Three entries test three outcomes: the empty one is skipped, the missing file gives a
    // notice, and the last one still opens.
    prefsText =
        "[Tavo Preferences]\nAutoSave=0\nreopenFiles=1\nFileName0=\nFileName1=" + path("gone.c") +
        "\nFileName2=" + path("b.c") + "\n";
    Start();
    ASSERT_EQ(Files().size(), 1u);
    EXPECT_EQ(Files()[0]->FileName(), path("b.c"));
    EXPECT_EQ(NoticeTexts().back(), "Unable to open " + path("gone.c") + ".");
}

} // namespace

namespace {

TEST_F(IdeTest, AWindowTakesItsLanguageFromItsNameOnOpenAndSaveAs) {
    writeFile(path("a.c"), "int a;\n");
    Start({"a.c"});
    tavoCmdWindow* w = Files()[0];
    // The type comes from the name: 1 for "a.c" and, after Save As, 3 for "A.java".
    EXPECT_EQ(w->Editor().state.fileType, 1);
    names.push_back(path("A.java"));
    Type(w, "x");
    ASSERT_EQ(w->DispatchCommand(cmdSaveAs, 1, kindButton), 1);
    EXPECT_EQ(w->FileName(), path("A.java"));
    EXPECT_EQ(w->Editor().state.fileType, 3);
    EXPECT_EQ(readFile(path("A.java")), "xint a;\n");
    // The console's type is not touched by a Save As in another window.
    EXPECT_EQ(app->consoleWindow->Editor().state.fileType, 5);
}

} // namespace

namespace {

TEST_F(IdeTest, ExitAsksForEachChangedFileAndCancelKeepsTheIdeRunning) {
    writeFile(path("a.c"), "a\n");
    Start({"a.c"});
    Type(Files()[0], "z");
    // Removes the file written earlier, so that finding it again below proves that Exit wrote it.
    std::filesystem::remove(path("cfg/Tavo/Tavo.ini"));
    answers = {-1};
    app->Exit();
    // Cancel must reset the whole exit and not just keep this window, or the IDE would end later.
    EXPECT_FALSE(app->exiting);
    EXPECT_EQ(Files().size(), 1u);
    // The preferences are written before the question.
    EXPECT_NE(readFile(path("cfg/Tavo/Tavo.ini")).find("FileName0=" + path("a.c")),
              std::string::npos);
    // No lets the exit go on, and the typed "z" never reaches the file.
    answers = {0};
    app->Exit();
    EXPECT_TRUE(app->exiting);
    EXPECT_EQ(readFile(path("a.c")), "a\n");
}

TEST_F(IdeTest, PreferencesThatCannotBeWrittenAreNamedInANotice) {
    Start();
    // The folder of the preferences file cannot be made under a plain file.
    writeFile(path("plain"), "");
    app->prefsPathOverride = path("plain/Tavo/Tavo.ini");
    EXPECT_FALSE(app->SavePreferences());
    ASSERT_FALSE(host->notices.empty());
    // The notice has to contain the path, so that the user learns which place could not be
    // written.
    EXPECT_NE(host->notices.back().second.find(path("plain")), std::string::npos)
        << host->notices.back().second;
}

} // namespace
