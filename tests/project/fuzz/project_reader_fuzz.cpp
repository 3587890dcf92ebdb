// Feeds arbitrary bytes to the C/C++ and Java project file readers. Neither may crash, hang or
// leave a list over its capacity, and whatever they accept must come back unchanged from what
// the writers make of it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "project/CppProject.h"
#include "project/JavaProject.h"

namespace {

// Puts one input through both project readers and then through a round trip of reading, writing
// and reading again. LLVMFuzzerTestOneInput gives the same bytes to fuzzCpp and fuzzJava. Each
// checks list sizes first, leaves if the reader did not return 1, and otherwise reads the text
// from fileText into a fresh project and compares the two with sameFields. A broken rule ends here
// in abort, because the fuzzer records a crash as a finding together with its input.
void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "project reader fuzz: %s\n", what);
    std::abort();
}

// The round trip notices a loss only in the fields compared here, so a new field that is stored in
// the file needs a line here as well.
bool sameFields(const CppProject& a, const CppProject& b) {
    return a.ctagsArgs == b.ctagsArgs && a.debugSwitches == b.debugSwitches &&
           a.makefileName == b.makefileName && a.userMakefileOptions == b.userMakefileOptions &&
           a.homeZu == b.homeZu && a.targetFile == b.targetFile && a.sourceFiles == b.sourceFiles &&
           a.compilerName == b.compilerName && a.includeDirs == b.includeDirs &&
           a.libraryDirs == b.libraryDirs && a.definesPool == b.definesPool &&
           a.defines == b.defines && a.cFlags == b.cFlags && a.linkerFlags == b.linkerFlags &&
           a.srcDir == b.srcDir && a.objDir == b.objDir && a.binDir == b.binDir &&
           a.userTargets == b.userTargets && a.libraryFiles == b.libraryFiles;
}

bool sameFields(const JavaProject& a, const JavaProject& b) {
    return a.compiler == b.compiler && a.compilerOptionsPool == b.compilerOptionsPool &&
           a.compilerOptions == b.compilerOptions && a.interpreter == b.interpreter &&
           a.interpreterOptionsPool == b.interpreterOptionsPool &&
           a.interpreterOptions == b.interpreterOptions && a.debugger == b.debugger &&
           a.debuggerOptionsPool == b.debuggerOptionsPool &&
           a.debuggerOptions == b.debuggerOptions && a.classPath == b.classPath &&
           a.appletHtml == b.appletHtml && a.topJavaFile == b.topJavaFile &&
           a.sourceDir == b.sourceDir && a.javaSourceFiles == b.javaSourceFiles &&
           a.classDir == b.classDir;
}

// Pointers let one loop visit the lists without copying them. A full list, with its count equal to
// its capacity, passes.
bool withinCapacity(const CppProject& p) {
    for (const StringSlots* l :
         {&p.userMakefileOptions, &p.sourceFiles, &p.includeDirs, &p.libraryDirs, &p.definesPool,
          &p.defines, &p.userTargets, &p.libraryFiles, &p.projectOptionLines})
        if (l->count() > l->capacity()) return false;
    return true;
}

void fuzzCpp(const char* text, size_t size) {
    CppProject p;
    int ok = p.readProjectText(text, size, "fuzz.tpj");
    // This comes before the result is looked at, so a project left half filled by refused input is
    // checked too.
    require(withinCapacity(p), "a C/C++ list over its capacity");
    if (ok != 1) return;
    // Copied before fileText runs, so that the comparison below catches a writer that alters the
    // project it is writing.
    CppProject asRead = p;
    std::string written = p.fileText();
    require(sameFields(asRead, p), "writing changed a project as read");
    CppProject again;
    // Anything the writer makes from an accepted project must be accepted in turn; a result other
    // than 1 is a finding.
    require(again.readProjectText(written.data(), written.size(), "again.tpj") == 1,
            "a written C/C++ project file does not read");
    require(sameFields(p, again), "a C/C++ project does not come back from its file");
}

void fuzzJava(const char* text, size_t size) {
    JavaProject p;
    int ok = p.readJavaProjectText(text, size, "fuzz.tpj");
    require(p.javaSourceFiles.count() <= p.javaSourceFiles.capacity(), "a Java list over capacity");
    if (ok != 1) return;
    std::string written = p.fileText();
    JavaProject again;
    require(again.readJavaProjectText(written.data(), written.size(), "again.tpj") == 1,
            "a written Java project file does not read");
    require(sameFields(p, again), "a Java project does not come back from its file");
}

} // namespace

// libFuzzer calls this by its unmangled name for each input, hence extern "C". The bytes do not
// end in a NUL, so the size has to travel with the pointer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    fuzzCpp(text, size);
    fuzzJava(text, size);
    return 0;
}
