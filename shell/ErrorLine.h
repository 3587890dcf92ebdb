// Reading a file name and line number out of a compiler message in the console.
#pragma once
#include <string>
#include <string_view>

struct ErrorLocation {
    std::string file;
    int line = 0;
};

// The console's language code for messages in the Borland form ("Error E2451 a.cpp 12: ...");
// every other code reads the gcc and Java form ("a.cpp:12:5: error: ...").
constexpr int borlandMessages = 6;

// Parses one console line: it must carry the "  ! " mark of program output (its third character
// '!'), except for gcc's "In file included from a.h:1," and "from w.c:2:" lines, which the make
// runner shows after "> " because they hold no ": ". The whole line is read, however long. False
// when the line holds no file in the form that fileType names. A line of 0 means the message
// names the file alone ("w.c: In function 'main':").
bool ParseErrorLine(std::string_view line, int fileType, ErrorLocation& out);

// The name to open for a message's file: an absolute file as it is, else the file in the
// folder of makefileName (nothing put in front when that has no folder). '\\' in the message's
// file is read as a separator, as Windows compilers write it. Empty when the name would be
// longer than the longest path.
std::string ErrorFileName(std::string_view makefileName, std::string_view file);
