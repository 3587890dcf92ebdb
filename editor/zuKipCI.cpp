// The Kip set's modes and its count entry; the command table is in zuKipCICommands.cpp, the save
// buffer in zuKipCIBuffer.cpp.
//
// Sections: the modes; command mode and the count.
#include "editor/zuKipCI.h"

#include "zu/textedit/zuTextEditor.h"

zuKipCI::zuKipCI(zuTextEditor* ed, zuTextEdParent* win) : zuBaseTECmdInterp(ed, win) {}

void zuKipCI::ActivateSet() {
    zuTextEdSettings s = zuTextEditor::Settings();
    s.findAtStart = 0;
    s.deleteSelectionOnType = 0;
    zuTextEditor::SetSettings(s);
    // The set starts in its command mode; the window's mode field says so.
    editor->ReportMode(editor->state.insertMode, commandLabel);
}

void zuKipCI::ShowHelp() {
    ShowHelpDialog(help);
}

void zuKipCI::CursorMoved(int, int) {
    // Only insert mode ends: keys being recorded, a pattern being typed or a register being
    // named go on after the click, and the recording keeps what it holds.
    if (kipMode == insertKeys || kipMode == commandMode) LeaveToCommandMode();
    // The cursor is somewhere else now: nothing just made is there to kill, and a following s
    // starts a new save instead of adding to the lines saved before the click.
    kill = {};
    lastCmd = 0;
}

// ---- The modes

int zuKipCI::HandleKey(unsigned rawKey, int shift) {
    unsigned key = MainKey(rawKey);
    switch (kipMode) {
    case insertKeys:
        return InsertModeKey(key, shift);
    case patternEntry:
        return PatternKey(key);
    case recordKeys:
        return RecordingKey(rawKey, shift);
    case registerKey:
        return RegisterKey(key);
    default:
        return CommandKey(key, shift);
    }
}

void zuKipCI::EnterInsertMode() {
    kipMode = insertKeys;
    editor->ReportMode(editor->state.insertMode, nullptr);
}

void zuKipCI::LeaveToCommandMode() {
    kipMode = commandMode;
    editor->ReportMode(editor->state.insertMode, commandLabel);
}

int zuKipCI::InsertModeKey(unsigned key, int shift) {
    switch (key) {
    case zuKeyEsc:
        LeaveToCommandMode();
        return 1;
    case zuKeyBackspace:
        return editor->DeleteChars(-count, 1, 1);
    case zuKeyDelete:
        if (shift & (zuShift | zuControl)) return editor->DeleteLines(count, 1);
        return editor->DeleteChars(count, 1, 1);
    case zuKeyInsert:
        // The window's label says insert or overtype; it follows the toggle.
        editor->state.insertMode = editor->state.insertMode ? 0 : 1;
        editor->ReportMode(editor->state.insertMode, nullptr);
        return 1;
    case 22:
        return editor->PasteClipboard();
    default:
        return editor->TypeChar(static_cast<int>(key), shift);
    }
}

int zuKipCI::PatternKey(unsigned key) {
    if (key != zuKeyEsc) {
        EchoPattern(static_cast<int>(key), pattern, patternSize);
        return 1;
    }
    LeaveToCommandMode();
    // The count typed before f gives the direction.
    int found = FindTypedPattern(count >= 0);
    count = 1;
    if (found) NoteHighlight();
    return found;
}

int zuKipCI::RecordingKey(unsigned rawKey, int shift) {
    if (MainKey(rawKey) == 17) {
        LeaveToCommandMode();
        return StoreQRegister(qreg);
    }
    // The key is kept as it came, so that playing it acts exactly as typing it did.
    RecordKey(static_cast<int>(rawKey), static_cast<unsigned>(shift));
    return 1;
}

int zuKipCI::RegisterKey(unsigned key) {
    kipMode = commandMode;
    if (key >= 'a' && key <= 'z') {
        qreg = static_cast<int>(key);
        return 1;
    }
    editor->ErrorMessage("Valid range is <a-z>!");
    return 0;
}

// ---- Command mode and the count

namespace {

// The keys an empty text takes: those that fill it (i, o, g, y, ^Y), ^X and ^T.
bool TakenWhenEmpty(unsigned key) {
    switch (key) {
    case 'i':
    case 'o':
    case 'g':
    case 'y':
    case 24:
    case 20:
    case 25:
        return true;
    default:
        return false;
    }
}

} // namespace

int zuKipCI::CommandKey(unsigned key, int shift) {
    editor->ReportMode(editor->state.insertMode, commandLabel);
    if (TypeCount(key)) return 1;
    int n = count;
    count = 1;
    if (editor->LastLine() == 0 && !TakenWhenEmpty(key)) {
        editor->StatusMessage("Can't, buffer empty. Insert 1st ");
        return 1;
    }
    if (key != 'j' && key != '?' && key != 'n') editor->prevLine = editor->CurLine();
    // What this command may kill is what the command before it left; what it leaves itself
    // starts out as nothing.
    lastThing = kill;
    kill = {};
    int result = RunCommand(key, shift, n);
    if (result != 0) lastCmd = static_cast<int>(key);
    return result;
}

bool zuKipCI::TypeCount(unsigned key) {
    bool digit = key >= '0' && key <= '9';
    int value = static_cast<int>(key) - '0';
    if (countSign == 0) {
        if (key == '-') {
            count = 1;
            countSign = -1;
            countDigits = false;
            return true;
        }
        if (!digit) return false;
        count = value;
        countSign = 1;
        countDigits = true;
        return true;
    }
    if (key == '-') {
        countSign = -1;
        return true;
    }
    if (digit) {
        // Whether digits were typed is kept apart from the value, so that a typed 1 counts like
        // any other digit: -15 is fifteen, not five.
        count = countDigits ? AddDigit(count, value) : value;
        countDigits = true;
        return true;
    }
    count = SaturatingProduct(count, countSign);
    countSign = 0;
    return false;
}
