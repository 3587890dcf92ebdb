// Finding a plain pattern in the characters of a line, at a cost per byte that does not depend
// on the pattern.
#pragma once
#include <string>

// Built once for a search and then used on every line. Two of the pattern's bytes, its two
// least common ones in source text, are looked for at their distance apart sixteen places at a
// time, and only the few places where both stand are compared whole. So a pattern whose first
// letter is everywhere costs what one of rare letters costs.
class zuTextSearch {
public:
    // Without case, A-Z and a-z match each other; bytes 128-255 match only themselves, so that
    // the result does not depend on the locale's idea of the upper half.
    zuTextSearch(const std::string& pattern, bool caseSensitive);

    // The first start s >= from whose match ends by `end`, or -1. Reads text[from, end).
    int First(const char* text, int from, int end) const;
    // The last start whose match ends by `end`, or -1; matches may overlap. Reads text[0, end).
    int Last(const char* text, int end) const;

private:
    template <bool fold> int FirstIn(const char* text, int from, int end) const;
    template <bool fold> int LastIn(const char* text, int end) const;
    template <bool fold> unsigned Hits(const char* p) const;
    template <bool fold> bool AnchorsAt(const char* p) const;
    template <bool fold> bool Matches(const char* p) const;
    void ChooseAnchors();

    std::string pat; // folded when the search ignores case
    int len;
    bool exact;
    int nearAt = 0, farAt = 0;               // offsets of the two bytes looked for first
    unsigned char nearByte = 0, farByte = 0; // and those bytes, folded without case
};
