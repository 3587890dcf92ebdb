// The settings a new C/C++ project gets from the new-project choices.
#include "project/CppProject.h"

namespace {

void gccGuiLibraries(CppProject& p, const NewProjectChoices& c) {
    // Linux programs need no -mwindows (gcc refuses it) and no Windows-only libraries:
    // comctl32 has no counterpart, and OpenGL is libGLU and libGL.
    if (c.zuStatic) {
        p.libraryFiles.append("libZu");
        p.libraryDirs.append("$(HOMEZU)/lib");
        p.includeDirs.append("$(HOMEZU)/include");
    }
    if (c.zuDll) {
        p.libraryFiles.append("libZuDLL");
        p.libraryDirs.append("$(HOMEZU)/lib");
        p.includeDirs.append("$(HOMEZU)/include");
        p.defines.append("-DUSE_ZU_DLL");
        p.definesPool.append("-DUSE_ZU_DLL");
    }
    if (c.openGL) {
        if (c.zuStatic) p.libraryFiles.append("libZugl");
        p.libraryFiles.append("libGLU");
        p.libraryFiles.append("libGL");
    }
}

void gccDefaults(CppProject& p, const NewProjectChoices& c) {
    p.compilerName = c.cOnly ? "gcc" : "g++";
    p.linkerFlags = "";
    p.debugSwitches = "-nw";
    p.cFlags = c.debug ? "-g" : "-O";
    if (!c.debug) p.linkerFlags = "-s";
    p.targetFile = c.targetName;
    // "-mno-cygwin" and Cygwin's entry point are unknown to Linux's gcc, so Cygwin is MinGW.
    if (!c.zuStatic && !c.zuDll) p.homeZu = "";
    if (c.build == NewProjectChoices::guiApplication) gccGuiLibraries(p, c);
}

void borlandGuiLibraries(CppProject& p, const NewProjectChoices& c) {
    if (c.zuStatic) {
        p.libraryFiles.append("zuguibcc");
        p.libraryFiles.append("comctl32");
        p.libraryDirs.append("$(HOMEZU)/lib");
        p.includeDirs.append("$(HOMEZU)/include");
    }
    if (c.zuDll) {
        p.libraryFiles.append("zuguidbcc");
        p.libraryFiles.append("comctl32");
        p.libraryDirs.append("$(HOMEZU)/lib");
        p.includeDirs.append("$(HOMEZU)/include");
        p.defines.append("-DUSE_ZU_DLL");
        p.definesPool.append("-DUSE_ZU_DLL");
    }
    if (c.openGL) {
        if (c.zuStatic) p.libraryFiles.append("libZugl");
        p.libraryFiles.append("glu32");
        p.libraryFiles.append("opengl32");
    }
}

void borlandDefaults(CppProject& p, const NewProjectChoices& c) {
    p.compilerName = "BCC32";
    p.libraryDirs.append("$(BCCROOT)\\lib");
    p.libraryDirs.append("$(BCCROOT)\\lib\\psdk");
    p.includeDirs.append("$(BCCROOT)\\include");
    p.cFlags = c.debug ? "-q -v" : "-q -O1 -v-";
    std::string linker = c.debug ? "-v" : "-v-";
    p.homeZu = c.zuStatic || c.zuDll ? "$(BCCROOT)" : "";
    p.debugSwitches = "-jp";
    p.targetFile = p.fixSeparators(c.targetName);
    for (const char* d : {"-D_RTLDLL", "-D_WINVER=0x0400", "-D_WIN32_WINNT=0x0400"})
        p.definesPool.append(d);
    for (const char* d : {"-D_WINVER=0x0400", "-D_WIN32_WINNT=0x0400"})
        p.defines.append(d);
    for (const char* t : {"# BCC32 DEF file: add after = if needed",
                          "BCC32DEF =", "# BCC32 RT lib: cw32.lib static", "BCC32RTLIB = cw32",
                          "# BCC32 Startup: c0x32.obj-console, c0w32.obj-winapi"})
        p.userTargets.append(t);
    if (c.build != NewProjectChoices::staticLibrary) {
        bool gui = c.build == NewProjectChoices::guiApplication;
        p.userTargets.append(gui ? "BCC32STARTUP = c0w32.obj" : "BCC32STARTUP = c0x32.obj");
        linker += gui ? " -Tpe -aa -c" : " -Tpe -ap -c";
        p.libraryFiles.append("import32");
        p.libraryFiles.append("$(BCC32RTLIB)");
        if (gui) borlandGuiLibraries(p, c);
    }
    p.linkerFlags = linker;
}

} // namespace

void CppProject::applyNewProjectChoices(const NewProjectChoices& choices) {
    if (choices.compiler == NewProjectChoices::borland)
        borlandDefaults(*this, choices);
    else
        gccDefaults(*this, choices);
    changed = true;
}
