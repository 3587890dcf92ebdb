// The keyword lists of the colourers: C/C++, Java, Perl and its word operators, Fortran, and
// the HTML tag names.
#pragma once
#include <string_view>

// Compared exactly.
bool zuedIsCppKeyword(std::string_view word);
bool zuedIsJavaKeyword(std::string_view word);
bool zuedIsPerlKeyword(std::string_view word);
bool zuedIsPerlWordOperator(std::string_view word);
// Compared without regard to case.
bool zuedIsFortranKeyword(std::string_view word);
// The word lowered (only its first 79 characters count), then compared exactly.
bool zuedIsHtmlTag(std::string_view word);
