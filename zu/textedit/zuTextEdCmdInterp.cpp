// The root interpreter: the count prefix, the prefix key, the library's generic bindings and
// its help listing.
#include "zu/textedit/zuTextEdCmdInterp.h"

#include <algorithm>
#include <climits>

#include "zu/dialog/zuDialogHost.h"
#include "zu/textedit/zuTextEditor.h"

namespace {

using KeyCall = zuTextEdCmdInterp::KeyCall;
using Ci = zuTextEdCmdInterp;

bool Shifted(const KeyCall& k) {
    return (k.shift & zuShift) != 0;
}
bool Controlled(const KeyCall& k) {
    return (k.shift & zuControl) != 0;
}

// Commands of both generic sets.
int CopyOrFold(Ci&, const KeyCall& k) {
    // The count reaches only FoldCase; a plain ^C copies the selection whatever n is.
    return Shifted(k) ? k.ed.FoldCase(k.n) : k.ed.CopySelection();
}
int GoToLine(Ci&, const KeyCall& k) {
    return k.ed.GoToLine(k.n);
}
int DeleteBack(Ci&, const KeyCall& k) {
    // DeleteChars takes a signed count, so negating n deletes backwards; a typed count of -3
    // arrives here as 3 and deletes forwards.
    return k.ed.DeleteChars(-k.n, 1, 1);
}
int TypeTab(Ci&, const KeyCall& k) {
    return k.ed.TypeChar('\t', k.shift);
}
int Nothing(Ci&, const KeyCall&) {
    // The row for key 10 needs this handler: an unbound main key falls through to TypeChar in
    // RunSharedKey and would be typed.
    return 1;
}
int KillLines(Ci& ci, const KeyCall& k) {
    // WithinText comes first because n may be as large as INT_MAX, and DeleteLines would then do
    // its line arithmetic with it.
    return k.ed.DeleteLines(ci.WithinText(k.n), 1);
}
int TypeNewline(Ci&, const KeyCall& k) {
    // Enter arrives as code 13 but goes in as '\n', the line break TypeChar is given.
    return k.ed.TypeChar('\n', k.shift);
}
int NewFile(Ci& ci, const KeyCall&) {
    // File commands belong to the parent window: the typed count is dropped, and without a window
    // the answer is 0.
    return ci.WindowCommand(32100);
}
int OpenFile(Ci& ci, const KeyCall&) {
    return ci.WindowCommand(32101);
}
int SaveFile(Ci& ci, const KeyCall&) {
    return ci.WindowCommand(32103);
}
int Paste(Ci&, const KeyCall& k) {
    return k.ed.PasteClipboard();
}
int Cut(Ci&, const KeyCall& k) {
    return k.ed.CutSelection();
}
int Undo(Ci&, const KeyCall& k) {
    return k.ed.Undo();
}
int DeleteForward(Ci& ci, const KeyCall& k) {
    // Shift or Ctrl changes the unit from characters to whole lines, and only the line count is
    // held to the text's size.
    if (Shifted(k) || Controlled(k)) return k.ed.DeleteLines(ci.WithinText(k.n), 1);
    return k.ed.DeleteChars(k.n, 1, 1);
}
int PageUp(Ci& ci, const KeyCall& k) {
    // The page size is multiplied by n first and held to the text afterwards, so a huge count of
    // screenfuls still ends as a small line count.
    int lines = ci.WithinText(ci.PageLines(k.n));
    if (!Controlled(k)) return k.ed.MoveLines(-lines, 1);
    k.ed.ScrollView(-lines);
    return 1;
}
int PageDown(Ci& ci, const KeyCall& k) {
    int lines = ci.WithinText(ci.PageLines(k.n));
    if (Controlled(k)) {
        k.ed.ScrollView(lines);
        return 1;
    }
    return k.ed.MoveLines(std::min(lines, k.ed.lineCount - k.ed.CurLine() + 1), 1);
}
int ToggleInsert(Ci&, const KeyCall& k) {
    k.ed.state.insertMode = k.ed.state.insertMode ? 0 : 1;
    // The mode is reported after the flip, so ReportMode gets the new value, 0 or 1.
    k.ed.ReportMode(k.ed.state.insertMode, nullptr);
    return 1;
}

// Commands of the library set alone.
int FindCommand(Ci&, const KeyCall& k) {
    return k.ed.EditCommand(Shifted(k) ? zuTextEditor::cmdFindNext : zuTextEditor::cmdFind, k.n);
}
int Left(Ci&, const KeyCall& k) {
    if (Shifted(k) || Controlled(k)) return k.ed.MoveWords(-k.n);
    // The sign carries the direction, so Esc - 3 Left turns into MoveChars(3) and goes right.
    return k.ed.MoveChars(-k.n, 1);
}
int Right(Ci&, const KeyCall& k) {
    return Controlled(k) ? k.ed.MoveWords(k.n) : k.ed.MoveChars(k.n, 1);
}
int Up(Ci& ci, const KeyCall& k) {
    return k.ed.MoveLines(-ci.WithinText(k.n), 1);
}
int Down(Ci& ci, const KeyCall& k) {
    return k.ed.MoveLines(ci.WithinText(k.n), 1);
}
int Home(Ci&, const KeyCall& k) {
    // The count plays no part in Home; the 1 here is the first line of the file.
    if (Shifted(k) || Controlled(k)) return k.ed.GoToLine(1);
    k.ed.MoveToLineStart();
    return 1;
}
int End(Ci&, const KeyCall& k) {
    if (Shifted(k) || Controlled(k))
        k.ed.MoveToFileEnd();
    else
        k.ed.MoveToLineEnd(1);
    return 1;
}

// Prefix commands of both generic sets.
int InsertCode(Ci&, const KeyCall& k) {
    // Only a character code can be inserted; the engine would store 0 as a blank.
    if (k.n < 1 || k.n > 255) return 0;
    // Esc 6 5 ^A Ins arrives with n = 65 and inserts 'A'; with no count n is 1, which passes the
    // check above and inserts the character with code 1.
    return k.ed.InsertChar(k.n, 1);
}
int KillToStart(Ci&, const KeyCall& k) {
    return k.ed.DeleteToLineStart(1);
}
int KillToEnd(Ci&, const KeyCall& k) {
    return k.ed.DeleteToLineEnd(1);
}
int Replace(Ci&, const KeyCall& k) {
    return k.ed.EditCommand(zuTextEditor::cmdReplace, k.n);
}
int Center(Ci&, const KeyCall& k) {
    k.ed.CenterScreen();
    return 1;
}
int NoteMark(Ci&, const KeyCall& k) {
    // Here n names the mark to set and is not a repeat count; GoToMark passes the same number to
    // come back.
    return k.ed.EditCommand(10025, k.n);
}
int GoToMark(Ci&, const KeyCall& k) {
    return k.ed.EditCommand(10026, k.n);
}
int Repaint(Ci&, const KeyCall& k) {
    k.ed.Repaint();
    return 1;
}
int UpToStart(Ci& ci, const KeyCall& k) {
    // Same clamped and signed line count as Up, but the cursor ends at the beginning of the line
    // it reaches.
    return k.ed.MoveLinesToStart(-ci.WithinText(k.n), 1, 1);
}
int DownToStart(Ci& ci, const KeyCall& k) {
    return k.ed.MoveLinesToStart(ci.WithinText(k.n), 1, 1);
}
int LineStart(Ci&, const KeyCall& k) {
    k.ed.MoveToLineStart();
    return 1;
}
int LineEnd(Ci&, const KeyCall& k) {
    k.ed.MoveToLineEnd(1);
    return 1;
}

// Prefix commands of the library set alone.
int Match(Ci&, const KeyCall& k) {
    return k.ed.MatchParen(k.n);
}
int Open(Ci&, const KeyCall& k) {
    return k.ed.OpenLines(k.n);
}

// The listing is plain text and isn't built from the key tables, so a changed binding needs its
// line changed here by hand. The closing nullptr ends the list.
const char* const libraryHelpLines[] = {
    "Standard Zu Generic Editor",
    "Key  --  Command Description",
    "Esc  --  Prefix to enter count n",
    "  ",
    "  ***  Movement Commands  ***",
    "nLeft  --  Move left [^L]",
    "nCtl-Left  --  Move left a word",
    "nUp  --  Move up [^U]",
    "n^AUp  --  Move up to beg of line",
    "nRight  --  Move right [^R]",
    "nCtl-Right  --  Move right a word",
    "nDown  --  Move down [^D]",
    "n^ADown  --  Move down to beg of line",
    "Home  --  Goto beg of line [^A,]",
    "Ctrl-Home  --  Goto beg of file",
    "End  --  Goto end of line [^A.]",
    "Ctrl-End  --  Goto end of file",
    "nPgUp  --  Move a screenful up",
    "nCtrl-PgUp  --  Scroll a screenful up",
    "nPgDn  --  Move a screenful down",
    "nCtrl-PgDn  --  Scroll a screenful down",
    "n^G  --  Goto line n",
    "n^A^N  --  Note (mark) location n (1-25)",
    "n^AN  --  Goto noted location n",
    "^AM  --  Center Cursor in screen",
    "^Av  --  Repaint screen",
    " ",
    "  ***  Searching commands ***",
    "^A[  --  Balance match",
    "^F  --  Find pattern",
    "Shift-^F  --  Find next",
    "^Af  --  Find/Replace",
    " ",
    "  ***  Insertion Commands ***",
    "n^AIns  --  Insert char with value of n",
    "Ins  --  Toggle insert/overtype",
    "n^AO  --  Open a new blank line",
    " ",
    "  ***  Kill/change commands ***",
    "nBkspace  --  Delete previous char",
    "^ABkspace  --  Delete to line begin [^A']",
    "nDel  --  Delete next char",
    "^ADel  --  Delete to line end [^A\"]",
    "nShft-Del  --  Delete line [^K]",
    "nShft-^C  --  Fold case",
    "^V  --  Paste from clipboard",
    "^C  --  Copy highlight to clipboard",
    "^X  --  Cut highlight to clipboard",
    "^Z  -- Undo",
    " ",
    "  ***  File Commands ***",
    "^N -- Open new file",
    "^O -- Open file",
    "^S -- Save file",
    nullptr,
};

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size, tip.
const CommandObject libraryHelpTable[] = {
    {CmdKind::Button, zuIdCancel, zuIdCancel, "Close", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
    {CmdKind::Label, zuHelpLabelId, 0, "List of Editor commands", nullptr, 0, 1, 0, zuIdCancel, 0,
     0, nullptr},
    {CmdKind::List, zuHelpListId, 0, "Help", libraryHelpLines, CmdAttr::SizeRows, 1, 0, 0,
     zuIdCancel, 32, nullptr},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

} // namespace

// Codes below 27 are the control characters, so 3 is ^C and 22 is ^V. These rows are searched
// after libraryKeys, and a key in neither table is typed as text.
const zuTextEdCmdInterp::Binding zuTextEdCmdInterp::sharedKeys[] = {
    {3, CopyOrFold},
    {7, GoToLine},
    {zuKeyBackspace, DeleteBack},
    {zuKeyTab, TypeTab},
    {10, Nothing},
    {11, KillLines},
    {zuKeyEnter, TypeNewline},
    {14, NewFile},
    {15, OpenFile},
    {19, SaveFile},
    {22, Paste},
    {24, Cut},
    {26, Undo},
    {zuKeyDelete, DeleteForward},
    {zuKeyPageUp, PageUp},
    {zuKeyPageDown, PageDown},
    {zuKeyInsert, ToggleInsert},
    {0, nullptr},
};

// Searched before sharedKeys, so a row here would win over a shared row with the same key. Each
// arrow shares its handler with a control key, such as ^L (12) with Left.
const zuTextEdCmdInterp::Binding zuTextEdCmdInterp::libraryKeys[] = {
    {6, FindCommand},    {12, Left},        {zuKeyLeft, Left}, {18, Right},
    {zuKeyRight, Right}, {21, Up},          {zuKeyUp, Up},     {4, Down},
    {zuKeyDown, Down},   {zuKeyHome, Home}, {zuKeyEnd, End},   {0, nullptr},
};

// FindBinding compares codes exactly and MainKey leaves letters alone, so a command that works in
// both cases has a row for each, as 'F' and 'f' do.
const zuTextEdCmdInterp::Binding zuTextEdCmdInterp::sharedPrefix[] = {
    {zuKeyInsert, InsertCode},
    {zuKeyBackspace, KillToStart},
    {'\'', KillToStart},
    {'"', KillToEnd},
    {zuKeyDelete, KillToEnd},
    {'F', Replace},
    {'f', Replace},
    {'M', Center},
    {'m', Center},
    {14, NoteMark},
    {'N', GoToMark},
    {'n', GoToMark},
    {22, Repaint},
    {'V', Repaint},
    {'v', Repaint},
    {21, UpToStart},
    {zuKeyUp, UpToStart},
    {4, DownToStart},
    {zuKeyDown, DownToStart},
    {',', LineStart},
    {'.', LineEnd},
    {0, nullptr},
};

const zuTextEdCmdInterp::Binding zuTextEdCmdInterp::libraryPrefix[] = {
    {'[', Match},
    {'O', Open},
    {0, nullptr},
};

const zuHelpDialog zuTextEdCmdInterp::help = {"Editor Help", "Generic Editor Help",
                                              libraryHelpTable};

// Neither pointer is owned. The window may be null, but the editor may not, as RunBinding
// dereferences it. The editor creates its interpreter before its own buffer is set up, so nothing
// here may call into the editor yet.
zuTextEdCmdInterp::zuTextEdCmdInterp(zuTextEditor* ed, zuTextEdParent* win)
    : editor(ed), window(win) {}

zuTextEdCmdInterp::~zuTextEdCmdInterp() = default;

// A key passes through the count, the pending prefix, the prefix key, Esc and finally the main
// tables. Esc 1 2 Up collects 12, and Up then runs with n = 12. The order matters: digits must
// reach CountEntry before the tables, or they would be typed into the text.
int zuTextEdCmdInterp::HandleKey(unsigned rawKey, int shift) {
    unsigned key = MainKey(rawKey);
    if (CountEntry(key)) return 1;
    int result = -1;
    if (prefixPending) {
        // Cleared before the command runs, so the prefix covers exactly one key, even one that has
        // no binding.
        prefixPending = 0;
        int n = TakeCount();
        if (RunBinding(libraryPrefix, key, shift, n, result)) return result;
        return RunSharedPrefix(key, shift, n);
    }
    if (key == static_cast<unsigned>(prefixKey)) {
        // The count isn't taken here, so it survives to the second key: Esc 5 ^A Up runs UpToStart
        // with n = 5.
        prefixPending = 1;
        return 1;
    }
    if (key == zuKeyEsc) return StartCount();
    int n = TakeCount();
    if (RunBinding(libraryKeys, key, shift, n, result)) return result;
    return RunSharedKey(key, shift, n);
}

void zuTextEdCmdInterp::ShowHelp() {
    ShowHelpDialog(help);
}

unsigned zuTextEdCmdInterp::MainKey(unsigned key) {
    // The eight aliases lie in the same order as zuKeyHome to zuKeyEnd, so one offset maps them
    // all: 0xFF97 is 2 past the first and becomes 0xFF52, zuKeyUp.
    if (key >= 0xFF95 && key <= 0xFF9C) return key - 0xFF95 + zuKeyHome;
    switch (key) {
    case 0xFF9E:
        return zuKeyInsert;
    case zuKeyDelete2:
        return zuKeyDelete;
    case zuKeyEnter2:
        return zuKeyEnter;
    default:
        return key;
    }
}

int zuTextEdCmdInterp::AddDigit(int n, int digit) {
    // The sum is made in long long, so 214748364 followed by 9 gives 2147483649 and is held at
    // INT_MAX. The lower bound is -INT_MAX, not INT_MIN, so that commands can negate any count
    // without overflow.
    long long v = static_cast<long long>(n) * 10 + (n < 0 ? -digit : digit);
    return static_cast<int>(std::clamp<long long>(v, -INT_MAX, INT_MAX));
}

int zuTextEdCmdInterp::SaturatingProduct(int a, int b) {
    long long v = static_cast<long long>(a) * b;
    return static_cast<int>(std::clamp<long long>(v, -INT_MAX, INT_MAX));
}

int zuTextEdCmdInterp::ShowHelpDialog(const zuHelpDialog& h) {
    zuDialogValues values;
    values.values[zuHelpListId] = 0;
    return zuTheDialogHost().ShowDialog(h.title, h.table, values, h.message);
}

const zuTextEdCmdInterp::Binding* zuTextEdCmdInterp::FindBinding(const Binding* table,
                                                                 unsigned key) {
    // Key 0 ends a table, so it can't be bound itself; if a key had two rows, the first would win.
    for (const Binding* b = table; b->key != 0; ++b)
        if (b->key == key) return b;
    return nullptr;
}

bool zuTextEdCmdInterp::RunBinding(const Binding* table, unsigned key, int shift, int n,
                                   int& result) {
    // When no row matches, result keeps its old value and the caller tries its next table with the
    // same n.
    const Binding* b = FindBinding(table, key);
    if (!b) return false;
    result = b->run(*this, KeyCall{*editor, key, shift, n});
    return true;
}

bool zuTextEdCmdInterp::CountEntry(unsigned key) {
    // A countSign of 0 means no count is being typed, so digits and '-' pass on as ordinary keys.
    if (countSign == 0) return false;
    if (key == '-') {
        // The sign is set, not toggled, and may come after digits: Esc 5 - and Esc - 5 both end as
        // -5.
        countSign = -1;
        return true;
    }
    if (key >= '0' && key <= '9') {
        count = AddDigit(count, static_cast<int>(key - '0'));
        return true;
    }
    // The sign is applied once, when the first other key arrives; false then lets that same key
    // run as the command.
    count = SaturatingProduct(count, countSign);
    countSign = 0;
    return false;
}

int zuTextEdCmdInterp::StartCount() {
    countSign = 1;
    // Starting from 0 lets the digits build the number; Esc followed directly by a command
    // therefore runs it with n = 0, not 1.
    count = 0;
    return 1;
}

int zuTextEdCmdInterp::TakeCount() {
    int n = count;
    count = 1;
    return n;
}

int zuTextEdCmdInterp::WindowCommand(int id) {
    if (!window) return 0;
    int r = window->DispatchCommand(id, 1, 4);
    // A -1 from the window is turned into 0, because HandleKey's callers read -1 as a key that is
    // not a command of this set.
    return r == -1 ? 0 : r;
}

int zuTextEdCmdInterp::PageLines(int n) {
    // A pane without rows counts as one row; a row count of -1 would otherwise turn the page's
    // direction round.
    int rows = editor->VisibleRows() < 1 ? 1 : editor->VisibleRows();
    return SaturatingProduct(n, rows);
}

int zuTextEdCmdInterp::WithinText(int lines) {
    // With 40 lines the reach is 41, so 1000 becomes 41 and -1000 becomes -41.
    int reach = editor->lineCount + 1;
    return std::clamp(lines, -reach, reach);
}

int zuTextEdCmdInterp::RunSharedKey(unsigned key, int shift, int n) {
    int result = -1;
    // A bound command's result is final, even 0 or -1; only a key without a row is typed.
    if (RunBinding(sharedKeys, key, shift, n, result)) return result;
    return editor->TypeChar(static_cast<int>(key), shift);
}

int zuTextEdCmdInterp::RunSharedPrefix(unsigned key, int shift, int n) {
    int result = -1;
    if (RunBinding(sharedPrefix, key, shift, n, result)) return result;
    // Unlike a main key, an unbound key after the prefix is not typed, so a mistyped command
    // leaves the text alone.
    return -1;
}
