// Syntax colouring of one display line: the line's attribute array, and the colourers of each
// language family that fill it.
//
//   zuedColorize.cpp          the choice of colourer by language, the message window's marks
//   zuedColorCFamily.cpp      C and C++, Java, Perl
//   zuedColorFortran.cpp      Fortran
//   zuedColorMarkup.cpp       HTML and TeX
#pragma once
#include <cstring>

#include "editor/zuedColorScheme.h"
#include "editor/zuedLanguage.h"

class zuTextEditor;

// One display line being coloured: its characters and one attribute byte for each. Nothing
// outside the line is read or written.
struct zuedLineColors {
    const char* text;
    int len;
    char* attrs;
    const zuedColorScheme& scheme;

    // The character at i; NUL outside the line.
    char At(int i) const { return i >= 0 && i < len ? text[i] : '\0'; }
    // Gives the characters [from, to) the class's attribute.
    void Set(int from, int to, zuedColorClass c) {
        if (from < 0) from = 0;
        if (to > len) to = len;
        if (from < to) std::memset(attrs + from, Attr(c), static_cast<size_t>(to - from));
    }
    char Attr(zuedColorClass c) const { return scheme.Attr(c); }
    // The index of the first character at or after i that is not a blank or Tab.
    int SkipBlanks(int i) const {
        while (i < len && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        return i;
    }
    // A string from the quote at i up to and including the next quote not taken by a
    // backslash, or to the end of the line. Returns the index after it.
    int QuotedString(int i, char quote, bool escapes);
};

// Colours the line of the given language; a language without colours leaves it alone. The
// C family's look at the lines after this one (a '*' line inside a block comment) reads them
// from the editor; line is this line's number there.
void zuedColorLine(int fileType, zuedLineColors& colors, zuTextEditor& ed, int line);

void zuedColorCFamily(int fileType, zuedLineColors& colors, zuTextEditor& ed, int line);
void zuedColorFortran(zuedLineColors& colors);
void zuedColorHtml(zuedLineColors& colors);
void zuedColorTeX(zuedLineColors& colors);
void zuedColorMessages(zuedLineColors& colors);

// How many lines after a '*' line the C family looks for the end of its block comment.
inline constexpr int zuedCommentLookAhead = 199;
