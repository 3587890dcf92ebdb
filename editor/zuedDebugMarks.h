// What the debugger shows in the source windows: the lines with a breakpoint and the line where
// the program stopped. The application fills it; every editor reads it when it draws a line.
#pragma once
#include <functional>
#include <string>

struct zuedDebugMarks {
    // Whether the file has a breakpoint at the line; while unset no line has one.
    std::function<bool(const std::string& file, int line)> hasBreakpoint;
    // Lines were inserted (delta > 0) or deleted (delta < 0) right after line `after` of the
    // file: its breakpoints move with their text. Unset: nothing moves.
    std::function<void(const std::string& file, int after, int delta)> shiftBreakpoints;
    // The debugger's current line in currentFile; none while the name is empty.
    std::string currentFile;
    int currentLine = 0;
};

zuedDebugMarks& zuedTheDebugMarks();
