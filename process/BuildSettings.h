// The preferences and application state that the make and Java runners read.
#pragma once
#include <string>

// The shell keeps one of these with its preferences and hands it to every runner; the runners
// change makeProgram (the other make name, once it has worked) and makefileName (separators).
struct BuildSettings {
    // The families of compilers: which message form make's output is in, which make is run.
    enum Family { mingw = 1, cygwin = 2, borland = 4 };

    // The make program (preference MakeProg); empty means "make".
    std::string makeProgram = "make";
    // The compiler family (preference Compiler).
    int compilerFamily = mingw;
    // The compiler's root folder (preference CCPath); Borland's make is <ccPath>/bin/make.
    std::string ccPath;
    // The IDE's current makefile, or for Java the top-level Java file; relative names are read
    // against the IDE's working folder.
    std::string makefileName;
};
