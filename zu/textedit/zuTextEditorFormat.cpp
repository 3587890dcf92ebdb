// Auto-indent, the filling of text paragraphs to the right margin, and the re-indenter of C,
// C++ and Java code.
//
// Sections: the text tests both operations share; auto-indent; paragraph filling; the code
// beautifier; the view after a run of line edits.
//
// Filling and re-indenting change lines through the store primitives and move the cursor
// directly, then redraw the view once: over a whole large text every line costs one rebuild
// and nothing is drawn or reported per line. Both always insert, whatever the insert mode.
#include <algorithm>
#include <string>
#include <string_view>

#include "zu/textedit/zuTextEditor.h"

namespace {

// ---- Text tests

bool IsBlank(int c) {
    return c == ' ' || c == '\t';
}

// Lines that begin with one of these tags, in any case, stand apart from the paragraph around
// them: the fill never joins them and never joins another line to them.
constexpr std::string_view breakTags[] = {
    "<a ",     "<applet", "<area",  "<base", "<block", "<body", "<br",    "<center", "<cite",
    "<code",   "<col",    "<dd",    "<dir",  "<div",   "<dl",   "<dt",    "<form",   "<frame",
    "<h1",     "<h2",     "<h3",    "<h4",   "<h5",    "<h6",   "<head",  "<hr",     "<html",
    "<iframe", "<img",    "<input", "<li",   "<map",   "<menu", "<meta",  "<no",     "<obj",
    "<ol",     "<opt",    "<p>",    "<p ",   "<pre",   "<samp", "<table", "<tbody",  "<td",
    "<th",     "<title",  "<tr",    "<ul",
};

bool StartsWithBreakTag(const char* text, int len) {
    char lowered[18];
    int n = std::min(len, static_cast<int>(sizeof lowered));
    for (int i = 0; i < n; ++i) {
        char c = text[i];
        lowered[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    std::string_view head(lowered, static_cast<size_t>(n));
    return std::any_of(std::begin(breakTags), std::end(breakTags),
                       [&](std::string_view tag) { return head.starts_with(tag); });
}

// A line that takes no part in filling: empty, indented, a formatter's dot command, or a tag.
bool IsBreakLine(const char* text, int len) {
    if (len == 0 || IsBlank(text[0]) || text[0] == '.') return true;
    return StartsWithBreakTag(text, len);
}

// Beginnings of statements whose body is indented one level below them. Each is a plain
// prefix test, so "do" also takes "double", as the indenter always has.
constexpr std::string_view statementOpeners[] = {
    "if(",     "if (", "for(", "for (",    "while(",  "while (", "do",       "catch(",
    "catch (", "else", "try",  "typedef ", "struct ", "switch(", "switch (",
};
constexpr std::string_view caseOpeners[] = {"case ", "default:"};

bool StartsWithOpener(std::string_view s, bool withCase) {
    auto starts = [&](std::string_view o) { return s.starts_with(o); };
    if (std::any_of(std::begin(statementOpeners), std::end(statementOpeners), starts)) return true;
    return withCase && std::any_of(std::begin(caseOpeners), std::end(caseOpeners), starts);
}

std::string_view SkipBlanks(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return s.substr(i);
}

// Whether a statement line opens a block: a '{' before any comment that is not the character
// literal '{'.
bool OpensBlock(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '/' && i + 1 < s.size() && (s[i + 1] == '/' || s[i + 1] == '*')) return false;
        if (s[i] == '{' && (i + 1 == s.size() || s[i + 1] != '\'')) return true;
    }
    return false;
}

// The columns of indentation for a line whose text (without its indentation) is `cur`, relative
// to the `cols` blanks that follow the Tabs of its reference line; `r` is the reference line's
// text and `r2` the code line before it, both without their indentation.
int IndentColumns(int cols, std::string_view r, std::string_view cur, std::string_view r2,
                  int brace) {
    bool plain = false;
    int n;
    if (StartsWithOpener(r, true)) {
        n = cur.starts_with('{') ? cols + brace : cols + 4;
    } else if (r.starts_with('{')) {
        n = cols - brace + 4;
    } else if (r.starts_with('}')) {
        n = r.size() > 1 && r.substr(2).starts_with("else") ? cols + 4 : cols - brace;
    } else {
        n = cols;
        plain = true;
    }

    if (cur.starts_with("else")) {
        if (!r.starts_with('}')) n -= 4;
    } else if (cur.starts_with("case") || cur.starts_with("default:")) {
        if (!r.starts_with('{')) n -= 4;
    } else if (plain && StartsWithOpener(r2, false) && !OpensBlock(r2)) {
        // The line after a one-statement body goes back to the level of its opener.
        n -= 4;
    }
    if (cur.starts_with('}')) n += brace - 4;
    return n;
}

// Indentation of Tabs of 8 columns, whatever the tab spacing, and blanks. A level that would go
// left of the margin stops at the margin.
std::string IndentText(int tabs, int cols) {
    int total = std::max(0, tabs * 8 + cols);
    return std::string(static_cast<size_t>(total / 8), '\t') +
           std::string(static_cast<size_t>(total % 8), ' ');
}

// A line the beautifier takes its indentation from: not empty and not a preprocessor line.
// Line 1 never serves.
bool IsReference(const char* text, int len, int n) {
    return n >= 2 && len > 0 && text[0] != '#';
}

// The part of a reference line the beautifier reads.
std::string_view ReferenceWindow(const char* text, int len) {
    constexpr int referenceChars = 98;
    return std::string_view(text, static_cast<size_t>(std::min(len, referenceChars)));
}

// Counts the indentation of a reference line: Tabs, and the blanks after the last of them.
// False when the line is not indented enough to be the body of anything.
bool CountIndent(std::string_view ref, int& tabs, int& cols) {
    constexpr size_t indentChars = 38;
    if (ref.empty() || !IsBlank(ref[0])) return false;
    for (size_t i = 0; i < std::min(ref.size(), indentChars) && IsBlank(ref[i]); ++i) {
        if (ref[i] == '\t') {
            ++tabs;
            cols = 0;
        } else {
            ++cols;
        }
    }
    return tabs > 0 || cols > 2;
}

} // namespace

// ---- Auto-indent

int zuTextEditor::CopyIndent() {
    if (!state.autoIndent) return 1;
    if (state.readOnly) return 0;
    ToCursor();
    if (settings.deleteSelectionOnType) DeleteSelection(1);
    if (Empty() || curLine < 2) return 1;
    const char* above = store.Line(curLine - 1);
    int aboveLen = store.Length(curLine - 1);
    int n = 0;
    while (n < aboveLen && IsBlank(above[n]))
        ++n;
    if (n == 0) return 1;
    std::string indent(above, static_cast<size_t>(n));
    DiscardUndo();
    verticalMove = false;
    // The whole indentation goes in at once or not at all, so that a line near the length
    // limit is refused whole instead of getting part of it.
    if (!InsertTextAtCursor(indent.data(), n)) return 0;
    DrawLine(curRow, curLine);
    PlaceCursor();
    Report();
    return 1;
}

// ---- Paragraph filling

int zuTextEditor::FormatText(int count) {
    if (state.readOnly || Empty() || settings.wrapLimit < 1) return 0;
    ToCursor();
    DiscardUndo();
    ClearSelection();
    verticalMove = false;
    // No word fits a margin of one column.
    if (settings.wrapLimit == 1) return 1;
    int startLine = curLine;
    int was = state.painting;
    if (count > 1) state.painting = 0;
    int result = 1;
    for (int k = 0; k < count; ++k) {
        FormatStep step = FillLine();
        if (step == FormatStep::next) continue;
        if (step == FormatStep::fail) result = 0;
        break;
    }
    state.painting = was;
    FinishLineEdits(startLine);
    return result;
}

// Fills the current line: joins the lines after it while they fit, or breaks it at the margin.
// The rest of a broken line becomes the next line to fill.
zuTextEditor::FormatStep zuTextEditor::FillLine() {
    curPos = 0;
    // The last line is never filled: it has nothing to take in.
    if (curLine >= LastLine()) return FormatStep::stop;
    if (IsBreakLine(store.Line(curLine), store.Length(curLine))) return ToNextLineStart();
    int col = 1;
    for (;;) {
        const char* text = store.Line(curLine);
        int len = store.Length(curLine);
        if (curPos >= len) {
            bool room = col < settings.wrapLimit && curLine < LastLine();
            if (!room || IsBreakLine(store.Line(curLine + 1), store.Length(curLine + 1)))
                return ToNextLineStart();
            if (!JoinWithBlank()) return FormatStep::fail;
            col = zuTextEditor::NextColumn(col, ' ');
            continue;
        }
        int wordStart = curPos;
        int distance = 0;
        WordRight(distance);
        for (int i = wordStart; i < curPos; ++i)
            col = zuTextEditor::NextColumn(col, text[i]);
        FormatStep step = FillAfterWord(wordStart, col);
        if (step != FormatStep::walk) return step;
    }
}

// Decides what happens after the walk passed the word from wordStart, with the cursor now at
// display column col: go on, keep the line, or break it.
zuTextEditor::FormatStep zuTextEditor::FillAfterWord(int wordStart, int col) {
    int limit = settings.wrapLimit;
    const char* text = store.Line(curLine);
    bool atEnd = curPos >= store.Length(curLine);
    bool blankBefore = IsBlank(text[curPos - 1]);
    if (col <= limit) return FormatStep::walk;
    if (col == limit + 1 && atEnd) return ToNextLineStart();
    // The word before the blank still fits: break at the blank.
    if ((col == limit + 1 || col == limit + 2) && blankBefore) return BreakAtBlank();
    // The word just passed does not fit: it starts the next line.
    if (wordStart >= 1 && IsBlank(text[wordStart - 1])) {
        curPos = wordStart;
        return BreakAtBlank();
    }
    if (wordStart >= 2 && IsBlank(text[wordStart - 2])) {
        curPos = wordStart - 1;
        return BreakAtBlank();
    }
    if (atEnd) return ToNextLineStart();
    if (blankBefore) return BreakAtBlank();
    return BreakBeforeWord();
}

// Replaces the blank or Tab before the cursor with a newline.
zuTextEditor::FormatStep zuTextEditor::BreakAtBlank() {
    int at = curPos - 1;
    int blank = store.Line(curLine)[at];
    int pos = DeleteCharAt(at, curLine);
    if (pos < 0) return FormatStep::fail;
    curPos = pos;
    if (InsertCharAt('\n', &curPos, &curLine)) return FormatStep::next;
    // The break could not be stored: the blank goes back, so that no two words run together.
    InsertCharAt(blank, &curPos, &curLine);
    return FormatStep::fail;
}

// Breaks before the blank-separated word that crosses the margin: back word by word to a blank
// and a newline there, the blank staying at the end of the upper line. A word that starts the
// line and is longer than the margin cannot be broken; the line stays as it is.
zuTextEditor::FormatStep zuTextEditor::BreakBeforeWord() {
    const char* text = store.Line(curLine);
    int distance = 0;
    WordLeft(distance);
    while (curPos > 0 && !IsBlank(text[curPos - 1]))
        WordLeft(distance);
    if (curPos == 0) return FormatStep::fail;
    return InsertCharAt('\n', &curPos, &curLine) ? FormatStep::next : FormatStep::fail;
}

// Replaces the newline at the cursor with a blank. A joined line that would not have room for
// the blank is not joined at all, so that the last word of this line and the first of the next
// are never glued together.
bool zuTextEditor::JoinWithBlank() {
    int len = store.Length(curLine);
    if (len + 1 + store.Length(curLine + 1) > maxLine) return false;
    int pos = DeleteCharAt(curPos, curLine);
    if (pos < 0) return false;
    curPos = pos;
    if (InsertCharAt(' ', &curPos, &curLine)) return true;
    if (InsertCharAt('\n', &curPos, &curLine)) {
        --curLine;
        curPos = len;
    }
    return false;
}

// Moves to the start of the next line. On the last line the cursor goes to its end, as a move
// to the next line start does, and the run ends there: no count can keep it turning in place.
zuTextEditor::FormatStep zuTextEditor::ToNextLineStart() {
    if (curLine >= LastLine()) {
        curPos = store.Length(curLine);
        return FormatStep::stop;
    }
    ++curLine;
    curPos = 0;
    return FormatStep::next;
}

// ---- The code beautifier

int zuTextEditor::BeautifyLines(int count) {
    if (state.readOnly || Empty() || curLine >= LastLine()) return 0;
    ToCursor();
    verticalMove = false;
    int startLine = curLine;
    int was = state.painting;
    if (count > 1) state.painting = 0;
    int result = 1;
    BeautifyRefs refs;
    for (int k = 0; k < count; ++k) {
        FormatStep step = BeautifyLine(refs);
        if (step == FormatStep::next) continue;
        if (step == FormatStep::fail) result = 0;
        break;
    }
    state.painting = was;
    FinishLineEdits(startLine);
    return result;
}

// Re-indents the current line from the code line above it. Stops at a line that starts in
// column 1, or when the code above is not indented enough to be a body.
zuTextEditor::FormatStep zuTextEditor::BeautifyLine(BeautifyRefs& refs) {
    FindReferences(refs);
    if (!refs.ref) return ToNextLineStart();
    std::string_view ref = ReferenceWindow(store.Line(refs.ref), store.Length(refs.ref));
    int tabs = 0, cols = 0;
    if (!CountIndent(ref, tabs, cols)) {
        ToNextLineStart();
        return FormatStep::stop;
    }
    curPos = 0;
    if (curLine >= LastLine()) return FormatStep::stop;
    std::string_view old(store.Line(curLine), static_cast<size_t>(store.Length(curLine)));
    if (old.empty() || !IsBlank(old[0])) {
        ToNextLineStart();
        return FormatStep::stop;
    }
    std::string_view body = SkipBlanks(old);
    std::string line;
    if (!body.empty()) {
        std::string_view ref2;
        if (refs.ref2)
            ref2 = SkipBlanks(ReferenceWindow(store.Line(refs.ref2), store.Length(refs.ref2)));
        line = IndentText(tabs,
                          IndentColumns(cols, SkipBlanks(ref), body, ref2, settings.braceIndent));
    }
    line.append(body);
    if (line != old) {
        // A line that has no room for its new indentation keeps its old one.
        if (line.size() > static_cast<size_t>(maxLine)) return FormatStep::fail;
        if (!SetLineText(curLine, line.data(), static_cast<int>(line.size())))
            return FormatStep::fail;
    }
    return ToNextLineStart();
}

// Finds the reference lines of the current line. When the line above was the one just done,
// its references give these without searching, so a run over many skipped lines stays linear.
void zuTextEditor::FindReferences(BeautifyRefs& refs) {
    int line = curLine;
    int above = line - 1;
    if (refs.line != 0 && refs.line == above) {
        if (IsReference(store.Line(above), store.Length(above), above)) {
            refs.ref2 = refs.ref;
            refs.ref = above;
        }
    } else {
        refs.ref = ReferenceLine(above);
        refs.ref2 = refs.ref ? ReferenceLine(refs.ref - 1) : 0;
    }
    refs.line = line;
}

// The nearest line at or above `from` that can serve as a reference; 0 when there is none.
int zuTextEditor::ReferenceLine(int from) {
    for (int n = std::min(from, LastLine()); n >= 2; --n)
        if (IsReference(store.Line(n), store.Length(n), n)) return n;
    return 0;
}

// ---- The view after a run of line edits

void zuTextEditor::FinishLineEdits(int startLine) {
    int row = std::clamp(curRow + (curLine - startLine), 1, visibleRowsOrOne());
    // RedrawView draws only while painting is on; it places the cursor and reports in any case.
    RedrawView(row);
    if (!settings.scrollMode) prefRow = curRow;
}
