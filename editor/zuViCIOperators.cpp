// The Vi command set's two-key commands: operators with motions, yanks, registers, marks, ZZ.
#include "editor/zuViCI.h"

#include "zu/textedit/zuTextEditor.h"

namespace {

bool IsRegisterLetter(unsigned key) {
    return key >= 'a' && key <= 'z';
}

constexpr unsigned ctlN = 14, ctlP = 16;

} // namespace

// A pending state lasts for one key: the interpreter is back in command mode before the
// second key acts, so that an error leaves it there and a command may choose another mode.
int zuViCI::HandlePending(unsigned key, int shift) {
    int state = viState;
    ViKey k{key, shift, opCount, false};
    viState = viCommand;
    switch (state) {
    case viQuote:
        return QuoteKey(k);
    case viAt:
        return AtKey(k);
    case viMark:
        return MarkKey(k);
    case viQ:
        return QKey(k);
    case viZ:
        return ZKey(k);
    case viYank:
        return YankPending(k);
    case viChange:
    case viDelete:
        operatorKey = state == viChange ? 'c' : 'd';
        return OperatorPending(k);
    default:
        return NotImplemented(k);
    }
}

// ---- Registers, marks, ZZ

int zuViCI::QuoteKey(const ViKey& k) {
    if (!IsRegisterLetter(k.key)) return Error("Valid range is <a-z>!");
    qreg = static_cast<int>(k.key);
    return 1;
}

int zuViCI::AtKey(const ViKey& k) {
    if (k.key != '@') {
        if (!IsRegisterLetter(k.key)) return Error("@ must be followed by <a-z> or @.");
        qreg = static_cast<int>(k.key);
    }
    return ExecuteQRegister(qreg, k.n);
}

int zuViCI::MarkKey(const ViKey& k) {
    if (!IsRegisterLetter(k.key)) return Error("Location must be <a-z>.");
    return editor->EditCommand(10025, static_cast<int>(k.key));
}

int zuViCI::QKey(const ViKey& k) {
    if (!IsRegisterLetter(k.key)) return Error("q must be followed by <a-z>");
    viState = viRecording;
    qreg = static_cast<int>(k.key);
    count = 1;
    StartRecording();
    editor->ReportMode(editor->state.insertMode, " Recording");
    return 1;
}

// The window may close, and delete this interpreter with its editor, before the command
// returns: nothing of the interpreter is touched after it.
int zuViCI::ZKey(const ViKey& k) {
    if (k.key != 'Z') return NotImplemented(k);
    return WindowCommand(cmdSaveClose) > 0 ? 1 : 0;
}

// ---- y

const zuViCI::ViBinding zuViCI::yankTable[] = {
    {'y', &zuViCI::YankLinesKey},
    {'<', &zuViCI::YankRead},
    {'>', &zuViCI::YankWrite},
    {0, nullptr},
};

int zuViCI::YankPending(const ViKey& k) {
    opCount = 1;
    return Run(yankTable, k, &zuViCI::NotImplemented);
}

int zuViCI::YankRead(const ViKey&) {
    return BufferFile(readFile);
}

int zuViCI::YankWrite(const ViKey&) {
    return BufferFile(writeFile);
}

// ---- c and d

// The motions after c or d; the operator's own letter again (cc, dd) works on whole lines.
const zuViCI::ViBinding zuViCI::operatorTable[] = {
    {'h', &zuViCI::OpCharsBack},    {zuKeyBackspace, &zuViCI::OpCharsBack},
    {'l', &zuViCI::OpCharsForward}, {' ', &zuViCI::OpCharsForward},
    {'$', &zuViCI::OpToLineEnd},    {'0', &zuViCI::OpToLineStart},
    {'j', &zuViCI::OpLines},        {ctlN, &zuViCI::OpLines},
    {'\n', &zuViCI::OpLines},       {'k', &zuViCI::OpLines},
    {ctlP, &zuViCI::OpLines},       {'w', &zuViCI::OpWordForward},
    {'W', &zuViCI::OpWordForward},  {'b', &zuViCI::OpWordBack},
    {'B', &zuViCI::OpWordBack},     {0, nullptr},
};

int zuViCI::OperatorPending(const ViKey& k) {
    opCount = 1;
    if (k.key == static_cast<unsigned>(operatorKey)) return OpLines(k);
    return Run(operatorTable, k, &zuViCI::NotImplemented);
}

int zuViCI::EndOperator(int result) {
    if (operatorKey == 'c' && result) EnterInsert();
    return result;
}

// cc, dd and the line motions save the lines and delete them; after c the new line to type
// on takes their place, also when they were the last lines of the text.
int zuViCI::OpLines(const ViKey& k) {
    if (!SaveLines(k.n, 0)) return 0;
    bool deletedLast = lastLineSaved != 0;
    if (!KillSaved()) return 0;
    if (operatorKey == 'c') return OpenInPlace(deletedLast);
    return 1;
}

int zuViCI::OpCharsBack(const ViKey& k) {
    return EndOperator(DeleteInLine(-k.n, 1));
}

int zuViCI::OpCharsForward(const ViKey& k) {
    return EndOperator(DeleteInLine(k.n, 1));
}

int zuViCI::OpToLineEnd(const ViKey&) {
    return EndOperator(editor->DeleteToLineEnd(1));
}

int zuViCI::OpToLineStart(const ViKey&) {
    return EndOperator(editor->DeleteToLineStart(1));
}

int zuViCI::OpWordForward(const ViKey& k) {
    return OpWords(k.n);
}

int zuViCI::OpWordBack(const ViKey& k) {
    return OpWords(-k.n);
}

// The characters just moved over go. The lines of an earlier save or put are not what the
// word motion names, so they are forgotten first.
int zuViCI::OpWords(int n) {
    editor->MoveWords(n);
    lastSaveCount = 0;
    return EndOperator(KillSaved());
}
