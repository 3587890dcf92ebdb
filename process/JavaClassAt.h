// Which class of a Java source a line belongs to, for a debugger that sets breakpoints by
// class: a line in a nested class needs the nested class's name.
#pragma once
#include <string>
#include <string_view>

// The class whose body holds the line, as the compiler names it within its package: "Outer",
// "Outer$Inner". Empty when the line lies outside every class. Comments, strings, character
// literals and text blocks are skipped; anonymous classes count as the class around them.
std::string javaClassAtLine(std::string_view text, int line);
