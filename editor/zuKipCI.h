// The Kip moded command set: command, insert, pattern and recording modes, counts typed as
// digits, the save buffer and its files, kill and change of the last thing, and jump back.
#pragma once
#include <string>
#include <vector>

#include "editor/zuBaseTECmdInterp.h"

class zuKipCI : public zuBaseTECmdInterp {
public:
    // The values of kipMode.
    enum Mode {
        commandMode = 0,
        insertKeys = 1,
        patternEntry = 2,
        recordKeys = 3,
        registerKey = 4
    };
    // Items of the file dialog of y and -y: the prompt, the file name and the filter list.
    enum { filePromptId = 8100, fileNameId = 8101, fileFilterId = 8102 };
    // The mode label of command mode.
    static constexpr const char* commandLabel = "Command   ";
    // The help dialog of this set and its lines (null-terminated).
    static const zuHelpDialog help;
    static const char* const helpLines[];

    zuKipCI(zuTextEditor* editor, zuTextEdParent* window);

    int HandleKey(unsigned key, int shift) override;
    // Kip leaves the cursor after a found text and never lets typing replace the highlight.
    void ActivateSet() override;
    void ShowHelp() override;
    // A click ends insert mode; a recording, a pattern or a register selection goes on.
    void CursorMoved(int line, int col) override;

    // The lines the save buffer holds.
    const std::vector<std::string>& SavedLines() const { return yankLines; }

    int kipMode = commandMode;
    // The key of the last command that succeeded.
    int lastCmd = 0;

private:
    friend struct zuKipCommands;

    // Switches screen updates off for a bulk change and, however the change ends, back to what
    // they were, with one repaint.
    class PaintingPause {
    public:
        PaintingPause(zuTextEditor& ed, bool pause);
        ~PaintingPause();
        PaintingPause(const PaintingPause&) = delete;
        PaintingPause& operator=(const PaintingPause&) = delete;

    private:
        zuTextEditor& ed;
        int was;
        bool pause;
    };

    // What / and = may delete: what the command just before them highlighted, saved, put or
    // moved over, with the state of the text at that moment so that a stale target is refused.
    struct KillTarget {
        enum Kind { none, highlight, lines, word } kind = none;
        int first = 0, last = 0;          // lines: the saved or put lines
        int line = 0, pos = 0, moved = 0; // word: the cursor after the move, characters moved
        int changes = 0, lineCount = 0;   // the text when the target was made
    };
    // The lines that the run of s (or a) commands just before covered, for the kill.
    struct SaveRun {
        int first = 0, last = 0;
        int changes = -1, lineCount = 0;
    };

    int InsertModeKey(unsigned key, int shift);
    int PatternKey(unsigned key);
    int RecordingKey(unsigned rawKey, int shift);
    int RegisterKey(unsigned key);
    int CommandKey(unsigned key, int shift);
    // Digits and '-' typed in command mode: true when the key was part of a count.
    bool TypeCount(unsigned key);
    int RunCommand(unsigned key, int shift, int n);
    void EnterInsertMode();
    void LeaveToCommandMode();

    // Targets for / and =, noted by the commands that make them.
    void NoteHighlight();
    void NoteWordMove();
    void NoteLines(int first, int last);
    bool TextAsWhen(const KillTarget& t) const;

    // The save buffer.
    int SaveLines(int n, int append);
    bool TextAsSaved() const;
    int CopyLines(int first, int n, int& last);
    int KillSaved();
    int KillLines(const KillTarget& t);
    int KillWord(const KillTarget& t);
    int PutLines();
    int InsertSavedLines(int at);
    int BufferFile(int direction);
    bool AskFileName(bool reading, std::string& path);
    int ReadBufferFile(const std::string& path);
    int WriteBufferFile(const std::string& path);

    // A '-' alone stands for -1; the first digit after it replaces that 1.
    bool countDigits = false;
    KillTarget kill;
    // The target the command running now was given (/ and = delete it).
    KillTarget lastThing;
    SaveRun saveRun;
    std::vector<std::string> yankLines;
    int lastLineSaved = 0; // the last save reached the text's last line
    int fileFilter = 0;    // the filter chosen last in the file dialog
};
