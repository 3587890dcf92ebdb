// Reads the lines of a project file or a capture file, from memory or from a file.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace plat {
class FileReader;
}

// A line ends at LF; its text is cut at its first CR, so CR LF files read like LF files. A line
// whose text is longer than the limit, a NUL byte or a read error damages the input: next()
// then answers false and damaged() tells it from the end. Memory use stays within the limit
// and one buffer, whatever the input holds.
class ProjectLineReader {
public:
    ProjectLineReader(const char* data, size_t len, size_t maxLine);
    ProjectLineReader(plat::FileReader& file, size_t maxLine);

    // The next line into line. False at the end of the input or once it is damaged.
    bool next(std::string& line);
    bool damaged() const { return broken; }
    // How many lines next() has handed out.
    long lineNumber() const { return lines; }

private:
    bool fill();
    bool fail();

    plat::FileReader* file = nullptr;
    std::vector<char> chunk;
    const char* data = nullptr;
    size_t len = 0;
    size_t pos = 0;
    size_t maxLine;
    bool atEnd = false;
    bool broken = false;
    long lines = 0;
};
