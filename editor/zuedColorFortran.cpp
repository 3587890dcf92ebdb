// The colourer of Fortran: comment lines by their first column, numbers with exponents, dotted
// operators and logical constants, strings in apostrophes.
#include <cctype>

#include "editor/zuedColorize.h"
#include "editor/zuedKeywords.h"

namespace {

using Class = zuedColorClass;

bool IsDelimiter(char c) {
    switch (c) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '=':
    case ',':
    case '\'':
    case '(':
    case ')':
    case ' ':
    case '\t':
        return true;
    default:
        return false;
    }
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsNumberChar(char c) {
    return IsDigit(c) || c == '.' || c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// The end of a word begun at i: the next delimiter or '.'.
int WordEnd(const zuedLineColors& c, int i) {
    while (i < c.len && !IsDelimiter(c.text[i]) && c.text[i] != '.')
        ++i;
    return i;
}

bool IsKeyword(const zuedLineColors& c, int from, int to) {
    return zuedIsFortranKeyword(std::string_view(c.text + from, static_cast<size_t>(to - from)));
}

// A dotted word from the '.' at i, such as .EQ. or .TRUE.: a keyword by the letters between
// its dots, else an operator when it is closed.
int DottedWord(zuedLineColors& c, int i) {
    int end = WordEnd(c, i + 1);
    bool closed = c.At(end) == '.';
    if (IsKeyword(c, i + 1, end))
        c.Set(i, end + closed, Class::keyword);
    else if (closed)
        c.Set(i, end + 1, Class::op);
    return end + closed;
}

int ColorToken(zuedLineColors& c, int i) {
    char ch = c.text[i];
    if (ch == ' ' || ch == '\t') return i + 1;
    if (ch == '\'') return c.QuotedString(i, '\'', false);
    if (IsDigit(ch) || (ch == '.' && IsDigit(c.At(i + 1)))) {
        int end = i + 1;
        while (end < c.len && IsNumberChar(c.text[end]))
            ++end;
        c.Set(i, end, Class::string);
        return end;
    }
    if (ch == '.') return DottedWord(c, i);
    if (IsDelimiter(ch)) {
        c.Set(i, i + 1, Class::op);
        return i + 1;
    }
    int end = WordEnd(c, i);
    if (IsKeyword(c, i, end)) c.Set(i, end, Class::keyword);
    return end;
}

} // namespace

void zuedColorFortran(zuedLineColors& c) {
    char first = c.At(0);
    if (first == 'C' || first == 'c' || first == '*') {
        c.Set(0, c.len, Class::comment);
        return;
    }
    for (int i = c.SkipBlanks(0); i < c.len;)
        i = ColorToken(c, i);
}
