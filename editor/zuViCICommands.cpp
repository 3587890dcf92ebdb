// The actions of the Vi command set's command mode.
#include <algorithm>

#include "editor/zuViCI.h"
#include "zu/textedit/zuTextEditor.h"

// ---- Movement

int zuViCI::Left(const ViKey& k) {
    return editor->MoveChars(-k.n, 1);
}

int zuViCI::Right(const ViKey& k) {
    return editor->MoveChars(k.n, 1);
}

int zuViCI::Down(const ViKey& k) {
    return editor->MoveLines(k.n, 1);
}

int zuViCI::Up(const ViKey& k) {
    return editor->MoveLines(-k.n, 1);
}

int zuViCI::ArrowLeft(const ViKey& k) {
    if (k.shift & zuShift) return SelectByKey(k.n, k.key, k.shift);
    if (k.shift & zuControl) return editor->MoveWords(-k.n);
    return editor->MoveChars(-k.n, 1);
}

int zuViCI::ArrowRight(const ViKey& k) {
    if (k.shift & zuShift) return SelectByKey(k.n, k.key, k.shift);
    if (k.shift & zuControl) return editor->MoveWords(k.n);
    return editor->MoveChars(k.n, 1);
}

int zuViCI::ArrowUp(const ViKey& k) {
    if (k.shift & zuShift) return SelectByKey(k.n, k.key, k.shift);
    return editor->MoveLines(-k.n, 1);
}

int zuViCI::ArrowDown(const ViKey& k) {
    if (k.shift & zuShift) return SelectByKey(k.n, k.key, k.shift);
    return editor->MoveLines(k.n, 1);
}

int zuViCI::WordBack(const ViKey& k) {
    return editor->MoveWords(-k.n);
}

int zuViCI::WordForward(const ViKey& k) {
    return editor->MoveWords(k.n);
}

int zuViCI::LineStart(const ViKey&) {
    editor->MoveToLineStart();
    return 1;
}

int zuViCI::LineEnd(const ViKey& k) {
    if (k.n > 1) editor->MoveLines(k.n, 1);
    editor->MoveToLineEnd(1);
    return 1;
}

int zuViCI::HomeKey(const ViKey& k) {
    if (k.shift & zuShift) return SelectByKey(k.n, k.key, k.shift);
    if (k.shift & zuControl) return editor->GoToLine(1);
    return LineStart(k);
}

int zuViCI::EndKey(const ViKey& k) {
    if (k.shift & zuShift) return SelectByKey(k.n, k.key, k.shift);
    if (k.shift & zuControl) {
        editor->MoveToFileEnd();
        return 1;
    }
    return LineEnd(k);
}

int zuViCI::NextLineStart(const ViKey& k) {
    return editor->MoveLinesToStart(k.n, 1, 1);
}

// A typed count names the line, 1 included; G alone goes to the end of the text.
int zuViCI::GoLine(const ViKey& k) {
    if (k.typed) return editor->GoToLine(k.n);
    editor->MoveToFileEnd();
    return 1;
}

int zuViCI::Screens(int n) {
    return WithinText(PageLines(n));
}

int zuViCI::HalfScreen() {
    return editor->VisibleRows() / 2;
}

int zuViCI::HalfDown(const ViKey& k) {
    if (k.n != 1) return editor->MoveLines(k.n, 1);
    int rest = editor->lineCount - editor->CurLine() + 1;
    return editor->MoveLines(std::min(HalfScreen(), rest), 1);
}

int zuViCI::HalfUp(const ViKey& k) {
    return editor->MoveLines(k.n == 1 ? -HalfScreen() : -k.n, 1);
}

int zuViCI::PageForward(const ViKey& k) {
    int rest = editor->lineCount - editor->CurLine() + 1;
    return editor->MoveLines(std::min(Screens(k.n), rest), 1);
}

int zuViCI::PageBack(const ViKey& k) {
    return editor->MoveLines(-Screens(k.n), 1);
}

int zuViCI::PageDownKey(const ViKey& k) {
    if (!(k.shift & zuControl)) return PageForward(k);
    editor->ScrollView(Screens(k.n));
    return 1;
}

int zuViCI::PageUpKey(const ViKey& k) {
    if (!(k.shift & zuControl)) return PageBack(k);
    editor->ScrollView(-Screens(k.n));
    return 1;
}

// ---- Searching

int zuViCI::Match(const ViKey& k) {
    if (k.n > 1) return Error("Command not implemented.");
    return editor->MatchParen(1);
}

int zuViCI::SearchForwardKey(const ViKey&) {
    return BeginPattern(1);
}

int zuViCI::SearchBackwardKey(const ViKey&) {
    return BeginPattern(0);
}

int zuViCI::BeginPattern(int forward) {
    viState = viPattern;
    searchForward = forward;
    editor->ReportMode(editor->state.insertMode, " Find Pat ");
    StartPattern();
    return 1;
}

int zuViCI::Next(const ViKey&) {
    return editor->FindNext(0, searchForward, 0);
}

int zuViCI::Previous(const ViKey&) {
    return editor->FindNext(0, !searchForward, 0);
}

// ---- Insertion

int zuViCI::Insert(const ViKey&) {
    EnterInsert();
    return 1;
}

// Typing goes after the character under the cursor; at the end of a line, or on an empty one,
// it goes where the cursor is, never onto the next line.
int zuViCI::Append(const ViKey&) {
    int line = editor->CurLine();
    if (editor->LastLine() > 0 && editor->CursorOffset() < editor->LineLength(line))
        editor->MoveChars(1, 1);
    EnterInsert();
    return 1;
}

int zuViCI::AppendAtEnd(const ViKey&) {
    editor->MoveToLineEnd(1);
    EnterInsert();
    return 1;
}

// In an empty text the first key typed makes the first line, so o and O only start typing.
int zuViCI::OpenBelow(const ViKey& k) {
    int result = editor->LastLine() == 0 ? 1 : OpenLineBelow(k.n);
    if (result) EnterInsert();
    return result;
}

int zuViCI::OpenAbove(const ViKey& k) {
    int result = editor->LastLine() == 0 ? 1 : OpenLineAbove(k.n);
    if (result) EnterInsert();
    return result;
}

// The new lines go after the end of the current line, so the last line opens like any other.
int zuViCI::OpenLineBelow(int n) {
    editor->MoveToLineEnd(1);
    if (!editor->OpenLines(n)) return 0;
    editor->MoveLinesToStart(1, 1, 1);
    return 1;
}

// The new lines go before the start of the current line, which stays whole below them.
int zuViCI::OpenLineAbove(int n) {
    editor->MoveToLineStart();
    return editor->OpenLines(n);
}

int zuViCI::OpenInPlace(bool deletedLast) {
    int result = 1;
    if (editor->LastLine() > 0) result = deletedLast ? OpenLineBelow(1) : OpenLineAbove(1);
    if (result) EnterInsert();
    return result;
}

int zuViCI::ToggleOvertype(const ViKey&) {
    editor->state.insertMode = !editor->state.insertMode;
    return 1;
}

// ---- Deleting and changing

int zuViCI::ChangeToEnd(const ViKey&) {
    int result = editor->DeleteToLineEnd(1);
    EnterInsert();
    return result;
}

// The rest of the line goes, and with a count the lines after it; the cursor stays on the
// line it was on, also when the deleted lines were the last ones.
int zuViCI::DeleteToEnd(const ViKey& k) {
    int line = editor->CurLine();
    int result = editor->DeleteToLineEnd(1);
    if (result && k.n > 1 && editor->MoveLinesToStart(1, 1, 1)) {
        editor->DeleteLines(k.n - 1, 1);
        editor->MoveLinesToStart(line - editor->CurLine(), 1, 1);
    }
    editor->MoveToLineEnd(1);
    return result;
}

int zuViCI::SubstituteLines(const ViKey& k) {
    bool deletedLast = editor->CurLine() + k.n - 1 >= editor->LastLine();
    if (!editor->DeleteLines(k.n, 1)) return 0;
    return OpenInPlace(deletedLast);
}

int zuViCI::Substitute(const ViKey& k) {
    int result = DeleteInLine(k.n, 1);
    if (result) EnterInsert();
    return result;
}

int zuViCI::DeleteNext(const ViKey& k) {
    return DeleteInLine(k.n, 0);
}

int zuViCI::DeletePrevious(const ViKey& k) {
    return DeleteInLine(-k.n, 0);
}

int zuViCI::DeleteKey(const ViKey& k) {
    if (k.shift & (zuShift | zuControl)) return editor->DeleteLines(k.n, 1);
    return DeleteInLine(k.n, 1);
}

// Characters deleted from command mode come from the current line only: a count past its end
// stops there and the line break stays.
int zuViCI::DeleteInLine(int n, int selectionFirst) {
    if (selectionFirst && editor->HasSelection()) return editor->DeleteChars(n, 1, 1);
    int line = editor->CurLine();
    int pos = editor->CursorOffset();
    int before = editor->CharCount(line, 0, pos);
    int rest = editor->CharCount(line, pos, editor->LineLength(line));
    int take = n > 0 ? std::min(n, rest) : -std::min(-n, before);
    if (take == 0) return editor->state.readOnly ? 0 : 1;
    return editor->DeleteChars(take, 1, selectionFirst);
}

int zuViCI::Join(const ViKey&) {
    editor->MoveToLineEnd(1);
    return editor->DeleteChars(1, 1, 1);
}

int zuViCI::ToggleCase(const ViKey& k) {
    return editor->FoldCase(k.n);
}

int zuViCI::UndoKey(const ViKey&) {
    return editor->Undo();
}

// ---- The yank buffer and the clipboard

// After the save the cursor goes back to the line it started on. The move keeps the undo
// record, so that a yank between a deletion and its undo costs nothing.
int zuViCI::YankLinesKey(const ViKey& k) {
    int result = SaveLines(k.n, 0);
    editor->MoveLinesToStart(editor->prevLine - editor->CurLine(), 1, 1);
    return result;
}

int zuViCI::PutBelow(const ViKey&) {
    return PutLines(std::min(editor->CurLine() + 1, editor->LastLine() + 1));
}

int zuViCI::PutAbove(const ViKey&) {
    return PutLines(std::min(editor->CurLine(), editor->LastLine() + 1));
}

int zuViCI::Copy(const ViKey&) {
    return editor->CopySelection();
}

int zuViCI::Paste(const ViKey&) {
    return editor->PasteClipboard();
}

int zuViCI::Cut(const ViKey&) {
    return editor->CutSelection();
}

int zuViCI::RepaintKey(const ViKey&) {
    editor->Repaint();
    return 1;
}
