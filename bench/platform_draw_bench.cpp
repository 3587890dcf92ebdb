// Repainting an editor-like frame: a background fill and runs of coloured text on every row.
#include "platform/draw/Dc.h"
#include "platform/draw/Surface.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// One stretch of text in a single colour. The column counts character cells, which paintRow turns
// into pixels.
struct Run {
    int column;
    std::string text;
    plat::Color color;
};

// Source-like rows: keyword, name, punctuation, number and comment runs of varying length.
std::vector<std::vector<Run>> makeRows(int rows, int columns) {
    const char* words[] = {"static",
                           "int",
                           "counter_value",
                           "=",
                           "(",
                           "42",
                           ")",
                           ";",
                           "return",
                           "buffer[index]",
                           "// a comment on the line",
                           "if",
                           "{"};
    // Runs parallel to the words above: entry w colours word w, so both arrays must keep 13
    // entries, the modulus used below.
    const plat::Color colors[] = {0x0000C0, 0x000000, 0x000000, 0x808000, 0x808000,
                                  0xC00000, 0x808000, 0x808000, 0x0000C0, 0x000000,
                                  0x008000, 0x0000C0, 0x808000};
    std::vector<std::vector<Run>> out(rows);
    for (int r = 0; r < rows; ++r) {
        int col = 0;
        // Starting at the row number shifts the word sequence by one per row: row 0 opens with
        // "static", row 1 with "int", and row 13 with "static" again.
        for (int k = r; col < columns; ++k) {
            int w = k % 13;
            std::string t = std::string(words[w]) + " ";
            // Cuts the last run so that the row ends exactly at the limit. With 10 columns,
            // "static " fills 7 and "int " would reach 11, so it is cut to "int" and the loop ends
            // at 10.
            if (col + int(t.size()) > columns) t.resize(std::size_t(columns - col));
            out[std::size_t(r)].push_back({col, t, colors[w]});
            col += int(t.size());
        }
    }
    return out;
}

struct Frame {
    // Must stay declared before the Dc, which is built on it: members are initialised in the order
    // they are declared.
    plat::Surface surface{1920, 1080};
    plat::Dc dc{surface};
    std::vector<std::vector<Run>> rows;
    int rowHeight = 0;
    int columnWidth = 0;

    Frame() {
        dc.setFont({"Courier New", 10});
        // The measurements follow the font chosen above, so it has to be set first. The width of
        // one "c" serves for every column, which holds because Courier New is a fixed-width font.
        rowHeight = dc.fontMetrics().height;
        columnWidth = dc.textExtent("c").width;
        // The 4 leaves 2 pixels free at either side, matching the offset in paintRow; cells 8
        // pixels wide would give 239 columns.
        rows = makeRows(60, (1920 - 4) / columnWidth);
        dc.setBackgroundColor(0xFFFFFF);
    }

    void paintRow(int r) {
        int y = 2 + r * rowHeight;
        dc.fillRect({0, y, 1920, y + rowHeight}, 0xFFFFFF);
        for (const Run& run : rows[std::size_t(r)]) {
            dc.setTextColor(run.color);
            dc.textOut(2 + run.column * columnWidth, y, run.text);
        }
    }
};

void fullFrame(benchmark::State& state) {
    Frame f;
    for (auto _ : state) {
        f.dc.fillRect({0, 0, 1920, 1080}, 0xFFFFFF);
        for (int r = 0; r < 60; ++r)
            f.paintRow(r);
        benchmark::DoNotOptimize(f.surface.data());
    }
    state.counters["rows"] = 60;
}
BENCHMARK(fullFrame)->Unit(benchmark::kMillisecond);

void singleRow(benchmark::State& state) {
    Frame f;
    for (auto _ : state) {
        f.paintRow(30);
        benchmark::DoNotOptimize(f.surface.data());
    }
}
BENCHMARK(singleRow)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
