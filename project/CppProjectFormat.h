// The fixed lines of a C/C++ project file, shared by its writer and its reader.
#pragma once
#include <cstddef>

namespace cppfile {

// The reader compares whole lines, so every blank in these counts.
constexpr const char* title1 = "//% Section 1 - PROJECT OPTIONS";
constexpr const char* endProjOpts = "//%end-proj-opts";
constexpr const char* title2 = "//% Section 2 - MAKEFILE";
constexpr const char* title3 = "//% Section 3 - OPTIONS";
constexpr const char* endOptions = "//%end-options";
constexpr const char* title4 = "//% Section 4 - HOMEZU";
constexpr const char* title5 = "//% Section 5  - TARGET FILE";
constexpr const char* title6 = "//% Section 6  - SOURCE FILES";
constexpr const char* endSrcFiles = "//%end-srcfiles";
constexpr const char* title7 = "//% Section 7  - COMPILER NAME";
constexpr const char* title8 = "//% Section 8  - INCLUDE DIRECTORIES";
constexpr const char* endIncludeDirs = "//%end-include-dirs";
constexpr const char* title9 = "//% Section 9 - LIBRARY DIRECTORIES";
constexpr const char* endLibraryDirs = "//%end-library-dirs";
constexpr const char* title10 = "//% Section 10  - DEFINITIONS";
constexpr const char* endDefsPool = "//%end-defs-pool";
constexpr const char* endDefs = "//%end-defs";
constexpr const char* title11 = "//% Section 11  - C FLAGS";
constexpr const char* title12 = "//% Section 12  - LIBRARY FLAGS";
constexpr const char* title13 = "//% Section 13  - SRC DIRECTORY";
constexpr const char* title14 = "//% Section 14  - OBJ DIRECTORY";
constexpr const char* title15 = "//% Section 15 - BIN DIRECTORY";
constexpr const char* title16 = "//% Section 16 - USER TARGETS";
constexpr const char* endUserTargets = "//%end-user-targets";
constexpr const char* title17 = "//% Section 17 - LIBRARY FILES";
constexpr const char* endLibraryFiles = "//%end-library-files";

constexpr const char* ctagsPrefix = "ctags:";
constexpr const char* debugPrefix = "debugSwitches:";

// The longest line a project file may hold, not counting its end.
constexpr size_t maxLine = 4095;

constexpr const char* invalidFile = "ERROR - Invalid Tavo Project file.";

} // namespace cppfile
