// Writes the lines of a C/C++ project file.
#pragma once
#include <string>

class CppProject;
class StringSlots;

// Lays out the sections with their titles and end markers, one empty line after each.
class CppProjectWriter {
public:
    explicit CppProjectWriter(const CppProject& project) : p(project) {}
    // The whole file; stamp is the time and date for its header.
    std::string text(const std::string& stamp);

private:
    void put(const std::string& line);
    void value(const char* title, const std::string& text);
    void list(const StringSlots& slots, const char* endMarker);
    void listSection(const char* title, const StringSlots& slots, const char* endMarker);
    void header(const std::string& stamp);
    void projectOptions();

    const CppProject& p;
    std::string out;
};
