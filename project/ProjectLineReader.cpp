// Line reading for project and capture files.
#include "project/ProjectLineReader.h"

#include <cstring>

#include "platform/os/Files.h"

namespace {

// Splits input into lines with one scan that serves both a memory block and a file read in chunks
// of 64 KiB. When the scan runs out of bytes, next() asks fill() for more, so a line may span
// several chunks. Once broken is set, each later call fails.
constexpr size_t chunkSize = 64 * 1024;

} // namespace

// With atEnd set from the start, fill() never touches the null file pointer.
ProjectLineReader::ProjectLineReader(const char* bytes, size_t size, size_t maxLen)
    : data(bytes), len(size), maxLine(maxLen), atEnd(true) {}

ProjectLineReader::ProjectLineReader(plat::FileReader& reader, size_t maxLen)
    : file(&reader), chunk(chunkSize), maxLine(maxLen) {}

bool ProjectLineReader::fail() {
    broken = true;
    return false;
}

// Brings in the next chunk of a file; false at its end or on a read error.
bool ProjectLineReader::fill() {
    if (atEnd || broken) return false;
    long n = file->read(chunk.data(), chunk.size());
    if (n < 0) return fail();
    if (n == 0) {
        atEnd = true;
        return false;
    }
    data = chunk.data();
    len = static_cast<size_t>(n);
    pos = 0;
    return true;
}

bool ProjectLineReader::next(std::string& line) {
    line.clear();
    if (broken) return false;
    bool any = false, cut = false;
    for (;;) {
        if (pos >= len && !fill()) break;
        any = true;
        const char* start = data + pos;
        size_t avail = len - pos;
        const void* lf = std::memchr(start, '\n', avail);
        size_t take = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : avail;
        if (std::memchr(start, '\0', take)) return fail();
        // Text after the first CR is dropped, in later chunks too: "ab\rcd" gives "ab".
        if (!cut) {
            const void* cr = std::memchr(start, '\r', take);
            size_t keep = cr ? static_cast<size_t>(static_cast<const char*>(cr) - start) : take;
            if (line.size() + keep > maxLine) return fail();
            line.append(start, keep);
            cut = cr != nullptr;
        }
        pos += take;
        if (lf) {
            ++pos;
            break;
        }
    }
    // A last line without LF still counts, because any was set when its bytes were seen.
    if (broken || !any) return false;
    ++lines;
    return true;
}
