// Dialogs shown through the headless backend: focus and Esc rules, the standard dialogs'
// answers, Cancel restoring values, refused re-showing, nested modal dialogs, and the Find
// dialog filled from and stored into the find state through the real dialog host.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/dialog/Dialog.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "tests/DialogScript.h"
#include "zu/dialog/zuDialog.h"
#include "zu/dialog/zuModalDialogHost.h"
#include "zu/dialog/zuStdDialogs.h"
#include "zu/dialog/zuUtil.h"
#include "zu/textedit/zuFindDialogs.h"
#include "zu/textedit/zuTextEdCmdInterp.h"
#include "zu/textedit/zuTextEditor.h"

namespace {

using namespace CmdKind;
using namespace CmdAttr;
using dlgtest::Steps;

// Builds one table row from the fields these tests vary. The row is enabled and stands outside any
// frame; a test that needs a frame sets that field afterwards. rightOf and below are the ids of
// the items it is placed against, with 0 for none.
CommandObject Row(int kind, int id, const char* title = "", int attrs = 0, int value = 0,
                  const void* items = nullptr, int rightOf = 0, int below = 0) {
    return {kind, id, value, title, items, attrs, 1, 0, rightOf, below, 0, nullptr};
}

class Recorder : public zuModalDialog {
public:
    explicit Recorder(std::vector<CommandObject> rows) : zuModalDialog({}, "Test") {
        // AddItems gets a pointer without a count, so an empty row is added to end the table and
        // the tests need not write one.
        rows.push_back(CommandObject{});
        AddItems(rows.data());
    }
    void HandleCommand(int id, int value, int kind) override {
        // Recorded before anything else, so a command that onCommand swallows is still on the
        // list.
        heard.push_back({id, value});
        // Returning true keeps the command from the base class, which is what closes the dialog on
        // OK or Cancel. The first check matters because calling an empty std::function throws.
        if (onCommand && onCommand(id)) return;
        zuModalDialog::HandleCommand(id, value, kind);
    }
    // Pairs of id and value. The buttons here are given their own id as value, so OK is heard as
    // {zuIdOk, zuIdOk}.
    std::vector<std::pair<int, int>> heard;
    std::function<bool(int)> onCommand;
};

using DialogRuntime = dlgtest::DialogScript;

TEST_F(DialogRuntime, ANoticeIgnoresEscAndClosesWithOk) {
    zuNoticeDialog n;
    bool stayed = false;
    // Notice does not return until the dialog closes, so the input is prepared beforehand as steps
    // that run while it is shown. Esc has its own step so that it is fully handled before the next
    // one looks at the dialog.
    Script({[&] { Key(plat::Key::Esc); },
            [&] {
                stayed = zuModalDialog::Current() == &n && n.IsShown();
                Key(plat::Key::Enter);
            }});
    n.Notice("Disk full");
    EXPECT_TRUE(stayed);
    EXPECT_EQ(n.ResultId(), zuIdOk);
    EXPECT_EQ(zuModalDialog::Current(), nullptr);
}

TEST_F(DialogRuntime, AReplyTakesTheTypedAnswerAndEscEmptiesIt) {
    zuReplyDialog r;
    // Starts with other text, so the checks show that Reply really writes the buffer in both
    // outcomes.
    char answer[32] = "junk";
    bool focusInField = false, defaultShown = false;
    Script({[&] {
                // The steps note what they see and the checks follow after the show. Item 92 is
                // the reply dialog's text field.
                focusInField = plat::focusWindow() == Item(92);
                defaultShown = plat::editText(Item(92)) == "default";
                hb->injectText("xyz"); // the field's text was selected: it is replaced
            },
            [&] { Key(plat::Key::Enter); }});
    EXPECT_EQ(r.Reply("Name?", answer, 32, "default"), zuIdOk);
    EXPECT_TRUE(focusInField);
    EXPECT_TRUE(defaultShown);
    EXPECT_STREQ(answer, "xyz");

    Script({[&] { hb->injectText("abc"); }, [&] { Key(plat::Key::Esc); }});
    EXPECT_EQ(r.Reply("Name?", answer, 32, "default"), zuIdCancel);
    // Cancelling empties the buffer: neither the earlier "xyz" nor the text typed before Esc is
    // left, so a caller can't mistake old text for an answer.
    EXPECT_STREQ(answer, "");
}

TEST_F(DialogRuntime, AReplyNeverReturnsACutAnswer) {
    zuReplyDialog r;
    // Room for three characters and the terminating null.
    char answer[4] = "";
    bool refused = false;
    // A default answer longer than the buffer is never handed back cut: OK is refused.
    Script({[&] { Key(plat::Key::Enter); },
            [&] {
                // Enter did not close the dialog, since "toolong" has seven characters and only
                // three fit. Esc then ends the show.
                refused = zuModalDialog::Current() == &r;
                Key(plat::Key::Esc);
            }});
    EXPECT_EQ(r.Reply("Code?", answer, 4, "toolong"), zuIdCancel);
    EXPECT_TRUE(refused);
    EXPECT_STREQ(answer, "");
    // Typing stops at what the buffer holds.
    Script({[&] { hb->injectText("abcdef"); }, [&] { Key(plat::Key::Enter); }});
    EXPECT_EQ(r.Reply("Code?", answer, 4, ""), zuIdOk);
    EXPECT_STREQ(answer, "abc");
}

TEST_F(DialogRuntime, YesNoAnswersByButtonAndTheCloseBoxCancels) {
    zuYNReplyDialog yn;
    // Yes has the focus when the question opens, so Enter alone answers 1. One Tab moves on to No,
    // which answers 0.
    Script({[&] { Key(plat::Key::Enter); }});
    EXPECT_EQ(yn.AskYesNo("Save changes?"), 1);
    Script({[&] { Key(plat::Key::Tab); }, [&] { Key(plat::Key::Enter); }});
    EXPECT_EQ(yn.AskYesNo("Save changes?"), 0);
    // The close box gives -1, which keeps "no answer" apart from No, whose answer is 0.
    Script({[&] { hb->injectClose(Current()); }});
    EXPECT_EQ(yn.AskYesNo("Save changes?"), -1);
}

// The question answers to the keyboard as every such question does: Y and N (either case, with
// the focus on any button), Enter for the focused button, Esc for Cancel.
TEST_F(DialogRuntime, YesNoAnswersToTheirLettersEnterAndEsc) {
    zuYNReplyDialog yn;
    // Two Tabs put the focus on Cancel. From there 'y' still answers 1, because letters work
    // wherever the focus is, while Enter presses the focused button and gives -1.
    const struct {
        std::vector<unsigned> keys;
        int answer;
    } cases[] = {
        {{'n'}, 0},
        {{'y'}, 1},
        {{'N'}, 0},
        {{plat::Key::Tab, plat::Key::Tab, 'y'}, 1},
        {{plat::Key::Tab, 'n'}, 0},
        {{plat::Key::Esc}, -1},
        {{plat::Key::Tab, plat::Key::Tab, plat::Key::Enter}, -1},
    };
    for (const auto& c : cases) {
        std::vector<std::function<void()>> steps;
        // The key is captured by value because the step runs later, inside AskYesNo, when this
        // loop variable is gone.
        for (unsigned k : c.keys)
            steps.push_back([this, k] { Key(k); });
        Script(steps);
        EXPECT_EQ(yn.AskYesNo("Save changes?"), c.answer) << "first key " << c.keys[0];
    }
    // The labels stay as they are; only the letters are marked.
    EXPECT_EQ(yn.FindItem(zuIdYes)->Title(), std::string(" Yes "));
}

TEST_F(DialogRuntime, CancelRestoresTheValuesOfTheShowAndTheOwnerHearsThem) {
    // A list's items end with a null pointer. Values count from 0, so 1 is "green" and 2 is
    // "blue".
    static const char* const colours[] = {"red", "green", "blue", nullptr};
    // The text field has id 2, the id Esc arrives with: it must not swallow Esc.
    Recorder d({Row(CheckBox, 1, "Bold"), Row(TextIn, 2, "before", 0, 0, nullptr, 0, 1),
                Row(List, 3, "", 0, 0, colours, 0, 2),
                Row(Button, zuIdOk, " OK ", DefaultButton, zuIdOk, nullptr, 0, 3),
                Row(Button, zuIdCancel, " Cancel ", 0, zuIdCancel, nullptr, zuIdOk, 3)});
    d.SetValue(3, 1, zuHow::Value); // set before the show: this is what Cancel goes back to
    bool changed = false;
    // Changes one item of each sort in a different way: typed text, a mouse click and a call from
    // the program. Cancel has to undo all three.
    Script({[&] {
                hb->injectText("after");
                ClickOn(Item(1));
                d.SetValue(3, 2, zuHow::Value);
            },
            [&] {
                // Looks at both the dialog's values and the check box on the screen, in a later
                // step so that the queued typing and click have been handled.
                changed = d.GetValue(1) == 1 && d.GetTextString(2) == "after" &&
                          plat::buttonChecked(Item(1)) == 1;
                Key(plat::Key::Esc);
            }});
    EXPECT_EQ(d.ShowModal(nullptr, nullptr), zuIdCancel);
    EXPECT_TRUE(changed);
    EXPECT_EQ(d.GetValue(1), 0);
    EXPECT_EQ(d.GetTextString(2), "before");
    EXPECT_EQ(d.GetValue(3), 1);
    // The owner hears the click, the Cancel and then the restored value.
    EXPECT_EQ(d.heard,
              (std::vector<std::pair<int, int>>{{1, 1}, {zuIdCancel, zuIdCancel}, {1, 0}}));
}

TEST_F(DialogRuntime, ATextFieldWithTextItemsReportsEachChangeAndTheFocusLeaving) {
    Recorder d({Row(TextIn, 1, "", TextItems),
                Row(Button, zuIdOk, " OK ", DefaultButton, zuIdOk, nullptr, 0, 1)});
    // Two typed characters must give two change reports, not one for the whole text. Tab then
    // moves the focus to OK, which reports the field losing it, and Enter presses the button.
    Script({[&] { hb->injectText("ab"); }, [&] { Key(plat::Key::Tab); },
            [&] { Key(plat::Key::Enter); }});
    EXPECT_EQ(d.ShowModal(nullptr, nullptr), zuIdOk);
    EXPECT_EQ(
        d.heard,
        (std::vector<std::pair<int, int>>{
            {1, zuIdTextChanged}, {1, zuIdTextChanged}, {1, zuIdTextFocusLost}, {zuIdOk, zuIdOk}}));
    EXPECT_EQ(d.GetTextString(1), "ab");
}

TEST_F(DialogRuntime, AShownDialogRefusesAnotherShowAndEveryShowStartsWithoutAResult) {
    Recorder d({Row(Button, zuIdOk, " OK ", DefaultButton, zuIdOk)});
    // Starts at -1 so that the 0 of a refused show can't be confused with a step that never ran.
    int again = -1;
    Script({[&] {
        // Called while the same dialog is already running: it must return at once with 0 and leave
        // the running show alone.
        again = d.ShowModal(nullptr, nullptr);
        Key(plat::Key::Enter);
    }});
    EXPECT_EQ(d.ShowModal(nullptr, nullptr), zuIdOk);
    EXPECT_EQ(again, 0);
    // Closed by the program this time: the last show's OK is not reported again.
    Script({[&] { d.Close(); }});
    EXPECT_EQ(d.ShowModal(nullptr, nullptr), 0);
    EXPECT_EQ(d.ResultId(), 0);
}

TEST_F(DialogRuntime, NestedModalDialogsAreAStack) {
    Recorder outer({Row(Button, 500, "More", DefaultButton, 500),
                    Row(Button, zuIdOk, " OK ", 0, zuIdOk, nullptr, 500)});
    Recorder inner({Row(Button, zuIdOk, " OK ", DefaultButton, zuIdOk)});
    std::vector<std::string> seen;
    // The inner dialog runs its whole show inside the outer one's command handler. Returning true
    // marks 500 as handled, so the outer dialog stays open afterwards.
    outer.onCommand = [&](int id) {
        if (id != 500) return false;
        seen.push_back(inner.ShowModal(nullptr, nullptr) == zuIdOk ? "inner ok" : "inner ?");
        seen.push_back(zuModalDialog::Current() == &outer ? "outer current" : "lost");
        return true;
    };
    // The first step opens the inner dialog, the second runs while it is shown, and the third runs
    // once control is back in the outer one.
    Script({[&] { Key(plat::Key::Enter); },
            [&] {
                seen.push_back(zuModalDialog::Current() == &inner ? "inner current" : "?");
                // The outer dialog is inert while the inner one runs.
                plat::sendMessage({.window = outer.Handle(),
                                   .id = plat::Msg::Command,
                                   .a = zuIdOk,
                                   .b = plat::notifyClicked});
                seen.push_back(outer.IsShown() ? "outer waits" : "outer closed");
                Key(plat::Key::Enter);
            },
            [&] {
                // The same message that was ignored in the step before now closes the outer
                // dialog, which shows that it was the inner dialog that held it back.
                plat::sendMessage({.window = outer.Handle(),
                                   .id = plat::Msg::Command,
                                   .a = zuIdOk,
                                   .b = plat::notifyClicked});
            }});
    EXPECT_EQ(outer.ShowModal(nullptr, nullptr), zuIdOk);
    // "inner ok" comes after "outer waits" because ShowModal returns to the handler only when the
    // inner dialog has closed.
    EXPECT_EQ(seen, (std::vector<std::string>{"inner current", "outer waits", "inner ok",
                                              "outer current"}));
    EXPECT_EQ(zuModalDialog::Current(), nullptr);
}

TEST_F(DialogRuntime, AToggleFrameHidesWhatItHoldsUntilItIsOpened) {
    CommandObject inside = Row(CheckBox, 2, "Inside");
    // Names the id of the frame that holds this item, so the check box is hidden and shown
    // together with frame 1.
    inside.frame = 1;
    Recorder d({Row(ToggleFrame, 1), inside,
                Row(Button, zuIdOk, " OK ", DefaultButton, zuIdOk, nullptr, 0, 1)});
    bool hiddenAtStart = false, shownWhenOpened = false;
    Script({[&] {
        hiddenAtStart = !plat::isVisible(Item(2)) && !plat::isVisible(Item(1));
        // Opening the frame from the program has to show its contents at once: visibility is read
        // on the next line with no events processed in between.
        d.SetValue(1, 1, zuHow::Value);
        shownWhenOpened = plat::isVisible(Item(2)) && plat::isVisible(Item(1));
        Key(plat::Key::Enter);
    }});
    EXPECT_EQ(d.ShowModal(nullptr, nullptr), zuIdOk);
    EXPECT_TRUE(hiddenAtStart);
    EXPECT_TRUE(shownWhenOpened);
}

TEST_F(DialogRuntime, AModelessDialogShowsOnceAndGoesWhenClosed) {
    zuDialog d({}, 0, "Tools");
    static const CommandObject rows[] = {
        {Button, zuIdOk, zuIdOk, " OK ", nullptr, DefaultButton, 1, 0, 0, 0, 0, "Close it"},
        {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
    };
    d.AddItems(rows);
    // Unlike ShowModal, Show returns straight away: 1 when the dialog was opened, 0 when it is
    // already up, in which case its window stays the same.
    ASSERT_EQ(d.Show(nullptr), 1);
    plat::Window w = d.Handle();
    EXPECT_TRUE(plat::isWindow(w));
    EXPECT_EQ(d.Show(nullptr), 0);
    EXPECT_EQ(d.Handle(), w);
    // Sends the click that the OK button would report. It is handled within the call, so the
    // window is already gone on the next line.
    plat::sendMessage(
        {.window = w, .id = plat::Msg::Command, .a = zuIdOk, .b = plat::notifyClicked});
    EXPECT_FALSE(d.IsShown());
    EXPECT_FALSE(plat::isWindow(w));
    // Shown again, it is a new window from the same template.
    ASSERT_EQ(d.Show(nullptr), 1);
    EXPECT_NE(d.Handle(), w);
}

TEST_F(DialogRuntime, TheFindDialogIsFilledFromAndStoredIntoTheFindState) {
    zuModalDialogHost host;
    // The find dialog's Run shows itself through the installed dialog host, so the host has to be
    // set before the call.
    zuSetDialogHost(&host);
    zuFindState fs;
    fs.findPattern = "abc";
    fs.findForward = 0;
    fs.findCaseSensitive = 1;
    fs.findEntireFile = 0;
    bool filled = false, clicked = false;
    // The first step checks both halves of each pair of choices, since storing 0 for forward must
    // mark Backward and 0 for entire file must mark From Cursor. It then types over the pattern
    // and changes one choice.
    Script({[&] {
                filled = plat::editText(Item(zuFindText)) == "abc" &&
                         plat::buttonChecked(Item(zuFindBackward)) == 1 &&
                         plat::buttonChecked(Item(zuFindForward)) == 0 &&
                         plat::buttonChecked(Item(zuFindCaseSensitive)) == 1 &&
                         plat::buttonChecked(Item(zuFindFromCursor)) == 1;
                hb->injectText("xyz");
                ClickOn(Item(zuFindEntireFile));
            },
            [&] {
                clicked = plat::buttonChecked(Item(zuFindEntireFile)) == 1 &&
                          plat::buttonChecked(Item(zuFindFromCursor)) == 0;
                // The click left the focus on the choice, so it is put back in the pattern field
                // to press Enter from there.
                plat::setFocus(Item(zuFindText));
                Key(plat::Key::Enter);
            }});
    zuFindDialog find;
    EXPECT_EQ(find.Run(fs), zuIdOk);
    EXPECT_TRUE(filled);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(fs.findPattern, "xyz");
    EXPECT_EQ(fs.findEntireFile, 1);
    // Fields the user did not touch must come back as they went in, here still backward and case
    // sensitive.
    EXPECT_EQ(fs.findForward, 0);
    EXPECT_EQ(fs.findCaseSensitive, 1);
    // Cancelled, the find state stays as it was.
    Script({[&] { hb->injectText("zzz"); }, [&] { Key(plat::Key::Esc); }});
    EXPECT_EQ(find.Run(fs), zuIdCancel);
    EXPECT_EQ(fs.findPattern, "xyz");
}

TEST_F(DialogRuntime, ReplaceAllClosesTheFindReplaceDialogByClickSpaceOrEnter) {
    zuModalDialogHost host;
    zuSetDialogHost(&host);
    const std::pair<const char*, std::function<void()>> presses[] = {
        {"click", [&] { ClickOn(Item(zuIdReplaceAll)); }},
        {"Space",
         [&] {
             plat::setFocus(Item(zuIdReplaceAll));
             Key(' ');
         }},
        {"Enter",
         [&] {
             plat::setFocus(Item(zuIdReplaceAll));
             Key(plat::Key::Enter);
         }},
    };
    // Each way of pressing gets a new find state and a new dialog, so a result left by one round
    // can't make the next one pass.
    for (const auto& [how, press] : presses) {
        zuFindState fs;
        bool stayedOpen = false;
        Script({[&] {
                    hb->injectText("cat");
                    // Moves from the pattern to the replacement field, so "dog" must end up in
                    // replaceText.
                    Key(plat::Key::Tab);
                    hb->injectText("dog");
                },
                press,
                [&] {
                    // Reached only if the press failed to close the dialog. Esc then ends the
                    // show, so the test fails with a message instead of being stuck.
                    stayedOpen = true;
                    Key(plat::Key::Esc);
                }},
               1);
        zuReplaceDialog dialog;
        EXPECT_EQ(dialog.Run(fs), zuIdReplaceAll) << how;
        EXPECT_FALSE(stayedOpen) << how;
        EXPECT_EQ(fs.findPattern, "cat") << how;
        EXPECT_EQ(fs.replaceText, "dog") << how;
        EXPECT_EQ(fs.replaceAll, 1) << how;
    }
}

TEST_F(DialogRuntime, ACommandSetsHelpTableShowsAsARealDialog) {
    zuModalDialogHost host;
    zuSetDialogHost(&host);
    // Neither start value matches what is expected: the list must have more than 10 lines and its
    // first one, index 0, selected.
    int lines = 0, selected = -2;
    std::string caption;
    Script({[&] {
        lines = plat::listCount(Item(zuHelpListId));
        selected = plat::listCurSel(Item(zuHelpListId));
        caption = plat::titleOf(Current());
        Key(plat::Key::Esc);
    }});
    EXPECT_EQ(zuTextEdCmdInterp::ShowHelpDialog(zuTextEdCmdInterp::help), zuIdCancel);
    EXPECT_GT(lines, 10);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(caption, "Editor Help");
}

TEST_F(DialogRuntime, FileDialogsRefuseNamesThatDoNotFitAndCutFoldersAtTheLastSlash) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    fs::path root = fs::temp_directory_path() / ("zu-file-dialog-" + std::to_string(ProcessId()));
    fs::create_directories(root / "src");
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(root / "src" / "main.c") << "int main;\n";
    std::string file = (root / "src" / "main.c").string();
    zuFileDialog files;
    int filter = 0;
    std::vector<char> buf(file.size() + 1);
    std::memcpy(buf.data(), file.c_str(), buf.size());
    // The chosen name needs one byte more than the buffer has: refused, the buffer kept.
    Script({[&] { Key(plat::Key::Enter); }});
    // The size passed leaves no room for the terminating null, although the buffer really has it.
    // The call must return 0 and not hand back a name that lacks its last character.
    EXPECT_EQ(files.OpenFile("Open", buf.data(), int(file.size()), nullptr, &filter), 0);
    EXPECT_EQ(std::string(buf.data()), file);
    char path[4096];
    std::strcpy(path, file.c_str());
    Script({[&] { Key(plat::Key::Enter); }});
    EXPECT_EQ(files.OpenFile("Open", path, sizeof path, nullptr, &filter), 1);
    EXPECT_EQ(std::string(path), file);
    // Directory only: the folder of the chosen name.
    std::strcpy(path, (root / "src" / "new.cpp").c_str());
    Script({[&] { Key(plat::Key::Enter); }});
    EXPECT_EQ(files.SaveFile("Folder", path, sizeof path, nullptr, &filter, 1, nullptr), 1);
    EXPECT_EQ(std::string(path), (root / "src").string());
    // Cancelled, the save dialog empties the path.
    Script({[&] { Key(plat::Key::Esc); }});
    // Returning 0 with an empty path differs from the refused open above, which kept the caller's
    // buffer.
    EXPECT_EQ(files.SaveFile("Save", path, sizeof path, nullptr, &filter, 0, nullptr), 0);
    EXPECT_STREQ(path, "");
    fs::remove_all(root);
}

TEST_F(DialogRuntime, TheHostShowsTheMessageOfMainMessageItemsAndReturnsTheClosingId) {
    // The text row has an empty title and carries MainMessage, which marks it as the place where
    // the host puts the message it was given.
    static const CommandObject help[] = {
        {Text, 1, 0, "", nullptr, MainMessage | NoBorder, 1, 0, 0, 0, 0, nullptr},
        {Button, zuIdOk, zuIdOk, " OK ", nullptr, DefaultButton, 1, 0, 0, 1, 0, nullptr},
        {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
    };
    zuModalDialogHost host;
    zuDialogValues values;
    std::string shown;
    Script({[&] {
        shown = plat::editText(Item(1));
        Key(plat::Key::Enter);
    }});
    EXPECT_EQ(host.ShowDialog("Help", help, values, "F1 help\nF2 more"), zuIdOk);
    // The two lines are looked for separately, so the check does not depend on how the control
    // stores the line break.
    EXPECT_NE(shown.find("F1 help"), std::string::npos);
    EXPECT_NE(shown.find("F2 more"), std::string::npos);
    // Nothing can run the dialog: the host answers Cancel rather than hanging.
    EXPECT_EQ(host.ShowDialog("Help", help, values, "x"), zuIdCancel);
}

} // namespace
