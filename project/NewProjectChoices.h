// The choices the new-project dialog collects for a C/C++ project.
#pragma once
#include <string>

struct NewProjectChoices {
    enum Build { consoleApplication, guiApplication, staticLibrary };
    enum Compiler { mingw, cygwin, borland, other };

    bool cOnly = false; // C only, else C++ and C
    std::string targetName;
    Build build = consoleApplication;
    // For a GUI application: link the static Zu library, the Zu shared library, OpenGL.
    bool zuStatic = false;
    bool zuDll = false;
    bool openGL = false;
    bool debug = false; // debug build, else release
    Compiler compiler = mingw;
    bool noCygwin = false; // the Cygwin "-mno-cygwin" box
};
