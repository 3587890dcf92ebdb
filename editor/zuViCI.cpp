// The Vi command set's key dispatcher: insert and pattern modes, counts, the command table.
#include "editor/zuViCI.h"

#include "zu/textedit/zuTextEditor.h"

namespace {

constexpr const char* commandLabel = "  Command ";

// Control keys by their letter: Ctl('A') is 1.
constexpr unsigned Ctl(char c) {
    return static_cast<unsigned>(c - '@');
}

} // namespace

zuViCI::zuViCI(zuTextEditor* ed, zuTextEdParent* win)
    : zuBaseTECmdInterp(ed, win), yankLines(500) {}

zuViCI::~zuViCI() = default;

void zuViCI::ActivateSet() {
    zuTextEdSettings s = zuTextEditor::Settings();
    s.findAtStart = 1;
    s.deleteSelectionOnType = 0;
    zuTextEditor::SetSettings(s);
    // The set starts in its command mode; the window's mode field says so.
    editor->ReportMode(editor->state.insertMode, commandLabel);
}

// A click moves the cursor like a command, so insert mode and a half-typed command end; a
// recording or a pattern being typed ends only by its own key, so that nothing typed is lost.
void zuViCI::CursorMoved(int, int) {
    if (viState == viRecording || viState == viPattern) return;
    EnterCommand();
}

// ---- Dispatch

int zuViCI::HandleKey(unsigned key, int shift) {
    // A recording keeps each key as it came, so that playing it back sends the same codes.
    if (viState == viRecording) return HandleRecording(key, shift);
    key = MainKey(key);
    switch (viState) {
    case viInsert:
        return HandleInsert(key, shift);
    case viPattern:
        return HandlePattern(key, shift);
    case viCommand:
        return HandleCommand(key, shift);
    default:
        return HandlePending(key, shift);
    }
}

int zuViCI::Run(const ViBinding* table, const ViKey& k, Action otherwise) {
    for (const ViBinding* b = table; b->action; ++b)
        if (b->key == k.key) return (this->*(b->action))(k);
    return (this->*otherwise)(k);
}

void zuViCI::EnterInsert() {
    viState = viInsert;
    editor->ReportMode(editor->state.insertMode, nullptr);
}

void zuViCI::EnterCommand() {
    viState = viCommand;
    opCount = 1;
    editor->ReportMode(editor->state.insertMode, commandLabel);
}

int zuViCI::Error(const char* msg) {
    editor->ErrorMessage(msg);
    return 0;
}

int zuViCI::InvalidCommand(const ViKey&) {
    return Error("Invalid Command.");
}

int zuViCI::NotImplemented(const ViKey&) {
    return Error("Command not implemented.");
}

// These keys begin commands that take a count of their own in Vi; the count is kept for them.
int zuViCI::NotImplementedKeepCount(const ViKey& k) {
    opCount = k.n;
    return Error("Command not implemented.");
}

int zuViCI::ExMode(const ViKey&) {
    return Error("Ex mode not supported. Use menus (e.g. find/replace).");
}

int zuViCI::TypeKey(const ViKey& k) {
    return editor->TypeChar(static_cast<int>(k.key), k.shift);
}

// ---- Insert mode

int zuViCI::HandleInsert(unsigned key, int shift) {
    return Run(insertTable, ViKey{key, shift, count, false}, &zuViCI::TypeKey);
}

// ---- Pattern entry

int zuViCI::HandlePattern(unsigned key, int) {
    if (key != zuKeyEsc && key != zuKeyEnter && key != '\n') {
        EchoPattern(static_cast<int>(key), pattern, patternSize);
        return 1;
    }
    viState = viCommand;
    editor->ReportMode(editor->state.insertMode, commandLabel);
    // An empty pattern repeats the last search in the last direction.
    int result = pattern[0] ? editor->Find(pattern, 0, searchForward, 0)
                            : editor->FindNext(0, searchForward, 0);
    count = 1;
    return result;
}

// ---- Recording a q-register

int zuViCI::HandleRecording(unsigned key, int shift) {
    if (key == Ctl('Q')) {
        viState = viCommand;
        editor->ReportMode(editor->state.insertMode, commandLabel);
        return StoreQRegister(qreg);
    }
    RecordKey(static_cast<int>(key), static_cast<unsigned>(shift));
    return 1;
}

// ---- Command mode

// Digits before a command make its count; a 0 that starts nothing is the command 0.
bool zuViCI::TakeDigit(unsigned key) {
    if (key < '0' || key > '9' || (key == '0' && !digitsTyped)) return false;
    if (!digitsTyped) count = 0, digitsTyped = 1;
    int digit = static_cast<int>(key - '0');
    count = count > (maxCount - digit) / 10 ? maxCount : count * 10 + digit;
    return true;
}

int zuViCI::HandleCommand(unsigned key, int shift) {
    EnterCommand();
    if (TakeDigit(key)) return 1;
    bool typed = digitsTyped != 0;
    digitsTyped = 0;
    ViKey k{key, shift, count, typed};
    count = 1;
    // An empty text has no line to work on: only the keys that begin typing, and the puts
    // that fill it from the yank buffer, can do anything there.
    bool fills = key == 'i' || key == 'o' || key == 'O' || key == 'a' || key == 'p' || key == 'P' ||
                 key == zuKeyInsert;
    if (editor->LastLine() == 0 && !fills) {
        editor->StatusMessage("Can't, buffer empty. Insert 1st ");
        return 1;
    }
    // Jumps remember where they came from; a mark command or a jump to a mark does not.
    if (key != '\'' && key != 'm' && key != '`') editor->prevLine = editor->CurLine();
    return Run(commandTable, k, &zuViCI::InvalidCommand);
}

// The keys that wait for a second one, and the state each leaves the interpreter in.
int zuViCI::Pending(const ViKey& k) {
    static const struct {
        unsigned key;
        int state;
    } pending[] = {
        {'"', viQuote}, {'@', viAt}, {'c', viChange}, {'d', viDelete},
        {'m', viMark},  {'q', viQ},  {'y', viYank},   {'Z', viZ},
    };
    opCount = k.n;
    for (const auto& p : pending)
        if (p.key == k.key) viState = p.state;
    return 1;
}

// ---- Insert mode's own keys

int zuViCI::LeaveInsert(const ViKey&) {
    EnterCommand();
    return 1;
}

int zuViCI::InsertBackspace(const ViKey& k) {
    return editor->DeleteChars(-k.n, 1, 1);
}

int zuViCI::InsertDelete(const ViKey& k) {
    if (k.shift & (zuShift | zuControl)) return editor->DeleteLines(1, 1);
    return editor->DeleteChars(1, 1, 1);
}

// The window shows insert or overtype from the mode it is told, so it hears of the change.
int zuViCI::InsertToggle(const ViKey&) {
    editor->state.insertMode = !editor->state.insertMode;
    editor->ReportMode(editor->state.insertMode, nullptr);
    return 1;
}

// ---- The tables

// Keys of insert mode that are not typed; every other key goes to the editor's TypeChar.
const zuViCI::ViBinding zuViCI::insertTable[] = {
    {zuKeyEsc, &zuViCI::LeaveInsert},     {zuKeyBackspace, &zuViCI::InsertBackspace},
    {zuKeyDelete, &zuViCI::InsertDelete}, {zuKeyInsert, &zuViCI::InsertToggle},
    {Ctl('V'), &zuViCI::Paste},           {Ctl('B'), &zuViCI::InvalidCommand},
    {Ctl('F'), &zuViCI::InvalidCommand},  {Ctl('Q'), &zuViCI::InvalidCommand},
    {Ctl('S'), &zuViCI::InvalidCommand},  {Ctl('Z'), &zuViCI::InvalidCommand},
    {Ctl('\\'), &zuViCI::InvalidCommand}, {Ctl('^'), &zuViCI::InvalidCommand},
    {Ctl('@'), &zuViCI::NotImplemented},  {Ctl('A'), &zuViCI::NotImplemented},
    {Ctl('C'), &zuViCI::NotImplemented},  {Ctl('D'), &zuViCI::NotImplemented},
    {Ctl('E'), &zuViCI::NotImplemented},  {Ctl('G'), &zuViCI::NotImplemented},
    {Ctl('K'), &zuViCI::NotImplemented},  {Ctl('L'), &zuViCI::NotImplemented},
    {Ctl('N'), &zuViCI::NotImplemented},  {Ctl('O'), &zuViCI::NotImplemented},
    {Ctl('P'), &zuViCI::NotImplemented},  {Ctl('R'), &zuViCI::NotImplemented},
    {Ctl('T'), &zuViCI::NotImplemented},  {Ctl('U'), &zuViCI::NotImplemented},
    {Ctl('W'), &zuViCI::NotImplemented},  {Ctl('X'), &zuViCI::NotImplemented},
    {Ctl('Y'), &zuViCI::NotImplemented},  {Ctl(']'), &zuViCI::NotImplemented},
    {Ctl('_'), &zuViCI::NotImplemented},  {0, nullptr},
};

// Command mode. Keys not in the table answer "Invalid Command.".
const zuViCI::ViBinding zuViCI::commandTable[] = {
    // Movement
    {'h', &zuViCI::Left},
    {' ', &zuViCI::Right},
    {'l', &zuViCI::Right},
    {'j', &zuViCI::Down},
    {Ctl('N'), &zuViCI::Down},
    {'\n', &zuViCI::Down},
    {'k', &zuViCI::Up},
    {Ctl('P'), &zuViCI::Up},
    {zuKeyLeft, &zuViCI::ArrowLeft},
    {zuKeyRight, &zuViCI::ArrowRight},
    {zuKeyUp, &zuViCI::ArrowUp},
    {zuKeyDown, &zuViCI::ArrowDown},
    {'b', &zuViCI::WordBack},
    {'B', &zuViCI::WordBack},
    {'w', &zuViCI::WordForward},
    {'W', &zuViCI::WordForward},
    {'0', &zuViCI::LineStart},
    {'$', &zuViCI::LineEnd},
    {zuKeyHome, &zuViCI::HomeKey},
    {zuKeyEnd, &zuViCI::EndKey},
    {zuKeyEnter, &zuViCI::NextLineStart},
    {'G', &zuViCI::GoLine},
    {Ctl('D'), &zuViCI::HalfDown},
    {Ctl('U'), &zuViCI::HalfUp},
    {Ctl('F'), &zuViCI::PageForward},
    {Ctl('B'), &zuViCI::PageBack},
    {zuKeyPageDown, &zuViCI::PageDownKey},
    {zuKeyPageUp, &zuViCI::PageUpKey},
    // Searching
    {'%', &zuViCI::Match},
    {'/', &zuViCI::SearchForwardKey},
    {'?', &zuViCI::SearchBackwardKey},
    {'n', &zuViCI::Next},
    {'N', &zuViCI::Previous},
    // Insertion
    {'i', &zuViCI::Insert},
    {zuKeyInsert, &zuViCI::Insert},
    {'a', &zuViCI::Append},
    {'A', &zuViCI::AppendAtEnd},
    {'o', &zuViCI::OpenBelow},
    {'O', &zuViCI::OpenAbove},
    {'R', &zuViCI::ToggleOvertype},
    // Deleting and changing
    {'C', &zuViCI::ChangeToEnd},
    {'D', &zuViCI::DeleteToEnd},
    {'S', &zuViCI::SubstituteLines},
    {'s', &zuViCI::Substitute},
    {'x', &zuViCI::DeleteNext},
    {'X', &zuViCI::DeletePrevious},
    {zuKeyBackspace, &zuViCI::DeletePrevious},
    {zuKeyDelete, &zuViCI::DeleteKey},
    {'J', &zuViCI::Join},
    {'~', &zuViCI::ToggleCase},
    {'u', &zuViCI::UndoKey},
    {'U', &zuViCI::UndoKey},
    // The yank buffer and the clipboard
    {'Y', &zuViCI::YankLinesKey},
    {'p', &zuViCI::PutBelow},
    {'P', &zuViCI::PutAbove},
    {Ctl('C'), &zuViCI::Copy},
    {Ctl('V'), &zuViCI::Paste},
    {Ctl('X'), &zuViCI::Cut},
    {Ctl('L'), &zuViCI::RepaintKey},
    // Commands of two keys
    {'"', &zuViCI::Pending},
    {'@', &zuViCI::Pending},
    {'c', &zuViCI::Pending},
    {'d', &zuViCI::Pending},
    {'m', &zuViCI::Pending},
    {'q', &zuViCI::Pending},
    {'y', &zuViCI::Pending},
    {'Z', &zuViCI::Pending},
    // Keys of Vi that this set does not offer
    {':', &zuViCI::ExMode},
    {'Q', &zuViCI::ExMode},
    {Ctl('@'), &zuViCI::InvalidCommand},
    {Ctl('K'), &zuViCI::InvalidCommand},
    {Ctl('Q'), &zuViCI::InvalidCommand},
    {Ctl('S'), &zuViCI::InvalidCommand},
    {zuKeyEsc, &zuViCI::InvalidCommand},
    {Ctl('\\'), &zuViCI::InvalidCommand},
    {Ctl('_'), &zuViCI::InvalidCommand},
    {'\\', &zuViCI::InvalidCommand},
    {Ctl('A'), &zuViCI::NotImplemented},
    {Ctl('E'), &zuViCI::NotImplemented},
    {Ctl('G'), &zuViCI::NotImplemented},
    {zuKeyTab, &zuViCI::NotImplemented},
    {Ctl('O'), &zuViCI::NotImplemented},
    {Ctl('R'), &zuViCI::NotImplemented},
    {Ctl('T'), &zuViCI::NotImplemented},
    {Ctl('Y'), &zuViCI::NotImplemented},
    {Ctl('Z'), &zuViCI::NotImplemented},
    {Ctl(']'), &zuViCI::NotImplemented},
    {Ctl('^'), &zuViCI::NotImplemented},
    {'#', &zuViCI::NotImplemented},
    {'&', &zuViCI::NotImplemented},
    {'(', &zuViCI::NotImplemented},
    {')', &zuViCI::NotImplemented},
    {'*', &zuViCI::NotImplemented},
    {'+', &zuViCI::NotImplemented},
    {',', &zuViCI::NotImplemented},
    {'-', &zuViCI::NotImplemented},
    {'.', &zuViCI::NotImplemented},
    {';', &zuViCI::NotImplemented},
    {'E', &zuViCI::NotImplemented},
    {'H', &zuViCI::NotImplemented},
    {'I', &zuViCI::NotImplemented},
    {'K', &zuViCI::NotImplemented},
    {'L', &zuViCI::NotImplemented},
    {'M', &zuViCI::NotImplemented},
    {'V', &zuViCI::NotImplemented},
    {'^', &zuViCI::NotImplemented},
    {'_', &zuViCI::NotImplemented},
    {'e', &zuViCI::NotImplemented},
    {'v', &zuViCI::NotImplemented},
    {'{', &zuViCI::NotImplemented},
    {'|', &zuViCI::NotImplemented},
    {'}', &zuViCI::NotImplemented},
    {Ctl('W'), &zuViCI::NotImplementedKeepCount},
    {'!', &zuViCI::NotImplementedKeepCount},
    {'\'', &zuViCI::NotImplementedKeepCount},
    {'<', &zuViCI::NotImplementedKeepCount},
    {'>', &zuViCI::NotImplementedKeepCount},
    {'F', &zuViCI::NotImplementedKeepCount},
    {'T', &zuViCI::NotImplementedKeepCount},
    {'[', &zuViCI::NotImplementedKeepCount},
    {']', &zuViCI::NotImplementedKeepCount},
    {'`', &zuViCI::NotImplementedKeepCount},
    {'f', &zuViCI::NotImplementedKeepCount},
    {'g', &zuViCI::NotImplementedKeepCount},
    {'r', &zuViCI::NotImplementedKeepCount},
    {'t', &zuViCI::NotImplementedKeepCount},
    {'z', &zuViCI::NotImplementedKeepCount},
    {0, nullptr},
};
