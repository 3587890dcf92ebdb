// The fixed lines of a Java project file, shared by its writer and its reader.
#pragma once
#include <cstddef>

namespace javafile {

// Lines of a Java project file are at most this long.
constexpr size_t maxLine = 255;

constexpr const char* title1 = "//% Section 1 - COMPILER";
constexpr const char* title2 = "//% Section 2 - COMPILER OPTIONS";
constexpr const char* endCompilerPool = "//%compiler-opts-pool-end";
constexpr const char* endCompiler = "//%compiler-opts-end";
constexpr const char* title3 = "//% Section 3 - INTERPRETER";
constexpr const char* title4 = "//% Section 4 - INTERPRETER OPTIONS";
constexpr const char* endInterpPool = "//%interp-opts-pool-end";
constexpr const char* endInterp = "//%interp-opts-end";
constexpr const char* title5 = "//% Section 5 - DEBUGGER";
constexpr const char* title6 = "//% Section 6 - DEBUGGER OPTIONS";
constexpr const char* endDebugPool = "//%debug-opts-pool-end";
constexpr const char* endDebug = "//%debug-opts-end";
constexpr const char* title7 = "//% Section 7 - CLASSPATH";
constexpr const char* title8 = "//% Section 8 - APPLET HTML SORUCE";
constexpr const char* title9 = "//% Section 9 - TOP LEVEL JAVA FILE";
constexpr const char* title10 = "//% Section 10 - SOURCE DIRECTORY";
constexpr const char* title11 = "//% Section 11 - SOURCE FILES";
constexpr const char* endSources = "//%src-files-end";
constexpr const char* title12 = "//% Section 12 - CLASS DIRECTORY";

} // namespace javafile
