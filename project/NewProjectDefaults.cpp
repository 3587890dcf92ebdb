// The settings a new C/C++ project gets from the new-project choices.
#include "project/CppProject.h"

namespace {

// A GUI project's Zu library: its files, the Zu folders and, for the DLL, its define.
void addZuLibrary(CppProject& p, const char* library, const char* extra, bool dll) {
    p.libraryFiles.append(library);
    if (extra) p.libraryFiles.append(extra);
    p.libraryDirs.append("$(HOMEZU)/lib");
    p.includeDirs.append("$(HOMEZU)/include");
    if (!dll) return;
    p.defines.append("-DUSE_ZU_DLL");
    p.definesPool.append("-DUSE_ZU_DLL");
}

void addOpenGL(CppProject& p, const NewProjectChoices& c, const char* glu, const char* gl) {
    if (c.zuStatic) p.libraryFiles.append("libZugl");
    p.libraryFiles.append(glu);
    p.libraryFiles.append(gl);
}

void gccGuiLibraries(CppProject& p, const NewProjectChoices& c) {
    // Linux programs need no -mwindows (gcc refuses it) and no Windows-only libraries:
    // comctl32 has no counterpart, and OpenGL is libGLU and libGL.
    if (c.zuStatic) addZuLibrary(p, "libZu", nullptr, false);
    if (c.zuDll) addZuLibrary(p, "libZuDLL", nullptr, true);
    if (c.openGL) addOpenGL(p, c, "libGLU", "libGL");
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
    if (c.zuStatic) addZuLibrary(p, "zuguibcc", "comctl32", false);
    if (c.zuDll) addZuLibrary(p, "zuguidbcc", "comctl32", true);
    if (c.openGL) addOpenGL(p, c, "glu32", "opengl32");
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
