// The text editor engine: a table of lines, cursor, highlight and marks, every editing
// operation, the single undo record, find and replace, indentation, and the view of the text
// on the character grid.
//
// The operations are spread over several sources by concern:
//   zuTextEditor.cpp        the line store primitives, loading, construction
//   zuTextEditorEdit.cpp    movement, insertion, deletion, case, the command entry
//   zuTextEditorSelect.cpp  the highlight, the clipboard, the mouse
//   zuTextEditorUndo.cpp    the undo record
//   zuTextEditorFind.cpp    find, replace, bracket matching
//   zuTextEditorFormat.cpp  auto-indent, paragraph filling, the code beautifier
//   zuTextEditorView.cpp    the mapping of the text to the grid, scrolling, the scroll bar
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "zu/app/zuTimer.h"
#include "zu/tables/CommandObject.h"
#include "zu/textedit/zuLineStore.h"
#include "zu/textedit/zuTextCanvasPane.h"
#include "zu/textedit/zuTextEdCmdInterp.h"
#include "zu/textedit/zuTextEdTypes.h"
#include "zu/textedit/zuTextEncoding.h"

class zuTEConfirm;

// The find state, shared by every editor: a search begun in one window repeats in another.
struct zuFindState {
    std::string findPattern; // at most 1999 characters
    std::string replaceText; // at most 1999 characters
    int findCaseSensitive = 0;
    int findForward = 1;
    int findEntireFile = 0;
    int replaceConfirm = 0;
    int replaceAll = 0;
};

class zuTextEditor : public zuTextCanvasPane {
public:
    // No line holds more characters than this, without its newline.
    static constexpr int maxLine = 1999;
    // The most lines one OpenLines makes.
    static constexpr int maxOpenLines = 1000000;
    // Editor command ids reached through EditCommand.
    enum {
        cmdMatchParen = 10000,
        cmdFind = 10011,
        cmdFindNext = 10012,
        cmdHelp = 10013,
        cmdReplace = 10028,
    };

    explicit zuTextEditor(zuTextEdParent* parent = nullptr);
    ~zuTextEditor() override;
    zuTextEditor(const zuTextEditor&) = delete;
    zuTextEditor& operator=(const zuTextEditor&) = delete;

    // ---- Settings shared by every editor
    static const zuTextEdSettings& Settings() { return settings; }
    // Stores the settings, clamping tab spacing (0-32), the wrap limit (0-1998) and the brace
    // indent (0-16) to ranges the engine can work with.
    static void SetSettings(const zuTextEdSettings& s);
    static zuFindState& FindState() { return findState; }

    // ---- The line store (Part of every caller's loading and reading)
    virtual void InitBuffer();
    virtual void ResetBuffer();
    // Appends a line; text longer than a line holds becomes several lines. 0 on failure.
    virtual int AddLine(const char* text);
    // AddLine of len characters that hold no CR, LF or NUL, as a loader that has cut its lines
    // already has them; AddLine comes here once it has measured its text.
    virtual int AddLineChars(const char* text, int len);
    virtual int InsertLine(const char* text, int before, int saveUndo);
    virtual int GetLine(char* buf, int max, int n);
    virtual int GetFirstLine(char* buf, int max);
    virtual int GetNextLine(char* buf, int max);
    virtual int DisplayFromLine(int line, int paint);
    virtual int LastLine() { return store.Count(); }
    virtual const char* LineText(int n);
    virtual int LineLength(int n) { return store.Length(n); }
    virtual int CharAt(const char* p) { return static_cast<signed char>(*p); }
    // Stores one character at offset *pos of line *line; a newline splits the line.
    virtual int InsertCharAt(int ch, int* pos, int* line);
    // Removes the character at offset pos of line; returns the cursor offset afterwards, or -1
    // when refused (a join over the line limit, or an empty text).
    virtual int DeleteCharAt(int pos, int line);
    virtual int DeleteLineRange(int first, int last);
    virtual void AdjustMarks(int line, int delta);
    void ClearChanges() { state.changeCount = 0; }
    void SetCmdInterp(zuTextEdCmdInterp* interp);
    zuTextEdCmdInterp* CmdInterp() { return interp.get(); }
    virtual int EditKeyIn(int key, int shiftState);

    // ---- Hooks for the window
    virtual void ReportPosition(int, int) {}
    virtual void ReportMode(int, const char*) {}
    virtual void StatusMessage(const char*) {}
    virtual void ErrorMessage(const char*) {}

    // ---- Movement
    int MoveChars(int count, int clearSelection);
    int MoveLines(int count, int clearSelection);
    int MoveLinesToStart(int count, int report, int clearSelection);
    void MoveToLineStart();
    void MoveToLineEnd(int clearSelection);
    void MoveToFileEnd();
    int GoToLine(int line);
    int MoveWords(int count);
    void CenterScreen();
    void Repaint();
    void ScrollView(int lines);

    // ---- Insertion and deletion
    int InsertChar(int ch, int saveUndo);
    virtual int TypeChar(int ch, int shiftState);
    int OpenLines(int count);
    int DeleteChars(int count, int saveUndo, int selectionFirst);
    int DeleteToLineStart(int saveUndo);
    int DeleteToLineEnd(int saveUndo);
    int DeleteLines(int count, int saveUndo);
    int FoldCase(int count);

    // ---- Highlight and clipboard
    void ClearSelection();
    int SelectionLength();
    int GetSelectionText(char* buf, int max);
    int CopySelection();
    int CutSelection();
    int PasteClipboard();
    int DeleteSelection(int saveUndo);
    void SelectAtCursor(int kind);
    void ExtendSelection(int lines, int chars);
    void MouseDown(int row, int col, int button) override;
    void MouseMove(int row, int col, int button) override;
    void MouseUp(int row, int col, int button) override;

    // ---- The command entry: runs one operation by number; -1 for an unknown id.
    virtual int EditCommand(int id, int value);

    // ---- Undo
    int Undo();
    const char* UndoLabel() const { return undo.label; }
    bool HasUndo() const { return undo.line != -1; }

    // ---- Find, replace, brackets
    // With entireFile the search starts at the text's first character (forward) or after its
    // last (backward), else at the cursor; FindNext always goes on from the cursor.
    int Find(const char* pattern, int caseSensitive, int forward, int entireFile);
    int FindNext(int caseSensitive, int forward, int entireFile);
    // Replaces matches; 1 when the run stopped on an answer, 0 when the pattern was no longer
    // found or a replacement failed for want of memory, which ends the run. After a Replace
    // All, ReplacedCount() tells how many were replaced.
    int FindReplace(const char* pattern, const char* replacement, int caseSensitive, int forward,
                    int entireFile, int confirm, int all);
    int ReplacedCount() const { return replacedCount; }
    int MatchParen(int count);

    // ---- Indentation and formatting
    int CopyIndent();
    int FormatText(int count);
    int BeautifyLines(int count);

    // ---- The view
    virtual void PaintLine(const char* text, int firstVisible, int hiBegin, int hiEnd, int line);
    void ResizeText(int rows, int cols) override;
    // The vertical scroll bar's thumb or page action, in per cent of the text.
    void VScrollTo(int shownPercent, int positionPercent);
    // The vertical scroll bar's arrows.
    void VScrollStep(int step);
    void MouseWheel(int delta);

    // ---- Reading the position (interpreters, the window, tests)
    int CurLine() const { return curLine; }
    int CursorOffset() const { return curPos; }
    // The display column (1-based) of offset pos in line n.
    int DisplayColumn(int n, int pos);
    // The display column after one character standing at column col.
    static int NextColumn(int col, int ch);
    // Word characters for word moves and selection: letters, digits, '_' and '\\'.
    static bool IsWordChar(int c);
    int CursorColumn() { return DisplayColumn(curLine, curPos); }
    int CursorScreenRow() const { return curRow; }
    int HorizontalOffset() const { return hOffset; }
    int ScrollTop() const { return scrollTop; }
    bool HasSelection() const { return sel.active; }
    // The highlight's ends as (line, offset); an end offset of -1 means through the newline.
    void SelectionRange(int& beginLine, int& beginPos, int& endLine, int& endPos) const;
    // Highlights from (beginLine, beginPos) to (endLine, endPos) without moving the cursor.
    void SetSelection(int beginLine, int beginPos, int endLine, int endPos);
    int TableCapacity() const { return store.Capacity(); }

    // ---- The text's encoding: UTF-8 for a new text; the loader sets what the file holds.
    zuTextEncoding Encoding() const { return encoding; }
    void SetEncoding(zuTextEncoding e) { encoding = e; }
    bool IsUtf8() const { return encoding == zuTextEncoding::utf8; }
    // Character steps in line n by offsets: the next and previous character boundary, the
    // characters between two offsets, and the offset count characters after `from` (not past
    // the newline). In a Windows-1252 text each byte is a character.
    int NextCharPos(int n, int pos) const;
    int PrevCharPos(int n, int pos) const;
    int CharCount(int n, int from, int to) const;
    int CharsForward(int n, int from, int count) const;
    int CharsBack(int n, int from, int count) const;
    // The bytes that stand for a typed character in this text: key codes up to 255 are
    // Windows-1252 characters, codes from zuUnicodeKey up Unicode ones. Empty when the text's
    // encoding has no form for it.
    std::string CharBytes(int ch) const;

    // ---- Public state, as the interpreters and the window use it
    zuTextEdState state;
    int lineCount = 0;        // a cached copy of LastLine
    int marks[26] = {};       // noted line numbers; 0 = never set
    int prevLine = 1;         // the line before the latest jump (Kip and Vi)
    int wordMoveDistance = 0; // signed characters the last MoveWords moved

protected:
    // ---- Internal steps shared by the sources
    zuTextEdParent* Parent() { return parent; }
    void SetSensitive(int id, bool on);
    // Called before every change of the text: the highlight goes (its positions would no
    // longer hold) and an undo record that the running operation did not make is discarded.
    void BeforeChange();
    // Counts lines added (or removed) by an operation that owns the undo record.
    void NoteLines(int delta);
    // Removes n characters of a line from pos on, in place.
    void RemoveChars(int line, int pos, int n);
    // Removes whole lines from the store; marks are the caller's business.
    void EraseLines(int first, int last);
    void RefreshLineCount() { lineCount = store.Count(); }
    bool Empty() { return LastLine() == 0; }
    // Replaces line n's characters; false when memory fails.
    bool SetLineText(int n, const char* text, int len);
    // Inserts len characters of text at the cursor without undo, view or selection work;
    // newlines split lines. False when a line would overflow or memory fails.
    bool InsertTextAtCursor(const char* text, int len);

    // Undo steps: save n lines from curLine into the record, discard it, label it.
    void SaveUndo(int lines);
    void DiscardUndo();
    void AnnounceUndo(const char* label);
    // While an operation that made the record runs, its own changes keep the record.
    struct UndoScope {
        UndoScope(zuTextEditor* e, bool owns = true) : ed(e), on(owns) { ed->undoOwners += on; }
        ~UndoScope() { ed->undoOwners -= on; }
        zuTextEditor* ed;
        int on;
    };

    // View steps.
    int FirstShownLine() const;
    // The byte that stands for a column of a UTF-8 character in a display text.
    static constexpr char utf8StandIn = static_cast<char>(0xBF);
    int PrepareUtf8Line(const char* text, int len, char* out, char32_t* chars, char32_t* marks);
    struct RowUnicode {
        char32_t chars[maxLine + 2];
        char32_t marks[maxLine + 2];
    };
    void ToCursor();                            // brings a scrolled-away view back to the cursor
    void DrawLine(int row, int line);           // row 1-based
    void DrawRowsFrom(int row);                 // rows row..last from the lines shown there
    void RedrawView(int row);                   // whole view with the cursor aimed at row
    void DrawViewFrom(int first);               // whole view with `first` on row 1
    void ShiftView(int oldFirst, int newFirst); // scrolls the rows, drawing the uncovered lines
    void PlaceCursor();                         // horizontal offset and caret
    void FollowCursor(int oldLine);             // keeps the cursor visible after a vertical move
    void UpdateScrollBar();
    void ScrollAwayTo(int top);
    void Report() { ReportPosition(curLine, CursorColumn()); }
    // The on-screen column of the cursor: its display column relative to the offset.
    int ScreenColumn() { return CursorColumn() - hOffset + 1; }
    // Moves the cursor right along its line while its on-screen column is below goal.
    void MoveToScreenColumn(int goal);
    // The column after the UTF-8 character at text[i]; i moves past it.
    static int Utf8Column(int col, const char* text, int len, int& i);
    // Whether the character at text[pos] of a UTF-8 line takes no column (a combining mark).
    static bool ZeroWidthAt(const char* text, int len, int pos);
    // Moves the cursor one character (a line change counts as one); false at a text end.
    bool StepCursor(int dir);
    void MoveCharsQuiet(int n);
    bool AtTextEnd();
    // Puts the cursor on a line's start and redraws around it; the undo record stays.
    void JumpToLine(int line);
    bool WordRight(int& distance);
    bool WordLeft(int& distance);
    int InsertCharBytes(const std::string& bytes);
    bool InsertSequenceAt(const std::string& bytes);
    // abs(count) that cannot overflow.
    static int Magnitude(int count);
    // The line count lines from the cursor, within the text.
    int LineAway(long long count) const;
    int StartText(const std::string& bytes);
    int LinesTouched(int n);
    int RemoveForward(int n);
    static int WordEnd(const char* text, int len, int pos);
    static int ExpressionEnd(const char* text, int len, int pos);
    int visibleRowsOrOne() const { return VisibleRows() < 1 ? 1 : VisibleRows(); }

    zuLineStore store;
    zuTextEncoding encoding = zuTextEncoding::utf8;
    RowUnicode rowUnicode; // what the columns of the line being drawn show
    int curLine = 1;
    int curPos = 0; // offset of the cursor in the current line
    int readLine = 0;
    int rememberedCol = 0;
    bool verticalMove = false;

    struct Selection {
        bool active = false;
        int anchorLine = 0, anchorPos = 0; // the end that stays
        int followLine = 0, followPos = 0; // the end that follows the cursor
    } sel;
    bool inDeleteSelection = false;

    struct UndoRecord {
        std::string text;  // saved lines, each followed by a newline
        int line = -1;     // first saved line; -1 = no record
        int column = 0;    // on-screen column of the cursor when saved
        int saved = 0;     // lines saved
        int lineDelta = 0; // lines gained by the saving operation (negative: lost)
        const char* label = "Undo";
    } undo;
    int undoOwners = 0;
    bool undoShown = false; // the parent was told that Undo is enabled

    int replacedCount = 0;

    // View members.
    int curRow = 1;        // the cursor's screen row, 1-based
    int prefRow = 1;       // the preferred row
    int targetRow = 1;     // the row aimed at when the whole view is redrawn
    int hOffset = 1;       // the first display column shown
    int scrollTop = -1;    // first line shown while scrolled away; -1 follows the cursor
    bool caretOff = false; // the caret is hidden because the cursor is off the grid
    int hiAttr = 2;
    int mouseDownRow = -1, mouseDownCol = -1;
    int mouseMoveRow = -1, mouseMoveCol = -1;
    bool dragging = false; // the left button is down on the text
    // The highlight becomes the primary selection once the user has made it; a large one a
    // moment after the user stops extending it, so that each step does not copy it all.
    void OfferPrimary();
    void OfferPrimarySoon();
    void OfferPendingPrimary();
    std::unique_ptr<zuTimer> primaryDelay;
    // Moves the cursor to the cell as a click does.
    void PlaceAtCell(int row, int col);
    // Inserts the text (clipboard form) at the cursor.
    int PasteText(std::string text);
    // The clipboard's (or the primary selection's) text in this text's encoding; false when
    // there is none or it cannot be held here.
    bool ClipboardTextIn(bool primary, std::string& text);

    // ---- Internals of zuTextEditorFind.cpp
    struct ReplaceRun;
    // The match found last: its line and the offset of its first character.
    int foundLine = 0, foundPos = 0;
    // Matches the last replace run left alone because their line would grow past the limit.
    int replaceSkipped = 0;
    // Set while FindReplace runs: finding the next match keeps the last replacement's record.
    bool replaceRunning = false;
    // Searches from the cursor as FindNext does; `show` highlights the match and follows it
    // with the view, otherwise only the cursor goes to the match's start.
    int SearchFromCursor(int caseSensitive, int forward, bool show);
    // Searches from (line, pos): forward for a match starting there or later, backward for one
    // ending there or earlier.
    int FindFrom(int line, int pos, int caseSensitive, int forward, bool show);
    // Where a search over the whole text starts: before the first character or after the last.
    void TextEdge(int forward, int& line, int& pos);
    void ShowMatch(int fromLine);
    // Whether the highlight is the match found last.
    bool HighlightIsFound() const;
    int ReplaceLoop(ReplaceRun& run);
    bool ReplaceMatch(ReplaceRun& run);
    bool ReplaceAcross(int line, int at, int len, const std::string& text);
    void ShowReplacement(int oldLine, int matchLine, int linesBefore);
    void EndReplaceRun(const ReplaceRun& run);
    // (end of zuTextEditorFind.cpp internals)

    // ---- Internals of zuTextEditorFormat.cpp
    // How a fill or beautify step leaves the run: the walk along the line goes on, the next
    // line follows, the run ends, or it ends with a failure.
    enum class FormatStep { walk, next, stop, fail };
    // The reference lines the beautifier found for `line`: the code line above it and the one
    // above that (0 = none). The next line's references follow from these without a search.
    struct BeautifyRefs {
        int line = 0, ref = 0, ref2 = 0;
    };
    FormatStep FillLine();
    FormatStep FillAfterWord(int wordStart, int col);
    FormatStep BreakAtBlank();
    FormatStep BreakBeforeWord();
    bool JoinWithBlank();
    FormatStep BeautifyLine(BeautifyRefs& refs);
    void FindReferences(BeautifyRefs& refs);
    int ReferenceLine(int from);
    FormatStep ToNextLineStart();
    // Redraws the view after a run of line edits that began with the cursor on startLine.
    void FinishLineEdits(int startLine);
    // (end of zuTextEditorFormat.cpp internals)

private:
    zuTextEdParent* parent;
    std::unique_ptr<zuTextEdCmdInterp> interp;
    std::unique_ptr<zuTEConfirm> confirm;
    int RunFindDialog();
    int RunReplaceDialog();
    int ConfirmReplace();

    static zuTextEdSettings settings;
    static zuFindState findState;
};
