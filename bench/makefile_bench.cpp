// Google Benchmark program for makefile generation on a project of 2,000 sources in 20
// folders, each with four include folders and three defines. The compiler's dependency
// analysis is replaced by a stand-in that answers at once with a rule of four lines, so the
// figures are the generator's own work: the checks of names and of the file it replaces, the
// text, and the safe write of the file to disk.
//
// makefile_bench [--sources=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "project/CppProject.h"
#include "project/DependencySource.h"
#include "project/MakefileNames.h"
#include "project/MakefileWriter.h"

namespace {

namespace fs = std::filesystem;

int sourceCount = 2000;

// Gives every source the rule gcc -MM would print for a source with three headers.
class InstantDependencies : public DependencySource {
public:
    bool dependencies(const std::string& source, const std::string&,
                      std::vector<std::string>& lines) override {
        std::string object = makenames::objectNameFor(source, ".o", false);
        std::string folder = source.substr(0, source.rfind('/'));
        lines.push_back(object + ": " + source + " " + folder + "/common.h \\");
        lines.push_back(" " + folder + "/" + object.substr(0, object.size() - 2) + ".h \\");
        lines.push_back(" include/config.h include/platform.h \\");
        lines.push_back(" include/version.h");
        return true;
    }
};

void fillProject(CppProject& p) {
    p.reset();
    p.targetFile = "bigprog";
    p.cFlags = "-O2 -Wall";
    for (int i = 0; i < sourceCount; ++i) {
        std::string folder = "./module" + std::to_string(i % 20);
        std::string ext = i % 4 == 0 ? ".c" : ".cpp";
        p.sourceFiles.append(folder + "/unit" + std::to_string(i) + ext);
    }
    for (const char* d : {"./include", "./module0", "./module1", "$(HOMEZU)/include"})
        p.includeDirs.append(d);
    for (const char* d : {"-DNDEBUG", "-DLEVEL=2", "-DUSE_ZU"})
        p.defines.append(d);
    p.libraryFiles.append("libm.a");
}

struct Folder {
    Folder() {
        std::string name = (fs::temp_directory_path() / "tavo-mkbench-XXXXXX").string();
        if (::mkdtemp(name.data())) path = name;
    }
    ~Folder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string path;
};

// The whole generation as Save and Rebuild Makefile run it, ending with the file on disk.
void BM_WriteMakefile(benchmark::State& state) {
    Folder dir;
    if (dir.path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    InstantDependencies deps;
    CppProject p;
    fillProject(p);
    p.dependencySource = &deps;
    std::string projectFile = dir.path + "/big.tpj";
    for (auto _ : state)
        if (p.writeMakefile(projectFile) != 1) state.SkipWithError("the makefile was not written");
    state.counters["bytes"] = static_cast<double>(fs::file_size(p.makefilePath(projectFile)));
    state.counters["sources"] = sourceCount;
}
BENCHMARK(BM_WriteMakefile)->Unit(benchmark::kMillisecond);

// The text alone, without the checks and the write.
void BM_MakefileText(benchmark::State& state) {
    InstantDependencies deps;
    CppProject p;
    fillProject(p);
    for (auto _ : state) {
        MakefileWriter writer(p, "");
        benchmark::DoNotOptimize(writer.text("12:00:00 01 Jan 2025", deps));
    }
}
BENCHMARK(BM_MakefileText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--sources=", 10) == 0) sourceCount = std::atoi(argv[i] + 10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
