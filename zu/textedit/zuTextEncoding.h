// A text's encoding and the character steps of a UTF-8 text.
//
// The engine keeps its positions in bytes. A Windows-1252 text has one byte per character, so
// its steps are the plain ones; in a UTF-8 text every moving, deleting and drawing operation
// goes through these helpers so that the cursor never stands inside a character.
#pragma once
#include <cstddef>
#include <string>

enum class zuTextEncoding { utf8, windows1252 };

// Typed characters reach the editor as key codes: up to 255 a Windows-1252 character, and from
// here up a Unicode one (this base plus its code point), as X keysyms number them.
constexpr int zuUnicodeKey = 0x01000000;

namespace zuUtf8 {

// Length of the valid sequence at text[i] (1 for ASCII); 0 when the bytes there are not one.
int SequenceLength(const char* text, int len, int i);
// The character at text[i] and its length in `n`; a byte that starts no valid sequence is one
// character of its own and reads as U+FFFD.
char32_t Decode(const char* text, int len, int i, int& n);
// The offset of the next character after i (at most len) and of the one before i (at least 0).
int Next(const char* text, int len, int i);
int Previous(const char* text, int len, int i);
// The characters in text[from, to).
int CountChars(const char* text, int len, int from, int to);
// The offset reached by moving n characters from `from` (not past len).
int Advance(const char* text, int len, int from, int n);
// Display columns of a character: 2 for East Asian wide ones, 0 for combining marks, else 1.
int Width(char32_t c);
// Appends the UTF-8 form of c (U+FFFD for what is no character).
void Append(std::string& out, char32_t c);

// Decides a text's encoding from its bytes, fed in pieces of any size in file order: UTF-8
// when every byte belongs to a valid sequence and at least one sequence has more than one
// byte. ASCII runs are passed over sixteen bytes at a time.
class Detector {
public:
    void Feed(const char* bytes, size_t n);
    // The verdict once every byte has been fed.
    zuTextEncoding Result() const;
    bool Invalid() const { return invalid; }

private:
    void FeedSlow(const unsigned char* p, size_t n);
    int need = 0;             // continuation bytes still expected
    unsigned char low = 0x80; // the range the next continuation byte must lie in
    unsigned char high = 0xBF;
    bool invalid = false;
    bool multiByte = false;
};

} // namespace zuUtf8
