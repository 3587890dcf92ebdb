// Google Benchmark programs for the ".bk0" copy taken when a file is read with backups on:
// the read without a backup, with the backup as it is made now (the kernel copies the bytes,
// while the text is read, into a file created exclusively and renamed into place), and with a
// copy read and written through the process and flushed to the disk before the read, as
// backups were made before.
//
// backup_bench [--lines=N] [benchmark flags]: writes a C source of N lines (a million by
// default) to a temporary folder, where the copies go too, and removes it at the end.
#include <benchmark/benchmark.h>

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
#include "platform/os/BackupCopy.h"
#include "platform/os/Files.h"

namespace {

namespace fs = std::filesystem;

std::string source;
int sourceLines = 0;
long long sourceBytes = 0;

void SetBackups(int on) {
    zuedSourcePrefs prefs;
    prefs.makeBackup = on;
    zuedTextEditor::SetSourcePrefs(prefs);
}

// The copy as backups were made before: through the process, flushed to the disk.
bool FormerCopy(const std::string& from, const std::string& to) {
    plat::removeFile(to);
    return plat::copyFile(from, to);
}

// The read of the whole file into a fresh editor. range(0): 0 no backup, 1 the backup as it is
// made now, 2 the former copy followed by the read without a backup. The editor's teardown
// and the removal of the copy are not timed.
void BM_ReadSourceFile(benchmark::State& st) {
    const int mode = static_cast<int>(st.range(0));
    const std::string copy = source + ".bk0";
    SetBackups(mode == 1);
    bench::WarmPageCache(source);
    for (auto _ : st) {
        st.PauseTiming();
        auto ed = std::make_unique<zuedTextEditor>();
        ed->state.painting = 0;
        st.ResumeTiming();
        if (mode == 2 && !FormerCopy(source, copy)) {
            st.SkipWithError("the copy failed");
            break;
        }
        if (!ed->ReadSourceFile(source.c_str(), 0) || ed->LastLine() != sourceLines) {
            st.SkipWithError("the file was not read whole");
            break;
        }
        st.PauseTiming();
        if (mode == 1 && ed->pendingBackup.empty()) st.SkipWithError("no backup was made");
        plat::removeFile(copy);
        ed.reset();
        st.ResumeTiming();
    }
    st.SetBytesProcessed(static_cast<long long>(st.iterations()) * sourceBytes);
}
BENCHMARK(BM_ReadSourceFile)
    ->ArgName("backup")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// The copy alone: range(0) 1 is the kernel's copy into an exclusive file, 0 the copy through
// the process with its flush to the disk (the former way). Each round starts with no copy.
void BM_BackupCopy(benchmark::State& st) {
    const std::string copy = source + ".bk0";
    bench::WarmPageCache(source);
    for (auto _ : st) {
        bool done = st.range(0) ? plat::backupCopy(source, copy) == 0 : FormerCopy(source, copy);
        if (!done) {
            st.SkipWithError("the copy failed");
            break;
        }
        st.PauseTiming();
        plat::removeFile(copy);
        st.ResumeTiming();
    }
    st.SetBytesProcessed(static_cast<long long>(st.iterations()) * sourceBytes);
}
BENCHMARK(BM_BackupCopy)->ArgName("kernel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    int lines = 1000000;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], "--lines=", 8) == 0)
            lines = std::atoi(argv[i] + 8);
        else
            rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 2;
    std::string folder = (fs::temp_directory_path() / "tavo-backup-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::fprintf(stderr, "backup_bench: no temporary folder\n");
        return 1;
    }
    source = folder + "/big.c";
    bench::CSourceStats stats = bench::WriteCSource(source, lines);
    sourceLines = stats.lines;
    sourceBytes = stats.bytes;
    if (stats.ok) {
        std::fprintf(stderr, "text: %s, %d lines, %lld bytes\n", source.c_str(), sourceLines,
                     sourceBytes);
        benchmark::RunSpecifiedBenchmarks();
    } else {
        std::fprintf(stderr, "backup_bench: the source could not be written\n");
    }
    benchmark::Shutdown();
    fs::remove_all(folder);
    return stats.ok ? 0 : 1;
}
