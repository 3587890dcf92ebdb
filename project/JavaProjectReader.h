// Reads the sections of a Java project file into a project.
#pragma once
#include <string>

#include "project/JavaProject.h"

class ProjectLineReader;

// The sections are read strictly in order; the first title or end marker that is missing, or
// a damaged line, ends the reading. A list is read to its end marker even when it holds more
// entries than the project keeps.
class JavaProjectReader {
public:
    JavaProjectReader(JavaProject& project, ProjectLineReader& in, const std::string& fileName);
    // True when every section was found whole and nothing was damaged.
    bool read();

private:
    bool find(const char* title);
    bool value(const char* title, JavaText& text);
    bool list(StringSlots& slots, const char* endMarker, const char* title);
    bool lists(const char* title, StringSlots& pool, const char* endPool, StringSlots& used,
               const char* endUsed);
    void report(const std::string& text);

    JavaProject& p;
    ProjectLineReader& in;
    std::string fileName;
    std::string line;
};
