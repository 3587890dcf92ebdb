// One editor job a process, to be timed as a whole beside peer programs:
//   tavo_bench_cli read FILE [backup]
//   tavo_bench_cli find FILE PATTERN [nocase]
//   tavo_bench_cli replace FILE OLD NEW OUT
// Figures go to the standard error stream as "name value" lines.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/zuedTextEditor.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long long MaxRssBytes() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<long long>(use.ru_maxrss) * 1024;
}

int Usage() {
    std::fprintf(stderr, "usage: tavo_bench_cli read FILE [backup]\n"
                         "       tavo_bench_cli find FILE PATTERN [nocase]\n"
                         "       tavo_bench_cli replace FILE OLD NEW OUT\n");
    return 2;
}

// Loads the file and reports what the load took; false when it could not be read whole.
bool Load(zuedTextEditor& ed, const char* path) {
    std::error_code ec;
    auto bytes = std::filesystem::file_size(path, ec);
    long long baseRss = MaxRssBytes();
    Clock::time_point start = Clock::now();
    if (ec || !ed.ReadSourceFile(path, 0) || ed.viewOnly) {
        std::fprintf(stderr, "tavo_bench_cli: %s could not be read whole\n", path);
        return false;
    }
    double seconds = SecondsSince(start);
    long long rss = MaxRssBytes();
    std::fprintf(stderr, "lines %d\nread_seconds %.6f\nfile_bytes %lld\n", ed.LastLine(), seconds,
                 static_cast<long long>(bytes));
    std::fprintf(stderr, "base_rss_bytes %lld\nmax_rss_bytes %lld\nrss_per_byte %.3f\n", baseRss,
                 rss, bytes ? static_cast<double>(rss) / static_cast<double>(bytes) : 0.0);
    return true;
}

int Find(zuedTextEditor& ed, const char* pattern, bool caseSensitive) {
    ed.GoToLine(1);
    Clock::time_point start = Clock::now();
    int found = ed.Find(pattern, caseSensitive ? 1 : 0, 1, 1);
    std::fprintf(stderr, "find_seconds %.6f\nfound %d\n", SecondsSince(start), found);
    if (found) std::fprintf(stderr, "found_line %d\n", ed.CurLine());
    return 0;
}

int Replace(zuedTextEditor& ed, const char* from, const char* to, const char* out) {
    ed.GoToLine(1);
    Clock::time_point start = Clock::now();
    ed.FindReplace(from, to, 1, 1, 1, 0, 1);
    double replaceSeconds = SecondsSince(start);
    start = Clock::now();
    int written = ed.WriteSourceFile(out);
    std::fprintf(stderr, "replaced %d\nreplace_seconds %.6f\nwrite_seconds %.6f\n",
                 ed.ReplacedCount(), replaceSeconds, SecondsSince(start));
    if (!written) std::fprintf(stderr, "tavo_bench_cli: %s could not be written\n", out);
    return written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string job = argv[1];
    bool findJob = job == "find" && (argc == 4 || (argc == 5 && !std::strcmp(argv[4], "nocase")));
    bool backup = job == "read" && argc == 4 && !std::strcmp(argv[3], "backup");
    if (!(job == "read" && (argc == 3 || backup)) && !findJob && !(job == "replace" && argc == 6))
        return Usage();
    zuedSourcePrefs prefs;
    // With "backup" the read makes its ".bk0" copy as an editor with backups on does.
    prefs.makeBackup = backup ? 1 : 0;
    zuedTextEditor::SetSourcePrefs(prefs);
    auto ed = std::make_unique<zuedTextEditor>();
    ed->state.painting = 0;
    int status = Load(*ed, argv[2]) ? 0 : 1;
    if (status == 0 && findJob) status = Find(*ed, argv[3], argc == 4);
    if (status == 0 && job == "replace") status = Replace(*ed, argv[3], argv[4], argv[5]);
    // Freeing the text is the last of the editor's work on it; it is shown on its own.
    Clock::time_point start = Clock::now();
    ed.reset();
    std::fprintf(stderr, "teardown_seconds %.6f\n", SecondsSince(start));
    return status;
}
