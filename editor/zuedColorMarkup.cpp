// The colourers of the markup languages: HTML tags and entities, TeX control words.
#include <cctype>
#include <string_view>

#include "editor/zuedColorize.h"
#include "editor/zuedKeywords.h"

namespace {

using Class = zuedColorClass;

// '=' is not in the set, so the name in href="x" is taken as the word "href=", which stops at the
// quote.
bool EndsHtmlToken(char c) {
    return c == '<' || c == '>' || c == '"' || c == '/' || c == '&' || c == ' ' || c == '\t';
}

// The cast keeps characters above 127 from reaching isalpha as negative values, for which its
// behaviour is undefined.
bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

// A tag name is known by the token before it: the '<' or the '/' of a closing tag.
void zuedColorHtml(zuedLineColors& c) {
    // Holds the first character of the token just passed. A blank is a token too, so in "<a href"
    // the "a" follows '<' and can be a tag, while "href" follows a blank and stays plain.
    char previous = '\0';
    for (int i = c.SkipBlanks(0); i < c.len;) {
        char ch = c.text[i];
        // One character is the least a pass takes, so the loop moves on even when no branch below
        // colours anything.
        int end = i + 1;
        if (ch == '<' || ch == '>' || (ch == '/' && previous == '<')) {
            c.Set(i, end, Class::keyword);
        } else if (ch == '&') {
            c.Set(i, end, Class::string);
        } else if (ch == '"') {
            end = c.QuotedString(i, '"', true);
        } else if (!EndsHtmlToken(ch)) {
            while (end < c.len && !EndsHtmlToken(c.text[end]))
                ++end;
            std::string_view word(c.text + i, static_cast<size_t>(end - i));
            if (IsDigit(ch))
                c.Set(i, end, Class::string);
            else if ((previous == '<' || previous == '/') && zuedIsHtmlTag(word))
                c.Set(i, end, Class::keyword);
        }
        previous = ch;
        i = end;
    }
}

void zuedColorTeX(zuedLineColors& c) {
    for (int i = 0; i < c.len;) {
        char ch = c.text[i];
        int end = i + 1;
        // An escaped percent sign never gets here, because the backslash branch below takes both
        // characters in one pass.
        if (ch == '%') {
            c.Set(i, c.len, Class::comment);
            return;
        }
        if (IsDigit(ch)) {
            while (end < c.len && (IsDigit(c.text[end]) || c.text[end] == '.'))
                ++end;
            c.Set(i, end, Class::string);
        } else if (ch == '{' || ch == '}' || ch == '[' || ch == ']') {
            c.Set(i, end, Class::op);
        } else if (ch == '\\' && IsLetter(c.At(i + 1))) {
            // Only letters continue the control word: "\frac12" gives the keyword "\frac", and the
            // next pass colours "12" as a number.
            while (end < c.len && IsLetter(c.text[end]))
                ++end;
            c.Set(i, end, Class::keyword);
        } else if (ch == '\\') {
            // An escaped character; a backslash that ends the line stands alone.
            end = end < c.len ? end + 1 : end;
            c.Set(i, end, Class::string);
        }
        i = end;
    }
}
