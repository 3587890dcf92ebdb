// The choice of colourer by language, quoted strings, and the message window's line marks.
#include "editor/zuedColorize.h"

int zuedLineColors::QuotedString(int i, char quote, bool escapes) {
    int j = i + 1;
    while (j < len && text[j] != quote)
        j += escapes && text[j] == '\\' ? 2 : 1;
    // A backslash at the line's end takes nothing beyond it.
    j = j < len ? j + 1 : len;
    Set(i, j, zuedColorClass::string);
    return j;
}

void zuedColorLine(int fileType, zuedLineColors& colors, zuTextEditor& ed, int line) {
    switch (fileType) {
    case zuedCpp:
    case zuedJava:
    case zuedPerl:
        zuedColorCFamily(fileType, colors, ed, line);
        break;
    case zuedFortran:
        zuedColorFortran(colors);
        break;
    case zuedHtml:
        zuedColorHtml(colors);
        break;
    case zuedTeX:
        zuedColorTeX(colors);
        break;
    case zuedMessages:
    case zuedBorlandMessages:
        zuedColorMessages(colors);
        break;
    default:
        break;
    }
}

// The console marks its lines by their first character: '>' a command or make's own talk, '!'
// a line that names a file, '+' and '*' the continuations of the two when they were wrapped.
void zuedColorMessages(zuedLineColors& c) {
    int i = c.SkipBlanks(0);
    switch (c.At(i)) {
    case '>':
        c.Set(i, c.len, zuedColorClass::keyword);
        break;
    case '+':
        c.Set(i, i + 1, zuedColorClass::preproc);
        c.Set(i + 1, c.len, zuedColorClass::keyword);
        break;
    case '!':
        c.Set(i, c.len, zuedColorClass::string);
        break;
    case '*':
        c.Set(i, i + 1, zuedColorClass::preproc);
        c.Set(i + 1, c.len, zuedColorClass::string);
        break;
    default:
        break;
    }
}
