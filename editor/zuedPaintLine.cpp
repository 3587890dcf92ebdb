// Drawing a display line in colour: the language's colours, then the highlight, a breakpoint
// and the debugger's current line over them; the colour scheme the editor draws with; and the
// breakpoints moved with the text.
#include <algorithm>
#include <cstring>

#include "editor/zuedColorize.h"
#include "editor/zuedDebugMarks.h"
#include "editor/zuedTextEditor.h"

zuedDebugMarks& zuedTheDebugMarks() {
    static zuedDebugMarks marks;
    return marks;
}

void zuedTextEditor::AdjustMarks(int line, int delta) {
    zuTextEditor::AdjustMarks(line, delta);
    const zuedDebugMarks& marks = zuedTheDebugMarks();
    if (sourcePath.empty() || !marks.shiftBreakpoints) return;
    marks.shiftBreakpoints(sourcePath, marksNameFirstLine ? line - 1 : line, delta);
}

// A line broken at its start, or an empty line joined to the next, moves the text of the line
// named: its breakpoint goes with the text, as if a line came or went just before it.
int zuedTextEditor::InsertCharAt(int ch, int* pos, int* line) {
    bool lineBreak = ch == '\n' || ch == '\r';
    marksNameFirstLine =
        lineBreak && *pos <= 0 && *line >= 1 && *line <= LastLine() && LineLength(*line) > 0;
    int r = zuTextEditor::InsertCharAt(ch, pos, line);
    marksNameFirstLine = false;
    return r;
}

int zuedTextEditor::DeleteCharAt(int pos, int line) {
    marksNameFirstLine = line >= 1 && line < LastLine() && LineLength(line) == 0;
    int r = zuTextEditor::DeleteCharAt(pos, line);
    marksNameFirstLine = false;
    return r;
}

int zuedTextEditor::InsertLine(const char* text, int before, int saveUndo) {
    marksNameFirstLine = true;
    int r = zuTextEditor::InsertLine(text, before, saveUndo);
    marksNameFirstLine = false;
    return r;
}

int zuedTextEditor::DeleteLineRange(int first, int last) {
    marksNameFirstLine = true;
    int r = zuTextEditor::DeleteLineRange(first, last);
    marksNameFirstLine = false;
    return r;
}

void zuedTextEditor::ApplyColorScheme() {
    int scheme = languagePrefs.colorScheme;
    colorScheme = scheme >= 0 && scheme < zuedColorSchemeCount ? scheme : 0;
    const zuedColorScheme& s = zuedSchemeAt(colorScheme);
    SetBackgroundColor(s.red, s.green, s.blue);
    DrawRowsFrom(1);
}

void zuedTextEditor::PaintLine(const char* text, int firstVisible, int hiBegin, int hiEnd,
                               int line) {
    int len = static_cast<int>(strnlen(text, maxLine));
    if (len == 0) return;
    char attrs[maxLine + 2];
    zuedLineColors colors{text, len, attrs, zuedSchemeAt(colorScheme)};
    colors.Set(0, len, zuedColorClass::plain);
    zuedColorLine(state.fileType, colors, *this, line);

    int from = std::max(hiBegin, 0), to = std::min(hiEnd, len);
    if (from < to) std::memset(attrs + from, hiAttr, static_cast<size_t>(to - from));
    const zuedDebugMarks& marks = zuedTheDebugMarks();
    if (!sourcePath.empty()) {
        if (marks.hasBreakpoint && marks.hasBreakpoint(sourcePath, line))
            std::memset(attrs, zuedBreakpointAttr, static_cast<size_t>(len));
        if (marks.currentLine == line && marks.currentFile == sourcePath)
            std::memset(attrs, zuedCurrentLineAttr, static_cast<size_t>(len));
    }

    // A line that ends left of the first visible column shows nothing.
    firstVisible = std::max(firstVisible, 0);
    int end = std::min(len, firstVisible + VisibleCols());
    if (firstVisible >= end) return;
    char shown[maxCols + 1];
    int n = end - firstVisible;
    std::memcpy(shown, text + firstVisible, static_cast<size_t>(n));
    shown[n] = '\0';
    DrawAttrText(shown, attrs + firstVisible);
}
