// Reads the sections of a C/C++ project file into a project.
#pragma once
#include <string>

class CppProject;
class ProjectLineReader;
class StringSlots;

// The sections are read strictly in the order 1 to 17; the lines before each title are
// skipped. A list is read to its end marker even when it holds more entries than the project
// keeps, so that the surplus can never be taken for the lines that follow.
class CppProjectReader {
public:
    CppProjectReader(CppProject& project, ProjectLineReader& in, const std::string& fileName);
    // True when sections 1 to 16 were all found with their end markers and nothing was damaged.
    bool read();

private:
    bool find(const char* title);
    bool value(const char* title, std::string& text);
    bool list(StringSlots& slots, const char* endMarker, const char* title);
    bool titledList(const char* title, StringSlots& slots, const char* endMarker);
    bool projectOptions();
    bool flagsAndFolders();
    void noticeLinkerLibraries();
    void report(const std::string& line);

    CppProject& p;
    ProjectLineReader& in;
    std::string fileName;
    std::string line;
};
