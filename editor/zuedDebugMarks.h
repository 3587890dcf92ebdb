// What the debugger shows in the source windows: the lines with a breakpoint and the line where
// the program stopped. The application fills it; every editor reads it when it draws a line.
#pragma once
#include <functional>
#include <string>

struct zuedDebugMarks {
    // Whether the file has a breakpoint at the line; while unset no line has one.
    std::function<bool(const std::string& file, int line)> hasBreakpoint;
    // The debugger's current line in currentFile; none while the name is empty.
    std::string currentFile;
    int currentLine = 0;
};

zuedDebugMarks& zuedTheDebugMarks();
