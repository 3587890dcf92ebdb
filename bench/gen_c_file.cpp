// Writes the benchmarks' large C source: gen_c_file PATH [LINES], a million lines by default.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/c_source_gen.h"

// Bad arguments, counted or out of range, end with exit code 2, a failed write with 1.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: gen_c_file PATH [LINES]\n");
        return 2;
    }
    long lines = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 1000000;
    // Text that starts with no number reads as 0 and is refused here, while "12x" passes as 12.
    // The upper bound also keeps the later cast to int in range.
    if (lines < 1 || lines > 50000000) {
        std::fprintf(stderr, "gen_c_file: LINES must be between 1 and 50000000\n");
        return 2;
    }
    bench::CSourceStats s = bench::WriteCSource(argv[1], static_cast<int>(lines));
    if (!s.ok) {
        std::fprintf(stderr, "gen_c_file: could not write a sound text to %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d lines, %lld bytes, %d lines with %s\n", argv[1], s.lines, s.bytes, s.tokens,
                bench::markedToken);
    return 0;
}
