// The colourer of the C family: C and C++, Java and Perl, which differ in their keywords, in
// what '#' starts and in whether "//" and a leading '*' mean comments.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "editor/zuedColorize.h"
#include "editor/zuedKeywords.h"
#include "zu/textedit/zuTextEditor.h"

namespace {

using Class = zuedColorClass;

// + - * / < > ? : ; ! % ^ & \ | = , ' " ( ) [ ] { } blank Tab
struct Delimiters {
    bool is[256] = {};
    Delimiters() {
        for (unsigned char c : std::string_view("+-*/<>?:;!%^&\\|=,'\"()[]{} \t"))
            is[c] = true;
    }
};
const Delimiters delimiters;

bool IsDelimiter(char c) {
    return delimiters.is[static_cast<unsigned char>(c)];
}

enum class CommentMark { none, closes, opens };

// What a later line says about a block comment open above it: "//" or "/*" anywhere make it
// no help at all, otherwise a "*/" closes it.
CommentMark MarkOf(const char* text, int len) {
    const char* end = text + len;
    bool closes = false;
    for (const void* at = std::memchr(text, '/', static_cast<size_t>(len)); at;) {
        const char* p = static_cast<const char*>(at);
        if (p + 1 < end && (p[1] == '/' || p[1] == '*')) return CommentMark::opens;
        if (p > text && p[-1] == '*') closes = true;
        at = std::memchr(p + 1, '/', static_cast<size_t>(end - p - 1));
    }
    return closes ? CommentMark::closes : CommentMark::none;
}

// Whether a line that begins with '*' lies inside a block comment: a "*/" comes within the
// next lines before anything that opens a comment.
bool InsideBlockComment(zuTextEditor& ed, int line) {
    int last = std::min(ed.LastLine(), line + zuedCommentLookAhead);
    for (int n = line + 1; n <= last; ++n) {
        CommentMark mark = MarkOf(ed.LineText(n), ed.LineLength(n));
        if (mark != CommentMark::none) return mark == CommentMark::closes;
    }
    return false;
}

// The index after the first "*/" at or after i, or the line's end.
int CommentEnd(const zuedLineColors& c, int i) {
    for (; i + 1 < c.len; ++i)
        if (c.text[i] == '*' && c.text[i + 1] == '/') return i + 2;
    return c.len;
}

Class WordClass(int fileType, std::string_view word) {
    switch (fileType) {
    case zuedCpp:
        return zuedIsCppKeyword(word) ? Class::keyword : Class::plain;
    case zuedJava:
        return zuedIsJavaKeyword(word) ? Class::keyword : Class::plain;
    default:
        if (zuedIsPerlKeyword(word)) return Class::keyword;
        return zuedIsPerlWordOperator(word) ? Class::op : Class::plain;
    }
}

// Colours the token [i, end) that holds no delimiter. False when the rest of the line is
// taken by it (a Perl comment).
bool ColorWord(int fileType, zuedLineColors& c, int i, int end) {
    char first = c.text[i];
    if (first == '#') {
        if (fileType == zuedPerl) {
            c.Set(i, c.len, Class::comment);
            return false;
        }
        if (fileType == zuedCpp) c.Set(i, end, Class::preproc);
        return true;
    }
    if (std::isdigit(static_cast<unsigned char>(first))) {
        c.Set(i, end, Class::string);
        return true;
    }
    Class word = WordClass(fileType, std::string_view(c.text + i, static_cast<size_t>(end - i)));
    if (word != Class::plain) c.Set(i, end, word);
    return true;
}

// The token at i; returns the index after it, or the line's end when it takes the rest.
int ColorToken(int fileType, zuedLineColors& c, int i) {
    bool perl = fileType == zuedPerl;
    char ch = c.text[i];
    char next = c.At(i + 1);
    if (ch == ' ' || ch == '\t') return i + 1;
    if (ch == '"') return c.QuotedString(i, '"', true);
    if (ch == '/' && next == '/' && !perl) {
        c.Set(i, c.len, Class::comment);
        return c.len;
    }
    if (ch == '/' && next == '*') {
        int end = CommentEnd(c, i + 2);
        c.Set(i, end, Class::comment);
        return end;
    }
    if (ch == '*' && next == '/' && c.At(i + 2) != '*') {
        // The end of a comment begun on an earlier line: all before it was comment.
        c.Set(0, i + 2, Class::comment);
        return i + 2;
    }
    if (IsDelimiter(ch)) {
        c.Set(i, i + 1, Class::op);
        return i + 1;
    }
    int end = i + 1;
    while (end < c.len && !IsDelimiter(c.text[end]))
        ++end;
    return ColorWord(fileType, c, i, end) ? end : c.len;
}

} // namespace

void zuedColorCFamily(int fileType, zuedLineColors& c, zuTextEditor& ed, int line) {
    int i = c.SkipBlanks(0);
    if (fileType != zuedPerl && c.At(i) == '*' && InsideBlockComment(ed, line)) {
        c.Set(i, CommentEnd(c, i), Class::comment);
        return;
    }
    while (i < c.len)
        i = ColorToken(fileType, c, i);
}
