// The IDE's generic command set: its own bindings over the library's shared ones, pattern entry,
// recording and register selection, and its help listing.
#include "editor/zuStandardCI.h"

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
zuStandardCI& Set(Ci& ci) {
    return static_cast<zuStandardCI&>(ci);
}
int Select(Ci& ci, const KeyCall& k) {
    return Set(ci).SelectByKey(k.n, k.key, k.shift);
}

// Plain text, HTML and TeX are filled as paragraphs; C/C++ and Java are re-indented; other
// languages have no formatter.
int Beautify(Ci&, const KeyCall& k) {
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
int Play(Ci& ci, const KeyCall& k) {
    return Set(ci).ExecuteQRegister(Set(ci).qreg, k.n);
}
int FindAgain(Ci&, const KeyCall& k) {
    return k.ed.FindNext(0, k.n >= 0, 0);
}
int Left(Ci& ci, const KeyCall& k) {
    if (Shifted(k)) return Select(ci, k);
    return Controlled(k) ? k.ed.MoveWords(-k.n) : k.ed.MoveChars(-k.n, 1);
}
int Right(Ci& ci, const KeyCall& k) {
    if (Shifted(k)) return Select(ci, k);
    return Controlled(k) ? k.ed.MoveWords(k.n) : k.ed.MoveChars(k.n, 1);
}
int Up(Ci& ci, const KeyCall& k) {
    return Shifted(k) ? Select(ci, k) : k.ed.MoveLines(-ci.WithinText(k.n), 1);
}
int Down(Ci& ci, const KeyCall& k) {
    return Shifted(k) ? Select(ci, k) : k.ed.MoveLines(ci.WithinText(k.n), 1);
}
int Home(Ci& ci, const KeyCall& k) {
    if (Shifted(k)) return Select(ci, k);
    if (Controlled(k)) return k.ed.GoToLine(1);
    k.ed.MoveToLineStart();
    return 1;
}
int End(Ci& ci, const KeyCall& k) {
    if (Shifted(k)) return Select(ci, k);
    if (Controlled(k))
        k.ed.MoveToFileEnd();
    else
        k.ed.MoveToLineEnd(1);
    return 1;
}
int Match(Ci&, const KeyCall& k) {
    return k.ed.MatchParen(k.n);
}
int Record(Ci& ci, const KeyCall&) {
    return Set(ci).BeginRecording();
}

// Prefix commands of this set alone.
int FindDialog(Ci&, const KeyCall& k) {
    return k.ed.EditCommand(zuTextEditor::cmdFind, k.n);
}
int Open(Ci&, const KeyCall& k) {
    return k.ed.OpenLines(k.n);
}
int ChooseRegister(Ci& ci, const KeyCall&) {
    Set(ci).qregSelect = 1;
    return 1;
}

const char* const helpLines[] = {
    "- Standard Zu Editor -",
    "Key  --  Command Description [synonymn]",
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
    "n^An  --  Goto noted location n",
    "m^Am  --  Center Cursor in screen",
    "^Av  --  Repaint screen",
    " ",
    "  ***  Searching commands ***",
    "^[  --  Balance match",
    "^F  --  Find pattern (non-dialog)",
    "Shift-^F --  Find next [F3]",
    "^A^F  --  Find pattern (dialog)",
    "^Af  --  Find/Replace",
    " ",
    "  ***  Insertion Commands ***",
    "n^AIns  --  Insert char with value of n",
    "Ins  --  Toggle insert/overtype",
    "n^Ao  --  Open a new blank line",
    " ",
    "  ***  Kill/change commands ***",
    "nBkspace  --  Delete previous char",
    "^ABkspace  --  Delete to line begin [^A']",
    "nDel  --  Delete highlight or next char",
    "^ADel  --  Delete to line end [^A\"]",
    "nShft-Del  --  Delete line [^K]",
    "nShft-^C  --  Fold case",
    "n^B --  Beautify code/text",
    "^V  --  Paste from clipboard",
    "^C  --  Copy highlight to clipboard",
    "^X  --  Cut highlight to clipboard",
    "^Z  -- Undo",
    " ",
    "  ***  Q-Register commands  ***",
    "^Aq<a-z>  --  set q-reg/buff for next op",
    "[^Aq<a-z>]^Q  --  record to q-register until ^Q",
    "[^Aq<a-z>]n^E  --  execute q-register N times",
    " ",
    "  ***  File Commands ***",
    "^N -- Open new file",
    "^O -- Open file",
    "^S -- Save file",
    nullptr,
};

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size, tip.
const CommandObject helpTable[] = {
    {CmdKind::Button, zuIdCancel, zuIdCancel, "Close", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
    {CmdKind::Label, zuHelpLabelId, 0, "List of Editor commands", nullptr, 0, 1, 0, zuIdCancel, 0,
     0, nullptr},
    {CmdKind::List, zuHelpListId, 0, "Help", helpLines, CmdAttr::SizeRows, 1, 0, 0, zuIdCancel, 32,
     nullptr},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

} // namespace

// Keys bound differently from the library set; every other key falls to the shared bindings.
// ^F reaches this table only with Shift: without it, it starts pattern entry before the count
// is taken.
const zuTextEdCmdInterp::Binding zuStandardCI::ownKeys[] = {
    {2, Beautify},     {5, Play},         {6, FindAgain}, {zuKeyF1 + 2, FindAgain},
    {12, Left},        {zuKeyLeft, Left}, {18, Right},    {zuKeyRight, Right},
    {21, Up},          {zuKeyUp, Up},     {4, Down},      {zuKeyDown, Down},
    {zuKeyHome, Home}, {zuKeyEnd, End},   {29, Match},    {17, Record},
    {0, nullptr},
};

// Keys after ^A bound differently from the library set ('[' is not bound here).
const zuTextEdCmdInterp::Binding zuStandardCI::ownPrefix[] = {
    {6, FindDialog},       {15, Open},           {'O', Open},
    {'o', Open},           {17, ChooseRegister}, {'Q', ChooseRegister},
    {'q', ChooseRegister}, {0, nullptr},
};

const zuHelpDialog zuStandardCI::help = {"Editor Help", "Generic Editor Help", helpTable};

zuStandardCI::zuStandardCI(zuTextEditor* ed, zuTextEdParent* win) : zuBaseTECmdInterp(ed, win) {}

// The steps run in order and the first that takes the key answers for it: the count being
// typed, a pending prefix, pattern entry, recording, register selection, the prefix key, then
// the bindings.
int zuStandardCI::HandleKey(unsigned rawKey, int shift) {
    unsigned key = MainKey(rawKey);
    if (CountEntry(key)) return 1;
    if (prefixPending) return RunPrefix(key, shift);
    if (findEntry) {
        if (key == zuKeyEsc) return EndPatternEntry();
        EchoPattern(static_cast<int>(key), pattern, patternSize);
        return 1;
    }
    if (recording) {
        if (key == 17) return EndRecording();
        RecordKey(static_cast<int>(rawKey), static_cast<unsigned>(shift));
        return 1;
    }
    if (qregSelect) return SelectRegister(key);
    if (key == static_cast<unsigned>(prefixKey)) {
        prefixPending = 1;
        return 1;
    }
    return RunKey(key, shift);
}

void zuStandardCI::ShowHelp() {
    ShowHelpDialog(help);
}

int zuStandardCI::BeginPatternEntry() {
    findEntry = 1;
    editor->ReportMode(editor->state.insertMode, "Find Pat  ");
    StartPattern();
    return 1;
}

int zuStandardCI::BeginRecording() {
    recording = 1;
    editor->ReportMode(editor->state.insertMode, "Recording ");
    StartRecording();
    return 1;
}

int zuStandardCI::EndPatternEntry() {
    findEntry = 0;
    editor->ReportMode(editor->state.insertMode, "Insert    ");
    int n = TakeCount();
    return FindTypedPattern(n >= 0);
}

int zuStandardCI::EndRecording() {
    recording = 0;
    editor->ReportMode(editor->state.insertMode, "Insert   ");
    return StoreQRegister(qreg);
}

int zuStandardCI::SelectRegister(unsigned key) {
    qregSelect = 0;
    if (key >= 'a' && key <= 'z') {
        qreg = static_cast<int>(key);
        return 1;
    }
    editor->ErrorMessage("Valid range is <a-z>!");
    return 0;
}

int zuStandardCI::RunPrefix(unsigned key, int shift) {
    prefixPending = 0;
    int n = TakeCount();
    int result = -1;
    if (RunBinding(ownPrefix, key, shift, n, result)) return result;
    return RunSharedPrefix(key, shift, n);
}

// Esc and ^F begin something that the count outlives (a count, a pattern whose search takes
// the count's sign), so they run before the count is taken.
int zuStandardCI::RunKey(unsigned key, int shift) {
    if (key == zuKeyEsc) return StartCount();
    if (key == 6 && !(shift & zuShift)) return BeginPatternEntry();
    int n = TakeCount();
    int result = -1;
    if (RunBinding(ownKeys, key, shift, n, result)) return result;
    return RunSharedKey(key, shift, n);
}
