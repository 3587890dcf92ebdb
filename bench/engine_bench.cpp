// Google Benchmark programs for the editor on a large C source: reading and writing it,
// typing and deleting one character in its middle, finding an absent pattern, replacing a
// token that stands on every tenth line.
//
// engine_bench [--file=PATH] [--lines=N] [benchmark flags]: without --file the program writes
// a source of N lines (a million by default) to a temporary folder and removes it at the end.
// No painter is attached and painting is off, so nothing is drawn: the figures are the
// engine's own work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/c_source_gen.h"
#include "bench/page_cache.h"
#include "editor/zuedTextEditor.h"

namespace {

namespace fs = std::filesystem;

struct BenchText {
    std::string path;   // the source every benchmark reads
    std::string outDir; // where the written copies go
    long long bytes = 0;
    int lines = 0;
    bool made = false; // the folder was made by this run and goes at its end
};

BenchText text;

std::unique_ptr<zuedTextEditor> NewEditor() {
    auto ed = std::make_unique<zuedTextEditor>();
    ed->state.painting = 0;
    return ed;
}

// The editor holding the text, loaded once and shared by the benchmarks that work on it.
zuedTextEditor& LoadedText() {
    static std::unique_ptr<zuedTextEditor> ed = [] {
        auto e = NewEditor();
        bench::WarmPageCache(text.path);
        e->ReadSourceFile(text.path.c_str(), 0);
        return e;
    }();
    return *ed;
}

long long ByteCount(benchmark::State& st, long long perIteration) {
    return static_cast<long long>(st.iterations()) * perIteration;
}

void BM_ReadSourceFile(benchmark::State& st) {
    bench::WarmPageCache(text.path);
    for (auto _ : st) {
        // A fresh editor each time: freeing the text of the last round is not part of a read.
        st.PauseTiming();
        auto ed = NewEditor();
        st.ResumeTiming();
        if (!ed->ReadSourceFile(text.path.c_str(), 0) || ed->LastLine() != text.lines) {
            st.SkipWithError("the file was not read whole");
            break;
        }
        st.PauseTiming();
        ed.reset();
        st.ResumeTiming();
    }
    st.SetBytesProcessed(ByteCount(st, text.bytes));
}
BENCHMARK(BM_ReadSourceFile)->Unit(benchmark::kMillisecond);

// The encoding check alone, over the bytes of the file in memory: what it adds to a read.
void BM_DetectEncoding(benchmark::State& st) {
    std::FILE* f = std::fopen(text.path.c_str(), "rb");
    std::string bytes(static_cast<size_t>(text.bytes), '\0');
    size_t got = f ? std::fread(bytes.data(), 1, bytes.size(), f) : 0;
    if (f) std::fclose(f);
    if (got != bytes.size()) {
        st.SkipWithError("the file could not be read");
        return;
    }
    for (auto _ : st) {
        zuUtf8::Detector d;
        for (size_t at = 0; at < bytes.size(); at += 1 << 20)
            d.Feed(bytes.data() + at, std::min<size_t>(1 << 20, bytes.size() - at));
        benchmark::DoNotOptimize(d.Result());
    }
    st.SetBytesProcessed(ByteCount(st, text.bytes));
}
BENCHMARK(BM_DetectEncoding)->Unit(benchmark::kMillisecond);

void BM_WriteSourceFile(benchmark::State& st) {
    zuedTextEditor& ed = LoadedText();
    std::string out = (fs::path(text.outDir) / "written.c").string();
    for (auto _ : st)
        if (!ed.WriteSourceFile(out.c_str())) {
            st.SkipWithError("the file was not written");
            break;
        }
    if (!st.error_occurred() && fs::file_size(out) != static_cast<uintmax_t>(text.bytes))
        st.SkipWithError("the written file differs in size from the one read");
    fs::remove(out);
    st.SetBytesProcessed(ByteCount(st, text.bytes));
}
BENCHMARK(BM_WriteSourceFile)->Unit(benchmark::kMillisecond);

// ---- Typing and deleting in the middle of the text

// Characters typed or deleted between two untimed restorations of the line, so that the line
// keeps about the length of a line of source, and the cursor about its place in it: the
// position shown after each keystroke costs more the further right the cursor stands.
constexpr int batch = 100;

// Puts the cursor in the middle of the middle line (line 500,000 of a million).
int PlaceInMiddle(zuedTextEditor& ed) {
    int line = (text.lines + 1) / 2;
    ed.GoToLine(line);
    ed.MoveChars(ed.LineLength(line) / 2, 1);
    return line;
}

void BM_InsertChar(benchmark::State& st) {
    zuedTextEditor& ed = LoadedText();
    int line = PlaceInMiddle(ed);
    std::string before = ed.LineText(line);
    int typed = 0;
    for (auto _ : st) {
        if (!ed.InsertChar('x', 1)) {
            st.SkipWithError("a character was refused");
            break;
        }
        if (++typed == batch) {
            st.PauseTiming();
            ed.DeleteChars(-typed, 0, 0);
            typed = 0;
            st.ResumeTiming();
        }
    }
    ed.DeleteChars(-typed, 0, 0);
    if (!st.error_occurred() && before != ed.LineText(line))
        st.SkipWithError("the line did not come back to its text");
}
BENCHMARK(BM_InsertChar);

void BM_DeleteChars(benchmark::State& st) {
    zuedTextEditor& ed = LoadedText();
    int line = PlaceInMiddle(ed);
    std::string before = ed.LineText(line);
    const std::string filler(batch, 'y');
    // Deletes characters put there for the purpose, a batch at a time, so that the line keeps
    // its own text and every round deletes from a line of the same length.
    auto refill = [&] {
        for (char c : filler)
            ed.InsertChar(c, 0);
        ed.MoveChars(-batch, 1);
    };
    refill();
    int left = batch;
    for (auto _ : st) {
        if (!ed.DeleteChars(1, 1, 0)) {
            st.SkipWithError("a deletion was refused");
            break;
        }
        if (--left == 0) {
            st.PauseTiming();
            refill();
            left = batch;
            st.ResumeTiming();
        }
    }
    ed.DeleteChars(left, 0, 0);
    if (!st.error_occurred() && before != ed.LineText(line))
        st.SkipWithError("the line did not come back to its text");
}
BENCHMARK(BM_DeleteChars);

// ---- A UTF-8 line at the length limit

// An editor on an 80 x 25 grid (no painter: the grid is kept in memory) holding one line of
// 1999 bytes, 999 "é" and an 'x', so that every key steps, measures and draws whole 2-byte
// characters across the longest line there is.
std::unique_ptr<zuedTextEditor> Utf8LineEditor() {
    auto ed = std::make_unique<zuedTextEditor>();
    ed->SetFontMetrics(16, 8);
    ed->Resize(4 + 80 * 8, 4 + 25 * 16);
    std::string line;
    for (int i = 0; i < 999; ++i)
        line += "\xC3\xA9";
    line += 'x';
    ed->AddLine(line.c_str());
    ed->DisplayFromLine(1, 1);
    ed->SetEncoding(zuTextEncoding::utf8);
    return ed;
}

// One Right key; at the end of the line the cursor goes back to its start untimed.
void BM_Utf8MoveChars(benchmark::State& st) {
    auto ed = Utf8LineEditor();
    for (auto _ : st) {
        if (ed->CursorOffset() >= ed->LineLength(1)) {
            st.PauseTiming();
            ed->MoveToLineStart();
            st.ResumeTiming();
        }
        ed->MoveChars(1, 1);
    }
}
BENCHMARK(BM_Utf8MoveChars);

// One "é" typed and one Backspace, in the middle of a line of 1996 bytes: two keys a round.
void BM_Utf8TypeAndBackspace(benchmark::State& st) {
    auto ed = Utf8LineEditor();
    ed->MoveToLineEnd(1);
    ed->DeleteChars(-2, 0, 0); // room for the typed character: 1996 bytes
    ed->MoveToLineStart();
    ed->MoveChars(500, 1);
    for (auto _ : st) {
        if (!ed->InsertChar(zuUnicodeKey + 0xE9, 1) || !ed->DeleteChars(-1, 1, 1)) {
            st.SkipWithError("a key was refused");
            break;
        }
    }
    st.SetItemsProcessed(static_cast<long long>(st.iterations()) * 2);
}
BENCHMARK(BM_Utf8TypeAndBackspace);

// ---- Find and replace

void BM_FindAbsent(benchmark::State& st, const char* pattern, int caseSensitive) {
    zuedTextEditor& ed = LoadedText();
    for (auto _ : st) {
        ed.GoToLine(1);
        if (ed.Find(pattern, caseSensitive, 1, 1) != 0) {
            st.SkipWithError("the absent pattern was found");
            break;
        }
    }
    st.SetBytesProcessed(ByteCount(st, text.bytes));
}
BENCHMARK_CAPTURE(BM_FindAbsent, case, bench::absentPattern, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindAbsent, nocase, bench::absentPattern, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindAbsent, common_start_case, bench::absentCommonStart, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindAbsent, common_start_nocase, bench::absentCommonStart, 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindAbsent, blank_start_case, bench::absentBlankStart, 1)
    ->Unit(benchmark::kMillisecond);

// The same search backward, from the end of the text to line 1.
void BM_FindAbsentBackward(benchmark::State& st, const char* pattern) {
    zuedTextEditor& ed = LoadedText();
    for (auto _ : st) {
        ed.MoveToFileEnd();
        if (ed.Find(pattern, 1, 0, 1) != 0) {
            st.SkipWithError("the absent pattern was found");
            break;
        }
    }
    st.SetBytesProcessed(ByteCount(st, text.bytes));
}
BENCHMARK_CAPTURE(BM_FindAbsentBackward, common_start, bench::absentCommonStart)
    ->Unit(benchmark::kMillisecond);

int Occurrences(zuedTextEditor& ed, const char* token) {
    int n = 0;
    for (int line = 1; line <= ed.LastLine(); ++line)
        for (const char* p = ed.LineText(line); (p = std::strstr(p, token)); p += 1)
            ++n;
    return n;
}

// Each round turns every counter_x into counter_y, the next one back, so that every round has
// the same work to do on the same text.
void BM_ReplaceAll(benchmark::State& st) {
    zuedTextEditor& ed = LoadedText();
    const char* from = bench::markedToken;
    const char* to = bench::otherToken;
    int expected = Occurrences(ed, from);
    for (auto _ : st) {
        ed.GoToLine(1);
        ed.FindReplace(from, to, 1, 1, 1, 0, 1);
        if (ed.ReplacedCount() != expected) {
            st.SkipWithError("not every occurrence was replaced");
            break;
        }
        std::swap(from, to);
    }
    if (from != bench::markedToken) {
        ed.GoToLine(1);
        ed.FindReplace(from, to, 1, 1, 1, 0, 1);
    }
    st.counters["replacements"] = expected;
    st.counters["per_replacement"] =
        benchmark::Counter(static_cast<double>(st.iterations()) * expected,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond);

// ---- Selecting

// One Shift+Down and one Shift+Up at the end of a highlight of `range(0)` lines: each step
// hands the whole highlight to the primary selection, as other programs read it.
void BM_ExtendSelection(benchmark::State& st) {
    zuedTextEditor& ed = LoadedText();
    ed.GoToLine(1);
    ed.ExtendSelection(static_cast<int>(st.range(0)), 0);
    for (auto _ : st) {
        ed.ExtendSelection(1, 0);
        ed.ExtendSelection(-1, 0);
    }
    ed.ClearSelection();
    st.counters["per_step"] =
        benchmark::Counter(static_cast<double>(st.iterations()) * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExtendSelection)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- The text and the command line

bool TakeOption(const char* arg, const char* name, std::string& value) {
    size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0) return false;
    value = arg + n;
    return true;
}

// Makes the temporary folder and, without a file of the caller's, the source in it.
bool PrepareText(const std::string& file, int lines) {
    std::string folder = (fs::temp_directory_path() / "tavo-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return false;
    text.outDir = folder;
    text.made = true;
    text.path = file.empty() ? (fs::path(folder) / "big.c").string() : file;
    if (file.empty() && !bench::WriteCSource(text.path, lines).ok) return false;
    std::error_code ec;
    text.bytes = static_cast<long long>(fs::file_size(text.path, ec));
    if (ec) return false;
    text.lines = LoadedText().LastLine();
    return text.lines > 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    std::string file, lines = "1000000";
    for (int i = 0; i < argc; ++i)
        if (i == 0 ||
            (!TakeOption(argv[i], "--file=", file) && !TakeOption(argv[i], "--lines=", lines)))
            rest.push_back(argv[i]);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 2;
    zuedSourcePrefs prefs;
    prefs.makeBackup = 0;
    zuedTextEditor::SetSourcePrefs(prefs);
    bool ready = PrepareText(file, std::atoi(lines.c_str()));
    if (ready) {
        std::fprintf(stderr, "text: %s, %d lines, %lld bytes\n", text.path.c_str(), text.lines,
                     text.bytes);
        benchmark::RunSpecifiedBenchmarks();
    } else {
        std::fprintf(stderr, "engine_bench: no text to work on (%s)\n",
                     file.empty() ? "the source could not be written" : file.c_str());
    }
    benchmark::Shutdown();
    if (text.made) fs::remove_all(text.outDir);
    return ready ? 0 : 1;
}
