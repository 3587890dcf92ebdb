// The Vi command set: command, insert and pattern modes, operators, marks and the yank buffer.
//
// The set is spread over several sources by concern:
//   zuViCI.cpp           the key dispatcher, insert and pattern modes, the command table
//   zuViCICommands.cpp   the actions of the command table
//   zuViCIOperators.cpp  the two-key commands: operators with motions, registers, marks, ZZ
//   zuViCIBuffer.cpp     the yank buffer and its files
//   zuViCIHelp.cpp       the help listing and its dialog
#pragma once
#include <string>
#include <vector>

#include "editor/zuBaseTECmdInterp.h"
#include "zu/tables/CommandObject.h"

class zuViCI : public zuBaseTECmdInterp {
public:
    // The values of viState: the three modes, then the states waiting for a second key.
    enum {
        viCommand = 0,
        viInsert = 1,
        viPattern = 2,
        viQuote = 5,
        viAt = 10,
        viRecording = 14,
        viChange = 17,
        viDelete = 18,
        viMark = 21,
        viQ = 22,
        viYank = 25,
        viZ = 27,
    };
    // The command sent to the window by ZZ: save the file and close the window.
    static constexpr int cmdSaveClose = 32122;
    // A typed count stops growing here, so that it never overflows.
    static constexpr int maxCount = 99999999;
    // Ids of the items of the file selection dialog.
    enum { filePromptId = 8100, fileNameId = 8101, fileFilterId = 8102 };

    zuViCI(zuTextEditor* editor, zuTextEdParent* window);
    ~zuViCI() override;
    zuViCI(const zuViCI&) = delete;
    zuViCI& operator=(const zuViCI&) = delete;

    // 1 done, 0 failed (an error was shown or the operation failed).
    int HandleKey(unsigned key, int shift) override;
    // Finds leave the cursor on the match; typing never replaces the highlight.
    void ActivateSet() override;
    void ShowHelp() override;
    // A click ends insert mode and a pending command; a recording or a pattern goes on.
    void CursorMoved(int line, int col) override;

    // The help listing (null-terminated) and the tables of the help and file dialogs.
    static const char* const helpLines[];
    static const CommandObject helpTable[];
    static const zuHelpDialog help;
    static const CommandObject readFileTable[];
    static const CommandObject writeFileTable[];

    // The yank buffer as tests and the window may read it.
    int YankCount() const { return yankCount; }
    int YankLimit() const { return yankLimit; }
    const std::string& YankLine(int i) const { return yankLines[static_cast<size_t>(i)]; }

    int viState = viCommand;
    int opCount = 1;     // the count given to a pending command
    int digitsTyped = 0; // digits of a count are being typed
    int searchForward = 1;
    int lastSaveCount = 0; // lines the last save or put covered; -1 after a kill
    int lastLineSaved = 0; // the last save included the last line of the text

private:
    // One key as the actions of the tables see it: the code (keypad aliases turned into their
    // main keys), the shift state, the count and whether the count was typed.
    struct ViKey {
        unsigned key;
        int shift;
        int n;
        bool typed;
    };
    using Action = int (zuViCI::*)(const ViKey&);
    struct ViBinding {
        unsigned key;
        Action action;
    };
    static const ViBinding commandTable[];
    static const ViBinding insertTable[];
    static const ViBinding operatorTable[];
    static const ViBinding yankTable[];
    // Runs the action that `table` binds to the key, or `otherwise`.
    int Run(const ViBinding* table, const ViKey& k, Action otherwise);

    // ---- zuViCI.cpp: the modes
    int HandleInsert(unsigned key, int shift);
    int HandlePattern(unsigned key, int shift);
    int HandleCommand(unsigned key, int shift);
    int HandlePending(unsigned key, int shift);
    int HandleRecording(unsigned key, int shift);
    bool TakeDigit(unsigned key);
    void EnterInsert();
    void EnterCommand();
    int Error(const char* msg);
    int InvalidCommand(const ViKey&);
    int NotImplemented(const ViKey&);
    int NotImplementedKeepCount(const ViKey&);
    int ExMode(const ViKey&);
    int TypeKey(const ViKey& k);
    int LeaveInsert(const ViKey& k);
    int InsertBackspace(const ViKey& k);
    int InsertDelete(const ViKey& k);
    int InsertToggle(const ViKey& k);

    // ---- zuViCICommands.cpp: the command table's actions
    int Left(const ViKey& k);
    int Right(const ViKey& k);
    int Down(const ViKey& k);
    int Up(const ViKey& k);
    int ArrowLeft(const ViKey& k);
    int ArrowRight(const ViKey& k);
    int ArrowUp(const ViKey& k);
    int ArrowDown(const ViKey& k);
    int WordBack(const ViKey& k);
    int WordForward(const ViKey& k);
    int LineStart(const ViKey& k);
    int LineEnd(const ViKey& k);
    int HomeKey(const ViKey& k);
    int EndKey(const ViKey& k);
    int NextLineStart(const ViKey& k);
    int GoLine(const ViKey& k);
    int HalfDown(const ViKey& k);
    int HalfUp(const ViKey& k);
    int PageForward(const ViKey& k);
    int PageBack(const ViKey& k);
    int PageDownKey(const ViKey& k);
    int PageUpKey(const ViKey& k);
    int Match(const ViKey& k);
    int SearchForwardKey(const ViKey& k);
    int SearchBackwardKey(const ViKey& k);
    int BeginPattern(int forward);
    int Next(const ViKey& k);
    int Previous(const ViKey& k);
    int Insert(const ViKey& k);
    int Append(const ViKey& k);
    int AppendAtEnd(const ViKey& k);
    int OpenBelow(const ViKey& k);
    int OpenAbove(const ViKey& k);
    int ToggleOvertype(const ViKey& k);
    int ChangeToEnd(const ViKey& k);
    int DeleteToEnd(const ViKey& k);
    int SubstituteLines(const ViKey& k);
    int Substitute(const ViKey& k);
    int DeleteNext(const ViKey& k);
    int DeletePrevious(const ViKey& k);
    int DeleteKey(const ViKey& k);
    int Join(const ViKey& k);
    int ToggleCase(const ViKey& k);
    int UndoKey(const ViKey& k);
    int YankLinesKey(const ViKey& k);
    int PutBelow(const ViKey& k);
    int PutAbove(const ViKey& k);
    int Copy(const ViKey& k);
    int Paste(const ViKey& k);
    int Cut(const ViKey& k);
    int RepaintKey(const ViKey& k);
    int Pending(const ViKey& k);

    // Deletes up to n characters after (n > 0) or before (n < 0) the cursor, never past the
    // ends of the line; with selectionFirst a highlight goes instead.
    int DeleteInLine(int n, int selectionFirst);
    // n new empty lines below or above the current one, the cursor at the start of the first.
    int OpenLineBelow(int n);
    int OpenLineAbove(int n);
    // The new line that replaces deleted lines: where they were, also when they were the last.
    int OpenInPlace(bool deletedLast);
    // n screenfuls in lines, held to the text's size; half the visible rows.
    int Screens(int n);
    int HalfScreen();

    // ---- zuViCIOperators.cpp: the pending states
    int QuoteKey(const ViKey& k);
    int AtKey(const ViKey& k);
    int MarkKey(const ViKey& k);
    int QKey(const ViKey& k);
    int ZKey(const ViKey& k);
    int YankPending(const ViKey& k);
    int OperatorPending(const ViKey& k);
    int OpLines(const ViKey& k);
    int OpCharsBack(const ViKey& k);
    int OpCharsForward(const ViKey& k);
    int OpToLineEnd(const ViKey& k);
    int OpToLineStart(const ViKey& k);
    int OpWordForward(const ViKey& k);
    int OpWordBack(const ViKey& k);
    int OpWords(int n);
    int YankRead(const ViKey& k);
    int YankWrite(const ViKey& k);
    // Ends an operator: after c the interpreter types, after d it stays in command mode.
    int EndOperator(int result);

    // ---- zuViCIBuffer.cpp: the yank buffer
    enum { readFile = 0, writeFile = 1 };
    // Copies n lines from the cursor on into the buffer (or after what it holds).
    int SaveLines(int n, int append);
    // Deletes what the last save covered, or the highlight, or the last word move.
    int KillSaved();
    // Inserts the buffer's lines before line `before`; the cursor goes past them.
    int PutLines(int before);
    // Reads a file into the buffer or writes the buffer to a file.
    int BufferFile(int direction);
    int ReadBufferFile(const std::string& path);
    int WriteBufferFile(const std::string& path);
    bool AskFileName(int direction, std::string& path);
    bool AddYankLine(const char* text, int len);
    void ClearYank();

    std::vector<std::string> yankLines;
    int yankCount = 0;
    int yankLimit = 499;
    int operatorKey = 0; // c or d while an operator waits for its motion
    int filterIndex = 0; // the filter last chosen in the file selection dialog
};
