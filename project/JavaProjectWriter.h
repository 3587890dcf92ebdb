// Writes the lines of a Java project file.
#pragma once
#include <string>

#include "project/JavaProject.h"

// Lays out the sections, one empty line after each. An empty text is written as "<none>".
class JavaProjectWriter {
public:
    explicit JavaProjectWriter(const JavaProject& project) : p(project) {}
    // The whole file; stamp is the time and date for its header.
    std::string text(const std::string& stamp);
    // How many entries were left out because they equal their list's end marker.
    long dropped() const { return droppedEntries; }

private:
    void put(const std::string& line);
    void value(const char* title, const JavaText& text);
    void list(const StringSlots& slots, const char* endMarker);
    void lists(const char* title, const StringSlots& pool, const char* endPool,
               const StringSlots& used, const char* endUsed);

    const JavaProject& p;
    std::string out;
    long droppedEntries = 0;
};
