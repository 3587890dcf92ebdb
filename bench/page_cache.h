// Files read ahead of the benchmarks that time their reading.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// Reads the file once so that the reads being timed come from the page cache, as an editor's
// reopening of a file does, and not from the disk.
inline void WarmPageCache(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    std::vector<char> buf(1 << 20);
    while (std::fread(buf.data(), 1, buf.size(), f) > 0) {
    }
    std::fclose(f);
}

} // namespace bench
