// The Kip set's command-mode bindings: one table of keys and actions, and the help listing.
//
// Sections: helpers; movement; searching; insertion; kill and change; save buffer and
// q-registers; the table; the help listing.
#include <algorithm>
#include <string>

#include "editor/zuKipCI.h"
#include "zu/textedit/zuTextEditor.h"

// The actions of the command table. A friend of the set, so that the actions that start a mode
// or note what / may kill reach its state.
struct zuKipCommands {
    using KeyCall = zuTextEdCmdInterp::KeyCall;
    using Action = int (*)(zuKipCI&, const KeyCall&);
    // Binds one key code to one action. The action's answer goes back through RunCommand to
    // CommandKey: nonzero makes the key the new lastCmd, and 0 leaves lastCmd as it was and ends a
    // playing register.
    struct Row {
        unsigned key;
        Action run;
    };
    // Declared inside the struct so that its rows can name the actions. It is defined after them
    // and ahead of RunCommand, which walks it.
    static const Row table[];

    // ---- Helpers

    static bool Shifted(const KeyCall& k) { return (k.shift & zuShift) != 0; }
    static bool Controlled(const KeyCall& k) { return (k.shift & zuControl) != 0; }
    // A count of lines held to the size of the text: a move that far already reaches the text's
    // end, and the engine's line arithmetic never meets a count near the int range.
    static int Reach(const KeyCall& k, int n) {
        // With 10 lines r is 11, so a count of 2000000000 becomes 11 while -5 stays -5. Callers
        // that move up negate the result and not the count, so the negation works on a small
        // number.
        int r = k.ed.lineCount + 1;
        return std::clamp(n, -r, r);
    }
    // Selects by a shifted cursor key and makes the highlight the target of a following / or =. If
    // nothing ends up selected, NoteHighlight leaves the target at none.
    static int Select(zuKipCI& ci, const KeyCall& k) {
        int r = ci.SelectByKey(k.n, k.key, k.shift);
        ci.NoteHighlight();
        return r;
    }

    // ---- Movement

    static int Left(zuKipCI&, const KeyCall& k) { return k.ed.MoveChars(-k.n, 1); }
    static int Right(zuKipCI&, const KeyCall& k) { return k.ed.MoveChars(k.n, 1); }
    // A successful move records the cursor and the distance in wordMoveDistance, so that / right
    // after it deletes the characters moved over. A failed move leaves the empty target that
    // CommandKey set before the action ran.
    static int WordLeft(zuKipCI& ci, const KeyCall& k) {
        int r = k.ed.MoveWords(-k.n);
        if (r) ci.NoteWordMove();
        return r;
    }
    static int WordRight(zuKipCI& ci, const KeyCall& k) {
        int r = k.ed.MoveWords(k.n);
        if (r) ci.NoteWordMove();
        return r;
    }
    // Shift is tested before Control, so Ctrl+Shift+Left selects. SelectByKey gets the whole shift
    // state and can still tell the two apart.
    static int ArrowLeft(zuKipCI& ci, const KeyCall& k) {
        if (Shifted(k)) return Select(ci, k);
        return Controlled(k) ? WordLeft(ci, k) : Left(ci, k);
    }
    static int ArrowRight(zuKipCI& ci, const KeyCall& k) {
        if (Shifted(k)) return Select(ci, k);
        return Controlled(k) ? WordRight(ci, k) : Right(ci, k);
    }
    static int Up(zuKipCI& ci, const KeyCall& k) {
        return Shifted(k) ? Select(ci, k) : k.ed.MoveLines(-Reach(k, k.n), 1);
    }
    static int Down(zuKipCI& ci, const KeyCall& k) {
        return Shifted(k) ? Select(ci, k) : k.ed.MoveLines(Reach(k, k.n), 1);
    }
    static int UpToStart(zuKipCI&, const KeyCall& k) {
        return k.ed.MoveLinesToStart(-Reach(k, k.n), 1, 1);
    }
    static int DownToStart(zuKipCI&, const KeyCall& k) {
        return k.ed.MoveLinesToStart(Reach(k, k.n), 1, 1);
    }
    static int ScreenUp(zuKipCI& ci, const KeyCall& k) {
        return k.ed.MoveLines(-Reach(k, ci.PageLines(k.n)), 1);
    }
    static int ScreenDown(zuKipCI& ci, const KeyCall& k) {
        int rest = k.ed.lineCount - k.ed.CurLine() + 1;
        return k.ed.MoveLines(Reach(k, std::min(ci.PageLines(k.n), rest)), 1);
    }
    // Control scrolls the view instead of moving by lines, and then the answer is 1 whatever the
    // scroll did, so a register being played goes on.
    static int PageUp(zuKipCI& ci, const KeyCall& k) {
        if (!Controlled(k)) return ScreenUp(ci, k);
        k.ed.ScrollView(-Reach(k, ci.PageLines(k.n)));
        return 1;
    }
    static int PageDown(zuKipCI& ci, const KeyCall& k) {
        if (!Controlled(k)) return ScreenDown(ci, k);
        k.ed.ScrollView(Reach(k, ci.PageLines(k.n)));
        return 1;
    }
    // n, goes to the start of the n'th line from here (this one for 1), - counts go up.
    static int LineBegin(zuKipCI&, const KeyCall& k) {
        // 3, moves two lines down, 0 and 1 stay on this line, and -2 moves two lines up. The
        // results of the moves are not looked at: the cursor goes to the start of whichever line
        // it reached.
        if (k.n > 1) k.ed.MoveLines(Reach(k, k.n - 1), 1);
        if (k.n < 0) k.ed.MoveLines(Reach(k, k.n), 1);
        k.ed.MoveToLineStart();
        return 1;
    }
    static int LineEnd(zuKipCI&, const KeyCall& k) {
        if (k.n > 1) k.ed.MoveLines(Reach(k, k.n - 1), 1);
        if (k.n < 0) k.ed.MoveLines(Reach(k, k.n), 1);
        k.ed.MoveToLineEnd(1);
        return 1;
    }
    static int FileBegin(zuKipCI&, const KeyCall& k) { return k.ed.GoToLine(1); }
    static int FileEnd(zuKipCI&, const KeyCall& k) {
        k.ed.MoveToFileEnd();
        return 1;
    }
    // Without modifiers Home is the same action as the comma, counts included. Control goes to the
    // first line and ignores the count.
    static int Home(zuKipCI& ci, const KeyCall& k) {
        if (Shifted(k)) return Select(ci, k);
        return Controlled(k) ? FileBegin(ci, k) : LineBegin(ci, k);
    }
    static int End(zuKipCI& ci, const KeyCall& k) {
        if (Shifted(k)) return Select(ci, k);
        return Controlled(k) ? FileEnd(ci, k) : LineEnd(ci, k);
    }
    // j goes back to the line before the latest jump; that jump is then the one to undo.
    static int JumpBack(zuKipCI&, const KeyCall& k) {
        int left = k.ed.CurLine();
        int r = k.ed.GoToLine(k.ed.prevLine);
        k.ed.prevLine = left;
        return r;
    }
    static int GoLine(zuKipCI&, const KeyCall& k) { return k.ed.GoToLine(k.n); }
    static int Center(zuKipCI&, const KeyCall& k) {
        k.ed.CenterScreen();
        return 1;
    }
    // CommandKey does not touch prevLine for n, so marking a place keeps the line that j returns
    // to. Going to a mark does set it, and j then leads back.
    static int NoteMark(zuKipCI&, const KeyCall& k) { return k.ed.EditCommand(10025, k.n); }
    static int GoMark(zuKipCI&, const KeyCall& k) { return k.ed.EditCommand(10026, k.n); }

    // ---- Searching

    static int Match(zuKipCI&, const KeyCall& k) { return k.ed.MatchParen(k.n); }
    // Switches HandleKey over to PatternKey, which collects characters until Esc and then
    // searches. CommandKey reports its own label before the action runs, so the label set here
    // stays visible. For -f the count is -1, which PatternKey turns into a backward search before
    // setting the count back to 1.
    static int StartFind(zuKipCI& ci, const KeyCall& k) {
        ci.kipMode = zuKipCI::patternEntry;
        k.ed.ReportMode(k.ed.state.insertMode, "Find Pat  ");
        ci.StartPattern();
        ci.count = k.n; // the count stays for the direction of the search
        return 1;
    }
    // The dialog opens empty; the shared pattern changes only when Find is pressed with one.
    static int FindDialog(zuKipCI& ci, const KeyCall& k) {
        std::string& shared = zuTextEditor::FindState().findPattern;
        // This must be a copy: shared is a reference to the pattern that the next line empties.
        std::string kept = shared;
        shared.clear();
        int r = k.ed.EditCommand(zuTextEditor::cmdFind, k.n);
        // Still empty means that the dialog supplied no pattern, so the earlier one comes back.
        if (shared.empty()) shared = kept;
        if (r) ci.NoteHighlight();
        return r;
    }
    // Only the sign of the count matters: 5; searches forward once, and -; searches backward once.
    static int FindAgain(zuKipCI& ci, const KeyCall& k) {
        int r = k.ed.FindNext(0, k.n >= 0, 0);
        if (r) ci.NoteHighlight();
        return r;
    }
    static int ReplaceDialog(zuKipCI& ci, const KeyCall& k) {
        int r = k.ed.EditCommand(zuTextEditor::cmdReplace, k.n);
        if (r) ci.NoteHighlight();
        return r;
    }

    // ---- Insertion

    static int InsertCode(zuKipCI&, const KeyCall& k) {
        // The count is the character's code, so 65I inserts an A. Zero and negative counts are
        // refused with 0.
        return k.n > 0 ? k.ed.InsertChar(k.n, 1) : 0;
    }
    static int Insert(zuKipCI& ci, const KeyCall&) {
        ci.EnterInsertMode();
        return 1;
    }
    static int Open(zuKipCI& ci, const KeyCall& k) {
        // Each opened line costs a line of the store, so a mistyped huge count would only
        // exhaust memory line by line: one command opens at most maxOpen lines. A long run is
        // drawn once, at its end.
        constexpr int maxOpen = 100000;
        int n = std::clamp(k.n, -maxOpen, maxOpen);
        int r;
        {
            // The inner block ends the pause before insert mode starts, so painting is restored
            // and the one repaint is done by then. Ten lines are still drawn as they open; eleven
            // are not.
            zuKipCI::PaintingPause pause(k.ed, n > 10 || n < -10);
            r = k.ed.OpenLines(n);
        }
        ci.EnterInsertMode();
        return r;
    }
    // Only the flag changes here, since command mode keeps its own label. EnterInsertMode hands
    // the flag to the window when typing starts.
    static int ToggleOvertype(zuKipCI&, const KeyCall& k) {
        k.ed.state.insertMode = k.ed.state.insertMode ? 0 : 1;
        return 1;
    }

    // ---- Kill and change

    static int Change(zuKipCI& ci, const KeyCall& k) {
        // A negative count deletes backward, so -3c replaces the three characters before the
        // cursor. If nothing can be deleted, the set stays in command mode.
        int r = k.ed.DeleteChars(k.n, 1, 1);
        if (r) ci.EnterInsertMode();
        return r;
    }
    static int Copy(zuKipCI&, const KeyCall& k) { return k.ed.CopySelection(); }
    static int Paste(zuKipCI&, const KeyCall& k) { return k.ed.PasteClipboard(); }
    static int Cut(zuKipCI&, const KeyCall& k) { return k.ed.CutSelection(); }
    static int KillToStart(zuKipCI&, const KeyCall& k) { return k.ed.DeleteToLineStart(1); }
    static int KillToEnd(zuKipCI&, const KeyCall& k) { return k.ed.DeleteToLineEnd(1); }
    static int KillLines(zuKipCI&, const KeyCall& k) { return k.ed.DeleteLines(Reach(k, k.n), 1); }
    static int Fold(zuKipCI&, const KeyCall& k) { return k.ed.FoldCase(k.n); }
    // CommandKey has moved the previous command's target into lastThing by now and emptied kill.
    // KillSaved uses that target up and notes no new one, so a second / right after the first
    // answers 0.
    static int KillLast(zuKipCI& ci, const KeyCall&) { return ci.KillSaved(); }
    // Insert mode starts only if something was deleted; with no target, or one the text has
    // changed under, = answers 0 and typing stays commands.
    static int ChangeLast(zuKipCI& ci, const KeyCall&) {
        int r = ci.KillSaved();
        if (r) ci.EnterInsertMode();
        return r;
    }
    static int Tidy(zuKipCI&, const KeyCall& k) {
        // Types 0, 2 and 4 are formatted as text, 1 and 3 are beautified as code. Any other type
        // answers 0, which also ends a playing register.
        switch (k.ed.state.fileType) {
        case 0:
        case 2:
        case 4:
            return k.ed.FormatText(k.n);
        case 1:
        case 3:
            return k.ed.BeautifyLines(k.n);
        default:
            return 0;
        }
    }
    static int DeleteBack(zuKipCI&, const KeyCall& k) { return k.ed.DeleteChars(-k.n, 1, 0); }
    static int DeleteNext(zuKipCI&, const KeyCall& k) { return k.ed.DeleteChars(k.n, 1, 0); }
    static int Delete(zuKipCI&, const KeyCall& k) {
        // Shift or Control makes Delete take whole lines, as it does in insert mode.
        if (Shifted(k) || Controlled(k)) return k.ed.DeleteLines(Reach(k, k.n), 1);
        return k.ed.DeleteChars(k.n, 1, 1);
    }
    static int Undo(zuKipCI&, const KeyCall& k) { return k.ed.Undo(); }

    // ---- Save buffer, q-registers and the rest

    static int Save(zuKipCI& ci, const KeyCall& k) { return ci.SaveLines(k.n, 0); }
    static int Append(zuKipCI& ci, const KeyCall& k) { return ci.SaveLines(k.n, 1); }
    // The count is ignored, so 3g puts the lines once. The put lines become the target of /.
    static int Get(zuKipCI& ci, const KeyCall&) { return ci.PutLines(); }
    // Only the sign counts: y arrives with 1 and reads a file into the buffer, -y arrives with -1
    // and writes the buffer out.
    static int BufferFile(zuKipCI& ci, const KeyCall& k) { return ci.BufferFile(k.n); }
    // The next key goes to RegisterKey, which returns to command mode whether or not it is a
    // letter. The chosen register stays in force for every later q and @ until another is named.
    static int NameRegister(zuKipCI& ci, const KeyCall&) {
        ci.kipMode = zuKipCI::registerKey;
        return 1;
    }
    // From here RecordingKey stores keys without carrying them out, until ^Q copies them into
    // register qreg. Name the register before q, because a backslash typed during the recording is
    // recorded like any other key.
    static int Record(zuKipCI& ci, const KeyCall& k) {
        ci.kipMode = zuKipCI::recordKeys;
        k.ed.ReportMode(k.ed.state.insertMode, "Recording ");
        ci.StartRecording();
        return 1;
    }
    // CommandKey has set the count back to 1 by now, so the first replayed key starts with a fresh
    // count and not with n, which is the number of rounds.
    static int Play(zuKipCI& ci, const KeyCall& k) { return ci.ExecuteQRegister(ci.qreg, k.n); }
    static int Repaint(zuKipCI&, const KeyCall& k) {
        k.ed.Repaint();
        return 1;
    }
    static int Help(zuKipCI& ci, const KeyCall&) {
        ci.ShowHelp();
        return 1;
    }
    static int SaveAndClose(zuKipCI& ci, const KeyCall&) {
        // Zero and negative answers both become 0. After a 1, CommandKey still stores lastCmd, so
        // the set has to outlive this call.
        return ci.WindowCommand(32122) > 0 ? 1 : 0;
    }
    // Answers 1 where a key without a row gives 0, so these keys do not end a playing register.
    // They still count as commands: a # between two s commands makes the second start the buffer
    // afresh.
    static int Nothing(zuKipCI&, const KeyCall&) { return 1; }
};

// ---- The table

namespace {

// Control keys by their letters: ^C is 3, ^Z is 26.
constexpr unsigned Ctrl(char letter) {
    // F is 70 and A is 65, so ^F is 6. Pass capitals only: a lower-case a would give 33, an
    // ordinary character.
    return static_cast<unsigned>(letter - 'A' + 1);
}

using K = zuKipCommands;

} // namespace

// Upper and lower case are different keys, and the first row with the key wins. Digits and the
// minus sign never get here, because TypeCount takes them first, and keypad keys have already been
// mapped by MainKey. A new command that should work in an empty text also needs its key in
// TakenWhenEmpty. The row with key 0 ends the search and must stay last.
const zuKipCommands::Row zuKipCommands::table[] = {
    // Movement.
    {'l', K::Left},
    {'r', K::Right},
    {'[', K::WordLeft},
    {zuKeyTab, K::WordRight},
    {zuKeyLeft, K::ArrowLeft},
    {zuKeyRight, K::ArrowRight},
    {Ctrl('U'), K::Up},
    {zuKeyUp, K::Up},
    {Ctrl('D'), K::Down},
    {zuKeyDown, K::Down},
    {'u', K::UpToStart},
    {'U', K::UpToStart},
    {'d', K::DownToStart},
    {'D', K::DownToStart},
    {Ctrl('P'), K::ScreenUp},
    {'p', K::ScreenDown},
    {zuKeyPageUp, K::PageUp},
    {zuKeyPageDown, K::PageDown},
    {',', K::LineBegin},
    {'.', K::LineEnd},
    {zuKeyHome, K::Home},
    {zuKeyEnd, K::End},
    {'b', K::FileBegin},
    {'e', K::FileEnd},
    {'j', K::JumpBack},
    {Ctrl('L'), K::GoLine},
    {'m', K::Center},
    {'n', K::NoteMark},
    {Ctrl('N'), K::GoMark},
    // Searching.
    {']', K::Match},
    {'f', K::StartFind},
    {'F', K::FindDialog},
    {';', K::FindAgain},
    {Ctrl('F'), K::ReplaceDialog},
    // Insertion.
    {'I', K::InsertCode},
    {'i', K::Insert},
    {'o', K::Open},
    {Ctrl('O'), K::ToggleOvertype},
    {zuKeyInsert, K::ToggleOvertype},
    // Kill and change.
    {'c', K::Change},
    {Ctrl('C'), K::Copy},
    {Ctrl('V'), K::Paste},
    {Ctrl('X'), K::Cut},
    {'\'', K::KillToStart},
    {'"', K::KillToEnd},
    {Ctrl('K'), K::KillLines},
    {'~', K::Fold},
    {'/', K::KillLast},
    {'=', K::ChangeLast},
    {'t', K::Tidy},
    {zuKeyBackspace, K::DeleteBack},
    {'k', K::DeleteNext},
    {zuKeyDelete, K::Delete},
    {Ctrl('G'), K::Undo},
    {Ctrl('Z'), K::Undo},
    // Save buffer.
    {'s', K::Save},
    {'a', K::Append},
    {'g', K::Get},
    {'y', K::BufferFile},
    {Ctrl('Y'), K::BufferFile},
    // q-registers.
    {'\\', K::NameRegister},
    {'q', K::Record},
    {'@', K::Play},
    {Ctrl('E'), K::Play},
    // The rest.
    {'v', K::Repaint},
    {'?', K::Help},
    {Ctrl('Q'), K::SaveAndClose},
    {'#', K::Nothing},
    {'&', K::Nothing},
    {'*', K::Nothing},
    {'+', K::Nothing},
    {'^', K::Nothing},
    {'_', K::Nothing},
    {0, nullptr},
};

// Finds the key's row and runs its action with the count n that CommandKey took, the sign already
// applied.
int zuKipCI::RunCommand(unsigned key, int shift, int n) {
    for (const zuKipCommands::Row* row = zuKipCommands::table; row->key != 0; ++row)
        if (row->key == key) return row->run(*this, KeyCall{*editor, key, shift, n});
    // A key without a row fails. CommandKey has already dropped the target of / by then, but
    // lastCmd stays, so a run of s commands can go on after it.
    return 0;
}

// ---- The help listing

const char* const zuKipCI::helpLines[] = {
    "Kip Editor Emulation",
    "Key  --  Command Description",
    "  ",
    "  ***  Movement Commands  ***",
    "nl  --  Move left [Left Arrow]",
    "nr  --  Move right [Right Arrow]",
    "nu  --  Move up to beg of line [Shft-Up]",
    "nd  --  Move down to beg of line",
    "n^U  --  Move up [Up Arrow]",
    "n^D  --  Move down [Down Arrow]",
    "n[  --  Move left a word",
    "nTab  --  Move right a word [Ctrl-Right]",
    "n^P  --  Move a screenful up [PgUp]",
    "np  --  Move a screenful down [PgDn]",
    "n,  --  Goto beg of n'th line [Home]",
    "n.  --  Goto end of n'th line [End]",
    " b  --  Goto beg of file [Ctrl-Home]",
    " e  --  Goto end of file [Ctrl-End]",
    " j  --  Jump back to prev location",
    "n^L  --  Goto line n",
    " m  --  Center Cursor in screen",
    "nn  --  Note (mark) location n (1-25)",
    "n^N  --  Goto noted location n",
    "nCtrl-PgUp  --  Scroll a screenful up",
    "nCtrl-PgDn  --  Scroll a screenful down",
    " ",
    "  ***  Searching commands ***",
    "n]  --  Balance match",
    "nf  --  Find pattern (non-dialog) (- for up)",
    " F  --  Find pattern (dialog)",
    "n;  --  Find next (- for up)",
    "^F  --  find/replace (dialog)",
    " ",
    "  ***  Insertion Commands ***",
    "nI  --  Insert char with value of n",
    " i  --  Enter insert mode",
    "Esc  --  Exit from Insert Mode",
    "^O  --  Toggle insert/overtype [Ins]",
    "no  --  Open a new blank line",
    " ",
    "  ***  Kill/change commands ***",
    "^C  --  Copy highlight to clipboard",
    "^V  --  Paste from clipboard",
    "^X  --  Cut highlight to clipboard",
    "'  --  Delete to line begin",
    " \"  --  Delete to line end",
    "n^K  --  Kill line",
    "n~  --  Toggle case",
    " /  --  Kill 'last thing'",
    " =  --  Change 'last thing'",
    "nt  --  Tidy n lines (text or code)",
    "nBkspace  --  Delete previous char",
    "nk  --  Delete next char",
    "nDel  --  Delete highlight or next char",
    "^Z  --  Undo [^G]",
    " ",
    "  ***  Save buffer commands ***",
    "ns  --  Save n lines in save buffer",
    "na  --  Append n lines to save buffer",
    " g --  Get contents of save buffer",
    " y  --  Yank file to save buffer",
    "-y --  Write save buffer to file",
    " ",
    "  ***  Q-Register commands  ***",
    "\\<a-z>  --  set q-reg/buff for next op",
    "[\\<a-z>]q  --  record to q-register until ^Q",
    "[\\<a-z>]n@  --  execute q-register N times [^E]",
    " ",
    "  ***  Misc. commands  ***",
    " v  --  Repaint screen",
    " ?  --  Help",
    "^Q  --  save file and close window",
    nullptr,
};

namespace {

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size, tip.
const CommandObject kipHelpTable[] = {
    {CmdKind::Button, zuIdOk, zuIdOk, "Close", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
    {CmdKind::Label, zuHelpLabelId, 0, "List of Kip Editor commands", nullptr, 0, 1, 0, zuIdOk, 0,
     0, nullptr},
    {CmdKind::List, zuHelpListId, 0, "Help", zuKipCI::helpLines, CmdAttr::SizeRows, 1, 0, 0, zuIdOk,
     32, nullptr},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

} // namespace

// ShowHelp passes this to ShowHelpDialog. The list shows helpLines up to its closing null; that
// text is kept by hand, apart from the command table, so a changed binding needs its line changed
// too.
const zuHelpDialog zuKipCI::help = {"Kip Help", "Kip Help", kipHelpTable};
